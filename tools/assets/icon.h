// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The desktop icon: two men, a red and a white, on a corner of the blue board.
#include <string>

namespace kv::assets {

// Paints the icon size x size pixels and writes it as PNG; throws
// std::runtime_error when cairo cannot.
void WriteIconPng(const std::string& path, int size);

}  // namespace kv::assets
