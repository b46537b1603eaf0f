// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Owning handles for GL names; the GL context must outlive them. Kept free of
// the GL headers so users of the renderer don't pull them in.
#include <utility>

namespace kv {

enum class GlKind { Buffer, Texture };

template <GlKind K>
class GlObject {
 public:
  GlObject() = default;
  // Generates a fresh name in the current context.
  static GlObject Create();
  ~GlObject() { Reset(); }
  GlObject(GlObject&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
  GlObject& operator=(GlObject&& o) noexcept {
    if (this != &o) {
      Reset();
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;

  unsigned Id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void Reset();

 private:
  explicit GlObject(unsigned id) : id_(id) {}
  unsigned id_ = 0;
};

template <>
GlObject<GlKind::Buffer> GlObject<GlKind::Buffer>::Create();
template <>
void GlObject<GlKind::Buffer>::Reset();
template <>
GlObject<GlKind::Texture> GlObject<GlKind::Texture>::Create();
template <>
void GlObject<GlKind::Texture>::Reset();

using GlBuffer = GlObject<GlKind::Buffer>;
using GlTexture = GlObject<GlKind::Texture>;

}  // namespace kv
