// PlvBoundBox2D: the 2D box, its flag kept by every setter, its
// environment-unit face.
#include "viewer2d/src/drawables/plv_bound_box_2d.h"

#include <algorithm>

#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/control/plover_module.h"
#include "viewer2d/src/documents/plv_owner.h"

namespace plover {

// Every change of the corners passes through here, so the empty flag follows the coordinates. Only
// a minimum strictly above its maximum counts as empty: a box from (5, 5) to (5, 5) has no area
// but is not empty.
void PlvBoundBox2D::Set(float minX, float minY, float maxX, float maxY) {
  minX_ = minX, minY_ = minY, maxX_ = maxX, maxY_ = maxY;
  Recompute();
}

void PlvBoundBox2D::Offset(float dx, float dy) { Set(minX_ + dx, minY_ + dy, maxX_ + dx, maxY_ + dy); }

// The multiplier is looked up on each read, so a later change of the page unit shows at once. With
// 25.4, a MaxX of 50.8 reads as 2. A zero or negative multiplier becomes 1, which keeps the
// getters from dividing by zero.
float PlvBoundBox2D::Unit() const {
  // The container is not counted: it is used only while it is a live control.
  CPlover* control = container_ ? FindLiveControl(container_) : nullptr;
  const float unit = control ? static_cast<float>(control->PageUnit()) : 1.0f;
  return unit > 0 ? unit : 1.0f;
}

HRESULT PlvBoundBox2D::Report(double* out, double value) const {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

HRESULT PlvBoundBox2D::get_MinX(double* out) { return Report(out, minX_ / Unit()); }
HRESULT PlvBoundBox2D::get_MaxX(double* out) { return Report(out, maxX_ / Unit()); }
HRESULT PlvBoundBox2D::get_MaxY(double* out) { return Report(out, maxY_ / Unit()); }
HRESULT PlvBoundBox2D::get_MinY(double* out) { return Report(out, minY_ / Unit()); }
HRESULT PlvBoundBox2D::get_Width(double* out) { return Report(out, (maxX_ - minX_) / Unit()); }
HRESULT PlvBoundBox2D::get_Height(double* out) { return Report(out, (maxY_ - minY_) / Unit()); }
HRESULT PlvBoundBox2D::get_Area(double* out) {
  // Both sides widen to double before the product, and Unit() is not applied.
  return Report(out, static_cast<double>(maxY_ - minY_) * static_cast<double>(maxX_ - minX_));
}

HRESULT PlvBoundBox2D::Intersection(IKS_BoundingBox2D*, IKS_BoundingBox2D**) { return E_NOTIMPL; }

HRESULT PlvBoundBox2D::get_Empty(VARIANT_BOOL* empty) {
  if (!empty) return E_POINTER;
  *empty = empty_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT PlvBoundBox2D::put_Empty(VARIANT_BOOL empty) {
  // Only VARIANT_TRUE (-1) sets the flag; a plain 1 clears it. The coordinates stay, and the next
  // Set replaces this value with the computed one.
  empty_ = empty == VARIANT_TRUE;
  return S_OK;
}

HRESULT PlvBoundBox2D::SetMinPoint(float x, float y) {
  // The flag is computed against the old maximum. On a new box SetMinPoint(5, 5) gives minimum 5
  // over maximum 0, hence empty, until SetMaxPoint follows.
  Set(x, y, maxX_, maxY_);
  return S_OK;
}

HRESULT PlvBoundBox2D::SetMaxPoint(float x, float y) {
  Set(minX_, minY_, x, y);
  return S_OK;
}

HRESULT PlvBoundBox2D::UnionWith(IPlvBoundBox2D* other) {
  if (!other) return E_POINTER;
  // Starts as true so that a get_Empty that writes nothing leaves this box unchanged.
  VARIANT_BOOL otherEmpty = VARIANT_TRUE;
  other->get_Empty(&otherEmpty);
  if (otherEmpty == VARIANT_TRUE) return S_OK;
  float ox0 = 0, oy0 = 0, ox1 = 0, oy1 = 0;
  other->GetMaxPoint(&ox1, &oy1);
  other->GetMinPoint(&ox0, &oy0);
  // An empty box takes the other's corners as they are; joining with its own would drag in stale
  // coordinates such as the initial (0, 0).
  if (empty_)
    Set(ox0, oy0, ox1, oy1);
  else
    Set(std::min(minX_, ox0), std::min(minY_, oy0), std::max(maxX_, ox1), std::max(maxY_, oy1));
  return S_OK;
}

HRESULT PlvBoundBox2D::IntersectWith(IPlvBoundBox2D* other) {
  if (!other) return E_POINTER;
  VARIANT_BOOL otherEmpty = VARIANT_TRUE;
  other->get_Empty(&otherEmpty);
  if (otherEmpty == VARIANT_TRUE || empty_) {
    // Only the flag changes here; the old corners remain readable.
    empty_ = true;
    return S_OK;
  }
  float ox0 = 0, oy0 = 0, ox1 = 0, oy1 = 0;
  other->GetMaxPoint(&ox1, &oy1);
  other->GetMinPoint(&ox0, &oy0);
  // Boxes that do not meet come out inverted, and Set marks them empty: 0..10 with 12..20 gives
  // minimum 12, maximum 10. Boxes that share just an edge leave a non-empty box of zero width.
  Set(std::max(minX_, ox0), std::max(minY_, oy0), std::min(maxX_, ox1), std::min(maxY_, oy1));
  return S_OK;
}

HRESULT PlvBoundBox2D::GetMinPoint(float* x, float* y) {
  if (!x || !y) return E_POINTER;
  *x = minX_, *y = minY_;
  return S_OK;
}

HRESULT PlvBoundBox2D::GetMaxPoint(float* x, float* y) {
  if (!x || !y) return E_POINTER;
  *x = maxX_, *y = maxY_;
  return S_OK;
}

HRESULT PlvBoundBox2D::GetCenterPoint(float* x, float* y) {
  if (!x || !y) return E_POINTER;
  *x = (minX_ + maxX_) * 0.5f, *y = (minY_ + maxY_) * 0.5f;
  return S_OK;
}

// The edges count as inside. An inverted box contains no point, since no x can be both at least
// minX_ and at most a smaller maxX_.
HRESULT PlvBoundBox2D::Contains(float x, float y, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = (minX_ <= x && x <= maxX_ && minY_ <= y && y <= maxY_) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT PlvBoundBox2D::Init(VARIANT container) {
  // An owner that cannot be resolved leaves the earlier container in place.
  CPlover* control = PlvOwnerFromVariant(container);
  if (!control) return E_INVALIDARG;
  container_ = control;
  return S_OK;
}

}  // namespace plover
