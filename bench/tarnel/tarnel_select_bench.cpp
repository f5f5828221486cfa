// Importer selection as hosts run it: GetImporterCLSIDFromFilePath on a
// .qvm file with 50 installed and 200 known importers, both catalogues read
// afresh and the native importer created and asked at every call (and
// unloaded again after it), through the build's registry. The counters
// median_ms and p99_ms give the distribution of single calls (goal: median
// under 5 ms, p99 under 20 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "import/tarnel/itarnel.h"
#include "import/tarnel/tarnel_ids.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"

namespace {

std::string Clsid(int i) {
  char text[64];
  std::snprintf(text, sizeof text, "{00000000-0000-0000-0000-%012d}", i);
  return text;
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The catalogues in a fresh all-users folder: 49 other installed importers
// and the native one; 199 other known importers, each with two extensions
// and a signature, and the native one.
std::string PrepareFolder(const ks::bench::BenchFolder& scratch) {
  const std::string folder = scratch.path();
  const std::string common = folder + "/Orvane/Common";
  std::filesystem::create_directories(common);
  std::string installed = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KSIMPORTERS>";
  for (int i = 1; i < 50; ++i)
    installed += "<IMPORTER NAME=\"IMP" + std::to_string(i) + "\" CLSID=\"" + Clsid(i) + "\" Units=\"mm\"><EXT>.E" +
                 std::to_string(i) + "</EXT></IMPORTER>";
  installed += "<IMPORTER NAME=\"QVM\" CLSID=\"{E5B0AE01-DB6F-4E8F-9644-6412EDED4057}\"><EXT>.QVM</EXT></IMPORTER>";
  installed += "<USERASSOC><EXT CLSID=\"" + Clsid(3) + "\" AAA=\"FileTypeAttrValue\">.E3</EXT></USERASSOC>";
  Write(common + "/KSTarnel.xml", installed + "</KSIMPORTERS>\n");
  std::string known =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KSIMPORTERS xmlns=\"http://www.orvane.com/kestrane\">";
  for (int i = 1; i < 200; ++i)
    known += "<IMPORTER ID=\"" + std::to_string(i) + "\" NAME=\"IMP" + std::to_string(i) + "\" CLSID=\"" + Clsid(i) +
             "\" DISPLAYNAME=\"Importer " + std::to_string(i) + "\"><EXT>.E" + std::to_string(i) + "</EXT><EXT>.F" +
             std::to_string(i) + "</EXT><BINSNAP UID=\"s\">0100010000000000000000040004414243" +
             std::to_string(i % 10) + "0</BINSNAP><DOWNLOAD SIZE=\"1\">http://example.invalid/" + std::to_string(i) +
             "</DOWNLOAD><DESCRIPTION>Importer</DESCRIPTION></IMPORTER>";
  known +=
      "<IMPORTER ID=\"25\" NAME=\"QVM\" CLSID=\"{E5B0AE01-DB6F-4E8F-9644-6412EDED4057}\"><EXT>.QVM</EXT>"
      "<EXT>.QWD</EXT></IMPORTER>";
  Write(common + "/KSImporters.xml", known + "</KSIMPORTERS>\n");
  Write(folder + "/model.qvm", "QVM01102");
  return folder;
}

void BM_SelectNative(benchmark::State& state) {
  setenv("KESTRANE_REGISTRY_ROOT", KESTRANE_BUILD_REGISTRY, 0);
  const ks::bench::BenchFolder scratch;
  const std::string folder = PrepareFolder(scratch);
  setenv("KESTRANE_COMMON_APPDATA", folder.c_str(), 1);
  ks::ComInit com;
  ks::ComPtr<ITarnel> manager;
  if (FAILED(CoCreateInstance(CLSID_ImportManager2, nullptr, CLSCTX_INPROC_SERVER, IID_ITarnel, manager.PutVoid()))) {
    state.SkipWithError("the import manager is not registered in the build registry");
    return;
  }
  const ks::Bstr file(ks::ToUtf16(folder + "/model.qvm"));
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ks::Bstr clsid;
    const HRESULT outcome = manager->GetImporterCLSIDFromFilePath(file, clsid.Out());
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (outcome != S_OK) {
      state.SkipWithError("the native importer was not chosen");
      break;
    }
  }
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  manager.Reset();
  CoFreeUnusedLibraries();
}
BENCHMARK(BM_SelectNative)->Unit(benchmark::kMillisecond)->MinTime(ks::bench::BriefMinTime(2.0));

}  // namespace

BENCHMARK_MAIN();
