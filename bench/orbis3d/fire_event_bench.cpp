// An event fired by the control to late-bound sinks through its event
// source (reused slots, a fresh string per sink, the hold-back check),
// against the same event handed to the same sinks by direct Invoke calls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/comobject.h"
#include "platform/com/connectionpoints.h"
#include "platform/com/dispatchtable.h"
#include "viewer3d/src/events/orbis_event_source.h"
#include "viewer3d/src/events/orbis_load_flags.h"

namespace {

// A host's sink bound late, through a dispatch table, as a script binds it.
class FireBenchSink : public ks::ComObject<FireBenchSink, ks::Dual<_IOrbisEvents, FireBenchSink>> {
 public:
  HRESULT STDMETHODCALLTYPE MouseAction(BSTR mouseButton) {
    received += SysStringLen(mouseButton);
    return S_OK;
  }
  size_t received = 0;
};
KS_DISPATCH_TABLE(FireBenchSink,
                  ks::DispMethod<&FireBenchSink::MouseAction>(u"MouseAction", kOrbisEventMouseAction))

class FireBenchControl : public ks::ComObject<FireBenchControl, ks::ConnectionPointContainerImpl>,
                         public orbis3d::OrbisEventHost {
 public:
  FireBenchControl()
      : events(AddConnectionPoint(ks::IidOf<_IOrbisEvents>(), ks::SinkSlots::kReusedSlots), *this) {
    flags.SetSceneReady(true);
  }
  IDispatch* EventControl() override { return nullptr; }
  bool SceneReady() override { return flags.SceneReady(); }
  bool LoadRunning() override { return flags.Loading(); }
  void ClearPickResults() override {}

  orbis3d::OrbisLoadFlags flags;
  orbis3d::OrbisEventSource events;
};

constexpr const OLECHAR* kFireBenchText = u"LEFT_MOUSE_BUTTON";

// The peer: the event's argument made once, then one Invoke per sink.
void FireDirectly(const std::vector<ks::ComPtr<FireBenchSink>>& sinks) {
  VARIANT arg;
  VariantInit(&arg);
  arg.vt = VT_BSTR;
  arg.bstrVal = SysAllocString(kFireBenchText);
  DISPPARAMS params{&arg, nullptr, 1, 0};
  for (const auto& sink : sinks) {
    VARIANT result;
    VariantInit(&result);
    sink->Invoke(kOrbisEventMouseAction, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr,
                 nullptr);
    VariantClear(&result);
  }
  VariantClear(&arg);
}

void BM_FireEvent(benchmark::State& state) {
  ks::ComPtr<FireBenchControl> control = ks::MakeComObject<FireBenchControl>();
  std::vector<ks::ComPtr<FireBenchSink>> sinks;
  for (int64_t i = 0; i < state.range(0); ++i) {
    sinks.push_back(ks::MakeComObject<FireBenchSink>());
    DWORD cookie = 0;
    control->events.Point().Advise(sinks.back()->Identity(), &cookie);
  }
  for (int i = 0; i < 1000; ++i) {  // both paths warm
    control->events.Fire_MouseAction(kFireBenchText);
    FireDirectly(sinks);
  }

  // Fires and direct calls take turns in short runs, so both meet the same
  // state of the machine.
  constexpr int kRun = 32;
  std::chrono::steady_clock::duration fireTime{}, directTime{};
  int64_t fires = 0;
  for (auto _ : state) {
    const auto fireStart = std::chrono::steady_clock::now();
    for (int i = 0; i < kRun; ++i) benchmark::DoNotOptimize(control->events.Fire_MouseAction(kFireBenchText));
    const auto directStart = std::chrono::steady_clock::now();
    for (int i = 0; i < kRun; ++i) FireDirectly(sinks);
    const auto directEnd = std::chrono::steady_clock::now();
    fireTime += directStart - fireStart;
    directTime += directEnd - directStart;
    fires += kRun;
  }

  const double fire = std::chrono::duration<double, std::nano>(fireTime).count() / static_cast<double>(fires);
  const double direct = std::chrono::duration<double, std::nano>(directTime).count() / static_cast<double>(fires);
  state.counters["fire_ns"] = fire;
  state.counters["direct_ns"] = direct;
  state.counters["invoke_ratio"] = fire / direct;
}
BENCHMARK(BM_FireEvent)->Arg(4)->UseRealTime()->MinTime(1.0);

}  // namespace
