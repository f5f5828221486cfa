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
// - BM_OpenVerb/20: the "Open" verb on the same package end to end (the
//   descriptor, the progress dialog, the workspace, hosts, test viewers,
//   tabs, events) against the plain host of BM_HostDocuments/20 in the same
//   run (host_ratio, goal at most 1.3);
// - BM_SwitchTab/20: the next of 20 tabs selected through the tab strip's
//   selection event (activation, the viewer events moved, the main frame's
//   interface and title), in milliseconds a switch (goal at most 2 ms);
// - BM_ViewerEvents/1000: 1,000 Pick events sent through the active 3D
//   control's connection point (as the control fires them) reaching the
//   main frame's ItemPick, against 1,000 direct ItemPick calls
//   (direct_ratio, goal at most 3);
// - BM_SavePackage/20: "Save" of a 20-scene workspace (a fresh workspace,
//   the test viewers writing through the real controls, Finalize) against
//   the same viewers writing their files and the thumbnail into a folder
//   that Package3D packs (pack_ratio, goal at most 1.5), and against the
//   same with the scenes' thumbnails the workspace renders in Finalize
//   (with_thumbnails_ratio);
// - BM_CopyPasteSnapshot: "CopyPasteSnapshot" of a 3D document (a new 2D
//   document and its picture) against the two control calls the viewers
//   make for it, straight: the 3D viewer's control handed over and the 2D
//   control loading its snapshot (direct_ratio, goal at most 1.5).
// The environment is the component's tests' own: a copy of the build's
// registry with the test viewers registered, the real application object.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/iks_app_private.h"
#include "bench/common/brief_run.h"
#include "components/mdoc/src/md_doc_tabs.h"
#include "components/mdoc/tests/mdoc_fixture.h"
#include "framework/iks_component_private.h"
#include "platform/com/connectionpoints.h"
#include "viewer2d/iplover.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/package/package_3d.h"
#include "workspace/atelier3d_ids.h"
#include "workspace/iworkspace_host.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A path in double quotes, as a verb's parameter.
ks::wstring Quoted(const std::string& path) {
  ks::wstring quoted = ks::ToUtf16(path);
  quoted.insert(quoted.begin(), u'"');
  quoted.push_back(u'"');
  return quoted;
}

void DrainMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// The component's test environment, started, for one benchmark: its 3D
// documents in the test viewer, whose record of calls the routing
// benchmark empties.
class Environment final : public mdoc_test::MDocTest {
 public:
  Environment() : MDocTest(mdoc_test::Viewer3D::kTestViewer) { Start(); }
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
    // Laid out in its window, as any host shows a viewer (it is made 1 by 1).
    RECT client{};
    GetClientRect(window->GetHwnd(), &client);
    component->WindowResize(client.right, client.bottom);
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
  // A host stand-in with no component to update.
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

// The peer of the opening benchmarks: the same package opened by a plain
// workspace with the benchmark's own component manager.
class PlainHost {
 public:
  PlainHost(Environment& env, const std::string& package)
      : manager_(ks::MakeComObject<PlainManager>(env.app_.get(), env.app_->GetMainFrameUnknown().Get())),
        path_(ks::ToUtf16(package)) {
    CLSID clsid{};
    CLSIDFromProgID(kWorkspaceVersionIndependentProgId, &clsid);
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IWorkspace, plain_.PutVoid()))) plain_ = nullptr;
    if (!plain_) return;
    plain_->SetTemporaryFolder(ks::Bstr(env.scratch_.Wide("work dir")).Get());
    plain_->SetQuayCallbacks(manager_.Get(), nullptr, nullptr);
  }
  ~PlainHost() {
    if (plain_) plain_->SetQuayCallbacks(nullptr, nullptr, nullptr);
  }
  bool Ready() const { return plain_ != nullptr; }
  // The open's time; the viewers made in `viewers`.
  double Open(size_t& viewers) {
    const auto start = Clock::now();
    VARIANT_BOOL ok = VARIANT_FALSE;
    plain_->Open(path_.Get(), WorkspaceOpenFlagLoadComponents | WorkspaceOpenFlagSilentMode, &ok);
    viewers = ok == VARIANT_TRUE ? manager_->Count() : 0;
    return Seconds(start);
  }
  void Close() {
    plain_->Close();
    manager_->CloseAll();
    DrainMessages();
  }

 private:
  ks::ComPtr<PlainManager> manager_;
  ks::ComPtr<IWorkspace> plain_;
  ks::Bstr path_;
};

// The component's open (`open` answering whether every host was made)
// against the plain host, the ratio in `counter`.
template <class Open>
void AgainstThePlainHost(benchmark::State& state, Environment& env, const std::string& package, const char* counter,
                         Open&& open) {
  const size_t count = static_cast<size_t>(state.range(0));
  PlainHost plain(env, package);
  if (!plain.Ready()) {
    state.SkipWithError("no workspace server");
    return;
  }
  double componentTime = 0, plainTime = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    const bool opened = open();
    const size_t hosts = env.Hosts().GetCount();
    componentTime += Seconds(start);
    state.PauseTiming();
    env.mdoc_->CloseWorkspace();
    DrainMessages();
    state.ResumeTiming();
    size_t viewers = 0;
    plainTime += plain.Open(viewers);
    state.PauseTiming();
    plain.Close();
    state.ResumeTiming();
    if (!opened || hosts != count || viewers != count) {
      state.SkipWithError("the package did not open into every viewer");
      break;
    }
  }
  state.counters[counter] = componentTime / plainTime;
}

void BM_HostDocuments(benchmark::State& state) {
  Environment env;
  const std::string package = env.Scenes(static_cast<int>(state.range(0)));
  AgainstThePlainHost(state, env, package, "direct_ratio", [&] { return env.OpenPackage(package); });
}
BENCHMARK(BM_HostDocuments)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(10));

void BM_OpenVerb(benchmark::State& state) {
  Environment env;
  const std::string package = env.Scenes(static_cast<int>(state.range(0)));
  const ks::Bstr verb(u"Open"), parameter(Quoted(package));
  AgainstThePlainHost(state, env, package, "host_ratio", [&] {
    VARIANT_BOOL done = VARIANT_FALSE;
    env.mdoc_->Perform(verb.Get(), parameter.Get(), VARIANT_FALSE, &done);
    return done == VARIANT_TRUE;
  });
}
BENCHMARK(BM_OpenVerb)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(10));

void BM_SwitchTab(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Environment env;
  VARIANT_BOOL done = VARIANT_FALSE;
  env.mdoc_->Perform(ks::Bstr(u"Open").Get(), ks::Bstr(Quoted(env.Scenes(count))).Get(),
                     VARIANT_FALSE, &done);
  mdoc::KS_MDDocTabs* tabs = env.mdoc_->GetDocumentTabs();
  std::vector<ks::ComPtr<IKsTabItem>> items;
  for (LONG i = 0; tabs && tabs->Control() && i < count; ++i) {
    ks::ComPtr<IKsTabItem> item;
    tabs->Control()->get_Item(i, item.Put());
    if (item) items.push_back(item);
  }
  if (done != VARIANT_TRUE || items.size() != static_cast<size_t>(count)) {
    state.SkipWithError("the package did not open into its tabs");
    return;
  }
  size_t next = 1, switches = 0;
  double time = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    tabs->OnSelectedChanged(items[next].Get());
    time += Seconds(start);
    ++switches;
    if (env.mdoc_->GetActiveHost() != env.Hosts().GetAt(next + 1)) {
      state.SkipWithError("the selected tab's document is not the active one");
      break;
    }
    next = (next + 1) % items.size();
  }
  state.counters["ms_per_switch"] = switches ? time * 1000.0 / static_cast<double>(switches) : 0.0;
}
BENCHMARK(BM_SwitchTab)->Arg(20)->Unit(benchmark::kMicrosecond)->MinTime(ks::bench::BriefMinTime(0.5));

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
  size_t performed = 0;
  for (auto _ : state) {
    // The test viewer's record of calls emptied now and then, untimed: its
    // growth (reallocations of a string of megabytes) is neither side's cost.
    if (++performed % 4096 == 0) mdoc::CallByName(viewer, u"ClearCalls");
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

void BM_SavePackage(benchmark::State& state) {
  Environment env;
  const std::string package = env.Scenes(static_cast<int>(state.range(0)));
  VARIANT_BOOL done = VARIANT_FALSE;
  env.mdoc_->Perform(ks::Bstr(u"Open").Get(), ks::Bstr(Quoted(package)).Get(), VARIANT_FALSE, &done);
  if (done != VARIANT_TRUE || env.Hosts().GetCount() != static_cast<size_t>(state.range(0))) {
    state.SkipWithError("the package did not open into its hosts");
    return;
  }
  const ks::Bstr save(u"Save");
  const std::string folder = env.scratch_.File("peer/");
  const ks::wstring quotedFolder = mdoc::QuotedPath(ks::ToUtf16(folder));
  const std::string peerPackage = env.scratch_.File("peer.3D");
  double saveTime = 0, peerTime = 0, thumbnailTime = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    VARIANT_BOOL saved = VARIANT_FALSE;
    env.mdoc_->Perform(save.Get(), nullptr, VARIANT_FALSE, &saved);
    saveTime += Seconds(start);
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::remove(peerPackage);
    state.ResumeTiming();
    start = Clock::now();
    bool written = true;
    for (mdoc::KS_MDCompHost* host = env.Hosts().First(); host; host = env.Hosts().Next()) {
      written = mdoc::IsTrue(mdoc::CallByName(host->GetComponent(), u"SaveBinaries", quotedFolder.c_str())) &&
                mdoc::IsTrue(mdoc::CallByName(host->GetComponent(), u"SaveXML", quotedFolder.c_str())) && written;
    }
    written = mdoc::IsTrue(mdoc::CallByName(env.Hosts().GetAt(1)->GetComponent(), u"SavePreview",
                                            quotedFolder.c_str())) && written;
    {
      Package3D pack(ks::ToUtf16(peerPackage).c_str(), Package3D::kCreate);
      written = pack.IsOpen() && pack.AddFolder(ks::ToUtf16(folder).c_str()) && written;
      pack.Close();
    }
    peerTime += Seconds(start);
    // The workspace's own part of a save: a thumbnail of every scene, as
    // Finalize renders them (its host writes no document thumbnails).
    start = Clock::now();
    int index = 0;
    for (mdoc::KS_MDCompHost* host = env.Hosts().First(); host; host = env.Hosts().Next()) {
      ks::ComPtr<IOrbis> orbis;
      const ks::Variant control = mdoc::CallByName(host->GetComponent(), u"GetControl");
      if (control.vt != VT_DISPATCH || !control.pdispVal ||
          FAILED(control.pdispVal->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid())))
        continue;
      ULONG width = 0, height = 0;
      orbis->SceneGetWidthHeight(&width, &height);
      VARIANT_BOOL rendered = VARIANT_FALSE;
      if (width && height)
        orbis->SceneSaveAsRaster(ks::Bstr(ks::ToUtf16(folder + "t" + std::to_string(index++) + ".bmp")).Get(), 120,
                                 std::max<ULONG>(1, height * 120 / width), &rendered);
    }
    thumbnailTime += Seconds(start);
    if (saved != VARIANT_TRUE || !written) {
      state.SkipWithError("the save or its peer did not write the package");
      break;
    }
  }
  state.counters["pack_ratio"] = saveTime / peerTime;
  // The same with the peer rendering the workspace's scene thumbnails too.
  state.counters["with_thumbnails_ratio"] = saveTime / (peerTime + thumbnailTime);
}
BENCHMARK(BM_SavePackage)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(5));

void BM_CopyPasteSnapshot(benchmark::State& state) {
  Environment env;
  const std::string package =
      env.Package("snap.3D", {{"ks_catalog.xml", Environment::Catalog(Environment::Entry("Orbis", "Scene",
                                                                                         Environment::kSceneUid, "s.xml") +
                                                                      Environment::Entry("Plover", "Sheet",
                                                                                         "{BBBBBBBB-0000-0000-0000-000000000002}",
                                                                                         "p.xml"))},
                              {"s.xml", "<scene/>"},
                              {"p.xml", "<page/>"}});
  VARIANT_BOOL done = VARIANT_FALSE;
  env.mdoc_->Perform(ks::Bstr(u"Open").Get(), ks::Bstr(Quoted(package)).Get(), VARIANT_FALSE, &done);
  mdoc::KS_MDCompHost* scene = env.Hosts().GetAt(1);
  mdoc::KS_MDCompHost* sheet = env.Hosts().GetAt(2);
  ks::ComPtr<IPlover> plover;
  const ks::Variant drawing = sheet ? mdoc::CallByName(sheet->GetComponent(), u"GetControl") : ks::Variant();
  if (drawing.vt == VT_DISPATCH && drawing.pdispVal)
    drawing.pdispVal->QueryInterface(ks::IidOf<IPlover>(), plover.PutVoid());
  if (done != VARIANT_TRUE || !scene || !plover) {
    state.SkipWithError("the package did not open into a scene and a drawing");
    return;
  }
  const ks::Bstr verb(u"CopyPasteSnapshot"), source(ks::ToUtf16(Environment::kSceneUid));
  double componentTime = 0, directTime = 0;
  for (auto _ : state) {
    env.mdoc_->ActivateDocument(scene->GetKey());
    auto start = Clock::now();
    VARIANT_BOOL pasted = VARIANT_FALSE;
    env.mdoc_->Perform(verb.Get(), nullptr, VARIANT_FALSE, &pasted);
    componentTime += Seconds(start);
    state.PauseTiming();
    const bool made = pasted == VARIANT_TRUE && env.Hosts().GetCount() == 3;
    if (made) env.mdoc_->RemoveDocument(env.Hosts().GetAt(3)->GetKey(), false);
    DrainMessages();
    state.ResumeTiming();
    start = Clock::now();
    const ks::Variant control = mdoc::CallByName(scene->GetComponent(), u"GetControl");
    VARIANT_BOOL loaded = VARIANT_FALSE;
    if (control.vt == VT_DISPATCH) plover->LoadSnapshot(control.pdispVal, source.Get(), VARIANT_FALSE, &loaded);
    directTime += Seconds(start);
    if (!made || loaded != VARIANT_TRUE) {
      state.SkipWithError("the snapshot was not made");
      break;
    }
  }
  state.counters["direct_ratio"] = componentTime / directTime;
}
BENCHMARK(BM_CopyPasteSnapshot)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(20));

}  // namespace

BENCHMARK_MAIN();
