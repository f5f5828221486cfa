/*
 * Links a control's connection point to a handler through a reference-counted sink. Connect finds
 * the point, advises the sink and stores the connection only once that worked; Disconnect undoes
 * it and may be called repeatedly. The control can hold the sink longer than the connection lives,
 * which is why the handler can be removed separately.
 */
#include "ui/src/helpers/event_connection.h"

#include <utility>

#include "platform/com/comobject.h"

namespace ksui {

class EventConnection::Receiver final : public ks::ComObject<Receiver, IDispatch> {
 public:
  Receiver(REFIID events, Handler handler) : events_(events), handler_(std::move(handler)) {}
  void CutOff() { handler_ = nullptr; }

  // Advise implementations commonly ask the sink for the event interface itself; a dispatch
  // interface is called through IDispatch, so that pointer answers for it.
  HRESULT QueryOtherInterface(REFIID riid, void** ppv) {
    if (riid != events_) return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    // A sink that was cut off still answers S_OK, so the control sees no error.
    if (handler_) handler_(id, params);
    return S_OK;
  }

 private:
  const IID events_;
  Handler handler_;
};

EventConnection::EventConnection() = default;

EventConnection::~EventConnection() { Disconnect(); }

bool EventConnection::Connect(IUnknown* control, REFIID events, Handler handler) {
  Disconnect();
  if (!control) return false;
  ks::ComPtr<IConnectionPointContainer> points;
  ks::ComPtr<IConnectionPoint> point;
  if (FAILED(control->QueryInterface(ks::IidOf<IConnectionPointContainer>(), points.PutVoid())) || !points ||
      FAILED(points->FindConnectionPoint(events, point.Put())) || !point)
    return false;
  ks::ComPtr<Receiver> receiver = ks::MakeComObject<Receiver>(events, std::move(handler));
  DWORD cookie = 0;
  // A zero cookie counts as failure because IsConnected and Disconnect take 0 to mean no
  // connection.
  if (FAILED(point->Advise(static_cast<IDispatch*>(receiver.Get()), &cookie)) || cookie == 0) {
    receiver->CutOff();
    return false;
  }
  point_ = point;
  receiver_ = receiver;
  cookie_ = cookie;
  return true;
}

void EventConnection::Disconnect() {
  // The handler goes first, so events raised during or after Unadvise find none.
  if (receiver_) receiver_->CutOff();
  if (point_ && cookie_) point_->Unadvise(cookie_);
  cookie_ = 0;
  point_.Reset();
  receiver_.Reset();
}

}  // namespace ksui
