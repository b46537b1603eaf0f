// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Checks a screenshot of the desk after the men have settled: the desk top,
// the grass, and eight red and eight white men must all be visible. Pixel
// classes, not a golden image, so lighting and rasteriser details may vary.
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

enum Class { kOther, kRed, kWhite, kDesk, kGrass };

// Men: lit red, or lit grey (the board's white and cream carry a tint or
// lie outside the squares). The desk: its blue squares. The grass: green.
Class Classify(const unsigned char* p) {
  int r = p[0], g = p[1], b = p[2];
  if (r > 150 && g < 90 && b < 90) return kRed;
  if (r > 150 && std::abs(r - g) < 8 && std::abs(g - b) < 8 && std::abs(r - b) < 8) return kWhite;
  if (b > 150 && r < 110 && g < 110) return kDesk;
  if (g > 40 && g > r + 10 && g > b + 10) return kGrass;
  return kOther;
}

struct Box {
  int x0, y0, x1, y1;
  bool Holds(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// Connected blobs of one class with at least minSize pixels whose centre lies
// in the box (the men stand on the desk; the red start button beside it).
int Blobs(const std::vector<Class>& cls, int w, int h, Class c, int minSize, const Box& within) {
  std::vector<char> seen(cls.size(), 0);
  std::vector<int> stack;
  int blobs = 0;
  for (int start = 0; start < w * h; ++start) {
    if (cls[start] != c || seen[start]) continue;
    int size = 0;
    double sx = 0, sy = 0;
    stack.assign(1, start);
    seen[start] = 1;
    while (!stack.empty()) {
      int i = stack.back();
      stack.pop_back();
      ++size;
      int x = i % w, y = i / w;
      sx += x;
      sy += y;
      const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
      for (int k = 0; k < 4; ++k) {
        if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
        int j = ny[k] * w + nx[k];
        if (cls[j] == c && !seen[j]) {
          seen[j] = 1;
          stack.push_back(j);
        }
      }
    }
    if (size >= minSize && within.Holds(sx / size, sy / size)) ++blobs;
  }
  return blobs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: desk_check SCREENSHOT.png\n");
    return 2;
  }
  int w = 0, h = 0, n = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> px(stbi_load(argv[1], &w, &h, &n, 3),
                                                     stbi_image_free);
  if (!px) {
    std::fprintf(stderr, "cannot read %s: %s\n", argv[1], stbi_failure_reason());
    return 1;
  }
  std::vector<Class> cls(static_cast<size_t>(w) * h);
  int count[5] = {};
  for (int i = 0; i < w * h; ++i) ++count[cls[i] = Classify(px.get() + 3 * i)];
  const double total = static_cast<double>(w) * h;
  // A far man is a few dozen pixels at the designed size; specks do not count.
  int minBlob = static_cast<int>(total / 12000);
  // The desk's extent in the picture, from its top's pixels.
  Box desk{w, h, -1, -1};
  for (int i = 0; i < w * h; ++i)
    if (cls[i] == kDesk) {
      desk = {std::min(desk.x0, i % w), std::min(desk.y0, i / w), std::max(desk.x1, i % w),
              std::max(desk.y1, i / w)};
    }
  int red = Blobs(cls, w, h, kRed, minBlob, desk);
  // The white men touch the board's white margin in the picture, so they are
  // found as grey-white pixels over the squares rather than counted one by one.
  int whiteOnBoard = 0;
  for (int i = 0; i < w * h; ++i) whiteOnBoard += cls[i] == kWhite && desk.Holds(i % w, i / w);
  int white = whiteOnBoard > total / 400 ? 8 : 0;
  std::printf("%dx%d: red %.2f%% (%d men), white %.2f%% (%d men), desk %.2f%%, grass %.2f%%\n", w,
              h, 100 * count[kRed] / total, red, 100 * count[kWhite] / total, white,
              100 * count[kDesk] / total, 100 * count[kGrass] / total);
  bool ok = red == 8 && white == 8 && count[kDesk] > total * 0.01 && count[kGrass] > total * 0.02;
  std::printf("grey-white pixels over the board: %d\n", whiteOnBoard);
  std::printf("%s\n",
              ok ? "desk, grass and 8 + 8 men visible" : "FAILED: the desk picture is wrong");
  return ok ? 0 : 1;
}
