// PlvDrawing's geometry: the box and its aspect ratio, grid snapping, the
// internal moves, resizes and turns, and the members built on them.
#include <cmath>

#include "viewer2d/src/drawings/plv_drawing.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/src/plover.h"
#include "viewer2d/src/plv_owner.h"

namespace plover {

namespace {

// The direction of p seen from c, degrees, y down, in (-180, 180]; a point
// (nearly) straight above or below gives exactly -90 or 90.
float PlvDirection(float cx, float cy, float px, float py) {
  if (std::fabs(px - cx) < 0.5f) return py < cy ? -90.0f : 90.0f;
  return static_cast<float>(std::atan2(py - cy, px - cx) * 180.0 / 3.14159265358979323846);
}

}  // namespace

template <class F>
void PlvDrawing::ForEachLayer(F&& f) {
  for (const ks::ComPtr<IKS_Layer>& layer : list_.Snapshot())
    if (ks::ComPtr<IPlvLayer> working = PlvQuery<IPlvLayer>(layer.Get())) f(working.Get());
}

float PlvDrawing::NormaliseAngle(float a) {
  if (a > 88 && a < 92) a = 90;
  if (a > -2 && a < 2) a = 0;
  if (a > -92 && a < -88) a = -90;
  if (a > 178 && a < 182) a = 180;
  if (a > -182 && a < -178) a = -180;
  if (a > 182) a -= 360;
  if (a < -182) a += 360;
  return a;
}

void PlvDrawing::ComputeBox() {
  if (!box_) {
    box_ = ks::MakeComObject<PlvBoundBox2D>();
    if (CPlover* control = LiveControl()) box_->Init(PlvOwnerVariant(control));
  }
  box_->put_Empty(VARIANT_TRUE);
  ForEachLayer([&](IPlvLayer* layer) {
    ks::ComPtr<IPlvBoundBox2D> part;
    if (SUCCEEDED(layer->GetBoundBox(part.Put())) && part) box_->UnionWith(part.Get());
  });
  // A box of no height keeps the ratio it had.
  const float h = box_->MaxY() - box_->MinY();
  if (h != 0) aspectRatio_ = (box_->MaxX() - box_->MinX()) / h;
}

void PlvDrawing::EnsureBox() {
  if (!box_ || box_->IsEmpty()) ComputeBox();
}

void PlvDrawing::BoxCorners(float* x0, float* y0, float* x1, float* y1) {
  EnsureBox();
  *x0 = box_->MinX(), *y0 = box_->MinY(), *x1 = box_->MaxX(), *y1 = box_->MaxY();
}

float PlvDrawing::SnapX(float x) const {
  CPlover* control = LiveControl();
  if (!control || !control->IsSnapToGrid() || skipSnapOnce_) return x;
  const float s = control->GetSnapStepX();
  return s > 0 ? s * std::floor((x + s / 2) / s) : x;
}

float PlvDrawing::SnapY(float y) const {
  CPlover* control = LiveControl();
  if (!control || !control->IsSnapToGrid() || skipSnapOnce_) return y;
  const float s = control->GetSnapStepY();
  return s > 0 ? s * std::floor((y + s / 2) / s) : y;
}

void PlvDrawing::InternalMoveBy(float dx, float dy) {
  EnsureBox();
  if (!locked_) {
    const float x0 = box_->MinX(), y0 = box_->MinY();
    dx = SnapX(x0 + dx) - x0;
    dy = SnapY(y0 + dy) - y0;
    ForEachLayer([&](IPlvLayer* layer) { layer->MoveBy(dx, dy); });
    box_->Offset(dx, dy);
  }
  skipSnapOnce_ = false;
}

void PlvDrawing::InternalMoveTo(float x, float y) {
  if (!locked_) {
    x = SnapX(x), y = SnapY(y);
    ForEachLayer([&](IPlvLayer* layer) { layer->MoveTo(x, y); });
    if (box_ && !box_->IsEmpty())
      box_->Offset(x - box_->MinX(), y - box_->MinY());
    else
      ComputeBox();
  }
  skipSnapOnce_ = false;
}

void PlvDrawing::InternalResizeBy(float dx, float dy) {
  EnsureBox();
  if (!locked_) {
    const float x1 = box_->MaxX(), y1 = box_->MaxY();
    dx = SnapX(x1 + dx) - x1;
    dy = SnapY(y1 + dy) - y1;
    const float w = x1 - box_->MinX() + dx, h = y1 - box_->MinY() + dy;
    if (w > 1 && h > 1) {
      ForEachLayer([&](IPlvLayer* layer) { layer->ResizeTo(w, h); });
      box_->SetMaxPoint(box_->MinX() + w, box_->MinY() + h);
    }
  }
  skipSnapOnce_ = false;
}

void PlvDrawing::InternalResizeTo(float w, float h) {
  if (!locked_ && w >= 1 && h >= 1) {
    EnsureBox();
    const float x0 = box_->MinX(), y0 = box_->MinY();
    w = SnapX(x0 + w) - x0;
    h = SnapY(y0 + h) - y0;
    ForEachLayer([&](IPlvLayer* layer) { layer->ResizeTo(w, h); });
    box_->SetMaxPoint(x0 + w, y0 + h);
  }
  skipSnapOnce_ = false;
}

// ---- IKS_PaperSpace sizes (environment units)

HRESULT PlvDrawing::get_Width(float* out) {
  if (!out) return E_POINTER;
  EnsureBox();
  *out = (box_->MaxX() - box_->MinX()) / Unit();
  return S_OK;
}

HRESULT PlvDrawing::get_Height(float* out) {
  if (!out) return E_POINTER;
  EnsureBox();
  *out = (box_->MaxY() - box_->MinY()) / Unit();
  return S_OK;
}

HRESULT PlvDrawing::put_Width(float w) {
  if (locked_) return S_OK;
  EnsureBox();
  InternalResizeTo(w * Unit(), box_->MaxY() - box_->MinY());
  return S_OK;
}

HRESULT PlvDrawing::put_Height(float h) {
  if (locked_) return S_OK;
  EnsureBox();
  InternalResizeTo(box_->MaxX() - box_->MinX(), h * Unit());
  return S_OK;
}

// ---- IPlvDrawing geometry (environment units)

HRESULT PlvDrawing::GetBoundingBox(IKS_BoundingBox2D** box) {
  if (!box) return E_POINTER;
  *box = nullptr;
  if (!IsReady()) return kPlvNotReady;
  EnsureBox();
  *box = static_cast<IKS_BoundingBox2D*>(box_.Get());
  (*box)->AddRef();
  return S_OK;
}

HRESULT PlvDrawing::MoveBy(float deltaX, float deltaY) {
  if (!IsReady()) return kPlvNotReady;
  if (!locked_) InternalMoveBy(deltaX * Unit(), deltaY * Unit());
  return S_OK;
}

HRESULT PlvDrawing::MoveTo(float nx, float ny) {
  if (!IsReady()) return kPlvNotReady;
  if (!locked_) InternalMoveTo(nx * Unit(), ny * Unit());
  return S_OK;
}

HRESULT PlvDrawing::ResizeBy(float deltaX, float deltaY) {
  if (locked_) return S_OK;
  if (!IsReady()) return kPlvNotReady;
  InternalResizeBy(deltaX * Unit(), deltaY * Unit());
  return S_OK;
}

HRESULT PlvDrawing::ResizeTo(float nx, float ny) {
  if (!IsReady()) return kPlvNotReady;
  if (locked_) return S_OK;
  const float w = nx * Unit();
  const float h = aspectLocked_ && aspectRatio_ != 0 ? w / aspectRatio_ : ny * Unit();
  InternalResizeTo(w, h);
  return S_OK;
}

HRESULT PlvDrawing::RotateBy(float ox, float oy, float nx, float ny) {
  if (!IsReady()) return kPlvNotReady;
  const float u = Unit();
  return Rotate(ox * u, oy * u, nx * u, ny * u);
}

HRESULT PlvDrawing::RotateAngle(float angle) {
  if (locked_) return S_OK;
  angle_ = NormaliseAngle(angle_ + angle);
  ComputeBox();
  if (CPlover* control = LiveControl()) control->RedrawNow();
  return S_OK;
}

// ---- IPlvResize (millimetres)

HRESULT PlvDrawing::Move(float deltaX, float deltaY) {
  if (!IsReady()) return kPlvNotReady;
  if (!locked_) InternalMoveTo(deltaX, deltaY);
  return S_OK;
}

HRESULT PlvDrawing::Resize(float nx, float ny) {
  if (!IsReady()) return kPlvNotReady;
  if (!locked_) InternalResizeTo(nx, ny);
  return S_OK;
}

HRESULT PlvDrawing::Rotate(float ox, float oy, float nx, float ny) {
  if (!IsReady()) return kPlvNotReady;
  if (locked_) return S_OK;
  EnsureBox();
  float cx = 0, cy = 0;
  box_->GetCenterPoint(&cx, &cy);
  angle_ = NormaliseAngle(angle_ + PlvDirection(cx, cy, nx, ny) - PlvDirection(cx, cy, ox, oy));
  return S_OK;
}

// The handle resizes, hit tests and snapping on turned drawings are not
// built yet.
HRESULT PlvDrawing::ResizeNW(float, float) { return E_NOTIMPL; }
HRESULT PlvDrawing::ResizeSE(float, float) { return E_NOTIMPL; }
HRESULT PlvDrawing::ResizeNE(float, float) { return E_NOTIMPL; }
HRESULT PlvDrawing::ResizeSW(float, float) { return E_NOTIMPL; }
HRESULT PlvDrawing::ResizeN(float, float) { return E_NOTIMPL; }
HRESULT PlvDrawing::ResizeS(float, float) { return E_NOTIMPL; }
HRESULT PlvDrawing::ResizeW(float, float) { return E_NOTIMPL; }
HRESULT PlvDrawing::ResizeE(float, float) { return E_NOTIMPL; }
HRESULT PlvDrawing::Picking(float, float, VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT PlvDrawing::PickingHandle(float, float, int*) { return E_NOTIMPL; }
HRESULT PlvDrawing::FindSnapPoint(float, float, float*, float*, VARIANT_BOOL*) { return E_NOTIMPL; }

// ---- the transform bracket

HRESULT PlvDrawing::BeginTransform() {
  EnsureBox();
  savedW_ = box_->MaxX() - box_->MinX();
  savedH_ = box_->MaxY() - box_->MinY();
  transforming_ = true;
  return S_OK;
}

HRESULT PlvDrawing::EndTransform() {
  if (!transforming_) return S_OK;
  transforming_ = false;
  EnsureBox();
  const float w = box_->MaxX() - box_->MinX(), h = box_->MaxY() - box_->MinY();
  // A zero saved width gives no factor to divide by: the calibration stays.
  if (w != savedW_ && h != savedH_ && aspectLocked_ && savedW_ != 0 && w != 0) calibration_ /= (w / savedW_);
  return S_OK;
}

}  // namespace plover
