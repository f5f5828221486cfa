// PlvStrokeBatch: lines gathered per pen and stroked once.
#include "viewer2d/src/painting/plv_stroke_batch.h"

#include <algorithm>

namespace plover {

// The constructor decides once whether lines may be gathered. Line then either draws at once or
// adds the line to its pen's path along with a bounding box, and Flush strokes the paths in pen
// order. The pens are held by pointer, so they must outlive the batch, whose destructor flushes.
PlvStrokeBatch::PlvStrokeBatch(Gdiplus::Graphics& g, std::initializer_list<const Gdiplus::Pen*> pens) : g_(g) {
  Gdiplus::Matrix world;
  g.GetTransform(&world);
  const Gdiplus::SmoothingMode smoothing = g.GetSmoothingMode();
  batched_ = world.IsIdentity() && (g.GetPageUnit() == Gdiplus::UnitPixel || g.GetPageUnit() == Gdiplus::UnitDisplay) &&
             g.GetPageScale() == 1.0f && smoothing != Gdiplus::SmoothingModeAntiAlias &&
             smoothing != Gdiplus::SmoothingModeHighQuality;
  for (const Gdiplus::Pen* pen : pens) {
    // One unsuitable pen stops gathering for them all, as lines drawn at once would slip beneath
    // waiting ones.
    batched_ = batched_ && pen && Batchable(*pen);
    pending_.push_back(Pending{pen, Gdiplus::GraphicsPath(), {}});
  }
}

bool PlvStrokeBatch::Batchable(const Gdiplus::Pen& pen) const {
  return pen.GetLastStatus() == Gdiplus::Ok && pen.GetColor().GetA() == 0xFF &&
         pen.GetDashStyle() == Gdiplus::DashStyleSolid && !pen.StartArrow() && !pen.EndArrow();
}

void PlvStrokeBatch::Line(size_t pen, float x1, float y1, float x2, float y2) {
  if (pen >= pending_.size()) return;
  if (!batched_) {
    g_.DrawLine(pending_[pen].pen, x1, y1, x2, y2);
    return;
  }
  // What the stroke can cover, a pixel to spare: half the width (at least
  // a pixel wide) across, and the pixel centres' half-pixel shift.
  const float reach = std::max(pending_[pen].pen->GetWidth(), 1.0f) / 2 + 1.5f;
  // A 1-wide line from (10, 0) to (10, 8) has reach 2 and box 8, -2, 12, 10.
  const Box box{std::min(x1, x2) - reach, std::min(y1, y2) - reach, std::max(x1, x2) + reach,
                std::max(y1, y2) + reach};
  auto touches = [&box](const Box& b) {
    return box.left <= b.right && b.left <= box.right && box.top <= b.bottom && b.top <= box.bottom;
  };
  // Earlier pens need no check: their paths are stroked first anyway.
  for (size_t later = pen + 1; later < pending_.size(); ++later)
    if (std::any_of(pending_[later].boxes.begin(), pending_[later].boxes.end(), touches)) {
      Flush();
      break;
    }
  Pending& p = pending_[pen];
  // Without a new figure, AddLine would join this line to the previous one's end.
  p.path.StartFigure();
  p.path.AddLine(x1, y1, x2, y2);
  p.boxes.push_back(box);
}

void PlvStrokeBatch::Flush() {
  for (Pending& p : pending_) {
    if (p.boxes.empty()) continue;
    g_.DrawPath(p.pen, &p.path);
    p.path = Gdiplus::GraphicsPath();
    p.boxes.clear();
  }
}

}  // namespace plover
