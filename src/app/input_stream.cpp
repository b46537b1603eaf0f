// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/input_stream.h"

#include <utility>

namespace kv {

void InputStream::Hand(const FriendEvent& e) {
  while (auto w = window_.PollEvent()) ahead_.push_back(std::move(*w));
  ahead_.push_back(e);
}

std::optional<Input> InputStream::Poll() {
  // Until ahead_ is empty the window is not polled here, since whatever it holds by now came after
  // everything queued in ahead_, the friend's events included.
  if (ahead_.empty()) {
    if (auto w = window_.PollEvent()) return Input{std::move(*w)};
    return std::nullopt;
  }
  Input in = std::move(ahead_.front());
  ahead_.pop_front();
  return in;
}

}  // namespace kv
