// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Draws one object of every primitive kind, saves the frame as a PNG and
// checks the picture for what any correct GL must show: each object in its
// colour where the camera maps it, lighting that varies with the facing, the
// texture, the background. Usage: render_smoke OUT.png
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gl_window.h"
#include "puck.h"
#include "render/gl_info.h"
#include "render/renderer.h"
#include "scene/mesh_cache.h"
#include "scene/scene.h"

namespace kv {
namespace {

// Draws a fixed scene in a GL window, saves the frame as a PNG and reads that file back, so
// drawing and saving are tested together. An expectation names a world point and a colour class;
// ToPixel projects the point with the camera's numbers and Picture counts how many pixels round it
// pass. Checks collects the results and turns them into the exit status. Order matters in Run: the
// window comes before any GL work, the texture is registered before the draw, and the picture is
// sampled only once it has loaded.
constexpr int kWidth = 640, kHeight = 480;
constexpr float kDpi = 96;
constexpr Color kBackground{0.1f, 0.2f, 0.4f, 1};
constexpr int kChannelSlack = 2;    // rounding of the clear colour to 8 bits
constexpr int kLightingSlack = 10;  // lighting is per vertex, the pixel lies between vertices
constexpr int kCheckerCells = 4, kCheckerCellPixels = 16;
constexpr float kPlateWidth = 3, kPlateHeight = 2;

struct Rgb {
  int r = 0, g = 0, b = 0;
  int Max() const { return std::max({r, g, b}); }
  int Min() const { return std::min({r, g, b}); }
};
using PixelTest = std::function<bool(Rgb)>;

// The clear colour is rounded as 8-bit storage rounds it: 0.1, 0.2 and 0.4 become 26, 51 and 102.
// No lighting touches it, so the band can be this narrow.
bool IsBackground(Rgb p) {
  auto near = [](int v, float c) {
    return std::abs(v - static_cast<int>(c * 255 + 0.5f)) <= kChannelSlack;
  };
  return near(p.r, kBackground.x) && near(p.g, kBackground.y) && near(p.b, kBackground.z);
}
// Lit colours are judged by ratios between channels, which hold when the light dims a surface; the
// floor of 80 rejects pixels too dark for a ratio to mean much.
bool IsRed(Rgb p) { return p.r > 80 && p.r > 2 * p.g && p.r > 2 * p.b; }
bool IsGrey(Rgb p) { return !IsBackground(p) && p.Max() > 30 && p.Max() - p.Min() < 16; }
bool IsGreen(Rgb p) { return p.g > 80 && p.g > 2 * p.r && p.g > 2 * p.b; }
// Half white over blue, and over the background.
bool IsPaledBlue(Rgb p) { return p.b > 220 && p.r > 120 && p.r < 200 && p.b > p.r + 40; }
bool IsPaledBackground(Rgb p) { return p.r > 120 && p.r < 160 && p.b > 160 && p.b < 200; }
bool IsYellow(Rgb p) { return p.r > 80 && p.g > 80 && p.r > 2 * p.b && p.g > 2 * p.b; }
bool IsPurple(Rgb p) { return p.b > 80 && p.r > 2 * p.g && p.b > 2 * p.g; }
bool IsTeal(Rgb p) { return p.g > 80 && p.b > 80 && p.g > 2 * p.r && p.b > 2 * p.r; }
bool IsOrange(Rgb p) { return p.r > 80 && p.r > p.g + 20 && p.g > p.b + 20; }
bool IsWhite(Rgb p) { return p.Min() > 200; }
// The limit on red against green keeps the background out: there they are 26 and 51, while its
// blue of 102 would pass the other two conditions.
bool IsLavender(Rgb p) { return p.b > 80 && p.b > p.r + 30 && std::abs(p.r - p.g) < 20; }
bool IsMagenta(Rgb p) { return p.r > 150 && p.b > 150 && p.g < 80; }
bool IsCyan(Rgb p) { return p.g > 150 && p.b > 150 && p.r < 80; }

class Picture {
 public:
  // stb converts whatever the file holds to three channels, so At can step by kChannels. The load
  // runs in the body because the initialisers of width_ and height_ would otherwise overwrite what
  // stb stored.
  explicit Picture(const std::string& path) {
    int channels = 0;
    pixels_.reset(stbi_load(path.c_str(), &width_, &height_, &channels, kChannels));
  }
  bool Loaded() const { return pixels_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb At(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const unsigned char* p = pixels_.get() + (static_cast<size_t>(y) * width_ + x) * kChannels;
    return {p[0], p[1], p[2]};
  }
  // How many pixels of the square of half-size r round (x, y) pass.
  int Count(int x, int y, int r, const PixelTest& test) const {
    // The square has 2r + 1 pixels a side, so r = 3 looks at 49 and r = 2 at 25. Over the border,
    // clamped edge pixels count more than once.
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) n += test(At(x + dx, y + dy));
    return n;
  }

 private:
  static constexpr int kChannels = 3;
  struct Free {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
  };
  std::unique_ptr<unsigned char, Free> pixels_;
  int width_ = 0, height_ = 0;
};

struct Pixel {
  int x, y;
};

// Where a world point lands in the picture (origin top left), worked out from
// the camera alone, independently of GL.
Pixel ToPixel(const Scene& scene, Vec3 world) {
  Vec3 e = scene.camera.ViewMatrix().TransformPoint(world);
  Frustum f = scene.camera.ComputeFrustum(kWidth, kHeight, kDpi);
  // The camera looks along -z, so -e.z is the distance ahead and must be positive. Scaling by
  // zNear / -e.z puts the point on the near plane, whose edges then map to -1 and 1.
  float xn = (2 * f.zNear * e.x / -e.z - (f.right + f.left)) / (f.right - f.left);
  float yn = (2 * f.zNear * e.y / -e.z - (f.top + f.bottom)) / (f.top - f.bottom);
  // The y axis is turned over because rows count downwards: yn = 1 is row 0, yn = 0 is row 240,
  // and xn = 0 is column 320.
  return {static_cast<int>((xn + 1) / 2 * kWidth), static_cast<int>((1 - yn) / 2 * kHeight)};
}

// Ambient and diffuse are equal, so under white light an object changes in brightness but keeps
// its hue, on which the colour tests rely.
Material Coloured(float r, float g, float b) {
  Material m;
  m.diffuse = {r, g, b, 1};
  m.ambient = {r, g, b, 1};
  return m;
}

// Four alternate corners of a cube, joined so that the cross product of each face's edges points
// outwards: face 0, 1, 3 gives (4, -4, 4), away from corner 2. Corners are repeated for each face,
// 12 vertices in all, because a shared vertex could carry only one normal.
std::shared_ptr<const Mesh> Tetrahedron() {
  const Vec3 c[4] = {{1, 1, 1}, {-1, -1, 1}, {-1, 1, -1}, {1, -1, -1}};
  const int faces[4][3] = {{0, 1, 3}, {0, 2, 1}, {0, 3, 2}, {1, 2, 3}};
  Mesh m;
  for (const auto& f : faces) {
    Vec3 n = Normalize(Cross(c[f[1]] - c[f[0]], c[f[2]] - c[f[0]]));
    for (int k : f) {
      m.indices.push_back(static_cast<uint32_t>(m.positions.size()));
      m.positions.push_back(c[k] * 0.6f);
      m.normals.push_back(n);
    }
  }
  return std::make_shared<const Mesh>(std::move(m));
}

// Rows of RGBA bytes, 64 by 64 pixels in cells of 16. Cells whose column and row add to an even
// number are magenta, the rest cyan; yellow replaces a magenta one, leaving 7 magenta and 8 cyan.
std::vector<uint8_t> Checker() {
  constexpr int kSide = kCheckerCells * kCheckerCellPixels;
  std::vector<uint8_t> rgba;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      bool odd = (x / kCheckerCellPixels + y / kCheckerCellPixels) % 2;
      // The first cell, top left in the picture, is yellow to show which way up it lands.
      if (x < kCheckerCellPixels && y < kCheckerCellPixels)
        rgba.insert(rgba.end(), {255, 255, 0, 255});
      else
        rgba.insert(rgba.end(), {static_cast<uint8_t>(odd ? 0 : 255),
                                 static_cast<uint8_t>(odd ? 255 : 0), 255, 255});
    }
  return rgba;
}

struct Expectation {
  std::string what;
  Vec3 world;
  PixelTest test;
  int radius;   // half-size of the square looked at
  int atLeast;  // pixels of it that must pass
};

class Checks {
 public:
  void Expect(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok  " : "FAIL", what.c_str());
    (ok ? passed_ : failed_) += 1;
  }
  int Finish() const {
    std::printf("%d passed, %d failed\n", passed_, failed_);
    return failed_ == 0 ? 0 : 1;
  }

 private:
  int passed_ = 0, failed_ = 0;
};

int Run(const std::string& pngPath) {
  // GL calls need a current context, so the window is made first; declared before the renderer, it
  // is also destroyed after it.
  test::GlWindow window("render smoke", kWidth, kHeight);
  std::printf("%s\n", GLInfo().c_str());
  Checks checks;

  Scene scene;
  scene.background = kBackground;
  SceneObject& root = scene.Root();
  SceneObject& look = root.AddChild("look");
  scene.camera.position = {0, 4, 14};
  scene.camera.target = &look;
  SceneObject& lamp = root.AddChild("lamp");
  lamp.SetPosition({6, 10, 12});
  scene.light.object = &lamp;

  // AddPuck gives its parts a material by name, so this one has to be in the scene's table; the
  // other objects carry theirs themselves.
  scene.materials.Add("red", Coloured(0.9f, 0.1f, 0.1f));
  SceneObject& puck = test::AddPuck(root, "puck", {3.5f, 1.5f, 0}, 1.5f, "red");

  SceneObject& box = root.AddChild("box", BoxShape{{2.5f, 2.5f, 2.5f}});
  box.SetPosition({-3.5f, -2, 0});
  box.SetDirection({1, 0, 1});
  box.material = Coloured(0.7f, 0.7f, 0.7f);

  auto add = [&](const std::string& name, Shape shape, Vec3 at, Material m) -> SceneObject& {
    SceneObject& o = root.AddChild(name, std::move(shape));
    o.SetPosition(at);
    o.material = m;
    return o;
  };
  // Half-transparent, listed before what it covers: blending must still come last.
  Material glass = Coloured(1, 1, 1);
  glass.diffuse.w = 0.5f;
  glass.lit = false;
  glass.blend = true;
  // The line of sight from the camera to the cylinder's centre crosses z = 0 at about (-3.9, 2.7),
  // inside the glass, which spans x from -4.5 to -2.5 and y from 2 to 3. The background sample at
  // x = -2.7 is still on the glass but past the cylinder.
  add("glass", PlateShape{2, 1}, {-3.5f, 2.5f, 0}, glass);
  add("sphere", SphereShape{1.2f, 24, 16}, {0, 3, -3}, Coloured(0.2f, 0.8f, 0.2f));
  add("cylinder", CylinderShape{0.8f, 0.8f, 2, 24, 2}, {-4.5f, 2.5f, -2},
      Coloured(0.2f, 0.3f, 0.9f));
  add("cone", CylinderShape{1, 0, 2, 24, 2}, {-0.5f, -2.5f, 1}, Coloured(0.9f, 0.9f, 0.2f));
  SceneObject& ring =
      add("ring", DiskShape{0.4f, 1, 32, 2}, {5.5f, -2, 0}, Coloured(0.7f, 0.2f, 0.9f));
  ring.SetDirection(scene.camera.position - ring.Position());
  SceneObject& cut = add("cut_sphere", SphereShape{1, 24, 16, -30, 40, true, true}, {5, 3.5f, -3},
                         Coloured(0.5f, 0.5f, 1.0f));
  // Wound clockwise as the camera sees it: only its back faces the camera.
  add("polygon", PolygonShape{{{-1, -1, 0}, {-1, 1, 0}, {1, 1.2f, 0}, {1.2f, -1, 0}}},
      {-1.5f, 1.5f, 2}, Coloured(0.2f, 0.7f, 0.7f));
  Material white = Coloured(1, 1, 1);
  white.lit = false;
  add("lines", LinesShape{{{-2, 0, 0}, {2, 0, 0}}, 3}, {-3, -4.5f, 3}, white);
  add("model", MeshShape{Tetrahedron()}, {2, -3, 2}, Coloured(0.8f, 0.5f, 0.1f));

  Material checker = Coloured(1, 1, 1);
  checker.texture = "checker";
  SceneObject& plate = add("plate", PlateShape{kPlateWidth, kPlateHeight}, {1.5f, 0, -4}, checker);
  SceneObject& hidden =
      add("hidden", BoxShape{{3, 3, 3}}, puck.Position(), Coloured(0.2f, 0.8f, 0.2f));
  // The box encloses the puck, so if it were drawn its green would cover the red that the puck
  // checks look for.
  hidden.visible = false;

  MeshCache meshes;
  Renderer renderer(meshes);
  constexpr int kCheckerSide = kCheckerCells * kCheckerCellPixels;
  checks.Expect(renderer.Textures().Add("checker", kCheckerSide, kCheckerSide, Checker()),
                "texture registered");
  renderer.Draw(scene, kWidth, kHeight, kDpi);
  checks.Expect(CheckGLErrors("draw"), "no GL errors drawing");
  // Three parts of the puck, the box and ten visible objects from add make 14; look, lamp and the
  // puck's own node have no shape.
  checks.Expect(renderer.LastFrame().objects == 14, "14 drawables drawn, the hidden one skipped");
  checks.Expect(renderer.SaveScreenshot(pngPath), "screenshot written to " + pngPath);
  // Swapped only after the screenshot, since a swap leaves the back buffer's contents undefined.
  window.Swap();

  Picture pic(pngPath);
  checks.Expect(pic.Loaded() && pic.Width() == kWidth && pic.Height() == kHeight,
                "screenshot reads back at view size");
  // The checks from here on read pixels, which a picture that failed to load does not have.
  if (!pic.Loaded()) return checks.Finish();

  for (Pixel corner :
       {Pixel{0, 0}, Pixel{kWidth - 1, 0}, Pixel{0, kHeight - 1}, Pixel{kWidth - 1, kHeight - 1}})
    checks.Expect(IsBackground(pic.At(corner.x, corner.y)), "background colour in the corners");

  // The centre of the first of four cells across and down, measured from the middle of the plate:
  // (0.125 - 0.5) * 3 = -1.125 and (0.5 - 0.125) * 2 = 0.75.
  Vec3 topLeftCell{(0.5f / kCheckerCells - 0.5f) * kPlateWidth,
                   (0.5f - 0.5f / kCheckerCells) * kPlateHeight, 0};
  Vec3 puckTop =
      puck.Position() + Vec3{0, test::kPuckTubeRadius * test::kPuckRimFlattening * 1.5f, 0};
  // Solid areas demand the whole square, 49 or 25 pixels. The line is thin, so 3 of 25 will do.
  // Four cells meet at the plate's centre, so 41 by 41 pixels there are searched for at least 200
  // of each checker colour.
  const std::vector<Expectation> expected = {
      {"puck top, solid red (also: the picture is not upside down)", puckTop, IsRed, 3, 49},
      {"box, grey", box.Position(), IsGrey, 3, 49},
      {"sphere, green", {0, 3, -3}, IsGreen, 3, 49},
      {"cylinder behind the glass, blue paled", {-4.5f, 2.5f, -2}, IsPaledBlue, 3, 49},
      {"background behind the glass, paled", {-2.7f, 2.5f, 0}, IsPaledBackground, 3, 49},
      {"cone, yellow", {-0.5f, -2.5f, 1}, IsYellow, 2, 25},
      {"ring, purple", ring.WorldMatrix().TransformPoint({0, 0.7f, 0}), IsPurple, 2, 25},
      {"ring hole, not purple", ring.Position(), [](Rgb p) { return !IsPurple(p); }, 2, 25},
      {"cut sphere, lavender", cut.Position(), IsLavender, 3, 49},
      {"polygon seen from behind, teal", {-1.5f, 1.5f, 2}, IsTeal, 3, 49},
      {"line, white", {-3, -4.5f, 3}, IsWhite, 2, 3},
      {"model, orange", {2, -3, 2}, IsOrange, 2, 25},
      {"plate, magenta squares", plate.Position(), IsMagenta, 20, 200},
      {"plate, cyan squares", plate.Position(), IsCyan, 20, 200},
      {"plate, picture upright: its first cell top left",
       plate.WorldMatrix().TransformPoint(topLeftCell), IsYellow, 2, 25},
  };
  for (const Expectation& e : expected) {
    Pixel p = ToPixel(scene, e.world);
    int n = pic.Count(p.x, p.y, e.radius, e.test);
    Rgb c = pic.At(p.x, p.y);
    checks.Expect(n >= e.atLeast, e.what + " at (" + std::to_string(p.x) + "," +
                                      std::to_string(p.y) + ") rgb " + std::to_string(c.r) + "," +
                                      std::to_string(c.g) + "," + std::to_string(c.b) + ": " +
                                      std::to_string(n) + " pixels");
  }

  // Lighting: the box's faces turn differently to the lamp, so differ in brightness;
  // the puck's rim shades across its curve.
  constexpr float kBoxHalf = 1.25f;
  auto boxFace = [&](Vec3 local) {
    Pixel p = ToPixel(scene, box.WorldMatrix().TransformPoint(local * kBoxHalf));
    return pic.At(p.x, p.y);
  };
  Rgb left = boxFace({-1, 0, 0}), front = boxFace({0, 0, 1}), top = boxFace({0, 1, 0});
  checks.Expect(std::abs(left.g - front.g) > 40 && std::abs(top.g - front.g) > 20 &&
                    std::abs(top.g - left.g) > 20,
                "box faces lit differently: " + std::to_string(left.g) + " " +
                    std::to_string(front.g) + " " + std::to_string(top.g));
  // A point light at the lamp, unattenuated, over the global ambient: the top
  // of the (uniformly scaled) puck must come out as the lighting sum says.
  const Material& redMaterial = *scene.materials.Find("red");
  // The disc's normal points straight up, so its dot product with the direction to the lamp is
  // that direction's y: from (3.5, 1.8, 0) to (6, 10, 12) it is 8.2 / 14.75, about 0.56. A lamp
  // below the face would give a negative value, hence the 0.
  float lambert = std::max(0.0f, Normalize(lamp.Position() - puckTop).y);
  float expectedRed = redMaterial.ambient.x * scene.globalAmbient.x +
                      redMaterial.diffuse.x * scene.light.diffuse.x * lambert;
  int wanted = static_cast<int>(std::min(1.0f, expectedRed) * 255 + 0.5f);
  Pixel tp = ToPixel(scene, puckTop);
  int seen = pic.At(tp.x, tp.y).r;
  checks.Expect(std::abs(seen - wanted) <= kLightingSlack,
                "puck top lit by the lamp: red " + std::to_string(seen) + ", expected " +
                    std::to_string(wanted));

  Pixel pc = ToPixel(scene, puck.Position());
  // With no red pixel at all, these start values give a spread of -255 and the check fails on both
  // conditions.
  int darkest = 255, brightest = 0, red = 0;
  for (int dy = -60; dy <= 60; ++dy)
    for (int dx = -60; dx <= 60; ++dx)
      if (Rgb p = pic.At(pc.x + dx, pc.y + dy); IsRed(p)) {
        ++red;
        darkest = std::min(darkest, p.r);
        brightest = std::max(brightest, p.r);
      }
  checks.Expect(red > 800 && brightest - darkest > 60,
                "puck shaded: " + std::to_string(red) + " red pixels, red " +
                    std::to_string(darkest) + ".." + std::to_string(brightest));
  return checks.Finish();
}

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : "render_smoke.png";
  try {
    return kv::Run(out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "render_smoke: %s\n", e.what());
    return 1;
  }
}
