// IsProcessRunning for a name no process has, so every process is looked
// at (BM_IsProcessRunning), against the plain loop that reads every
// /proc/<pid>/comm and compares it (BM_ProcCommScan), each run beside the
// other: scan_ratio is the test's time over the plain loop's.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/stagehand/src/stagehand_calls.h"

namespace {

constexpr char kNobody[] = "no-such-process-anywhere";

// The plain loop: each process's command name, read and compared.
int CommScan(const char* name) {
  DIR* proc = opendir("/proc");
  if (!proc) return -2;
  int found = 0;
  char path[300], comm[64];
  while (const dirent* entry = readdir(proc)) {
    if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
    std::snprintf(path, sizeof path, "/proc/%s/comm", entry->d_name);
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    const ssize_t n = read(fd, comm, sizeof comm - 1);
    close(fd);
    if (n <= 0) continue;
    comm[n - 1] = 0;
    if (strcasecmp(comm, name) == 0) found = 1;
  }
  closedir(proc);
  return found;
}

double Seconds(int (*scan)(const char*), int& answer) {
  const auto start = std::chrono::steady_clock::now();
  answer = scan(kNobody);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_IsProcessRunning(benchmark::State& state) {
  double ours = 0, plain = 0;
  for (auto _ : state) {
    int answer = 0, plainAnswer = 0;
    const double a = Seconds(stagehand::IsProcessRunning, answer);
    const double b = Seconds(CommScan, plainAnswer);
    if (answer != 0 || plainAnswer != 0) {
      state.SkipWithError("a process with the made-up name runs");
      return;
    }
    ours += a;
    plain += b;
    state.SetIterationTime(a);
  }
  state.counters["scan_ratio"] = plain > 0 ? ours / plain : 0;
}
BENCHMARK(BM_IsProcessRunning)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ProcCommScan(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CommScan(kNobody));
}
BENCHMARK(BM_ProcCommScan)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
