// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The one place the GL headers come in. Entry points up to GL 2.1 are
// exported by the system libGL, so they are called directly.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <array>

#include "render/gl_info.h"
#include "util/vec.h"

namespace kv {
// A colour or homogeneous point as the float[4] GL calls take.
inline std::array<GLfloat, 4> ToGL(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
}  // namespace kv
