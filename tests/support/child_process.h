// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// A function run in a process of its own, for tests that need processes:
// several writing at the same moment, or the number of one that has ended.
// The function's result is the process's exit status.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>

namespace kv::test {

// The exit status from what waitpid or std::system gives; -1 when a signal
// ended the process.
inline int ExitStatus(int waitStatus) {
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
}

class ChildProcess {
 public:
  explicit ChildProcess(const std::function<int()>& run) : pid_(::fork()) {
    // The child leaves at once: no test's clean-up runs twice.
    if (pid_ == 0) ::_exit(run());
    if (pid_ < 0) throw std::runtime_error("fork failed");
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { Wait(); }  // no process is left unwaited for

  pid_t pid() const { return pid_; }
  // Waits for the process to end; its exit status, as ExitStatus tells it.
  int Wait() {
    if (!waited_) {
      int status = 0;
      exit_ = ::waitpid(pid_, &status, 0) == pid_ ? ExitStatus(status) : -1;
      waited_ = true;
    }
    return exit_;
  }

 private:
  pid_t pid_;
  bool waited_ = false;
  int exit_ = -1;
};

}  // namespace kv::test
