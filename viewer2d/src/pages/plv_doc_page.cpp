// PlvDocPage: binding and page size, its lists (z-order, deleting,
// clearing), extents, the snap search, selection from outside and the
// page's share of the fast-map budget.
#include "viewer2d/src/pages/plv_doc_page.h"

#include <algorithm>
#include <cmath>

#include "platform/com/com_guard.h"
#include "platform/com/dispatchtable.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/control/plover_module.h"
#include "viewer2d/src/documents/plv_owner.h"
#include "viewer2d/src/drawables/plv_bound_box_2d.h"
#include "viewer2d/src/drawings/plv_layer.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/src/markups/plv_markup_elements.h"

namespace plover {

namespace {

// Moves the element of `list` equal to `item` as a z-order move asks;
// false when it is not listed or already stands there.
template <class E, class List>
bool PlvMoveInList(List& list, E* item, int how) {
  // Works on the list's own vector, so the new order is what the page draws and picks by.
  std::vector<ks::ComPtr<E>>& v = list.Elements();
  const auto it = std::find_if(v.begin(), v.end(), [item](const ks::ComPtr<E>& e) { return e.Get() == item; });
  if (it == v.end()) return false;
  const auto at = static_cast<size_t>(it - v.begin());
  const size_t last = v.size() - 1;
  // The reference is moved out before the erase, so the element stays alive while it is in no slot
  // of the vector.
  ks::ComPtr<E> moving = std::move(*it);
  v.erase(it);
  size_t to = at;
  // Positions are those after the erase; last was taken before it and therefore means the end of
  // the shortened vector. In a, b, c, d, moving b forward has at = 1 and to = 2: a, c, d becomes
  // a, c, b, d.
  switch (how) {
    case 0: to = 0; break;                       // back
    case 1: to = last; break;                    // front
    case 2: to = at == 0 ? 0 : at - 1; break;    // backward
    default: to = at == last ? last : at + 1; break;  // forward
  }
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(to), std::move(moving));
  return to != at;
}

// The values must match the case numbers in PlvMoveInList, where kForward falls under default.
enum { kBack, kFront, kBackward, kForward };

// A drawing of one raster or one 3D snapshot is a bitmap itself and never
// gets a fast map; any other drawing does, whether its map is made yet or not.
bool GetsFastMap(IPlvDrawing* drawing) {
  ks::ComPtr<IKS_PaperSpace> sheet = PlvQuery<IKS_PaperSpace>(drawing);
  ks::ComPtr<IKS_Layers> layers;
  if (!sheet || FAILED(sheet->get_Layers(layers.Put())) || !layers) return false;
  LONG count = 0;
  // Only a count of exactly one can mean a bitmap drawing. An empty drawing, or one whose count
  // cannot be read, is counted as getting a map.
  if (FAILED(layers->get_Count(&count)) || count != 1) return true;
  ks::ComPtr<IKS_Layer> only;
  // Items are numbered from 1. A layer that cannot be fetched is treated as an ordinary one.
  return FAILED(layers->get_Item(1, only.Put())) || !PlvIsBitmapLayer(only.Get());
}

}  // namespace

PlvDocPage::PlvDocPage() = default;

PlvDocPage::~PlvDocPage() { Clear(); }

// control_ is a plain pointer that holds no reference, so methods take the control from this
// lookup instead of using control_ directly, and must cope with null.
CPlover* PlvDocPage::LiveControl() const { return control_ ? FindLiveControl(control_) : nullptr; }

CPlover* PlvDocPage::BoundControl() const {
  CPlover* control = LiveControl();
  return bound_ && control && control->Ready() ? control : nullptr;
}

// ---- binding and size

HRESULT PlvDocPage::Init(VARIANT control, VARIANT_BOOL* res) {
  if ((control.vt & 0x1A) == 0 || !control.byref) return E_INVALIDARG;
  // Only a live control of the module is taken.
  CPlover* owner = PlvOwnerFromVariant(control);
  // Both refusals come before any member is written, so a page that is refused here keeps whatever
  // binding it had.
  if (!owner) return E_INVALIDARG;
  return ks::Guarded([&] {
    control_ = owner;
    drawingCollection_ = ks::MakeComObject<PlvDrawings>();
    paper_.SetColor(Gdiplus::Color(owner->Camera().paperColor));
    // The list is emptied before the new collection is bound to it. The collection receives a
    // pointer to the page's own list, so both work on the same elements.
    drawings_.RemoveAll();
    if (drawingCollection_) drawingCollection_->Bind(owner, this, &drawings_);
    // Needs control_ to be set already, because it reads the page format through LiveControl.
    UpdatePageSize();
    markupCollection_ = ks::MakeComObject<PlvMarkups>();
    markups_.RemoveAll();
    if (markupCollection_) markupCollection_->Bind(owner, this, &markups_, &owner->MarkupEditor());
    if (res) *res = VARIANT_TRUE;
    // Set last: if an earlier step throws on a new page, bound_ stays false and the collection
    // getters keep answering kPlvNotReady.
    bound_ = drawingCollection_ != nullptr;
    return S_OK;
  });
}

HRESULT PlvDocPage::UpdatePageSize() {
  CPlover* control = LiveControl();
  // Without a control the previous sizes stay as they are and the call still succeeds.
  if (!control) return S_OK;
  const auto unit = static_cast<float>(control->PageUnit());
  // The zeros are what remains if a getter fails without writing its value.
  float w = 0, h = 0, l = 0, r = 0, t = 0, b = 0;
  control->get_PageWidth(&w);
  control->get_PageHeight(&h);
  control->get_PageDpi(&dpi_);
  control->get_LeftBorder(&l);
  control->get_RightBorder(&r);
  control->get_TopBorder(&t);
  control->get_BottomBorder(&b);
  // The control's values are in its page unit and the members in millimetres: a width of 21 with a
  // unit of 10 is stored as 210.
  width_ = w * unit, height_ = h * unit;
  left_ = l * unit, right_ = r * unit, top_ = t * unit, bottom_ = b * unit;
  // The corners run round the sheet from the origin, so neighbours in the array share an edge.
  corners_[0] = {0, 0};
  corners_[1] = {width_, 0};
  corners_[2] = {width_, height_};
  corners_[3] = {0, height_};
  return S_OK;
}

HRESULT PlvDocPage::get_Drawings(IPlvDrawings** drawings) {
  if (!drawings) return E_INVALIDARG;
  *drawings = nullptr;
  // The out pointer is already null here, so a caller that ignores kPlvNotReady does not read a
  // stale one. On success the caller owns the reference added below.
  if (!BoundControl()) return kPlvNotReady;
  if (drawingCollection_) {
    *drawings = drawingCollection_.Get();
    (*drawings)->AddRef();
  }
  return S_OK;
}

HRESULT PlvDocPage::get_Markups(IPlvMarkups** markups) {
  if (!markups) return E_INVALIDARG;
  *markups = nullptr;
  if (!BoundControl()) return kPlvNotReady;
  if (markupCollection_) {
    *markups = markupCollection_.Get();
    (*markups)->AddRef();
  }
  return S_OK;
}

// ---- colour and paper

HRESULT PlvDocPage::get_Color(ULONG* color) {
  // Callers see a COLORREF while the brush holds ARGB, and the two order their bytes differently:
  // pure red is 0x0000FF in the first and 0xFF0000 in the colour part of the second.
  if (!color) return E_POINTER;
  *color = PlvColorrefOfArgb(paper_.GetColor().GetValue());
  return S_OK;
}

HRESULT PlvDocPage::put_Color(ULONG color) {
  paper_.SetColor(Gdiplus::Color(PlvArgbOfColorref(color)));
  return S_OK;
}

HRESULT PlvDocPage::get_DrawPage(VARIANT_BOOL* draw) {
  if (!draw) return E_POINTER;
  *draw = drawPage_;
  return S_OK;
}

HRESULT PlvDocPage::put_DrawPage(VARIANT_BOOL draw) {
  drawPage_ = draw;
  return S_OK;
}

// ---- z-order

HRESULT PlvDocPage::SendMarkupBack(IPlvMarkup* mk, VARIANT_BOOL* res) {
  // The result is false both for a markup that is not listed and for one already at the back; the
  // HRESULT is S_OK in either case. The same holds for the other z-order calls.
  if (!res) return E_POINTER;
  *res = ks::ToVariantBool(PlvMoveInList(markups_, mk, kBack));
  return S_OK;
}
HRESULT PlvDocPage::SendMarkupFront(IPlvMarkup* mk, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = ks::ToVariantBool(PlvMoveInList(markups_, mk, kFront));
  return S_OK;
}
HRESULT PlvDocPage::SendMarkupBackward(IPlvMarkup* mk, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = ks::ToVariantBool(PlvMoveInList(markups_, mk, kBackward));
  return S_OK;
}
HRESULT PlvDocPage::SendMarkupForward(IPlvMarkup* mk, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = ks::ToVariantBool(PlvMoveInList(markups_, mk, kForward));
  return S_OK;
}

namespace {

// The drawing face of a sheet (held only for the search).
ks::ComPtr<IPlvDrawing> PlvDrawingOf(IKS_PaperSpace* ps) { return PlvQuery<IPlvDrawing>(ps); }

}  // namespace

// The list holds IPlvDrawing pointers, so the sheet is first asked for that interface and the
// pointers are compared. The temporary reference lives until the whole statement ends, which
// covers the search.
HRESULT PlvDocPage::SendDrawingBack(IKS_PaperSpace* ps, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = ks::ToVariantBool(PlvMoveInList(drawings_, PlvDrawingOf(ps).Get(), kBack));
  return S_OK;
}
HRESULT PlvDocPage::SendDrawingFront(IKS_PaperSpace* ps, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = ks::ToVariantBool(PlvMoveInList(drawings_, PlvDrawingOf(ps).Get(), kFront));
  return S_OK;
}
HRESULT PlvDocPage::SendDrawingBackward(IKS_PaperSpace* ps, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = ks::ToVariantBool(PlvMoveInList(drawings_, PlvDrawingOf(ps).Get(), kBackward));
  return S_OK;
}
HRESULT PlvDocPage::SendDrawingForward(IKS_PaperSpace* ps, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = ks::ToVariantBool(PlvMoveInList(drawings_, PlvDrawingOf(ps).Get(), kForward));
  return S_OK;
}

// ---- deleting one item, clearing

namespace {

template <class E, class List>
bool PlvListed(List& list, E* item) {
  for (const ks::ComPtr<E>& e : list.Snapshot())
    if (e.Get() == item) return true;
  return false;
}

template <class E, class List>
void PlvRemoveFromList(List& list, E* item) {
  list.RemoveIf([item](const ks::ComPtr<E>& e) { return e.Get() == item; });
}

}  // namespace

HRESULT PlvDocPage::DeleteMarkup(IPlvMarkup* mk, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  // A null or unlisted markup is not an error: the call succeeds with a false result and leaves
  // the selections alone.
  if (!mk || !PlvListed(markups_, mk)) return S_OK;
  CPlover* control = LiveControl();
  // Selections are cleared while the markup is still in the list, before its reference goes away.
  if (control) control->ClearSelections();
  LONG id = 0;
  // The id is read before the removal because the event needs it afterwards.
  mk->GetID(&id);
  // The caller's pointer may be the list's only reference.
  ks::ComPtr<IPlvMarkup> keep(mk);
  PlvRemoveFromList(markups_, mk);
  *res = VARIANT_TRUE;
  // Sent after the removal, so a handler that looks at the page no longer finds the markup.
  // Nothing is announced while the control is loading.
  if (control && !control->Loading())
    control->FireEvent(kPloverEventMarkupDeleted, {ks::Variant(static_cast<int32_t>(id))});
  return S_OK;
}

HRESULT PlvDocPage::DeleteDrawing(IPlvDrawing* dr, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  if (!dr || !PlvListed(drawings_, dr)) return S_OK;
  CPlover* control = LiveControl();
  if (control) control->ClearSelections();
  LONG id = 0;
  dr->GetID(&id);
  ks::ComPtr<IPlvDrawing> keep(dr);
  // Both members are plain pointers without a reference and have to be reset before the list lets
  // go of the drawing.
  if (selectedDrawing_ == dr) selectedDrawing_ = nullptr;
  if (pickedDrawing_ == dr) pickedDrawing_ = nullptr;
  PlvRemoveFromList(drawings_, dr);
  *res = VARIANT_TRUE;
  if (control && !control->Loading())
    control->FireEvent(kPloverEventDrawingDeleted, {ks::Variant(static_cast<int32_t>(id))});
  return S_OK;
}

// Runs from the destructor and from Delete. A second run finds empty lists and null collections
// and does nothing more. Afterwards the page counts as unbound until Init is called again.
void PlvDocPage::Clear() {
  for (const ks::ComPtr<IPlvDrawing>& d : drawings_.Snapshot())
    if (ks::ComPtr<IPlvDrawingPrivate> working = PlvQuery<IPlvDrawingPrivate>(d.Get())) working->Clear();
  drawings_.RemoveAll();
  // A caller may still hold the collection after the page has gone, so its pointers to the
  // control, the page and the list are taken away before the page drops its reference.
  if (drawingCollection_) drawingCollection_->Bind(nullptr, nullptr, nullptr);
  drawingCollection_ = nullptr;
  selectedDrawing_ = pickedDrawing_ = nullptr;
  markups_.RemoveAll();
  if (markupCollection_) markupCollection_->Bind(nullptr, nullptr, nullptr, nullptr);
  markupCollection_ = nullptr;
  control_ = nullptr;
  bound_ = false;
}

HRESULT PlvDocPage::Delete(VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  // Empties and unbinds the page only; the object itself lives until its last reference is
  // released.
  Clear();
  *res = VARIANT_TRUE;
  return S_OK;
}

// ---- hit test and selection from outside

HRESULT PlvDocPage::Picking(float x, float y) {
  // Reset before the readiness test, so even a refused pick leaves no earlier result behind. The
  // recorded selection goes too.
  selectedDrawing_ = pickedDrawing_ = nullptr;
  if (!BoundControl()) return kPlvNotReady;
  // This vector holds references of its own, so the loop stays valid even if a drawing's hit test
  // alters the list.
  const std::vector<ks::ComPtr<IPlvDrawing>> all = drawings_.Snapshot();
  // The first entry is the backmost, so the search runs from the end and the frontmost drawing
  // wins where several overlap.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    VARIANT_BOOL hit = VARIANT_FALSE;
    (*it)->Picking(x, y, &hit);
    // hit starts false for each drawing, so a call that fails without writing counts as a miss.
    if (hit == VARIANT_TRUE) {
      pickedDrawing_ = it->Get();
      break;
    }
  }
  return S_OK;
}

HRESULT PlvDocPage::GetPicked(IPlvDrawing** drawing) {
  if (!drawing) return E_POINTER;
  *drawing = pickedDrawing_ && PlvListed(drawings_, pickedDrawing_) ? pickedDrawing_ : nullptr;
  // The plain pointer gets a reference only after it was found in the list, since a drawing can
  // leave the shared list without passing through DeleteDrawing. With nothing picked the caller
  // receives null and S_OK.
  if (*drawing) (*drawing)->AddRef();
  return S_OK;
}

HRESULT PlvDocPage::SetSelectedDrawing(IPlvDrawing* drawing, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  CPlover* control = LiveControl();
  // The drawing is recorded only if the control accepts it; a refusal leaves the earlier
  // selectedDrawing_ in place.
  if (control && control->SelectDrawing(drawing)) {
    *res = VARIANT_TRUE;
    selectedDrawing_ = drawing;
  }
  return S_OK;
}

HRESULT PlvDocPage::SetSelectedMarkup(IPlvMarkup* markup, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  CPlover* control = LiveControl();
  if (control && control->SelectMarkup(markup)) *res = VARIANT_TRUE;
  return S_OK;
}

// ---- extents and snapping

namespace {

template <class List>
HRESULT PlvUnionOf(CPlover* control, List& list, IKS_BoundingBox2D** box) {
  if (!box) return E_POINTER;
  *box = nullptr;
  // A list that is empty, or whose items yield no box, returns this new box rather than null.
  ks::ComPtr<PlvBoundBox2D> all = ks::MakeComObject<PlvBoundBox2D>();
  if (!all) return E_OUTOFMEMORY;
  if (control) all->Init(PlvOwnerVariant(control));
  for (const auto& item : list.Snapshot()) {
    ks::ComPtr<IKS_BoundingBox2D> one;
    // An item without a box is passed over, so one failure does not spoil the union of the others.
    if (FAILED(item->GetBoundingBox(one.Put())) || !one) continue;
    if (ks::ComPtr<IPlvBoundBox2D> own = PlvQuery<IPlvBoundBox2D>(one.Get())) all->UnionWith(own.Get());
  }
  *box = static_cast<IKS_BoundingBox2D*>(all.Detach());
  // Detach hands over the reference that all held, so the caller must release the box.
  return S_OK;
}

}  // namespace

HRESULT PlvDocPage::GetDrawingBoundingBox(IKS_BoundingBox2D** box) {
  return ks::Guarded([&] { return PlvUnionOf(LiveControl(), drawings_, box); });
}

HRESULT PlvDocPage::GetMarkupBoundingBox(IKS_BoundingBox2D** box) {
  return ks::Guarded([&] { return PlvUnionOf(LiveControl(), markups_, box); });
}

HRESULT PlvDocPage::FindSnapPoint(float mouseX, float mouseY, float* snapX, float* snapY, IKS_PaperSpace** drawing,
                                  VARIANT_BOOL* res) {
  if (!snapX || !snapY || !drawing || !res) return E_POINTER;
  *snapX = *snapY = 0;
  *drawing = nullptr;
  *res = VARIANT_FALSE;
  CPlover* control = LiveControl();
  // Snapping works only at a camera angle of exactly 0. Otherwise the call succeeds with no point
  // and no drawing.
  if (!control || control->Camera().Angle() != 0) return S_OK;
  const auto unit = static_cast<double>(control->PageUnit());
  // Compared with squared distances, so it stands for a reach of about 31,600 millimetres.
  float best = 1e9f;
  bool found = false;
  IPlvDrawing* candidate = nullptr;
  for (const ks::ComPtr<IPlvDrawing>& d : drawings_.Snapshot()) {
    ks::ComPtr<IKS_BoundingBox2D> box;
    if (FAILED(d->GetBoundingBox(box.Put())) || !box) continue;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    box->get_MinX(&x0), box->get_MaxX(&x1), box->get_MinY(&y0), box->get_MaxY(&y1);
    // Brings the box from page units to the millimetres of the mouse position. A box from 1 to 5
    // with a unit of 10 becomes 10 to 50, and with the margin of 2 accepts mouse positions from 8
    // to 52.
    x0 *= unit, x1 *= unit, y0 *= unit, y1 *= unit;
    if (mouseX < x0 - kSnapMargin || mouseX > x1 + kSnapMargin || mouseY < y0 - kSnapMargin ||
        mouseY > y1 + kSnapMargin)
      continue;
    // The first drawing near the pointer is the fallback, so the caller can get a drawing together
    // with a false result when no snap point was found.
    if (!candidate) candidate = d.Get();
    float sx = 0, sy = 0;
    VARIANT_BOOL has = VARIANT_FALSE;
    d->FindSnapPoint(mouseX, mouseY, &sx, &sy, &has);
    if (has != VARIANT_TRUE) continue;
    // Left squared because only the order matters: mouse (10, 10) and snap point (13, 14) give 9 +
    // 16 = 25.
    const float dist = (sx - mouseX) * (sx - mouseX) + (sy - mouseY) * (sy - mouseY);
    // At equal distance the earlier drawing, which lies further back, keeps the point.
    if (dist < best) {
      best = dist;
      *snapX = sx, *snapY = sy;
      found = true;
      candidate = d.Get();
    }
  }
  *res = ks::ToVariantBool(found);
  // Detach passes the queried reference to the caller, who must release it.
  if (candidate) *drawing = PlvQuery<IKS_PaperSpace>(candidate).Detach();
  return S_OK;
}

// ---- fast maps

HRESULT PlvDocPage::GetFastMapResolution(float* res) {
  if (!res) return E_POINTER;
  CPlover* control = LiveControl();
  // The clamp keeps the index inside the five entries of kFastMapBudget; without a control level 2
  // applies. The result is the side of a square holding one drawing's share: at level 2 with five
  // mapped drawings, 1310720 / 5 = 262144 pixels, so 512.
  const int quality = std::clamp(control ? control->Options().qualityLevel : 2, 0, 4);
  // Every drawing that gets a fast map counts, made or not: counting only
  // those still waiting for theirs gave the first of n drawings 1/n of the
  // budget and the last all of it, and a page whose maps were all remade
  // n budgets.
  int mapped = 0;
  for (const ks::ComPtr<IPlvDrawing>& d : drawings_.Snapshot())
    if (GetsFastMap(d.Get())) ++mapped;
  // With no such drawing, the whole budget as one square.
  *res = std::sqrt(kFastMapBudget[quality] / static_cast<float>(std::max(mapped, 1)));
  return S_OK;
}

HRESULT PlvDocPage::ComputeFastMaps() {
  for (const ks::ComPtr<IPlvDrawing>& d : drawings_.Snapshot())
    if (ks::ComPtr<IPlvDrawingPrivate> working = PlvQuery<IPlvDrawingPrivate>(d.Get())) working->CreateFastMap();
  // Cleared after one pass over the drawings, whatever the single calls returned.
  fastMapsDue_ = false;
  return S_OK;
}

const ks::DispatchTable& KsDispatchTableOf(PlvDocPage*) {
  // The getter and setter of Color share an id, as do those of DrawPage, which makes each pair one
  // property. Methods of the private interface such as Init and Picking have no entry here.
  static const ks::DispEntry entries[] = {
      ks::DispPropGet<&PlvDocPage::get_Drawings>(u"Drawings", 100),
      ks::DispPropGet<&PlvDocPage::get_Markups>(u"Markups", 101),
      ks::DispMethod<&PlvDocPage::Delete>(u"Delete", 1005),
      ks::DispMethod<&PlvDocPage::GetMSXMLFragment>(u"GetMSXMLFragment", 1006),
      ks::DispMethod<&PlvDocPage::SendMarkupBack>(u"SendMarkupBack", 1010),
      ks::DispMethod<&PlvDocPage::SendMarkupFront>(u"SendMarkupFront", 1011),
      ks::DispMethod<&PlvDocPage::SendMarkupBackward>(u"SendMarkupBackward", 1012),
      ks::DispMethod<&PlvDocPage::SendMarkupForward>(u"SendMarkupForward", 1013),
      ks::DispMethod<&PlvDocPage::DeleteMarkup>(u"DeleteMarkup", 1014),
      ks::DispMethod<&PlvDocPage::SendDrawingBack>(u"SendDrawingBack", 1020),
      ks::DispMethod<&PlvDocPage::SendDrawingFront>(u"SendDrawingFront", 1021),
      ks::DispMethod<&PlvDocPage::SendDrawingBackward>(u"SendDrawingBackward", 1022),
      ks::DispMethod<&PlvDocPage::SendDrawingForward>(u"SendDrawingForward", 1023),
      ks::DispMethod<&PlvDocPage::DeleteDrawing>(u"DeleteDrawing", 1030),
      ks::DispMethod<&PlvDocPage::GetDrawingBoundingBox>(u"GetDrawingBoundingBox", 1040),
      ks::DispMethod<&PlvDocPage::GetMarkupBoundingBox>(u"GetMarkupBoundingBox", 1041),
      ks::DispMethod<&PlvDocPage::FindSnapPoint>(u"FindSnapPoint", 1100),
      ks::DispPropGet<&PlvDocPage::get_Color>(u"Color", 1110),
      ks::DispPropPut<&PlvDocPage::put_Color>(u"Color", 1110),
      ks::DispPropGet<&PlvDocPage::get_DrawPage>(u"DrawPage", 2000),
      ks::DispPropPut<&PlvDocPage::put_DrawPage>(u"DrawPage", 2000),
  };
  // Static like the entries it is built from: both are made on the first call and shared by all
  // pages.
  static const ks::DispatchTable table(entries, u"page");
  return table;
}

}  // namespace plover
