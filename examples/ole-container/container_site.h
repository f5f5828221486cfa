// The site ole-container gives the embedded object, playing Word's part:
// the client site (SaveObject counted), the in-place site over a window of
// the container at a fixed position, and the container itself.
//
//   auto site = ks::MakeComObject<ContainerSite>(window, RECT{10, 10, 250, 190});
//   object->SetClientSite(site.Get());
//   object->DoVerb(OLEIVERB_PRIMARY, nullptr, site.Get(), 0, window, &site->Position());
#pragma once

#include "platform/com/comobject.h"
#include "platform/com/inplace_activation.h"
#include "platform/com/ole_object.h"

class ContainerSite final : public ks::ComObject<ContainerSite, IOleClientSite, IOleInPlaceSite, IOleContainer> {
 public:
  ContainerSite(HWND window, const RECT& position) : window_(window), position_(position) {}

  const RECT& Position() const { return position_; }
  int SaveObjectCalls() const { return saves_; }
  bool Active() const { return active_; }

  // IOleClientSite
  HRESULT STDMETHODCALLTYPE SaveObject() override;
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override;
  // The object is always in view: nothing to scroll to.
  HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
  // The site draws no shading over an object open in a window of its own.
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow / IOleInPlaceSite
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  // In-place activation is always allowed.
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override;
  // The container has no menus or tool bars of its own to hide or bring back.
  HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position,
                                             RECT* clip, OLEINPLACEFRAMEINFO* info) override;
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
  // Nor any to bring back when the object deactivates.
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override;
  // The container keeps no undo state.
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnPosRectChange(const RECT* position) override;

  // IParseDisplayName / IOleContainer: a container of one object that names none.
  HRESULT STDMETHODCALLTYPE ParseDisplayName(IBindCtx*, LPOLESTR, ULONG*, IMoniker**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumObjects(DWORD, IEnumUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LockContainer(BOOL) override { return S_OK; }

 private:
  HWND window_;
  RECT position_;
  int saves_ = 0;
  bool active_ = false;
};
