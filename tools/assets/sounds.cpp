// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "sounds_synth.h"
#include "wav_writer.h"

namespace kv::assets {
namespace {

using synth::Biquad;
using synth::Rng;

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr float kPeak = 0.89f;  // about -1 dBFS: loud, with room for the mixer's rounding

// ---- surf ----

constexpr double kSurfSeconds = 12.0;

// One breaker: the swell rises towards the crash, the crash roars, the foam
// hisses out while the water runs back.
struct Breaker {
  double crashAt;  // seconds into the loop
  double strength;
};
constexpr std::array kBreakers = {Breaker{1.3, 1.0}, Breaker{5.4, 0.75}, Breaker{8.9, 0.9}};

// Envelopes are summed over neighbouring loop periods, so a tail that runs past
// the end of the loop sounds again at its start: the loop has no seam.
template <class F>
double Periodic(double t, double period, F&& f) {
  double sum = 0;
  for (int k = -2; k <= 2; ++k) sum += f(t + k * period);
  return sum;
}

double Swell(double dt) {  // rumble of the wave coming in, peaking at the crash
  constexpr double kRise = 2.6, kFall = 1.4;
  if (dt < -kRise || dt > 8 * kFall) return 0;
  if (dt < 0) return 0.5 - 0.5 * std::cos(std::numbers::pi * (dt + kRise) / kRise);
  return std::exp(-dt / kFall);
}

double Crash(double dt, double attack, double decay) {
  if (dt < 0 || dt > 8 * decay) return 0;
  return std::min(1.0, dt / attack) * std::exp(-dt / decay);
}

// Noise filtered as if it had always been repeating: the filter runs over the
// period twice and the second pass is kept, by when its start-up has died away.
template <class MakeFilters>
std::vector<float> PeriodicFilteredNoise(size_t period, uint64_t seed, MakeFilters&& make) {
  Rng rng(seed);
  std::vector<float> white(period);
  for (float& s : white) s = rng.Noise();
  auto filters = make();
  std::vector<float> out(period);
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < period; ++i) {
      float s = white[i];
      for (Biquad& f : filters) s = f(s);
      out[i] = s;
    }
  return out;
}

// Slow, loop-periodic flutter around 1 (foam fizzing, water sloshing).
struct Flutter {
  explicit Flutter(uint64_t seed) {
    Rng rng(seed);
    for (auto& p : phase) p = rng.Range(0, kTwoPi);
  }
  double operator()(double t, double period, double depth) const {
    double s = 0;
    for (size_t k = 0; k < phase.size(); ++k)
      s += std::sin(kTwoPi * (k + kFirstCycle) * t / period + phase[k]);
    return std::max(0.0, 1 + depth * s / std::sqrt(static_cast<double>(phase.size())));
  }
  static constexpr int kFirstCycle = 6;  // whole cycles per loop keep it periodic
  std::array<double, 24> phase{};
};

// ---- clicks ----

struct Mode {
  double hz, amplitude, decay;
};
// A hard, hollow-sounding disc: inharmonic plate modes, short-lived, plus the
// contact's broadband tick.
constexpr std::array kPuckModes = {Mode{1870, 0.55, 0.016}, Mode{3150, 0.65, 0.012},
                                   Mode{4710, 0.45, 0.009}, Mode{6930, 0.30, 0.006},
                                   Mode{9840, 0.18, 0.004}, Mode{920, 0.22, 0.010}};
// A man dropped onto the wooden desk: lower and duller.
constexpr std::array kThudModes = {Mode{410, 0.6, 0.022}, Mode{770, 0.45, 0.015},
                                   Mode{1330, 0.30, 0.010}, Mode{2450, 0.15, 0.006}};
constexpr double kTickDecay = 0.0005;
constexpr double kAttack = 0.0002;  // ramps the onset so it does not jump from silence
constexpr double kRingOut = 8;      // decay times until a strike has faded by 70 dB

template <size_t N>
double StrikeSeconds(const std::array<Mode, N>& modes) {
  double longest = kTickDecay;
  for (const Mode& m : modes) longest = std::max(longest, m.decay);
  return kRingOut * longest;
}

template <size_t N>
void AddStrike(std::vector<float>& out, double rate, double at, const std::array<Mode, N>& modes,
               double pitch, double gain, double tickGain, Rng& rng) {
  const size_t start = static_cast<size_t>(at * rate);
  const size_t length = std::min(out.size() - std::min(out.size(), start),
                                 static_cast<size_t>(StrikeSeconds(modes) * rate));
  Biquad tickFilter = Biquad::HighPass(rate, 1500 * pitch, 0.7);
  for (size_t i = 0; i < length; ++i) {
    const double t = i / rate;
    double s = tickGain * tickFilter(rng.Noise()) * std::exp(-t / kTickDecay);
    for (const Mode& m : modes)
      s += m.amplitude * std::sin(kTwoPi * m.hz * pitch * t) * std::exp(-t / m.decay);
    out[start + i] += static_cast<float>(gain * s * std::min(1.0, t / kAttack));
  }
}

}  // namespace

std::vector<uint8_t> MakeSurfLoopWav() {
  const double rate = kSurfRate;
  const size_t n = static_cast<size_t>(kSurfSeconds * rate);
  const double period = static_cast<double>(n) / rate;
  const auto rumble = PeriodicFilteredNoise(n, 11, [&] {
    // The high-pass keeps inaudible sub-bass from eating the headroom.
    return std::array{Biquad::HighPass(rate, 40, 0.7), Biquad::LowPass(rate, 220, 0.7),
                      Biquad::LowPass(rate, 320, 0.7)};
  });
  const auto wash = PeriodicFilteredNoise(n, 12, [&] {
    return std::array{Biquad::BandPass(rate, 900, 0.45), Biquad::LowPass(rate, 3200, 0.7)};
  });
  const auto foam = PeriodicFilteredNoise(n, 13, [&] {
    return std::array{Biquad::HighPass(rate, 2200, 0.7), Biquad::LowPass(rate, 7500, 0.7)};
  });
  const Flutter fizz(14), slosh(15);

  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) {
    const double t = i / rate;
    double swell = 0, crash = 0, hiss = 0;
    for (const Breaker& b : kBreakers) {
      swell += b.strength * Periodic(t - b.crashAt, period, Swell);
      crash += b.strength *
               Periodic(t - b.crashAt, period, [](double dt) { return Crash(dt, 0.12, 1.1); });
      hiss += b.strength *
              Periodic(t - b.crashAt, period, [](double dt) { return Crash(dt, 0.25, 2.2); });
    }
    // A distant bed of surf keeps the loop from ever falling silent.
    const double r = (0.35 + 0.9 * swell) * slosh(t, period, 0.25);
    const double w = (0.20 + 0.8 * crash + 0.25 * swell) * slosh(t + 3.0, period, 0.2);
    const double f = (0.04 + 0.55 * crash + 0.35 * hiss) * fizz(t, period, 0.45);
    out[i] = static_cast<float>(3.0 * r * rumble[i] + 1.4 * w * wash[i] + 1.3 * f * foam[i]);
  }
  return EncodeWav(ToPcm(kSurfRate, out, kPeak));
}

std::vector<uint8_t> MakePuckClickWav() {
  const double rate = kClickRate;
  std::vector<float> out(static_cast<size_t>(StrikeSeconds(kPuckModes) * rate));
  Rng rng(21);
  AddStrike(out, rate, 0.0, kPuckModes, 1.0, 1.0, 1.2, rng);
  return EncodeWav(ToPcm(kClickRate, out, kPeak));
}

std::vector<uint8_t> MakeMenSetOutWav() {
  constexpr int kMen = 16;
  const double rate = kClickRate;
  struct Landing {
    double at, thudPitch, thudGain;
    bool knocks;
    double knockAfter, knockPitch, knockGain;
  };
  Rng rng(31);
  std::vector<Landing> landings;
  double at = 0.01;
  for (int man = 0; man < kMen; ++man) {
    // Each man lands on the desk, and most knock against a neighbour soon after.
    landings.push_back({at, rng.Range(0.9, 1.1), rng.Range(0.5, 0.8), rng.Unit() < 0.75,
                        rng.Range(0.012, 0.05), rng.Range(0.88, 1.14), rng.Range(0.35, 1.0)});
    // The men come down quickly at first, then straggle.
    at += rng.Range(0.025, 0.06) + 0.004 * man;
  }
  const double last = landings.back().at + landings.back().knockAfter;
  const double seconds = last + std::max(StrikeSeconds(kPuckModes), StrikeSeconds(kThudModes));
  std::vector<float> out(static_cast<size_t>(seconds * rate));
  for (const Landing& l : landings) {
    AddStrike(out, rate, l.at, kThudModes, l.thudPitch, l.thudGain, 0.4, rng);
    if (l.knocks)
      AddStrike(out, rate, l.at + l.knockAfter, kPuckModes, l.knockPitch, l.knockGain, 1.2, rng);
  }
  return EncodeWav(ToPcm(kClickRate, out, kPeak));
}

}  // namespace kv::assets
