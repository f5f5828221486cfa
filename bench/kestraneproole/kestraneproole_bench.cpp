// - BM_SaveToStorage/64: an object holding a 64 MB document saved into a new
//   compound file (IPersistStorage::Save, then Commit) against a plain copy
//   of the file in 4096-byte blocks: copy_ratio (goal: at most 3) and
//   peak_rss_mb, the growth of the peak resident memory while saving (goal:
//   at most 48).
// - BM_LoadFromStorage/64: Load of that storage (the document stream into
//   the object's temporary copy) against the same plain copy: copy_ratio
//   (goal: at most 3).
// A brief run uses an 8 MB document.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "office/kestraneproole/tests/test_ole_object.h"
#include "platform/com/apartment.h"
#include "platform/ole/compound_file.h"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

const ks::bench::BenchFolder& Folder() {
  static const ks::bench::BenchFolder folder;
  return folder;
}

constexpr DWORD kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

std::string Document(int megabytes) {
  const std::string path = Folder().File("document-" + std::to_string(megabytes) + ".3D");
  if (access(path.c_str(), F_OK) == 0) return path;
  std::vector<char> chunk(1 << 20);
  for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>(i * 31 + (i >> 12));
  FILE* file = std::fopen(path.c_str(), "wb");
  for (int i = 0; i < megabytes; ++i) std::fwrite(chunk.data(), 1, chunk.size(), file);
  std::fclose(file);
  return path;
}

// The peer: read(2) and write(2) with one 4096-byte block.
uint64_t PlainCopy(const std::string& from, const std::string& to) {
  const int in = open(from.c_str(), O_RDONLY);
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  char block[4096];
  uint64_t total = 0;
  for (ssize_t n; (n = read(in, block, sizeof block)) > 0; total += static_cast<uint64_t>(n))
    if (write(out, block, static_cast<size_t>(n)) != n) break;
  fsync(out);
  close(in);
  close(out);
  return total;
}

// Kilobytes of a /proc/self/status line ("VmRSS", "VmHWM").
long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(line.find(':') + 1));
  return -1;
}

// Starts a new peak at the current resident size.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

bool SaveInto(const std::string& document, const std::string& file) {
  proole_test::TestOleObject object;
  object.File()->Load(ks::ToUtf16(document).c_str(), 0);
  ks::ComPtr<IStorage> storage;
  if (FAILED(StgCreateDocfile(ks::ToUtf16(file).c_str(), kCreate, 0, storage.Put()))) return false;
  return SUCCEEDED(object.Storage()->Save(storage.Get(), TRUE)) && SUCCEEDED(storage->Commit(0));
}

int64_t Megabytes(const benchmark::State& state) { return ks::bench::BriefRun() ? 8 : state.range(0); }

void BM_SaveToStorage(benchmark::State& state) {
  ks::ComInit com;
  const int megabytes = static_cast<int>(Megabytes(state));
  const std::string document = Document(megabytes);
  const std::string file = Folder().File("save.cfb"), plain = Folder().File("plain.bin");
  double saveTime = 0, copyTime = 0, growthMb = 0;
  for (auto _ : state) {
    ResetPeak();
    const long before = StatusKb("VmRSS");
    auto start = Clock::now();
    if (!SaveInto(document, file)) state.SkipWithError("the save failed");
    saveTime += Seconds(start);
    growthMb = std::max(growthMb, (StatusKb("VmHWM") - before) / 1024.0);
    start = Clock::now();
    if (PlainCopy(document, plain) != uint64_t(megabytes) << 20) state.SkipWithError("the plain copy fell short");
    copyTime += Seconds(start);
  }
  state.counters["copy_ratio"] = saveTime / copyTime;
  state.counters["peak_rss_mb"] = growthMb;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (int64_t(megabytes) << 20));
}
BENCHMARK(BM_SaveToStorage)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(5));

void BM_LoadFromStorage(benchmark::State& state) {
  ks::ComInit com;
  const int megabytes = static_cast<int>(Megabytes(state));
  const std::string document = Document(megabytes);
  const std::string file = Folder().File("load.cfb"), plain = Folder().File("plain.bin");
  if (!SaveInto(document, file)) state.SkipWithError("the storage could not be written");
  ks::ComPtr<IStorage> storage;
  if (FAILED(StgOpenStorage(ks::ToUtf16(file).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                            storage.Put())))
    state.SkipWithError("the storage could not be opened");
  double loadTime = 0, copyTime = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    {
      proole_test::TestOleObject object;  // its temporary copy goes with it, timed too
      if (!storage || FAILED(object.Storage()->Load(storage.Get()))) state.SkipWithError("the load failed");
    }
    loadTime += Seconds(start);
    start = Clock::now();
    if (PlainCopy(document, plain) != uint64_t(megabytes) << 20) state.SkipWithError("the plain copy fell short");
    copyTime += Seconds(start);
  }
  state.counters["copy_ratio"] = loadTime / copyTime;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (int64_t(megabytes) << 20));
}
BENCHMARK(BM_LoadFromStorage)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(5));

}  // namespace

BENCHMARK_MAIN();
