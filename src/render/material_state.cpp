// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "render/material_state.h"

#include "render/gl.h"
#include "render/texture_store.h"

namespace kv {

namespace {
constexpr Color kBlack{0, 0, 0, 1};

void Toggle(GLenum cap, bool on) {
  if (on)
    glEnable(cap);
  else
    glDisable(cap);
}

GLint TexEnvMode(TextureMode mode) {
  switch (mode) {
    case TextureMode::Modulate: return GL_MODULATE;
    case TextureMode::Decal: return GL_DECAL;
    case TextureMode::Replace: return GL_REPLACE;
  }
  return GL_MODULATE;
}
}  // namespace

void ApplyMaterial(const Material& m, const DrawTraits& traits, TextureStore& textures) {
  bool textured =
      !traits.lines && traits.hasTexCoords && !m.texture.empty() && textures.Bind(m.texture);
  Toggle(GL_TEXTURE_2D, textured);
  if (textured) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, TexEnvMode(m.textureMode));

  // A replacing texture discards the lit colour, so lighting it would be wasted.
  bool lit = m.lit && !traits.lines && traits.hasNormals &&
             !(textured && m.textureMode == TextureMode::Replace);
  Toggle(GL_LIGHTING, lit);
  if (lit) {
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ToGL(m.ambient).data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, ToGL(m.diffuse).data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, ToGL(m.emission).data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, ToGL(kBlack).data());
    // Back faces are seen only when not culled, and then should be lit as fronts.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, m.twoSided ? GL_TRUE : GL_FALSE);
  } else {
    glColor4fv(ToGL(m.diffuse).data());
  }

  Toggle(GL_CULL_FACE, !m.twoSided && !traits.lines);
  glFrontFace(traits.mirrored ? GL_CW : GL_CCW);
  if (traits.lines) glLineWidth(traits.lineWidth);

  Toggle(GL_ALPHA_TEST, m.alphaTest > 0);
  if (m.alphaTest > 0) glAlphaFunc(GL_GEQUAL, m.alphaTest);

  Toggle(GL_BLEND, IsBlended(m));
  if (m.additive)
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else if (m.blend)
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are sorted instead, and must not hide what lies behind them.
  glDepthMask(IsBlended(m) ? GL_FALSE : GL_TRUE);
}

}  // namespace kv
