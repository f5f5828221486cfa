// The multi-document component next to what it is built over, each pair in
// the same run (each ratio is the component's time over its peer's):
// - BM_HostDocuments/20: a package of 20 scenes opened by the component's
//   workspace (flag 1: document hosts, the test viewers over real 3D
//   controls, OpenXML) against IWorkspace::Open of the same package with a
//   component manager of the benchmark's own that makes the same viewers,
//   initialises them in plain windows and calls OpenXML (direct_ratio,
//   goal at most 1.3);
// - BM_RouteViewerVerb: Perform of a verb outside the component's table,
//   passed to the active document's viewer, against that viewer's Perform
//   called straight (direct_ratio, goal at most 1.5);
// - BM_ViewerEvents/1000: 1,000 Pick events sent through the active 3D
//   control's connection point (as the control fires them) reaching the
//   main frame's ItemPick, against 1,000 direct ItemPick calls
//   (direct_ratio, goal at most 3).
// The environment is the component's tests' own: a copy of the build's
// registry with the test viewers registered, the real application object.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/iks_app_private.h"
#include "bench/common/brief_run.h"
#include "components/mdoc/tests/mdoc_fixture.h"
#include "framework/iks_component_private.h"
#include "platform/com/connectionpoints.h"
#include "viewer3d/iorbis.h"
#include "workspace/atelier3d_ids.h"
#include "workspace/iworkspace_host.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void DrainMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// The component's test environment, started, for one benchmark.
class Environment final : public mdoc_test::MDocTest {
 public:
  Environment() { Start(); }
  void TestBody() override {}
  using MDocTest::app_;
  using MDocTest::Catalog;
  using MDocTest::Entry;
  using MDocTest::frame_;
  using MDocTest::Hosts;
  using MDocTest::mdoc_;
  using MDocTest::OpenPackage;
  using MDocTest::Package;
  using MDocTest::kSceneUid;
  using MDocTest::scratch_;

  // A package of `count` scenes.
  std::string Scenes(int count) {
    std::map<std::string, std::string> files;
    std::string entries;
    for (int i = 0; i < count; ++i) {
      char uid[64];
      std::snprintf(uid, sizeof uid, "{AAAAAAAA-0000-0000-0000-%012d}", i + 1);
      const std::string file = "s" + std::to_string(i) + ".xml";
      entries += Entry("Orbis", ("Scene" + std::to_string(i)).c_str(), uid, file.c_str());
      files[file] = "<scene/>";
    }
    files["ks_catalog.xml"] = Catalog(entries);
    return Package("scenes.3D", files);
  }
};

// The peer's component manager: per worksheet the 3D test viewer made by
// ProgID, initialised in a plain child window of the frame, and OpenXML.
class PlainManager final : public ks::ComObject<PlainManager, IWorksheetComponentMgr> {
 public:
  PlainManager(VelApp* app, IUnknown* mainFrame) : app_(app), mainFrame_(mainFrame) {}
  ~PlainManager() { CloseAll(); }

  void CloseAll() {
    for (auto& viewer : viewers_) {
      mdoc::CallByName(viewer.component.Get(), u"Close");
      viewer.component = nullptr;
      viewer.window.reset();
    }
    viewers_.clear();
  }
  size_t Count() const { return viewers_.size(); }

  HRESULT STDMETHODCALLTYPE ActivateComponent(BSTR, BSTR, VARIANT_BOOL* res) override {
    if (res) *res = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CreateComponent(WorksheetType, BSTR compUID, IDispatch** ppDispatch) override {
    if (ppDispatch) *ppDispatch = nullptr;
    CLSID clsid{};
    ks::ComPtr<IKS_ComponentPrivate> component;
    if (FAILED(CLSIDFromProgID(u"KestranePro.Viewer", &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IKS_ComponentPrivate, component.PutVoid())))
      return E_FAIL;
    auto window = std::make_unique<VelFrameWindow>(app_, u"Plain viewer", nullptr);
    SetWindowPos(window->GetHwnd(), nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER);
    component->Initialize(reinterpret_cast<LONG*>(app_), reinterpret_cast<LONG*>(static_cast<VelWinBase*>(window.get())),
                          mainFrame_, nullptr);
    component->WindowAnchor(15, 0);
    component->WindowShow(SW_SHOW);
    mdoc::CallThroughContract(component.Get(), u"SetUID", ks::BstrView(compUID).data());
    mdoc::CallThroughContract(component.Get(), u"New");
    viewers_.push_back({ks::wstring(ks::BstrView(compUID)), component, std::move(window)});
    return GetComponent(compUID, ppDispatch);
  }
  HRESULT STDMETHODCALLTYPE GetComponent(BSTR compUID, IDispatch** ppv) override {
    if (ppv) *ppv = nullptr;
    for (auto& viewer : viewers_)
      if (viewer.uid == ks::BstrView(compUID))
        return ppv ? viewer.component->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(ppv)) : S_OK;
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE GetActiveComponentUID(BSTR* compUID) override {
    *compUID = viewers_.empty() ? nullptr : SysAllocString(viewers_.back().uid.c_str());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetComponentUIDfromName(BSTR, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OpenDocument(BSTR compUID, BSTR, BSTR path) override {
    for (auto& viewer : viewers_)
      if (viewer.uid == ks::BstrView(compUID)) {
        mdoc::CallByName(viewer.component.Get(), u"OpenXML", mdoc::QuotedPath(ks::BstrView(path)).c_str());
        return S_OK;
      }
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE ImportDocument(BSTR, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UpdateComponent(BSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetDocSetting(BSTR, BSTR, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDocSetting(BSTR, BSTR, BSTR*, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }

 private:
  struct Viewer {
    ks::wstring uid;
    ks::ComPtr<IKS_ComponentPrivate> component;
    std::unique_ptr<VelFrameWindow> window;
  };
  VelApp* app_;
  IUnknown* mainFrame_;
  std::vector<Viewer> viewers_;
};

void BM_HostDocuments(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Environment env;
  const std::string package = env.Scenes(count);
  auto manager = ks::MakeComObject<PlainManager>(env.app_.get(), env.app_->GetMainFrameUnknown().Get());
  CLSID clsid{};
  ks::ComPtr<IWorkspace> plain;
  CLSIDFromProgID(kWorkspaceVersionIndependentProgId, &clsid);
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IWorkspace, plain.PutVoid())) || !plain) {
    state.SkipWithError("no workspace server");
    return;
  }
  plain->SetTemporaryFolder(ks::Bstr(env.scratch_.Wide("work dir")).Get());
  plain->SetQuayCallbacks(manager.Get(), nullptr, nullptr);
  const ks::Bstr path(ks::ToUtf16(package));
  double componentTime = 0, plainTime = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    const bool opened = env.OpenPackage(package);
    const size_t hosts = env.Hosts().GetCount();
    componentTime += Seconds(start);
    state.PauseTiming();
    env.mdoc_->CloseWorkspace();
    DrainMessages();
    state.ResumeTiming();
    start = Clock::now();
    VARIANT_BOOL ok = VARIANT_FALSE;
    plain->Open(path.Get(), WorkspaceOpenFlagLoadComponents | WorkspaceOpenFlagSilentMode, &ok);
    const size_t viewers = manager->Count();
    plainTime += Seconds(start);
    state.PauseTiming();
    plain->Close();
    manager->CloseAll();
    DrainMessages();
    state.ResumeTiming();
    if (!opened || ok != VARIANT_TRUE || hosts != static_cast<size_t>(count) || viewers != static_cast<size_t>(count)) {
      state.SkipWithError("the package did not open into every viewer");
      break;
    }
  }
  plain->SetQuayCallbacks(nullptr, nullptr, nullptr);
  state.counters["direct_ratio"] = componentTime / plainTime;
}
BENCHMARK(BM_HostDocuments)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(10));

void BM_RouteViewerVerb(benchmark::State& state) {
  Environment env;
  ks::ComPtr<IDispatch> control;
  env.mdoc_->CreateComponent(WorksheetTypeOrbisXML, ks::Bstr(ks::ToUtf16(Environment::kSceneUid)).Get(),
                             control.Put());
  mdoc::KS_MDCompHost* host = env.Hosts().GetLast();
  env.mdoc_->ActivateDocument(host->GetKey());
  IKS_ComponentPrivate* viewer = host->GetComponent();
  const ks::Bstr verb(u"ViewerVerb");
  double routedTime = 0, directTime = 0;
  for (auto _ : state) {
    VARIANT_BOOL routed = VARIANT_FALSE, direct = VARIANT_FALSE;
    auto start = Clock::now();
    env.mdoc_->Perform(verb.Get(), nullptr, VARIANT_FALSE, &routed);
    routedTime += Seconds(start);
    start = Clock::now();
    viewer->Perform(verb.Get(), nullptr, VARIANT_FALSE, &direct);
    directTime += Seconds(start);
    if (routed != VARIANT_TRUE || direct != VARIANT_TRUE) {
      state.SkipWithError("the viewer did not perform the verb");
      break;
    }
  }
  state.counters["direct_ratio"] = routedTime / directTime;
}
BENCHMARK(BM_RouteViewerVerb)->Unit(benchmark::kMicrosecond)->MinTime(ks::bench::BriefMinTime(0.5));

void BM_ViewerEvents(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Environment env;
  ks::ComPtr<IDispatch> made;
  env.mdoc_->CreateComponent(WorksheetTypeOrbisXML, ks::Bstr(ks::ToUtf16(Environment::kSceneUid)).Get(),
                             made.Put());
  mdoc::KS_MDCompHost* host = env.Hosts().GetLast();
  env.mdoc_->ActivateDocument(host->GetKey());
  // The sinks connected to the real control's event point, as it fires them.
  ks::ComPtr<IDispatch> control;
  ks::ComPtr<IConnectionPointContainer> points;
  ks::ComPtr<IConnectionPoint> point;
  ks::ComPtr<IEnumConnections> connections;
  ks::Variant answer = mdoc::CallByName(host->GetComponent(), u"GetControl");
  if (answer.vt == VT_DISPATCH && answer.pdispVal)
    answer.pdispVal->QueryInterface(IID_IDispatch, control.PutVoid());
  std::vector<ks::ComPtr<IDispatch>> sinks;
  if (control && SUCCEEDED(control->QueryInterface(ks::IidOf<IConnectionPointContainer>(), points.PutVoid())) &&
      SUCCEEDED(points->FindConnectionPoint(ks::IidOf<_IOrbisEvents>(), point.Put())) &&
      SUCCEEDED(point->EnumConnections(connections.Put()))) {
    CONNECTDATA data{};
    while (connections->Next(1, &data, nullptr) == S_OK) {
      ks::ComPtr<IDispatch> sink;
      data.pUnk->QueryInterface(IID_IDispatch, sink.PutVoid());
      data.pUnk->Release();
      if (sink) sinks.push_back(sink);
    }
  }
  ks::ComPtr<IKS_AppPrivateEvents> frame;
  env.app_->GetMainFrameUnknown()->QueryInterface(IID_IKS_AppPrivateEvents, frame.PutVoid());
  if (sinks.empty() || !frame) {
    state.SkipWithError("the active 3D control has no connected sink, or the frame no events");
    return;
  }
  const ks::Bstr id(u"42");
  double eventTime = 0, directTime = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
      VARIANTARG arg{};
      arg.vt = VT_I4;
      arg.lVal = 42;
      DISPPARAMS params{&arg, nullptr, 1, 0};
      for (const auto& sink : sinks) sink->Invoke(kOrbisEventPick, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    }
    eventTime += Seconds(start);
    start = Clock::now();
    for (int i = 0; i < count; ++i) frame->ItemPick(1, id.Get());
    directTime += Seconds(start);
  }
  state.counters["direct_ratio"] = eventTime / directTime;
}
BENCHMARK(BM_ViewerEvents)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(ks::bench::BriefMinTime(0.5));

}  // namespace

BENCHMARK_MAIN();
