// The 2D viewer component's parts next to what they are built over, each
// pair in the same run (the part's time over its peer's as a ratio):
// - BM_FontListCold: a fresh KS_FontNameList walked from First to the last
//   Next (its one enumeration of the installed families included), against
//   fontconfig's own FcFontList of the families' names, as fc-list asks
//   for them; goal: fontconfig_ratio at most 1.5.
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>

#include <chrono>

#include "bench/common/brief_run.h"
#include "bench/common/build_tree_environment.h"
#include "components/viewer2d/src/fonts/ks_font_name_list.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// fontconfig's list of every font's family names; the count of fonts.
int FontconfigFamilies() {
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  const int count = fonts ? fonts->nfont : 0;
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return count;
}

void BM_FontListCold(benchmark::State& state) {
  double own = 0, peer = 0;
  int names = 0;
  FontconfigFamilies();  // both start from a loaded configuration
  for (auto _ : state) {
    auto start = Clock::now();
    {
      ks2dviewer::KS_FontNameList list;
      names = 0;
      for (auto* e = list.First(); e; e = list.Next()) ++names;
    }
    own += Seconds(start);
    start = Clock::now();
    benchmark::DoNotOptimize(FontconfigFamilies());
    peer += Seconds(start);
  }
  state.counters["families"] = names;
  state.counters["fontconfig_ratio"] = peer > 0 ? own / peer : 0;
}
BENCHMARK(BM_FontListCold)->MinTime(ks::bench::BriefMinTime(0.5))->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  ks::bench::UseBuildTreeEnvironment();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
