// PlvPicker: drawing the picked points.
#include "viewer2d/src/plv_picker.h"

#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/pen.h"
#include "viewer2d/src/plv_camera.h"

namespace plover {

// The camera maps the centre but the box is in pixels, so a disc keeps its size at any zoom: a
// centre at (100, 50) fills from (96, 46) to (104, 54).
void PlvPicker::DrawPickedPoints(Gdiplus::Graphics& surface, const PlvCamera& camera) const {
  if (points_.empty()) return;
  Gdiplus::SolidBrush yellow{Gdiplus::Color(0xFFFFFF00u)};
  Gdiplus::Pen red(Gdiplus::Color(0xFFFF0000u), 1.75f);
  for (const Gdiplus::PointF& point : points_) {
    const Gdiplus::PointF s = camera.PaperToScreen(point);
    surface.FillEllipse(&yellow, s.X - 4, s.Y - 4, 8.0f, 8.0f);
    surface.DrawEllipse(&red, s.X - 4, s.Y - 4, 8.0f, 8.0f);
  }
}

}  // namespace plover
