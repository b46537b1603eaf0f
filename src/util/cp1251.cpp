// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "util/cp1251.h"

#include <array>
#include <cstdint>

namespace kv {

namespace {

// Unicode code points of bytes 0x80..0xBF (0 where the code page has a hole);
// 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<uint16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0,      0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// Byte 0xC0 gives U+0410 and 0xFF gives U+044F; the hole at 0x98 (entry 24 of the table) comes
// back as 0, which the caller has to handle.
uint32_t CodePoint(unsigned char b) {
  if (b < 0x80) return b;
  if (b >= 0xC0) return 0x0410 + (b - 0xC0);
  return kHigh[b - 0x80];
}

// Inverse of CodePoint, or -1 when no byte stands for cp. A cp of 0 returns in the first branch,
// so the search never takes the table's hole for a match.
int ByteFor(uint32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(0xC0 + cp - 0x0410);
  for (size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

// Has no four-byte form, so cp must stay below 0x10000; U+FFFD is the highest passed here. U+0410
// becomes 0xD0 0x90.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string Utf8ToCp1251(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp;
    int len;
    if (c < 0x80) {
      cp = c, len = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F, len = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F, len = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07, len = 4;
    } else {
      out += '?';
      ++i;
      continue;
    }
    // A sequence cut short by the end of the text gives one '?' for all its remaining bytes.
    if (i + len > s.size()) {
      out += '?';
      break;
    }
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    int b = ok ? ByteFor(cp) : -1;
    out += b < 0 ? '?' : static_cast<char>(b);
    // Past a broken sequence only the lead byte is skipped, so the bytes after it are decoded
    // afresh: 0xD0 followed by 'A' gives "?A".
    i += ok ? len : 1;
  }
  return out;
}

std::u32string Utf8ToCodePoints(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80             ? 1
              : (c & 0xE0) == 0xC0 ? 2
              : (c & 0xF0) == 0xE0 ? 3
              : (c & 0xF8) == 0xF0 ? 4
                                   : 0;
    // Unlike in Utf8ToCp1251, a cut-off sequence is stepped through byte by byte: a final 0xE2
    // 0x82 gives two U+FFFD.
    if (len == 0 || i + len > s.size()) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for lengths 2, 3 and
    // 4.
    char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      ok = ok && (cc & 0xC0) == 0x80;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out += ok ? cp : U'\uFFFD';
    i += ok ? len : 1;
  }
  return out;
}

std::string Cp1251ToUtf8(std::string_view s) {
  std::string out;
  // Unsigned, so that bytes from 0x80 up do not turn negative where char is signed.
  for (unsigned char c : s) {
    uint32_t cp = CodePoint(c);
    // The hole becomes U+FFFD, which Utf8ToCp1251 turns into '?': that byte does not survive a
    // round trip.
    AppendUtf8(out, cp ? cp : 0xFFFD);
  }
  return out;
}

}  // namespace kv
