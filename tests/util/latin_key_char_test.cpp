// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "util/latin_key_char.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(LatinKeyChar, RussianKeysGiveTheUsCharactersOfTheSameKeys) {
  const std::u32string ru = U"йцукенгшщзфывапролдячсмитьЙЦУКЕНГШЩЗФЫВАПРОЛДЯЧСМИТЬ";
  const std::string us = "qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM";
  for (size_t i = 0; i < ru.size(); ++i) EXPECT_EQ(LatinKeyChar(ru[i]), char32_t(us[i])) << i;
  const std::u32string swapped = U"ёЁхХъЪжЖэЭбБюЮ";
  const std::string swappedUs = "~`{[}]:;\"'<,>.";
  for (size_t i = 0; i < swapped.size(); ++i)
    EXPECT_EQ(LatinKeyChar(swapped[i]), char32_t(swappedUs[i])) << i;
  const std::u32string signs = U"\"№;:?/,.!%*()_+0-=\\";
  const std::string signsUs = "@#$^&|?/!%*()_+0-=\\";
  for (size_t i = 0; i < signs.size(); ++i)
    EXPECT_EQ(LatinKeyChar(signs[i]), char32_t(signsUs[i])) << i;
  // ASCII letters are lower-cased only to look them up; others come back as given.
  EXPECT_EQ(LatinKeyChar('P'), char32_t('P'));
  EXPECT_EQ(LatinKeyChar('p'), char32_t('p'));
  EXPECT_EQ(LatinKeyChar(U'Ї'), U'Ї');
  EXPECT_EQ(LatinKeyChar('@'), char32_t('@'));
}

}  // namespace
}  // namespace kv
