// The OLE control side of a windowed control: site, in-place activation,
// advise connections and drawing.
#include "platform/com/activex_control.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/wstr.h"
#include "platform/com/com_guard.h"
#include "platform/com/ole_font.h"
#include "platform/com/stock_properties.h"
#include "platform/ole/ole_registry.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks {

namespace activex_detail {

// Both conversions below assume 96 pixels to the inch and ask no device context for its
// resolution, so a size converts the same way for a screen and for a printer.
constexpr LONG kPixelsPerInch = 96;

// The window class of this copy's control windows. Every server compiles
// this code in, so each copy registers a class of its own, named after its
// own window procedure, and removes it when its module unloads: a class
// left behind, or shared with another server, would send a later control's
// window messages into code that is no longer mapped.
class ControlClass {
 public:
  explicit ControlClass(WNDPROC procedure) {
    // Room for a "0x" prefix, two hex digits per pointer byte and the terminator, which is 19
    // characters for an 8-byte pointer. snprintf cuts a longer text instead of writing past the
    // end.
    char suffix[2 + 2 * sizeof(void*) + 1];
    std::snprintf(suffix, sizeof suffix, "%p", reinterpret_cast<void*>(procedure));
    name_ = u"KsActiveXControl:" + ks::ToUtf16(suffix);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = procedure;
    // The structure borrows the characters of name_, and the destructor needs the same name to
    // unregister the class, so the name is a member and not a local.
    wc.lpszClassName = name_.c_str();
    RegisterClassExW(&wc);
  }
  ~ControlClass() { UnregisterClassW(name_.c_str(), nullptr); }
  LPCWSTR Name() const { return name_.c_str(); }

 private:
  ks::wstring name_;
};

// The static is built on the first call, so the class is registered when the first window is
// wanted. The procedure passed by later calls is not used.
LPCWSTR ControlClassName(WNDPROC procedure) {
  static const ControlClass windowClass(procedure);
  return windowClass.Name();
}

}  // namespace activex_detail

// Adding half the divisor before dividing rounds a non-negative size to the nearest pixel. With
// 2540 units to the inch, 100 units give (9600 + 1270) / 2540 = 4 pixels. The product is formed in
// 64 bits because a large LONG times 96 would overflow 32.
LONG HimetricToPixels(LONG himetric) {
  return static_cast<LONG>((static_cast<int64_t>(himetric) * activex_detail::kPixelsPerInch +
                            kHimetricPerInch / 2) / kHimetricPerInch);
}

// Rounds like HimetricToPixels, but the pair does not round-trip exactly: 100 units become 4
// pixels, and 4 pixels become (10160 + 48) / 96 = 106 units. Keep the HIMETRIC value as the master
// and convert from it.
LONG PixelsToHimetric(LONG pixels) {
  return static_cast<LONG>((static_cast<int64_t>(pixels) * kHimetricPerInch + activex_detail::kPixelsPerInch / 2) /
                           activex_detail::kPixelsPerInch);
}

// The connection point added here is the one that FirePropertyChanged and FirePropertyRequestEdit
// walk, and both rely on it being made for IPropertyNotifySink.
ActiveXControl::ActiveXControl() : propertyNotify_(AddConnectionPoint(IidOf<IPropertyNotifySink>())) {}

ActiveXControl::~ActiveXControl() {
  // The derived part of the control is already destroyed here. Clearing the user data first makes
  // WindowProcedure pass the messages of DestroyWindow to DefWindowProcW instead of to this
  // half-gone object.
  if (window_ && IsWindow(window_)) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

// OffersInterface decides first, so a control can withhold an interface that this class
// implements. The casts matter because each base has its own address within the object. An older
// interface shares the pointer of the one that extends it. No reference is added here, and *ppv is
// left untouched when the result is false.
bool ActiveXControl::FindInterface(REFIID riid, void** ppv) {
  if (!OffersInterface(riid)) return false;
  if (riid == IidOf<IViewObjectEx>() || riid == IidOf<IViewObject2>() || riid == IidOf<IViewObject>())
    *ppv = static_cast<IViewObjectEx*>(this);
  else if (riid == IidOf<IOleInPlaceObjectWindowless>() || riid == IidOf<IOleInPlaceObject>() ||
           riid == IidOf<IOleWindow>())
    *ppv = static_cast<IOleInPlaceObjectWindowless*>(this);
  else if (riid == IidOf<IOleInPlaceActiveObject>())
    *ppv = static_cast<IOleInPlaceActiveObject*>(this);
  else if (riid == IidOf<IOleControl>())
    *ppv = static_cast<IOleControl*>(this);
  else if (riid == IidOf<IOleObject>())
    *ppv = static_cast<IOleObject*>(this);
  else if (riid == IidOf<IPersistStreamInit>() || riid == IidOf<IPersist>())
    *ppv = static_cast<IPersistStreamInit*>(this);
  else if (riid == IidOf<ISupportErrorInfo>())
    *ppv = static_cast<ISupportErrorInfo*>(this);
  else if (riid == IidOf<IConnectionPointContainer>())
    *ppv = static_cast<IConnectionPointContainer*>(this);
  else if (riid == IidOf<ISpecifyPropertyPages>())
    *ppv = static_cast<ISpecifyPropertyPages*>(this);
  else if (riid == IidOf<IQuickActivate>())
    *ppv = static_cast<IQuickActivate*>(this);
  else if (riid == IidOf<IPersistStorage>())
    *ppv = static_cast<IPersistStorage*>(this);
  else if (riid == IidOf<IDataObject>())
    *ppv = static_cast<IDataObject*>(this);
  else if (riid == IidOf<IPersistPropertyBag>())
    *ppv = static_cast<IPersistPropertyBag*>(this);
  else if (riid == IidOf<IProvideClassInfo>() || riid == IidOf<IProvideClassInfo2>())
    *ppv = static_cast<IProvideClassInfo2*>(this);
  else if (riid == IidOf<IObjectWithSite>())
    *ppv = static_cast<IObjectWithSite*>(this);
  else
    return false;
  return true;
}

// ---- drawing

HRESULT ActiveXControl::Draw(DWORD aspect, LONG index, void*, DVTARGETDEVICE* device, HDC infoContext, HDC dc,
                             LPCRECTL bounds, LPCRECTL windowBounds, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR),
                             ULONG_PTR) {
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (!dc || !bounds) return E_INVALIDARG;
  DrawInfo info;
  info.aspect = aspect;
  info.index = index;
  info.targetDevice = device;
  info.infoContext = infoContext;
  info.dc = dc;
  info.bounds = bounds;
  info.windowBounds = windowBounds;
  // The scale is given as a fraction: the size asked for over the natural size in pixels. An
  // extent of 2540 by 2540 HIMETRIC drawn into 192 by 96 gives 192/96 and 96/96, so zoomed is
  // true. An extent of zero makes the denominator zero, which an OnDraw override has to allow for.
  info.zoomNum = {bounds->right - bounds->left, bounds->bottom - bounds->top};
  info.zoomDen = {HimetricToPixels(extent_.cx), HimetricToPixels(extent_.cy)};
  info.zoomed = info.zoomNum.cx != info.zoomDen.cx || info.zoomNum.cy != info.zoomDen.cy;
  return OnDraw(info);
}

HRESULT ActiveXControl::OnDraw(DrawInfo&) { return S_OK; }  // a control that shows nothing

// Draws the whole client area through the same OnDraw that Draw uses, at a scale of one because
// numerator and denominator are equal. BeginPaint also validates the update region; without it
// Windows would keep sending WM_PAINT.
void ActiveXControl::Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (!dc) return;
  RECT client{};
  GetClientRect(window, &client);
  const RECTL bounds{client.left, client.top, client.right, client.bottom};
  DrawInfo info;
  info.dc = dc;
  // The bounds are a local, so OnDraw may use the pointer during the call but must not keep it.
  info.bounds = &bounds;
  info.zoomNum = info.zoomDen = {client.right - client.left, client.bottom - client.top};
  OnDraw(info);
  EndPaint(window, &paint);
}

HRESULT ActiveXControl::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) { return E_NOTIMPL; }
HRESULT ActiveXControl::Freeze(DWORD, LONG, void*, DWORD*) { return E_NOTIMPL; }
HRESULT ActiveXControl::Unfreeze(DWORD) { return E_NOTIMPL; }

// There is a single view sink: a new one replaces the last, and null ends the connection.
HRESULT ActiveXControl::SetAdvise(DWORD aspects, DWORD advf, IAdviseSink* sink) {
  viewSink_ = sink;
  viewAspects_ = aspects;
  viewAdvf_ = advf;
  return S_OK;
}

// Each output is optional. A returned sink carries a reference that the caller must release.
HRESULT ActiveXControl::GetAdvise(DWORD* aspects, DWORD* advf, IAdviseSink** sink) {
  if (aspects) *aspects = viewAspects_;
  if (advf) *advf = viewAdvf_;
  if (sink) {
    *sink = viewSink_.Get();
    if (*sink) (*sink)->AddRef();
  }
  return S_OK;
}

HRESULT ActiveXControl::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, LPSIZEL size) {
  return GetExtent(aspect, size);
}

HRESULT ActiveXControl::GetRect(DWORD, LPRECTL) { return E_NOTIMPL; }
HRESULT ActiveXControl::GetViewStatus(DWORD*) { return E_NOTIMPL; }
HRESULT ActiveXControl::QueryHitPoint(DWORD, const RECT*, POINT, LONG, DWORD*) { return E_NOTIMPL; }
HRESULT ActiveXControl::QueryHitRect(DWORD, const RECT*, const RECT*, LONG, DWORD*) { return E_NOTIMPL; }
HRESULT ActiveXControl::GetNaturalExtent(DWORD, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO*, LPSIZEL) {
  return E_NOTIMPL;
}

// A change reaches the screen in one of two ways. With a window, the invalidated area comes back
// as WM_PAINT and is drawn by Paint; without one, the container is told to draw the control again
// through Draw.
void ActiveXControl::FireViewChange() {
  if (window_) {
    InvalidateRect(window_, nullptr, FALSE);
  } else if (viewSink_) {
    // The local pointer keeps the sink alive should it call SetAdvise from within OnViewChange and
    // replace viewSink_.
    ComPtr<IAdviseSink> sink = viewSink_;
    sink->OnViewChange(DVASPECT_CONTENT, -1);
  }
}

// ---- the window

HRESULT ActiveXControl::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = window_;
  // Having no window is a failure, with null stored, so a caller can tell an inactive control from
  // an active one.
  return window_ ? S_OK : E_FAIL;
}

HRESULT ActiveXControl::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

// Activation has two stages: in place, which makes the window, and UI active, which takes the
// focus and the frame's attention. A UI request on an inactive control passes through both, and a
// stage already reached is skipped, so repeated calls do no harm.
HRESULT ActiveXControl::InPlaceActivate(LONG verb) {
  if (!clientSite_) return E_UNEXPECTED;
  // The calls to the site below run container code, which may drop its last reference to the
  // control, so one is held until the return.
  ComPtr<IOleObject> keep(this);
  if (!inPlaceActive_) {
    ComPtr<IOleInPlaceSite> site;
    if (FAILED(clientSite_->QueryInterface(IidOf<IOleInPlaceSite>(), site.PutVoid())) || !site) return E_FAIL;
    if (site->CanInPlaceActivate() != S_OK) return E_FAIL;
    // Both members are set before the site is called and before the window exists, because
    // InPlaceDeactivate relies on them to undo a failed activation.
    inPlaceSite_ = site;
    inPlaceActive_ = true;
    site->OnInPlaceActivate();
    HWND parent = nullptr;
    site->GetWindow(&parent);
    RECT position{}, clip{};
    OLEINPLACEFRAMEINFO frameInfo{};
    frameInfo.cb = sizeof frameInfo;
    frame_ = nullptr;
    document_ = nullptr;
    site->GetWindowContext(frame_.Put(), document_.Put(), &position, &clip, &frameInfo);
    position_ = position;
    // Backing out through InPlaceDeactivate pairs the OnInPlaceActivate already sent with an
    // OnInPlaceDeactivate, so the site does not go on believing the control is active.
    if (!parent || !CreateControlWindow(parent, position)) {
      InPlaceDeactivate();
      return E_FAIL;
    }
  }
  if (verb == OLEIVERB_UIACTIVATE && !uiActive_) {
    // The flag goes up before SetFocus, since the WM_SETFOCUS this sends arrives in HandleMessage,
    // which would otherwise start UI activation again.
    uiActive_ = true;
    inPlaceSite_->OnUIActivate();
    if (frame_) frame_->SetActiveObject(this, nullptr);
    if (document_) document_->SetActiveObject(this, nullptr);
    // When activation was itself started by WM_SETFOCUS, the window already has the focus and is
    // not given it again.
    if (GetFocus() != window_) SetFocus(window_);
  }
  return S_OK;
}

bool ActiveXControl::CreateControlWindow(HWND parent, const RECT& position) {
  // The last argument carries this object to WM_NCCREATE, where WindowProcedure ties it to the
  // window. Position is a rectangle but the call wants a size, so left 10 and right 110 become x
  // 10 and width 100.
  window_ = CreateWindowExW(0, activex_detail::ControlClassName(&ActiveXControl::WindowProcedure), u"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS |
                            WS_CLIPCHILDREN, position.left, position.top, position.right - position.left,
                            position.bottom - position.top, parent, nullptr, nullptr, this);
  return window_ != nullptr;
}

LRESULT ActiveXControl::WindowProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  // CreateWindowExW sends messages before it returns, so the object is attached to the handle here
  // and not by CreateControlWindow.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(l);
    auto* self = static_cast<ActiveXControl*>(create->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    // The handle is known before WM_CREATE, which the control's map may handle.
    self->window_ = window;
  }
  auto* self = reinterpret_cast<ActiveXControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Windows can send a message before WM_NCCREATE, and the destructor detaches the object early;
  // such messages get the default treatment.
  if (!self) return DefWindowProcW(window, message, w, l);
  return self->HandleMessage(window, message, w, l);
}

// The control's own map sees a message first. If it reports the message handled, the painting and
// UI activation below are skipped, so a map that takes WM_PAINT or WM_SETFOCUS must do that work
// itself.
LRESULT ActiveXControl::HandleMessage(HWND window, UINT message, WPARAM w, LPARAM l) {
  LRESULT result = 0;
  const bool handled = ProcessWindowMessage(window, message, w, l, &result);
  if (message == WM_NCDESTROY) {
    // The window is gone whatever the control's map did with the message.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    // The comparison keeps the message of an old window from clearing the handle of a newer one.
    if (window_ == window) window_ = nullptr;
  }
  if (handled) return result;
  switch (message) {
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_SETFOCUS:
    case WM_MOUSEACTIVATE:
      // Focus or a click promotes an in-place control to UI active. The message then still goes to
      // DefWindowProcW, which supplies the answer to WM_MOUSEACTIVATE.
      if (inPlaceActive_ && !uiActive_) InPlaceActivate(OLEIVERB_UIACTIVATE);
      break;
  }
  return DefWindowProcW(window, message, w, l);
}

bool ActiveXControl::ProcessWindowMessage(HWND, UINT, WPARAM, LPARAM, LRESULT*) { return false; }

// Undoes activation in reverse: UI state first, then the window, then the site. It does nothing on
// an inactive control, so Close and a failed activation can both call it without checking.
HRESULT ActiveXControl::InPlaceDeactivate() {
  if (!inPlaceActive_) return S_OK;
  ComPtr<IOleObject> keep(this);
  if (uiActive_) UIDeactivate();
  // Cleared before the window is destroyed, so that a focus message sent on the way down does not
  // activate the control again and a nested call returns at once.
  inPlaceActive_ = false;
  if (window_) DestroyWindow(window_);
  window_ = nullptr;
  // The site is moved to a local, so the control already counts as having no in-place site when
  // OnInPlaceDeactivate calls back into it.
  ComPtr<IOleInPlaceSite> site = std::move(inPlaceSite_);
  frame_ = nullptr;
  document_ = nullptr;
  if (site) site->OnInPlaceDeactivate();
  return S_OK;
}

// Ends UI activation but leaves the control in place with its window. The flag is lowered first,
// so a container that calls back in here finds nothing more to do.
HRESULT ActiveXControl::UIDeactivate() {
  if (!uiActive_) return S_OK;
  uiActive_ = false;
  if (document_) document_->SetActiveObject(nullptr, nullptr);
  if (frame_) frame_->SetActiveObject(nullptr, nullptr);
  if (inPlaceSite_) inPlaceSite_->OnUIDeactivate(FALSE);
  return S_OK;
}

HRESULT ActiveXControl::SetObjectRects(const RECT* position, const RECT*) {
  if (!position) return E_POINTER;
  position_ = *position;
  // Before activation there is no window to move, and the rectangle is just remembered.
  if (window_)
    MoveWindow(window_, position->left, position->top, position->right - position->left,
               position->bottom - position->top, TRUE);
  return S_OK;
}

HRESULT ActiveXControl::ReactivateAndUndo() { return E_NOTIMPL; }
// The control has a real window, so its messages come through WindowProcedure and the windowless
// entry points refuse.
HRESULT ActiveXControl::OnWindowMessage(UINT, WPARAM, LPARAM, LRESULT*) { return E_NOTIMPL; }
HRESULT ActiveXControl::GetDropTarget(IDropTarget**) { return E_NOTIMPL; }

HRESULT ActiveXControl::TranslateAccelerator(LPMSG) { return E_NOTIMPL; }
HRESULT ActiveXControl::OnFrameWindowActivate(BOOL) { return E_NOTIMPL; }
HRESULT ActiveXControl::OnDocWindowActivate(BOOL) { return E_NOTIMPL; }
HRESULT ActiveXControl::ResizeBorder(const RECT*, IOleInPlaceUIWindow*, BOOL) { return E_NOTIMPL; }
HRESULT ActiveXControl::EnableModeless(BOOL) { return E_NOTIMPL; }

// ---- IOleControl

HRESULT ActiveXControl::GetControlInfo(CONTROLINFO*) { return E_NOTIMPL; }
HRESULT ActiveXControl::OnMnemonic(MSG*) { return E_NOTIMPL; }

HRESULT ActiveXControl::OnAmbientPropertyChange(DISPID id) {
  OnAmbientChanged(id);
  return S_OK;
}

// Freezes nest: after two freezes and one thaw the count is 1 and events are still held. A thaw
// without a freeze is ignored, so the count cannot go below zero.
HRESULT ActiveXControl::FreezeEvents(BOOL freeze) {
  if (freeze) ++freezeCount_;
  else if (freezeCount_ > 0) --freezeCount_;
  return S_OK;
}

// ---- IOleObject

HRESULT ActiveXControl::SetClientSite(IOleClientSite* site) {
  clientSite_ = site;
  return S_OK;
}

// Having no site is not an error: the caller gets null and S_OK. A site that is returned carries a
// reference.
HRESULT ActiveXControl::GetClientSite(IOleClientSite** site) {
  if (!site) return E_POINTER;
  *site = clientSite_.Get();
  if (*site) (*site)->AddRef();
  return S_OK;
}

// The names would title an open window; an in-place control has none.
HRESULT ActiveXControl::SetHostNames(LPCOLESTR, LPCOLESTR) { return S_OK; }

HRESULT ActiveXControl::Close(DWORD) {
  // A sink told of the close commonly releases the control, so a reference is held until the last
  // of them has been called.
  ComPtr<IOleObject> keep(this);
  InPlaceDeactivate();
  SendOnClose();
  return S_OK;
}

HRESULT ActiveXControl::SetMoniker(DWORD, IMoniker*) { return E_NOTIMPL; }
HRESULT ActiveXControl::GetMoniker(DWORD, DWORD, IMoniker**) { return E_NOTIMPL; }
HRESULT ActiveXControl::InitFromData(IDataObject*, BOOL, DWORD) { return E_NOTIMPL; }
HRESULT ActiveXControl::GetClipboardData(DWORD, IDataObject**) { return E_NOTIMPL; }

HRESULT ActiveXControl::DoVerb(LONG verb, LPMSG, IOleClientSite* activeSite, LONG, HWND, const RECT*) {
  // A site passed with the verb is adopted when none was set, because InPlaceActivate refuses to
  // run without one. It does not replace a site given through SetClientSite.
  if (activeSite && !clientSite_) clientSite_ = activeSite;
  switch (verb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    // The primary and show verbs go as far as in-place activation; taking the focus waits for the
    // UI verb or for a click.
    case OLEIVERB_INPLACEACTIVATE:
      return InPlaceActivate(OLEIVERB_INPLACEACTIVATE);
    case OLEIVERB_UIACTIVATE:
      return InPlaceActivate(OLEIVERB_UIACTIVATE);
    case OLEIVERB_HIDE:
      UIDeactivate();
      if (window_) ShowWindow(window_, SW_HIDE);
      return S_OK;
  }
  return E_NOTIMPL;
}

// The verbs and names a control shows are those of its class key.
HRESULT ActiveXControl::EnumVerbs(IEnumOLEVERB** verbs) { return OleRegEnumVerbs(ControlClassId(), verbs); }
// A control draws live: it is always up to date.
HRESULT ActiveXControl::Update() { return S_OK; }
HRESULT ActiveXControl::IsUpToDate() { return S_OK; }

HRESULT ActiveXControl::GetUserClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = ControlClassId();
  return S_OK;
}

HRESULT ActiveXControl::GetUserType(DWORD form, LPOLESTR* userType) {
  return OleRegGetUserType(ControlClassId(), form, userType);
}

HRESULT ActiveXControl::SetExtent(DWORD aspect, SIZEL* size) {
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (!size) return E_POINTER;
  // The extent is in HIMETRIC units. It is the natural size that Draw scales from and is saved
  // with the control; an active window keeps its size until SetObjectRects.
  extent_ = *size;
  return S_OK;
}

HRESULT ActiveXControl::GetExtent(DWORD aspect, SIZEL* size) {
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (!size) return E_POINTER;
  *size = extent_;
  return S_OK;
}

HRESULT ActiveXControl::Advise(IAdviseSink* sink, DWORD* connection) {
  if (!connection) return E_POINTER;
  *connection = 0;
  if (!sink) return E_INVALIDARG;
  return Guarded([&] {
    // push_back can throw, which is why it runs inside Guarded. The counter moves on after the
    // sink is stored, so a failed call leaves the caller with 0 and uses up no number.
    objectAdvise_.push_back({nextConnection_, sink});
    *connection = nextConnection_++;
    return S_OK;
  });
}

HRESULT ActiveXControl::Unadvise(DWORD connection) {
  // A number that is unknown, already removed or given out by DAdvise matches nothing here and is
  // reported as no connection.
  const auto removed = std::erase_if(objectAdvise_, [&](const ObjectAdvise& a) { return a.connection == connection; });
  return removed ? S_OK : OLE_E_NOCONNECTION;
}

HRESULT ActiveXControl::EnumAdvise(IEnumSTATDATA**) { return E_NOTIMPL; }

HRESULT ActiveXControl::GetMiscStatus(DWORD, DWORD* status) {
  if (!status) return E_POINTER;
  *status = MiscStatus();
  return S_OK;
}

HRESULT ActiveXControl::SetColorScheme(LOGPALETTE*) { return E_NOTIMPL; }

void ActiveXControl::SendOnClose() {
  // The loop runs over a copy because a sink may call Unadvise from OnClose, which would erase
  // from the vector being walked.
  const std::vector<ObjectAdvise> sinks = objectAdvise_;
  for (const ObjectAdvise& a : sinks) a.sink->OnClose();
}

// The result is null when there is no client site or the site names no container, so callers must
// test it.
ComPtr<IOleContainer> ActiveXControl::Container() const {
  ComPtr<IOleContainer> container;
  if (clientSite_) clientSite_->GetContainer(container.Put());
  return container;
}

// Prefers the in-place site, which is set while the control is active, and otherwise asks the
// client site whether it has a window. Null means that neither gave one.
HWND ActiveXControl::ContainerWindow() const {
  HWND window = nullptr;
  if (inPlaceSite_) {
    inPlaceSite_->GetWindow(&window);
  } else if (clientSite_) {
    ComPtr<IOleWindow> site;
    if (SUCCEEDED(clientSite_->QueryInterface(IidOf<IOleWindow>(), site.PutVoid())) && site) site->GetWindow(&window);
  }
  return window;
}

HRESULT ActiveXControl::InterfaceSupportsErrorInfo(REFIID riid) { return SupportsErrorInfo(riid) ? S_OK : S_FALSE; }

HRESULT ActiveXControl::GetPages(CAUUID*) { return E_NOTIMPL; }
HRESULT ActiveXControl::QuickActivate(QACONTAINER*, QACONTROL*) { return E_NOTIMPL; }
HRESULT ActiveXControl::SetContentExtent(LPSIZEL) { return E_NOTIMPL; }
HRESULT ActiveXControl::GetContentExtent(LPSIZEL) { return E_NOTIMPL; }

// ---- IDataObject

HRESULT ActiveXControl::GetData(FORMATETC*, STGMEDIUM*) { return E_NOTIMPL; }
HRESULT ActiveXControl::GetDataHere(FORMATETC*, STGMEDIUM*) { return E_NOTIMPL; }
HRESULT ActiveXControl::QueryGetData(FORMATETC*) { return E_NOTIMPL; }
HRESULT ActiveXControl::GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) { return E_NOTIMPL; }
HRESULT ActiveXControl::SetData(FORMATETC*, STGMEDIUM*, BOOL) { return E_NOTIMPL; }
HRESULT ActiveXControl::EnumFormatEtc(DWORD, IEnumFORMATETC**) { return E_NOTIMPL; }

HRESULT ActiveXControl::DAdvise(FORMATETC* format, DWORD advf, IAdviseSink* sink, DWORD* connection) {
  if (!connection) return E_POINTER;
  *connection = 0;
  if (!format || !sink) return E_INVALIDARG;
  return Guarded([&] {
    FORMATETC kept = *format;
    kept.ptd = nullptr;  // the caller's device description is not ours to keep
    // Numbers come from the same counter as in Advise, so one number does not stand for both a
    // data and an object connection.
    dataAdvise_.push_back({nextConnection_, kept, advf, sink});
    *connection = nextConnection_++;
    return S_OK;
  });
}

HRESULT ActiveXControl::DUnadvise(DWORD connection) {
  const auto removed = std::erase_if(dataAdvise_, [&](const DataAdvise& a) { return a.connection == connection; });
  return removed ? S_OK : OLE_E_NOCONNECTION;
}

HRESULT ActiveXControl::EnumDAdvise(IEnumSTATDATA**) { return E_NOTIMPL; }

void ActiveXControl::SendOnDataChange() {
  // The copy lets a sink disconnect during its call, and lets the loop drop a one-time sink with
  // DUnadvise without upsetting the iteration.
  const std::vector<DataAdvise> sinks = dataAdvise_;
  for (const DataAdvise& a : sinks) {
    // OnDataChange takes a pointer to a non-const format, so each sink gets a copy and cannot
    // alter the stored one.
    FORMATETC format = a.format;
    STGMEDIUM medium{};
    medium.tymed = TYMED_NULL;  // ADVF_NODATA or not, the data stays with GetData
    a.sink->OnDataChange(&format, &medium);
    if (a.advf & ADVF_ONLYONCE) DUnadvise(a.connection);
  }
}

// ---- property notifications

void ActiveXControl::FirePropertyChanged(DISPID id) {
  propertyNotify_.ForEachSink([&](IUnknown* sink) { static_cast<IPropertyNotifySink*>(sink)->OnChanged(id); });
}

// The order is part of the contract: sinks may refuse before the value changes and hear of the
// change after it. A refusal returns S_FALSE without running store; that is a success code, so
// FAILED does not catch it. While events are frozen the value is stored without asking or telling,
// but the control is still marked dirty and redrawn.
HRESULT ActiveXControl::PutStockProperty(DISPID id, const std::function<void()>& store) {
  const bool frozen = EventsFrozen();
  if (!frozen && !FirePropertyRequestEdit(id)) return S_FALSE;
  store();
  if (!frozen) FirePropertyChanged(id);
  dirty_ = true;
  FireViewChange();
  return S_OK;
}

// A put by reference shares the caller's font object, so later changes to it show in the control.
// A plain put clones the font and cuts that tie. Null empties the slot either way.
HRESULT ActiveXControl::PutStockFont(IFontDisp* font, bool byReference, ComPtr<IFontDisp>& slot) {
  ComPtr<IFontDisp> kept;
  if (font && byReference) {
    kept = font;
  } else if (font) {
    ComPtr<IFont> face;
    ComPtr<IFont> copy;
    if (FAILED(font->QueryInterface(IidOf<IFont>(), face.PutVoid())) || !face) return E_INVALIDARG;
    const HRESULT cloned = face->Clone(copy.Put());
    if (FAILED(cloned)) return cloned;
    const HRESULT asked = copy->QueryInterface(IidOf<IFontDisp>(), kept.PutVoid());
    if (FAILED(asked)) return asked;
  }
  // The slot is assigned inside store, so a sink that refuses the edit leaves the old font in
  // place.
  return PutStockProperty(DISPID_FONT, [&] { slot = kept; });
}

bool ActiveXControl::FirePropertyRequestEdit(DISPID id) {
  bool allowed = true;
  propertyNotify_.ForEachSink([&](IUnknown* sink) {
    // Only S_FALSE counts as a refusal; an error code from a sink lets the edit go on. After one
    // refusal the remaining sinks are not asked.
    if (allowed && static_cast<IPropertyNotifySink*>(sink)->OnRequestEdit(id) == S_FALSE) allowed = false;
  });
  return allowed;
}

// ---- class information

HRESULT ActiveXControl::GetClassInfo(ITypeInfo**) { return E_NOTIMPL; }

HRESULT ActiveXControl::GetGUID(DWORD kind, GUID* guid) {
  if (!guid) return E_POINTER;
  // The default event interface is the one kind known here. Another kind clears the output, so the
  // caller is not left with a stale identifier.
  if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) {
    *guid = GUID_NULL;
    return E_INVALIDARG;
  }
  *guid = ControlEventsIid();
  return S_OK;
}

// ---- the simple host's site

HRESULT ActiveXControl::SetSite(IUnknown* site) {
  // This site is separate from the OLE client site: activation does not look at it, and GetSite
  // hands out interfaces from it.
  site_ = site;
  return S_OK;
}

HRESULT ActiveXControl::GetSite(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (!site_) return E_FAIL;
  return site_->QueryInterface(riid, ppv);
}

}  // namespace ks
