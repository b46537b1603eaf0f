// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "resources/zip_mend.h"

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>

namespace kv {

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kCentralSignature = 0x02014b50, kEndSignature = 0x06054b50,
                   kZip64LocatorSignature = 0x07064b50;
constexpr size_t kCentralFixedBytes = 46, kEndBytes = 22, kZip64LocatorBytes = 20;
constexpr size_t kMaxCommentBytes = 0xFFFF;
constexpr uint32_t kZip64Marker = 0xFFFFFFFF;
// The directory is read whole: a few KiB for the game's archive, and 64 Ki
// records of the longest names still fit.
constexpr uint64_t kMaxDirectoryBytes = uint64_t{32} << 20;

using Bytes = std::vector<uint8_t>;

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(Get16(p)) | static_cast<uint32_t>(Get16(p + 2)) << 16;
}
void Store16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Store32(uint8_t* p, uint32_t v) {
  Store16(p, static_cast<uint16_t>(v));
  Store16(p + 2, static_cast<uint16_t>(v >> 16));
}

bool ReadAt(std::ifstream& in, uint64_t at, uint8_t* out, size_t n) {
  in.clear();
  in.seekg(static_cast<std::streamoff>(at));
  in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
  return static_cast<size_t>(in.gcount()) == n;
}

struct EndRecord {
  uint16_t entries;
  uint32_t directoryBytes, directoryOffset;
};

// The last end record that describes a single-disk archive whose directory
// lies before it; nothing for a ZIP64 archive, whose numbers are elsewhere.
std::optional<EndRecord> FindEnd(std::ifstream& in, uint64_t fileBytes) {
  if (fileBytes < kEndBytes) return std::nullopt;
  const uint64_t tailBytes = std::min<uint64_t>(fileBytes, kEndBytes + kMaxCommentBytes);
  const uint64_t tailAt = fileBytes - tailBytes;
  Bytes tail(tailBytes);
  if (!ReadAt(in, tailAt, tail.data(), tail.size())) return std::nullopt;
  for (size_t i = tail.size() - kEndBytes + 1; i-- > 0;) {
    const uint8_t* p = tail.data() + i;
    if (Get32(p) != kEndSignature) continue;
    const uint64_t at = tailAt + i;
    const EndRecord e{Get16(p + 10), Get32(p + 12), Get32(p + 16)};
    if (Get16(p + 4) != 0 || Get16(p + 6) != 0 || Get16(p + 8) != e.entries) continue;
    if (uint64_t{e.directoryOffset} + e.directoryBytes > at) continue;
    uint8_t locator[4];
    if (at >= kZip64LocatorBytes && ReadAt(in, at - kZip64LocatorBytes, locator, sizeof locator) &&
        Get32(locator) == kZip64LocatorSignature)
      return std::nullopt;
    return e;
  }
  return std::nullopt;
}

// An end record of a single-disk archive without a comment.
Bytes EndOf(size_t entries, size_t directoryBytes, uint32_t directoryOffset) {
  Bytes out(kEndBytes, 0);
  Store32(&out[0], kEndSignature);
  Store16(&out[8], static_cast<uint16_t>(entries));
  Store16(&out[10], static_cast<uint16_t>(entries));
  Store32(&out[12], static_cast<uint32_t>(directoryBytes));
  Store32(&out[16], directoryOffset);
  return out;
}

// The stored name, fit for a message.
std::string PrintableName(const uint8_t* p, size_t n) {
  std::string s(reinterpret_cast<const char*>(p), n);
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
  return s;
}

// Why libzip refused a record, in words where the usual cause is known: its
// own message for a missing ZIP64 field is "No such file".
std::string Reason(const uint8_t* record, zip_error_t& error) {
  struct Field {
    size_t offset;
    const char* name;
  };
  for (Field f : {Field{20, "compressed size"}, Field{24, "size"}, Field{42, "data offset"}})
    if (Get32(record + f.offset) == kZip64Marker)
      return std::string("its central-directory record gives ffffffff as its ") + f.name +
             " but holds no ZIP64 field with the real one";
  return std::string("its central-directory record is refused (") + zip_error_strerror(&error) +
         ")";
}

// Whether libzip accepts the record on its own, in a directory of one.
bool Accepted(const uint8_t* record, size_t bytes, std::string& reason) {
  Bytes alone(record, record + bytes);
  Bytes end = EndOf(1, bytes, 0);
  alone.insert(alone.end(), end.begin(), end.end());
  zip_error_t error;
  zip_error_init(&error);
  bool ok = false;
  if (zip_source_t* source = zip_source_buffer_create(alone.data(), alone.size(), 0, &error)) {
    if (zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error)) {
      zip_discard(archive);  // frees the source too
      ok = true;
    } else {
      reason = Reason(record, error);
      zip_source_free(source);
    }
  } else {
    reason = zip_error_strerror(&error);
  }
  zip_error_fini(&error);
  return ok;
}

// The archive's own bytes up to its directory, then the mended directory.
struct MendedSource {
  std::ifstream file;
  uint64_t dataBytes = 0;
  Bytes directory;
  uint64_t position = 0;
  zip_error_t error;

  MendedSource() { zip_error_init(&error); }
  ~MendedSource() { zip_error_fini(&error); }
  uint64_t Size() const { return dataBytes + directory.size(); }

  zip_int64_t Read(uint8_t* out, uint64_t len) {
    const uint64_t n = std::min(len, Size() - std::min(position, Size()));
    uint64_t done = 0;
    if (position < dataBytes) {
      done = std::min(n, dataBytes - position);
      if (!ReadAt(file, position, out, done)) {
        zip_error_set(&error, ZIP_ER_READ, 0);
        return -1;
      }
    }
    if (done < n)
      std::memcpy(out + done, directory.data() + (position + done - dataBytes), n - done);
    position += n;
    return static_cast<zip_int64_t>(n);
  }
};

zip_int64_t MendedCallback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t command) {
  auto* s = static_cast<MendedSource*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN: s->position = 0; return 0;
    case ZIP_SOURCE_READ: return s->Read(static_cast<uint8_t*>(data), len);
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
      auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &s->error);
      if (!st) return -1;
      zip_stat_init(st);
      st->size = s->Size();
      st->valid |= ZIP_STAT_SIZE;
      return sizeof *st;
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&s->error, data, len);
    case ZIP_SOURCE_FREE: {
      std::unique_ptr<MendedSource> owned(s);  // handed over when the source was made
      return 0;
    }
    case ZIP_SOURCE_SEEK: {
      const zip_int64_t at =
          zip_source_seek_compute_offset(s->position, s->Size(), data, len, &s->error);
      if (at < 0) return -1;
      s->position = static_cast<uint64_t>(at);
      return 0;
    }
    case ZIP_SOURCE_TELL: return static_cast<zip_int64_t>(s->position);
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(
          ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
          ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
    default: zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0); return -1;
  }
}

}  // namespace

void ZipDiscard::operator()(zip* archive) const { zip_discard(archive); }

ZipHandle OpenWithoutBadEntries(const fs::path& path, std::vector<LeftOutEntry>& leftOut) {
  leftOut.clear();
  auto state = std::make_unique<MendedSource>();
  std::error_code ec;
  const uintmax_t fileBytes = fs::file_size(path, ec);
  state->file.open(path, std::ios::binary);
  if (ec || !state->file.is_open()) return nullptr;
  const std::optional<EndRecord> end = FindEnd(state->file, fileBytes);
  if (!end || end->directoryBytes > kMaxDirectoryBytes) return nullptr;
  Bytes directory(end->directoryBytes);
  if (!ReadAt(state->file, end->directoryOffset, directory.data(), directory.size()))
    return nullptr;

  size_t at = 0, kept = 0, keptRecords = 0, records = 0;
  for (; records < end->entries; ++records) {
    const uint8_t* p = directory.data() + at;
    if (at + kCentralFixedBytes > directory.size() || Get32(p) != kCentralSignature) break;
    const size_t nameBytes = Get16(p + 28);
    const size_t bytes = kCentralFixedBytes + nameBytes + Get16(p + 30) + Get16(p + 32);
    if (at + bytes > directory.size()) break;
    std::string reason;
    if (Accepted(p, bytes, reason)) {
      // Kept records close up in place; the directory is rebuilt from them.
      std::memmove(directory.data() + kept, p, bytes);
      kept += bytes;
      ++keptRecords;
    } else {
      leftOut.push_back({PrintableName(p + kCentralFixedBytes, nameBytes), reason});
    }
    at += bytes;
  }
  if (records < end->entries)
    leftOut.push_back({"", "central-directory records " + std::to_string(records + 1) + " to " +
                               std::to_string(end->entries) +
                               " cannot be read, so their entries are left out"});
  // Nothing refused: libzip's refusal lies elsewhere. Nothing kept: nothing to mend.
  if (leftOut.empty() || keptRecords == 0) {
    leftOut.clear();
    return nullptr;
  }

  directory.resize(kept);
  Bytes endRecord = EndOf(keptRecords, kept, end->directoryOffset);
  directory.insert(directory.end(), endRecord.begin(), endRecord.end());
  state->dataBytes = end->directoryOffset;
  state->directory = std::move(directory);

  zip_error_t error;
  zip_error_init(&error);
  ZipHandle mended;
  if (zip_source_t* source = zip_source_function_create(MendedCallback, state.get(), &error)) {
    static_cast<void>(state.release());  // the source frees it
    mended.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!mended) zip_source_free(source);
  }
  zip_error_fini(&error);
  if (!mended) leftOut.clear();
  return mended;
}

}  // namespace kv
