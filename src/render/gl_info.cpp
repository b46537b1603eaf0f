// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "render/gl_info.h"

#include <cstdio>

#include "render/gl.h"

namespace kv {

namespace {
std::string GLString(GLenum name) {
  const auto* s = reinterpret_cast<const char*>(glGetString(name));
  return s ? s : "?";
}
// Stops a context that lost its state from spinning forever.
constexpr int kMaxErrorsReported = 16;
}  // namespace

std::string GLInfo() {
  return "OpenGL " + GLString(GL_VERSION) + ", " + GLString(GL_RENDERER) + " (" +
         GLString(GL_VENDOR) + ")";
}

bool CheckGLErrors(const char* where) {
  bool clean = true;
  for (int i = 0; i < kMaxErrorsReported; ++i) {
    GLenum e = glGetError();
    if (e == GL_NO_ERROR) break;
    clean = false;
    const auto* text = reinterpret_cast<const char*>(gluErrorString(e));
    std::fprintf(stderr, "GL error at %s: %s (0x%04x)\n", where, text ? text : "unknown", e);
  }
  return clean;
}

}  // namespace kv
