// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/sdl_platform.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/platform_icon.h"
#include "util/stop_signal.h"

namespace kv {

namespace {

using namespace std::chrono_literals;

constexpr float kDefaultDpi = 96;
constexpr int kDefaultRefreshRate = 60;  // when the display does not say
// Frames while the window is minimised or hidden: nothing is drawn, but game
// time runs in frames of at most 27.5 ms (the physics' steps a frame), so a
// hit in progress keeps its speed.
constexpr auto kHiddenPeriod = 25ms;
// Frames while the game is paused: the sea, the fire and the messages still move.
constexpr auto kIdlePeriod = 250ms;
constexpr auto kWatchStep = 100ms;

// Start-up talks to the display server: one that takes the connection and
// never answers would hold the game for ever. Ends the process after the
// limit, or at once on a stop signal, which the main thread cannot see then.
class DisplayWatchdog {
 public:
  explicit DisplayWatchdog(std::chrono::seconds limit)
      : limit_(limit), thread_([this] { Watch(); }) {}
  ~DisplayWatchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  DisplayWatchdog(const DisplayWatchdog&) = delete;
  DisplayWatchdog& operator=(const DisplayWatchdog&) = delete;

 private:
  void Watch() {
    auto until = std::chrono::steady_clock::now() + limit_;
    std::unique_lock lock(mutex_);
    while (!done_) {
      if (int signal = StopSignal()) _exit(StopStatus(signal));
      if (std::chrono::steady_clock::now() >= until) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "kolvesh3d: the display%s%s did not answer within %lld s\n",
                     display ? " " : "", display ? display : "",
                     static_cast<long long>(limit_.count()));
        std::fflush(stderr);
        _exit(1);
      }
      wake_.wait_for(lock, kWatchStep);
    }
  }

  std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;  // last: starts once the rest is ready
};

// SDL falls back to drivers that show nothing when no display opens.
bool InvisibleDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!driver || (asked && *asked)) return false;
  return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

std::string NoDisplay() {
  const char* display = std::getenv("DISPLAY");
  std::string why = display && *display ? std::string("cannot open DISPLAY=") + display
                                        : std::string("DISPLAY is not set");
  return "no display found (" + why + "); --headless plays without one";
}

KeyModifiers ModsFrom(Uint16 m) {
  return {(m & KMOD_SHIFT) != 0, (m & KMOD_CTRL) != 0, (m & KMOD_ALT) != 0};
}

std::optional<MouseButton> ButtonFrom(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
  }
}

// The window's own icon (the task bar's, the title bar's); SDL copies it.
void SetWindowIcon(SDL_Window* window) {
  std::vector<uint8_t> pixels = PaintWindowIcon();
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kWindowIconSize, kWindowIconSize, 32,
                                         kWindowIconSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;  // no icon is no reason to stop
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

bool SdlPlatform::DisplayAvailable() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  SDL_Quit();
  return true;
}

SdlPlatform::SdlPlatform(int width, int height, bool modal, double fixedFrameTime,
                         std::optional<Point> position, bool fullScreen)
    : modal_(modal), fixedFrameTime_(fixedFrameTime) {
  DisplayWatchdog watchdog(kDisplayAnswer);
  // The game's own handlers end a run at the end of its frame.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0)
    throw std::runtime_error(NoDisplay() + ": " + SDL_GetError());
  if (InvisibleDriver()) {
    SDL_Quit();
    throw std::runtime_error(NoDisplay());
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // Full screen from the start: no windowed frame flashes first, and SDL
  // keeps the windowed size for leaving it.
  if (width <= 0 || height <= 0) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    WindowSize size = ShareOfDesktop({usable.w, usable.h});
    width = size.width;
    height = size.height;
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN |
                 (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow("Kolvesh3D", position ? position->x : SDL_WINDOWPOS_CENTERED,
                             position ? position->y : SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) {
    std::string why = SDL_GetError();
    SDL_Quit();
    throw std::runtime_error("cannot open a window: " + why);
  }
  SetWindowIcon(window_);
  if (fullScreen) {
    windowed_ = {position ? position->x : 0, position ? position->y : 0, width, height};
    if (!position) SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_Quit();
    throw std::runtime_error("cannot create an OpenGL 2.1 context: " + why);
  }
  // Vertical sync where the driver offers it; refusing is not an error.
  SDL_GL_SetSwapInterval(1);
  float ddpi = 0, hdpi = 0, vdpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, &hdpi, &vdpi) == 0 &&
      hdpi >= 48 && hdpi <= 480)
    dpi_ = hdpi;
  else
    dpi_ = kDefaultDpi;
  SDL_DisplayMode mode{};
  int refresh = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 &&
                        mode.refresh_rate > 0
                    ? mode.refresh_rate
                    : kDefaultRefreshRate;
  refreshPeriod_ =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / refresh));
  injectedType_ = SDL_RegisterEvents(1);
  start_ = SDL_GetPerformanceCounter();
  frameEnd_ = Clock::now();
  SDL_StartTextInput();
  // Controllers are for playing, not for seeing: a machine without them, or
  // without SDL's support for them, plays on. Those plugged in already are
  // announced as plugged in.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    std::fprintf(stderr, "kolvesh3d: no game controllers: %s\n", SDL_GetError());
}

SdlPlatform::~SdlPlatform() {
  // Injected events still queued own their payload.
  SDL_Event e;
  SDL_PumpEvents();
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, injectedType_, injectedType_) == 1)
    delete static_cast<Event*>(e.user.data1);
  pads_.clear();  // before SDL goes
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlPlatform::EndFrame() {
  bool shown = WindowShown();
  if (shown) SDL_GL_SwapWindow(window_);
  ++frames_;
  Pace(shown);
}

bool SdlPlatform::WindowShown() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void SdlPlatform::Pace(bool shown) {
  // Never faster than the display refreshes, whether or not the swap waited
  // for it (without vertical sync it returns at once). Sleeping only: the
  // game's clock, fixed or real, reads the same.
  std::this_thread::sleep_until(frameEnd_ + refreshPeriod_);
  // Slower still when hidden or paused; input cuts the wait short.
  Clock::duration slow = !shown  ? Clock::duration(kHiddenPeriod)
                         : idle_ ? Clock::duration(kIdlePeriod)
                                 : Clock::duration::zero();
  for (Clock::time_point until = frameEnd_ + slow, now; (now = Clock::now()) < until;) {
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    if (StopSignal() || SDL_WaitEventTimeout(nullptr, static_cast<int>(ms)) == 1) break;
  }
  frameEnd_ = Clock::now();
}

double SdlPlatform::Now() const {
  if (fixedFrameTime_ > 0) return frames_ * fixedFrameTime_;
  return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

std::optional<Event> SdlPlatform::PadEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
      if (!c) break;
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      // The same controller may be announced twice (at start-up): SDL counts its openings.
      if (pads_.count(id)) {
        SDL_GameControllerClose(c);
        break;
      }
      pads_.emplace(id, Pad{c, SDL_GameControllerClose});
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      // SDL has let its buttons go and brought its sticks to rest already.
      pads_.erase(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto pad = pads_.find(e.cbutton.which);
      const char* name = SDL_GameControllerGetStringForButton(
          static_cast<SDL_GameControllerButton>(e.cbutton.button));
      if (pad == pads_.end() || !name) break;
      return PadButtonEvent{static_cast<int>(e.cbutton.which), name,
                            e.type == SDL_CONTROLLERBUTTONDOWN};
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto pad = pads_.find(e.caxis.which);
      const char* name =
          SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
      if (pad == pads_.end() || !name) break;
      constexpr float kFullAxis = SDL_JOYSTICK_AXIS_MAX;
      float value = std::max(-1.0f, static_cast<float>(e.caxis.value) / kFullAxis);
      return PadAxisEvent{static_cast<int>(e.caxis.which), name, value};
    }
    default: break;
  }
  return std::nullopt;
}

std::optional<Event> SdlPlatform::PollEvent() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (auto pad = PadEvent(e)) return pad;
    if (e.type == injectedType_ && injectedType_ != static_cast<Uint32>(-1)) {
      std::unique_ptr<Event> ev(static_cast<Event*>(e.user.data1));
      return *ev;
    }
    switch (e.type) {
      case SDL_QUIT: return QuitEvent{};
      case SDL_MOUSEBUTTONDOWN:
        if (auto b = ButtonFrom(e.button.button))
          return MouseDownEvent{*b, e.button.x, e.button.y, ModsFrom(SDL_GetModState())};
        break;
      case SDL_MOUSEBUTTONUP:
        if (auto b = ButtonFrom(e.button.button))
          return MouseUpEvent{*b, e.button.x, e.button.y, ModsFrom(SDL_GetModState())};
        break;
      case SDL_MOUSEMOTION: return MouseMoveEvent{e.motion.x, e.motion.y};
      case SDL_MOUSEWHEEL: {
        int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        // SDL's positive y is away from the player, as the game's wheel
        // delta unless flipped.
        if (WheelFlipped()) notches = -notches;
        if (notches != 0) return WheelEvent{notches * 120};
        break;
      }
      case SDL_KEYDOWN:
        // The game reads a held key from its press and release, not its repeats.
        if (!e.key.repeat)
          return KeyDownEvent{SDL_GetKeyName(e.key.keysym.sym), ModsFrom(e.key.keysym.mod)};
        break;
      case SDL_KEYUP:
        return KeyUpEvent{SDL_GetKeyName(e.key.keysym.sym), ModsFrom(e.key.keysym.mod)};
      case SDL_TEXTINPUT: return TextEvent{e.text.text};
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          return ResizeEvent{e.window.data1, e.window.data2};
        break;
      default: break;
    }
  }
  return std::nullopt;
}

void SdlPlatform::InjectEvent(const Event& ev) {
  if (auto* d = std::get_if<MouseDownEvent>(&ev))
    scriptedButtons_ |= static_cast<uint8_t>(d->button);
  if (auto* u = std::get_if<MouseUpEvent>(&ev))
    scriptedButtons_ &= static_cast<uint8_t>(~static_cast<uint8_t>(u->button));
  SDL_Event e{};
  e.type = injectedType_;
  e.user.data1 = new Event(ev);  // owned by the queue until PollEvent takes it back
  if (SDL_PushEvent(&e) != 1) delete static_cast<Event*>(e.user.data1);
}

Point SdlPlatform::CursorPosition() const {
  int x = 0, y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  return {x, y};
}

uint8_t SdlPlatform::MouseButtons() const {
  Uint32 s = SDL_GetGlobalMouseState(nullptr, nullptr);
  uint8_t b = 0;
  if (s & SDL_BUTTON(SDL_BUTTON_LEFT)) b |= static_cast<uint8_t>(MouseButton::Left);
  if (s & SDL_BUTTON(SDL_BUTTON_RIGHT)) b |= static_cast<uint8_t>(MouseButton::Right);
  if (s & SDL_BUTTON(SDL_BUTTON_MIDDLE)) b |= static_cast<uint8_t>(MouseButton::Middle);
  return b | scriptedButtons_;
}

KeyModifiers SdlPlatform::Modifiers() const { return ModsFrom(SDL_GetModState()); }

bool SdlPlatform::WindowActive() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

int SdlPlatform::ViewWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int SdlPlatform::ViewHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

int SdlPlatform::WindowOuterHeight() const {
  int w = 0, h = 0, top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = bottom = 0;
  return h + top + bottom;
}

void SdlPlatform::SetFullScreen(bool on) {
  if (on && !IsFullScreen()) windowed_ = *WindowedPlace();
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!on) SDL_SetWindowResizable(window_, SDL_TRUE);
}

bool SdlPlatform::IsFullScreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

std::optional<WindowPlace> SdlPlatform::WindowedPlace() const {
  if (IsFullScreen()) return windowed_;
  WindowPlace p;
  SDL_GetWindowPosition(window_, &p.x, &p.y);
  SDL_GetWindowSize(window_, &p.width, &p.height);
  return p;
}

bool SdlPlatform::HasGLExtension(const std::string& name) const {
  return SDL_GL_ExtensionSupported(name.c_str()) == SDL_TRUE;
}

void SdlPlatform::MessageBox(const std::string& utf8) {
  Note(utf8);
  // Under a bare X server a modal box would wait for ever; tests turn it off.
  if (modal_)
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Kolvesh3D", utf8.c_str(), window_);
}

}  // namespace kv
