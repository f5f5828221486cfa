/*
 * Describes a rectangle in space by a frame and its width and height.
 */
#include "viewer3d/gl/gl_space_window.h"

void GL_SpaceWindow::SetSize(double width, double height) {
  m_width = width;
  m_height = height;
}

// The edge from c to d gives the x axis and width, the edge from b to a the y axis and height;
// neither edge may have zero length.
void GL_SpaceWindow::Set(const GP_Point<double>& origin, const GP_UnitVector<double>& zAxis,
                         const GP_Point<double>& a, const GP_Point<double>& b,
                         const GP_Point<double>& c, const GP_Point<double>& d) {
  const GP_Vector<double> across = d - c;
  const GP_Vector<double> up = a - b;
  m_frame.Set(origin, GP_UnitVector<double>(across), GP_UnitVector<double>(up), zAxis);
  m_width = across.Length();
  m_height = up.Length();
}
