// The 3D control's automation surface against the same work without it,
// measured alternately in the same run:
//   BM_LateBoundPut      BackgroundColor put by name (GetIDsOfNames, then
//                        Invoke with DISPATCH_PROPERTYPUT) against
//                        put_BackgroundColor through the vtable, on an
//                        activated control with two property-notify sinks.
//                        Counter invoke_ratio, goal at most 1.5.
//   BM_NewScene/1000000  NewScene on a control holding the 1,002,528-
//                        triangle grid (qvm-dump --write-grid 708) against
//                        releasing a kernel scene holding the same grid and
//                        making a fresh scene link and importer link
//                        directly. Counter direct_ratio, goal at most 1.2.
//   BM_ReadSettings      ReadSettings and ApplyDisplaySettings against the
//                        same values read with VelRegKey into buffers.
//                        Counter direct_ratio, goal at most 1.5.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "bench/common/build_tree_environment.h"
#include "bench/common/host_window.h"
#include "bench/common/sibling_program.h"
#include "platform/com/bstr.h"
#include "platform/com/com.h"
#include "platform/com/comobject.h"
#include "platform/com/control_site.h"
#include "platform/com/ole_control.h"
#include "platform/com/variant.h"
#include "utility/vel_reg_key.h"
#include "viewer3d/scene/ox_importer_manager.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/settings/orbis_settings_key.h"

namespace {

using Clock = std::chrono::steady_clock;

// In seconds, the unit SetIterationTime expects, so results are passed on unscaled.
double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Cells along each side, two triangles to a cell: 2 x 708 x 708 = 1,002,528. The file name
// grid-708.qvm is written out separately and does not follow a change here.
constexpr int kGrid = 708;

// A container's property-notify sink that accepts every change.
class AcceptingSink final : public ks::ComObject<AcceptingSink, IPropertyNotifySink> {
 public:
  // Counted per sink and compared with the number of puts once the loop is over.
  long changes = 0;
  HRESULT STDMETHODCALLTYPE OnChanged(DISPID) override {
    ++changes;
    return S_OK;
  }
  // S_OK lets the change go ahead; S_FALSE would veto the put.
  HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID) override { return S_OK; }
};

// The build tree's registry, copied: the settings benchmark writes the
// user's options, which must not reach the tree's own registry.
void UseRegistryCopy(const ks::bench::BenchFolder& folder) {
  const char* given = std::getenv("KESTRANE_REGISTRY_ROOT");
  // Held as a path of its own before setenv below replaces the variable that given points into.
  const std::filesystem::path source = given ? std::filesystem::path(given)
                                             : ks::bench::OwnFolder().parent_path() / "registry";
  const std::string copy = folder.File("registry");
  std::filesystem::copy(source, copy, std::filesystem::copy_options::recursive);
  setenv("KESTRANE_REGISTRY_ROOT", copy.c_str(), 1);
}

// An activated control in a host window.
struct ControlSession {
  // The order matters: the registry root points at the copy before COM starts and before the
  // control is made, so settings are read from and written to the copy. Members are built before
  // this body runs, so the folder already exists for the copy.
  ControlSession() {
    UseRegistryCopy(folder);
    ks::bench::UseBuildTreeEnvironment();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    host = ks::bench::NewHostWindow(640, 480);
    control = ks::MakeComObject<Orbis>();
    site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, 640, 480});
    site->Attach(control->Identity());
    if (!control->IsInitialized() || !control->SceneLink()) failure = "kernel missing from the registry";
  }
  ks::bench::BenchFolder folder;
  ks::ComPtr<ks::ControlSite> site;
  ks::ComPtr<Orbis> control;
  HWND host = nullptr;
  // Empty means the session is usable. Each benchmark tests it first and skips with this text,
  // since the constructor has no other way to report.
  std::string failure;
};

// Built on the first call and shared by the three benchmarks, so colour, scene and settings left
// by one are what the next starts with. It is never deleted, so no destructor releases the control
// during process exit.
ControlSession& TheControl() {
  static ControlSession* session = new ControlSession;  // outlives the benchmarks
  return *session;
}

// Only the put by name is reported as the iteration time; the vtable put shows up solely in
// invoke_ratio.
void BM_LateBoundPut(benchmark::State& state) {
  ControlSession& session = TheControl();
  if (!session.failure.empty()) {
    state.SkipWithError(session.failure.c_str());
    return;
  }
  Orbis& control = *session.control;
  ks::ComPtr<IConnectionPoint> point;
  control.FindConnectionPoint(ks::IidOf<IPropertyNotifySink>(), point.Put());
  ks::ComPtr<AcceptingSink> sinks[2] = {ks::MakeComObject<AcceptingSink>(), ks::MakeComObject<AcceptingSink>()};
  DWORD cookies[2] = {};
  for (int i = 0; i < 2; ++i)
    if (!point || FAILED(point->Advise(sinks[i]->Identity(), &cookies[i]))) {
      state.SkipWithError("no property-notify connection point");
      return;
    }
  // The cast by way of IOrbis picks that interface's IDispatch base.
  IDispatch* dispatch = static_cast<IDispatch*>(static_cast<IOrbis*>(&control));
  OLE_COLOR colour = 0;
  double byName = 0, byVtable = 0;
  int round = 0;
  for (auto _ : state) {
    // Steps the colour and drops any carry above 24 bits: 0x010203, then 0x020406, and so on.
    // Together with the XOR in the vtable put (0x010203 becomes 0x111213), no put in the loop
    // repeats the colour set just before it, so neither side can gain from an unchanged value.
    colour = (colour + 0x010203) & 0x00FFFFFF;
    double nameTime = 0;
    auto late = [&] {
      const auto start = Clock::now();
      DISPID id = 0;
      LPOLESTR name = const_cast<LPOLESTR>(u"BackgroundColor");
      // The lookup is repeated inside the timed span, so its cost is part of the ratio.
      dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id);
      VARIANTARG value;
      value.vt = VT_I4;
      value.lVal = static_cast<LONG>(colour);
      // A property put through Invoke must pass its new value as an argument named
      // DISPID_PROPERTYPUT, hence one argument and one named argument below.
      DISPID named = DISPID_PROPERTYPUT;
      DISPPARAMS params{&value, &named, 1, 1};
      const HRESULT hr = dispatch->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
      benchmark::DoNotOptimize(hr);
      nameTime = Since(start);
    };
    auto early = [&] {
      const auto start = Clock::now();
      control.put_BackgroundColor(colour ^ 0x00101010);
      byVtable += Since(start);
    };
    // Odd rounds put by name first and even rounds through the vtable, so an advantage of going
    // second falls on both sides alike.
    if (++round % 2) {
      late();
      early();
    } else {
      early();
      late();
    }
    byName += nameTime;
    state.SetIterationTime(nameTime);
  }
  for (int i = 0; i < 2; ++i) point->Unadvise(cookies[i]);
  // A round makes two puts, so 50 rounds must leave 100 changes in the first sink. This also
  // catches an Invoke that failed, as its result is not tested in the loop.
  if (sinks[0]->changes != 2L * round) state.SkipWithError("a put did not reach the sinks");
  state.counters["invoke_ratio"] = byVtable > 0 ? byName / byVtable : 0;
}
BENCHMARK(BM_LateBoundPut)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The grid, written once per process.
const std::u16string& GridFile() {
  static const ks::bench::BenchFolder folder;
  // Runs once, after the folder above exists. A failure is kept as an empty string, which callers
  // must test; later calls do not try again.
  static const std::u16string grid = [] {
    const std::string path = folder.File("grid-708.qvm");
    const std::string dump = (ks::bench::OwnFolder() / "qvm-dump").string();
    return ks::bench::RunQuietly({dump, "--write-grid", std::to_string(kGrid), path}) ? ks::ToUtf16(path)
                                                                                       : std::u16string();
  }();
  return grid;
}

void BM_NewScene(benchmark::State& state) {
  ControlSession& session = TheControl();
  const std::u16string& grid = GridFile();
  if (!session.failure.empty() || grid.empty()) {
    state.SkipWithError(grid.empty() ? "the grid could not be written (qvm-dump beside this program?)"
                                     : session.failure.c_str());
    return;
  }
  Orbis& control = *session.control;
  double throughControl = 0, direct = 0;
  int round = 0;
  for (auto _ : state) {
    // Both timed actions discard their scene, so the grid is imported again each round, outside
    // the timed spans. The link is fetched anew each time instead of being held across NewScene.
    if (!control.SceneLink() || control.SceneLink()->ImportFile(grid.c_str(), nullptr, 0) < 0) {
      state.SkipWithError("the grid could not be imported into the control");
      return;
    }
    // Declared before the link, which is given a raw pointer to it, so that on leaving the round
    // the link is destroyed first.
    auto importers = std::make_unique<OX_ImporterManager>();
    auto link = std::make_unique<OX_SceneGraph3>();
    link->SetImporterManager(importers.get());
    if (link->ImportFile(grid.c_str(), nullptr, 0) < 0) {
      state.SkipWithError("the grid could not be imported directly");
      return;
    }
    double controlTime = 0;
    auto renew = [&] {
      const auto start = Clock::now();
      control.NewScene();
      controlTime = Since(start);
    };
    auto plain = [&] {
      const auto start = Clock::now();
      // Releases and replaces the link before the manager it points to. Each assignment builds the
      // new object first and then destroys the old one, and both costs are timed.
      link->ReleaseObjects();
      importers->ReleaseObjects();
      link = std::make_unique<OX_SceneGraph3>();
      importers = std::make_unique<OX_ImporterManager>();
      benchmark::DoNotOptimize(link->IsCreated() && importers->IsCreated());
      direct += Since(start);
    };
    // Each goes first every other time: the second may pay for the first's frees.
    if (++round % 2) {
      renew();
      plain();
    } else {
      plain();
      renew();
    }
    throughControl += controlTime;
    state.SetIterationTime(controlTime);
  }
  // A ratio of summed times, not a mean of per-round ratios, so one odd round weighs only by its
  // length.
  state.counters["direct_ratio"] = direct > 0 ? throughControl / direct : 0;
  state.counters["triangles"] = 2.0 * kGrid * kGrid;
}
// The argument only labels the run; the size comes from kGrid. The fixed iteration count keeps the
// library from adding rounds, each with two untimed imports, to reach a minimum time.
BENCHMARK(BM_NewScene)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(10));

// Every value the settings readers take, as the direct peer reads them.
constexpr const WCHAR* kSettingNames[] = {
    u"Background Color", u"Animated Transitions", u"Gradient Background", u"RapidelOption", u"OpenXSL",
    u"OpenBanner", u"Display Grid", u"Units", u"Thresold Tollerance", u"Same Point Tollerance",
    u"VolumePrecision", u"Zoom Fit On Import", u"Vertices Visible On Picking", u"Auto 2D TopView",
    u"WireFrame Antilaiasing", u"Display Ruler Menu", u"Display Ruler", u"Display Messages",
    u"Display Active Border", u"AccOnMouse", u"AccOnSpin", u"AccOnXSec", u"AccOnAnim", u"PrintHeader",
    u"Animation Speed", u"Tracking 2D", u"FramePerSec", u"Markup Label Color", u"Markup Font Color",
    u"Markup Font Face", u"Markup Font Size", u"Markup Font Bold", u"Markup Font Italic",
    u"Markup Decimal Places", u"PrintingMode", u"AutoSpin", u"First Angle Projection",
    u"PMI AnnotationPlanes StayOnTop", u"PMI Annotations StayOnTop", u"PMI AnnotationPlanes AngleFading",
    u"PMI Annotations AngleFading", u"PMI Annotations AutoRotate", u"PMI AnnotationPlanes Color",
    u"PMI Annotations Color"};

void BM_ReadSettings(benchmark::State& state) {
  ControlSession& session = TheControl();
  if (!session.failure.empty()) {
    state.SkipWithError(session.failure.c_str());
    return;
  }
  Orbis& control = *session.control;
  control.SaveSettings(orbis3d::kOrbisSettingsKeyPath);  // every value present
  double throughControl = 0, direct = 0;
  int round = 0;
  for (auto _ : state) {
    double controlTime = 0;
    auto settings = [&] {
      const auto start = Clock::now();
      // Reading and applying are timed together, while the peer only reads, so the ratio includes
      // the cost of applying.
      control.ReadSettings(orbis3d::kOrbisSettingsKeyPath);
      control.ApplyDisplaySettings();
      controlTime = Since(start);
    };
    auto plain = [&] {
      const auto start = Clock::now();
      // Opened inside the timed span, so every round of the peer pays for opening the key as well
      // as for the reads.
      VelRegKey key(HKEY_CURRENT_USER, orbis3d::kOrbisSettingsKeyPath, KEY_ALL_ACCESS);
      WCHAR buffer[254];
      // The names must match the stored ones letter for letter, odd spellings included; a
      // corrected one would look up a different value.
      for (const WCHAR* name : kSettingNames) {
        key.QueryString(name, buffer, 254, u"");
        benchmark::DoNotOptimize(buffer[0]);
      }
      direct += Since(start);
    };
    if (++round % 2) {
      settings();
      plain();
    } else {
      plain();
      settings();
    }
    throughControl += controlTime;
    state.SetIterationTime(controlTime);
  }
  state.counters["direct_ratio"] = direct > 0 ? throughControl / direct : 0;
}
BENCHMARK(BM_ReadSettings)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

// Benchmarks run in the order they are registered, but each fetches the session itself, so a
// filter can run any one alone.
BENCHMARK_MAIN();
