// GL_ReferenceFrame: the drawable of a coordinate system in the 3D view: an
// origin with three axes of a given length, a colour and the axis letters
// "X", "Y" and "Z" placed beyond the axis ends (1.3 x the length). The
// renderer draws it by its fields; the state word selects how.
//
//   GL_ReferenceFrame frame(origin, xAxis, yAxis);   // z = x cross y
//   frame.SetSize(25.0f);
#pragma once

#include "utility/gp_frame.h"
#include "viewer3d/gl/gl_color.h"
#include "viewer3d/gl/gl_drawable.h"
#include "viewer3d/gl/gl_raster_text.h"

class GL_ReferenceFrame : public GL_Drawable {
 public:
  GL_ReferenceFrame();
  explicit GL_ReferenceFrame(const GP_Frame<double>& frame);
  GL_ReferenceFrame(const GP_Point<double>& origin, const GP_UnitVector<double>& xAxis,
                    const GP_UnitVector<double>& yAxis);

  // State word, frame, size and colour of `other`; shown, labels re-placed.
  GL_ReferenceFrame* CopyFrom(const GL_ReferenceFrame& other);
  // A size that is not positive becomes 1.
  void SetSize(float size);
  void PlaceLabels();
  void SetFrame(const GP_Frame<double>& frame);
  void SetColor(const GL_Color& colour) { m_color = colour; }
  void SetVisible(bool visible) { m_visible = visible; }
  void SetLabelsPlaced(bool placed) { m_labelsPlaced = placed; }

  bool IsVisible() const { return m_visible; }
  bool AreLabelsPlaced() const { return m_labelsPlaced; }
  const GP_Frame<double>& GetFrame() const { return m_frame; }
  const GL_Color& GetColor() const { return m_color; }
  double GetSize() const { return m_size; }
  const GL_RasterText& GetLabel(int axis) const { return m_labels[axis]; }
  GL_RasterText& GetLabel(int axis) { return m_labels[axis]; }

 private:
  void InitLabels();

  bool m_visible = true;
  bool m_labelsPlaced = true;
  GP_Frame<double> m_frame;
  GL_Color m_color{1.0f, 1.0f, 0.0f};
  double m_size = 1.0;
  GL_RasterText m_labels[3];
};
