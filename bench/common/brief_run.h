// A brief run (KESTRANE_BENCH_BRIEF set, as scripts/bench-run sets it): the
// benchmarks run to show that each gives its figures, not to measure them,
// so the iterations, repetitions, minimum times and rounds a benchmark asks
// for shrink to the least that still gives every counter once.
//
//   BENCHMARK(BM_Open)->Iterations(ks::bench::Brief(5));
//   BENCHMARK(BM_Start)->MinTime(ks::bench::BriefMinTime(2.0));
//   BENCHMARK(BM_Weld)->ArgsProduct({ks::bench::BriefSizes({1000, 1000000})});
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace ks::bench {

inline bool BriefRun() {
  static const bool brief = std::getenv("KESTRANE_BENCH_BRIEF") != nullptr;
  return brief;
}

// A count of iterations, repetitions or rounds: one in a brief run.
inline int64_t Brief(int64_t count) { return BriefRun() ? 1 : count; }

// A minimum time in seconds: next to none in a brief run.
inline double BriefMinTime(double seconds) { return BriefRun() ? 1e-6 : seconds; }

// The sizes a benchmark is registered with: only the smallest in a brief
// run, which gives every counter as the larger ones do.
//
//   BENCHMARK(BM_Weld)->ArgsProduct({ks::bench::BriefSizes({100000, 1000000})});
inline std::vector<int64_t> BriefSizes(std::initializer_list<int64_t> sizes) {
  if (BriefRun() && sizes.size() > 0) return {std::min(sizes)};
  return sizes;
}

}  // namespace ks::bench
