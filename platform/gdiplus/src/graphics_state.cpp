// A Graphics' state that does not depend on its target: raster targets,
// the world transform as a matrix, the page unit and scale, saved states.
#include <algorithm>
#include <cmath>

#include "platform/gdiplus/graphics.h"

namespace Gdiplus {

// Binds a Graphics to a device context or bitmap and guards changes to its transform and page
// settings. Each change checks the target first, then its argument, and writes only when both
// pass. Transforms, Save and Restore need a raster target, while page unit and scale also accept a
// metafile. Save pushes a copy of the state under a rising id, and Restore copies one back.
Graphics::Graphics(HDC dc) : dc_(dc) {
  if (!dc) status_ = InvalidParameter;
}

Graphics::Graphics(Bitmap* bitmap) : bitmap_(bitmap) {
  if (!bitmap) {
    status_ = InvalidParameter;
    return;
  }
  BeginBitmapTarget();
}

Status Graphics::GetTransform(Matrix* matrix) const {
  if (!matrix) return Fail(InvalidParameter);
  REAL e[6];
  GetTransform(e);
  return matrix->SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
}

Status Graphics::SetTransform(const Matrix* matrix) {
  if (!Raster()) return Fail(metafile_ ? NotImplemented : WrongState);
  // Refused before world_ is touched, so the previous transform survives a null or singular
  // matrix.
  if (!matrix || !matrix->IsInvertible()) return Fail(InvalidParameter);
  world_ = *matrix;
  return Ok;
}

Status Graphics::MultiplyTransform(const Matrix* matrix, MatrixOrder order) {
  if (!Raster()) return Fail(metafile_ ? NotImplemented : WrongState);
  if (!matrix || !matrix->IsInvertible()) return Fail(InvalidParameter);
  return world_.Multiply(matrix, order);
}

Status Graphics::SetPageUnit(Unit unit) {
  if (!Raster() && !metafile_) return Fail(WrongState);
  if (unit <= UnitWorld || unit > UnitMillimeter) return Fail(InvalidParameter);
  pageUnit_ = unit;
  return Ok;
}

Status Graphics::SetPageScale(REAL scale) {
  if (!Raster() && !metafile_) return Fail(WrongState);
  // Written as a negated comparison so that NaN fails along with zero and negatives.
  if (!(scale > 0) || !std::isfinite(scale)) return Fail(InvalidParameter);
  pageScale_ = scale;
  return Ok;
}

GraphicsState Graphics::Save() {
  if (!Raster()) {
    Fail(metafile_ ? NotImplemented : WrongState);
    return 0;
  }
  const GraphicsState id = nextState_++;
  saved_.push_back({id, world_, pageUnit_, pageScale_, smoothing_, hint_});
  return id;
}

Status Graphics::Restore(GraphicsState state) {
  if (!Raster()) return Fail(metafile_ ? NotImplemented : WrongState);
  auto it = std::find_if(saved_.begin(), saved_.end(), [&](const SavedState& s) { return s.id == state; });
  if (it == saved_.end()) return Ok;  // an unknown or already restored state changes nothing
  world_ = it->world;
  pageUnit_ = it->pageUnit;
  pageScale_ = it->pageScale;
  smoothing_ = it->smoothing;
  hint_ = it->hint;
  // The match goes along with everything saved after it: with 1, 2 and 3 saved, restoring 2 leaves
  // only 1.
  saved_.erase(it, saved_.end());
  return Ok;
}

}  // namespace Gdiplus
