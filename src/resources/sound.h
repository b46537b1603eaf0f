#pragma once
// The one entry point for every sound. Output devices plug in behind it; the
// default keeps a record of what was asked, which headless runs and tests read.
#include <string>
#include <vector>

namespace kv {

class SceneObject;

class SoundSystem {
 public:
  struct Play {
    std::string name;
    const SceneObject* emitter;
    float volume;
    bool force, loop;
  };
  virtual ~SoundSystem() = default;
  virtual void Play1(const std::string& name, const SceneObject* emitter, float volume, bool force,
                     bool loop) {
    plays_.push_back({name, emitter, volume, force, loop});
  }
  const std::vector<Play>& Plays() const { return plays_; }

 private:
  std::vector<Play> plays_;
};

}  // namespace kv
