// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Opening a text file the player named: a folder is refused as cleanly as a
// missing file (an ifstream would open it and fail only on reading). Lines
// are read with a bound, so that a file without line ends (/dev/zero) is
// refused early instead of filling the memory.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <istream>
#include <string>

namespace kv {

// Far above any line a script or recording writes (a screenshot path of
// PATH_MAX included), far below what could hurt.
inline constexpr size_t kMaxLineBytes = 8192;

inline bool OpenInputFile(const std::string& path, std::ifstream& in) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  in.open(path, std::ios::binary);
  return in.is_open();
}

enum class LineRead { Line, End, TooLong };

// The next line without its '\n'. TooLong once a line passes maxBytes: the
// rest of the input is then left unread.
inline LineRead ReadBoundedLine(std::istream& in, std::string& line,
                                size_t maxBytes = kMaxLineBytes) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  if (!in.good() || !buffer) return LineRead::End;
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == EOF) {
      in.setstate(std::ios::eofbit);
      return line.empty() ? LineRead::End : LineRead::Line;
    }
    if (c == '\n') return LineRead::Line;
    if (line.size() == maxBytes) return LineRead::TooLong;
    line.push_back(static_cast<char>(c));
  }
}

// What a message says of a line that is too long.
inline std::string TooLongLine(int number, size_t maxBytes = kMaxLineBytes) {
  return "line " + std::to_string(number) + ": longer than " + std::to_string(maxBytes) +
         " bytes, the most a line may hold";
}

}  // namespace kv
