#include "platform/sdl_platform.h"

#include <stdexcept>

#include "platform/platform_icon.h"

namespace kv {

namespace {

constexpr float kDefaultDpi = 96;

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
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kWindowIconSize,
                                                         kWindowIconSize, 32, kWindowIconSize * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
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

SdlPlatform::SdlPlatform(int width, int height, bool modal, double fixedFrameTime)
    : modal_(modal), fixedFrameTime_(fixedFrameTime) {
  // SDL's own handler would swallow SIGTERM; let it end the process.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0)
    throw std::runtime_error(std::string("cannot open the display: ") + SDL_GetError());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  window_ = SDL_CreateWindow("Kolvesh3D", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  if (!window_) {
    std::string why = SDL_GetError();
    SDL_Quit();
    throw std::runtime_error("cannot open a window: " + why);
  }
  SetWindowIcon(window_);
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
  injectedType_ = SDL_RegisterEvents(1);
  start_ = SDL_GetPerformanceCounter();
  SDL_StartTextInput();
}

SdlPlatform::~SdlPlatform() {
  // Injected events still queued own their payload.
  SDL_Event e;
  SDL_PumpEvents();
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, injectedType_, injectedType_) == 1)
    delete static_cast<Event*>(e.user.data1);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

double SdlPlatform::Now() const {
  if (fixedFrameTime_ > 0) return frames_ * fixedFrameTime_;
  return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

std::optional<Event> SdlPlatform::PollEvent() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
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
        // SDL's positive y is away from the player, as the game's wheel delta.
        if (notches != 0) return WheelEvent{notches * 120};
        break;
      }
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
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!on) SDL_SetWindowResizable(window_, SDL_TRUE);
}

bool SdlPlatform::IsFullScreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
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
