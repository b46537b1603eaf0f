// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "render/fire_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/gl.h"
#include "render/texture_store.h"
#include "scene/particles.h"
#include "scene/scene_object.h"

namespace kv {
namespace {

// Draws the particles of all qualifying clouds in a single batch of additive quads. GL is set up
// only when the first such cloud turns up, so without one no GL state changes. The glow picture is
// made once and kept in the texture store. Afterwards blending and texturing are off and depth
// writes on, but the modelview matrix stays at identity and lighting, culling and alpha test stay
// off.
constexpr const char* kGlow = "#fire-glow";  // not a picture name any asset can have
constexpr int kGlowSize = 32;

// White, its alpha falling evenly from the centre to nothing at the rim.
void MakeGlow(TextureStore& textures) {
  std::vector<uint8_t> px(kGlowSize * kGlowSize * 4, 255);
  for (int y = 0; y < kGlowSize; ++y)
    for (int x = 0; x < kGlowSize; ++x) {
      // Pixel centres mapped to -1..1: x = 0 gives -0.97 and x = 15 gives -0.03. Corners lie
      // further than 1 from the centre, hence the clamp before the cast to a byte.
      float dx = (x + 0.5f) / kGlowSize * 2 - 1, dy = (y + 0.5f) / kGlowSize * 2 - 1;
      float fall = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
      px[(y * kGlowSize + x) * 4 + 3] = static_cast<uint8_t>(255 * fall);
    }
  textures.Add(kGlow, kGlowSize, kGlowSize, std::move(px));
}

}  // namespace

size_t DrawFires(const std::vector<FireCloud>& fires, const Mat4& view, TextureStore& textures) {
  size_t drawn = 0;
  bool started = false;
  for (const FireCloud& c : fires) {
    if (c.disabled || !c.reference || c.particles.empty() || !c.reference->EffectivelyVisible())
      continue;
    if (!started) {
      // Making and binding the texture must come before glBegin, since GL allows neither inside a
      // batch.
      if (!textures.Has(kGlow)) MakeGlow(textures);
      glDisable(GL_LIGHTING);
      glDisable(GL_CULL_FACE);
      glDisable(GL_ALPHA_TEST);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      // Particles still test against the scene's depth but write none, so overlapping ones add up
      // in any order.
      glDepthMask(GL_FALSE);
      glEnable(GL_TEXTURE_2D);
      textures.Bind(kGlow);
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
      // Corners are placed in eye space, so every quad faces the camera.
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      glBegin(GL_QUADS);
      started = true;
    }
    // Transformed here because the GL matrix cannot change between glBegin and glEnd, and clouds
    // have different references.
    Mat4 toEye = view * c.reference->WorldMatrix();
    for (const FireParticle& p : c.particles) {
      Vec3 e = toEye.TransformPoint(p.position);
      FireLook look = LookOf(p, c.settings);
      float h = look.size / 2;
      glColor4f(look.color.x, look.color.y, look.color.z, look.color.w);
      glTexCoord2f(0, 0);
      glVertex3f(e.x - h, e.y - h, e.z);
      glTexCoord2f(1, 0);
      glVertex3f(e.x + h, e.y - h, e.z);
      glTexCoord2f(1, 1);
      glVertex3f(e.x + h, e.y + h, e.z);
      glTexCoord2f(0, 1);
      glVertex3f(e.x - h, e.y + h, e.z);
      ++drawn;
    }
  }
  if (started) {
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  return drawn;
}

}  // namespace kv
