// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Saving what was drawn.
#include <string>

namespace kv {

// Writes the bottom-left width x height pixels of the back buffer as an RGB
// PNG, top row first. Call after drawing and before the buffer swap. A file
// that cannot be written is reported on standard error.
bool WriteBackBufferPng(const std::string& path, int width, int height);

}  // namespace kv
