// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// SIGTERM, SIGINT and SIGHUP end a run at the end of a frame, so that its
// output and its recording are complete up to there, rather than in the
// middle of it. A broken pipe is no signal but a failed write.

namespace kv {

// From now on the first SIGTERM, SIGINT or SIGHUP is only noted; a second one
// of any of them ends the process at once, as it would have without this.
// SIGPIPE is ignored from now on.
void CatchStopSignals();
// The signal that asked the run to stop, or 0.
int StopSignal();
// The exit status of a run that a signal stopped: 128 + the signal.
inline int StopStatus(int signal) { return 128 + signal; }

}  // namespace kv
