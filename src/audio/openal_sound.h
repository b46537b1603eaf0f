// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Positional sound through OpenAL (OpenAL Soft): one source per scene object
// that has sounded, heard at the camera.
//
// Choices within the game's rules:
// - A forced request on a playing emitter cuts the running sound off and
//   starts the new sample from its beginning with the new volume and loop.
//   A request whose sample is unknown or empty plays nothing and leaves a
//   running sound alone, forced or not.
// - Sounds at SoundSystem::AtListener() play from a source relative to the
//   listener at (0, 0, 0): no distance attenuation, always centred.
// - Sounds start at once; positions of the listener and of the sources are
//   taken over by Update at most 10 times a second. A sound is placed at its
//   object's position when it starts.
// - Stereo samples are mixed down to mono when first played, since OpenAL
//   places only mono sounds in space.
// - Sources carry no velocity, so the Doppler factor of 1 changes no pitch.
// - Switching off stops the sources and keeps the device open; it closes with
//   this object.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "audio/sound.h"

namespace kv {

class OpenALSound final : public SoundSystem {
 public:
  enum class Output {
    kDevice,    // the system's audio device (or the one named)
    kLoopback,  // an in-memory mix rendered on request, for tests and offline use
  };
  static constexpr int kLoopbackRate = 44100;
  static constexpr int kLoopbackChannels = 2;  // interleaved float frames
  static constexpr double kUpdatePeriod = 0.1;

  explicit OpenALSound(Output output = Output::kDevice, std::string deviceName = {});
  ~OpenALSound() override;

  void Update(const Camera& camera, double dt) override;
  void Forget(const SceneObject& object) override;

  // Loopback only: mixes the next `frames` frames; empty without a loopback mix.
  std::vector<float> Render(int frames);
  // The OpenAL source of an object's emitter, 0 when it has none (for tests).
  ALuint SourceOf(const SceneObject* object) const;

 protected:
  void Start(const std::string& name, const SceneObject* emitter, float volume, bool force,
             bool loop) override;
  bool OpenOutput() override;
  void StopAll() override;

 private:
  struct DeviceCloser {
    void operator()(ALCdevice* d) const { alcCloseDevice(d); }
  };
  struct ContextDestroyer {
    void operator()(ALCcontext* c) const;
  };
  // An OpenAL buffer or source name, deleted with the owner (the context must
  // be current then).
  template <void (*Delete)(ALuint)>
  class Handle {
   public:
    explicit Handle(ALuint id) : id_(id) {}
    Handle(Handle&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
    Handle& operator=(Handle&&) = delete;
    ~Handle() {
      if (id_) Delete(id_);
    }
    ALuint get() const { return id_; }

   private:
    ALuint id_;
  };
  static void DeleteBuffer(ALuint id) { alDeleteBuffers(1, &id); }
  static void DeleteSource(ALuint id) { alDeleteSources(1, &id); }
  using Buffer = Handle<DeleteBuffer>;
  using Source = Handle<DeleteSource>;

  void MakeCurrent() const;
  ALuint BufferFor(const SoundSample& sample);
  // The object's source, created on first use; 0 when OpenAL has none left.
  ALuint EmitterFor(const SceneObject* object);
  void ForgetTree(const SceneObject& object);
  void Note(const std::string& why) const;

  Output output_;
  std::string deviceName_;
  // Declared in the order they must be created; destroyed in reverse.
  std::unique_ptr<ALCdevice, DeviceCloser> device_;
  std::unique_ptr<ALCcontext, ContextDestroyer> context_;
  LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;
  std::map<const SoundSample*, Buffer> buffers_;  // 0 marks a sample OpenAL refused
  std::unordered_map<const SceneObject*, Source> emitters_;
  double sinceSync_ = 0;
  bool syncNow_ = true;
};

}  // namespace kv
