// ks::ControlSite: a container's site for one control, over a window of the
// window layer: what a headless host (and a test) needs to activate a
// control in place.
//
//   HWND host = CreateWindowExW(0, u"HostPane", ..., WS_VISIBLE, 0, 0, 640, 480, ...);
//   ks::ComPtr<ks::ControlSite> site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, 640, 480});
//   site->Attach(control);             // SetClientSite, view advise, in-place activation
//   HWND window = site->ControlWindow();
//   ...
//   site->Detach();                    // deactivates, closes and lets go of the control
//
// Site and control hold each other while attached: Detach breaks the cycle.
//
// The site is its own container (GetContainer gives the site as
// IOleContainer) and hears the control's view and close notices
// (IAdviseSink) and its property changes (IPropertyNotifySink, connected by
// Attach). Members a host of this layer has no use for answer E_NOTIMPL:
// SaveObject, GetMoniker, RequestNewObjectLayout, ContextSensitiveHelp,
// Scroll, DiscardUndoState, DeactivateAndUndo, ParseDisplayName and
// EnumObjects.
#pragma once

#include <vector>

#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "platform/com/connectionpoint.h"
#include "platform/com/data_object.h"
#include "platform/com/inplace_activation.h"
#include "platform/com/ole_control.h"
#include "platform/com/ole_object.h"

namespace ks {

class ControlSite final
    : public ComObject<ControlSite, IOleClientSite, IOleInPlaceSite, IOleContainer, IAdviseSink,
                       IPropertyNotifySink> {
 public:
  ControlSite(HWND parent, const RECT& position);

  // Sets itself as the control's site and activates it in place; the
  // control's window is then a child of the parent at the position. After
  // a failed activation the control still holds the site: Detach.
  HRESULT Attach(IUnknown* control);
  // Deactivates and closes the control and forgets it.
  void Detach();
  // Moves the control (SetObjectRects).
  HRESULT Move(const RECT& position);

  IUnknown* Control() const { return control_.Get(); }
  HWND ControlWindow() const;
  bool InPlaceActive() const { return inPlaceActive_; }
  bool UIActive() const { return uiActive_; }
  int ViewChanges() const { return viewChanges_; }
  int Closes() const { return closes_; }
  const std::vector<DISPID>& ChangedProperties() const { return changedProperties_; }
  // Properties whose OnRequestEdit answers S_FALSE.
  void RefuseEdits(std::vector<DISPID> ids) { refusedEdits_ = std::move(ids); }
  // A host standing in for a web page: what the site and its container do
  // not answer themselves (the page's document, the browser services) is
  // asked of `page`. Set before Attach.
  void ActAsPage(IUnknown* page) { page_ = page; }

  // IOleClientSite
  HRESULT STDMETHODCALLTYPE SaveObject() override;
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override;
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override;
  HRESULT STDMETHODCALLTYPE ShowObject() override;
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override;
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override;

  // IOleWindow / IOleInPlaceSite
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override;
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override;
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override;
  HRESULT STDMETHODCALLTYPE OnUIActivate() override;
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                             RECT* position, RECT* clip, OLEINPLACEFRAMEINFO* info) override;
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override;
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override;
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override;
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override;
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override;
  HRESULT STDMETHODCALLTYPE OnPosRectChange(const RECT* position) override;

  // IParseDisplayName / IOleContainer
  HRESULT STDMETHODCALLTYPE ParseDisplayName(IBindCtx*, LPOLESTR, ULONG*, IMoniker**) override;
  HRESULT STDMETHODCALLTYPE EnumObjects(DWORD, IEnumUnknown**) override;
  HRESULT STDMETHODCALLTYPE LockContainer(BOOL) override;

  // IAdviseSink
  void STDMETHODCALLTYPE OnDataChange(FORMATETC*, STGMEDIUM*) override;
  void STDMETHODCALLTYPE OnViewChange(DWORD, LONG) override;
  void STDMETHODCALLTYPE OnRename(IMoniker*) override;
  void STDMETHODCALLTYPE OnSave() override;
  void STDMETHODCALLTYPE OnClose() override;

  // IPropertyNotifySink
  HRESULT STDMETHODCALLTYPE OnChanged(DISPID id) override;
  HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID id) override;

  HRESULT QueryOtherInterface(REFIID riid, void** ppv);

 private:
  HWND parent_;
  RECT position_;
  ComPtr<IUnknown> control_;
  ComPtr<IUnknown> page_;
  ComPtr<IConnectionPoint> propertyPoint_;
  DWORD propertyCookie_ = 0;
  DWORD adviseCookie_ = 0;
  bool inPlaceActive_ = false;
  bool uiActive_ = false;
  int viewChanges_ = 0;
  int closes_ = 0;
  std::vector<DISPID> changedProperties_;
  std::vector<DISPID> refusedEdits_;
};

}  // namespace ks
