// The event receiver of a 3D or 2D document host: a sink connected to the
// viewer control's _IOrbisEvents or _IPloverEvents while the host's
// document is the active one, which turns each connected event into the
// main program's private event (IKS_AppPrivateEvents) through the
// multi-document component's forwarding: right clicks into context-menu
// requests, double clicks and mode changes into mouse actions, changes of
// parts, markups, frames, viewports, drawings and layers into item
// notifications with their item kind. Item ids travel as decimal text,
// documents as their UID text; screen coordinates are not passed on.
//
//   auto receiver = ks::MakeComObject<mdoc::ViewerEventReceiver>(host, /*threeD=*/true);
//   receiver->Connect(control);     // control: the viewer's "GetControl"
//   ...                             // events arrive through Invoke
//   receiver->Disconnect();
//
// Events outside the table are not connected (DISP_E_MEMBERNOTFOUND).
#pragma once

#include "platform/com/comobject.h"
#include "platform/com/connectionpoint.h"

namespace mdoc {

class KS_MDCompHost;

// Item kinds of the item notifications.
enum ItemKind : int {
  kItemPart = 1,
  kItemMarkup3D = 2,
  kItemFrameRemoved = 3,
  kItemDrawing = 4,
  kItemMarkup2D = 5,
  kItemLayer = 6,
  kItemFrameActive = 7,
  kItemViewport = 8,
};

class ViewerEventReceiver final : public ks::ComObject<ViewerEventReceiver, IDispatch> {
 public:
  static constexpr bool kApartmentThreaded = true;

  ViewerEventReceiver(KS_MDCompHost* host, bool threeD) : m_host(host), m_threeD(threeD) {}

  // Connects to the control's point of its event interface; false when it
  // has none.
  bool Connect(IUnknown* control);
  void Disconnect();
  bool IsConnected() const { return m_point.Get() != nullptr; }

  HRESULT QueryOtherInterface(REFIID riid, void** ppv);
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO*, UINT*) override;

 private:
  const IID& EventsIid() const;

  KS_MDCompHost* m_host;
  bool m_threeD;
  ks::ComPtr<IConnectionPoint> m_point;
  DWORD m_cookie = 0;
};

}  // namespace mdoc
