// The 2D importer object model on one core:
// - MakerGrid/n: a grid of about n segments through AddElement, joined and
//   drawn into the recording generator; SortEndpoints/n sorts the same
//   grid's 2n endpoints with std::sort in the same run (the goal: the maker
//   within 10 times the sort; MakerGrid's over_sort is that ratio in
//   processor time);
// - CacheWrite and CacheRead: a maker of 10^6 segments paged to a cache file
//   and read back, in bytes per second, next to MemcpyBlock copying the
//   same number of bytes;
// - ImportWatchOn and ImportWatchOff: a page filled with 10 makers of
//   50,000 segments and drawn, under fake memory pressure, with the page's
//   watch running on a clock that runs 20 times faster than real time, and
//   with the watch stopped (the goal: on at least 0.8 times off);
//   ImportWatchOnOverOff runs the two in turns and prints that ratio;
// - TextBoxes/10000: the boxes of 10,000 texts, the faces cached.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <thread>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "import/sdkapp/src/model/model_server.h"
#include "import/sdkapp/src/model/recording_generator.h"
#include "platform/base/clock.h"
#include "platform/base/memstatus.h"
#include "platform/base/wstr.h"

namespace {

using namespace sdkapp;

struct Segment {
  float x1, y1, x2, y2;
};

// About n unit segments on a square grid.
std::vector<Segment> Grid(int64_t n) {
  const int k = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n) / 2)));
  std::vector<Segment> segs;
  segs.reserve(size_t(2) * k * (k + 1));
  for (int row = 0; row <= k; ++row)
    for (int col = 0; col < k; ++col) {
      segs.push_back({float(col), float(row), float(col + 1), float(row)});
      segs.push_back({float(row), float(col), float(row), float(col + 1)});
    }
  return segs;
}

// Processor seconds of this thread: the ratios below hold on a loaded machine.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

struct EndPoint {
  float x, y;
};

void SortEnds(const std::vector<Segment>& segs, std::vector<EndPoint>& ends) {
  ends.clear();
  ends.reserve(segs.size() * 2);
  for (const Segment& s : segs) {
    ends.push_back({s.x1, s.y1});
    ends.push_back({s.x2, s.y2});
  }
  std::sort(ends.begin(), ends.end(),
            [](const EndPoint& a, const EndPoint& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  benchmark::DoNotOptimize(ends.data());
}

// over_sort: the maker's processor time over that of sorting the same
// endpoints (three sorts after the maker's runs, the fastest taken).
void MakerGrid(benchmark::State& state) {
  const std::vector<Segment> segs = Grid(state.range(0));
  size_t points = 0;
  double makerSeconds = 0;
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    ks::ComPtr<KS_PolyLineMaker> maker = ks::MakeComObject<KS_PolyLineMaker>();
    for (const Segment& s : segs) maker->AddElement(0, 0, 0, 1, Solid, s.x1, s.y1, s.x2, s.y2);
    ks::ComPtr<RecordingGenerator> g = ks::MakeComObject<RecordingGenerator>();
    g->countOnly = true;
    maker->SaveOnEmf(static_cast<IKS_EmfGenerator*>(g.Get()), 0, 0, 0);
    points = g->polylinePoints;
    benchmark::DoNotOptimize(points);
    maker = nullptr;
    makerSeconds += ThreadSeconds() - t0;
  }
  std::vector<EndPoint> ends;  // after the timed loop
  double sortSeconds = 1e30;
  for (int i = 0; i < 3; ++i) {
    const double t0 = ThreadSeconds();
    SortEnds(segs, ends);
    sortSeconds = std::min(sortSeconds, ThreadSeconds() - t0);
  }
  state.counters["over_sort"] = makerSeconds / double(state.iterations()) / sortSeconds;
  state.counters["segments"] = double(segs.size());
  state.counters["points_drawn"] = double(points);
  state.SetItemsProcessed(state.iterations() * int64_t(segs.size()));
}
BENCHMARK(MakerGrid)->Arg(1000000)->Unit(benchmark::kMillisecond);

void SortEndpoints(benchmark::State& state) {
  const std::vector<Segment> segs = Grid(state.range(0));
  std::vector<EndPoint> ends;
  for (auto _ : state) SortEnds(segs, ends);
  state.SetItemsProcessed(state.iterations() * int64_t(segs.size()));
}
BENCHMARK(SortEndpoints)->Arg(1000000)->Unit(benchmark::kMillisecond);

const ks::bench::BenchFolder& Folder() {
  static const ks::bench::BenchFolder folder;
  return folder;
}

std::u16string EmptyFile(const char* name) {
  const std::string path = Folder().File(name);
  std::ofstream(path, std::ios::binary | std::ios::trunc);
  return ks::ToUtf16(path);
}

ks::ComPtr<KS_PolyLineMaker> FilledMaker(const std::vector<Segment>& segs) {
  ks::ComPtr<KS_PolyLineMaker> maker = ks::MakeComObject<KS_PolyLineMaker>();
  for (const Segment& s : segs) maker->AddElement(0, 0, 0, 1, Solid, s.x1, s.y1, s.x2, s.y2);
  return maker;
}

constexpr int64_t kCacheSegments = 1000000;

int64_t BlockBytes(const std::vector<Segment>& segs) {
  const int64_t groups = (int64_t(segs.size()) + KS_PolyLineMaker::kGroupCap) / (KS_PolyLineMaker::kGroupCap + 1);
  return 4 + groups * (11 + 99 * 4) + int64_t(segs.size()) * 16;
}

void CacheWrite(benchmark::State& state) {
  const std::vector<Segment> segs = Grid(kCacheSegments);
  for (auto _ : state) {
    state.PauseTiming();
    ks::ComPtr<KS_PolyLineMaker> maker = FilledMaker(segs);
    const std::u16string file = EmptyFile("write.bin");
    state.ResumeTiming();
    maker->SaveDataOnCache(ks::Bstr(file.c_str()));
    if (!maker->PagedOut()) state.SkipWithError("the maker did not page out");
  }
  state.SetBytesProcessed(state.iterations() * BlockBytes(segs));
}
BENCHMARK(CacheWrite)->Unit(benchmark::kMillisecond);

void CacheRead(benchmark::State& state) {
  const std::vector<Segment> segs = Grid(kCacheSegments);
  for (auto _ : state) {
    state.PauseTiming();
    ks::ComPtr<KS_PolyLineMaker> maker = FilledMaker(segs);
    const std::u16string file = EmptyFile("read.bin");
    maker->SaveDataOnCache(ks::Bstr(file.c_str()));
    state.ResumeTiming();
    ks::ComPtr<IKS_BoundingBox2D> box;
    maker->get_BoundingBox(box.Put());  // reads the groups back
    if (maker->PagedOut()) state.SkipWithError("the maker did not read back");
  }
  state.SetBytesProcessed(state.iterations() * BlockBytes(segs));
}
BENCHMARK(CacheRead)->Unit(benchmark::kMillisecond);

void MemcpyBlock(benchmark::State& state) {
  const size_t bytes = size_t(BlockBytes(Grid(kCacheSegments)));
  std::vector<char> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
  }
  state.SetBytesProcessed(state.iterations() * int64_t(bytes));
}
BENCHMARK(MemcpyBlock)->Unit(benchmark::kMillisecond);

// Drives the watch's clock: 1000 ms of watch time per 50 ms of real time.
class FastClock {
 public:
  FastClock() : use_(clock_), driver_([this] {
      while (!stop_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        clock_.Advance(1000);
      }
    }) {}
  ~FastClock() {
    stop_ = true;
    driver_.join();
  }

 private:
  ks::TestClock clock_;
  ks::ScopedClock use_;
  std::atomic<bool> stop_{false};
  std::thread driver_;
};

struct ImportRun {
  size_t files = 0, passes = 0, points = 0, lines = 0;
  double seconds = 0;
};

// One import: a page, a sheet, a layer and 10 makers of segs, drawn.
ImportRun RunImport(const std::vector<Segment>& segs, bool watch) {
  const auto t0 = std::chrono::steady_clock::now();
  ImportRun run;
  ks::ComPtr<KS_Page> page = ks::MakeComObject<KS_Page>();
  if (!watch) page->StopWatch();
  ks::ComPtr<IKS_PaperSpace> sheet;
  page->CreateDrawing(sheet.Put());
  ks::ComPtr<IKS_PaperSpaces> drawings;
  page->get_Drawings(drawings.Put());
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_DISPATCH;
  v.pdispVal = sheet.Get();
  drawings->Add(v);
  ks::ComPtr<IKS_Layers> layers;
  sheet->get_Layers(layers.Put());
  ks::ComPtr<KS_Layer> layer = ks::MakeComObject<KS_Layer>();
  v.pdispVal = static_cast<IKS_Layer*>(layer.Get());
  layers->Add(v);
  ks::ComPtr<IKS_Drawables> drawables;
  layer->get_Drawables(drawables.Put());
  std::vector<ks::ComPtr<KS_PolyLineMaker>> makers;
  for (int m = 0; m < 10; ++m) {
    ks::ComPtr<KS_PolyLineMaker> maker = ks::MakeComObject<KS_PolyLineMaker>();
    v.pdispVal = static_cast<IKS_PolyLineMaker*>(maker.Get());
    drawables->Add(v);
    for (const Segment& s : segs) maker->AddElement(0, 0, 0, 1, Solid, s.x1 + m, s.y1, s.x2 + m, s.y2);
    makers.push_back(maker);
  }
  ks::ComPtr<RecordingGenerator> g = ks::MakeComObject<RecordingGenerator>();
  g->countOnly = true;
  for (const auto& maker : makers) maker->SaveOnEmf(static_cast<IKS_EmfGenerator*>(g.Get()), 0, 0, 0);
  run.points = g->polylinePoints;
  run.lines = g->polylines;
  run.files = page->CacheFiles().size();
  run.passes = page->Passes();
  drawables->Clear();
  makers.clear();
  page = nullptr;  // joins the watch and deletes its files: part of the import's cost
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return run;
}

class FakePressure {
 public:
  FakePressure() {
    ks::SetProcTextsForTesting("MemTotal: 100000 kB\nMemAvailable: 5000 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n",
                               std::nullopt);
  }
  ~FakePressure() { ks::SetProcTextsForTesting(std::nullopt, std::nullopt); }
};

void Import(benchmark::State& state, bool watch) {
  FakePressure pressure;
  const std::vector<Segment> segs = Grid(50000);
  FastClock clock;
  ImportRun total;
  for (auto _ : state) {
    const ImportRun run = RunImport(segs, watch);
    total.files += run.files, total.passes += run.passes, total.points += run.points, total.lines += run.lines;
  }
  state.counters["cache_files"] = benchmark::Counter(double(total.files), benchmark::Counter::kAvgIterations);
  state.counters["passes"] = benchmark::Counter(double(total.passes), benchmark::Counter::kAvgIterations);
  state.counters["points"] = benchmark::Counter(double(total.points), benchmark::Counter::kAvgIterations);
  state.counters["lines"] = benchmark::Counter(double(total.lines), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * int64_t(segs.size()) * 10);
}
void ImportWatchOn(benchmark::State& state) { Import(state, true); }
void ImportWatchOff(benchmark::State& state) { Import(state, false); }
BENCHMARK(ImportWatchOn)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinWarmUpTime(0.5)
    ->MinTime(ks::bench::BriefMinTime(2.0));
BENCHMARK(ImportWatchOff)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinWarmUpTime(0.5)
    ->MinTime(ks::bench::BriefMinTime(2.0));

// The two imports in turns, the first of each pair alternating, so that
// order, warm-up and a change of load on the machine fall on both alike:
// on_over_off is the throughput with the watch over that without (the goal:
// at least 0.8). The drawn points must agree: a watch that lost segments
// would look fast.
void ImportWatchOnOverOff(benchmark::State& state) {
  FakePressure pressure;
  const std::vector<Segment> segs = Grid(50000);
  FastClock clock;
  double on = 0, off = 0;
  size_t passes = 0;
  bool onFirst = false;
  for (auto _ : state) {
    ImportRun a = RunImport(segs, onFirst), b = RunImport(segs, !onFirst);
    const ImportRun& withWatch = onFirst ? a : b;
    const ImportRun& without = onFirst ? b : a;
    if (withWatch.points != without.points || withWatch.lines != without.lines) {
      state.SkipWithError("the watch changed what was drawn");
      break;
    }
    on += withWatch.seconds;
    off += without.seconds;
    passes += withWatch.passes;
    onFirst = !onFirst;
  }
  state.counters["on_over_off"] = on > 0 ? off / on : 0;
  state.counters["passes"] = benchmark::Counter(double(passes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ImportWatchOnOverOff)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(ks::bench::BriefMinTime(4.0));

void TextBoxes(benchmark::State& state) {
  ks::ComPtr<KS_Text2DAppearance> look = ks::MakeComObject<KS_Text2DAppearance>();
  look->put_PointHeight(3.5);
  std::vector<ks::ComPtr<KS_Text2D>> texts;
  for (int64_t i = 0; i < state.range(0); ++i) {
    ks::ComPtr<KS_Text2D> t = ks::MakeComObject<KS_Text2D>();
    t->put_Appearance(look.Get());
    t->put_Text(ks::Bstr(ks::ToUtf16("Dimension " + std::to_string(i)).c_str()));
    texts.push_back(t);
  }
  for (auto _ : state) {
    for (const auto& t : texts) {
      ks::ComPtr<IKS_BoundingBox2D> box;
      t->get_BoundingBox(box.Put());
      benchmark::DoNotOptimize(box.Get());
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TextBoxes)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
