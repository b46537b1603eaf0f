// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "audio/openal_sound.h"

#include <array>
#include <iostream>

#include "scene/camera.h"

namespace kv {

namespace {

// Full volume within 1 unit, quieter up to 100, no quieter beyond.
constexpr ALfloat kReferenceDistance = 1;
constexpr ALfloat kMaxDistance = 100;
// With the clamped inverse distance model and a reference distance of 1, this makes the gain 1 /
// distance: 0.1 at 10 units, and 0.01 from 100 on.
constexpr ALfloat kRolloff = 1;
constexpr ALfloat kDopplerFactor = 1;
constexpr ALfloat kMasterVolume = 1;
// Float sums of frame times fall just short of the period.
constexpr double kSyncSlack = 1e-9;
// Stands in when the camera's look-at point is its own position and gives no direction.
constexpr Vec3 kForwardWithoutTarget{0, 0, -1};

void SetPosition(ALuint source, Vec3 p) { alSource3f(source, AL_POSITION, p.x, p.y, p.z); }

// state starts as stopped, so a query that fails counts as not playing.
bool IsPlaying(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

// Mixes interleaved stereo down to mono; 8-bit samples are unsigned, 16-bit signed.
std::vector<uint8_t> DownmixToMono(const WavSound& s) {
  // One byte per sample. The sum is made in int, so 200 and 100 give 300 and then 150, with no
  // wrap at 255.
  std::vector<uint8_t> mono;
  const size_t frames = s.Frames();
  if (s.bitsPerSample == 8) {
    mono.resize(frames);
    for (size_t i = 0; i < frames; ++i)
      mono[i] = static_cast<uint8_t>((s.pcm[2 * i] + s.pcm[2 * i + 1]) / 2);
    return mono;
  }
  mono.resize(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    // Joins two bytes, the low one first; the cast brings back the sign: 0x18, 0xFC is 0xFC18, or
    // -1000. A frame takes four bytes, left at 4 * i and right at 4 * i + 2, so -1000 and 500 are
    // mixed to -250.
    auto at = [&](size_t k) { return static_cast<int16_t>(s.pcm[k] | s.pcm[k + 1] << 8); };
    const auto m = static_cast<int16_t>((at(4 * i) + at(4 * i + 2)) / 2);
    mono[2 * i] = static_cast<uint8_t>(m & 0xFF);
    mono[2 * i + 1] = static_cast<uint8_t>((m >> 8) & 0xFF);
  }
  return mono;
}

}  // namespace

// OpenAL refuses to destroy the current context, so it is released first. Another output's
// context, if that is the current one, stays as it is.
void OpenALSound::ContextDestroyer::operator()(ALCcontext* c) const {
  if (alcGetCurrentContext() == c) alcMakeContextCurrent(nullptr);
  alcDestroyContext(c);
}

OpenALSound::OpenALSound(Output output, std::string deviceName)
    : output_(output), deviceName_(std::move(deviceName)) {}

OpenALSound::~OpenALSound() {
  if (!context_) return;
  // Sources before the buffers they play, both while their context is current.
  MakeCurrent();
  emitters_.clear();
  buffers_.clear();
}

void OpenALSound::MakeCurrent() const {
  // Several outputs may live in one process (tests); OpenAL has one current context.
  if (alcGetCurrentContext() != context_.get()) alcMakeContextCurrent(context_.get());
}

void OpenALSound::Note(const std::string& why) const {
  std::cerr << "kolvesh3d: no sound: " << why << "; sound stays off\n";
}

// Can be called again: with a context already there it only makes it current and asks for a new
// sync. After a failure the members device_ and context_ are still empty, so a later call starts
// afresh.
bool OpenALSound::OpenOutput() {
  if (!context_) {
    std::unique_ptr<ALCdevice, DeviceCloser> device;
    std::vector<ALCint> attributes;
    if (output_ == Output::kLoopback) {
      if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Note("OpenAL has no loopback mixing");
        return false;
      }
      auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
          alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
      renderSamples_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
          alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
      // If either function is missing, device stays empty and the common check below reports it.
      if (openLoopback && renderSamples_) device.reset(openLoopback(nullptr));
      attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                    ALC_FLOAT_SOFT,           ALC_FREQUENCY,   kLoopbackRate};
      // Plain stereo panning whatever the user's OpenAL settings, so mixes repeat.
      if (device && alcIsExtensionPresent(device.get(), "ALC_SOFT_HRTF"))
        attributes.insert(attributes.end(), {ALC_HRTF_SOFT, ALC_FALSE});
    } else {
      device.reset(alcOpenDevice(deviceName_.empty() ? nullptr : deviceName_.c_str()));
    }
    if (!device) {
      Note("no audio device could be opened");
      return false;
    }
    // OpenAL reads the attribute list up to a zero; for a real device that zero is the whole list.
    attributes.push_back(0);
    // Declared after device, so that on a failed return it is destroyed first: a context must go
    // before the device it belongs to.
    std::unique_ptr<ALCcontext, ContextDestroyer> context(
        alcCreateContext(device.get(), attributes.data()));
    if (!context || !alcMakeContextCurrent(context.get())) {
      Note("the audio device refused a mixing context");
      return false;
    }
    // Handed to the members only once both work, which lets the test of context_ alone tell the
    // other methods that there is an output.
    device_ = std::move(device);
    context_ = std::move(context);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(kDopplerFactor);
    alListenerf(AL_GAIN, kMasterVolume);
  }
  MakeCurrent();
  syncNow_ = true;  // place the listener at the next frame
  return true;
}

void OpenALSound::StopAll() {
  if (!context_) return;
  MakeCurrent();
  // The sources are stopped but kept, ready for the next Start on the same object.
  for (auto& [object, source] : emitters_) alSourceStop(source.get());
}

// Buffers are kept by the sample's address, so a sample must stay where it is as long as it is in
// use here. Returns 0 for a sample with no sound, no frames, or one that OpenAL refused.
ALuint OpenALSound::BufferFor(const SoundSample& sample) {
  if (auto it = buffers_.find(&sample); it != buffers_.end()) return it->second.get();
  ALuint id = 0;
  const WavSound* s = sample.sound ? &*sample.sound : nullptr;
  if (s && s->Frames() > 0) {
    const std::vector<uint8_t> mono = s->channels == 1 ? s->pcm : DownmixToMono(*s);
    // Clears an error left by an earlier call, which the check below would otherwise blame on
    // alGenBuffers.
    alGetError();
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) id = 0;
    if (id) {
      alBufferData(id, s->bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16, mono.data(),
                   static_cast<ALsizei>(mono.size()), s->sampleRate);
      if (alGetError() != AL_NO_ERROR) {
        DeleteBuffer(id);
        id = 0;
      }
    }
  }
  // Remembered either way: a sample OpenAL refused is not retried at every request.
  return buffers_.emplace(&sample, Buffer(id)).first->second.get();
}

// One source for each object, made at its first sound and kept until Forget. A null object has a
// source of its own, which Start puts at the origin.
ALuint OpenALSound::EmitterFor(const SceneObject* object) {
  if (auto it = emitters_.find(object); it != emitters_.end()) return it->second.get();
  ALuint id = 0;
  alGetError();
  alGenSources(1, &id);
  // Unlike a refused buffer, this is not remembered, so the next request tries again.
  if (alGetError() != AL_NO_ERROR) return 0;  // out of sources: this request plays nothing
  alSourcef(id, AL_REFERENCE_DISTANCE, kReferenceDistance);
  alSourcef(id, AL_MAX_DISTANCE, kMaxDistance);
  alSourcef(id, AL_ROLLOFF_FACTOR, kRolloff);
  alSourcef(id, AL_PITCH, 1);  // each sample at its own rate
  // Its position is relative to the listener, so zero keeps it at the ear wherever the camera
  // goes. Start and Update therefore leave its position alone.
  if (object == &AtListener()) {
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    SetPosition(id, {0, 0, 0});
  }
  emitters_.emplace(object, Source(id));
  return id;
}

void OpenALSound::Start(const std::string& name, const SceneObject* emitter, float volume,
                        bool force, bool loop) {
  if (!context_) return;
  MakeCurrent();
  const ALuint source = EmitterFor(emitter);
  if (!source) return;
  // A sound on an object never cuts off that object's running sound unless forced.
  if (!force && IsPlaying(source)) return;
  // Looked up before the source is stopped: with an unknown or unplayable name even a forced
  // request leaves the running sound alone.
  const SoundSample* sample = Library().Find(name);
  const ALuint buffer = sample ? BufferFor(*sample) : 0;
  if (!buffer) return;
  alSourceStop(source);  // a buffer can only be attached to a stopped source
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(source, AL_GAIN, volume);
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  // Placed here as well as in Update, which may not come round until a whole period later; without
  // it the sound would begin at the source's old place.
  if (emitter != &AtListener()) SetPosition(source, emitter ? emitter->WorldPosition() : Vec3{});
  alSourcePlay(source);
}

void OpenALSound::Update(const Camera& camera, double dt) {
  if (!context_ || !Active()) return;
  // Frame times add up until kUpdatePeriod is reached, so positions are not sent every frame.
  // syncNow_ skips the wait once, after OpenOutput.
  sinceSync_ += dt;
  if (!syncNow_ && sinceSync_ + kSyncSlack < kUpdatePeriod) return;
  syncNow_ = false;
  sinceSync_ = 0;
  MakeCurrent();
  const Vec3 eye = camera.position;
  Vec3 forward = Normalize(camera.LookAtPoint() - eye);
  if (LengthSquared(forward) == 0) forward = kForwardWithoutTarget;
  // OpenAL takes the orientation as six numbers in a row, the forward direction and then up.
  const std::array<ALfloat, 6> orientation{forward.x,     forward.y,     forward.z,
                                           Camera::kUp.x, Camera::kUp.y, Camera::kUp.z};
  alListener3f(AL_POSITION, eye.x, eye.y, eye.z);
  alListenerfv(AL_ORIENTATION, orientation.data());
  // Reads each object through the pointer kept as its key, so an object has to be given to Forget
  // before it is destroyed.
  for (auto& [object, source] : emitters_)
    if (object && object != &AtListener()) SetPosition(source.get(), object->WorldPosition());
}

// Goes down through the children too, since each may have a source of its own.
void OpenALSound::ForgetTree(const SceneObject& object) {
  emitters_.erase(&object);
  for (const auto& child : object.Children()) ForgetTree(*child);
}

void OpenALSound::Forget(const SceneObject& object) {
  if (!context_) return;
  // Needed before the sources are released, as their ids mean something only in this output's
  // context.
  MakeCurrent();
  ForgetTree(object);
}

// Gives an empty mix for a real device, where renderSamples_ is not set, and for a count of zero
// or less. The size is widened before multiplying, so a large count does not overflow int.
std::vector<float> OpenALSound::Render(int frames) {
  if (!context_ || !renderSamples_ || frames <= 0) return {};
  std::vector<float> mix(static_cast<size_t>(frames) * kLoopbackChannels);
  renderSamples_(device_.get(), mix.data(), frames);
  return mix;
}

// Only looks: unlike EmitterFor it makes no source, and 0 means the object has none.
ALuint OpenALSound::SourceOf(const SceneObject* object) const {
  auto it = emitters_.find(object);
  return it == emitters_.end() ? 0 : it->second.get();
}

}  // namespace kv
