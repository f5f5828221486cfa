// GL_Ruler: the ruler along the left and top edges of a viewport in the
// standard parallel views: two bands with ticks at three decades of
// spacing, tick labels, a corner square that collapses or expands it, and
// optional tracking of the mouse position. The viewport fills it
// (GL_Viewport::UpdateRuler) and the renderer draws it from these fields.
//
// Tick levels follow the grid's decades, except that the y range is rounded
// outwards so the band is covered to its ends.
//
// Mouse positions are viewport pixels counted from the bottom left.
#pragma once

#include "viewer3d/gl/gl_color.h"
#include "viewer3d/gl/gl_drawable.h"
#include "viewer3d/gl/gl_raster_text.h"

class GL_Viewport;

class GL_Ruler : public GL_Drawable {
 public:
  static constexpr int kLevels = 3;

  GL_Ruler(int minimumDensity, int maximumDensity, double unitScale = -1.0);
  // Copies settings, rectangle, window and mouse state; the tick levels are
  // recomputed by the next ComputeTicks.
  GL_Ruler(const GL_Ruler& other);
  GL_Ruler& operator=(const GL_Ruler&) = delete;

  void SetColors(const GL_Color& text, const GL_Color& face, const GL_Color& highlight,
                 const GL_Color& shadow);
  void SetRectangle(int x, int y, int width, int height);
  void SetOffsets(float x, float y);
  void SetWorldWindow(float left, float right, float bottom, float top, float nearZ, float farZ);
  void ComputeTicks();

  bool OnClick(int x, int y);
  bool IsOverMenuCorner(int ignored, int x, int y) const;
  bool OnMouseMove(int x, int y);
  int GetBandWidth() const;
  void SetCollapsedBandWidth(int pixels) { m_collapsedBandWidth = pixels; }

  void SetViewport(GL_Viewport* viewport) { m_viewport = viewport; }
  void SetTracking(bool tracking) { m_tracking = tracking; }
  void SetExpanded(bool expanded) { m_expanded = expanded; }
  void SetGridShown(bool shown) { m_gridShown = shown; }
  void SetShown(bool shown) { m_shown = shown; }

  GL_Viewport* GetViewport() const { return m_viewport; }
  bool AreTicksReady() const { return m_ticksReady; }
  bool IsHover() const { return m_hover; }
  bool IsTracking() const { return m_tracking; }
  bool IsExpanded() const { return m_expanded; }
  bool IsGridShown() const { return m_gridShown; }
  bool IsShown() const { return m_shown; }
  int GetX() const { return m_x; }
  int GetY() const { return m_y; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  int GetLastMouseX() const { return m_lastMouseX; }
  int GetLastMouseY() const { return m_lastMouseY; }
  const GL_Color& GetTextColor() const { return m_textColor; }
  const GL_Color& GetFaceColor() const { return m_faceColor; }
  const GL_Color& GetHighlightColor() const { return m_highlightColor; }
  const GL_Color& GetShadowColor() const { return m_shadowColor; }
  double GetBandWidthX() const { return m_bandWidthX; }
  double GetBandWidthY() const { return m_bandWidthY; }
  double GetLabelOffset() const { return m_labelOffset; }
  double GetDecadeExponent() const { return m_decadeExponent; }
  double GetMiddleDepth() const { return m_middleDepth; }
  // The band thickness in pixels whether expanded or not, and the window.
  int GetThickness() const { return m_bandWidth; }
  double GetLeft() const { return m_left; }
  double GetRight() const { return m_right; }
  double GetBottom() const { return m_bottom; }
  double GetTop() const { return m_top; }
  float GetOffsetX() const { return m_offsetX; }
  float GetOffsetY() const { return m_offsetY; }
  GL_RasterText& GetTickLabel() { return m_tickLabel; }
  double GetDensity(int level) const { return m_density[level]; }
  double GetStep(int level) const { return m_step[level]; }
  double GetFirstX(int level) const { return m_firstX[level]; }
  double GetLastX(int level) const { return m_lastX[level]; }
  double GetLowestY(int level) const { return m_lowestY[level]; }
  double GetHighestY(int level) const { return m_highestY[level]; }

 private:
  void ComputeLevel(int level, double power);
  // Strictly inside the corner square shrunk by `inset` pixels.
  bool InCorner(int x, int y, int inset) const;

  bool m_ticksReady = false;
  bool m_hover = false;
  GL_Color m_textColor;
  GL_Color m_faceColor;
  GL_Color m_highlightColor;
  GL_Color m_shadowColor;
  int m_x = -1;
  int m_y = -1;
  int m_width = -1;
  int m_height = -1;
  int m_collapsedBandWidth = 0;
  double m_bandWidthX = 0.0;
  double m_bandWidthX03 = 0.0;
  double m_bandWidthY = 0.0;
  double m_bandWidthY03 = 0.0;
  int m_minimumDensity;
  int m_maximumDensity;
  int m_bandWidth = 20;
  GL_RasterText m_tickLabel;
  double m_left = -10.0;
  double m_right = 10.0;
  double m_bottom = -10.0;
  double m_top = 10.0;
  double m_near = 0.0;
  double m_far = 0.0;
  float m_offsetX = 0.0f;
  float m_offsetY = 0.0f;
  GL_Viewport* m_viewport = nullptr;
  bool m_tracking = false;
  bool m_expanded = true;
  bool m_gridShown = true;
  bool m_shown = false;  // follows the viewport's ruler-shown flag
  int m_lastMouseX = -1;
  int m_lastMouseY = -1;
  double m_labelOffset = 0.0;
  double m_decadeExponent = 0.0;
  double m_density[kLevels] = {};
  double m_lengthPerDivision = 0.0;
  double m_step[kLevels] = {};
  double m_firstX[kLevels] = {};
  double m_lastX[kLevels] = {};
  double m_lowestY[kLevels] = {};
  double m_highestY[kLevels] = {};
  double m_middleDepth = 0.0;
};

// The module-wide switch of the ruler's corner menu ("Display Ruler Menu").
bool GL_IsRulerMenuEnabled();
void GL_SetRulerMenuEnabled(bool enabled);
