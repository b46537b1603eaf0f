// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// libFuzzer target for the network messages: any bytes give a message or a
// reason, never a crash; a message's encoding is the very bytes it was read
// from, so what the host reads is what the guest meant.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "net/protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const kv::net::DecodeResult read = kv::net::Decode(bytes);
  if (!read.message) {
    if (read.error.empty()) std::abort();
    return 0;
  }
  if (!read.error.empty() || !kv::net::Check(*read.message).empty()) std::abort();
  const std::vector<uint8_t> again = kv::net::Encode(*read.message);
  if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) std::abort();
  const kv::net::DecodeResult back = kv::net::Decode(again);
  if (!back.message || !(*back.message == *read.message)) std::abort();
  return 0;
}
