// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Player texts live in the single-byte Cyrillic code page the glyph sheet is
// laid out for; terminals and JSON get UTF-8.
#include <string>
#include <string_view>

namespace kv {

// Characters without a cp1251 byte become '?'.
std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view cp1251);
// The characters of a UTF-8 text; a broken sequence gives U+FFFD.
std::u32string Utf8ToCodePoints(std::string_view utf8);

}  // namespace kv
