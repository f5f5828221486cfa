// The 3D control's start: CoCreateInstance of the control by its class id,
// in-place activation in a headless host and the message loop until
// ControlInitialized, against what the start is made of done directly on
// the same thread: a child window of the same size made, the renderer
// created and started on it, the kernel scene and the import manager
// created.
//
// Both run on a test clock that the loop moves on whenever it has nothing
// to do, so the control's 100 ms post-start timer counts as the wait it is
// and not as work. One renderer and one kernel scene stay alive for the
// whole run, so neither side pays for loading a server the other unloaded.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/common/brief_run.h"
#include "bench/common/host_window.h"
#include "platform/base/clock.h"
#include "platform/com/com.h"
#include "platform/com/comobject.h"
#include "platform/com/control_site.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "renderer/iks_graphics.h"
#include "renderer/ksgraphics_ids.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/orbis3d_ids.h"
#include "viewer3d/scene/ox_importer_manager.h"
#include "viewer3d/scene/ox_scene_graph3.h"

namespace {

constexpr RECT kStartUpArea{0, 0, 640, 480};

class StartUpSink final : public ks::ComObject<StartUpSink, IDispatch> {
 public:
  bool initialized = false;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    if (id == kOrbisEventControlInitialized) initialized = true;
    return S_OK;
  }
  HRESULT QueryOtherInterface(REFIID riid, void** ppv) {
    if (riid != ks::IidOf<_IOrbisEvents>()) return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
};

HWND StartUpHost() { return ks::bench::NewHostWindow(640, 480); }

// Handles every message; when none is left, moves the clock by 10 ms.
void StartUpPump(ks::TestClock& clock) {
  MSG msg;
  if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageW(&msg);
  } else {
    clock.Advance(10);
  }
}

struct StartedControl {
  ks::ComPtr<IOrbis> control;
  ks::ComPtr<ks::ControlSite> site;
  ks::ComPtr<IConnectionPoint> point;
  DWORD cookie = 0;
};

bool StartControl(HWND host, ks::TestClock& clock, StartUpSink& sink, StartedControl& out) {
  if (FAILED(CoCreateInstance(CLSID_Orbis, nullptr, CLSCTX_INPROC_SERVER, IID_IOrbis, out.control.PutVoid())))
    return false;
  ks::ComPtr<IConnectionPointContainer> points = out.control.As<IConnectionPointContainer>();
  points->FindConnectionPoint(ks::IidOf<_IOrbisEvents>(), out.point.Put());
  out.point->Advise(sink.Identity(), &out.cookie);
  out.site = ks::MakeComObject<ks::ControlSite>(host, kStartUpArea);
  if (FAILED(out.site->Attach(out.control.Get()))) return false;
  while (!sink.initialized) StartUpPump(clock);
  return true;
}

void StopControl(StartedControl& started) {
  started.point->Unadvise(started.cookie);
  started.site->Detach();
  started = StartedControl{};
}

// The peer: the control's components started directly.
bool StartDirectly(HWND window) {
  ks::ComPtr<IKSGraphics> renderer;
  if (FAILED(CoCreateInstance(CLSID_Renderer, nullptr, CLSCTX_ALL, IID_IKSGraphics, renderer.PutVoid()))) return false;
  VARIANT_BOOL ready = VARIANT_FALSE;
  renderer->Initialize(window, &ready);
  renderer->SetViewportSize(640, 480);
  OX_SceneGraph3 scene;
  OX_ImporterManager importers;
  return ready == VARIANT_TRUE && scene.IsCreated() && importers.IsCreated();
}

void BM_StartUp(benchmark::State& state) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  {
    ks::TestClock clock;
    ks::ScopedClock use(clock);
    HWND host = StartUpHost();
    // Keeps the servers loaded between starts.
    ks::ComPtr<IKSGraphics> keepRenderer;
    CoCreateInstance(CLSID_Renderer, nullptr, CLSCTX_ALL, IID_IKSGraphics, keepRenderer.PutVoid());
    OX_SceneGraph3 keepKernel;

    std::chrono::steady_clock::duration controlTime{}, directTime{};
    int64_t starts = 0;
    bool failed = false;
    for (auto _ : state) {
      ks::ComPtr<StartUpSink> sink = ks::MakeComObject<StartUpSink>();
      StartedControl started;
      const auto controlStart = std::chrono::steady_clock::now();
      failed |= !StartControl(host, clock, *sink, started);
      const auto directStart = std::chrono::steady_clock::now();
      HWND child = ks::bench::NewChildWindow(host, 640, 480);
      failed |= !child || !StartDirectly(child);
      const auto directEnd = std::chrono::steady_clock::now();
      controlTime += directStart - controlStart;
      directTime += directEnd - directStart;
      ++starts;
      state.PauseTiming();
      StopControl(started);
      DestroyWindow(child);
      state.ResumeTiming();
    }
    if (failed) {
      state.SkipWithError("a start failed: are Orbis3D, KSGraphics, Vantre and Tarnel registered?");
    } else {
      const auto perStart = [starts](std::chrono::steady_clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(starts);
      };
      const double control = perStart(controlTime);
      const double direct = perStart(directTime);
      state.counters["control_ms"] = control;
      state.counters["direct_ms"] = direct;
      state.counters["direct_ratio"] = control / direct;
    }
    DestroyWindow(host);
  }
  CoUninitialize();
}
BENCHMARK(BM_StartUp)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(ks::bench::BriefMinTime(2.0));

}  // namespace
