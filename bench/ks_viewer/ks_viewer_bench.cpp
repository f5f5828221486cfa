// The 3D viewer component next to what it is built over, each pair in the
// same run (the component's time over its peer's as direct_ratio):
// - BM_OpenVerb/20000, /200000 (triangles, a qvm-dump grid): "Open"
//   through the component's Perform until its control reports the model
//   loaded, against the same file on a bare control in a host window
//   (NewScene, then ImportByImporter with Quillon until
//   ImportModelCompleted); what each side leaves queued (the views' paints)
//   runs untimed after it; goal: direct_ratio at most 1.15.
// - BM_ReadyWait: a waiting verb ("New") issued as the component is made,
//   until the control is ready and the verb ran: the thread's CPU time over
//   the wall time (cpu_share, goal at most 0.25).
// - BM_PaintStatusStrip: the component's status strip drawn on a memory DC
//   against the same GDI+ calls made directly; goal: direct_ratio at most
//   1.5.
// - BM_SavePreview/1920x1080, /3840x2160 (the view's size): "SavePreview"
//   (the full image, its 120-pixel thumbnail, the full image removed)
//   against the control writing the full image alone (orvSaveAs) on the
//   same control; goal: direct_ratio at most 1.5.
// - BM_Export/bmp, /jpg, /emf, /u3d: the export verb with a path against
//   orvSaveAs of the same path on the same control; goal: direct_ratio at
//   most 1.1. The view's metafile goes through the control's line-art
//   converter: the run's own copy of the registry names a stub of it that
//   copies the picture, the same for both sides.
// - BM_UpdateAll: the command bar's tools refreshed from the command table
//   (each tool's state from a temporary command) against the same checked
//   and enabled values put on the same controls straight through the bars'
//   model; goals: direct_ratio at most 4, real_time (the refresh) at most
//   1 ms.
// The host window is 1024 x 768 unless a benchmark names the view's size;
// the registry and the importer table are the build tree's
// (bench/common/build_tree_environment.h).
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <memory>

#include "bench/common/brief_run.h"
#include "bench/common/build_tree_environment.h"
#include "bench/common/host_window.h"
#include "bench/common/sibling_program.h"
#include "components/host/component_host.h"
#include "components/viewer3d/src/commandbar/ks3_command_bar.h"
#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "import/quillon/quillon_ids.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/ax_host_window.h"
#include "platform/com/comobject.h"
#include "platform/com/connectionpoint.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/pen.h"
#include "platform/gdiplus/text.h"
#include "platform/registry/registry.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/message_queue.h"
#include "testing/hosted_control.h"
#include "viewer3d/iks_orbis_private.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/iorv_saving.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1024, kHeight = 768;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs the loop until the condition holds (at most a minute).
template <class Condition>
bool PumpUntil(Condition condition) {
  const auto until = Clock::now() + std::chrono::seconds(60);
  while (!condition() && Clock::now() < until) {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    } else {
      WaitMessage();
    }
  }
  return condition();
}

// Runs what the thread has queued, paints included, until nothing is left
// (untimed between the two sides of a pair: neither pays for what the
// other left to paint).
void Drain() {
  MSG msg;
  for (int i = 0; i < 10000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// A grid of about `triangles` triangles (2 n^2), written once per size.
std::string Grid(int triangles) {
  int n = 1;
  while (2 * (n + 1) * (n + 1) <= triangles) ++n;
  const std::string file =
      (std::filesystem::temp_directory_path() / ("ks-viewer-bench-" + std::to_string(triangles) + ".qvm")).string();
  if (!std::filesystem::exists(file)) {
    const std::string command = (ks::bench::OwnFolder() / "qvm-dump").string() + " --write-grid " + std::to_string(n) + " '" +
                                file + "' > /dev/null";
    if (std::system(command.c_str()) != 0) return {};
  }
  return file;
}

// The peer's ears: ImportModelCompleted of a bare control.
class LoadedSink final : public ks::ComObject<LoadedSink, IDispatch> {
 public:
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    if (id == kOrbisEventImportModelCompleted) ++loaded;
    if (id == kOrbisEventControlInitialized) ready = true;
    return S_OK;
  }
  HRESULT QueryOtherInterface(REFIID riid, void** ppv) {
    if (riid != ks::IidOf<_IOrbisEvents>()) return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  int loaded = 0;
  bool ready = false;
};

// The component in its host, ready.
struct Component {
  // `height` includes the 30-pixel status strip under the view.
  explicit Component(int width = kWidth, int height = kHeight) : host(width, height) {
    viewer = ks::MakeComObject<ksviewer::KS3_ViewerComponent>();
    host.Adopt(viewer.Get());
    host.Start();
    PumpUntil([&] { return viewer->IsReady(); });
  }
  ~Component() {
    host.Release();
    viewer.Reset();
  }
  component_host::ComponentHost host;
  ks::ComPtr<ksviewer::KS3_ViewerComponent> viewer;
};

// A bare control in a host window of the same size, ready.
struct BareControl {
  BareControl() {
    AtlAxWinInit();
    window = CreateWindowExW(0, kAxHostWindowClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight - 30,
                             ks::bench::NewHostWindow(kWidth, kHeight), nullptr, nullptr, nullptr);
    ks::ComPtr<IUnknown> host;
    ks::ComPtr<IAxWinHostWindow> hostWindow;
    AtlAxGetHost(window, host.Put());
    host->QueryInterface(ks::IidOf<IAxWinHostWindow>(), hostWindow.PutVoid());
    sink = ks::MakeComObject<LoadedSink>();
    ks::ComPtr<IUnknown> control;
    hostWindow->CreateControlEx(u"Orbis3D.Orbis", window, nullptr, control.Put(), ks::IidOf<_IOrbisEvents>(),
                                static_cast<IDispatch*>(sink.Get()));
    control->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid());
    control->QueryInterface(ks::IidOf<IKS_OrbisPrivate>(), inner.PutVoid());
    PumpUntil([&] { return sink->ready; });
  }
  ~BareControl() {
    orbis.Reset();
    inner.Reset();
    HWND parent = GetParent(window);
    DestroyWindow(window);
    DestroyWindow(parent);
  }
  HWND window = nullptr;
  ks::ComPtr<LoadedSink> sink;
  ks::ComPtr<IOrbis> orbis;
  ks::ComPtr<IKS_OrbisPrivate> inner;
};

void BM_OpenVerb(benchmark::State& state) {
  ks::ComInit com;
  const std::string file = Grid(static_cast<int>(state.range(0)));
  if (file.empty()) {
    state.SkipWithError("qvm-dump did not write the grid");
    return;
  }
  Component component;
  BareControl bare;
  if (!component.viewer->GetOrbis() || !bare.orbis) {
    state.SkipWithError("the 3D control cannot be made");
    return;
  }
  ks::wstring quoted = ks::ToUtf16(file);
  quoted.insert(quoted.begin(), u'"');
  quoted.push_back(u'"');
  const ks::Bstr parameters(quoted);
  const ks::Bstr path(ks::ToUtf16(file));
  double own = 0, peer = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    VARIANT_BOOL done = VARIANT_FALSE;
    component.host.Component()->Perform(ks::Bstr(u"Open"), parameters, VARIANT_FALSE, &done);
    if (done != VARIANT_TRUE || !PumpUntil([&] { return component.viewer->IsModelLoaded(); })) {
      state.SkipWithError("the component did not open the grid");
      return;
    }
    own += Seconds(start);
    Drain();

    start = Clock::now();
    const int before = bare.sink->loaded;
    bare.orbis->NewScene();
    ks::ComPtr<IUnknown> importer;
    CoCreateInstance(CLSID_QVMParser, nullptr, CLSCTX_ALL, ks::IidOf<IUnknown>(), importer.PutVoid());
    LONG loaded = -1;
    bare.inner->ImportByImporter(path.Get(), importer.Get(), &loaded);
    if (loaded == -1 || !PumpUntil([&] { return bare.sink->loaded > before; })) {
      state.SkipWithError("the bare control did not load the grid");
      return;
    }
    peer += Seconds(start);
    Drain();
  }
  const double opens = static_cast<double>(state.iterations());
  state.counters["own_ms"] = own * 1000 / opens;
  state.counters["peer_ms"] = peer * 1000 / opens;
  state.counters["direct_ratio"] = peer > 0 ? own / peer : 0;
}
BENCHMARK(BM_OpenVerb)->Arg(20000)->Arg(200000)->Iterations(ks::bench::Brief(5))->Unit(benchmark::kMillisecond);

void BM_ReadyWait(benchmark::State& state) {
  ks::ComInit com;
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    component_host::ComponentHost host(kWidth, kHeight);
    auto viewer = ks::MakeComObject<ksviewer::KS3_ViewerComponent>();
    host.Adopt(viewer.Get());
    host.Start();
    const double cpuStart = ThreadSeconds();
    const auto start = Clock::now();
    VARIANT_BOOL done = VARIANT_FALSE;
    host.Component()->Perform(ks::Bstr(u"New"), nullptr, VARIANT_FALSE, &done);
    wall += Seconds(start);
    cpu += ThreadSeconds() - cpuStart;
    if (done != VARIANT_TRUE) {
      state.SkipWithError("the waiting verb failed");
      return;
    }
    host.Release();
  }
  state.counters["cpu_share"] = wall > 0 ? cpu / wall : 0;
}
BENCHMARK(BM_ReadyWait)->Iterations(ks::bench::Brief(5))->Unit(benchmark::kMillisecond);

// The strip's own drawing, as the component makes it, on `graphics`.
void DrawStripDirectly(Gdiplus::Graphics& g, const WCHAR* text, const WCHAR* mode) {
  const float w = kWidth, h = kHeight, top = h - 25;
  const Gdiplus::SolidBrush back{Gdiplus::Color(0xFFDBDBE7)};
  g.FillRectangle(&back, 0.0f, h - 30, w, 30.0f);
  const Gdiplus::Pen outline(Gdiplus::Color(0xFFBEBEBE), 1.0f);
  const Gdiplus::Pen light(Gdiplus::Color(0xFFDCDCDC), 1.0f);
  const Gdiplus::RectF boxes[] = {{5, top, w - 300, 20}, {w - 290, top, 130, 20}, {w - 155, top, 100, 20},
                                  {w - 50, top, 30, 20}};
  for (const Gdiplus::RectF& r : boxes) {
    g.DrawRectangle(&outline, r.X, r.Y, r.Width, r.Height);
    g.DrawLine(&light, r.X + 1, r.Y + 1, r.X + r.Width - 1, r.Y + 1);
    g.DrawLine(&light, r.X + 1, r.Y + 1, r.X + 1, r.Y + r.Height - 1);
  }
  static const Gdiplus::Font font(Gdiplus::FontFamily::GenericSansSerif(), 12.0f, Gdiplus::FontStyleRegular,
                                  Gdiplus::UnitPixel);
  const Gdiplus::SolidBrush ink{Gdiplus::Color(0xFF00000A)};
  Gdiplus::StringFormat near(Gdiplus::StringFormatFlagsNoWrap);
  near.SetAlignment(Gdiplus::StringAlignmentNear);
  near.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  g.DrawString(text, -1, &font, boxes[0], &near, &ink);
  Gdiplus::StringFormat centred(Gdiplus::StringFormatFlagsNoWrap);
  centred.SetAlignment(Gdiplus::StringAlignmentCenter);
  centred.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  g.DrawString(mode, -1, &font, boxes[1], &centred, &ink);
  const Gdiplus::SolidBrush swatch{Gdiplus::Color(0xFF000000)};
  g.FillRectangle(&swatch, w - 48, top + 3, 27.0f, 15.0f);
}

void BM_PaintStatusStrip(benchmark::State& state) {
  ks::ComInit com;
  Component component;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  const ks::wstring text(ks::WView(component.viewer->GetClientMessage()));
  double own = 0, peer = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    {
      Gdiplus::Graphics g(dc);
      component.viewer->DrawStatusStrip(&g);
    }
    own += Seconds(start);
    start = Clock::now();
    {
      Gdiplus::Graphics g(dc);
      DrawStripDirectly(g, text.c_str(), u"Rotate");
    }
    peer += Seconds(start);
  }
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  state.counters["direct_ratio"] = peer > 0 ? own / peer : 0;
}
BENCHMARK(BM_PaintStatusStrip)->MinTime(ks::bench::BriefMinTime(0.5))->Unit(benchmark::kMicrosecond);

// A path in double quotes, as a verb's parameter (built by insertion: a
// chain of additions trips a false overflow warning of GCC 12).
ks::Bstr QuotedParameter(const std::string& path) {
  ks::wstring quoted = ks::ToUtf16(path);
  quoted.insert(quoted.begin(), u'"');
  quoted.push_back(u'"');
  return ks::Bstr(quoted);
}

// A component with a grid loaded, and the IOrvSaving of its control.
struct LoadedComponent : Component {
  LoadedComponent(int width, int height) : Component(width, height) {
    const std::string file = Grid(20000);
    VARIANT_BOOL done = VARIANT_FALSE;
    host.Component()->Perform(ks::Bstr(u"Open"), QuotedParameter(file), VARIANT_FALSE, &done);
    ok = done == VARIANT_TRUE && PumpUntil([&] { return viewer->IsModelLoaded(); }) && viewer->GetOrbis() &&
         SUCCEEDED(viewer->GetOrbis()->QueryInterface(ks::IidOf<IOrvSaving>(), saving.PutVoid()));
    Drain();
  }
  bool ok = false;
  ks::ComPtr<IOrvSaving> saving;
};

std::filesystem::path BenchFolder(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("ks-viewer-bench-" + name);
  std::filesystem::create_directories(folder);
  return folder;
}

void BM_SavePreview(benchmark::State& state, int width, int height) {
  ks::ComInit com;
  LoadedComponent component(width, height + 30);
  if (!component.ok) {
    state.SkipWithError("the component did not open the grid");
    return;
  }
  const std::filesystem::path folder = BenchFolder("preview");
  const ks::Bstr parameter = QuotedParameter(folder.string() + "/");
  const ks::Bstr full(ks::ToUtf16((folder / "BirdEyeFull.bmp").string()));
  double own = 0, peer = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    VARIANT_BOOL done = VARIANT_FALSE;
    component.host.Component()->Perform(ks::Bstr(u"SavePreview"), parameter, VARIANT_FALSE, &done);
    own += Seconds(start);
    if (done != VARIANT_TRUE || !std::filesystem::exists(folder / "BirdEye.bmp")) {
      state.SkipWithError("the preview was not written");
      return;
    }
    Drain();
    start = Clock::now();
    VARIANT_BOOL written = VARIANT_FALSE;
    component.saving->orvSaveAs(full, &written);
    peer += Seconds(start);
    if (written != VARIANT_TRUE) {
      state.SkipWithError("the control did not write the full image");
      return;
    }
    Drain();
  }
  std::filesystem::remove_all(folder);
  state.counters["own_ms"] = own * 1000 / static_cast<double>(state.iterations());
  state.counters["peer_ms"] = peer * 1000 / static_cast<double>(state.iterations());
  state.counters["direct_ratio"] = peer > 0 ? own / peer : 0;
}
BENCHMARK_CAPTURE(BM_SavePreview, 1920x1080, 1920, 1080)->Iterations(ks::bench::Brief(5))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SavePreview, 3840x2160, 3840, 2160)->Iterations(ks::bench::Brief(3))->Unit(benchmark::kMillisecond);

void BM_Export(benchmark::State& state, const char16_t* verb, const char* extension) {
  ks::ComInit com;
  LoadedComponent component(kWidth, kHeight);
  if (!component.ok) {
    state.SkipWithError("the component did not open the grid");
    return;
  }
  const std::filesystem::path folder = BenchFolder("export");
  const std::string target = (folder / (std::string("view.") + extension)).string();
  const ks::Bstr parameter = QuotedParameter(target);
  const ks::Bstr path(ks::ToUtf16(target));
  VARIANT_BOOL written = VARIANT_FALSE;
  component.saving->orvSaveAs(path, &written);
  if (written != VARIANT_TRUE) {
    state.SkipWithError("the control cannot write this format here");
    return;
  }
  double own = 0, peer = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    VARIANT_BOOL done = VARIANT_FALSE;
    component.host.Component()->Perform(ks::Bstr(verb), parameter, VARIANT_FALSE, &done);
    own += Seconds(start);
    if (done != VARIANT_TRUE) {
      state.SkipWithError("the export failed");
      return;
    }
    Drain();
    start = Clock::now();
    component.saving->orvSaveAs(path, &written);
    peer += Seconds(start);
    Drain();
  }
  std::filesystem::remove_all(folder);
  state.counters["own_ms"] = own * 1000 / static_cast<double>(state.iterations());
  state.counters["peer_ms"] = peer * 1000 / static_cast<double>(state.iterations());
  state.counters["direct_ratio"] = peer > 0 ? own / peer : 0;
}
BENCHMARK_CAPTURE(BM_Export, bmp, u"ExportBMP", "bmp")->Iterations(ks::bench::Brief(10))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, jpg, u"ExportJPG", "jpg")->Iterations(ks::bench::Brief(10))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, emf, u"ExportEMF", "emf")->Iterations(ks::bench::Brief(3))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, u3d, u"ExportU3D", "u3d")->Iterations(ks::bench::Brief(10))->Unit(benchmark::kMillisecond);

// The tools bar refreshed from the command table (UpdateAll: each tool's
// command state from a temporary command) against the same checked and
// enabled values put on the same controls straight through the bars'
// model; goal: direct_ratio at most 4, real_time at most 1 ms.
void BM_UpdateAll(benchmark::State& state) {
  ks::ComInit com;
  Component component;
  ksviewer::KS3_CommandBar* bar = component.viewer->GetCommandBar();
  if (!bar || !bar->GetToolsBar()) {
    state.SkipWithError("the component has no tools bar");
    return;
  }
  bar->UpdateAll();
  HWND window = ks::testing::FindChildOfClass(bar->GetHwnd(), ks::ui::kCommandBarsClass);
  const std::shared_ptr<ks::ui::CommandBars> model = window ? ks::ui::CommandBarsOf(window) : nullptr;
  const std::shared_ptr<ks::ui::CommandBar> tools = model ? model->Item(2) : nullptr;
  if (!tools) {
    state.SkipWithError("the bars' model has no tools bar");
    return;
  }
  struct Value {
    std::shared_ptr<ks::ui::CommandBarControl> control;
    bool checked, enabled;
  };
  std::vector<Value> values;
  for (size_t i = 1; i <= tools->Controls().Count(); ++i) {
    std::shared_ptr<ks::ui::CommandBarControl> control = tools->Controls().Item(i);
    values.push_back({control, control->Checked(), control->Enabled()});
  }
  double own = 0, peer = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    bar->UpdateAll();
    const double mine = Seconds(start);
    own += mine;
    start = Clock::now();
    for (const Value& v : values) {
      v.control->SetChecked(v.checked);
      v.control->SetEnabled(v.enabled);
    }
    peer += Seconds(start);
    state.SetIterationTime(mine);
  }
  state.counters["direct_ratio"] = peer > 0 ? own / peer : 0;
  state.counters["controls"] = static_cast<double>(values.size());
}
BENCHMARK(BM_UpdateAll)->UseManualTime()->MinTime(ks::bench::BriefMinTime(0.5))->Unit(benchmark::kMicrosecond);

}  // namespace

// The build tree's registry copied for this run, with a stub line-art
// converter named in it (the control reads it once, as it first converts).
const std::filesystem::path kOwnRegistry = std::filesystem::temp_directory_path() / "ks-viewer-bench-registry";

void UseOwnRegistryWithAConverter() {
  const std::filesystem::path& run = kOwnRegistry;
  std::error_code error;
  std::filesystem::remove_all(run, error);
  std::filesystem::create_directories(run / "registry", error);
  std::filesystem::copy(std::getenv("KESTRANE_REGISTRY_ROOT"), run / "registry",
                        std::filesystem::copy_options::recursive, error);
  if (error) {
    std::fprintf(stderr, "the registry cannot be copied: %s\n", error.message().c_str());
    return;
  }
  const std::filesystem::path stub = run / "converter.sh";
  FILE* script = std::fopen(stub.c_str(), "w");
  if (!script) return;
  std::fputs("#!/bin/sh\ncp \"$4\" \"$3$(basename \"$4\" .bmp).emf\"\n", script);
  std::fclose(script);
  std::filesystem::permissions(stub, std::filesystem::perms::owner_all, error);
  setenv("KESTRANE_REGISTRY_ROOT", (run / "registry").c_str(), 1);
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\Viewer3D", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return;
  const ks::wstring path = ks::ToUtf16(stub.string());
  RegSetValueExW(key, u"VectorConverter", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                 static_cast<DWORD>((path.size() + 1) * sizeof(WCHAR)));
  RegCloseKey(key);
}

int main(int argc, char** argv) {
  ks::bench::UseBuildTreeEnvironment();
  UseOwnRegistryWithAConverter();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code error;
  std::filesystem::remove_all(kOwnRegistry, error);
  return 0;
}
