// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "render/ocean_draw.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "render/gl.h"
#include "render/texture_store.h"
#include "scene/primitives.h"

namespace kv {
namespace {

// The grid: rows and columns -10..10 of 1500-unit cells, far past the far plane.
constexpr int kCells = 10;
constexpr float kCell = 1500;
// Per texture layer: repeats over one cell, and drift per second of the clock.
constexpr float kWaveClock = 0.02f;
constexpr float kRepeat0[2] = {21, 28}, kDrift0[2] = {1.1f, 1.06f};
constexpr float kRepeat1[2] = {7, 7}, kDrift1[2] = {0.83f, 0.79f};
constexpr Color kDeepBlue{0, 0.4f, 0.7f, 1};

void LoadTextureMatrix(GLenum unit, const float repeat[2], const float drift[2], float s) {
  glActiveTexture(unit);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glTranslatef(drift[0] * s, drift[1] * s, 0);
  glScalef(repeat[0], repeat[1], 1);
}

void ResetTextureMatrix(GLenum unit) {
  glActiveTexture(unit);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
}

// One quad strip per row; texture coordinates are the cell numbers, on every unit in use.
void DrawGrid(int units) {
  for (int d = -kCells; d < kCells; ++d) {
    glBegin(GL_QUAD_STRIP);
    for (int i = -kCells; i <= kCells; ++i) {
      for (int u = 0; u < units; ++u) glMultiTexCoord2f(GL_TEXTURE0 + u, i, d);
      glVertex3f(kCell * i, 0, kCell * d);
      for (int u = 0; u < units; ++u) glMultiTexCoord2f(GL_TEXTURE0 + u, i, d + 1);
      glVertex3f(kCell * i, 0, kCell * (d + 1));
    }
    glEnd();
  }
}

void CombineStage(GLenum unit, GLint op, GLenum source0, GLenum source1) {
  glActiveTexture(unit);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, op);
  glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, source0);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
  glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, source1);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
  // Opaque whatever the picture's alpha.
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
  glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_PRIMARY_COLOR);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
}

void DrawCombined(float s, bool textured, TextureStore& textures, const std::string& name) {
  glColor4fv(ToGL(kDeepBlue).data());
  if (!textured) {
    DrawGrid(0);
    return;
  }
  for (GLenum unit : {GL_TEXTURE0, GL_TEXTURE1}) {
    glActiveTexture(unit);
    textures.Bind(name);
    glEnable(GL_TEXTURE_2D);
  }
  LoadTextureMatrix(GL_TEXTURE0, kRepeat0, kDrift0, s);
  LoadTextureMatrix(GL_TEXTURE1, kRepeat1, kDrift1, s);
  // Unit 0: layer 1 times layer 0; unit 1: that plus the blue.
  CombineStage(GL_TEXTURE0, GL_MODULATE, GL_TEXTURE0, GL_TEXTURE1);
  CombineStage(GL_TEXTURE1, GL_ADD, GL_PREVIOUS, GL_PRIMARY_COLOR);
  glMatrixMode(GL_MODELVIEW);
  DrawGrid(2);
  for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0}) {
    ResetTextureMatrix(unit);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_2D);
  }
}

// The same sum in three passes of one texture unit: layer 0, times layer 1
// by blending, plus the blue by adding. The framebuffer clamps each channel
// as the combine would.
void DrawPassPerTexture(float s, bool textured, TextureStore& textures, const std::string& name) {
  glActiveTexture(GL_TEXTURE0);
  if (textured) {
    textures.Bind(name);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    LoadTextureMatrix(GL_TEXTURE0, kRepeat0, kDrift0, s);
    glMatrixMode(GL_MODELVIEW);
    DrawGrid(1);
    glDepthMask(GL_FALSE);  // the later passes lie exactly on the first
    glEnable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    LoadTextureMatrix(GL_TEXTURE0, kRepeat1, kDrift1, s);
    glMatrixMode(GL_MODELVIEW);
    DrawGrid(1);
    ResetTextureMatrix(GL_TEXTURE0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_MODELVIEW);
    glBlendFunc(GL_ONE, GL_ONE);
  }
  glColor4fv(ToGL(kDeepBlue).data());
  DrawGrid(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

bool HasExtension(const char* name) {
  const auto* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!all) return false;
  size_t n = std::strlen(name);
  for (const char* p = std::strstr(all, name); p; p = std::strstr(p + n, name))
    if ((p == all || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

}  // namespace

OceanPath ChooseOceanPath() {
  GLint units = 1;
  glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
  int major = 1, minor = 0;
  if (const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION)))
    std::sscanf(v, "%d.%d", &major, &minor);
  // Reading another unit's texture in a combine came with 1.4 (or the crossbar extension).
  bool crossbar = major > 1 || minor >= 4 || HasExtension("GL_ARB_texture_env_crossbar");
  return units >= 2 && crossbar ? OceanPath::Combined : OceanPath::PassPerTexture;
}

void DrawOcean(const OceanShape& ocean, const Mat4& modelView, TextureStore& textures,
               OceanPath path) {
  if (!ocean.enabled) return;
  float s = static_cast<float>(kWaveClock * ocean.time);
  bool textured = !ocean.texture.empty() && textures.Has(ocean.texture);

  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(modelView.m.data());
  if (path == OceanPath::Combined)
    DrawCombined(s, textured, textures, ocean.texture);
  else
    DrawPassPerTexture(s, textured, textures, ocean.texture);
  glActiveTexture(GL_TEXTURE0);
  glMatrixMode(GL_MODELVIEW);
}

}  // namespace kv
