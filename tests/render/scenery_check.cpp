// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Compares two screenshots of the real game taken a few frames apart, one
// with a part of the scenery shown and one without, and checks by pixel
// classes that the part was drawn where and as it should be:
//   scenery_check island ALL_ON.png ALL_OFF.png    ocean, stars, moon, tree, fire (F2 F3 F5 F6)
//   scenery_check shadows ON.png OFF.png           the men's shadows on the desk (F4)
//   scenery_check messages SHOWN.png NONE.png      floating help lines (F1)
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

struct Rgb {
  int r, g, b;
  int Max() const { return std::max({r, g, b}); }
  int Min() const { return std::min({r, g, b}); }
  int Sum() const { return r + g + b; }
};

class Shot {
 public:
  explicit Shot(const char* path) : pixels_(stbi_load(path, &w_, &h_, &n_, 3), stbi_image_free) {
    if (!pixels_) std::fprintf(stderr, "cannot read %s: %s\n", path, stbi_failure_reason());
  }
  bool Loaded() const { return pixels_ != nullptr; }
  int W() const { return w_; }
  int H() const { return h_; }
  Rgb At(int x, int y) const {
    const unsigned char* p = pixels_.get() + 3 * (static_cast<size_t>(y) * w_ + x);
    return {p[0], p[1], p[2]};
  }

 private:
  int w_ = 0, h_ = 0, n_ = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels_;
};

using Test = std::function<bool(Rgb)>;
using PairTest = std::function<bool(Rgb on, Rgb off)>;

// Pixels passing the test in the rows [y0, y1) given as shares of the height.
int Count(const Shot& s, const Test& t, double y0 = 0, double y1 = 1) {
  int n = 0;
  for (int y = static_cast<int>(y0 * s.H()); y < static_cast<int>(y1 * s.H()); ++y)
    for (int x = 0; x < s.W(); ++x) n += t(s.At(x, y));
  return n;
}
int CountPairs(const Shot& on, const Shot& off, const PairTest& t) {
  int n = 0;
  for (int y = 0; y < on.H(); ++y)
    for (int x = 0; x < on.W(); ++x) n += t(on.At(x, y), off.At(x, y));
  return n;
}

bool Ocean(Rgb p) { return p.b > 150 && p.b > p.r + 80 && p.g > 60; }
bool Black(Rgb p) { return p.Max() < 12; }
bool Green(Rgb p) { return p.g > 60 && p.g > p.r + 15 && p.g > p.b + 15; }
// Small bright points: a star is a few pixels with dark sky round it.
bool Star(const Shot& s, int x, int y) {
  if (s.At(x, y).Sum() < 180) return false;
  int dark = 0;
  for (int dy = -3; dy <= 3; dy += 6)
    for (int dx = -3; dx <= 3; dx += 6) dark += Black(s.At(x + dx, y + dy));
  return dark == 4;
}
int Stars(const Shot& s, double y1) {
  int n = 0;
  for (int y = 3; y < static_cast<int>(y1 * s.H()); ++y)
    for (int x = 3; x + 3 < s.W(); ++x) n += Star(s, x, y);
  return n;
}
bool MoonGrey(Rgb p) { return p.Min() > 140 && p.Max() - p.Min() < 30; }
bool Flame(Rgb p) { return p.r > 200 && p.g > 150 && p.b < 140 && p.r >= p.b + 100; }
// Leaves and bark: dark or autumn coloured, neither grass nor sea.
bool TreeLike(Rgb p) { return !Green(p) && !Ocean(p) && p.Max() < 200 && p.Max() > 10; }

bool Report(bool ok, const char* what, int figure, int bound) {
  std::printf("%-46s %8d (bound %d) %s\n", what, figure, bound, ok ? "ok" : "FAILED");
  return ok;
}

bool Island(const Shot& on, const Shot& off) {
  const int total = on.W() * on.H();
  bool ok = true;
  // The sea fills the lower part of the view; switched off, the black sky shows through.
  int sea = Count(on, Ocean, 0.3, 1), seaOff = Count(off, Ocean, 0.3, 1);
  ok &= Report(sea > total / 5, "sea pixels with the ocean", sea, total / 5);
  ok &= Report(seaOff < total / 200, "sea pixels without it", seaOff, total / 200);
  int stars = Stars(on, 0.2), starsOff = Stars(off, 0.2);
  ok &= Report(stars >= 20, "star pixels in the sky", stars, 20);
  ok &= Report(starsOff <= 2, "star pixels with the stars off", starsOff, 2);
  int moon = Count(on, MoonGrey, 0, 0.25), moonOff = Count(off, MoonGrey, 0, 0.25);
  ok &= Report(moon > total / 2000, "moon pixels", moon, total / 2000);
  ok &= Report(moonOff > total / 2000, "moon pixels, scenery off (the moon stays)", moonOff,
               total / 2000);
  // The start prompt's row is left out: its pale letters pass for flame.
  auto flames = [](const Shot& s) { return Count(s, Flame, 0, 0.84) + Count(s, Flame, 0.93, 1); };
  int fire = flames(on), fireOff = flames(off);
  ok &= Report(fire >= 5, "flame pixels", fire, 5);
  ok &= Report(fireOff == 0, "flame pixels with the torches off", fireOff, 0);
  // Without the tree its place shows grass or sea.
  int tree = CountPairs(on, off, [](Rgb a, Rgb b) { return TreeLike(a) && Green(b); });
  ok &= Report(tree > total / 3000, "tree pixels over grass", tree, total / 3000);
  return ok;
}

bool Shadows(const Shot& on, const Shot& off) {
  const int total = on.W() * on.H();
  // Darkened by the shadow's half-black: about half as bright, never brighter.
  int darker = CountPairs(on, off, [](Rgb a, Rgb b) {
    return b.Sum() > 150 && a.Sum() < b.Sum() * 0.7 && a.Sum() > b.Sum() * 0.3;
  });
  int brighter = CountPairs(on, off, [](Rgb a, Rgb b) { return a.Sum() > b.Sum() + 30; });
  bool ok =
      Report(darker > total / 1000, "pixels halved in brightness by shadows", darker, total / 1000);
  ok &= Report(brighter < total / 2000, "pixels brightened", brighter, total / 2000);
  return ok;
}

bool Messages(const Shot& shown, const Shot& none) {
  const int total = shown.W() * shown.H();
  // The glyphs are pale cream with dark rims.
  auto cream = [](Rgb p) { return p.r > 200 && p.g > 180 && p.b > 120 && p.r >= p.b; };
  int top = Count(shown, cream, 0, 0.5) - Count(none, cream, 0, 0.5);
  // The help reaches far down, but leaves the margin below it free.
  int bottom = Count(shown, cream, 0.96, 1) - Count(none, cream, 0.96, 1);
  // The help keeps above the start prompt, its letters smaller than an announcement's.
  bool ok = Report(top > total / 200, "new cream text pixels in the upper half", top, total / 200);
  ok &= Report(bottom < total / 1000, "new text pixels at the bottom", bottom, total / 1000);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: scenery_check island|shadows|messages WITH.png WITHOUT.png\n");
    return 2;
  }
  Shot on(argv[2]), off(argv[3]);
  if (!on.Loaded() || !off.Loaded()) return 1;
  if (on.W() != off.W() || on.H() != off.H()) {
    std::fprintf(stderr, "the screenshots differ in size\n");
    return 1;
  }
  std::string mode = argv[1];
  bool ok = mode == "island"     ? Island(on, off)
            : mode == "shadows"  ? Shadows(on, off)
            : mode == "messages" ? Messages(on, off)
                                 : (std::fprintf(stderr, "unknown check %s\n", argv[1]), false);
  std::printf("%s\n", ok ? "scenery as expected" : "FAILED");
  return ok ? 0 : 1;
}
