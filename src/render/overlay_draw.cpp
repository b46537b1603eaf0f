// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "render/overlay_draw.h"

#include "render/gl.h"
#include "render/texture_store.h"
#include "scene/scene.h"

namespace kv {

namespace {
// Draws the two layers that lie outside the object tree: stars as points on a sphere round the
// camera, and the HUD's bars and text as quads in pixel coordinates. DrawStars builds on the view
// matrix already loaded, while DrawHud swaps in its own projection and model-view matrices. Both
// push the GL attributes and matrices they change and pop them before returning. The HUD uploads
// its font sheet to the texture store when the store lacks it.
constexpr float kDomeShare = 0.9f;    // the dome lies just inside the far plane
constexpr float kTexelInset = 0.05f;  // keeps neighbouring glyphs out of a cell
}  // namespace

void DrawStars(const Scene& scene, const Frustum& f) {
  const SkyStars& sky = scene.sky;
  if (!sky.dome || !sky.dome->EffectivelyVisible() || sky.stars.empty()) return;
  // With a far plane at 1000 the stars sit 900 units from the eye.
  float radius = kDomeShare * f.zFar;
  Vec3 eye = scene.camera.position;
  glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_POINT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  // Stars leave no depth behind, so whatever is drawn afterwards covers them.
  glDepthMask(GL_FALSE);
  glDisable(GL_FOG);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Adds each star's light to the background, weighted by the coverage that point smoothing puts
  // in alpha.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glEnable(GL_POINT_SMOOTH);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0);
  // The directions are the points of a unit sphere round the eye, scaled out to the dome.
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  // Moving to the eye cancels the view's translation, so the stars turn with the camera but never
  // come nearer.
  glTranslatef(eye.x, eye.y, eye.z);
  glScalef(radius, radius, radius);
  glBindBuffer(GL_ARRAY_BUFFER, 0);  // the arrays below are client memory
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  const GLsizei stride = sizeof(StarPoint);
  glVertexPointer(3, GL_FLOAT, stride, &sky.stars[0].direction);
  glColorPointer(3, GL_UNSIGNED_BYTE, stride, &sky.stars[0].r);
  // One draw per run of equal sizes: the stars come sorted by size.
  size_t start = 0;
  // Point size can't vary within a draw call, hence the runs: sizes 1, 1, 2, 2, 2 give one draw of
  // 2 points and one of 3.
  while (start < sky.stars.size()) {
    size_t end = start;
    while (end < sky.stars.size() && sky.stars[end].size == sky.stars[start].size) ++end;
    glPointSize(sky.stars[start].size);
    glDrawArrays(GL_POINTS, static_cast<GLint>(start), static_cast<GLsizei>(end - start));
    start = end;
  }
  // glPushAttrib doesn't cover client array state, so the arrays are switched off by hand.
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glPopMatrix();
  glPopAttrib();
}

namespace {

// Expects DrawHud's pixel projection. Texturing goes off first, or the bound texture would tint
// the bars.
void DrawBars(const std::vector<HudBar>& bars) {
  if (bars.empty()) return;
  glDisable(GL_TEXTURE_2D);
  glBegin(GL_QUADS);
  for (const HudBar& b : bars) {
    glColor4f(b.colour.x, b.colour.y, b.colour.z, b.colour.w);
    float x0 = b.x, y0 = b.y, x1 = b.x + b.w, y1 = b.y + b.h;
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
  }
  glEnd();
}

}  // namespace

void DrawHud(const Scene& scene, TextureStore& textures, int width, int height) {
  const Hud& hud = scene.hud;
  const Picture* sheet = hud.fontPicture.empty() ? nullptr : scene.pictures.Find(hud.fontPicture);
  // The sheet must hold at least one whole cell, or the column count used as a divisor below would
  // be 0.
  bool text = !hud.lines.empty() && sheet && sheet->width >= hud.cellWidth &&
              sheet->height >= hud.cellHeight;
  if (!text && hud.bars.empty()) return;

  glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // Puts the origin at the top left with y running down, one unit to a pixel.
  glOrtho(0, width, height, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawBars(hud.bars);
  if (text && !textures.Has(hud.fontPicture))
    textures.Add(hud.fontPicture, sheet->width, sheet->height,
                 scene.pictures.TakePixels(hud.fontPicture));
  glEnable(GL_TEXTURE_2D);
  if (text && textures.Bind(hud.fontPicture)) {
    int columns = sheet->width / hud.cellWidth;
    float du = 1.0f / sheet->width, dv = 1.0f / sheet->height;
    // Linear filtering; the sheet is used at about its own size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    for (const HudLine& line : hud.lines) {
      float gw = hud.cellWidth * line.sx, gh = hud.cellHeight * line.sy;
      float step = hud.advance * line.sx;
      // line.x is the middle of the line. With advance 9, sx 2 and 5 glyphs, step is 18 and total
      // 90 - 2 = 88, so drawing starts 44 pixels left of it.
      float total = line.glyphs.empty() ? 0 : step * line.glyphs.size() - line.sx;
      float x = line.x - total / 2, y = line.y;
      for (int16_t g : line.glyphs) {
        // A negative glyph draws nothing but still advances x, leaving a gap.
        if (g >= 0) {
          // Cells are numbered along the rows: with 16 columns, glyph 37 is column 5, row 2.
          int col = g % columns, row = g / columns;
          // Texture t runs up from the picture's bottom edge.
          float u0 = col * hud.cellWidth * du + kTexelInset * du;
          float u1 = (col + 1) * hud.cellWidth * du - kTexelInset * du;
          float v1 = 1 - (row * hud.cellHeight * dv + kTexelInset * dv);
          float v0 = 1 - ((row + 1) * hud.cellHeight * dv - kTexelInset * dv);
          glTexCoord2f(u0, v1);
          glVertex2f(x, y);
          glTexCoord2f(u1, v1);
          glVertex2f(x + gw, y);
          glTexCoord2f(u1, v0);
          glVertex2f(x + gw, y + gh);
          glTexCoord2f(u0, v0);
          glVertex2f(x, y + gh);
        }
        x += step;
      }
    }
    glEnd();
  }
  // The matrix mode is still model-view here, so that stack is popped before the projection's.
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
}

}  // namespace kv
