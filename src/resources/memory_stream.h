// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// An asset's complete bytes in memory with a read position, as the loader
// hands them out; the caller owns it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kv {

class MemoryStream {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}

  const std::vector<uint8_t>& Data() const { return data_; }
  size_t Size() const { return data_.size(); }
  size_t Position() const { return position_; }
  void Seek(size_t position) { position_ = std::min(position, data_.size()); }
  // Copies up to n bytes from the position on; returns how many were copied.
  size_t Read(void* out, size_t n) {
    n = std::min(n, data_.size() - position_);
    if (n) std::memcpy(out, data_.data() + position_, n);
    position_ += n;
    return n;
  }

 private:
  std::vector<uint8_t> data_;
  size_t position_ = 0;
};

}  // namespace kv
