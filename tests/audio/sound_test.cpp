// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "audio/sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/openal_sound.h"
#include "scene/camera.h"

namespace kv {
namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low `bytes` bytes of v, lowest first, which is the byte order of WAV fields: Put(b,
// 8000, 4) adds 40 1F 00 00 in hex. `bytes` must not exceed 4, the width of v.
void Put(Bytes& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

// A 16-bit PCM WAV file of a 500 Hz sine, the same in every channel.
Bytes ToneWav(uint32_t rate, uint32_t frames, int channels = 1) {
  const uint32_t dataBytes = frames * channels * 2;
  Bytes b{'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own 8-byte header: 4 bytes of "WAVE", 24 of the fmt chunk and 8
  // of the data header make 36. One second of mono at 8000 Hz has 16000 data bytes, so 16036 is
  // written.
  Put(b, 36 + dataBytes, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put(b, 16, 4);
  // Format 1 is plain PCM. The fields from here to the bits per sample must fill exactly the 16
  // bytes just declared: 2 + 2 + 4 + 4 + 2 + 2.
  Put(b, 1, 2);
  Put(b, channels, 2);
  Put(b, rate, 4);
  Put(b, rate * channels * 2, 4);
  Put(b, channels * 2, 2);
  Put(b, 16, 2);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put(b, dataBytes, 4);
  // Samples are interleaved, one per channel for each frame. The sine goes through int16_t first
  // so that its negative half keeps its two's complement bits when Put takes it as unsigned.
  for (uint32_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      Put(b,
          static_cast<uint16_t>(static_cast<int16_t>(16000 * std::sin(2 * M_PI * 500 * i / rate))),
          2);
  return b;
}

// Passes on the library's answer: an empty optional means no error, otherwise it holds the
// message. That is why successful registrations are checked with EXPECT_FALSE.
std::optional<std::string> Register(SoundSystem& sound, const std::string& name, Bytes bytes) {
  MemoryStream stream(std::move(bytes));
  return sound.Library().RegisterSample(name, stream);
}

// Samples told apart by their rates.
constexpr int kLongRate = 8000;   // 1 s
constexpr int kBlipRate = 11025;  // 0.1 s
// Its 1600 frames last 0.1 s.
constexpr int kStereoRate = 16000;

// The ASSERT macros need a void function, and a failure leaves only this helper; the calling test
// goes on.
void RegisterSamples(SoundSystem& sound) {
  ASSERT_FALSE(Register(sound, "LONG.wav", ToneWav(kLongRate, kLongRate)));
  ASSERT_FALSE(Register(sound, "BLIP.wav", ToneWav(kBlipRate, kBlipRate / 10)));
  ASSERT_FALSE(Register(sound, "STEREO.wav", ToneWav(kStereoRate, 1600, 2)));
}

// A failed query leaves v untouched, so -1 shows up in the expectation instead of a random value.
ALint SourceInt(ALuint source, ALenum what) {
  ALint v = -1;
  alGetSourcei(source, what, &v);
  return v;
}
ALfloat SourceFloat(ALuint source, ALenum what) {
  ALfloat v = -1;
  alGetSourcef(source, what, &v);
  return v;
}
Vec3 SourcePosition(ALuint source) {
  Vec3 p;
  alGetSource3f(source, AL_POSITION, &p.x, &p.y, &p.z);
  return p;
}
Vec3 ListenerPosition() {
  Vec3 p;
  alGetListener3f(AL_POSITION, &p.x, &p.y, &p.z);
  return p;
}
// Source 0 stands for "no source", so the result of SourceOf can be passed in even for an object
// that has never sounded.
bool Playing(ALuint source) { return source && SourceInt(source, AL_SOURCE_STATE) == AL_PLAYING; }
// The rate of the sample a source plays, 0 when it plays nothing.
int PlayingRate(ALuint source) {
  // A source that is not playing may have no buffer attached, so the buffer is asked for its rate
  // only after this check.
  if (!Playing(source)) return 0;
  ALint rate = 0;
  alGetBufferi(static_cast<ALuint>(SourceInt(source, AL_BUFFER)), AL_FREQUENCY, &rate);
  return rate;
}

// Root mean square, the measure of loudness used to compare mixes: samples 0.5 and -0.5 give 0.5,
// where a plain average would give 0. An empty mix gives 0 rather than a division by zero.
double Rms(const std::vector<float>& mix) {
  double sum = 0;
  for (float s : mix) sum += double{s} * s;
  return mix.empty() ? 0 : std::sqrt(sum / mix.size());
}

// Gives each test a switched-on system with the samples registered. Mixing goes to a loopback, so
// playback advances only when a test calls Render and timings are exact. `sound` is declared after
// the scene objects and is therefore destroyed before them, while the objects it was given still
// exist.
class OpenALSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSamples(sound);
    sound.SetFallbackEmitter(&fallback);
    b.SetPosition({5, 0, 0});
    ASSERT_TRUE(sound.SetActive(true));
  }

  SceneObject root;
  SceneObject& a = root.AddChild("a");
  SceneObject& b = root.AddChild("b");
  SceneObject& fallback = root.AddChild("FastTarget");
  OpenALSound sound{OpenALSound::Output::kLoopback};
};

// Requests are recorded whether the system is off, as for the first one, or on, as for the second.
// ToggleActive returns the state after the switch.
TEST(SoundSystem, RecordsEveryRequestWithoutAnyDevice) {
  SoundSystem sound;
  SceneObject hill("Mound");
  sound.PlaySound("BREAKER.wav", &hill, 0.7f, true, true);
  EXPECT_TRUE(sound.ToggleActive());
  sound.PlaySound("SHIP.wav", &SoundSystem::AtListener(), 0.05f, true, false);
  EXPECT_FALSE(sound.ToggleActive());
  ASSERT_EQ(sound.Plays().size(), 2u);
  EXPECT_EQ(sound.Plays().back().name, "SHIP.wav");
  EXPECT_EQ(sound.Plays().front().emitter, &hill);
}

// The volume carries the number of the request, so the kept entries can be recognised. The size
// may lie anywhere from kPlaysKept to just under twice that, which leaves room for trimming in
// batches, but the entries must be the last ones without a gap: with n kept, the first is number
// total - n.
TEST(SoundSystem, KeepsTheLatestRequestsInOrderAndNoMore) {
  SoundSystem sound;
  const int total = 10 * SoundSystem::kPlaysKept + 7;
  for (int i = 0; i < total; ++i) sound.PlaySound("HIT.wav", nullptr, float(i), false, false);
  const auto& plays = sound.Plays();
  ASSERT_GE(plays.size(), SoundSystem::kPlaysKept);
  ASSERT_LT(plays.size(), 2 * SoundSystem::kPlaysKept);
  for (size_t k = 0; k < plays.size(); ++k)
    EXPECT_EQ(plays[k].volume, float(total - plays.size() + k)) << k;
}

TEST(SoundLibrary, NamesByFilePartAndFindsAsciiCaseInsensitivelyFirstWins) {
  SoundSystem sound;
  EXPECT_FALSE(Register(sound, "sounds/HIT.wav", ToneWav(8000, 10)));
  // The same name when case is ignored, but at another rate, so the 8000 found below proves that
  // the first registration stayed.
  EXPECT_FALSE(Register(sound, "hit.WAV", ToneWav(11025, 10)));
  EXPECT_FALSE(Register(sound, "notes.txt", Bytes{'x'}));        // no decoder: empty, no error
  EXPECT_FALSE(Register(sound, "\xC0.wav", ToneWav(8000, 10)));  // cp1251 capital A
  const auto damaged = Register(sound, "BAD.wav", Bytes(40, 'x'));
  ASSERT_TRUE(damaged);
  EXPECT_EQ(*damaged, "BAD.wav: not a RIFF file");

  const SoundLibrary& lib = sound.Library();
  ASSERT_TRUE(lib.Find("Hit.Wav"));
  EXPECT_EQ(lib.Find("Hit.Wav")->name, "HIT.wav");
  EXPECT_EQ(lib.Find("Hit.Wav")->sound->sampleRate, 8000);
  // A file that could not be decoded still has an entry, only with a null sound. Callers must
  // check both the result of Find and its `sound`.
  EXPECT_FALSE(lib.Find("NOTES.TXT")->sound);
  EXPECT_FALSE(lib.Find("BAD.wav")->sound);
  EXPECT_FALSE(lib.Find("\xE0.wav"));  // only A-Z fold
  EXPECT_FALSE(lib.Find("HIT"));
}

TEST_F(OpenALSoundTest, OneEmitterPerObjectCreatedOnFirstSoundAndKept) {
  OpenALSound off{OpenALSound::Output::kLoopback};
  RegisterSamples(off);
  off.PlaySound("BLIP.wav", &a, 1, true, false);
  EXPECT_EQ(off.SourceOf(&a), 0u) << "an inactive manager plays nothing";
  EXPECT_EQ(off.Plays().size(), 1u);

  // Neither request is forced, yet both play: being busy is a matter of each object, not of the
  // whole system.
  sound.PlaySound("BLIP.wav", &a, 1, false, false);
  sound.PlaySound("BLIP.wav", &b, 1, false, false);
  const ALuint sa = sound.SourceOf(&a), sb = sound.SourceOf(&b);
  EXPECT_NE(sa, 0u);
  EXPECT_NE(sb, 0u);
  EXPECT_NE(sa, sb);
  EXPECT_EQ(PlayingRate(sb), kBlipRate);
  sound.PlaySound("LONG.wav", &a, 1, true, false);
  EXPECT_EQ(sound.SourceOf(&a), sa);
  EXPECT_EQ(PlayingRate(sa), kLongRate);

  // A request without an emitter sounds at the fallback object, and its source is filed under that
  // object, so asking for nullptr still gives 0.
  sound.PlaySound("BLIP.wav", nullptr, 1, false, false);
  EXPECT_EQ(PlayingRate(sound.SourceOf(&fallback)), kBlipRate);
  EXPECT_EQ(sound.SourceOf(nullptr), 0u);
}

TEST_F(OpenALSoundTest, Play1RulesOnAnIdleOrBusyEmitter) {
  struct Case {
    const char* what;
    bool busy;  // LONG.wav already looping on the object at volume 0.5
    const char* name;
    float volume;
    bool force, loop;
    int rate;  // of the sample playing afterwards, 0 for none
    float gain;
    bool looping;
  };
  // Volumes are held to 0..1, so 1.7 becomes 1 and -0.3 becomes 0, and NaN becomes 0 too. In the
  // last row force does not stop the running loop, because the sample must be found before
  // anything is replaced.
  const Case cases[] = {
      {"idle plays", false, "BLIP.wav", 0.4f, false, false, kBlipRate, 0.4f, false},
      {"any letter case", false, "blip.WAV", 0.4f, false, false, kBlipRate, 0.4f, false},
      {"volume above 1", false, "BLIP.wav", 1.7f, false, false, kBlipRate, 1.f, false},
      {"negative volume", false, "BLIP.wav", -0.3f, false, false, kBlipRate, 0.f, false},
      {"volume not a number", false, "BLIP.wav", NAN, false, false, kBlipRate, 0.f, false},
      {"loop", false, "BLIP.wav", 1.f, false, true, kBlipRate, 1.f, true},
      {"stereo mixed to mono", false, "STEREO.wav", 1.f, false, false, kStereoRate, 1.f, false},
      {"unknown sample", false, "MISSING.wav", 1.f, true, false, 0, 1.f, false},
      {"busy ignores unforced", true, "BLIP.wav", 0.9f, false, false, kLongRate, 0.5f, true},
      {"force restarts", true, "BLIP.wav", 0.9f, true, false, kBlipRate, 0.9f, false},
      {"forced unknown keeps", true, "MISSING.wav", 0.9f, true, false, kLongRate, 0.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new object for each row, so no sound from an earlier row can make the emitter busy.
    SceneObject& obj = root.AddChild(c.what);
    if (c.busy) sound.PlaySound("LONG.wav", &obj, 0.5f, false, true);
    sound.PlaySound(c.name, &obj, c.volume, c.force, c.loop);
    const ALuint source = sound.SourceOf(&obj);
    // Even an unknown sample gives the object a source; it just stays silent.
    ASSERT_NE(source, 0u);
    EXPECT_EQ(PlayingRate(source), c.rate);
    if (!c.rate) continue;
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_GAIN), c.gain);
    EXPECT_EQ(SourceInt(source, AL_LOOPING), c.looping ? AL_TRUE : AL_FALSE);
    ALint channels = 0;
    alGetBufferi(static_cast<ALuint>(SourceInt(source, AL_BUFFER)), AL_CHANNELS, &channels);
    // OpenAL places only mono buffers in space, so a stereo sample has to be mixed down to be
    // heard from its object.
    EXPECT_EQ(channels, 1);
  }
}

TEST_F(OpenALSoundTest, SoundEndsAtItsOwnRateAndFreesTheEmitter) {
  sound.PlaySound("BLIP.wav", &a, 1, false, false);  // 0.1 s: 4410 frames of the mix
  // 4000 frames stop short of the blip's 4410 and the 1000 rendered later pass it. The unforced
  // request in between is dropped, not queued, so the emitter is silent afterwards.
  sound.Render(4000);
  EXPECT_TRUE(Playing(sound.SourceOf(&a)));
  sound.PlaySound("LONG.wav", &a, 1, false, false);
  EXPECT_EQ(PlayingRate(sound.SourceOf(&a)), kBlipRate) << "still busy";
  sound.Render(1000);
  EXPECT_FALSE(Playing(sound.SourceOf(&a)));
  sound.PlaySound("LONG.wav", &a, 1, false, false);
  EXPECT_EQ(PlayingRate(sound.SourceOf(&a)), kLongRate);
}

TEST_F(OpenALSoundTest, SwitchingOffStopsAllAndOnRestartsTheLoopFromItsBeginning) {
  sound.PlaySound("LONG.wav", &a, 0.7f, true, true);
  sound.PlaySound("LONG.wav", &b, 1, false, false);
  sound.Render(2000);
  // Playback must have moved on first, or the offset of 0 checked after switching on again would
  // not tell a restart from a resumed sound.
  EXPECT_GT(SourceInt(sound.SourceOf(&a), AL_SAMPLE_OFFSET), 0);

  EXPECT_FALSE(sound.ToggleActive());
  EXPECT_FALSE(Playing(sound.SourceOf(&a)));
  EXPECT_FALSE(Playing(sound.SourceOf(&b)));
  sound.PlaySound("BLIP.wav", &b, 1, true, false);
  EXPECT_FALSE(Playing(sound.SourceOf(&b))) << "off plays nothing";

  EXPECT_TRUE(sound.ToggleActive());
  sound.PlaySound("LONG.wav", &a, 0.7f, true, true);
  EXPECT_TRUE(Playing(sound.SourceOf(&a)));
  EXPECT_EQ(SourceInt(sound.SourceOf(&a), AL_SAMPLE_OFFSET), 0);
  // Unforced on purpose: it would be ignored if the long sound from before the switch still held
  // the emitter.
  sound.PlaySound("BLIP.wav", &b, 1, false, false);
  EXPECT_EQ(PlayingRate(sound.SourceOf(&b)), kBlipRate) << "switching off freed the emitter";
}

TEST_F(OpenALSoundTest, ListenerAndSourcesFollowAtMostTenTimesASecond) {
  Camera camera;
  camera.position = {0, 15, 38};
  camera.target = &a;
  sound.PlaySound("LONG.wav", &b, 1, false, true);
  sound.PlaySound("BLIP.wav", &SoundSystem::AtListener(), 1, true, true);
  EXPECT_EQ(SourcePosition(sound.SourceOf(&b)), (Vec3{5, 0, 0})) << "placed when started";

  sound.Update(camera, 0.01);  // the first frame after switching on places the listener
  EXPECT_EQ(ListenerPosition(), camera.position);
  std::array<ALfloat, 6> o{};
  // OpenAL returns six floats, the forward vector and then the up vector. The camera looks from
  // (0, 15, 38) at `a` in the origin, hence the direction (0, -15, -38).
  alGetListenerfv(AL_ORIENTATION, o.data());
  const Vec3 forward = Normalize(Vec3{0, -15, -38});
  EXPECT_NEAR(o[0], forward.x, 1e-6);
  EXPECT_NEAR(o[1], forward.y, 1e-6);
  EXPECT_NEAR(o[2], forward.z, 1e-6);
  EXPECT_EQ((Vec3{o[3], o[4], o[5]}), (Vec3{0, 1, 0}));

  b.SetPosition({7, 0, 0});
  camera.position = {0, 15, 30};
  // Only 0.05 s have passed since the listener was placed, so both old positions must remain. The
  // next 0.05 s complete the tenth of a second and move both.
  sound.Update(camera, 0.05);
  EXPECT_EQ(SourcePosition(sound.SourceOf(&b)), (Vec3{5, 0, 0}));
  EXPECT_EQ(ListenerPosition(), (Vec3{0, 15, 38}));
  sound.Update(camera, 0.05);
  EXPECT_EQ(SourcePosition(sound.SourceOf(&b)), (Vec3{7, 0, 0}));
  EXPECT_EQ(ListenerPosition(), camera.position);

  const ALuint atListener = sound.SourceOf(&SoundSystem::AtListener());
  // A relative source at zero offset stays with the listener however the camera moves.
  EXPECT_EQ(SourceInt(atListener, AL_SOURCE_RELATIVE), AL_TRUE);
  EXPECT_EQ(SourcePosition(atListener), (Vec3{0, 0, 0}));
}

// The level of a looped tone in the mix, the listener at the origin looking
// along -z and the sound `distance` ahead (or at the listener itself).
double LevelAt(float distance, bool atListener = false) {
  // A system of its own for each measurement, so nothing else is in the mix.
  OpenALSound sound{OpenALSound::Output::kLoopback};
  RegisterSamples(sound);
  EXPECT_TRUE(sound.SetActive(true));
  SceneObject obj;
  obj.SetPosition({0, 0, -distance});
  Camera camera;
  camera.position = {0, 0, 0};
  // The first update after switching on places the listener even with no time passed.
  sound.Update(camera, 0);
  sound.PlaySound("LONG.wav", atListener ? &SoundSystem::AtListener() : &obj, 1, false, true);
  sound.Render(2048);  // past the start's gain ramp
  return Rms(sound.Render(8192));
}

TEST(OpenALSoundMix, FullWithinOneQuieterToHundredNoQuieterBeyond) {
  const double full = LevelAt(0.5);
  // Keeps the ratios below from dividing by the level of a silent mix. They follow 1 / distance,
  // held to distances from 1 to 100: 10 gives 0.1, while 150 and 800 both give 0.01.
  ASSERT_GT(full, 0.01);
  EXPECT_NEAR(LevelAt(1) / full, 1, 0.02);
  EXPECT_NEAR(LevelAt(10) / full, 0.1, 0.005);
  EXPECT_NEAR(LevelAt(100) / full, 0.01, 0.0005);
  EXPECT_NEAR(LevelAt(150) / full, 0.01, 0.0005);
  EXPECT_NEAR(LevelAt(800) / full, 0.01, 0.0005);  // the moon
  EXPECT_NEAR(LevelAt(800, true) / full, 1, 0.02);
}

TEST_F(OpenALSoundTest, ForgetDeletesTheSourcesOfTheObjectAndItsChildren) {
  SceneObject& child = a.AddChild("child");
  for (const SceneObject* o : {&a, &child, &b}) sound.PlaySound("LONG.wav", o, 1, false, true);
  // The source numbers are taken before Forget, since SourceOf gives 0 for a forgotten object.
  const ALuint sa = sound.SourceOf(&a), sc = sound.SourceOf(&child), sb = sound.SourceOf(&b);
  // Has to come before RemoveChild: sources are looked up by the object's address, and Update
  // reads the positions of the objects it still knows.
  sound.Forget(a);
  EXPECT_FALSE(alIsSource(sa));
  EXPECT_FALSE(alIsSource(sc));
  EXPECT_TRUE(Playing(sb));
  EXPECT_EQ(sound.SourceOf(&a), 0u);
  root.RemoveChild(a);
  Camera camera;
  sound.Update(camera, 1);  // touches no removed object
  EXPECT_TRUE(Playing(sb));
}

TEST(OpenALSoundDevice, NoDeviceKeepsSoundOffAndRetriesLater) {
  OpenALSound sound{OpenALSound::Output::kDevice, "no such device"};
  RegisterSamples(sound);
  SceneObject obj;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(sound.SetActive(true));
  // The failed switch-on left the system off, so this toggle is another attempt to switch on, and
  // it returns false because that fails as well.
  EXPECT_FALSE(sound.ToggleActive());
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string note =
      "kolvesh3d: no sound: no audio device could be opened; sound stays off\n";
  const size_t first = err.find(note);
  // Must stop the test on failure, because npos + 1 wraps to 0 and the second search would start
  // from the beginning.
  ASSERT_NE(first, std::string::npos) << err;
  EXPECT_NE(err.find(note, first + 1), std::string::npos) << "the second switch-on tried again";
  sound.PlaySound("LONG.wav", &obj, 1, true, false);
  EXPECT_EQ(sound.SourceOf(&obj), 0u);
  EXPECT_FALSE(sound.Active());
}

}  // namespace
}  // namespace kv
