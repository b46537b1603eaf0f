// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// What GL the context runs on, and catching GL errors while developing.
#include <string>

namespace kv {

// "OpenGL <version>, <renderer> (<vendor>)" of the current context.
std::string GLInfo();

// Reports every pending GL error on stderr, tagged with where; true when
// there were none.
bool CheckGLErrors(const char* where);

}  // namespace kv

// Checks in debug builds only: glGetError stalls the pipeline.
#ifdef NDEBUG
#define KV_GL_CHECK(where) ((void)0)
#else
#define KV_GL_CHECK(where) ((void)::kv::CheckGLErrors(where))
#endif
