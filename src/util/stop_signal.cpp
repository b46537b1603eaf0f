// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "util/stop_signal.h"

#include <csignal>

namespace kv {

namespace {

// A closed terminal (SIGHUP) asks the run to stop as a kill or Ctrl+C does.
constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void NoteStop(int signal) {
  g_stopSignal = signal;
  // Should the run not get to the end of its frame, another signal still ends it.
  for (int s : kStopSignals) std::signal(s, SIG_DFL);
}

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = NoteStop;
  sigemptyset(&action.sa_mask);
  // Writes to a pipe carry on where they were.
  action.sa_flags = SA_RESTART;
  for (int s : kStopSignals) sigaction(s, &action, nullptr);
  // A reader that went away (| head) is a failed write, which ends the run at
  // its frame with the recording finished, not a death in the middle of it.
  std::signal(SIGPIPE, SIG_IGN);
}

int StopSignal() { return g_stopSignal; }

}  // namespace kv
