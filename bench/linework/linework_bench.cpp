// The line-work helpers on one core:
// - Stitch/<range>/<order>/<n>: n two-point pieces of one colour in one part
//   added to a polyline maker, stitched and written (into a sink that only
//   counts). The pieces are the n segments of one random walk over points
//   in [0, 1]^3 ("unit": every point in one or two hash buckets) or
//   [0, 1000]^3 ("wide"), added in walk order ("chained") or shuffled
//   ("random", so chains also grow backward). The counter over_sort is the
//   CPU time over that of a std::sort of the pieces' 2n endpoints (the best
//   of three), measured in the same run (the goal: at most 10 for
//   Stitch/unit/random/1000000).
// - SortEndpoints/<n>: that sort on its own.
// - OutlineTexts: 1,000 texts of 20 characters outlined with a cached face.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <time.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "import/sdk3d/helpers/qiu_3dtext.h"
#include "import/sdk3d/helpers/qiu_polylines_maker.h"

namespace {

// This thread's CPU time: the ratios stay fair on a loaded machine.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

class CountingSink : public Qiu_LineSink {
 public:
  void BeginPolyLine(int) override { ++entities; }
  void SetPointTolerance(int, float) override {}
  void SetPolyLineColor(int, float, float, float) override {}
  void SetPolyLineStipple(int, int stipple) override { moves += stipple == 2; }
  void AddPolyLinePoint(int, const float xyz[3]) override {
    ++points;
    sum += xyz[0];
  }
  void EndPolyLine(int) override {}
  size_t entities = 0, points = 0, moves = 0;
  double sum = 0;
};

struct Endpoint {
  double x, y, z;
  bool operator<(const Endpoint& o) const { return std::tie(x, y, z) < std::tie(o.x, o.y, o.z); }
};

std::vector<Qiu_PolyLine> Walk(size_t n, double range, bool shuffled) {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> coordinate(0.0, range);
  std::vector<Qiu_Point> points(n + 1);
  for (auto& p : points) p = Qiu_Point(coordinate(random), coordinate(random), coordinate(random));
  std::vector<Qiu_PolyLine> pieces(n);
  for (size_t i = 0; i < n; ++i) {
    pieces[i].AddPoint(points[i]);
    pieces[i].AddPoint(points[i + 1]);
  }
  if (shuffled) std::shuffle(pieces.begin(), pieces.end(), random);
  return pieces;
}

std::vector<Endpoint> EndpointsOf(const std::vector<Qiu_PolyLine>& pieces) {
  std::vector<Endpoint> ends;
  ends.reserve(pieces.size() * 2);
  for (const auto& line : pieces)
    for (const auto& p : line.Points()) ends.push_back({p.x, p.y, p.z});
  return ends;
}

double SortSeconds(const std::vector<Endpoint>& ends) {
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    std::vector<Endpoint> copy = ends;
    const double from = CpuSeconds();
    std::sort(copy.begin(), copy.end());
    best = std::min(best, CpuSeconds() - from);
    benchmark::DoNotOptimize(copy.data());
  }
  return best;
}

void Stitch(benchmark::State& state, double range, bool shuffled) {
  const size_t n = static_cast<size_t>(state.range(0));
  const auto pieces = Walk(n, range, shuffled);
  const double sortSeconds = SortSeconds(EndpointsOf(pieces));
  const Qiu_Color colour{0.2f, 0.4f, 0.6f, 0};
  double seconds = 0;
  size_t moves = 0;
  for (auto _ : state) {
    const double from = CpuSeconds();
    CountingSink sink;
    {
      Qiu_PolyLinesMaker maker(&sink);
      maker.SetPart(1);
      for (const auto& line : pieces) maker.AddPolyLine(colour, line);
      maker.Flush();
    }
    seconds += CpuSeconds() - from;
    moves = sink.moves;
    benchmark::DoNotOptimize(sink.sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
  state.counters["over_sort"] = seconds / state.iterations() / sortSeconds;
  state.counters["sort_ms"] = sortSeconds * 1e3;
  state.counters["chains"] = static_cast<double>(moves + 1);
}

void SortEndpoints(benchmark::State& state) {
  const auto ends = EndpointsOf(Walk(static_cast<size_t>(state.range(0)), 1.0, true));
  for (auto _ : state) {
    std::vector<Endpoint> copy = ends;
    std::sort(copy.begin(), copy.end());
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * ends.size()));
}

void OutlineTexts(benchmark::State& state) {
  LOGFONTW font{};
  font.lfHeight = -60;
  font.lfWeight = 100;
  const std::u16string_view face = u"Arial";
  std::copy(face.begin(), face.end(), font.lfFaceName);
  std::vector<std::u16string> texts;
  std::mt19937 random(7);
  for (int i = 0; i < 1000; ++i) {
    std::u16string t;
    for (int k = 0; k < 20; ++k) t += static_cast<char16_t>(u'A' + random() % 58);
    texts.push_back(t);
  }
  size_t contours = 0;
  Qiu_3DText warm;
  warm.Set(u"warm", 4, {}, {1, 0, 0}, {0, 0, 1}, 5, 1, font);  // the face is opened and cached here
  for (auto _ : state) {
    for (const auto& t : texts) {
      Qiu_3DText text;
      text.Set(t.c_str(), static_cast<int>(t.size()), {}, {1, 0, 0}, {0, 0, 1}, 5, 1, font);
      contours += text.Count();
    }
  }
  benchmark::DoNotOptimize(contours);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}

}  // namespace

BENCHMARK_CAPTURE(Stitch, unit/random, 1.0, true)->Name("Stitch/unit/random")->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Stitch, unit/chained, 1.0, false)->Name("Stitch/unit/chained")->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Stitch, wide/random, 1000.0, true)->Name("Stitch/wide/random")->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Stitch, wide/chained, 1000.0, false)->Name("Stitch/wide/chained")->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(SortEndpoints)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(OutlineTexts)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
