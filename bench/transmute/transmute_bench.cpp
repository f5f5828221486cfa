// The conversion main job on a corpus of 100 QVM files written by qvm-dump
// (90 of at most 20,000 triangles, 9 of about 200,000, one of 1,002,528):
// each file converted into a `.3D` document by its own transmute run in the
// program's seven-entry form (levels of detail on, thumbnails in the
// package), one after another; in the same run qvm-render draws each file
// once into a PNG, one after another. The counters: the two wall times and
// qvm_render_ratio, transmute's over qvm-render's (goal: 2.0 or below).
//
// transmute, qvm-dump and qvm-render are taken from this program's own
// folder; the registry from KESTRANE_REGISTRY_ROOT, else <that folder>/../registry,
// the importer catalogue from KESTRANE_COMMON_APPDATA, else <that folder>/../appdata.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"

namespace {

std::filesystem::path OwnFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

// Runs `argv` with its output dropped; true when it exits 0.
bool Run(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Grid sides of the corpus: 2 x side^2 triangles each; a brief run takes
// one of each size.
std::vector<int> CorpusSides() {
  if (ks::bench::BriefRun()) return {10, 312, 708};
  std::vector<int> sides;
  for (int i = 0; i < 90; ++i) sides.push_back(10 + i);  // 200 to 19,602 triangles
  for (int i = 0; i < 9; ++i) sides.push_back(312 + i);  // about 200,000
  sides.push_back(708);                                  // 1,002,528
  return sides;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_Transmute(benchmark::State& state) {
  const std::filesystem::path bin = OwnFolder();
  if (!std::getenv("KESTRANE_REGISTRY_ROOT"))
    setenv("KESTRANE_REGISTRY_ROOT", (bin.parent_path() / "registry").c_str(), 1);
  if (!std::getenv("KESTRANE_COMMON_APPDATA"))
    setenv("KESTRANE_COMMON_APPDATA", (bin.parent_path() / "appdata").c_str(), 1);
  const ks::bench::BenchFolder scratch;
  const std::filesystem::path folder = scratch.path();
  std::vector<std::string> corpus;
  for (int side : CorpusSides()) {
    const std::string qvm = (folder / ("grid-" + std::to_string(side) + ".qvm")).string();
    if (!Run({(bin / "qvm-dump").string(), "--write-grid", std::to_string(side), qvm})) {
      state.SkipWithError("the corpus could not be written (qvm-dump beside this program?)");
      return;
    }
    corpus.push_back(qvm);
  }
  double transmuteSeconds = 0, renderSeconds = 0;
  for (auto _ : state) {
    const auto converting = std::chrono::steady_clock::now();
    for (const std::string& qvm : corpus) {
      const std::string package = qvm + ".3D";
      std::filesystem::remove(package);
      if (!Run({(bin / "transmute").string(), "", "", "", qvm, package, qvm + ".result.xml"}) ||
          !std::filesystem::exists(package)) {
        state.SkipWithError(("transmute failed on " + qvm).c_str());
        return;
      }
    }
    transmuteSeconds = Seconds(converting);
    const auto rendering = std::chrono::steady_clock::now();
    for (const std::string& qvm : corpus) {
      if (!Run({(bin / "qvm-render").string(), qvm, qvm + ".png"})) {
        state.SkipWithError(("qvm-render failed on " + qvm).c_str());
        return;
      }
    }
    renderSeconds = Seconds(rendering);
    state.SetIterationTime(transmuteSeconds);
  }
  state.counters["transmute_s"] = transmuteSeconds;
  state.counters["qvm_render_s"] = renderSeconds;
  state.counters["qvm_render_ratio"] = transmuteSeconds / renderSeconds;
}
BENCHMARK(BM_Transmute)->Name("BM_Transmute/corpus")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
