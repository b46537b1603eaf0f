// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// A compiled gettext catalogue checked before gettext may load it. glibc
// trusts a catalogue's tables: an offset or index past the end of the file
// makes it read outside the file, and the game would die looking up a text.
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// A catalogue larger than this is no catalogue of the game's.
constexpr size_t kMaxCatalogueBytes = 16 * 1024 * 1024;

// Why the bytes are not a catalogue gettext can read safely; nothing when
// they are.
std::optional<std::string> CatalogueProblem(std::string_view bytes);

}  // namespace kv
