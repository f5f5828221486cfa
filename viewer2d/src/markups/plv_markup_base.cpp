// PlvMarkupBase: identity, binding, flags, times and names, selection and
// picking, z-order, input forwarding and moves.
#include "viewer2d/src/markups/plv_markup_base.h"

#include <atomic>
#include <cmath>

#include "platform/base/environment.h"
#include "platform/com/bstr.h"
#include "platform/com/com_guard.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/control/plover_module.h"
#include "viewer2d/src/documents/plv_owner.h"

namespace plover {

namespace {

// Read once: the account a process runs as stays, and asking for it reads
// the user database, which every markup made while a document loads would
// pay again.
const std::u16string& PlvUserName() {
  static const std::u16string name = [] {
    WCHAR buffer[256] = {};
    DWORD size = 256;
    return GetUserNameW(buffer, &size) ? std::u16string(buffer) : std::u16string();
  }();
  return name;
}

VARIANT_BOOL PlvBool(bool b) { return b ? VARIANT_TRUE : VARIANT_FALSE; }

}  // namespace

LONG PlvNextMarkupId() {
  // Controls may live on more than one thread.
  static std::atomic<LONG> next{1};
  return next++;
}

PlvMarkupBase::PlvMarkupBase()
    : id_(PlvNextMarkupId()),
      created_(VelTime::Now()),
      modified_(created_),
      creator_(PlvUserName()),
      changer_(creator_) {}

PlvMarkupBase::~PlvMarkupBase() { DestroyTooltip(); }

CPlover* PlvMarkupBase::LiveControl() const { return control_ ? FindLiveControl(control_) : nullptr; }

bool PlvMarkupBase::HasDocument() const {
  CPlover* control = LiveControl();
  return bound_ && control && control->Ready();
}

void PlvMarkupBase::Touch() { modified_ = VelTime::Now(); }

// ---- binding

HRESULT PlvMarkupBase::Init(VARIANT control, VARIANT_BOOL* res) {
  if (bound_) return S_OK;
  if ((control.vt & 0x1A) == 0 || !control.byref) return E_INVALIDARG;
  // Only a live control of the module is taken.
  CPlover* owner = PlvOwnerFromVariant(control);
  if (!owner) return E_INVALIDARG;
  return ks::Guarded([&] {
    control_ = owner;
    bounds_ = ks::MakeComObject<PlvBoundBox2D>();
    if (!bounds_) return E_OUTOFMEMORY;
    bounds_->Init(PlvOwnerVariant(owner));
    bounds_->put_Empty(VARIANT_TRUE);
    bounds_->SetMinPoint(0, 0);
    bounds_->SetMaxPoint(0, 0);
    bounds_->put_Empty(VARIANT_TRUE);
    bound_ = true;
    if (!extraText_.empty()) CreateTooltip();
    AfterInit();
    if (res) *res = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT PlvMarkupBase::SetPage(IPlvDocPage* page) {
  if (!HasDocument()) return kPlvNotReady;
  page_ = page;
  return S_OK;
}

HRESULT PlvMarkupBase::GetBoundingBox(IKS_BoundingBox2D** box) {
  if (!box) return E_POINTER;
  *box = nullptr;
  if (!bounds_) UpdateBounds();
  if (!bounds_) return S_OK;
  *box = static_cast<IKS_BoundingBox2D*>(bounds_.Get());
  (*box)->AddRef();
  return S_OK;
}

// ---- hit tests and input

Gdiplus::PointF PlvMarkupBase::ToPage(LONG x, LONG y) const {
  CPlover* control = LiveControl();
  if (!control) return {0, 0};
  return control->Camera().ScreenToPaper({static_cast<float>(x), static_cast<float>(y)});
}

int PlvMarkupBase::HandleAt(Gdiplus::PointF p) {
  CPlover* control = LiveControl();
  if (!control) return -1;
  const Gdiplus::PointF w = control->Camera().PaperToScreen(p);
  return HandleAtWindowPoint(static_cast<int>(w.X), static_cast<int>(w.Y));
}

HRESULT PlvMarkupBase::Picking(LONG x, LONG y, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  CPlover* control = bound_ ? LiveControl() : nullptr;
  if (!control) return S_OK;
  return ks::Guarded([&] {
    *res = PlvBool(HitTest(control->Camera().ScreenPointToPaper(x, y)));
    return S_OK;
  });
}

HRESULT PlvMarkupBase::PickingHandle(LONG x, LONG y, int* handle) {
  if (!handle) return E_POINTER;
  *handle = -1;
  if (!bound_ || !LiveControl()) return S_OK;
  return ks::Guarded([&] {
    *handle = HandleAt(ToPage(x, y));
    return S_OK;
  });
}

template <class F>
HRESULT PlvMarkupBase::Forward(LONG x, LONG y, VARIANT_BOOL* out, F&& handler) {
  if (!out) return E_POINTER;
  *out = VARIANT_FALSE;
  if (!bound_ || !LiveControl()) return S_OK;
  return ks::Guarded([&] {
    *out = PlvBool(handler(ToPage(x, y)));
    return S_OK;
  });
}

HRESULT PlvMarkupBase::OnLMouseDown(LONG x, LONG y, VARIANT_BOOL* complete) {
  return Forward(x, y, complete, [this](Gdiplus::PointF p) { return OnLeftDown(p); });
}
HRESULT PlvMarkupBase::OnLMouseUp(LONG x, LONG y, VARIANT_BOOL* complete) {
  return Forward(x, y, complete, [this](Gdiplus::PointF p) { return OnLeftUp(p); });
}
HRESULT PlvMarkupBase::OnMouseMove(LONG x, LONG y, VARIANT_BOOL* complete) {
  return Forward(x, y, complete, [this](Gdiplus::PointF p) { return OnPointerMove(p); });
}
HRESULT PlvMarkupBase::OnLDoubleClick(LONG x, LONG y, VARIANT_BOOL* goEdit) {
  return Forward(x, y, goEdit, [this](Gdiplus::PointF p) { return OnDoubleClickAt(p); });
}
HRESULT PlvMarkupBase::OnMMouseDown(LONG x, LONG y, VARIANT_BOOL* complete) {
  return Forward(x, y, complete, [this](Gdiplus::PointF p) { return OnMiddleDown(p); });
}
HRESULT PlvMarkupBase::OnMMouseUp(LONG x, LONG y, VARIANT_BOOL* complete) {
  return Forward(x, y, complete, [this](Gdiplus::PointF p) { return OnMiddleUp(p); });
}
HRESULT PlvMarkupBase::OnRMouseDown(LONG x, LONG y, VARIANT_BOOL* complete) {
  return Forward(x, y, complete, [this](Gdiplus::PointF p) { return OnRightDown(p); });
}
HRESULT PlvMarkupBase::OnRMouseUp(LONG x, LONG y, VARIANT_BOOL* complete) {
  return Forward(x, y, complete, [this](Gdiplus::PointF p) { return OnRightUp(p); });
}

HRESULT PlvMarkupBase::OnChar(LONG c, VARIANT_BOOL* complete) {
  if (!complete) return E_POINTER;
  *complete = VARIANT_FALSE;
  if (!bound_ || !LiveControl()) return S_OK;
  return ks::Guarded([&] {
    *complete = PlvBool(OnKey(c));
    return S_OK;
  });
}

HRESULT PlvMarkupBase::IsComplete(VARIANT_BOOL* complete) {
  if (!complete) return E_POINTER;
  return ks::Guarded([&] {
    const bool defined = IsDefined();
    if (defined) UpdateBounds();
    *complete = PlvBool(defined);
    return S_OK;
  });
}

HRESULT PlvMarkupBase::StartAutoComplete() {
  return ks::Guarded([&] {
    ResetCreation();
    return S_OK;
  });
}
HRESULT PlvMarkupBase::StartEditing() {
  return ks::Guarded([&] {
    BeginEdit();
    return S_OK;
  });
}
HRESULT PlvMarkupBase::StopEditing() {
  return ks::Guarded([&] {
    EndEdit();
    return S_OK;
  });
}

// ---- identity and flags

HRESULT PlvMarkupBase::GetTypeName(BSTR* name) {
  if (!name) return E_POINTER;
  return ks::Guarded([&] {
    *name = ks::NewBstr(kindName_);
    return S_OK;
  });
}

HRESULT PlvMarkupBase::GetID(LONG* id) {
  if (!id) return E_POINTER;
  *id = id_;
  return S_OK;
}

HRESULT PlvMarkupBase::IsSelected(VARIANT_BOOL* selected) {
  if (!selected) return E_POINTER;
  *selected = PlvBool(selected_);
  return S_OK;
}

HRESULT PlvMarkupBase::Select(VARIANT_BOOL flag, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  const bool want = flag == VARIANT_TRUE;
  if ((selected_ && want) || (!selected_ && flag == 0)) {
    *res = VARIANT_TRUE;
    return S_OK;
  }
  selected_ = want;
  if (!page_) return S_OK;
  ks::ComPtr<IPlvMarkups> markups;
  if (FAILED(page_->get_Markups(markups.Put())) || !markups) return S_OK;
  ks::ComPtr<IPlvMarkup> listed;
  markups->FindByID(id_, listed.Put());
  ks::ComPtr<IPlvDocPagePrivate> page;
  page_->QueryInterface(ks::IidOf<IPlvDocPagePrivate>(), page.PutVoid());
  if (listed && page) page->SetSelectedMarkup(want ? static_cast<IPlvMarkup*>(this) : nullptr, res);
  return S_OK;
}

HRESULT PlvMarkupBase::SetSelectFlag(VARIANT_BOOL flag) {
  selected_ = flag == VARIANT_TRUE;
  return S_OK;
}

HRESULT PlvMarkupBase::Pick(VARIANT_BOOL flag, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  const bool want = flag == VARIANT_TRUE;
  if ((picked_ && want) || (!picked_ && flag == 0)) {
    *res = VARIANT_TRUE;
    return S_OK;
  }
  picked_ = want;
  *res = VARIANT_FALSE;
  // The picker keeps the picked markup; an unpicked one leaves its record.
  if (CPlover* control = LiveControl()) {
    PlvPicker& picker = control->Picker();
    if (want)
      picker.SetPickedMarkup(this);
    else if (picker.PickedMarkup() == static_cast<IPlvMarkup*>(this))
      picker.SetPickedMarkup(nullptr);
  }
  return S_OK;
}

HRESULT PlvMarkupBase::GetVisible(VARIANT_BOOL* visible) {
  if (!visible) return E_POINTER;
  *visible = PlvBool(visible_);
  return S_OK;
}

HRESULT PlvMarkupBase::SetVisible(VARIANT_BOOL visible) {
  if (!editable_) return S_OK;
  visible_ = visible == VARIANT_TRUE;
  CPlover* control = LiveControl();
  if (control && !control->Loading())
    control->FireEvent(kPloverEventUpdateMarkup, {ks::Variant(static_cast<int32_t>(id_))});
  Touch();
  return S_OK;
}

HRESULT PlvMarkupBase::GetEditable(VARIANT_BOOL* editable) {
  if (!editable) return E_POINTER;
  *editable = PlvBool(editable_);
  return S_OK;
}

HRESULT PlvMarkupBase::SetEditable(VARIANT_BOOL editable) {
  editable_ = editable == VARIANT_TRUE;
  return S_OK;
}

HRESULT PlvMarkupBase::ShadowingGet(VARIANT_BOOL* shadowing) {
  if (!shadowing) return E_POINTER;
  *shadowing = PlvBool(GetShadowFlag());
  return S_OK;
}

HRESULT PlvMarkupBase::ShadowingSet(VARIANT_BOOL shadowing) {
  SwapShadowFlag(shadowing == VARIANT_TRUE);
  return S_OK;
}

bool PlvMarkupBase::SwapShadowFlag(bool shadowing) {
  const bool before = shadowing_;
  shadowing_ = shadowing;
  return before;
}

// ---- texts

HRESULT PlvMarkupBase::GetUserID(BSTR* id) {
  if (!id) return E_POINTER;
  return ks::Guarded([&] {
    *id = ks::NewBstr(userId_);
    return S_OK;
  });
}

HRESULT PlvMarkupBase::SetUserID(BSTR id) {
  if (!editable_) return S_OK;
  return ks::Guarded([&] {
    userId_ = std::u16string(ks::BstrView(id));
    Touch();
    return S_OK;
  });
}

HRESULT PlvMarkupBase::GetCreatorName(BSTR* name) {
  if (!name) return E_POINTER;
  return ks::Guarded([&] {
    *name = ks::NewBstr(creator_);
    return S_OK;
  });
}

HRESULT PlvMarkupBase::SetCreatorName(BSTR name) {
  if (!editable_) return S_OK;
  return ks::Guarded([&] {
    creator_ = std::u16string(ks::BstrView(name));
    Touch();
    return S_OK;
  });
}

HRESULT PlvMarkupBase::GetChangerName(BSTR* name) {
  if (!name) return E_POINTER;
  return ks::Guarded([&] {
    *name = ks::NewBstr(changer_);
    return S_OK;
  });
}

HRESULT PlvMarkupBase::SetChangerName(BSTR name) {
  if (!editable_) return S_OK;
  return ks::Guarded([&] {
    changer_ = std::u16string(ks::BstrView(name));
    Touch();
    return S_OK;
  });
}

HRESULT PlvMarkupBase::GetXText(BSTR* text) {
  if (!text) return E_POINTER;
  return ks::Guarded([&] {
    *text = ks::NewBstr(extraText_);
    return S_OK;
  });
}

HRESULT PlvMarkupBase::SetXText(BSTR text) {
  if (!editable_) return S_OK;
  return ks::Guarded([&] {
    extraText_ = std::u16string(ks::BstrView(text));
    if (bound_ && !extraText_.empty()) CreateTooltip();
    return S_OK;
  });
}

HRESULT PlvMarkupBase::GetHREF(BSTR* link) {
  if (!link) return E_POINTER;
  return ks::Guarded([&] {
    *link = ks::NewBstr(link_);
    return S_OK;
  });
}

HRESULT PlvMarkupBase::SetHREF(BSTR link) {
  if (!editable_) return S_OK;
  return ks::Guarded([&] {
    link_ = std::u16string(ks::BstrView(link));
    return S_OK;
  });
}

// ---- times. The fields are local time; whether daylight saving is in
// effect is the system's to say, so a time set in winter reads back as set.

HRESULT PlvMarkupBase::SetTime(VelTime& time, LONG year, LONG month, LONG day, LONG hour, LONG mins, LONG sec,
                               bool stamp) {
  if (!editable_) return S_OK;
  time = VelTime(year, month, day, hour, mins, sec, -1);
  if (stamp) Touch();
  return S_OK;
}

HRESULT PlvMarkupBase::GetTime(const VelTime& time, LONG* year, LONG* month, LONG* day, LONG* hour, LONG* mins,
                               LONG* sec) {
  if (!year || !month || !day || !hour || !mins || !sec) return E_POINTER;
  int f[6] = {};
  time.GetLocal(f[0], f[1], f[2], f[3], f[4], f[5]);
  *year = f[0], *month = f[1], *day = f[2], *hour = f[3], *mins = f[4], *sec = f[5];
  return S_OK;
}

HRESULT PlvMarkupBase::SetCreationDate(LONG year, LONG month, LONG day, LONG hour, LONG mins, LONG sec) {
  return SetTime(created_, year, month, day, hour, mins, sec, true);
}
HRESULT PlvMarkupBase::GetCreationDate(LONG* year, LONG* month, LONG* day, LONG* hour, LONG* mins, LONG* sec) {
  return GetTime(created_, year, month, day, hour, mins, sec);
}
HRESULT PlvMarkupBase::SetLastChangeDate(LONG year, LONG month, LONG day, LONG hour, LONG mins, LONG sec) {
  return SetTime(modified_, year, month, day, hour, mins, sec, false);
}
HRESULT PlvMarkupBase::GetLastChangeDate(LONG* year, LONG* month, LONG* day, LONG* hour, LONG* mins, LONG* sec) {
  return GetTime(modified_, year, month, day, hour, mins, sec);
}

// ---- the page: z-order and deletion

HRESULT PlvMarkupBase::SendToPage(HRESULT (STDMETHODCALLTYPE IPlvDocPage::*move)(IPlvMarkup*, VARIANT_BOOL*),
                                  VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  if (!editable_) return S_OK;
  *res = VARIANT_FALSE;
  if (page_) (page_->*move)(this, res);
  Touch();
  return S_OK;
}

HRESULT PlvMarkupBase::SendBack(VARIANT_BOOL* res) { return SendToPage(&IPlvDocPage::SendMarkupBack, res); }
HRESULT PlvMarkupBase::SendFront(VARIANT_BOOL* res) { return SendToPage(&IPlvDocPage::SendMarkupFront, res); }
HRESULT PlvMarkupBase::SendBackward(VARIANT_BOOL* res) {
  return SendToPage(&IPlvDocPage::SendMarkupBackward, res);
}
HRESULT PlvMarkupBase::SendForward(VARIANT_BOOL* res) { return SendToPage(&IPlvDocPage::SendMarkupForward, res); }

HRESULT PlvMarkupBase::Delete(VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  if (!page_) return S_OK;
  // The page releases its reference; this call keeps the markup alive.
  AddRef();
  page_->DeleteMarkup(this, res);
  Release();
  return S_OK;
}

// ---- moves

Gdiplus::PointF PlvMarkupBase::SnapPoint(Gdiplus::PointF p) const {
  CPlover* control = LiveControl();
  if (!control || !control->IsSnapToGrid() || snapSuspended_) return p;
  const float sx = control->GetSnapStepX(), sy = control->GetSnapStepY();
  // A step that is not positive leaves its axis alone.
  if (sx > 0) p.X = sx * std::floor((p.X + sx * 0.5f) / sx);
  if (sy > 0) p.Y = sy * std::floor((p.Y + sy * 0.5f) / sy);
  return p;
}

HRESULT PlvMarkupBase::MoveTo(float x, float y) {
  CPlover* control = LiveControl();
  if (!editable_ || !bound_ || !control) return S_OK;
  return ks::Guarded([&] {
    const float unit = static_cast<float>(control->PageUnit());
    MoveToPoint(SnapPoint({x * unit, y * unit}));
    Touch();
    return S_OK;
  });
}

HRESULT PlvMarkupBase::MoveBy(float dx, float dy) {
  CPlover* control = LiveControl();
  if (!editable_ || !bound_ || !control) return S_OK;
  return ks::Guarded([&] {
    const float unit = static_cast<float>(control->PageUnit());
    const Gdiplus::PointF d = SnapPoint({dx * unit, dy * unit});
    MoveByOffset(d.X, d.Y);
    Touch();
    return S_OK;
  });
}

}  // namespace plover
