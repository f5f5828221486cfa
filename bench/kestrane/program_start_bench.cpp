// BM_ProgramStart: the program kestrane started headless with three
// sample components, through its start to its message loop, and closed by
// SIGTERM (the signal is sent once the program has taken it over, and is
// acted on from the loop), against component-run hosting the same sample
// component three times one after the other, each run a process of its
// own. Both sides are timed from the start of a process to its end, taking
// turns to go first; component_run_ratio is the median of the program's
// times over the median of the three runs' (goal at most 2).
#include <benchmark/benchmark.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/tests/app_environment.h"
#include "bench/common/brief_run.h"
#include "examples/sample-component/sample_component_ids.h"
#include "testing/child_process.h"
#include "testing/environment_guard.h"

// A named namespace: the benchmark shares unity batches with the others.
namespace program_start_bench {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Whether the process has a handler of its own for SIGTERM.
bool CatchesTerm(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigCgt:", 0) != 0) continue;
    return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
  }
  return false;
}

void BM_ProgramStart(benchmark::State& state) {
  const ks::testing::EnvironmentGuard headless("DISPLAY", nullptr);
  kestrane_test::AppEnvironment world;
  if (!world.Ready()) {
    state.SkipWithError("the test servers are not registered");
    return;
  }
  kestrane_test::AppEnvironment::RegisterSample(u"Home", u"0");
  kestrane_test::AppEnvironment::RegisterSample(u"Library", u"5");
  kestrane_test::AppEnvironment::RegisterSample(u"Control", u"1000");
  const std::string bin = KESTRANE_BIN_DIR;
  const std::vector<std::string> environment{"KESTRANE_REGISTRY_ROOT=" + world.Scratch().File("registry")};
  const auto program = [&]() -> double {
    const Clock::time_point start = Clock::now();
    ks::testing::ChildProcess kestrane({bin + "/kestrane"}, environment);
    while (!CatchesTerm(kestrane.Pid()) && !kestrane.Ended()) std::this_thread::yield();
    kill(kestrane.Pid(), SIGTERM);
    return kestrane.Wait(60000) == 0 ? Seconds(start) : -1;
  };
  const auto hosts = [&]() -> double {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < 3; ++i) {
      ks::testing::ChildProcess run({bin + "/component-run", ks::ToUtf8(kNotesVersionIndependentProgId)}, environment);
      if (run.Wait(60000) != 0) return -1;
    }
    return Seconds(start);
  };
  std::vector<double> programTimes, hostTimes;
  bool programFirst = true;
  for (auto _ : state) {
    double programTime = 0, hostTime = 0;
    if (programFirst) {
      programTime = program();
      hostTime = hosts();
    } else {
      hostTime = hosts();
      programTime = program();
    }
    programFirst = !programFirst;
    if (programTime < 0 || hostTime < 0) {
      state.SkipWithError(programTime < 0 ? "kestrane did not end with 0" : "component-run did not end with 0");
      return;
    }
    state.SetIterationTime(programTime);
    programTimes.push_back(programTime);
    hostTimes.push_back(hostTime);
  }
  state.counters["program_ms"] = Median(programTimes) * 1000;
  state.counters["component_run_ms"] = Median(hostTimes) * 1000;
  state.counters["component_run_ratio"] = Median(programTimes) / Median(hostTimes);
}
}  // namespace program_start_bench

BENCHMARK(program_start_bench::BM_ProgramStart)
    ->Name("BM_ProgramStart")
    ->UseManualTime()
    ->Iterations(ks::bench::Brief(8))
    ->Unit(benchmark::kMillisecond);
