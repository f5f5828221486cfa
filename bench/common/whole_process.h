// Programs timed as whole processes against a peer: wall time and peak
// resident memory (from wait4) of each run, its output dropped, without
// DISPLAY unless it needs a display, on every core or pinned to a few.
// The contenders run in rounds, one run of each per round, so a change of
// the machine's load while they run falls on all of them alike; each
// keeps the medians of its runs.
//
//   ks::bench::Contender ours{"qvm-render", {bin + "/qvm-render", ...}},
//       pinned{"qvm-render on 2 cores", ours.argv, {.cores = 2}},
//       f3d{"f3d", {"f3d", ...}, {.display = true}};
//   if (const ks::bench::Contender* failed = ks::bench::RunRounds({&ours, &pinned, &f3d}, 5)) ...failed->name...;
//   state.counters["f3d_wall_ratio"] = ours.Wall() / f3d.Wall();
#pragma once

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "bench/common/brief_run.h"

namespace ks::bench {

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

struct RunOptions {
  bool display = false;  // keeps DISPLAY (a peer that needs the X server)
  int cores = 0;         // pinned to the first `cores` cores it may use; 0: all
};

struct RunFigures {
  bool ok = false;  // exited with status 0
  double seconds = 0;
  double peakMib = 0;
};

// Restricts the calling process to the first `count` cores of its own set.
inline void PinToCores(int count) {
  cpu_set_t own, pinned;
  CPU_ZERO(&pinned);
  if (sched_getaffinity(0, sizeof own, &own) != 0) return;
  for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
    if (CPU_ISSET(cpu, &own)) {
      CPU_SET(cpu, &pinned);
      ++taken;
    }
  sched_setaffinity(0, sizeof pinned, &pinned);
}

inline RunFigures RunProcess(const std::vector<std::string>& argv, const RunOptions& options = {}) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    if (!options.display) unsetenv("DISPLAY");
    if (options.cores > 0) PinToCores(options.cores);
    execvp(args[0], args.data());
    _exit(127);
  }
  RunFigures figures;
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return figures;
  figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  figures.peakMib = usage.ru_maxrss / 1024.0;  // KiB
  figures.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return figures;
}

struct Contender {
  Contender(std::string name, std::vector<std::string> argv, RunOptions options = {})
      : name(std::move(name)), argv(std::move(argv)), options(options) {}

  std::string name;
  std::vector<std::string> argv;
  RunOptions options;
  std::vector<double> seconds, peaks;

  double Wall() const { return Median(seconds); }
  double Peak() const { return Median(peaks); }
};

// Runs every contender once per round (one round in a brief run); the
// first whose run failed, or null when all ran.
inline const Contender* RunRounds(std::initializer_list<Contender*> contenders, int rounds) {
  for (int64_t round = 0; round < Brief(rounds); ++round)
    for (Contender* c : contenders) {
      const RunFigures figures = RunProcess(c->argv, c->options);
      if (!figures.ok) return c;
      c->seconds.push_back(figures.seconds);
      c->peaks.push_back(figures.peakMib);
    }
  return nullptr;
}

// Whether a program of that name is on the PATH.
inline bool OnPath(const char* name) {
  const char* path = std::getenv("PATH");
  const std::string paths = path ? path : "";
  for (size_t at = 0; at <= paths.size();) {
    const size_t end = std::min(paths.find(':', at), paths.size());
    if (end > at && access((paths.substr(at, end - at) + "/" + name).c_str(), X_OK) == 0) return true;
    at = end + 1;
  }
  return false;
}

}  // namespace ks::bench
