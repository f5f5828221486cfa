// The program's periphery against its peers, each pair in the same run:
// the crash report's diagnostic file with an HKCU tree of 10,000 values
// against libxml2's xmlTextWriter writing the same elements into a file
// (BM_DiagnosticReport, libxml2_ratio, goal at most 3); the update check
// fetching both lists (1 MB each) from a loopback server and putting them
// in place against the curl program fetching the same two files
// (BM_UpdateLists, curl_ratio, goal at most 1.5). A brief run writes 200
// values. Measured in an optimised tree on a loaded machine: about 2.8 and
// 0.57 (the registry's value enumeration takes an index of one key in one
// step, not by merging its values again for each index, which made a
// report of 10,000 values take 0.9 s).
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlwriter.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/src/crash/diagnostic_file.h"
#include "app/src/shell/app_texts.h"
#include "app/src/shell/update_check.h"
#include "bench/common/brief_run.h"
#include "bench/common/sibling_program.h"
#include "platform/registry/registry.h"
#include "testing/fresh_registry.h"
#include "testing/loopback_http_server.h"
#include "testing/scratch_folder.h"

namespace {

using PeripheryClock = std::chrono::steady_clock;
constexpr const char16_t* kBenchProductKey = u"Software\\Orvane\\InstallApps\\Kestrane Professional";

double PeripherySeconds(PeripheryClock::time_point start) {
  return std::chrono::duration<double>(PeripheryClock::now() - start).count();
}

// The curl program's path on PATH; empty without one.
std::string CurlProgram() {
  const char* path = std::getenv("PATH");
  const std::string paths = path ? path : "";
  for (size_t at = 0; at <= paths.size();) {
    const size_t end = std::min(paths.find(':', at), paths.size());
    const std::string candidate = paths.substr(at, end - at) + "/curl";
    if (end > at && access(candidate.c_str(), X_OK) == 0) return candidate;
    at = end + 1;
  }
  return {};
}

void PutValues(int count) {
  HKEY key = nullptr;
  RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Orvane\\Bench", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                  nullptr);
  for (int i = 0; i < count; ++i) {
    const ks::wstring name = u"Value" + ks::ToUtf16(std::to_string(i));
    const ks::wstring text = u"C:\\Models\\Assembly " + ks::ToUtf16(std::to_string(i)) + u".3D";
    RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR)));
  }
  RegCloseKey(key);
}

// The peer: the elements of a parsed document written again through
// xmlTextWriter, each on its own line.
void WriteElement(xmlTextWriterPtr writer, xmlNodePtr node) {
  xmlTextWriterStartElement(writer, node->name);
  for (xmlAttrPtr a = node->properties; a; a = a->next) {
    xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
    xmlTextWriterWriteAttribute(writer, a->name, value);
    xmlFree(value);
  }
  for (xmlNodePtr child = node->children; child; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) WriteElement(writer, child);
    else if (child->type == XML_TEXT_NODE) xmlTextWriterWriteString(writer, child->content);
  }
  xmlTextWriterEndElement(writer);
}

void BM_DiagnosticReport(benchmark::State& state) {
  ks::testing::ScratchFolder scratch;
  ks::testing::ScopedRegistryRoot registry(scratch.File("registry"));
  PutValues(ks::bench::BriefRun() ? 200 : 10000);
  const ks::wstring ours = scratch.Wide("KSDG_1347.xml");
  const std::string peer = scratch.File("peer.xml");
  if (FAILED(kestrane::SaveDiagnosticFile(ours))) {
    state.SkipWithError("the diagnostic file cannot be written");
    return;
  }
  xmlDocPtr document = xmlReadFile(ks::ToUtf8(ours).c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
  if (!document) {
    state.SkipWithError("libxml2 cannot read the diagnostic file");
    return;
  }
  double oursTime = 0, peerTime = 0;
  for (auto _ : state) {
    auto start = PeripheryClock::now();
    benchmark::DoNotOptimize(kestrane::SaveDiagnosticFile(ours));
    oursTime += PeripherySeconds(start);
    start = PeripheryClock::now();
    xmlTextWriterPtr writer = xmlNewTextWriterFilename(peer.c_str(), 0);
    xmlTextWriterSetIndent(writer, 1);
    xmlTextWriterStartDocument(writer, "1.0", nullptr, nullptr);
    WriteElement(writer, xmlDocGetRootElement(document));
    xmlTextWriterEndDocument(writer);
    xmlFreeTextWriter(writer);
    peerTime += PeripherySeconds(start);
  }
  xmlFreeDoc(document);
  state.counters["libxml2_ratio"] = oursTime / peerTime;
}
BENCHMARK(BM_DiagnosticReport)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(10));

void BM_UpdateLists(benchmark::State& state) {
  const std::string curl = CurlProgram();
  if (curl.empty()) {
    state.SkipWithError("no curl program to set the fetch against");
    return;
  }
  ks::testing::ScratchFolder scratch;
  ks::testing::ScopedRegistryRoot registry(scratch.File("registry"));
  const std::string commonApp = scratch.File("Orvane/Kestrane Professional"), common = scratch.File("Orvane/Common");
  std::filesystem::create_directories(commonApp);
  std::filesystem::create_directories(common);
  ks::testing::LoopbackHttpServer server;
  constexpr std::uint64_t kListBytes = 1 << 20;
  server.Add("/Importers/ksimporters1329.xml", ks::testing::HttpRoute::Generated(kListBytes));
  server.Add("/plugins/ksplugins1003.xml", ks::testing::HttpRoute::Generated(kListBytes));
  ks::testing::PutText(HKEY_LOCAL_MACHINE, kBenchProductKey, u"UpdateServer", ks::ToUtf16(server.Url("")).c_str());
  // Any schedule other than "Weekly" and "Never" checks at every start.
  ks::testing::PutText(HKEY_CURRENT_USER, kBenchProductKey, u"CheckForUpdates", u"Always");
  const kestrane::AppTexts texts;
  double oursTime = 0, curlTime = 0;
  for (auto _ : state) {
    auto start = PeripheryClock::now();
    const int jobs = kestrane::StartUpdateCheck(ks::ToUtf16(commonApp), ks::ToUtf16(common), texts);
    const bool done = kestrane::WaitForUpdateJobs(60000);
    oursTime += PeripherySeconds(start);
    if (jobs != 2 || !done || std::filesystem::file_size(common + "/KSImporters.xml") != kListBytes) {
      state.SkipWithError("the update check did not put both lists in place");
      return;
    }
    start = PeripheryClock::now();
    const bool fetched = ks::bench::RunQuietly({curl, "-s", "-f", "-o", scratch.File("a.xml"),
                                                server.Url("/Importers/ksimporters1329.xml"), "-o",
                                                scratch.File("b.xml"), server.Url("/plugins/ksplugins1003.xml")});
    curlTime += PeripherySeconds(start);
    if (!fetched) {
      state.SkipWithError("curl could not fetch the lists");
      return;
    }
  }
  state.counters["curl_ratio"] = oursTime / curlTime;
}
BENCHMARK(BM_UpdateLists)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(20));

}  // namespace
