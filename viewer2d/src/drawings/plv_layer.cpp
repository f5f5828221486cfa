// PlvLayer: binding, drawing, hit tests, moves and resizes, snapping,
// recolouring, visibility, names, deletion and the image files.
#include "viewer2d/src/drawings/plv_layer.h"

#include <cmath>

#include "platform/com/bstr.h"
#include "platform/com/com_guard.h"
#include "platform/gdi/device_context.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/metafile.h"
#include "platform/ui/paint.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/control/plover_module.h"
#include "viewer2d/src/documents/plv_owner.h"
#include "viewer2d/src/drawings/plv_object_ids.h"
#include "viewer2d/src/drawings/plv_query.h"

namespace plover {

namespace {

// A COLORREF (0x00BBGGRR) as an opaque ARGB colour and back.
uint32_t PlvArgbOf(ULONG colorref) {
  // Red and blue trade places and the top byte is replaced by full opacity. COLORREF 0x00FF8000
  // has r 0x00, g 0x80 and b 0xFF, which gives 0xFF0080FF.
  const uint32_t r = colorref & 0xFF, g = (colorref >> 8) & 0xFF, b = (colorref >> 16) & 0xFF;
  return 0xFF000000u | r << 16 | g << 8 | b;
}
ULONG PlvColorrefOf(uint32_t argb) {
  // The alpha is dropped, so the result has a zero top byte, as a COLORREF should: 0xFF0080FF goes
  // back to 0x00FF8000.
  const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  return r | g << 8 | b << 16;
}

// A new GUID in registry form, 38 characters.
std::u16string PlvNewGuidText() {
  GUID guid{};
  CoCreateGuid(&guid);
  return ks::FormatGuid(guid);
}

}  // namespace

PlvLayer::PlvLayer() : id_(PlvNextObjectId()) {}

PlvLayer::~PlvLayer() {
  // The collection object may be held by a client beyond this layer's life, and it was bound to
  // this layer and its list_. Delete unbinds it before those members go away.
  Delete();
  box_ = nullptr;
}

// ---- IKS_Layer

HRESULT PlvLayer::get_Name(BSTR* out) {
  if (!out) return E_POINTER;
  *out = ks::NewBstr(name_);
  return S_OK;
}

HRESULT PlvLayer::put_Name(BSTR name) {
  name_ = std::u16string(ks::BstrView(name));
  Fire(kPloverEventLayerRenamed, true);
  return S_OK;
}

HRESULT PlvLayer::get_Drawables(IKS_Drawables** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // There is no collection before Init or after Delete. On success the caller receives a reference
  // of its own to release.
  if (!hasCollection_ || !drawables_) return kPlvNotReady;
  *out = static_cast<IKS_Drawables*>(drawables_.Get());
  (*out)->AddRef();
  return S_OK;
}

HRESULT PlvLayer::get_Attributes(IKS_Attributes**) { return E_NOTIMPL; }
HRESULT PlvLayer::get_Transform(IKS_Transform**) { return E_NOTIMPL; }
HRESULT PlvLayer::put_Transform(IKS_Transform*) { return E_NOTIMPL; }

HRESULT PlvLayer::get_Visible(VARIANT_BOOL* out) {
  if (!out) return E_POINTER;
  *out = visible_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// This only stores the flag. SetVisible is the call that also rebuilds the drawing's fast map and
// raises the event.
HRESULT PlvLayer::put_Visible(VARIANT_BOOL visible) {
  visible_ = visible == VARIANT_TRUE;
  return S_OK;
}

HRESULT PlvLayer::get_ID(LONG* out) { return GetID(out); }

// The object model's export and paging calls are accepted and ignored: a
// layer of the control receives metafiles, it does not render itself into
// one (no file is written), and it keeps nothing to page out.
HRESULT PlvLayer::SaveToEmf(double, double, double, double, BSTR) { return S_OK; }
HRESULT PlvLayer::SaveDataOnCache(BSTR) { return S_OK; }

// ---- IPlvLayer: binding and state

HRESULT PlvLayer::Init(VARIANT owner, VARIANT_BOOL*) {
  // Each Init starts with a new collection over an emptied list, so drawables have to be added
  // after it.
  drawables_ = ks::MakeComObject<PlvDrawables>();
  list_.RemoveAll();
  // Only a live control of the module is taken as the owner.
  control_ = PlvOwnerFromVariant(owner);
  // The collection works directly on list_, which is why the other methods here see what is added
  // through it.
  drawables_->Bind(control_, static_cast<IKS_Layer*>(this), &list_);
  hasCollection_ = true;
  // SetDrawing may have been called before Init; the pointer it stored is picked up here.
  hasDrawing_ = drawing_ != nullptr;
  return S_OK;
}

// The drawing is kept as a plain pointer without a reference, so the layer does not keep its
// drawing alive. Before Init only the pointer is stored.
HRESULT PlvLayer::SetDrawing(IPlvDrawing* drawing) {
  drawing_ = drawing;
  if (drawables_) {
    hasCollection_ = true;
    if (drawing) hasDrawing_ = true;
  }
  return S_OK;
}

bool PlvLayer::Ready() const {
  if (!hasCollection_ || !hasDrawing_ || !control_) return false;
  // control_ is a plain pointer too, so it is looked up among the live controls before each use
  // instead of being followed directly.
  CPlover* control = FindLiveControl(control_);
  return control && control->Ready();
}

// Null here silences Fire, which covers a layer without a control, a control that is gone and one
// that is loading a document.
CPlover* PlvLayer::EventControl() const {
  CPlover* control = control_ ? FindLiveControl(control_) : nullptr;
  return control && !control->Loading() ? control : nullptr;
}

// Listeners get the layer's ID, followed by its name when withName is set.
void PlvLayer::Fire(DISPID id, bool withName) {
  CPlover* control = EventControl();
  if (!control) return;
  if (withName)
    control->FireEvent(id, {ks::Variant(static_cast<int32_t>(id_)), ks::Variant(ks::wstring_view(name_))});
  else
    control->FireEvent(id, {ks::Variant(static_cast<int32_t>(id_))});
}

void PlvLayer::RebuildDrawingFastMap() {
  // A layer without a drawing, or in one that lacks the private interface, has no map to rebuild
  // and nothing happens.
  if (ks::ComPtr<IPlvDrawingPrivate> drawing = PlvQuery<IPlvDrawingPrivate>(drawing_)) drawing->CreateFastMap();
}

void PlvLayer::MakeBox() {
  if (box_) {
    // An existing box is emptied and refilled, not replaced, so a box already handed out by
    // GetBoundBox goes on describing this layer.
    box_->put_Empty(VARIANT_TRUE);
  } else {
    box_ = ks::MakeComObject<PlvBoundBox2D>();
    if (CPlover* control = control_ ? FindLiveControl(control_) : nullptr) box_->Init(PlvOwnerVariant(control));
  }
  for (const ks::ComPtr<IKS_Drawable>& d : list_.Snapshot()) {
    ks::ComPtr<IPlvDrawable> working = PlvQuery<IPlvDrawable>(d.Get());
    ks::ComPtr<IPlvBoundBox2D> part;
    // A drawable that cannot give its box adds nothing to the union.
    if (working && SUCCEEDED(working->GetBoundBox(part.Put())) && part) box_->UnionWith(part.Get());
  }
}

HRESULT PlvLayer::GetBoundBox(IPlvBoundBox2D** box) {
  if (!box) return E_POINTER;
  *box = nullptr;
  if (!Ready()) return kPlvNotReady;
  // The caller gets the layer's own box, not a copy, so later moves and resizes show in it and
  // changes made to it reach the layer.
  EnsureBox();
  *box = static_cast<IPlvBoundBox2D*>(box_.Get());
  (*box)->AddRef();
  return S_OK;
}

// ---- drawing, hit tests, moves

HRESULT PlvLayer::Render() {
  if (!Ready()) return kPlvNotReady;
  // A hidden layer is a success with nothing drawn.
  if (!visible_) return S_OK;
  for (const ks::ComPtr<IKS_Drawable>& d : list_.Snapshot())
    if (ks::ComPtr<IPlvDrawable> working = PlvQuery<IPlvDrawable>(d.Get())) working->Render();
  return S_OK;
}

HRESULT PlvLayer::Picking(float x, float y, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  if (!Ready()) return kPlvNotReady;
  // The united box rejects a point outside the layer cheaply, before any drawable is asked. Inside
  // it the first drawable that reports a hit settles the answer.
  EnsureBox();
  VARIANT_BOOL inside = VARIANT_FALSE;
  box_->Contains(x, y, &inside);
  if (inside != VARIANT_TRUE) return S_OK;
  for (const ks::ComPtr<IKS_Drawable>& d : list_.Snapshot()) {
    ks::ComPtr<IPlvDrawable> working = PlvQuery<IPlvDrawable>(d.Get());
    VARIANT_BOOL hit = VARIANT_FALSE;
    if (working && SUCCEEDED(working->Picking(x, y, &hit)) && hit == VARIANT_TRUE) {
      *res = VARIANT_TRUE;
      break;
    }
  }
  return S_OK;
}

HRESULT PlvLayer::MoveBy(float dx, float dy) {
  if (!Ready()) return kPlvNotReady;
  for (const ks::ComPtr<IKS_Drawable>& d : list_.Snapshot())
    if (ks::ComPtr<IPlvDrawable> working = PlvQuery<IPlvDrawable>(d.Get())) working->MoveBy(dx, dy);
  // With no box yet, one is built from the drawables after they have moved, so it already holds
  // the shift. Adding dx and dy as well would count the move twice.
  if (!box_) {
    MakeBox();
    return S_OK;
  }
  float x0, y0, x1, y1;
  box_->GetMinPoint(&x0, &y0);
  box_->GetMaxPoint(&x1, &y1);
  box_->SetMinPoint(x0 + dx, y0 + dy);
  box_->SetMaxPoint(x1 + dx, y1 + dy);
  return S_OK;
}

// The arguments are the drawing's new origin, not the layer's. For a layer 50 wide with w_ 0.5 and
// x_ 0.2 the drawing is 50 / 0.5 = 100 wide, so nx 10 puts the layer at 10 + 0.2 * 100 = 30.
HRESULT PlvLayer::MoveTo(float nx, float ny) {
  if (!Ready()) return kPlvNotReady;
  EnsureBox();
  float x0, y0, x1, y1;
  box_->GetMinPoint(&x0, &y0);
  box_->GetMaxPoint(&x1, &y1);
  // The drawing's size is the layer's over its fractions; a zero fraction
  // (never read: the reader turns 0 into 0.1) would shift by nothing.
  const float tx = nx + (w_ != 0 ? x_ * (x1 - x0) / w_ : 0.0f);
  const float ty = ny + (h_ != 0 ? y_ * (y1 - y0) / h_ : 0.0f);
  for (const ks::ComPtr<IKS_Drawable>& d : list_.Snapshot())
    if (ks::ComPtr<IPlvDrawable> working = PlvQuery<IPlvDrawable>(d.Get())) working->MoveTo(tx, ty);
  box_->SetMinPoint(tx, ty);
  // The far corner moves by the same amount as the near one, so the layer keeps its size.
  box_->SetMaxPoint(x1 + (tx - x0), y1 + (ty - y0));
  return S_OK;
}

HRESULT PlvLayer::ResizeTo(float nx, float ny) {
  if (!Ready()) return kPlvNotReady;
  // The arguments are the drawing's new size, and a negative one means that side is not given.
  // With neither given there is nothing to do.
  if (nx < 0 && ny < 0) return S_OK;
  const bool hadBox = box_ != nullptr;
  EnsureBox();
  float x0, y0, x1, y1;
  box_->GetMinPoint(&x0, &y0);
  box_->GetMaxPoint(&x1, &y1);
  double dminx = 0, dminy = 0, dmaxx = 0, dmaxy = 0;
  ks::ComPtr<IKS_BoundingBox2D> extent;
  if (drawing_ && SUCCEEDED(drawing_->GetBoundingBox(extent.Put())) && extent) {
    // The page unit brings the drawing's extent into the units of the layer's box, so the two can
    // be subtracted below. Ready has already shown that the control is live.
    const float u = static_cast<float>(FindLiveControl(control_)->PageUnit());
    extent->get_MinX(&dminx), extent->get_MinY(&dminy), extent->get_MaxX(&dmaxx), extent->get_MaxY(&dmaxy);
    dminx *= u, dminy *= u, dmaxx *= u, dmaxy *= u;
  }
  // Over a zero-width (or zero-height) extent the layer keeps its place.
  const double dw = dmaxx - dminx, dh = dmaxy - dminy;
  // This scales the layer's distance from the drawing's near edge. In a drawing from 0 to 100 with
  // the layer at 20, a new width of 200 gives -(1 - 2) * 20 = 20, so the layer moves to 40 and
  // keeps its relative place.
  const float ex = dw != 0 ? static_cast<float>(-(1.0 - nx / dw) * (x0 - dminx)) : 0.0f;
  const float ey = dh != 0 ? static_cast<float>(-(1.0 - ny / dh) * (y0 - dminy)) : 0.0f;
  // The new side is the drawing's new size times the layer's fraction; for a negative argument the
  // present side is kept.
  const float w = nx < 0 ? x1 - x0 : nx * w_;
  const float h = ny < 0 ? y1 - y0 : ny * h_;
  for (const ks::ComPtr<IKS_Drawable>& d : list_.Snapshot()) {
    if (ks::ComPtr<IPlvDrawable> working = PlvQuery<IPlvDrawable>(d.Get())) {
      // Each drawable is given the size of the whole layer, then the shift worked out from the old
      // positions.
      working->ResizeTo(w, h);
      working->MoveBy(ex, ey);
    }
  }
  // A box that had to be made on entry was only a measure of the old state, so it is rebuilt from
  // the resized drawables. One that existed before is set from the computed corner and size.
  if (!hadBox) {
    MakeBox();
  } else {
    box_->SetMinPoint(x0 + ex, y0 + ey);
    box_->SetMaxPoint(x0 + ex + w, y0 + ey + h);
  }
  return S_OK;
}

HRESULT PlvLayer::FindSnapPoint(float mouseX, float mouseY, float* snapX, float* snapY, VARIANT_BOOL* res) {
  if (!snapX || !snapY || !res) return E_POINTER;
  // Squared distances are compared, which gives the same order without a root. The starting bound
  // of 1.0e9 also means that a point more than about 31622 units away is never taken.
  float best = 1.0e9f, cx = 0, cy = 0;
  bool found = false;
  for (const ks::ComPtr<IKS_Drawable>& d : list_.Snapshot()) {
    ks::ComPtr<IPlvDrawable> working = PlvQuery<IPlvDrawable>(d.Get());
    float sx = 0, sy = 0;
    VARIANT_BOOL hit = VARIANT_FALSE;
    if (!working || FAILED(working->FindSnapPoint(mouseX, mouseY, &sx, &sy, &hit)) || hit != VARIANT_TRUE) continue;
    const float dist = (sx - mouseX) * (sx - mouseX) + (sy - mouseY) * (sy - mouseY);
    // The comparison is strict, so of two equally near points the one from the earlier drawable
    // stays. Without a hit the answer is (0, 0) with *res false.
    if (dist < best) best = dist, cx = sx, cy = sy, found = true;
  }
  *snapX = cx, *snapY = cy;
  *res = found ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// ---- names, visibility, kinds, colours

HRESULT PlvLayer::GetID(LONG* id) {
  if (!id) return E_POINTER;
  *id = id_;
  return S_OK;
}

HRESULT PlvLayer::GetName(BSTR* name) { return get_Name(name); }

HRESULT PlvLayer::SetName(BSTR name) {
  std::u16string next(ks::BstrView(name));
  // The comparison has to come before the move below, which takes the text out of next.
  const bool changed = next != name_;
  name_ = std::move(next);
  if (changed) {
    Fire(kPloverEventLayerEditingComplete, false);
    Fire(kPloverEventLayerRenamed, true);
  }
  return S_OK;
}

HRESULT PlvLayer::SetVisible(VARIANT_BOOL visible) {
  const bool next = visible == VARIANT_TRUE;
  const bool changed = next != visible_;
  visible_ = next;
  // The map is rebuilt after the flag is stored, so it is made from the new state, and before the
  // event, so listeners are told when it is done. The rebuild happens even when the flag did not
  // change.
  RebuildDrawingFastMap();
  if (changed) Fire(kPloverEventLayerEditingComplete, false);
  return S_OK;
}

HRESULT PlvLayer::GetVisible(VARIANT_BOOL* visible) { return get_Visible(visible); }

// A layer that is in no drawing answers S_OK with a null pointer. Otherwise the caller owns the
// added reference.
HRESULT PlvLayer::GetDrawing(IPlvDrawing** drawing) {
  if (!drawing) return E_POINTER;
  *drawing = drawing_;
  if (drawing_) drawing_->AddRef();
  return S_OK;
}

HRESULT PlvLayer::IsSnapshot(VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  // One snapshot anywhere among the drawables is enough, whereas IsRaster looks only at the first
  // drawable.
  for (const ks::ComPtr<IKS_Drawable>& d : list_.Snapshot())
    if (PlvQuery<IPlvOrbisSnapshot>(d.Get())) *res = VARIANT_TRUE;
  return S_OK;
}

HRESULT PlvLayer::IsRaster(VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  const std::vector<ks::ComPtr<IKS_Drawable>> all = list_.Snapshot();
  *res = !all.empty() && PlvQuery<IPlvRaster>(all.front().Get()) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT PlvLayer::RequiresOffset(int* offsetX, int* offsetY, VARIANT_BOOL* res) {
  if (!offsetX || !offsetY || !res) return E_POINTER;
  *res = VARIANT_FALSE;
  // The first metafile that needs an offset ends the search, and the offsets are the ones it
  // wrote. This method sets no values of its own when none needs one, so a caller should start
  // both at zero.
  for (const ks::ComPtr<IKS_Drawable>& d : list_.Snapshot()) {
    ks::ComPtr<IPlvMetafile> metafile = PlvQuery<IPlvMetafile>(d.Get());
    VARIANT_BOOL needs = VARIANT_FALSE;
    if (metafile && SUCCEEDED(metafile->RequiresOffset(offsetX, offsetY, &needs)) && needs == VARIANT_TRUE) {
      *res = VARIANT_TRUE;
      break;
    }
  }
  return S_OK;
}

template <class F>
void PlvLayer::ForEachMetafile(F&& f) {
  // Drawables of other kinds are passed over, so the colour setters below do not touch rasters or
  // snapshots.
  for (const ks::ComPtr<IKS_Drawable>& d : list_.Snapshot())
    if (ks::ComPtr<IPlvMetafile> metafile = PlvQuery<IPlvMetafile>(d.Get())) f(metafile.Get());
}

HRESULT PlvLayer::get_CustomColor(ULONG* color) {
  if (!color) return E_POINTER;
  *color = PlvColorrefOf(customColor_);
  return S_OK;
}

HRESULT PlvLayer::put_CustomColor(ULONG color) {
  customColor_ = PlvArgbOf(color);
  // The metafiles take the COLORREF as it came, while the layer keeps its ARGB form. They must be
  // recoloured before the fast map is rebuilt, or the map would show the old colour.
  ForEachMetafile([&](IPlvMetafile* m) { m->put_CustomColor(color); });
  RebuildDrawingFastMap();
  return S_OK;
}

HRESULT PlvLayer::get_UseCustomColor(VARIANT_BOOL* use) {
  if (!use) return E_POINTER;
  *use = useCustomColor_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT PlvLayer::put_UseCustomColor(VARIANT_BOOL use) {
  useCustomColor_ = use == VARIANT_TRUE;
  ForEachMetafile([&](IPlvMetafile* m) { m->put_UseCustomColor(use); });
  RebuildDrawingFastMap();
  return S_OK;
}

// ---- deletion

void PlvLayer::DeleteDrawables() {
  for (const ks::ComPtr<IKS_Drawable>& d : list_.Snapshot())
    if (ks::ComPtr<IPlvDrawable> working = PlvQuery<IPlvDrawable>(d.Get())) working->Delete();
  list_.RemoveAll();
}

// Every step copes with a layer that is already empty, so the destructor can call this after an
// explicit Delete. control_ is kept, because Fire still needs it to announce the deletion.
HRESULT PlvLayer::Delete() {
  DeleteDrawables();
  if (drawables_) drawables_->Bind(nullptr, nullptr, nullptr);
  drawables_ = nullptr;
  drawing_ = nullptr;
  hasCollection_ = hasDrawing_ = false;
  Fire(kPloverEventLayerDeleted, false);
  return S_OK;
}

// ---- image files

template <class Kind>
ks::ComPtr<Kind> PlvLayer::OnlyDrawableAs() {
  const std::vector<ks::ComPtr<IKS_Drawable>> all = list_.Snapshot();
  // With two or more drawables the answer is null, as a single file copied from one of them would
  // lose the rest.
  return all.size() == 1 ? PlvQuery<Kind>(all.front().Get()) : nullptr;
}

HRESULT PlvLayer::SaveAsEMF(BSTR, BSTR destDir, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    const std::u16string guid = PlvNewGuidText();
    // The directory is joined without a separator, so destDir must already end in one. The GUID
    // gives each save a fresh name.
    const std::u16string path = std::u16string(ks::BstrView(destDir)) + guid + u".emf";
    // The GUID and extension take 42 characters, so a destDir of up to 217 fits: 217 + 42 = 259. A
    // longer one ends with *res false and imageFile_ unchanged.
    if (path.size() >= 260) return S_OK;  // the name would not reach the file whole
    ks::Bstr pathText{ks::wstring_view(path)};
    // A single metafile is copied as it is, which avoids recording it again. If the copy fails,
    // the layer is recorded like any other below.
    if (ks::ComPtr<IPlvMetafile> only = OnlyDrawableAs<IPlvMetafile>()) {
      VARIANT_BOOL copied = VARIANT_FALSE;
      if (SUCCEEDED(only->SaveAs(pathText.Get(), &copied)) && copied == VARIANT_TRUE) {
        imageFile_ = guid + u".emf";
        *res = VARIANT_TRUE;
        return S_OK;
      }
    }
    CPlover* control = control_ ? FindLiveControl(control_) : nullptr;
    HWND window = control ? control->ControlWindow() : nullptr;
    HDC reference = window ? GetDC(window) : nullptr;
    if (reference) {
      Gdiplus::Graphics* before = control->GraphicsOverride();
      // The answer is the recording's outcome: a drawing call the
      // recorder refused leaves the file without it.
      bool recorded = false, drawn = false;
      {
        // The nested scopes fix the order of destruction: the Graphics goes first, which ends the
        // recording, then the metafile, and only then is the reference DC released.
        Gdiplus::Metafile file(path.c_str(), reference, Gdiplus::EmfTypeEmfPlusDual, nullptr,
                               Gdiplus::MetafileFrameUnitGdi, nullptr);
        if (file.GetLastStatus() == Gdiplus::Ok) {
          {
            Gdiplus::Graphics graphics(&file);
            // Render draws on whatever surface the control offers, so the override turns it
            // towards the file. The former override is put back while graphics still exists, or
            // the control would be left pointing at a dead object.
            control->SetGraphicsOverride(&graphics);
            Render();
            control->SetGraphicsOverride(before);
            // The drawing status must be read here, before the scope ends and the Graphics is
            // gone.
            drawn = graphics.GetLastStatus() == Gdiplus::Ok;
          }
          recorded = drawn && file.GetLastStatus() == Gdiplus::Ok;
        }
      }
      ReleaseDC(window, reference);
      *res = recorded ? VARIANT_TRUE : VARIANT_FALSE;
    }
    imageFile_ = guid + u".emf";
    return S_OK;
  });
}

HRESULT PlvLayer::SaveAsRaster(BSTR, BSTR destDir, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  ks::ComPtr<IPlvRaster> raster = OnlyDrawableAs<IPlvRaster>();
  ks::ComPtr<IPlvOrbisSnapshot> snapshot = OnlyDrawableAs<IPlvOrbisSnapshot>();
  // A layer of several drawables, or of another kind, is not an error: the call succeeds with *res
  // false and writes nothing, and the caller can turn to SaveAsEMF.
  if (!raster && !snapshot) return S_OK;
  return ks::Guarded([&] {
    const std::u16string guid = PlvNewGuidText();
    const std::u16string path = std::u16string(ks::BstrView(destDir)) + guid + u".jpg";
    if (path.size() >= 260) return S_OK;  // the name would not reach the file whole
    ks::Bstr pathText{ks::wstring_view(path)};
    // When the drawable answers both interfaces, its raster side does the saving. *res is left to
    // the drawable.
    if (raster)
      raster->SaveAs(pathText.Get(), res);
    else
      snapshot->SaveAs(pathText.Get(), res);
    imageFile_ = guid + u".jpg";
    return S_OK;
  });
}

// A layer that does not answer IPlvLayer counts as no bitmap, since both flags then keep their
// false start values.
bool PlvIsBitmapLayer(IUnknown* layer) {
  ks::ComPtr<IPlvLayer> ours = PlvQuery<IPlvLayer>(layer);
  VARIANT_BOOL snapshot = VARIANT_FALSE, raster = VARIANT_FALSE;
  if (ours) ours->IsSnapshot(&snapshot), ours->IsRaster(&raster);
  return snapshot == VARIANT_TRUE || raster == VARIANT_TRUE;
}

}  // namespace plover
