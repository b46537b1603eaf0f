// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The ocean drawn both ways a driver may need: one pass combining two texture
// units, and one pass per texture. Both must give the same sum of the two
// layers' product and the deep blue, clamped per channel.
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gl_window.h"
#include "render/renderer.h"
#include "scene/scene.h"

namespace kv {
namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr int kSlack = 3;  // 8-bit rounding along two different paths

Picture Uniform(uint8_t r, uint8_t g, uint8_t b) {
  Picture p;
  p.width = p.height = 8;
  for (int i = 0; i < 64; ++i) p.pixels.insert(p.pixels.end(), {r, g, b, 255});
  return p;
}

// Ripples of every channel, so the two layers' product varies over the view.
Picture Waves() {
  Picture p;
  p.width = p.height = 64;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      p.pixels.insert(p.pixels.end(), {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4),
                                       static_cast<uint8_t>((x ^ y) * 4), 255});
  return p;
}

std::vector<uint8_t> Draw(Renderer& r, const Scene& scene, OceanPath path) {
  r.SetOceanPath(path);
  r.Draw(scene, kWidth, kHeight, 96);
  std::vector<uint8_t> px(kWidth * kHeight * 4);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

int Run() {
  test::GlWindow window("ocean check", kWidth, kHeight);
  Scene scene;
  scene.background = {0, 0, 0, 1};
  SceneObject& look = scene.Root().AddChild("look");
  look.SetPosition({0, -16.5f, -40});
  scene.camera.position = {0, 10, 20};
  scene.camera.target = &look;
  SceneObject& sea = scene.Root().AddChild("sea", OceanShape{"water", 12.5, true});
  sea.SetPosition({0, -16.5f, 0});
  Renderer renderer;
  int failures = 0;
  auto expect = [&](bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    failures += !ok;
  };

  // A plain picture gives one colour: (t * t + blue), clamped.
  scene.pictures.Set("water", Uniform(128, 200, 255));
  const int expected[3] = {64, 255, 255};  // 0.25; 0.61 + 0.4; 1 + 0.7
  for (OceanPath path : {OceanPath::Combined, OceanPath::PassPerTexture}) {
    std::vector<uint8_t> px = Draw(renderer, scene, path);
    int bad = 0;
    for (int y = 0; y < kHeight / 3; ++y)  // the sea fills the lower part of the view
      for (int x = 0; x < kWidth; ++x)
        for (int c = 0; c < 3; ++c)
          bad += std::abs(px[(y * kWidth + x) * 4 + c] - expected[c]) > kSlack;
    expect(bad == 0, path == OceanPath::Combined ? "one pass: layer times layer plus blue"
                                                 : "pass per texture: the same colour");
  }

  // Moving ripples: both ways agree pixel for pixel.
  scene.pictures.Set("water", Waves());
  std::vector<uint8_t> a = Draw(renderer, scene, OceanPath::Combined);
  std::vector<uint8_t> b = Draw(renderer, scene, OceanPath::PassPerTexture);
  int differ = 0, varied = 0;
  for (size_t i = 0; i < a.size(); i += 4) {
    for (int c = 0; c < 3; ++c) differ += std::abs(a[i + c] - b[i + c]) > kSlack;
    varied += a[i] != a[0];
  }
  expect(differ < static_cast<int>(a.size() / 4 / 200), "both ways agree on rippled water");
  expect(varied > kWidth * kHeight / 4, "the ripples show");

  // Switched off: nothing but the background.
  std::get<OceanShape>(sea.shape).enabled = false;
  std::vector<uint8_t> off = Draw(renderer, scene, OceanPath::Combined);
  expect(std::all_of(off.begin(), off.end(),
                     [i = 0](uint8_t v) mutable { return (i++ % 4 == 3) || v == 0; }),
         "an ocean switched off draws nothing");
  return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace kv

int main() {
  try {
    return kv::Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
