// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "util/stop_signal.h"

#include <csignal>
#include <initializer_list>

namespace kv {

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void NoteStop(int signal) {
  g_stopSignal = signal;
  // Should the run not get to the end of its frame, another signal still ends it.
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
}

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = NoteStop;
  sigemptyset(&action.sa_mask);
  // Writes to a pipe carry on where they were.
  action.sa_flags = SA_RESTART;
  for (int s : {SIGTERM, SIGINT}) sigaction(s, &action, nullptr);
}

int StopSignal() { return g_stopSignal; }

}  // namespace kv
