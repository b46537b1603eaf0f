// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// A window with a current OpenGL 2.1 compatibility context, for render checks.
#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace kv::test {

// Opens an SDL window and makes its OpenGL context current in the constructor, so a caller can
// issue GL calls at once, then alternate drawing, Swap and Pump. Each step that fails throws with
// SDL's error text, and the members already built are released as the exception leaves.
class GlWindow {
 public:
  GlWindow(const char* title, int width, int height) {
    // SDL reads these attributes when it creates the window and context, so setting them later
    // would have no effect on either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window_.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                   height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN));
    if (!window_) throw std::runtime_error(std::string("SDL_CreateWindow: ") + SDL_GetError());
    context_.reset(SDL_GL_CreateContext(window_.get()));
    if (!context_) throw std::runtime_error(std::string("SDL_GL_CreateContext: ") + SDL_GetError());
    // Acts on the current context, so it has to follow SDL_GL_CreateContext.
    SDL_GL_SetSwapInterval(0);  // measure drawing, not the display's rate
  }

  int Width() const { return Size().first; }
  int Height() const { return Size().second; }
  void Swap() { SDL_GL_SwapWindow(window_.get()); }
  // Keeps the window responsive; false once it was asked to close.
  bool Pump() {
    SDL_Event e;
    // Events other than a quit are dropped; a quit returns at once and leaves later events queued.
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) return false;
    return true;
  }

 private:
  std::pair<int, int> Size() const {
    int w = 0, h = 0;
    // Asks for the size in pixels, which on a high-DPI display can differ from the constructor's
    // width and height.
    SDL_GL_GetDrawableSize(window_.get(), &w, &h);
    return {w, h};
  }
  struct SdlVideo {
    SdlVideo() {
      if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("SDL_Init: ") + SDL_GetError());
    }
    ~SdlVideo() { SDL_Quit(); }
    // A copy would call SDL_Quit a second time.
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
  };
  struct DeleteContext {
    void operator()(void* c) const { SDL_GL_DeleteContext(c); }
  };
  struct DestroyWindow {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  };
  // Declared in reverse order of teardown.
  SdlVideo sdl_;
  std::unique_ptr<SDL_Window, DestroyWindow> window_;
  std::unique_ptr<void, DeleteContext> context_;
};

}  // namespace kv::test
