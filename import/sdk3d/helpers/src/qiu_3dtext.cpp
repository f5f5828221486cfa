/*
 * Turns a string into closed 3D polylines, one run of glyph outlines per text line. Set checks its
 * input, builds an orthonormal frame from direction and normal, opens the font and hands the
 * non-empty lines to OutlineLine. That method relies on the frame, position and height already
 * being stored, since it scales and places the font's path with them. Contours collect in the
 * Qiu_Text base across lines, while the cell extents are overwritten by each outlined line.
 */
#include "import/sdk3d/helpers/qiu_3dtext.h"

#include <cmath>
#include <memory>
#include <string>

#include "utility/gp_frame.h"

namespace {

bool Finite(const GP_Vector<double>& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The offsets of a placement code in path units: where the origin sits in
// the cell (code 1: its bottom-left corner).
void PlacementOffsets(int placement, double width, double cellHeight, double descent, double* dx, double* dy) {
  switch (placement) {
    case 0: *dx = 0, *dy = descent; break;
    case 2: *dx = -width / 2, *dy = cellHeight / 2; break;
    case 3: *dx = width, *dy = 0; break;
    case 4: *dx = width, *dy = cellHeight; break;
    case 5: *dx = -width / 2, *dy = 0; break;
    default: *dx = 0, *dy = cellHeight; break;
  }
}

}  // namespace

bool Qiu_3DText::Set(const WCHAR* text, int length, const Qiu_Point& position, const GP_Vector<double>& direction,
                     const GP_Vector<double>& normal, double height, int placement, const LOGFONTW& font) {
  // Cleared before the checks, so a false return leaves no old contours. The frame, position and
  // height change only once the frame is accepted.
  ClearContours();
  cell_ = {};
  if (!Finite(direction) || !Finite(normal) || !Finite(position.AsVector()) || !std::isfinite(height)) return false;
  // A NaN length would pass this test, so the finite check comes first.
  if (direction.Length() == 0 || normal.Length() == 0) return false;

  // The frame is turned so that its x axis is the direction and then its y
  // axis the normal; both are read back, so they are orthonormal.
  const GP_UnitVector<double> userNormal(normal);
  GP_Frame<double> frame;
  frame.SetXAxis(GP_UnitVector<double>(direction));
  frame.SetYAxis(userNormal);
  const GP_Vector<double> up = userNormal.Cross(frame.xAxis);
  if (up.Length() < 1e-12) return false;  // the direction lies along the normal
  x_ = frame.xAxis;
  u_ = frame.yAxis;
  v_ = GP_UnitVector<double>(up);
  position_ = position;
  height_ = height;

  std::string error;
  const auto face = ks::gdi::FontFace::Shared(font, &error);
  if (!face) return false;

  std::u16string_view all;
  if (text) all = length < 0 ? std::u16string_view(text) : std::u16string_view(text, static_cast<size_t>(length));
  size_t begin = 0;
  // With "A\nB" the lines start at 0 and 2, then begin is 4 and the loop ends. Empty lines add
  // nothing.
  while (begin <= all.size()) {
    size_t end = all.find(u'\n', begin);
    if (end == std::u16string_view::npos) end = all.size();
    std::u16string_view line = all.substr(begin, end - begin);
    // A CR LF line end stays out of the line's cell.
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    if (!line.empty()) OutlineLine(*face, line, placement);
    begin = end + 1;
  }
  return true;
}

void Qiu_3DText::OutlineLine(const ks::gdi::FontFace& face, std::u16string_view line, int placement) {
  ks::gdi::TextPath path;
  if (!face.OutlineText(line, &path) || path.points.size() < 4) return;
  const double ascent = face.Ascent();
  const double fontHeight = face.Height();
  // The cell rectangle comes first: points 1 and 2 span its height.
  const double cellHeight = std::fabs(static_cast<double>(path.points[1].y) - path.points[2].y);
  if (ascent <= 0 || fontHeight <= 0 || cellHeight <= 0) return;
  // The divisor is the ascent in path units. With height 10, a cell of 20, ascent 8 and font
  // height 10 it is 16, so s is 0.625.
  const double s = height_ / (cellHeight * ascent / fontHeight);
  const double cellWidth = path.points[1].x - path.points[0].x;
  double dx = 0, dy = 0;
  PlacementOffsets(placement, cellWidth, cellHeight, face.Descent(), &dx, &dy);

  auto world = [&](double px, double py) {
    // Path y grows downward, so it is subtracted: with placement 1 and a cell from y 0 to 20, the
    // bottom lands at 0 and the top at s * 20.
    const double lx = s * (px + dx), ly = s * (dy - py);
    return Qiu_Point(position_.x + lx * x_.x + ly * v_.x, position_.y + lx * x_.y + ly * v_.y,
                     position_.z + lx * x_.z + ly * v_.z);
  };
  auto contour = std::make_unique<Qiu_PolyLine>();
  for (size_t i = 3; i < path.points.size(); ++i) {
    const Qiu_Point p = world(path.points[i].x, path.points[i].y);
    const BYTE type = path.types[i];
    if ((type & ~PT_CLOSEFIGURE) == PT_MOVETO) {
      if (contour->Count() > 0) {
        AddContour(contour.release());
        contour = std::make_unique<Qiu_PolyLine>();
      }
      contour->AddPoint(p);
      continue;
    }
    contour->AddPoint(p);
    // Repeating the first point closes the outline: four corners give five points.
    if ((type & PT_CLOSEFIGURE) && contour->Count() > 0) contour->AddPoint(contour->Points().front());
  }
  // No move follows the last contour, so it is handed over here.
  if (contour->Count() > 0) AddContour(contour.release());

  const double top = path.points[0].y, bottom = path.points[2].y;
  cell_ = {s * (path.points[0].x + dx), s * (dy - bottom), s * (path.points[1].x + dx), s * (dy - top)};
}
