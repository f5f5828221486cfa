// An event fired by the control to late-bound sinks through its event
// source (reused slots, a fresh string per sink, the hold-back check),
// against the same event handed to the same sinks by direct Invoke calls.
#include <benchmark/benchmark.h>

#include <time.h>

#include <vector>

#include "bench/common/brief_run.h"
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

// The calling thread's processor time in nanoseconds: both paths run on
// this thread alone, and a time slice lost to another process on a shared
// machine counts for neither.
int64_t FireBenchThreadNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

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
  int64_t fireTime = 0, directTime = 0;
  int64_t fires = 0;
  for (auto _ : state) {
    const int64_t fireStart = FireBenchThreadNanoseconds();
    for (int i = 0; i < kRun; ++i) benchmark::DoNotOptimize(control->events.Fire_MouseAction(kFireBenchText));
    const int64_t directStart = FireBenchThreadNanoseconds();
    for (int i = 0; i < kRun; ++i) FireDirectly(sinks);
    const int64_t directEnd = FireBenchThreadNanoseconds();
    fireTime += directStart - fireStart;
    directTime += directEnd - directStart;
    fires += kRun;
  }

  const double fire = static_cast<double>(fireTime) / static_cast<double>(fires);
  const double direct = static_cast<double>(directTime) / static_cast<double>(fires);
  state.counters["fire_ns"] = fire;
  state.counters["direct_ns"] = direct;
  state.counters["invoke_ratio"] = fire / direct;
}
BENCHMARK(BM_FireEvent)->Arg(4)->UseRealTime()->MinTime(ks::bench::BriefMinTime(1.0));

}  // namespace
