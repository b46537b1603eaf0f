// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "render/gl_object.h"

#include "render/gl.h"

namespace kv {

// Generates and deletes the GL names behind the buffer and texture handles, in whichever context
// is current.
template <>
GlBuffer GlBuffer::Create() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return GlBuffer(id);
}

template <>
void GlBuffer::Reset() {
  if (id_) glDeleteBuffers(1, &id_);
  // Zeroed so that a second Reset, such as the destructor's, deletes nothing.
  id_ = 0;
}

template <>
GlTexture GlTexture::Create() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return GlTexture(id);
}

template <>
void GlTexture::Reset() {
  if (id_) glDeleteTextures(1, &id_);
  id_ = 0;
}

}  // namespace kv
