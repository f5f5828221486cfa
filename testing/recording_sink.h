// An event sink that records what a source fires: for any dispinterface of
// events, each call's dispid and arguments (in the order the event
// declares them), with an answer of the test's choosing.
//
//   auto sink = ks::MakeComObject<ks::testing::RecordingSink>(ks::IidOf<_DKsTabControlEvents>());
//   ASSERT_EQ(sink->Connect(control), S_OK);
//   ... the source fires ...
//   EXPECT_EQ(sink->events[0].id, 1);
//   sink->Disconnect();
//
// `onEvent` runs inside each call, before it is recorded (to set a by-ref
// argument, or to stop the source); `answer` is what every call returns.
#pragma once

#include <functional>
#include <vector>

#include "platform/com/comobject.h"
#include "platform/com/connectionpoint.h"
#include "platform/com/variant.h"

namespace ks::testing {

class RecordingSink final : public ComObject<RecordingSink, IDispatch> {
 public:
  struct Event {
    DISPID id;
    std::vector<Variant> args;  // declared order (rgvarg reversed); by-ref arguments as their values
  };

  explicit RecordingSink(REFIID events) : events_(events) {}

  HRESULT Connect(IUnknown* source) {
    ComPtr<IConnectionPointContainer> points;
    HRESULT hr = source->QueryInterface(IidOf<IConnectionPointContainer>(), points.PutVoid());
    if (FAILED(hr)) return hr;
    hr = points->FindConnectionPoint(events_, point_.Put());
    if (FAILED(hr)) return hr;
    return point_->Advise(static_cast<IDispatch*>(this), &cookie_);
  }
  void Disconnect() {
    if (point_) point_->Unadvise(cookie_);
    point_ = nullptr;
  }
  std::vector<DISPID> Ids() const {
    std::vector<DISPID> ids;
    for (const Event& e : events) ids.push_back(e.id);
    return ids;
  }

  HRESULT QueryOtherInterface(REFIID riid, void** ppv) {
    if (riid != events_) return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    if (onEvent) onEvent(id, params);
    Event event{id, {}};
    for (UINT i = params ? params->cArgs : 0; i-- > 0;) {
      const VARIANT& arg = params->rgvarg[i];
      if (arg.vt == (VT_BOOL | VT_BYREF)) event.args.emplace_back(*arg.pboolVal);
      else event.args.emplace_back(arg);
    }
    events.push_back(std::move(event));
    return answer;
  }

  std::vector<Event> events;
  HRESULT answer = S_OK;
  std::function<void(DISPID, DISPPARAMS*)> onEvent;

 private:
  IID events_;
  ComPtr<IConnectionPoint> point_;
  DWORD cookie_ = 0;
};

}  // namespace ks::testing
