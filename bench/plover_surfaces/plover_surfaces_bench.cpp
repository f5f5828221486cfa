// The 2D control's overlay paint and its working folder's packages, each
// against a peer doing the same job in the same run.
//
//   BM_OverlayCycle/1920x1080  BeginBackBuffer, RestoreBackground, the
//                      error band at full height, PresentBackBuffer with
//                      release, on a sited control's window.
//     memcpy_ratio     its time over BM_WindowCopies' (goal: at most 4)
//   BM_WindowCopies/1920x1080  two memcpy of a window-sized ARGB buffer.
//   BM_Pack/300        VelWorkspaceFolder::Pack of 300 files of 50 KiB in
//                      two sub-folders.
//   BM_Unpack/300      VelWorkspaceFolder::Unpack of that package.
//     package_ratio    each one's time over its direct peer's (goal: at
//                      most 1.1)
//   BM_PackDirect/300, BM_UnpackDirect/300  Package3D on the same files.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/host_window.h"
#include "platform/com/apartment.h"
#include "platform/com/comobject.h"
#include "platform/com/control_site.h"
#include "platform/gdiplus/graphics.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/workfolder/vel_workspace_folder.h"
#include "viewer3d/package/package_3d.h"

namespace {

namespace fs = std::filesystem;

// CPU time of the calling thread, which the other work of a shared machine
// does not stretch (all the work measured runs on this thread).
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  // Joins the two fields into seconds, so tv_sec 2 with tv_nsec 500000000 gives 2.5. Callers only
  // use the difference of two readings.
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

const ks::bench::BenchFolder& Folder() {
  // Made on the first call and kept until the process ends, so all benchmarks here share one
  // folder. Each therefore needs file names of its own, such as "direct-pack" and
  // "direct-pack-only".
  static const ks::bench::BenchFolder folder;
  return folder;
}

// ---- the overlay cycle

struct SitedControl {
  // Declared first so that it is destroyed last: members go in reverse order, and COM must stay
  // initialized until the control and site pointers have been released.
  ks::ComInit com;
  HWND host = nullptr;
  ks::ComPtr<plover::CPlover> control;
  ks::ComPtr<ks::ControlSite> site;

  SitedControl(int width, int height) {
    host = ks::bench::NewHostWindow(width, height);
    control = ks::MakeComObject<plover::CPlover>();
    site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, width, height});
    site->Attach(static_cast<IPlover*>(control.Get()));
    // UpdateWindow handles a pending WM_PAINT at once, which keeps the window's first paint out of
    // the measured cycles.
    UpdateWindow(control->ControlWindow());
    control->ReportError(static_cast<HRESULT>(0xC00B02E3), u"Kestrane is unable to open the requested url.");
  }
  // Teardown runs from the inside out: the site lets go of the control, both references are
  // dropped, and only then is the host window they were set up on destroyed.
  ~SitedControl() {
    site->Detach();
    site = nullptr;
    control = nullptr;
    DestroyWindow(host);
  }
};

// One full repaint. The memory DC returned by BeginBackBuffer is the target of both the background
// and the banner, so it has to come first and the present last.
void OverlayCycle(plover::CPlover& control, const ks::DrawInfo& info) {
  HDC memory = control.BeginBackBuffer(info);
  control.RestoreBackground(memory);
  {
    // The inner scope ends the Graphics object before PresentBackBuffer, so nothing is still
    // drawing on the memory DC when its pixels are copied out.
    Gdiplus::Graphics surface(memory);
    control.ErrorBanner().Draw(surface);
  }
  control.PresentBackBuffer(info, true);
}

// Copies a to b and back, so both buffers must have the same size. At 1920x1080 each copy moves
// 2073600 pixels, or 8294400 bytes. DoNotOptimize keeps the compiler from dropping copies whose
// result nobody reads.
void WindowCopies(std::vector<uint32_t>& a, std::vector<uint32_t>& b) {
  std::memcpy(b.data(), a.data(), a.size() * 4);
  std::memcpy(a.data(), b.data(), a.size() * 4);
  benchmark::DoNotOptimize(a.data());
  benchmark::DoNotOptimize(b.data());
}

void BM_OverlayCycle(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  SitedControl sited(width, height);
  HWND window = sited.control->ControlWindow();
  HDC dc = GetDC(window);
  RECTL bounds{0, 0, width, height};
  ks::DrawInfo info;
  info.dc = dc;
  // DrawInfo holds a pointer to bounds, not a copy, so bounds has to live as long as info is in
  // use.
  info.bounds = &bounds;
  // One cycle before the loop keeps first-use costs out of the sum.
  OverlayCycle(*sited.control, info);
  double ours = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    OverlayCycle(*sited.control, info);
    ours += ThreadSeconds() - start;
    ++runs;
  }
  // Filling both vectors touches their pages before the copies are timed. The cast widens the
  // product to size_t before it is multiplied.
  std::vector<uint32_t> a(static_cast<size_t>(width) * height, 0xFF708090u), b(a.size());
  WindowCopies(a, b);
  const double start = ThreadSeconds();
  // Repeats the copies as often as the loop ran, which lets the two sums be divided directly: 0.8
  // s over 0.25 s gives 3.2. Being after the loop, they stay out of the benchmark's reported time.
  for (int64_t i = 0; i < runs; ++i) WindowCopies(a, b);
  const double copies = ThreadSeconds() - start;
  state.counters["memcpy_ratio"] = copies > 0 ? ours / copies : 0;
  ReleaseDC(window, dc);
}
BENCHMARK(BM_OverlayCycle)->ArgNames({"w", "h"})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

void BM_WindowCopies(benchmark::State& state) {
  std::vector<uint32_t> a(static_cast<size_t>(state.range(0)) * state.range(1), 0xFF708090u), b(a.size());
  // Reports the copies on their own; memcpy_ratio comes from the copies BM_OverlayCycle times
  // itself, not from here.
  for (auto _ : state) WindowCopies(a, b);
}
BENCHMARK(BM_WindowCopies)->ArgNames({"w", "h"})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// ---- packages

constexpr size_t kFileBytes = 50 * 1024;

// 300 files of 50 KiB (compressible text of random words) in two
// sub-folders of `folder`.
void WriteFiles(const std::string& folder, int count) {
  // The fixed seed makes every call produce the same bytes for the same count, so two folders
  // filled separately hold equal work for both packers.
  std::mt19937 random(7);
  static const char* const kWords[] = {"plan ", "layer ", "drawing ", "markup ", "0.125 ", "page ", "<ks:PT/>\n"};
  for (int i = 0; i < count; ++i) {
    // Odd numbers go to images and even ones to pages, 150 each for a count of 300.
    const std::string sub = folder + (i % 2 ? "/images/" : "/pages/");
    fs::create_directories(sub);
    std::string text;
    while (text.size() < kFileBytes) text += kWords[random() % 7];
    // The last word may run up to 8 bytes past 51200, so the text is cut to the exact size.
    text.resize(kFileBytes);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // anyone packs it.
    std::ofstream(sub + "f" + std::to_string(i) + ".dat", std::ios::binary) << text;
  }
}

ks::wstring Wide(const std::string& path) { return ks::ToUtf16(path); }

bool PackDirect(const std::string& folder, const std::string& package) {
  Package3D pack(Wide(package).c_str(), Package3D::kCreate);
  if (!pack.IsOpen() || !pack.AddFolder(Wide(folder).c_str())) return false;
  pack.Close();
  // Read after Close, so that an error recorded while the package is being finished also counts as
  // a failure.
  return pack.LastError().empty();
}

bool UnpackDirect(const std::string& package, const std::string& folder) {
  Package3D read(Wide(package).c_str(), Package3D::kRead);
  return read.IsOpen() && read.ExtractAll(Wide(folder + "/").c_str());
}

// Removes the contents but keeps the folder itself, which must exist: directory_iterator throws on
// a missing path.
void EmptyFolder(const std::string& folder) {
  for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
}

void BM_Pack(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  VelWorkspaceFolder work(Wide(Folder().File("")).c_str());
  const std::string folder = ks::ToUtf8(work.Folder());
  WriteFiles(folder, count);
  const std::string direct = Folder().File("direct-pack");
  WriteFiles(direct, count);
  double ours = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    if (!work.Pack(Wide(Folder().File("ours.3D")).c_str())) state.SkipWithError("Pack failed");
    ours += ThreadSeconds() - start;
    ++runs;
  }
  const double start = ThreadSeconds();
  // The peer packs its own copy of the files, as many times as the loop ran.
  for (int64_t i = 0; i < runs; ++i) PackDirect(direct, Folder().File("direct.3D"));
  const double peer = ThreadSeconds() - start;
  state.counters["package_ratio"] = peer > 0 ? ours / peer : 0;
}
BENCHMARK(BM_Pack)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_PackDirect(benchmark::State& state) {
  const std::string direct = Folder().File("direct-pack-only");
  WriteFiles(direct, static_cast<int>(state.range(0)));
  for (auto _ : state)
    if (!PackDirect(direct, Folder().File("direct-only.3D"))) state.SkipWithError("Package3D failed");
}
BENCHMARK(BM_PackDirect)->Arg(300)->Unit(benchmark::kMillisecond);

// The package both unpacks read.
std::string SourcePackage(int count) {
  const std::string package = Folder().File("source-" + std::to_string(count) + ".3D");
  // Whichever unpack benchmark runs first builds the package; the other finds it on disk. The
  // count in the name keeps packages of different sizes apart.
  if (!fs::exists(package)) {
    WriteFiles(Folder().File("source-files"), count);
    PackDirect(Folder().File("source-files"), package);
  }
  return package;
}

void BM_Unpack(benchmark::State& state) {
  const std::string package = SourcePackage(static_cast<int>(state.range(0)));
  VelWorkspaceFolder work(Wide(Folder().File("")).c_str());
  const std::string folder = ks::ToUtf8(work.Folder());
  const std::string direct = Folder().File("direct-unpack");
  fs::create_directories(direct);
  double ours = 0, peer = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Emptied with the timer paused and before ThreadSeconds is read, so each run extracts into an
    // empty folder and neither clock counts the deletion.
    EmptyFolder(folder);
    state.ResumeTiming();
    const double start = ThreadSeconds();
    if (!work.Unpack(Wide(package).c_str())) state.SkipWithError("Unpack failed");
    ours += ThreadSeconds() - start;
    ++runs;
  }
  for (int64_t i = 0; i < runs; ++i) {
    // Emptied before the clock is read here too, so both sides time extraction alone.
    EmptyFolder(direct);
    const double start = ThreadSeconds();
    UnpackDirect(package, direct);
    peer += ThreadSeconds() - start;
  }
  state.counters["package_ratio"] = peer > 0 ? ours / peer : 0;
}
BENCHMARK(BM_Unpack)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_UnpackDirect(benchmark::State& state) {
  const std::string package = SourcePackage(static_cast<int>(state.range(0)));
  const std::string direct = Folder().File("direct-unpack-only");
  fs::create_directories(direct);
  for (auto _ : state) {
    state.PauseTiming();
    EmptyFolder(direct);
    state.ResumeTiming();
    if (!UnpackDirect(package, direct)) state.SkipWithError("Package3D failed");
  }
}
BENCHMARK(BM_UnpackDirect)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
