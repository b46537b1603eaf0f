// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// What a key typed in the Russian layout would have given in the US layout,
// so code words work without switching layouts.
namespace kv {

// Lower-cases ASCII letters, then maps the Russian layout's 94 typing-key
// characters to their US counterparts; anything else comes back as given.
char32_t LatinKeyChar(char32_t c);

}  // namespace kv
