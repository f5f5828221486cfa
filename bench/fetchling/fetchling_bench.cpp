// `fetchling -s` fetching N MiB from a loopback server into a file
// (BM_Download/N), each run beside the curl program fetching the same URL
// (`curl -s -o`), the two taking turns to go first: curl_ratio is the
// tool's time over curl's, process start included for both.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "testing/loopback_http_server.h"

extern char** environ;

namespace {

// A program run to its end; its seconds, or a negative value when it
// could not run or failed.
double TimedRun(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Download(benchmark::State& state) {
  static ks::bench::BenchFolder folder;
  static ks::testing::LoopbackHttpServer server;
  const std::int64_t bytes = state.range(0) << 20;
  const std::string path = "/setup" + std::to_string(state.range(0)) + ".bin";
  server.Add(path, ks::testing::HttpRoute::Generated(static_cast<std::uint64_t>(bytes)));
  const std::string url = server.Url(path), ours = folder.File("fetchling.bin"), theirs = folder.File("curl.bin");
  double tool = 0, curl = 0;
  bool toolFirst = true;
  for (auto _ : state) {
    // Each goes first every other round, so that a change of the machine's
    // load falls on both alike.
    double a = 0, b = 0;
    if (toolFirst) {
      a = TimedRun({KESTRANE_FETCHLING, "-s", url, ours});
      b = TimedRun({"curl", "-s", "-o", theirs, url});
    } else {
      b = TimedRun({"curl", "-s", "-o", theirs, url});
      a = TimedRun({KESTRANE_FETCHLING, "-s", url, ours});
    }
    toolFirst = !toolFirst;
    if (a < 0 || b < 0) {
      state.SkipWithError(a < 0 ? "fetchling failed" : "curl failed (is it installed?)");
      return;
    }
    if (std::filesystem::file_size(ours) != static_cast<std::uintmax_t>(bytes)) {
      state.SkipWithError("fetchling's file is not whole");
      return;
    }
    tool += a;
    curl += b;
    state.SetIterationTime(a);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["curl_ratio"] = curl > 0 ? tool / curl : 0;
}
BENCHMARK(BM_Download)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(8))->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
