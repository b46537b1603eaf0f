// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/headless_platform.h"

namespace kv {

HeadlessPlatform::HeadlessPlatform(double frameTime, int width, int height)
    : frameTime_(frameTime), width_(width), height_(height) {}

void HeadlessPlatform::InjectEvent(const Event& e) {
  // Keep the button and cursor state in step with the events, as a real
  // window system would.
  if (auto* d = std::get_if<MouseDownEvent>(&e)) {
    buttons_ |= static_cast<uint8_t>(d->button);
    cursor_ = {d->x, d->y};
    mods_ = d->mods;
  } else if (auto* u = std::get_if<MouseUpEvent>(&e)) {
    buttons_ &= static_cast<uint8_t>(~static_cast<uint8_t>(u->button));
    cursor_ = {u->x, u->y};
  } else if (auto* m = std::get_if<MouseMoveEvent>(&e)) {
    cursor_ = {m->x, m->y};
  } else if (auto* r = std::get_if<ResizeEvent>(&e)) {
    width_ = r->width;
    height_ = r->height;
  }
  queue_.push_back(e);
}

std::optional<Event> HeadlessPlatform::PollEvent() {
  if (queue_.empty()) return std::nullopt;
  Event e = queue_.front();
  queue_.pop_front();
  return e;
}

}  // namespace kv
