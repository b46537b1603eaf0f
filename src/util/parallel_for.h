// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Independent pieces of work shared out over a few threads.
#include <functional>

namespace kv {

// Runs work(i) once for every i in [0, count), on up to `threads` threads
// (the caller's among them), and returns when all are done. Which thread runs
// which piece is left to chance: the pieces must not depend on each other.
void ParallelFor(int count, int threads, const std::function<void(int)>& work);

}  // namespace kv
