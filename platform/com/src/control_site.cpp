// A container's site for one control over a window of the window layer.
#include "platform/com/control_site.h"

#include <algorithm>

#include "platform/ui/window.h"

namespace ks {

ControlSite::ControlSite(HWND parent, const RECT& position) : parent_(parent), position_(position) {}

HRESULT ControlSite::QueryOtherInterface(REFIID riid, void** ppv) {
  if (riid == IidOf<IOleWindow>()) *ppv = static_cast<IOleInPlaceSite*>(this);
  else if (riid == IidOf<IParseDisplayName>()) *ppv = static_cast<IOleContainer*>(this);
  else return page_ ? page_->QueryInterface(riid, ppv) : E_NOINTERFACE;
  AddRef();
  return S_OK;
}

HRESULT ControlSite::Attach(IUnknown* control) {
  if (!control) return E_POINTER;
  ComPtr<IOleObject> object;
  HRESULT hr = control->QueryInterface(IidOf<IOleObject>(), object.PutVoid());
  if (FAILED(hr)) return hr;
  Detach();
  control_ = control;
  hr = object->SetClientSite(this);
  if (FAILED(hr)) return hr;
  object->Advise(this, &adviseCookie_);
  ComPtr<IViewObject> view;
  if (SUCCEEDED(control->QueryInterface(IidOf<IViewObject>(), view.PutVoid()))) view->SetAdvise(DVASPECT_CONTENT, 0, this);
  ComPtr<IConnectionPointContainer> points;
  if (SUCCEEDED(control->QueryInterface(IidOf<IConnectionPointContainer>(), points.PutVoid())) &&
      SUCCEEDED(points->FindConnectionPoint(IidOf<IPropertyNotifySink>(), propertyPoint_.Put())))
    propertyPoint_->Advise(static_cast<IPropertyNotifySink*>(this), &propertyCookie_);
  return object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, parent_, &position_);
}

void ControlSite::Detach() {
  if (!control_) return;
  ComPtr<IUnknown> control = std::move(control_);
  ComPtr<ControlSite> keep(this);
  ComPtr<IOleInPlaceObject> inPlace;
  if (SUCCEEDED(control->QueryInterface(IidOf<IOleInPlaceObject>(), inPlace.PutVoid()))) inPlace->InPlaceDeactivate();
  if (propertyPoint_) propertyPoint_->Unadvise(propertyCookie_);
  propertyPoint_ = nullptr;
  propertyCookie_ = 0;
  ComPtr<IViewObject> view;
  if (SUCCEEDED(control->QueryInterface(IidOf<IViewObject>(), view.PutVoid()))) view->SetAdvise(DVASPECT_CONTENT, 0, nullptr);
  ComPtr<IOleObject> object;
  if (SUCCEEDED(control->QueryInterface(IidOf<IOleObject>(), object.PutVoid()))) {
    object->Close(OLECLOSE_NOSAVE);
    object->Unadvise(adviseCookie_);
    object->SetClientSite(nullptr);
  }
}

HRESULT ControlSite::Move(const RECT& position) {
  position_ = position;
  ComPtr<IOleInPlaceObject> inPlace;
  if (!control_ || FAILED(control_->QueryInterface(IidOf<IOleInPlaceObject>(), inPlace.PutVoid())))
    return OLE_E_NOT_INPLACEACTIVE;
  return inPlace->SetObjectRects(&position_, &position_);
}

HWND ControlSite::ControlWindow() const {
  ComPtr<IOleWindow> window;
  HWND handle = nullptr;
  if (control_ && SUCCEEDED(control_->QueryInterface(IidOf<IOleWindow>(), window.PutVoid()))) window->GetWindow(&handle);
  return handle;
}

HRESULT ControlSite::SaveObject() { return E_NOTIMPL; }
HRESULT ControlSite::GetMoniker(DWORD, DWORD, IMoniker**) { return E_NOTIMPL; }

HRESULT ControlSite::GetContainer(IOleContainer** container) {
  if (!container) return E_POINTER;
  *container = this;
  AddRef();
  return S_OK;
}

// The control always lies in the host's window: there is nothing to scroll to or show.
HRESULT ControlSite::ShowObject() { return S_OK; }
HRESULT ControlSite::OnShowWindow(BOOL) { return S_OK; }
HRESULT ControlSite::RequestNewObjectLayout() { return E_NOTIMPL; }

HRESULT ControlSite::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = parent_;
  return S_OK;
}

HRESULT ControlSite::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }
HRESULT ControlSite::CanInPlaceActivate() { return IsWindow(parent_) ? S_OK : S_FALSE; }

HRESULT ControlSite::OnInPlaceActivate() {
  inPlaceActive_ = true;
  return S_OK;
}

HRESULT ControlSite::OnUIActivate() {
  uiActive_ = true;
  return S_OK;
}

HRESULT ControlSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position,
                                      RECT* clip, OLEINPLACEFRAMEINFO* info) {
  if (!frame || !document || !position || !clip) return E_POINTER;
  // A headless host has no frame or document window with menus or tools.
  *frame = nullptr;
  *document = nullptr;
  *position = position_;
  *clip = position_;
  if (info) {
    info->fMDIApp = FALSE;
    info->hwndFrame = parent_;
    info->haccel = nullptr;
    info->cAccelEntries = 0;
  }
  return S_OK;
}

HRESULT ControlSite::Scroll(SIZE) { return E_NOTIMPL; }

HRESULT ControlSite::OnUIDeactivate(BOOL) {
  uiActive_ = false;
  return S_OK;
}

HRESULT ControlSite::OnInPlaceDeactivate() {
  inPlaceActive_ = false;
  return S_OK;
}

HRESULT ControlSite::DiscardUndoState() { return E_NOTIMPL; }
HRESULT ControlSite::DeactivateAndUndo() { return E_NOTIMPL; }

HRESULT ControlSite::OnPosRectChange(const RECT* position) {
  if (!position) return E_POINTER;
  return Move(*position);
}

HRESULT ControlSite::ParseDisplayName(IBindCtx*, LPOLESTR, ULONG*, IMoniker**) { return E_NOTIMPL; }
HRESULT ControlSite::EnumObjects(DWORD, IEnumUnknown**) { return E_NOTIMPL; }
// Nothing keeps a headless container running but its owner.
HRESULT ControlSite::LockContainer(BOOL) { return S_OK; }

// The data is the control's to hand out; the site only draws.
void ControlSite::OnDataChange(FORMATETC*, STGMEDIUM*) {}
void ControlSite::OnViewChange(DWORD, LONG) { ++viewChanges_; }
// Names and saves concern linked documents, which a control site has none of.
void ControlSite::OnRename(IMoniker*) {}
void ControlSite::OnSave() {}
void ControlSite::OnClose() { ++closes_; }

HRESULT ControlSite::OnChanged(DISPID id) {
  changedProperties_.push_back(id);
  return S_OK;
}

HRESULT ControlSite::OnRequestEdit(DISPID id) {
  return std::find(refusedEdits_.begin(), refusedEdits_.end(), id) == refusedEdits_.end() ? S_OK : S_FALSE;
}

}  // namespace ks
