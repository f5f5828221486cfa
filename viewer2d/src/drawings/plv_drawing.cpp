// PlvDrawing: identity, binding, the page, layers from images and
// snapshots, selection and picking, visibility and names, clearing.
#include "viewer2d/src/drawings/plv_drawing.h"

#include <cwctype>
#include <string>

#include "platform/base/resources.h"
#include "platform/com/bstr.h"
#include "platform/com/com_guard.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/control/plover_module.h"
#include "viewer2d/src/documents/plv_owner.h"
#include "viewer2d/src/drawables/plv_orbis_snapshot.h"
#include "viewer2d/src/drawings/plv_creators.h"
#include "viewer2d/src/drawings/plv_move_timers.h"
#include "viewer2d/src/drawings/plv_object_ids.h"
#include "viewer2d/src/drawings/plv_query.h"

namespace plover {

namespace {

// ".emf" or ".wmf", in any case.
bool PlvIsMetafileName(ks::wstring_view name) {
  // The dot must come after the last slash, or it belongs to a folder: in "C:\a.emf\plan" the dot
  // is at 4 and the last slash at 8, so the name has no extension.
  const size_t dot = name.find_last_of(u'.');
  const size_t slash = name.find_last_of(u"/\\");
  if (dot == ks::wstring_view::npos || (slash != ks::wstring_view::npos && dot < slash)) return false;
  std::u16string ext(name.substr(dot));
  for (char16_t& c : ext)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return ext == u".emf" || ext == u".wmf";
}

}  // namespace

// The id is taken once and also makes the default name, so id 7 gives "Drawing(7)". The address of
// PlvNextObjectId serves to find the module this code is in, so that the resource is looked up
// there and not in the host program.
PlvDrawing::PlvDrawing()
    : id_(PlvNextObjectId()),
      pin_(MAKEINTRESOURCEW(121), RT_RCDATA, ks::ModuleHandleOf(reinterpret_cast<const void*>(&PlvNextObjectId))) {
  name_ = u"Drawing(" + ks::ToUtf16(std::to_string(id_)) + u")";
}

PlvDrawing::~PlvDrawing() {
  // The timer is stopped first, so that no move step meets a drawing whose layers and page are
  // gone. Clear leaves box_ and transformation_ alone, which is why they are released separately
  // here.
  PlvStopMoveTimer(moveTimer_);
  Clear();
  box_ = nullptr;
  transformation_ = nullptr;
}

// control_ does not keep the control alive, so it is looked up among the live ones at each use. Go
// through this method and test for null instead of using control_ directly, as the control may be
// gone before the drawing.
CPlover* PlvDrawing::LiveControl() const { return control_ ? FindLiveControl(control_) : nullptr; }

// Null while the control is loading as well, so changes made during a load raise no events through
// it. Use LiveControl where the control is needed regardless of loading.
CPlover* PlvDrawing::EventControl() const {
  CPlover* control = LiveControl();
  return control && !control->Loading() ? control : nullptr;
}

bool PlvDrawing::IsReady() const {
  CPlover* control = LiveControl();
  return ready_ && control && control->Ready();
}

// Without a live control the unit is 1, so scaling by it leaves lengths unchanged.
float PlvDrawing::Unit() const {
  CPlover* control = LiveControl();
  return control ? static_cast<float>(control->PageUnit()) : 1.0f;
}

// ---- IKS_PaperSpace

HRESULT PlvDrawing::get_Layers(IKS_Layers** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  CPlover* control = LiveControl();
  // Needs a ready control but, unlike IsReady, no page. The caller's pointer is already null when
  // this refuses.
  if (!Initialised() || !control || !control->Ready()) return kPlvNotReady;
  *out = static_cast<IKS_Layers*>(layers_.Get());
  (*out)->AddRef();
  return S_OK;
}

// The IKS_PaperSpace members forward to the IPlvDrawing ones, so both faces share one state, and
// put_Name raises the same events as SetName.
HRESULT PlvDrawing::get_Name(BSTR* out) { return GetName(out); }
HRESULT PlvDrawing::put_Name(BSTR name) { return SetName(name); }

HRESULT PlvDrawing::get_ID(LONG* out) { return GetID(out); }

// ---- IKS_PaperSpace2

HRESULT PlvDrawing::get_Position(_KS_PointStruct* out) {
  if (!out) return E_POINTER;
  out->x = importX_;
  out->y = importY_;
  return S_OK;
}

HRESULT PlvDrawing::put_Position(_KS_PointStruct p) {
  // Only the import position is recorded; the drawing's box does not move.
  importX_ = static_cast<float>(p.x);
  importY_ = static_cast<float>(p.y);
  return S_OK;
}

HRESULT PlvDrawing::get_Transformation(IKS_Transform** out) {
  if (!out) return E_POINTER;
  *out = transformation_.Get();
  // The caller owns the added reference. With no transformation set, the answer is null with S_OK.
  if (*out) (*out)->AddRef();
  return S_OK;
}

HRESULT PlvDrawing::put_Transformation(IKS_Transform* xform) {
  // Null is accepted but changes nothing: the earlier transformation stays.
  if (!xform) return S_OK;
  transformation_ = PlvQuery<IKS_Transform>(xform);
  return S_OK;
}

// A drawing keeps nothing to page out: accepted and ignored.
HRESULT PlvDrawing::SaveDataOnCache(BSTR) { return S_OK; }

// ---- binding and the page

HRESULT PlvDrawing::Init(VARIANT control, VARIANT_BOOL* res) {
  if ((control.vt & 0x1A) == 0 || !control.byref) return E_INVALIDARG;
  // Only a live control of the module is taken.
  CPlover* owner = PlvOwnerFromVariant(control);
  if (!owner) return E_INVALIDARG;
  control_ = owner;
  // A caller may still hold the old collection, which has pointers to this drawing and its list.
  // It is unbound before being replaced, so it cannot reach the list that the new collection uses.
  if (layers_) layers_->Bind(nullptr, nullptr, nullptr);
  layers_ = ks::MakeComObject<PlvLayers>();
  list_.RemoveAll();
  layers_->Bind(control_, static_cast<IPlvDrawing*>(this), &list_);
  // A page set before a repeated Init still counts; otherwise the drawing becomes ready only in
  // SetPage.
  ready_ = Initialised() && page_;
  if (!box_) {
    box_ = ks::MakeComObject<PlvBoundBox2D>();
    box_->Init(PlvOwnerVariant(control_));
  }
  box_->put_Empty(VARIANT_TRUE);
  if (res) *res = VARIANT_TRUE;
  return S_OK;
}

HRESULT PlvDrawing::SetPage(IPlvDocPage* page) {
  CPlover* control = LiveControl();
  if (!Initialised() || !control || !control->Ready()) return kPlvNotReady;
  page_ = page;
  // Starts as the opposite of the camera's angle: 0.5 there gives -0.5 here. A pending rectangle
  // replaces it further down with its own angle.
  angle_ = -control->Camera().Angle();
  ready_ = page != nullptr;
  // A size and place may have been left waiting for a page. They are applied only when both sides
  // are above zero, which also keeps the division for the aspect ratio valid.
  if (pendingW_ > 0 && pendingH_ > 0) {
    if (!box_) {
      box_ = ks::MakeComObject<PlvBoundBox2D>();
      box_->Init(PlvOwnerVariant(control));
    }
    box_->put_Empty(VARIANT_TRUE);
    // Set takes two corners, not a size: place (10, 20) with size 100 by 50 gives (10, 20) to
    // (110, 70).
    box_->Set(pendingX_, pendingY_, pendingX_ + pendingW_, pendingY_ + pendingH_);
    // The lock is lifted while the waiting size and place are applied, then put back, so a locked
    // drawing can still be placed on its page.
    const bool locked = locked_;
    locked_ = false;
    // Set before the resize, so that it works with the ratio of the waiting rectangle: 100 by 50
    // gives 2.
    aspectRatio_ = pendingW_ / pendingH_;
    InternalResizeTo(pendingW_, pendingH_);
    // Comes after the resize and before the move, so the move runs with the final angle.
    angle_ = pendingAngle_;
    InternalMoveTo(pendingX_, pendingY_);
    locked_ = locked;
    pendingX_ = pendingY_ = 0;
  }
  return S_OK;
}

HRESULT PlvDrawing::GetPage(IPlvDocPage** page) {
  if (!page) return E_POINTER;
  *page = page_;
  // The caller must release the page. A drawing with no page answers null with S_OK.
  if (page_) page_->AddRef();
  return S_OK;
}

// ---- selection and picking

HRESULT PlvDrawing::Select(VARIANT_BOOL flag, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  const bool want = flag == VARIANT_TRUE;
  // Nothing to change, so the page is not told again.
  if ((selected_ && want) || (!selected_ && flag == 0)) {
    *res = VARIANT_TRUE;
    return S_OK;
  }
  // The flag is set before the page is told, so the page already sees the new state if it asks
  // during the call.
  selected_ = want;
  if (ks::ComPtr<IPlvDocPagePrivate> page = PlvQuery<IPlvDocPagePrivate>(page_))
    page->SetSelectedDrawing(want ? static_cast<IPlvDrawing*>(this) : nullptr, res);
  return S_OK;
}

HRESULT PlvDrawing::Pick(VARIANT_BOOL flag, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  const bool want = flag == VARIANT_TRUE;
  if ((picked_ && want) || (!picked_ && flag == 0)) {
    *res = VARIANT_TRUE;
    return S_OK;
  }
  picked_ = want;
  // The picker keeps the picked drawing; an unpicked one leaves its record.
  if (CPlover* control = LiveControl()) {
    // Unpicking clears the picker's record only if it names this drawing, so another drawing
    // picked in the meantime stays picked. The comparison uses the IPlvDrawing face because an
    // object's interface pointers can differ in address.
    PlvPicker& picker = control->Picker();
    if (want)
      picker.SetPickedDrawing(this);
    else if (picker.PickedDrawing() == static_cast<IPlvDrawing*>(this))
      picker.SetPickedDrawing(nullptr);
  }
  return S_OK;
}

HRESULT PlvDrawing::SetSelectFlag(VARIANT_BOOL flag) {
  // Changes the flag alone and does not tell the page, unlike Select. Code that the page runs
  // while changing the selection can therefore call it without starting another round.
  selected_ = flag == VARIANT_TRUE;
  return S_OK;
}

// ---- flags, names, visibility

HRESULT PlvDrawing::GetID(LONG* id) {
  if (!id) return E_POINTER;
  *id = id_;
  return S_OK;
}

HRESULT PlvDrawing::GetName(BSTR* name) {
  if (!name) return E_POINTER;
  *name = ks::NewBstr(name_);
  return S_OK;
}

HRESULT PlvDrawing::SetName(BSTR name) {
  name_ = std::u16string(ks::BstrView(name));
  // The name is stored in any case, but the two events need a control that is not loading.
  // Editing-complete goes out before renamed, and only the latter carries the new name.
  if (CPlover* control = EventControl()) {
    control->FireEvent(kPloverEventDrawingEditingComplete, {ks::Variant(static_cast<int32_t>(id_))});
    control->FireEvent(kPloverEventDrawingRenamed,
                       {ks::Variant(static_cast<int32_t>(id_)), ks::Variant(ks::wstring_view(name_))});
  }
  return S_OK;
}

HRESULT PlvDrawing::GetVisible(VARIANT_BOOL* visible) {
  if (!visible) return E_POINTER;
  *visible = visible_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT PlvDrawing::SetVisible(VARIANT_BOOL visible) {
  visible_ = visible == VARIANT_TRUE;
  // Uses LiveControl, so the event is also raised during a load, and even when the value did not
  // change.
  if (CPlover* control = LiveControl())
    control->FireEvent(kPloverEventUpdateDrawing, {ks::Variant(static_cast<int32_t>(id_))});
  return S_OK;
}

HRESULT PlvDrawing::PreserveAspectRatio(VARIANT_BOOL flag) {
  aspectLocked_ = flag == VARIANT_TRUE;
  return S_OK;
}

HRESULT PlvDrawing::SetLock(VARIANT_BOOL lock) {
  locked_ = lock == VARIANT_TRUE;
  return S_OK;
}

HRESULT PlvDrawing::GetLock(VARIANT_BOOL* lock) {
  if (!lock) return E_POINTER;
  *lock = locked_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT PlvDrawing::IsSnapshot(VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = isSnapshot_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT PlvDrawing::SetCalibrationFactor(double factor) {
  calibration_ = factor;
  // The factor is kept even without a live control; with one, the view is redrawn at once.
  if (CPlover* control = LiveControl()) control->RedrawNow();
  return S_OK;
}

HRESULT PlvDrawing::GetCalibrationFactor(double* factor) {
  if (!factor) return E_POINTER;
  *factor = calibration_;
  return S_OK;
}

// ---- z-order and deletion through the page

HRESULT PlvDrawing::SendBack(VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  // A drawing on no page answers S_OK with a false result. The page is given the IKS_PaperSpace
  // face here, whereas DeleteDrawing takes the IPlvDrawing one.
  return page_ ? page_->SendDrawingBack(static_cast<IKS_PaperSpace*>(this), res) : S_OK;
}
HRESULT PlvDrawing::SendFront(VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  return page_ ? page_->SendDrawingFront(static_cast<IKS_PaperSpace*>(this), res) : S_OK;
}
HRESULT PlvDrawing::SendBackward(VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  return page_ ? page_->SendDrawingBackward(static_cast<IKS_PaperSpace*>(this), res) : S_OK;
}
HRESULT PlvDrawing::SendForward(VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  return page_ ? page_->SendDrawingForward(static_cast<IKS_PaperSpace*>(this), res) : S_OK;
}

HRESULT PlvDrawing::Delete(VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  ks::ComPtr<PlvDrawing> self(this);  // the page may release its reference
  if (page_) page_->DeleteDrawing(static_cast<IPlvDrawing*>(this), res);
  // From here LiveControl answers null, so whoever still holds the object can no longer reach the
  // control or raise its events through it.
  control_ = nullptr;
  ready_ = false;
  return S_OK;
}

HRESULT PlvDrawing::Clear() {
  // Deselecting everything in the control belongs to the selection code;
  // until it exists the drawing drops its own flags.
  selected_ = picked_ = false;
  fastMap_.reset();
  // Walks a copy, so a layer's Delete may change list_ without upsetting the loop. The copy's
  // references also keep each layer alive until its Delete has returned.
  for (const ks::ComPtr<IKS_Layer>& layer : list_.Snapshot())
    if (ks::ComPtr<IPlvLayer> working = PlvQuery<IPlvLayer>(layer.Get())) working->Delete();
  list_.RemoveAll();
  // The collection may outlive the drawing in a caller's hands, so its pointers to this object and
  // to list_ are cut before it is released.
  if (layers_) layers_->Bind(nullptr, nullptr, nullptr);
  layers_ = nullptr;
  page_ = nullptr;
  ready_ = false;
  return S_OK;
}

// ---- layers from images and snapshots

HRESULT PlvDrawing::AddImageLayer(BSTR fileName, IStorage* storage, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  CPlover* control = LiveControl();
  if (!Initialised() || !control) return kPlvNotReady;
  // Building strings and objects can throw, and a C++ exception must not leave a COM method, hence
  // the guard around the work.
  return ks::Guarded([&] {
    ks::ComPtr<IKS_Layer> layer = PlvCreateLayer(control);
    // The count is taken before the new layer joins, so the first one is "layer0".
    const std::u16string name = u"layer" + ks::ToUtf16(std::to_string(list_.Count()));
    layer->put_Name(ks::Bstr(ks::wstring_view(name)));
    // The name alone decides the drawable's class; the contents are not looked at.
    ks::ComPtr<IKS_RasterImage> drawable = PlvIsMetafileName(ks::BstrView(fileName))
                                               ? PlvCreateDrawableMetafile(control)
                                               : PlvCreateDrawableRaster(control);
    // The load's outcome goes to *res only. The layer joins the drawing either way and the method
    // returns S_OK, so callers have to read *res to learn whether the image loaded.
    if (storage)
      drawable->LoadImageFromStorage(storage, fileName, res);
    else
      drawable->LoadImage(fileName, res);
    ks::ComPtr<IKS_Drawables> drawables;
    // The drawable goes into the layer before the layer goes into the drawing, so the layer is
    // already filled when the collection receives it.
    if (SUCCEEDED(layer->get_Drawables(drawables.Put())) && drawables)
      drawables->Add(PlvDispatchVariant(drawable.Get()));
    layers_->Add(PlvDispatchVariant(layer.Get()));
    return S_OK;
  });
}

HRESULT PlvDrawing::LoadImageW(BSTR fileName, VARIANT_BOOL* res) { return AddImageLayer(fileName, nullptr, res); }

HRESULT PlvDrawing::LoadImageFromStorage(IStorage* storage, BSTR fileName, VARIANT_BOOL* res) {
  // Refused here because AddImageLayer takes a null storage to mean a plain file.
  if (!storage) return E_INVALIDARG;
  return AddImageLayer(fileName, storage, res);
}

HRESULT PlvDrawing::LoadSnapshot(IDispatch* xv, BSTR sourceID, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  CPlover* control = LiveControl();
  if (!Initialised() || !control) return kPlvNotReady;
  return ks::Guarded([&] {
    ks::ComPtr<IKS_Layer> layer = PlvCreateLayer(control);
    // Made directly because Load is called on the concrete class, while PlvCreateSnapshotDrawable
    // hands out only an IKS_RasterImage.
    ks::ComPtr<PlvOrbisSnapshot> snapshot = ks::MakeComObject<PlvOrbisSnapshot>();
    VARIANT_BOOL ok = VARIANT_FALSE;
    snapshot->Init(PlvOwnerVariant(control), &ok);
    snapshot->Load(xv, sourceID, &ok);
    // Unlike AddImageLayer, a failed load adds nothing: the layer and snapshot are released on
    // return, and the caller sees S_OK with a false result.
    if (ok != VARIANT_TRUE) return S_OK;
    ks::ComPtr<IKS_Drawables> drawables;
    if (SUCCEEDED(layer->get_Drawables(drawables.Put())) && drawables)
      drawables->Add(PlvDispatchVariant(static_cast<IKS_RasterImage*>(snapshot.Get())));
    layers_->Add(PlvDispatchVariant(layer.Get()));
    // Set only once the layer has been handed over, so a failed load does not mark the drawing as
    // a snapshot.
    isSnapshot_ = true;
    *res = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT PlvDrawing::SaveBinariesTo(BSTR destDir, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  ks::Bstr root{ks::wstring_view(name_)};
  for (const ks::ComPtr<IKS_Layer>& layer : list_.Snapshot()) {
    ks::ComPtr<IPlvLayer> working = PlvQuery<IPlvLayer>(layer.Get());
    VARIANT_BOOL saved = VARIANT_FALSE;
    // Each layer is tried as a raster first and as EMF only if that fails. The drawing's name is
    // passed as the root for every layer.
    if (working) working->SaveAsRaster(root.Get(), destDir, &saved);
    if (working && saved != VARIANT_TRUE) working->SaveAsEMF(root.Get(), destDir, &saved);
    // The first layer that neither form can save ends the walk with a false result; files written
    // for earlier layers stay. A drawing without layers reports success.
    if (saved != VARIANT_TRUE) return S_OK;
  }
  *res = VARIANT_TRUE;
  return S_OK;
}

// Accepted and ignored (res is not written): text fragments are read by the
// factories' own parser.
HRESULT PlvDrawing::LoadXMLText(BSTR, IPlvContext*, VARIANT_BOOL*) { return S_OK; }


}  // namespace plover
