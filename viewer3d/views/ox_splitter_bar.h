// OX_SplitterBar: a draggable bar between the 3D control's viewports. Its
// position is a fraction of the window extent, from the left for a vertical
// bar and from the bottom for a horizontal one; viewports that name it as
// a neighbour lay themselves out against it (OX_Viewport::Layout).
//
//   OX_SplitterBar bar;
//   bar.Init(shadow, face, OX_SplitterBar::kVertical);
//   bar.Show(true);
//   if (bar.HitTest(x, y, width, height)) bar.Drag(x, y, width, height);
//   bar.Draw(renderer);   // five lines of the light colour, in screen space
#pragma once

#include "renderer/iks_graphics.h"
#include "viewer3d/gl/gl_color.h"
#include "viewer3d/gl/gl_drawable.h"

class OX_SplitterBar : public GL_Drawable {
 public:
  static constexpr int kHorizontal = 0;  // splits top from bottom
  static constexpr int kVertical = 1;    // splits left from right

  OX_SplitterBar();

  void Init(const GL_Color& dark, const GL_Color& light, int orientation);
  // Below the minimum the bar snaps to 0, above the maximum to 1.
  void SetPosition(float fraction);
  // (x, y) window pixels from the top: within one pixel of the bar's band.
  bool HitTest(int x, int y, int width, int height) const;
  // Follows the pointer at (x, y); false (the drag never ends here).
  bool Drag(int x, int y, int width, int height);
  // Nothing unless shown. The caller keeps its reference to the renderer.
  void Draw(IKSGraphics* renderer) const;

  void Show(bool shown) { m_shown = shown; }
  bool IsShown() const { return m_shown; }
  float GetPosition() const { return m_position; }
  int GetWidth() const { return m_width; }
  int GetOrientation() const { return m_orientation; }
  const GL_Color& GetDarkColor() const { return m_dark; }
  const GL_Color& GetLightColor() const { return m_light; }

 private:
  bool m_shown = false;
  float m_position = 0.5f;
  float m_minimum = 0.1f;
  float m_maximum = 0.9f;
  int m_width = 4;
  int m_orientation = kHorizontal;
  GL_Color m_dark{0.3f, 0.3f, 0.3f};
  GL_Color m_light{0.8f, 0.8f, 0.8f};
};
