#pragma once
// The cue shown behind the man about to be struck. Its model and draw
// animation grow here; for now it is shown, hidden and stopped.
namespace kv {

class TCue1 {
 public:
  void Show(bool on) {
    shown_ = on;
    if (!on) Stop();
  }
  bool IsShown() const { return shown_; }
  void Stop() { Moving = false; }
  // Advances the draw animation; false exactly once, in the frame a draw ends.
  bool Advance(double dt) { return true; }

  bool Moving = false;

 private:
  bool shown_ = false;
};

}  // namespace kv
