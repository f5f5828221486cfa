// Exporter lookup as the workspace runs it: GetExporterCLSIDFromName of
// the last of 200 registered exporters, the catalogue read afresh at each
// call, through the build's registry. In the same run the same file is
// loaded and queried with the platform XML layer alone (a new document,
// load, one selectSingleNode), the least any lookup of the file costs;
// xml_ratio is the export manager's time over it (goal: at most 1.3).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/common/bench_folder.h"
#include "exportmgr/isendoff.h"
#include "exportmgr/sendoff_ids.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/xml/dom.h"

namespace {

std::string SendoffBenchClsid(int i) {
  char text[64];
  std::snprintf(text, sizeof text, "{00000000-0000-0000-0000-%012d}", i);
  return text;
}

// 200 exporters, each with two extensions and a property, in a fresh
// all-users folder; returns the catalogue's path.
std::string WriteCatalogue(const ks::bench::BenchFolder& scratch, int exporters) {
  const std::string common = scratch.path() + "/Orvane/Common";
  std::filesystem::create_directories(common);
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KSEXPORTERS>";
  for (int i = 1; i <= exporters; ++i)
    xml += "<EXPORTER NAME=\"EXP" + std::to_string(i) + "\" ID=\"" + std::to_string(i) + "\" CLSID=\"" +
           SendoffBenchClsid(i) + "\" VERSION=\"2\"><EXT DEFEXP=\"1\">.E" + std::to_string(i) + "</EXT><EXT>.F" +
           std::to_string(i) + "</EXT></EXPORTER>";
  std::ofstream(common + "/kssendoff.xml", std::ios::binary) << xml << "</KSEXPORTERS>\n";
  return common + "/kssendoff.xml";
}

double PlainXmlSeconds(const ks::Bstr& path, const ks::Bstr& query, int repeats) {
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < repeats; ++r) {
    ks::ComPtr<IKsXmlDocument> doc;
    KsXmlCreateDocument(doc.Put());
    doc->put_preserveWhiteSpace(VARIANT_TRUE);
    VARIANT_BOOL ok = VARIANT_FALSE;
    doc->load(path.Get(), &ok);
    ks::ComPtr<IKsXmlNode> node;
    doc->selectSingleNode(query.Get(), node.Put());
    ks::Bstr clsid;
    if (node) node.As<IKsXmlElement>()->getAttribute(ks::Bstr(u"CLSID"), clsid.Out());
    benchmark::DoNotOptimize(clsid.Get());
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Lookup(benchmark::State& state) {
  const int exporters = static_cast<int>(state.range(0));
  setenv("KESTRANE_REGISTRY_ROOT", KESTRANE_BUILD_REGISTRY, 0);
  // One folder for the process: the server sets up its folders once, at
  // its first object, and stays loaded from one run of this function to
  // the next.
  static const ks::bench::BenchFolder scratch;
  static const std::string catalogue = WriteCatalogue(scratch, exporters);
  setenv("KESTRANE_COMMON_APPDATA", scratch.path().c_str(), 1);
  ks::ComInit com;
  ks::ComPtr<ISendoff> manager;
  if (FAILED(CoCreateInstance(CLSID_ExportManager, nullptr, CLSCTX_INPROC_SERVER, IID_ISendoff, manager.PutVoid()))) {
    state.SkipWithError("the export manager is not registered in the build registry");
    return;
  }
  const ks::Bstr name(ks::ToUtf16("exp" + std::to_string(exporters)));
  const std::string expected = SendoffBenchClsid(exporters);
  long iterations = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    ks::Bstr clsid;
    const HRESULT hr = manager->GetExporterCLSIDFromName(name.Get(), clsid.Out());
    if (hr != S_OK || clsid.Utf8() != expected) {
      const std::string why = "the lookup did not find the exporter (" + std::to_string(long(hr)) + ", \"" +
                              clsid.Utf8() + "\")";
      state.SkipWithError(why.c_str());
      return;
    }
    ++iterations;
  }
  const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const ks::Bstr path(ks::ToUtf16(catalogue));
  const ks::Bstr query(ks::ToUtf16("/KSEXPORTERS/EXPORTER[@NAME=\"EXP" + std::to_string(exporters) + "\"]"));
  const int repeats = static_cast<int>(std::max(10L, iterations));
  const double plain = PlainXmlSeconds(path, query, repeats) / repeats;
  state.counters["xml_us"] = plain * 1e6;
  state.counters["ours_us"] = ours / static_cast<double>(iterations) * 1e6;
  state.counters["xml_ratio"] = (ours / static_cast<double>(iterations)) / plain;
}

}  // namespace

BENCHMARK(BM_Lookup)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
