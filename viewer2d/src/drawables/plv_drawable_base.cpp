// PlvDrawableBase: binding, readiness, the box kept in step, and the loads'
// common checks.
#include "viewer2d/src/drawables/plv_drawable_base.h"

#include "platform/com/bstr.h"
#include "platform/com/com_guard.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/control/plover_module.h"
#include "viewer2d/src/documents/plv_owner.h"
#include "viewer2d/src/drawables/plv_image_files.h"

namespace plover {

// Leaves the outputs unwritten; SnapNear then answers (0, 0) and VARIANT_FALSE with S_OK.
bool PlvDrawableBase::NearestSnapPoint(float, float, float*, float*) { return false; }

// control_ is a plain pointer with no reference held, so it is looked up among the live controls
// before each use.
CPlover* PlvDrawableBase::LiveControl() const { return control_ ? FindLiveControl(control_) : nullptr; }

bool PlvDrawableBase::Usable() const {
  CPlover* control = LiveControl();
  return alive_ && ready_ && control && control->Ready();
}

// A box that does not exist yet is not made here; the first request for it builds it from these
// values. Readiness is untouched, so a drawable without a layer still cannot render.
void PlvDrawableBase::Loaded(float width, float height) {
  x_ = 0, y_ = 0, width_ = width, height_ = height;
  alive_ = true;
  if (box_) UpdateBoundBox();
}

void PlvDrawableBase::SetRectangle(float x, float y, float width, float height) {
  x_ = x, y_ = y, width_ = width, height_ = height;
  UpdateBoundBox();
}

void PlvDrawableBase::UpdateBoundBox() {
  if (!box_) {
    box_ = ks::MakeComObject<PlvBoundBox2D>();
    if (!box_) return;
    // Without a live control the box is still made and reports millimetres; InitOwner binds it
    // later.
    if (CPlover* control = LiveControl()) box_->Init(PlvOwnerVariant(control));
  }
  // The corners are set one after the other, so the flag can be true in between. Going from 0..10
  // to 20..30, the new minimum 20 first meets the old maximum 10; SetMaxPoint settles it. A
  // negative width or height leaves the box empty.
  box_->put_Empty(VARIANT_TRUE);
  box_->SetMinPoint(x_, y_);
  box_->SetMaxPoint(x_ + width_, y_ + height_);
}

void PlvDrawableBase::DeleteWorkingCopy() {
  PlvDeleteFile(workingCopy_);
  // Forgetting the path makes a second call do nothing, as PlvDeleteFile skips an empty one.
  workingCopy_.clear();
}

// Here res may be null. A failed lookup keeps the earlier binding.
HRESULT PlvDrawableBase::InitOwner(const VARIANT& owner, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  CPlover* control = PlvOwnerFromVariant(owner);
  if (!control) return E_INVALIDARG;
  control_ = control;
  // Owner and layer may arrive in either order: whichever comes second, here or in BindLayer,
  // makes the drawable ready.
  if (layer_) ready_ = true;
  if (box_) box_->Init(PlvOwnerVariant(control));
  if (res) *res = VARIANT_TRUE;
  return S_OK;
}

HRESULT PlvDrawableBase::RenderNow() {
  // This check comes first because the lambda dereferences LiveControl() without testing it.
  if (!Usable()) return kPlvNotReady;
  return ks::Guarded([&] {
    Draw(*LiveControl());
    return S_OK;
  });
}

HRESULT PlvDrawableBase::BindLayer(IKS_Layer* layer) {
  // The layer is kept without a reference. Binding null makes the drawable not ready again.
  layer_ = layer;
  ready_ = layer_ && control_;
  return S_OK;
}

// The caller gets a counted reference to the drawable's own box, not a copy, so changes made
// through it show in picking and in later moves.
HRESULT PlvDrawableBase::HandOutBox(IPlvBoundBox2D** box) {
  if (!box) return E_POINTER;
  *box = nullptr;
  if (!Usable()) return kPlvNotReady;
  if (!box_) UpdateBoundBox();
  if (!box_) return E_OUTOFMEMORY;
  *box = static_cast<IPlvBoundBox2D*>(box_.Get());
  (*box)->AddRef();
  return S_OK;
}

HRESULT PlvDrawableBase::HandOutKsBox(IKS_BoundingBox2D** box) {
  if (!box) return E_POINTER;
  *box = nullptr;
  // Unlike HandOutBox this does not ask for Usable(), so a host can read the box before the
  // drawable is bound.
  if (!box_) UpdateBoundBox();
  if (!box_) return E_OUTOFMEMORY;
  *box = static_cast<IKS_BoundingBox2D*>(box_.Get());
  (*box)->AddRef();
  return S_OK;
}

// A miss is S_OK with VARIANT_FALSE; an error code means that the drawable could not be tested.
HRESULT PlvDrawableBase::PickAt(float x, float y, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  if (!Usable()) return kPlvNotReady;
  if (!box_) UpdateBoundBox();
  if (box_) box_->Contains(x, y, res);
  return S_OK;
}

HRESULT PlvDrawableBase::Move(float dx, float dy) {
  if (!Usable()) return kPlvNotReady;
  x_ += dx, y_ += dy;
  // An existing box is shifted, not rebuilt. A box made now already includes dx and dy, because x_
  // and y_ were updated first.
  if (box_)
    box_->Offset(dx, dy);
  else
    UpdateBoundBox();
  return S_OK;
}

// Only the maximum corner moves. A box 10..110 grown by -20 becomes 10..90; by -120 it becomes
// 10..-10, which is empty.
HRESULT PlvDrawableBase::Grow(float dw, float dh) {
  if (!Usable()) return kPlvNotReady;
  width_ += dw, height_ += dh;
  if (box_)
    box_->Set(box_->MinX(), box_->MinY(), box_->MaxX() + dw, box_->MaxY() + dh);
  else
    UpdateBoundBox();
  return S_OK;
}

HRESULT PlvDrawableBase::Place(float x, float y) {
  if (!Usable()) return kPlvNotReady;
  x_ = x, y_ = y;
  // Shifts by the distance from the box's present minimum, which keeps its size: from 10 to 25 is
  // an offset of 15.
  if (box_)
    box_->Offset(x - box_->MinX(), y - box_->MinY());
  else
    UpdateBoundBox();
  return S_OK;
}

HRESULT PlvDrawableBase::Size(float w, float h) {
  if (!Usable()) return kPlvNotReady;
  width_ = w, height_ = h;
  if (box_)
    box_->Set(box_->MinX(), box_->MinY(), box_->MinX() + w, box_->MinY() + h);
  else
    UpdateBoundBox();
  return S_OK;
}

HRESULT PlvDrawableBase::DeleteNow() {
  // The picture goes first, while the hook can still reach the control and the layer. Afterwards
  // the box and size remain, but a new load needs InitOwner again.
  DropImage();
  control_ = nullptr;
  layer_ = nullptr;
  ready_ = false;
  alive_ = false;
  return S_OK;
}

HRESULT PlvDrawableBase::SnapNear(float x, float y, float* sx, float* sy, VARIANT_BOOL* res) {
  if (!sx || !sy || !res) return E_POINTER;
  *res = VARIANT_FALSE;
  *sx = 0, *sy = 0;
  // The hook writes to locals, so whatever it leaves there when it returns false does not reach
  // the caller.
  float px = 0, py = 0;
  if (NearestSnapPoint(x, y, &px, &py)) {
    *sx = px, *sy = py;
    *res = VARIANT_TRUE;
  }
  return S_OK;
}

HRESULT PlvDrawableBase::LoadFile(BSTR fileName, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  // A load needs only a live control; neither a layer nor a ready control is asked for.
  if (!LiveControl()) return kPlvNotReady;
  return ks::Guarded([&] { return LoadFromFile(fileName ? std::u16string(fileName) : std::u16string(), res); });
}

HRESULT PlvDrawableBase::LoadStream(IStorage* storage, BSTR name, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  if (!LiveControl()) return kPlvNotReady;
  // An unbound drawable is reported before a missing storage.
  if (!storage) return E_INVALIDARG;
  return ks::Guarded(
      [&] { return LoadFromStorage(storage, name ? std::u16string(name) : std::u16string(), res); });
}

HRESULT PlvDrawableBase::HandOutSourceName(BSTR* name) const {
  if (!name) return E_POINTER;
  return ks::Guarded([&] {
    *name = ks::NewBstr(sourceName_);
    return S_OK;
  });
}

}  // namespace plover
