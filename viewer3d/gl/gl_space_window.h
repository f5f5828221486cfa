// GL_SpaceWindow: a rectangle in space (a frame with a width and a height).
// Cameras publish theirs to observers and follow the one a cross-section
// widget publishes (VelObservable / VelObserver of GL_SpaceWindow).
//
//   GL_SpaceWindow w;
//   w.Set(origin, normal, a, b, c, d);   // x along d - c, y along a - b
#pragma once

#include "utility/gp_frame.h"

class GL_SpaceWindow {
 public:
  GL_SpaceWindow() = default;
  GL_SpaceWindow(const GL_SpaceWindow&) = default;
  GL_SpaceWindow& operator=(const GL_SpaceWindow&) = default;
  virtual ~GL_SpaceWindow() = default;

  void SetSize(double width, double height);
  void SetFrame(const GP_Frame<double>& frame) { m_frame = frame; }
  // Frame := origin with x along d - c, y along a - b and the given z axis;
  // width := |d - c|, height := |a - b|.
  void Set(const GP_Point<double>& origin, const GP_UnitVector<double>& zAxis,
           const GP_Point<double>& a, const GP_Point<double>& b, const GP_Point<double>& c,
           const GP_Point<double>& d);
  // Same axes at a new origin.
  void MoveTo(const GP_Point<double>& origin) { m_frame.origin = origin; }

  const GP_Frame<double>& GetFrame() const { return m_frame; }
  double GetWidth() const { return m_width; }
  double GetHeight() const { return m_height; }

 private:
  GP_Frame<double> m_frame;
  double m_width = -1.0;
  double m_height = -1.0;
};
