// The 2D control's main job as whole processes, against ImageMagick doing
// the same job on the same file.
//
//   BM_PloverRun/png   medians of 5 runs: plover-run --size 1024x768
//                      --image out.png on a 4000 x 3000 PNG, and convert
//                      IN.png -resize 1024x768 out.png. Counters wall_s and
//                      peak_mib (plover-run), convert_wall_ratio (goal: at
//                      most 2) and convert_memory_ratio (recorded). Without
//                      convert it stops and says so.
//
// plover-run is taken from this program's folder; the registry from
// KESTRANE_REGISTRY_ROOT, else <that folder>/../registry.
#include <benchmark/benchmark.h>
#include <png.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/sibling_program.h"

namespace {

constexpr int kRuns = 5;
constexpr int kImageWidth = 4000, kImageHeight = 3000;
using RunClock = std::chrono::steady_clock;

struct Outcome {
  bool ok = false;
  double seconds = 0;
  double peakMib = 0;
};

// Runs `argv` as a child with its output dropped: its wall time and peak
// resident memory.
Outcome RunChild(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = RunClock::now();
  const pid_t child = fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execvp(args[0], args.data());
    _exit(127);
  }
  Outcome outcome;
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return outcome;
  outcome.seconds = std::chrono::duration<double>(RunClock::now() - start).count();
  outcome.peakMib = usage.ru_maxrss / 1024.0;
  outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return outcome;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Medians of five runs; false when one failed.
bool Medians(const std::vector<std::string>& argv, double& wall, double& mib) {
  std::vector<double> seconds, peaks;
  for (int run = 0; run < kRuns; ++run) {
    const Outcome o = RunChild(argv);
    if (!o.ok) return false;
    seconds.push_back(o.seconds);
    peaks.push_back(o.peakMib);
  }
  wall = Median(seconds);
  mib = Median(peaks);
  return true;
}

bool HaveProgram(const char* name) {
  const char* path = std::getenv("PATH");
  const std::string paths = path ? path : "";
  for (size_t at = 0; at <= paths.size();) {
    const size_t end = std::min(paths.find(':', at), paths.size());
    if (end > at && access((paths.substr(at, end - at) + "/" + name).c_str(), X_OK) == 0) return true;
    at = end + 1;
  }
  return false;
}

// A photograph-like RGB picture: gradients with noise, as a scan's detail
// compresses.
bool WritePicture(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, kImageWidth, kImageHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(size_t(kImageWidth) * 3);
  uint32_t seed = 1;
  for (int y = 0; y < kImageHeight; ++y) {
    for (int x = 0; x < kImageWidth; ++x) {
      seed = seed * 1103515245u + 12345u;
      const auto noise = static_cast<png_byte>((seed >> 24) & 0x0F);
      png_byte* p = &row[size_t(x) * 3];
      p[0] = static_cast<png_byte>(x / 16 + noise), p[1] = static_cast<png_byte>(y / 12 + noise);
      p[2] = static_cast<png_byte>((x + y) / 28);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

struct Files {
  Files() {
    const std::filesystem::path bin = ks::bench::OwnFolder();
    if (!std::getenv("KESTRANE_REGISTRY_ROOT"))
      setenv("KESTRANE_REGISTRY_ROOT", (bin.parent_path() / "registry").c_str(), 1);
    ploverRun = (bin / "plover-run").string();
    picture = folder.File("photo-4000x3000.png");
    ok = WritePicture(picture);
  }
  ks::bench::BenchFolder folder;
  std::string ploverRun, picture;
  bool ok = false;
};

void BM_PloverRun(benchmark::State& state) {
  static Files files;
  if (!files.ok) {
    state.SkipWithError("the picture could not be written");
    return;
  }
  if (!HaveProgram("convert")) {
    state.SkipWithError("ImageMagick's convert is not installed (scripts/install-deps installs it): no peer figures");
    return;
  }
  double wall = 0, mib = 0, peerWall = 0, peerMib = 0;
  for (auto _ : state) {
    if (!Medians({files.ploverRun, "--size", "1024x768", "--image", files.folder.File("ours.png"), files.picture},
                 wall, mib)) {
      state.SkipWithError("plover-run failed on the picture (built beside this program?)");
      return;
    }
    if (!Medians({"convert", files.picture, "-resize", "1024x768", files.folder.File("convert.png")}, peerWall,
                 peerMib)) {
      state.SkipWithError("convert failed on the picture");
      return;
    }
    state.SetIterationTime(wall);
  }
  state.counters["wall_s"] = wall;
  state.counters["peak_mib"] = mib;
  state.counters["convert_wall_ratio"] = peerWall > 0 ? wall / peerWall : 0;
  state.counters["convert_memory_ratio"] = peerMib > 0 ? mib / peerMib : 0;
}
BENCHMARK(BM_PloverRun)->Name("BM_PloverRun/png")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
