// The main job, view3d-run, on the 1,002,528-triangle grid (qvm-dump
// --write-grid 708) at 1024 x 768, and the control's saving and snapshot
// steps in process. Run under xvfb-run -a: F3D needs a display; view3d-run
// and qvm-render run without DISPLAY.
//
//   BM_View3dRun/qvm   whole processes, five rounds (bench/common/
//                      whole_process.h), medians: view3d-run turning the
//                      QVM into a PNG on every core and pinned to two,
//                      qvm-render on the same QVM, F3D (f3d) on the same
//                      mesh as binary STL. Counters wall_s, peak_mib
//                      (view3d-run on every core), qvm_render_wall_ratio
//                      and qvm_render_memory_ratio (goal: at most 1.3),
//                      f3d_wall_ratio and f3d_memory_ratio (goals: at most
//                      0.35 and 0.5), pinned_wall_ratio and
//                      pinned_memory_ratio (every core over two; goal: at
//                      most 1.15 each) and cores (the machine's). Without
//                      f3d it stops and says so.
//   BM_View3dRun/3d    the same, view3d-run opening the grid as a .3D
//                      document; recorded.
//   BM_View3dRun/full  the same, view3d-run writing the PNG and saving the
//                      .3D document; recorded.
//   BM_SaveAs3D        SceneSaveAs of the grid with 500 views against the
//                      kernel's WriteQWDM plus Package3D packing the same
//                      files; counter ratio (goal: at most 1.5).
//   BM_Snapshot/16384  whole processes, medians of 3: view3d-run writing a
//                      16384 x 16384 PNG of the sample (140 triangles)
//                      against qvm-render at the same size on the same
//                      model; counters wall_s, peak_mib (view3d-run),
//                      peak_ratio (goal: at most 1.5) and wall_ratio
//                      (goal: at most 2).
//   BM_SnapshotSteps/4000/3000  a raster snapshot's steps in process:
//                      setup_ms (pixels and memory DC), draw_ms,
//                      readback_ms, encode_ms (the BMP); each of the others
//                      under a quarter of the whole (setup_share,
//                      readback_share, encode_share).
//
// The programs are taken from this program's folder; the registry from
// KESTRANE_REGISTRY_ROOT, else <that folder>/../registry.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "bench/common/grid_stl.h"
#include "bench/common/host_window.h"
#include "bench/common/sibling_program.h"
#include "bench/common/whole_process.h"
#include "platform/com/apartment.h"
#include "platform/com/comobject.h"
#include "platform/com/control_site.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "viewer3d/package/package_3d.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/scenexml/properties_file.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/saving/orbis_snapshot_image.h"

namespace {

constexpr int kGrid = 708;
constexpr int kRuns = 5;
constexpr int kViews = 500;
using RunClock = std::chrono::steady_clock;

using ks::bench::Median;

// The grid's files, made once: the QVM, its STL and the grid as a .3D document.
struct GridFiles {
  GridFiles() {
    const std::filesystem::path bin = ks::bench::OwnFolder();
    if (!std::getenv("KESTRANE_REGISTRY_ROOT"))
      setenv("KESTRANE_REGISTRY_ROOT", (bin.parent_path() / "registry").c_str(), 1);
    if (!std::getenv("KESTRANE_COMMON_APPDATA"))
      setenv("KESTRANE_COMMON_APPDATA", (bin.parent_path() / "appdata").c_str(), 1);
    view3dRun = (bin / "view3d-run").string();
    qvmRender = (bin / "qvm-render").string();
    qvm = folder.File("grid-708.qvm");
    stl = folder.File("grid-708.stl");
    package = folder.File("grid-708.3D");
    ok = ks::bench::RunQuietly({(bin / "qvm-dump").string(), "--write-grid", std::to_string(kGrid), qvm}) &&
         ks::bench::WriteGridStl(stl, kGrid) && ks::bench::RunProcess({view3dRun, "--save", package, qvm}).ok;
  }
  ks::bench::BenchFolder folder;
  std::string view3dRun, qvmRender, qvm, stl, package;
  bool ok = false;
};

GridFiles& Grid() {
  static GridFiles files;
  return files;
}

enum class RunMode { kQvm, kPackage, kFull };

void BM_View3dRun(benchmark::State& state, RunMode mode) {
  GridFiles& grid = Grid();
  if (!grid.ok) {
    state.SkipWithError("the grid could not be written (qvm-dump and view3d-run beside this program?)");
    return;
  }
  const bool f3dFound = ks::bench::OnPath("f3d");
  if (mode == RunMode::kQvm && !f3dFound) {
    state.SkipWithError("f3d is not installed (scripts/install-deps installs it): no peer figures");
    return;
  }
  ks::bench::Contender ours{"view3d-run", {grid.view3dRun, "--size", "1024x768", "--image",
                                           grid.folder.File("view3d-run.png")}};
  if (mode == RunMode::kFull) ours.argv.insert(ours.argv.end(), {"--save", grid.folder.File("saved.3D")});
  ours.argv.push_back(mode == RunMode::kPackage ? grid.package : grid.qvm);
  ks::bench::Contender pinned{"view3d-run on two cores", ours.argv, {.cores = 2}};
  ks::bench::Contender peer{"qvm-render",
                            {grid.qvmRender, "--size", "1024x768", grid.qvm, grid.folder.File("qvm-render.png")}};
  ks::bench::Contender f3d{"f3d (run under xvfb-run -a)",
                           {"f3d", "--output=" + grid.folder.File("f3d.png"), "--resolution=1024,768", grid.stl},
                           {.display = true}};
  for (auto _ : state) {
    const ks::bench::Contender* failed = f3dFound ? ks::bench::RunRounds({&ours, &pinned, &peer, &f3d}, kRuns)
                                                  : ks::bench::RunRounds({&ours, &pinned, &peer}, kRuns);
    if (failed) {
      state.SkipWithError((failed->name + " failed on the grid").c_str());
      return;
    }
    state.SetIterationTime(ours.Wall());
  }
  state.counters["wall_s"] = ours.Wall();
  state.counters["peak_mib"] = ours.Peak();
  state.counters["qvm_render_wall_ratio"] = ours.Wall() / peer.Wall();
  state.counters["qvm_render_memory_ratio"] = ours.Peak() / peer.Peak();
  state.counters["pinned_wall_ratio"] = ours.Wall() / pinned.Wall();
  state.counters["pinned_memory_ratio"] = ours.Peak() / pinned.Peak();
  state.counters["cores"] = std::thread::hardware_concurrency();
  if (f3dFound) {
    state.counters["f3d_wall_ratio"] = ours.Wall() / f3d.Wall();
    state.counters["f3d_memory_ratio"] = ours.Peak() / f3d.Peak();
  }
}
BENCHMARK_CAPTURE(BM_View3dRun, qvm, RunMode::kQvm)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_View3dRun, 3d, RunMode::kPackage)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_View3dRun, full, RunMode::kFull)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The control in a headless host with a document loaded; lives for the run.
struct ControlSession {
  explicit ControlSession(const std::string& document, int width, int height) {
    host = ks::bench::NewHostWindow(width, height);
    control = ks::MakeComObject<Orbis>();
    site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, width, height});
    site->Attach(control->Identity());
    LONG result = -1;
    if (control->Renderer() && control->SceneLink())
      control->SceneImportFile(ks::Bstr(ks::ToUtf16(document).c_str()), &result);
    ok = result >= 0;
  }
  ~ControlSession() {
    site->Detach();
    control = nullptr;
    DestroyWindow(host);
  }
  ks::ComInit com;
  HWND host = nullptr;
  ks::ComPtr<Orbis> control;
  ks::ComPtr<ks::ControlSite> site;
  bool ok = false;
};

double Since(RunClock::time_point start) { return std::chrono::duration<double>(RunClock::now() - start).count(); }

// A scene description of the grid with `views` views around it.
std::string GridScene(int views) {
  std::string scene =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ks:OXSCENE xmlns:ks=\"http://www.orvane.com/kestrane\" "
      "INFO=\"Kestrane \">\n\t<ks:GEOMETRY ID=\"grid\">grid-708.qvm</ks:GEOMETRY>\n";
  for (int i = 0; i < views; ++i) {
    const double angle = 2 * M_PI * i / views;
    char view[512];
    std::snprintf(view, sizeof view,
                  "\t<ks:PSTATE ID=\"view %d\"><ks:CAMERA><ks:PROJ>Perspective</ks:PROJ><ks:TARGET>354 354 0"
                  "</ks:TARGET><ks:EYE>%.3f %.3f 600</ks:EYE><ks:VUV>0 0 1</ks:VUV></ks:CAMERA></ks:PSTATE>\n",
                  i, 354 + 900 * std::cos(angle), 354 + 900 * std::sin(angle));
    scene += view;
  }
  return scene + "</ks:OXSCENE>\n";
}

void BM_SaveAs3D(benchmark::State& state) {
  GridFiles& grid = Grid();
  std::ofstream(grid.folder.File("grid-views.xml"), std::ios::binary) << GridScene(kViews);
  ControlSession session(grid.folder.File("grid-views.xml"), 1024, 768);
  if (!grid.ok || !session.ok || session.control->Views().size() != kViews) {
    state.SkipWithError("the grid with its views could not be loaded");
    return;
  }
  Orbis& control = *session.control;
  const std::string saved = grid.folder.File("saved.3D"), peer = grid.folder.File("peer.3D");
  const std::filesystem::path peerFolder = grid.folder.File("peer-files");
  std::filesystem::create_directories(peerFolder);
  const std::string peerQvm = (peerFolder / "grid.QVM").string();
  control.WriteSceneXML(ks::ToUtf16((peerFolder / "view3D.xml").string()).c_str());
  orbis3d::WriteProperties(ks::ToUtf16((peerFolder / "properties.xml").string()).c_str());
  std::vector<double> ours, theirs;
  for (auto _ : state) {
    auto start = RunClock::now();
    control.SceneSaveAs(ks::Bstr(ks::ToUtf16(saved).c_str()));
    ours.push_back(Since(start));
    start = RunClock::now();
    const bool written = control.SceneLink()->SaveGeometry(ks::ToUtf16(peerQvm).c_str());
    Package3D package(ks::ToUtf16(peer).c_str(), Package3D::kCreate);
    const bool packed = package.IsOpen() && package.AddFolder(ks::ToUtf16(peerFolder.string()).c_str());
    package.Close();
    theirs.push_back(Since(start));
    if (!written || !packed || !std::filesystem::exists(saved)) {
      state.SkipWithError("a save failed");
      return;
    }
    state.SetIterationTime(ours.back());
  }
  state.counters["ours_ms"] = Median(ours) * 1000;
  state.counters["peer_ms"] = Median(theirs) * 1000;
  state.counters["ratio"] = Median(ours) / Median(theirs);
}
BENCHMARK(BM_SaveAs3D)->Iterations(ks::bench::Brief(5))->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Snapshot(benchmark::State& state) {
  GridFiles& grid = Grid();
  const std::string sample = grid.folder.File("sample.qvm");
  const std::string side = std::to_string(state.range(0));
  const std::string size = side + "x" + side;
  const std::string qvmDump = (std::filesystem::path(grid.view3dRun).parent_path() / "qvm-dump").string();
  if (!grid.ok || !ks::bench::RunQuietly({qvmDump, "--write", sample})) {
    state.SkipWithError("the sample could not be written (qvm-dump beside this program?)");
    return;
  }
  ks::bench::Contender ours{"view3d-run", {grid.view3dRun, "--size", size, "--image",
                                           grid.folder.File("snapshot.png"), sample}};
  ks::bench::Contender peer{"qvm-render",
                            {grid.qvmRender, "--size", size, sample, grid.folder.File("qvm-render-snapshot.png")}};
  for (auto _ : state) {
    if (const ks::bench::Contender* failed = ks::bench::RunRounds({&ours, &peer}, int(ks::bench::Brief(3)))) {
      state.SkipWithError((failed->name + " failed on the sample").c_str());
      return;
    }
    state.SetIterationTime(ours.Wall());
  }
  state.counters["wall_s"] = ours.Wall();
  state.counters["peak_mib"] = ours.Peak();
  state.counters["qvm_render_wall_s"] = peer.Wall();
  state.counters["qvm_render_peak_mib"] = peer.Peak();
  state.counters["peak_ratio"] = ours.Peak() / peer.Peak();
  state.counters["wall_ratio"] = ours.Wall() / peer.Wall();
}
// A brief run writes a 2048-pixel square once: the whole-process road and
// every counter, without the quarter minute of a 16384-pixel one.
BENCHMARK(BM_Snapshot)->Arg(ks::bench::BriefRun() ? 2048 : 16384)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SnapshotSteps(benchmark::State& state) {
  GridFiles& grid = Grid();
  ControlSession session(grid.qvm, 1024, 768);
  if (!grid.ok || !session.ok) {
    state.SkipWithError("the grid could not be loaded");
    return;
  }
  const auto width = static_cast<unsigned>(state.range(0)), height = static_cast<unsigned>(state.range(1));
  const std::u16string bmp = ks::ToUtf16(grid.folder.File("snapshot.bmp"));
  std::vector<double> setup, draw, readback, encode;
  for (auto _ : state) {
    auto start = RunClock::now();
    orbis3d::OrbisSnapshotImage image;
    std::string why;
    if (!image.Allocate(width, height, &why)) {
      state.SkipWithError(why.c_str());
      return;
    }
    setup.push_back(Since(start));
    start = RunClock::now();
    session.control->RenderSnapshot(image.Dc(), static_cast<int>(width), static_cast<int>(height));
    draw.push_back(Since(start));
    start = RunClock::now();
    image.Finish();
    readback.push_back(Since(start));
    start = RunClock::now();
    if (!image.SaveBmp(bmp.c_str(), 300)) {
      state.SkipWithError("the snapshot could not be written");
      return;
    }
    encode.push_back(Since(start));
    state.SetIterationTime(setup.back() + draw.back() + readback.back() + encode.back());
  }
  const double s = Median(setup), d = Median(draw), r = Median(readback), e = Median(encode);
  const double whole = s + d + r + e;
  state.counters["setup_ms"] = s * 1000;
  state.counters["draw_ms"] = d * 1000;
  state.counters["readback_ms"] = r * 1000;
  state.counters["encode_ms"] = e * 1000;
  state.counters["setup_share"] = s / whole;
  state.counters["readback_share"] = r / whole;
  state.counters["encode_share"] = e / whole;
}
BENCHMARK(BM_SnapshotSteps)
    ->Args({4000, 3000})
    ->Iterations(ks::bench::Brief(3))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
