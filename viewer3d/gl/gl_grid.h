// GL_Grid: the background grid of a viewport in the standard parallel views.
//
// Three decades of spacing (fine, middle, coarse) are kept with a colour
// each that fades between line and background colour with the density of
// the level, so lines appear and vanish smoothly while zooming. The
// renderer reads the fields in this order.
//
//   grid.SetClientSize(w, h);
//   grid.SetWorldWindow(left, right, bottom, top, near, far);
//   grid.SetBandWidth(rulerBandPixels);
//   grid.ComputeLevels();
#pragma once

#include "viewer3d/gl/gl_color.h"
#include "viewer3d/gl/gl_drawable.h"

class GL_Grid : public GL_Drawable {
 public:
  static constexpr int kLevels = 3;

  GL_Grid(int minimumDensity, int maximumDensity, double unitScale = -1.0);

  const GL_Color& SetBackgroundColor(const GL_Color& colour);
  void SetLineColor(const GL_Color& colour) { m_lineColor = colour; }
  void SetClientSize(int width, int height);
  void SetOffsets(float x, float y);
  void SetBandWidth(int bandPixels);
  void SetWorldWindow(float left, float right, float bottom, float top, float nearZ, float farZ);
  void ComputeLevel(int level, double power);
  void ComputeLevels();

  bool AreLevelsReady() const { return m_levelsReady != 0; }
  double GetDecadeExponent() const { return m_decadeExponent; }
  double GetMiddleDepth() const { return m_middleDepth; }
  // The visible window the lines span, and the pan offsets they move by.
  double GetLeft() const { return m_left; }
  double GetRight() const { return m_right; }
  double GetBottom() const { return m_bottom; }
  double GetTop() const { return m_top; }
  float GetOffsetX() const { return m_offsetX; }
  float GetOffsetY() const { return m_offsetY; }
  double GetBandWidthX() const { return m_bandWidthX; }
  double GetBandWidthY() const { return m_bandWidthY; }
  const GL_Color& GetLineColor() const { return m_lineColor; }
  const GL_Color& GetBackgroundColor() const { return m_backgroundColor; }
  const GL_Color& GetLevelColor(int level) const { return m_levelColor[level]; }
  double GetDensity(int level) const { return m_density[level]; }
  double GetStep(int level) const { return m_step[level]; }
  double GetFirstX(int level) const { return m_firstX[level]; }
  double GetLastX(int level) const { return m_lastX[level]; }
  double GetFirstY(int level) const { return m_firstY[level]; }
  double GetLastY(int level) const { return m_lastY[level]; }

 private:
  int m_minimumDensity;
  int m_maximumDensity;
  double m_bandWidthX = 0.0;
  double m_bandWidthX3 = 0.0;
  double m_bandWidthY = 0.0;
  double m_bandWidthY3 = 0.0;
  int m_clientWidth = 0;
  int m_clientHeight = 0;
  double m_left = -10.0;
  double m_right = 10.0;
  double m_bottom = -10.0;
  double m_top = 10.0;
  double m_near = -10.0;
  double m_far = 10.0;
  double m_middleDepth = 1.0;
  float m_offsetX = 0.0f;
  float m_offsetY = 0.0f;
  GL_Color m_lineColor{1.0f, 1.0f, 1.0f};
  GL_Color m_backgroundColor;
  int m_levelsReady = 0;
  double m_decadeExponent = 0.0;
  GL_Color m_levelColor[kLevels];
  double m_lengthPerDivision = 0.0;
  double m_density[kLevels] = {};
  double m_step[kLevels] = {};
  double m_firstX[kLevels] = {};
  double m_lastX[kLevels] = {};
  double m_firstY[kLevels] = {};
  double m_lastY[kLevels] = {};
};
