// Qiu_3DText: a text turned into the outlines of its glyphs and placed in
// 3D, ready for the polyline maker (Qiu_PolyLinesMaker::AddText).
//
//   Qiu_3DText text;
//   text.Set(u"Label", 5, Qiu_Point(0, 0, 0), {1, 0, 0}, {0, 0, 1}, 10.0, 1, font);
//   maker.AddText(colour, text);
//
// The glyphs are laid along `direction` (the frame's x axis X) with their
// up direction V = unit(normal x X), so the text lies in the plane whose
// normal is `normal`. Sizes follow the font's cell: one line's ascent is
// `height` model units. The text is split at line feeds and every line is
// outlined from the same origin.
#pragma once

#include <string_view>

#include "import/sdk3d/helpers/qiu_geometry.h"
#include "platform/gdi/font_face.h"
#include "utility/gp_unit_vector.h"

class Qiu_3DText : public Qiu_Text {
 public:
  struct Extents {
    double left = 0, bottom = 0, right = 0, top = 0;
  };

  // Outlines `length` characters of `text` (-1: up to a terminating 0) into
  // contours of this text, replacing earlier ones. `placement` picks where
  // the cell sits on the origin (1: its bottom-left corner; 0 to 5 as the
  // 2D texts use them). False when the frame is degenerate (a zero or
  // non-finite direction or normal, or a non-finite position or height) or
  // when the font cannot be opened; a line whose outline fails adds nothing.
  bool Set(const WCHAR* text, int length, const Qiu_Point& position, const GP_Vector<double>& direction,
           const GP_Vector<double>& normal, double height, int placement, const LOGFONTW& font);

  const GP_UnitVector<double>& XAxis() const { return x_; }
  const GP_UnitVector<double>& Normal() const { return u_; }
  const GP_UnitVector<double>& Up() const { return v_; }
  const Qiu_Point& Position() const { return position_; }
  double Height() const { return height_; }
  // The last outlined cell, scaled and placed, in text coordinates.
  const Extents& CellExtents() const { return cell_; }

 private:
  void OutlineLine(const ks::gdi::FontFace& face, std::u16string_view line, int placement);

  GP_UnitVector<double> x_{1, 0, 0};
  GP_UnitVector<double> u_{0, 0, 1};
  GP_UnitVector<double> v_{0, 1, 0};
  Qiu_Point position_;
  double height_ = 10.0;
  Extents cell_;
};
