// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The names keys go by in KeyDownEvent, KeyUpEvent, scripts and recordings.
#include <string_view>

namespace kv {

// Whether the window could name a key so (in any letter case, as it reads
// names back): scripts and recordings hold only such keys.
bool IsKeyName(std::string_view name);

}  // namespace kv
