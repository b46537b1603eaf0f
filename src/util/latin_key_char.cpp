// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "util/latin_key_char.h"

#include <array>
#include <utility>

namespace kv {

namespace {

// Same key, Russian layout → US layout. The seven letters on punctuation keys
// swap the shift: the small letter gives the shifted sign.
constexpr std::pair<char32_t, char32_t> kLayout[] = {
    // Letters on the Latin letter keys, small and capital.
    {U'й', 'q'},
    {U'ц', 'w'},
    {U'у', 'e'},
    {U'к', 'r'},
    {U'е', 't'},
    {U'н', 'y'},
    {U'г', 'u'},
    {U'ш', 'i'},
    {U'щ', 'o'},
    {U'з', 'p'},
    {U'ф', 'a'},
    {U'ы', 's'},
    {U'в', 'd'},
    {U'а', 'f'},
    {U'п', 'g'},
    {U'р', 'h'},
    {U'о', 'j'},
    {U'л', 'k'},
    {U'д', 'l'},
    {U'я', 'z'},
    {U'ч', 'x'},
    {U'с', 'c'},
    {U'м', 'v'},
    {U'и', 'b'},
    {U'т', 'n'},
    {U'ь', 'm'},
    {U'Й', 'Q'},
    {U'Ц', 'W'},
    {U'У', 'E'},
    {U'К', 'R'},
    {U'Е', 'T'},
    {U'Н', 'Y'},
    {U'Г', 'U'},
    {U'Ш', 'I'},
    {U'Щ', 'O'},
    {U'З', 'P'},
    {U'Ф', 'A'},
    {U'Ы', 'S'},
    {U'В', 'D'},
    {U'А', 'F'},
    {U'П', 'G'},
    {U'Р', 'H'},
    {U'О', 'J'},
    {U'Л', 'K'},
    {U'Д', 'L'},
    {U'Я', 'Z'},
    {U'Ч', 'X'},
    {U'С', 'C'},
    {U'М', 'V'},
    {U'И', 'B'},
    {U'Т', 'N'},
    {U'Ь', 'M'},
    // Letters on punctuation keys.
    {U'ё', '~'},
    {U'Ё', '`'},
    {U'х', '{'},
    {U'Х', '['},
    {U'ъ', '}'},
    {U'Ъ', ']'},
    {U'ж', ':'},
    {U'Ж', ';'},
    {U'э', '"'},
    {U'Э', '\''},
    {U'б', '<'},
    {U'Б', ','},
    {U'ю', '>'},
    {U'Ю', '.'},
    // The digit row, plain and shifted.
    {'0', '0'},
    {'1', '1'},
    {'2', '2'},
    {'3', '3'},
    {'4', '4'},
    {'5', '5'},
    {'6', '6'},
    {'7', '7'},
    {'8', '8'},
    {'9', '9'},
    {'-', '-'},
    {'=', '='},
    {'\\', '\\'},
    {'!', '!'},
    {'"', '@'},
    {U'№', '#'},
    {';', '$'},
    {'%', '%'},
    {':', '^'},
    {'?', '&'},
    {'*', '*'},
    {'(', '('},
    {')', ')'},
    {'_', '_'},
    {'+', '+'},
    // Backslash key shifted, and the full-stop key.
    {'/', '|'},
    {',', '?'},
    {'.', '/'},
};
static_assert(std::size(kLayout) == 94);

}  // namespace

char32_t LatinKeyChar(char32_t c) {
  char32_t lower = (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
  for (const auto& [ru, us] : kLayout)
    if (ru == lower) return us;
  return c;
}

}  // namespace kv
