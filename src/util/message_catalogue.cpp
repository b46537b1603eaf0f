// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "util/message_catalogue.h"

#include <cstdint>

namespace kv {

namespace {

constexpr uint32_t kMagic = 0x950412de, kSwappedMagic = 0xde120495;
// The header's words: magic, revision, strings, the two string tables'
// offsets, the hash table's size and offset.
constexpr size_t kHeaderWords = 7;
// The revisions whose layout glibc reads as checked here: major 0, minor 0
// or 1 (the system-dependent strings of minor 1 are refused below).
constexpr uint32_t kMajorRevisionMask = 0xffff0000, kHighestMinorRevision = 1;
// Words of the minor-1 header that count system-dependent segments and strings.
constexpr size_t kSystemDependentSegments = 7, kSystemDependentStrings = 9;

class Reader {
 public:
  Reader(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}
  // The word at a byte offset; nothing when it is not wholly inside the file.
  std::optional<uint32_t> Word(uint64_t at) const {
    if (at > bytes_.size() || bytes_.size() - at < 4) return std::nullopt;
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i) {
      auto byte = static_cast<uint8_t>(bytes_[at + (swapped_ ? i : 3 - i)]);
      w = w << 8 | byte;
    }
    return w;
  }
  uint64_t Size() const { return bytes_.size(); }
  char At(uint64_t at) const { return bytes_[at]; }

 private:
  std::string_view bytes_;
  bool swapped_;
};

// A table of count (length, offset) pairs at tableAt: every string inside the
// file and ended by a NUL, as glibc compares them with strcmp.
std::optional<std::string> TableProblem(const Reader& r, uint64_t tableAt, uint32_t count,
                                        const char* name) {
  if (tableAt % 4 != 0 || tableAt > r.Size() || (r.Size() - tableAt) / 8 < count)
    return std::string("its ") + name + " table runs past the end";
  for (uint32_t i = 0; i < count; ++i) {
    uint64_t length = *r.Word(tableAt + 8 * uint64_t{i});
    uint64_t offset = *r.Word(tableAt + 8 * uint64_t{i} + 4);
    if (offset >= r.Size() || r.Size() - offset <= length || r.At(offset + length) != '\0')
      return std::string("its ") + name + " string " + std::to_string(i) + " runs past the end";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CatalogueProblem(std::string_view bytes) {
  if (bytes.size() > kMaxCatalogueBytes) return "larger than a catalogue can be";
  if (bytes.size() < kHeaderWords * 4) return "too short for a catalogue";
  std::optional<uint32_t> magic = Reader(bytes, false).Word(0);
  if (magic != kMagic && magic != kSwappedMagic) return "not a catalogue";
  Reader r(bytes, magic == kSwappedMagic);
  uint32_t revision = *r.Word(4), strings = *r.Word(8);
  if ((revision & kMajorRevisionMask) != 0 ||
      (revision & ~kMajorRevisionMask) > kHighestMinorRevision)
    return "a catalogue revision this game does not read";
  if (revision != 0) {
    std::optional<uint32_t> segments = r.Word(4 * kSystemDependentSegments);
    std::optional<uint32_t> systemStrings = r.Word(4 * kSystemDependentStrings);
    if (!segments || !systemStrings || *segments != 0 || *systemStrings != 0)
      return "system-dependent texts, which this game does not read";
  }
  if (auto why = TableProblem(r, *r.Word(12), strings, "original")) return why;
  if (auto why = TableProblem(r, *r.Word(16), strings, "translated")) return why;
  uint64_t hashSize = *r.Word(20), hashAt = *r.Word(24);
  if (hashSize == 0) return std::nullopt;
  if (hashAt % 4 != 0 || hashAt > r.Size() || (r.Size() - hashAt) / 4 < hashSize)
    return "its hash table runs past the end";
  // An entry names a string by its index plus one; zero ends a search.
  for (uint64_t i = 0; i < hashSize; ++i)
    if (*r.Word(hashAt + 4 * i) > strings) return "its hash table names a string it does not have";
  return std::nullopt;
}

}  // namespace kv
