// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The one entry point for every sound, with the sample library it plays from.
// This base keeps a record of the latest requests and needs no audio device, so
// headless runs and tests use it as is; an audio output derives from it and
// plays what the rules let through.
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "audio/sound_library.h"
#include "scene/scene_object.h"

namespace kv {

class Camera;

class SoundSystem {
 public:
  struct Play {
    std::string name;
    const SceneObject* emitter;  // as requested: may be null or AtListener()
    float volume;
    bool force, loop;
  };

  static constexpr size_t kPlaysKept = 256;  // the record's length after trimming

  SoundSystem() = default;
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;
  virtual ~SoundSystem() = default;

  // Plays sample `name` from `emitter`'s position, following it. Every request
  // is recorded (at least the latest kPlaysKept are kept). Then: nothing while
  // inactive; a null emitter means the fallback emitter; the output does the
  // rest (one emitter per object, a busy emitter ignores unforced requests,
  // volume clamped to 0..1, loop repeats until switched off).
  void PlaySound(const std::string& name, const SceneObject* emitter, float volume, bool force,
             bool loop) {
    // Trimmed now and then: a long session must not grow without bound.
    if (plays_.size() >= 2 * kPlaysKept)
      plays_.erase(plays_.begin(), plays_.end() - static_cast<std::ptrdiff_t>(kPlaysKept));
    plays_.push_back({name, emitter, volume, force, loop});
    if (!active_) return;
    Start(name, emitter ? emitter : fallback_, ClampVolume(volume), force, loop);
  }
  const std::vector<Play>& Plays() const { return plays_; }

  // The emitter of requests without one: the game's invisible marker at the
  // scene origin. While none is set such sounds come from the origin itself.
  void SetFallbackEmitter(const SceneObject* object) { fallback_ = object; }
  // The emitter of sounds heard at the listener itself, at full volume
  // wherever the camera goes (the turn signal at the camera).
  static const SceneObject& AtListener() {
    static const SceneObject marker("GLCamera1");
    return marker;
  }

  // Off at creation. Switching on opens the output on first use and returns
  // the new state: it stays off when the output cannot be opened, and a later
  // call tries again. Switching off stops every sound at once and leaves every
  // emitter free.
  bool SetActive(bool on) {
    if (on == active_) return active_;
    if (on) {
      active_ = OpenOutput();
    } else {
      StopAll();
      active_ = false;
    }
    return active_;
  }
  bool ToggleActive() { return SetActive(!active_); }
  bool Active() const { return active_; }

  // Called every frame: the output follows the listener (the camera) and the
  // moving emitters.
  virtual void Update(const Camera& camera, double dt) {}
  // Call before destroying a scene object: its emitter and those of the
  // objects below it go with it.
  virtual void Forget(const SceneObject& object) {}

  SoundLibrary& Library() { return library_; }
  const SoundLibrary& Library() const { return library_; }

  // 0..1; a volume that is not a number is silence.
  static float ClampVolume(float v) {
    return std::isnan(v) ? 0.f : std::fmin(std::fmax(v, 0.f), 1.f);
  }

 protected:
  // Plays one request that passed the manager's rules; emitter may be null
  // (the origin) or AtListener().
  virtual void Start(const std::string& name, const SceneObject* emitter, float volume, bool force,
                     bool loop) {}
  virtual bool OpenOutput() { return true; }
  virtual void StopAll() {}

 private:
  SoundLibrary library_;
  std::vector<Play> plays_;
  const SceneObject* fallback_ = nullptr;
  bool active_ = false;
};

}  // namespace kv
