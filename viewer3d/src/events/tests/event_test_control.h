// A stand-in for the 3D control as far as its events go (the container of
// the _IOrbisEvents point and the host of the event source, with its load
// flags) and a host's recording late-bound sink, for the tests of the
// control's event, reporting and tooltip components.
#pragma once

#include <functional>
#include <vector>

#include "platform/com/comobject.h"
#include "platform/com/connectionpoints.h"
#include "platform/com/variant.h"
#include "testing/fake_unknown.h"
#include "viewer3d/src/events/orbis_event_source.h"
#include "viewer3d/src/events/orbis_load_flags.h"

namespace orbis_events_test {

// What one sink received in one Invoke.
struct ReceivedEvent {
  DISPID id = 0;
  LCID locale = 0;
  WORD flags = 0;
  std::vector<ks::Variant> args;  // as DISPPARAMS holds them: the last argument first
};

// A host's late-bound sink: records every call and answers a chosen result.
class RecordingSink : public ks::ComObject<RecordingSink, _IOrbisEvents> {
 public:
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO*, UINT*) override {
    ReceivedEvent event{id, locale, flags, {}};
    for (UINT i = 0; i < params->cArgs; ++i) event.args.emplace_back(params->rgvarg[i]);
    received.push_back(std::move(event));
    if (onInvoke) onInvoke(params);
    if (answer && result) {
      result->vt = VT_ERROR;
      result->scode = answer;
    }
    return answer ? DISP_E_EXCEPTION : S_OK;
  }

  std::vector<DISPID> Ids() const {
    std::vector<DISPID> ids;
    for (const ReceivedEvent& e : received) ids.push_back(e.id);
    return ids;
  }

  std::vector<ReceivedEvent> received;
  SCODE answer = 0;
  std::function<void(DISPPARAMS*)> onInvoke;
};

// Stands for the control's IOrbis (and for a markup) where only identity counts.
class FakeDispatch : public ks::testing::FakeUnknown<IDispatch> {
 public:
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
};

// The control as far as its events go: the container of the point, the
// host of the source, with its load flags.
class ControlStandIn : public ks::ComObject<ControlStandIn, ks::ConnectionPointContainerImpl>,
                     public orbis3d::OrbisEventHost {
 public:
  ControlStandIn()
      : events(AddConnectionPoint(ks::IidOf<_IOrbisEvents>(), ks::SinkSlots::kReusedSlots), *this) {
    flags.SetSceneReady(true);
  }

  IDispatch* EventControl() override { return &automation; }
  bool SceneReady() override { return flags.SceneReady(); }
  bool LoadRunning() override { return flags.Loading(); }
  void ClearPickResults() override { ++pickResultClears; }

  FakeDispatch automation;
  orbis3d::OrbisLoadFlags flags;
  int pickResultClears = 0;
  orbis3d::OrbisEventSource events;
};

}  // namespace orbis_events_test
