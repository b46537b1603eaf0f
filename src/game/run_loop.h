#pragma once
// The program's message loop: events, the frame callback, the turn timer and
// the redraw, until the window closes or the frame budget runs out.
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "resources/sound.h"

namespace kv {

class Platform;
class SoundSystem;
class Scene;
class TForm1;
struct Options;

// What draws the scene; absent in a headless run.
class FrameView {
 public:
  virtual ~FrameView() = default;
  virtual void Draw(const Scene& scene, int width, int height, float dpi) = 0;
  // Writes the frame just drawn (before it is presented) as PNG.
  virtual bool SaveScreenshot(const std::string& path) = 0;
};

// Returns the process exit code. out receives the headless narration and the
// state dump. Without a sound output the game keeps a silent record of its sounds.
int RunGame(Platform& platform, const Options& options, FrameView* view, std::ostream& out,
            std::unique_ptr<SoundSystem> sound = nullptr);

// Hands one window event (anything but quitting) to the game's handlers.
void DispatchEvent(TForm1& form, const Event& e);

// The game state as one JSON line (UTF-8).
std::string DumpState(TForm1& form);

}  // namespace kv
