// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// A translucent dark bar behind each block of messages that belongs to a
// group (the help, the statistics, the credits), so the block reads over the
// bright scene. The bar follows the block as its lines rise and leave.

namespace kv {

class FloatingMessages;
struct Hud;

void AddPanelBackdrops(Hud& hud, const FloatingMessages& messages);

}  // namespace kv
