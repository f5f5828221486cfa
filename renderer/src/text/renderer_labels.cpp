// Bitmap and text labels: a framed picture pinned to a projected point (or
// to a window position), drawn in window pixels between BeginDrawLabel and
// EndDrawLabel. Placement snaps the label to whole pixels; a label partly
// outside the window keeps its place, its pixels clipped by OpenGL.
#include <algorithm>
#include <cmath>

#include "platform/com/com_guard.h"
#include "renderer/src/decorations/overlay_geometry.h"
#include "renderer/src/renderer.h"
#include "viewer3d/gl/gl_text_label.h"

// OpenGL comes last: it keeps the calling-convention markers the platform
// headers define.
#include <GL/gl.h>
#include <GL/glu.h>

namespace {

constexpr double kLabelPixelBias = 0.001;
constexpr int kIconWidth = 16;
constexpr int kIconGap = 18;

void LabelColour(const GL_Color& c, float alpha) { glColor4f(c.Red(), c.Green(), c.Blue(), alpha); }
void LabelVertex(double x, double y, double z) { glVertex3d(x + kLabelPixelBias, y + kLabelPixelBias, z); }

bool IconPresent(const GL_BitmapLabel& label) { return label.GetIcon() && label.IsIconShown(); }

// Sets the raster position at (x, y, z) with x and y clamped to the
// window's lower-left corner, then moves it by what was cut off, so that a
// picture starting outside the window keeps its place.
void RasterPosition(double x, double y, double z) {
  const double cx = std::max(x, 0.0), cy = std::max(y, 0.0);
  glRasterPos3d(cx, cy, z);
  if (cx != x || cy != y) glBitmap(0, 0, 0, 0, static_cast<GLfloat>(x - cx), static_cast<GLfloat>(y - cy), nullptr);
}

void DrawLabelFrame(const GL_BitmapLabel& label, double X, double Y, double D, float alpha) {
  const double W = label.GetBoxWidth(), H = label.GetBoxHeight();
  const double e = IconPresent(label) ? kIconWidth : 0;
  const double right = X + W + e + 2, top = Y + H + 1, left = X - 2, bottom = Y - 1;
  LabelColour(label.GetCurrentFill(), alpha);
  glBegin(GL_QUADS);
  LabelVertex(left, bottom, D);
  LabelVertex(left, top, D);
  LabelVertex(right, top, D);
  LabelVertex(right, bottom, D);
  glEnd();
  glLineWidth(1);
  LabelColour(label.GetCurrentTopLeft(), alpha);
  glBegin(GL_LINE_STRIP);
  LabelVertex(left, bottom, D);
  LabelVertex(left, top, D);
  LabelVertex(right, top, D);
  glEnd();
  LabelColour(label.GetCurrentBottomRight(), alpha);
  glBegin(GL_LINE_STRIP);
  LabelVertex(right, top, D);
  LabelVertex(right, bottom, D);
  LabelVertex(left, bottom, D);
  glEnd();
  if (label.GetFlags() & GL_Label::kCornerMarkFlag) {
    glColor3f(1, 1, 0);
    glBegin(GL_TRIANGLES);
    LabelVertex(right - 5, bottom, D);
    LabelVertex(right, bottom + 5, D);
    LabelVertex(right, bottom, D);
    glEnd();
    glColor3f(0.6f, 0.6f, 0);
    glBegin(GL_LINES);
    LabelVertex(right - 5, bottom, D);
    LabelVertex(right, bottom + 5, D);
    glEnd();
  }
  glLineWidth(1);
}

}  // namespace

HRESULT Renderer::BeginDrawLabel() {
  matrices.Capture();
  glPushAttrib(GL_LINE_BIT | GL_POLYGON_STIPPLE_BIT | GL_LIGHTING_BIT | GL_DEPTH_BUFFER_BIT | GL_ACCUM_BUFFER_BIT |
               GL_VIEWPORT_BIT | GL_ENABLE_BIT);
  glDisable(GL_LIGHTING);
  glShadeModel(GL_FLAT);
  return S_OK;
}

HRESULT Renderer::EndDrawLabel() {
  const GL_MatrixChange change(matrices);
  glPopAttrib();
  return S_OK;
}

HRESULT Renderer::DrawBitmapLabel(LONG* bl, float alpha) {
  const GL_MatrixChange change(matrices);
  auto* label = reinterpret_cast<GL_BitmapLabel*>(bl);
  if (!label) return S_OK;
  if (!ReadyWorld()) return S_OK;
  // Placement.
  world->EnterScreenSpace(true);
  const double depthOffset =
      std::abs(static_cast<float>(world->farClip) - static_cast<float>(world->nearClip)) / 500.0;
  label->SetDepthOffset(depthOffset);
  const GP_Point<double> anchor = label->GetAnchor();
  double x = anchor.x, y = anchor.y, depth = -world->nearClip - depthOffset;
  if (!label->IsAnchored()) {
    label->SetProjectedDepth(false);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
  } else {
    double wz = 0;
    gluProject(anchor.x, anchor.y, anchor.z, matrices.modelView, matrices.projection, matrices.viewport, &x, &y, &wz);
    if (label->HasProjectedDepth()) depth = -(world->nearClip + (world->farClip - world->nearClip) * wz);
    if (label->IsHighlighted())
      glDisable(GL_DEPTH_TEST);
    else
      glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
  }
  x = ksg::SnapToPixel(x + label->GetOffsetX());
  y = ksg::SnapToPixel(y + label->GetOffsetY());
  label->SetWindowPosition(GP_Point<double>(x, y, depth));
  label->UpdateColors();
  // Frame, then pixels and icon.
  DrawLabelFrame(*label, x, y, depth, alpha);
  if (label->GetPixels()) {
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    const bool icon = IconPresent(*label);
    RasterPosition(x + (icon ? kIconGap : 0) + 3, y + 2, depth + depthOffset);
    glDrawPixels(label->GetPixelWidth(), label->GetPixelHeight(), GL_RGBA, GL_UNSIGNED_BYTE, label->GetPixels());
    if (icon) {
      RasterPosition(x + 2, y + (label->GetBoxHeight() - 16) / 2, depth + depthOffset);
      DrawImage(reinterpret_cast<LONG*>(label->GetIcon()), alpha);
    }
  }
  world->LeaveScreenSpace();
  return S_OK;
}

HRESULT Renderer::DrawTextLabel(LONG* tl, float alpha) {
  const GL_MatrixChange change(matrices);
  return ks::Guarded([&]() -> HRESULT {
    auto* label = reinterpret_cast<GL_TextLabel*>(tl);
    if (!label) return S_OK;
    if (!label->GetPixels()) label->RenderText();
    return DrawBitmapLabel(tl, alpha);
  });
}
