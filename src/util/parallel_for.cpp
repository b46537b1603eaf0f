// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "util/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace kv {

// The caller and its helpers draw indexes from one shared atomic counter until it reaches count.
void ParallelFor(int count, int threads, const std::function<void(int)>& work) {
  std::atomic<int> next{0};
  auto run = [&] {
    for (int i = next++; i < count; i = next++) work(i);
  };
  int helpers = std::clamp(threads, 1, std::max(count, 1)) - 1;
  // Declared after next and run, so its destructor joins the helpers while both still exist.
  std::vector<std::jthread> pool;
  pool.reserve(static_cast<size_t>(helpers));
  for (int t = 0; t < helpers; ++t) pool.emplace_back(run);
  run();
}

}  // namespace kv
