// The 2D control's start and its saved views, each against a peer doing the
// same job in the same run.
//
//   BM_StartUp         CoCreateInstance of "Orvane.Plover", sited headless
//                      until ControlInitialized, released.
//     direct_ratio     its time over BM_StartUpDirect's (goal: at most 2)
//   BM_StartUpDirect   a child window of the window layer and the 18 options
//                      read through VelAppManagement.
//   BM_ViewStates/N    N ks:PLVSTATE elements written to a file through the
//                      suite's writer and read back into view records.
//     libxml_ratio     its time over BM_ViewStatesLibxml's (goal: at most 3)
//   BM_ViewStatesLibxml/N  the same elements built, saved, parsed and read
//                      with libxml2's tree API.
#include <benchmark/benchmark.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/common/bench_folder.h"
#include "bench/common/host_window.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/comptr.h"
#include "platform/com/control_site.h"
#include "platform/registry/registry.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/vel_app_management.h"
#include "utility/vel_xml_namespace.h"
#include "utility/vel_xml_serializer.h"
#include "viewer2d/iplover.h"
#include "viewer2d/src/documents/plv_xml_text.h"
#include "viewer2d/src/viewing/plv_view_state.h"

namespace {

// The ratios compare the CPU time of the calling thread, which the other
// work of a shared machine does not stretch as it stretches wall time (all
// the work measured runs on this thread).
struct BenchClock {
  using time_point = double;
  static double now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
};
double SecondsSince(double from) { return BenchClock::now() - from; }

const ks::bench::BenchFolder& Folder() {
  static const ks::bench::BenchFolder folder;
  return folder;
}

HWND HostWindow() {
  static const HWND host = ks::bench::NewHostWindow(800, 600);
  return host;
}

void StartOneControl() {
  ks::ComPtr<IPlover> control;
  if (FAILED(ks::CreateInstance(u"Orvane.Plover", &control))) {
    std::fprintf(stderr, "ks_plover_bench: Orvane.Plover is not registered; run it from a build's bin folder\n");
    std::exit(1);
  }
  auto site = ks::MakeComObject<ks::ControlSite>(HostWindow(), RECT{0, 0, 640, 480});
  if (FAILED(site->Attach(control.Get()))) std::exit(1);
  site->Detach();
}

constexpr const char16_t* kBenchOptions[] = {
    u"PlvAcceleration Quality", u"PlvMarkup Decimal Places", u"PlvDefPage",           u"PlvDefPageOrientation",
    u"PlvPageUnits",            u"PlvDefGridSizeX",          u"PlvDefGridSizeY",      u"PlvDefPageBorderX",
    u"PlvDefPageBorderY",       u"PlvMeasurements Units",    u"PlvMarkup Font Color", u"PlvMarkup Font Size",
    u"PlvMarkup Font Face",     u"PlvMarkup Font Bold",      u"PlvMarkup Font Italic", u"PrintHeader",
    u"PlvDefault Page Color",   u"Shadows2DOnGlobal",
};

// False when the child window could not be made: a peer that did nothing
// gives no ratio.
bool StartDirect() {
  HWND child = ks::bench::NewChildWindow(HostWindow(), 640, 480);
  if (!child) return false;
  VelAppManagement apps;
  VelRegKey key;
  if (apps.SelectApplication(u"Kestrane Reader", HKEY_CURRENT_USER, KEY_READ | KEY_CREATE_SUB_KEY))
    key.Open(apps.ApplicationKey(), u"General Options", KEY_READ | KEY_CREATE_SUB_KEY);
  WCHAR buffer[261];
  for (const char16_t* name : kBenchOptions) {
    key.QueryString(name, buffer, 260, u"0");
    benchmark::DoNotOptimize(buffer[0]);
  }
  DestroyWindow(child);
  return true;
}

void BM_StartUp(benchmark::State& state) {
  ks::ComInit com;
  StartOneControl();  // the module loaded once, as in a host
  double ours = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    const auto start = BenchClock::now();
    StartOneControl();
    ours += SecondsSince(start);
    ++runs;
  }
  const auto start = BenchClock::now();
  for (int64_t i = 0; i < runs; ++i) {
    if (!StartDirect()) return state.SkipWithError("the peer's child window could not be made");
  }
  const double direct = SecondsSince(start);
  state.counters["direct_ratio"] = direct > 0 ? ours / direct : 0;
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMicrosecond);

void BM_StartUpDirect(benchmark::State& state) {
  for (auto _ : state) {
    if (!StartDirect()) return state.SkipWithError("the child window could not be made");
  }
}
BENCHMARK(BM_StartUpDirect)->Unit(benchmark::kMicrosecond);

plover::PlvViewState BenchView(int i) {
  plover::PlvViewState view;
  view.id = u"View " + ks::ToUtf16(std::to_string(i));
  view.start = i == 0;
  view.dpm = 1.5f + static_cast<float>(i % 7);
  view.posX = static_cast<float>(i);
  view.posY = static_cast<float>(-i);
  view.width = 200;
  view.height = 150;
  return view;
}

// The suite's road: each view's detached element appended to one file, the
// file loaded and every element read back into a record.
double ViewStatesOnce(int count, const std::string& path) {
  const auto start = BenchClock::now();
  {
    VelXmlSerializer out(ks::ToUtf16(path).c_str());
    out.BeginElement(u"ks:VIEWS", kVelXmlNamespaceUri);
    for (int i = 0; i < count; ++i) out.AppendNode(BenchView(i).ToXmlNode().Get());
    out.EndElement();
  }
  ks::ComPtr<IKsXmlDocument> doc;
  KsXmlCreateDocument(doc.Put());
  VARIANT_BOOL ok = VARIANT_FALSE;
  doc->load(ks::Bstr(ks::ToUtf16(path)).Get(), &ok);
  ks::ComPtr<IKsXmlElement> root;
  doc->get_documentElement(root.Put());
  ks::ComPtr<IKsXmlNode> child;
  root->get_firstChild(child.Put());
  int read = 0;
  while (child) {
    LONG type = 0;
    child->get_nodeType(&type);
    if (type == KSXML_ELEMENT_NODE) {
      plover::PlvViewState view;
      read += view.ReadXml(child.Get(), 800, 600) ? 1 : 0;
    }
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(next.Put());
    child = next;
  }
  if (read != count) std::exit(1);
  return SecondsSince(start);
}

xmlNodePtr LibxmlChild(xmlNodePtr parent, xmlNsPtr ns, const char* name, const std::string& text) {
  return xmlNewTextChild(parent, ns, BAD_CAST name, BAD_CAST text.c_str());
}

std::string LibxmlFixed8(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%4.8f", v);
  return b;
}

// The same elements and texts through libxml2's tree API.
double ViewStatesLibxmlOnce(int count, const std::string& path) {
  const auto start = BenchClock::now();
  xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
  xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "VIEWS");
  xmlNsPtr ns = xmlNewNs(root, BAD_CAST "http://www.orvane.com/kestrane", BAD_CAST "ks");
  xmlSetNs(root, ns);
  xmlDocSetRootElement(doc, root);
  for (int i = 0; i < count; ++i) {
    const plover::PlvViewState v = BenchView(i);
    xmlNodePtr state = xmlNewChild(root, ns, BAD_CAST "PLVSTATE", nullptr);
    xmlSetProp(state, BAD_CAST "ID", BAD_CAST ks::ToUtf8(v.id).c_str());
    xmlSetProp(state, BAD_CAST "WIDTH", BAD_CAST LibxmlFixed8(v.width).c_str());
    xmlSetProp(state, BAD_CAST "HEIGHT", BAD_CAST LibxmlFixed8(v.height).c_str());
    if (v.start) xmlSetProp(state, BAD_CAST "START", BAD_CAST "true");
    xmlNodePtr camera = xmlNewChild(state, ns, BAD_CAST "CAMERA", nullptr);
    LibxmlChild(camera, ns, "DPM", LibxmlFixed8(v.dpm));
    LibxmlChild(camera, ns, "ANGLE", LibxmlFixed8(v.angle));
    LibxmlChild(camera, ns, "POS", LibxmlFixed8(v.posX) + " " + LibxmlFixed8(v.posY));
    LibxmlChild(state, ns, "CREATOR", ks::ToUtf8(v.creator));
    LibxmlChild(state, ns, "LASTCHANGER", ks::ToUtf8(v.changer));
    LibxmlChild(state, ns, "LASTCHANGETIME", ks::ToUtf8(plover::PlvFormatViewTime(v.changed)));
    LibxmlChild(state, ns, "CREATIONTIME", ks::ToUtf8(plover::PlvFormatViewTime(v.created)));
  }
  xmlSaveFormatFileEnc(path.c_str(), doc, "UTF-8", 1);
  xmlFreeDoc(doc);
  xmlDocPtr back = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
  int read = 0;
  double sum = 0;
  for (xmlNodePtr s = xmlDocGetRootElement(back)->children; s; s = s->next) {
    if (s->type != XML_ELEMENT_NODE) continue;
    for (xmlNodePtr c = s->children; c; c = c->next) {
      if (c->type != XML_ELEMENT_NODE || xmlStrcmp(c->name, BAD_CAST "CAMERA")) continue;
      for (xmlNodePtr v = c->children; v; v = v->next) {
        if (v->type != XML_ELEMENT_NODE) continue;
        xmlChar* text = xmlNodeGetContent(v);
        sum += std::strtod(reinterpret_cast<const char*>(text), nullptr);
        xmlFree(text);
      }
    }
    xmlChar* id = xmlGetProp(s, BAD_CAST "ID");
    xmlFree(id);
    ++read;
  }
  xmlFreeDoc(back);
  benchmark::DoNotOptimize(sum);
  if (read != count) std::exit(1);
  return SecondsSince(start);
}

void BM_ViewStates(benchmark::State& state) {
  ks::ComInit com;
  const int count = static_cast<int>(state.range(0));
  const std::string ours = Folder().File("views.xml");
  const std::string theirs = Folder().File("views_libxml.xml");
  double ourSeconds = 0, theirSeconds = 0;
  for (auto _ : state) {
    ourSeconds += ViewStatesOnce(count, ours);
    state.PauseTiming();
    theirSeconds += ViewStatesLibxmlOnce(count, theirs);
    state.ResumeTiming();
  }
  state.counters["libxml_ratio"] = theirSeconds > 0 ? ourSeconds / theirSeconds : 0;
}
BENCHMARK(BM_ViewStates)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ViewStatesLibxml(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string theirs = Folder().File("views_libxml.xml");
  for (auto _ : state) ViewStatesLibxmlOnce(count, theirs);
}
BENCHMARK(BM_ViewStatesLibxml)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
