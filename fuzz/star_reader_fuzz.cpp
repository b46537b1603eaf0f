// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Any bytes as a star catalogue: records are read or ignored, never overrun,
// and never more than a sky holds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "presentation/star_catalogue.h"
#include "resources/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kv::MemoryStream in(std::vector<uint8_t>(data, data + size));
  std::vector<kv::Star> stars = kv::ReadStars(in);
  if (stars.size() != std::min(size / kv::kStarRecordSize, kv::kMaxStars)) std::abort();
  for (const kv::Star& s : stars)
    if (!std::isfinite(kv::StarPointSize(s.magnitude)) || !kv::IsFinite(kv::StarDirection(s)))
      std::abort();
  return 0;
}
