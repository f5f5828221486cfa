/*
 * Keeps a box and the data derived from it: paired bounds, centre and the decade exponent for its
 * spacing. The constructors, SetBox and SetShown end in Update, which recomputes these only while
 * the box is shown.
 */
#include "viewer3d/gl/gl_grid_box.h"

#include <algorithm>

#include "viewer3d/gl/src/decade.h"

// The negative scale leaves the shared unit scale unchanged.
GL_GridBox::GL_GridBox() : GL_Drawable(-1.0) { Update(); }

GL_GridBox::GL_GridBox(const GP_Point<double>& minimum, const GP_Point<double>& maximum)
    : GL_Drawable(-1.0), m_minimum(minimum), m_maximum(maximum) {
  Update();
}

void GL_GridBox::SetBox(const GP_Point<double>& minimum, const GP_Point<double>& maximum) {
  const GP_Vector<double> extent = maximum - minimum;
  const double h = std::max({extent.x, extent.y, extent.z});
  // Half the side is 0.85 h, so a 10 x 4 x 2 box becomes a cube of side 17 about the same centre.
  const double half = h / 2.0 + 0.35 * h;
  const GP_Point<double> centre = GP_Point<double>::Middle(minimum, maximum);
  m_minimum = GP_Point<double>(centre.x - half, centre.y - half, centre.z - half);
  m_maximum = GP_Point<double>(centre.x + half, centre.y + half, centre.z + half);
  Update();
}

void GL_GridBox::SetShown(bool shown) {
  m_shown = shown ? 1 : 0;
  Update();
}

void GL_GridBox::Update() {
  if (!m_shown) {
    m_valid = 0;
    return;
  }
  const double bounds[6] = {m_minimum.x, m_minimum.y, m_minimum.z,
                            m_maximum.x, m_maximum.y, m_maximum.z};
  for (int i = 0; i < 6; ++i) m_box[2 * i] = m_box[2 * i + 1] = bounds[i];
  const GP_Vector<double> extent = m_maximum - m_minimum;
  m_centre = m_minimum + extent * 0.5;
  const double largerOfYZ = std::max(extent.y, extent.z);
  const double largest = extent.x > largerOfYZ ? extent.x : largerOfYZ;
  m_decadeExponent = gl_detail::DecadeExponent(0.1 * largest, GL_GetUnitScale());
  m_valid = 1;
}
