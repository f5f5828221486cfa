// PlvStrokeBatch: straight lines of a few pens gathered into one path per
// pen and stroked once each, for the many short lines of the rulers. Where
// the pens are opaque, solid and drawn without antialiasing on an
// untransformed pixel world, a pixel is the pen's colour whether its lines
// are stroked one by one or together, so the batch only keeps the order:
// the paths are stroked in the order of the pens, and a line that could
// touch a waiting line of a later pen strokes what waits first. Anything
// else draws each line at once. Draw nothing else (text, fills) over the
// batch's lines without Flush first; keep the world as it was made.
//
//   PlvStrokeBatch batch(g, {light, dark});
//   batch.Line(1, x, 0, x, 8);   // the dark pen
//   batch.Flush();               // before a label; also when it ends
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/path.h"
#include "platform/gdiplus/pen.h"

namespace plover {

class PlvStrokeBatch {
 public:
  PlvStrokeBatch(Gdiplus::Graphics& g, std::initializer_list<const Gdiplus::Pen*> pens);
  ~PlvStrokeBatch() { Flush(); }
  PlvStrokeBatch(const PlvStrokeBatch&) = delete;
  PlvStrokeBatch& operator=(const PlvStrokeBatch&) = delete;

  // A line of the pen at that index.
  void Line(size_t pen, float x1, float y1, float x2, float y2);
  void Flush();

 private:
  struct Box {
    float left, top, right, bottom;
  };
  struct Pending {
    const Gdiplus::Pen* pen;
    Gdiplus::GraphicsPath path;
    std::vector<Box> boxes;
  };
  bool Batchable(const Gdiplus::Pen& pen) const;

  Gdiplus::Graphics& g_;
  std::vector<Pending> pending_;
  bool batched_ = true;
};

}  // namespace plover
