#pragma once
// The queue of floating announcement lines. Layout, timing and drawing grow
// here; for now it keeps the lines and their settings.
#include <functional>
#include <string>
#include <vector>

namespace kv {

class THUDLabels {
 public:
  // text is cp1251.
  void AddMessage(const std::string& text) {
    lines_.push_back(text);
    if (onMessage) onMessage(text);
  }
  void ClearMessages() { lines_.clear(); }
  int MessageCount() const { return static_cast<int>(lines_.size()); }
  const std::vector<std::string>& Lines() const { return lines_; }
  void ResizeMessages(int width, int height) {
    viewWidth_ = width;
    viewHeight_ = height;
  }

  float HoldTime = 1.0f;  // seconds a new line waits before it floats away
  // Told of every new line (the headless run prints them).
  std::function<void(const std::string&)> onMessage;

 private:
  std::vector<std::string> lines_;
  int viewWidth_ = 0, viewHeight_ = 0;
};

}  // namespace kv
