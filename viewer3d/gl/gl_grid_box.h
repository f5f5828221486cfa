// GL_GridBox: a cube around the model on whose faces the renderer can draw a
// grid. SetBox turns any box into a cube of side 1.7 x its largest extent
// around the box centre; the renderer reads the twelve box values (each
// bound twice) and the line fraction.
//
//   GL_GridBox box;
//   box.SetBox(sceneMin, sceneMax);
//   box.SetShown(true);   // valid from now on
#pragma once

#include "utility/gp_point.h"
#include "viewer3d/gl/gl_drawable.h"

class GL_GridBox : public GL_Drawable {
 public:
  GL_GridBox();
  GL_GridBox(const GP_Point<double>& minimum, const GP_Point<double>& maximum);

  void SetBox(const GP_Point<double>& minimum, const GP_Point<double>& maximum);
  void SetShown(bool shown);
  void Update();

  bool IsValid() const { return m_valid != 0; }
  bool IsShown() const { return m_shown != 0; }
  const GP_Point<double>& GetMinimum() const { return m_minimum; }
  const GP_Point<double>& GetMaximum() const { return m_maximum; }
  const GP_Point<double>& GetCentre() const { return m_centre; }
  double GetDecadeExponent() const { return m_decadeExponent; }
  double GetLineFraction() const { return m_lineFraction; }
  const double* GetBoxValues() const { return m_box; }

 private:
  int m_valid = 0;
  GP_Point<double> m_minimum{-1.0, -1.0, -1.0};
  GP_Point<double> m_maximum{1.0, 1.0, 1.0};
  GP_Point<double> m_centre;
  int m_shown = 0;
  double m_decadeExponent = 0.0;
  double m_lineFraction = 0.2;
  double m_box[12] = {};
};
