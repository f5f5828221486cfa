// Packing and unpacking a .3D package with Package3D, each next to a bare
// minizip loop doing the same job on the same files in the same run (the
// same deflate level and the same 16 KiB buffer; the loop has none of the
// package's checks, temporary names or renames).
//
// Input: the 1M-triangle grid QVM (qvm-dump --write-grid 708), 300 files
// of 50 KiB (half random bytes, half text), a view3D.xml, spread over the
// top and two folder levels.
//
// Counters: minizip_ratio is the package's time over the loop's (goals:
// at most 1.15 packing, 1.25 unpacking); peak_mib the heap the package
// adds while it works (operator new, which zlib's streams of the writer go
// through; minizip's own fixed buffers are malloc'ed and not counted).
#include <benchmark/benchmark.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "bench/common/heap_counter.h"
#include "platform/base/wstr.h"
#include "viewer3d/package/package_3d.h"

namespace {

namespace fs = std::filesystem;
// Buffer size of the minizip loop, used for its file reads when packing and its inflate calls when
// unpacking.
constexpr size_t kBlock = 16384;

struct Input {
  std::string folder;
  struct File {
    std::string path;   // local
    std::string entry;  // as the package names it
  };
  std::vector<File> files;
  // Sum of the unpacked file sizes; throughput is worked out from it in both directions.
  uint64_t bytes = 0;
};

// One folder for the whole process, made on the first call, which holds the input tree, the
// packages and the unpacked output.
const ks::bench::BenchFolder& Scratch() {
  static const ks::bench::BenchFolder folder;
  return folder;
}

// Appends whole lines until the size is reached, then cuts to exactly that many bytes, so the last
// line may end in the middle of a tag.
std::string TextBlock(std::mt19937& random, size_t size) {
  std::string text;
  std::uniform_real_distribution<double> coordinate(-1000, 1000);
  char line[160];
  while (text.size() < size) {
    std::snprintf(line, sizeof line, "\t\t<ks:POINT ID=\"%u\">%4.8f %4.8f %4.8f</ks:POINT>\n",
                  static_cast<unsigned>(random() % 100000), coordinate(random), coordinate(random), coordinate(random));
    text += line;
  }
  text.resize(size);
  return text;
}

// Builds the tree on the first call and returns the same object afterwards. Both benchmarks call
// it before their loops, so neither qvm-dump nor the file writing is timed.
const Input& GetInput() {
  static const Input input = [] {
    Input in;
    // A subfolder of its own, because PackWithPackage adds this whole folder: packages written
    // beside it in the scratch folder stay out of the input.
    in.folder = Scratch().File("work");
    fs::create_directories(in.folder + "/P_PMI/views");
    const std::string grid = in.folder + "/grid.qvm";
    // The single quotes keep a path with spaces in one piece for the shell; only standard output
    // is dropped, so messages on the error stream still show.
    const std::string command = std::string("'") + QVM_DUMP + "' --write-grid 708 '" + grid + "' >/dev/null";
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "qvm-dump could not write the grid\n");
      std::exit(1);
    }
    in.files.push_back({grid, "grid.qvm"});
    std::ofstream(in.folder + "/view3D.xml") << "<?xml version='1.0' encoding='UTF-8'?>\n<ks:OXSCENE>\n"
                                             << "\t<ks:GEOMETRY ID=\"1\">grid.qvm</ks:GEOMETRY>\n</ks:OXSCENE>\n";
    in.files.push_back({in.folder + "/view3D.xml", "view3D.xml"});
    // The fixed seed gives the same sequence of numbers each run, which keeps runs comparable.
    std::mt19937 random(708);
    const char* levels[] = {"", "P_PMI/", "P_PMI/views/"};
    // i % 3 picks the folder and i % 2 the kind, so each of the six combinations gets 50 files.
    // File 0 is text at the top, file 1 random bytes in P_PMI, file 2 text in P_PMI/views.
    for (int i = 0; i < 300; ++i) {
      const std::string folder = levels[i % 3];
      const std::string name = "file" + std::to_string(i) + (i % 2 ? ".bin" : ".xml");
      std::string data = i % 2 ? std::string(50 * 1024, '\0') : TextBlock(random, 50 * 1024);
      if (i % 2)
        for (char& c : data) c = static_cast<char>(random());
      // The temporary stream is closed at the end of this statement, so the data is on disk before
      // the sizes are summed below.
      std::ofstream(in.folder + "/" + folder + name, std::ios::binary) << data;
      // Top-level files keep their bare name, nested ones get a leading backslash and backslashes
      // throughout: file 0 becomes file0.xml, file 2 becomes \P_PMI\views\file2.xml.
      std::string entry = folder.empty() ? name : "\\" + folder + name;
      for (char& c : entry)
        if (c == '/') c = '\\';
      if (entry.back() == '\\') entry.pop_back();
      in.files.push_back({in.folder + "/" + folder + name, entry});
    }
    for (const Input::File& f : in.files) in.bytes += fs::file_size(f.path);
    return in;
  }();
  return input;
}

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

bool PackWithPackage(const Input& in, const std::string& out) {
  Package3D package(ks::ToUtf16(out).c_str(), Package3D::kCreate);
  if (!package.IsOpen() || !package.AddFolder(ks::ToUtf16(in.folder).c_str())) return false;
  package.Close();
  // Read after Close, so that an error recorded while closing also counts as a failed pack.
  return package.LastError().empty();
}

bool PackWithMinizip(const Input& in, const std::string& out) {
  zipFile zip = zipOpen64(out.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return false;
  std::vector<char> block(kBlock);
  // Results are gathered with &=, which does not short-circuit: after a failure the loop still
  // goes on and closes each entry it reaches.
  bool ok = true;
  for (const Input::File& f : in.files) {
    zip_fileinfo info{};
    // The final 0 leaves zip64 off for the entry, which is enough for files below 4 GiB.
    ok &= zipOpenNewFileInZip64(zip, f.entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 0) == ZIP_OK;
    FILE* file = std::fopen(f.path.c_str(), "rb");
    size_t n;
    while (file && (n = std::fread(block.data(), 1, kBlock, file)) > 0)
      ok &= zipWriteInFileInZip(zip, block.data(), static_cast<unsigned>(n)) == ZIP_OK;
    if (file) std::fclose(file);
    ok &= zipCloseFileInZip(zip) == ZIP_OK;
  }
  // zipClose stands left of && so that it runs, and frees the handle, even when an entry failed.
  // The string becomes the archive's global comment.
  return zipClose(zip, "3Dv1.0") == ZIP_OK && ok;
}

bool UnpackWithPackage(const std::string& package, const std::string& folder) {
  Package3D read(ks::ToUtf16(package).c_str(), Package3D::kRead);
  return read.IsOpen() && read.ExtractAll(ks::ToUtf16(folder).c_str());
}

// The folder must end in '/', since entry names are appended to it directly.
bool UnpackWithMinizip(const std::string& package, const std::string& folder) {
  unzFile unzip = unzOpen64(package.c_str());
  if (!unzip) return false;
  std::vector<char> block(kBlock);
  bool ok = true;
  // Stepping past the last entry returns a code other than UNZ_OK, which ends the loop without
  // touching ok.
  for (int step = unzGoToFirstFile(unzip); ok && step == UNZ_OK; step = unzGoToNextFile(unzip)) {
    char name[260];
    unz_file_info64 info{};
    ok &= unzGetCurrentFileInfo64(unzip, &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK;
    std::string path = folder;
    // Either slash counts as a separator. At each one the path so far is created as a folder;
    // mkdir's result is ignored because the folder usually exists already. A leading or doubled
    // separator adds nothing, as the path then ends in '/' already: \P_PMI\a.xml makes P_PMI once
    // and then names a.xml in it.
    for (const char* c = name; *c; ++c) {
      if (*c != '\\' && *c != '/') {
        path += *c;
      } else if (path.back() != '/') {
        ::mkdir(path.c_str(), 0777);
        path += '/';
      }
    }
    ok &= unzOpenCurrentFile(unzip) == UNZ_OK;
    FILE* file = std::fopen(path.c_str(), "wb");
    int n;
    while (file && (n = unzReadCurrentFile(unzip, block.data(), kBlock)) > 0)
      ok &= std::fwrite(block.data(), 1, static_cast<size_t>(n), file) == static_cast<size_t>(n);
    // fclose flushes the last buffered bytes, so a full disk may show up only here.
    ok &= file && std::fclose(file) == 0;
    // For an entry read to its end, minizip reports a CRC mismatch from this call.
    ok &= unzCloseCurrentFile(unzip) == UNZ_OK;
  }
  unzClose(unzip);
  return ok;
}

// The ratio is taken over the summed times of all iterations, not averaged per iteration: 2.3 s
// against 2.0 s gives 1.15.
void Report(benchmark::State& state, double ours, double peer, size_t peakAdded, uint64_t bytes) {
  state.counters["minizip_ratio"] = ours / peer;
  state.counters["peak_mib"] = static_cast<double>(peakAdded) / (1024.0 * 1024.0);
  state.SetBytesProcessed(static_cast<int64_t>(bytes * state.iterations()));
}

void BM_Pack(benchmark::State& state) {
  const Input& in = GetInput();
  const std::string ours = Scratch().File("ours.3D"), peer = Scratch().File("peer.3D");
  double oursSeconds = 0, peerSeconds = 0;
  size_t peak = 0;
  for (auto _ : state) {
    // The heap already in use, such as the input's file list, is subtracted from the peak so that
    // only what the package adds is left.
    const size_t before = ks::bench::liveHeapBytes;
    ks::bench::ResetHeapPeak();
    auto start = std::chrono::steady_clock::now();
    if (!PackWithPackage(in, ours)) state.SkipWithError("Package3D could not pack");
    const double t = Seconds(start);
    // Taken before the minizip loop starts, so that loop's own buffer cannot raise the figure.
    peak = std::max(peak, ks::bench::peakHeapBytes - before);
    start = std::chrono::steady_clock::now();
    if (!PackWithMinizip(in, peer)) state.SkipWithError("minizip could not pack");
    peerSeconds += Seconds(start);
    oursSeconds += t;
    // Only the package's time becomes the benchmark's time; the loop's shows up in the ratio
    // alone.
    state.SetIterationTime(t);
  }
  Report(state, oursSeconds, peerSeconds, peak, in.bytes);
}
BENCHMARK(BM_Pack)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(5));

void BM_Unpack(benchmark::State& state) {
  const Input& in = GetInput();
  const std::string package = Scratch().File("unpack.3D");
  // Packed once, outside the timing; both unpackers then read this same package.
  if (!PackWithPackage(in, package)) {
    state.SkipWithError("Package3D could not pack");
    return;
  }
  const std::string ours = Scratch().File("ours-out/"), peer = Scratch().File("peer-out/");
  double oursSeconds = 0, peerSeconds = 0;
  size_t peak = 0;
  for (auto _ : state) {
    // Both output folders are emptied before the clock starts, so each pass creates its files anew
    // instead of overwriting those of the last one.
    fs::remove_all(ours);
    fs::remove_all(peer);
    fs::create_directory(ours);
    fs::create_directory(peer);
    const size_t before = ks::bench::liveHeapBytes;
    ks::bench::ResetHeapPeak();
    auto start = std::chrono::steady_clock::now();
    if (!UnpackWithPackage(package, ours)) state.SkipWithError("Package3D could not unpack");
    const double t = Seconds(start);
    peak = std::max(peak, ks::bench::peakHeapBytes - before);
    start = std::chrono::steady_clock::now();
    if (!UnpackWithMinizip(package, peer)) state.SkipWithError("minizip could not unpack");
    peerSeconds += Seconds(start);
    oursSeconds += t;
    state.SetIterationTime(t);
  }
  Report(state, oursSeconds, peerSeconds, peak, in.bytes);
}
BENCHMARK(BM_Unpack)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(ks::bench::BriefMinTime(3));

}  // namespace

BENCHMARK_MAIN();
