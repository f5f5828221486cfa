// The control's reference frames: BM_ReadFrames/1000, the frames step of a
// scene description of 1,000 frames (each frame made, read from its
// element and bound, the active one chosen; the document loaded through
// the XML layer first, untimed) against a plain libxml2 parse of the same
// text in the same run. Counter libxml2_ratio, goal at most 4;
// with_load_ratio counts the XML layer's load and block walk too.
#include <benchmark/benchmark.h>

#include <libxml/parser.h>

#include <chrono>
#include <string>

#include "bench/common/build_tree_environment.h"
#include "platform/com/bstr.h"
#include "platform/com/com.h"
#include "platform/com/comobject.h"
#include "platform/xml/dom.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/loading/orbis_scene_sections.h"

namespace {

using FramesClock = std::chrono::steady_clock;

double FramesSince(FramesClock::time_point start) {
  return std::chrono::duration<double>(FramesClock::now() - start).count();
}

std::string FramesDocument(int count) {
  std::string text = "<?xml version='1.0'?><ks:OXSCENE xmlns:ks='http://www.orvane.com/kestrane'>";
  for (int i = 0; i < count; ++i)
    text += "<ks:REFERENCEFRAME ID='F" + std::to_string(i) + "' VISIBLE='True' ACTIVE='" +
            (i == count / 2 ? "True" : "False") + "'><ks:ORIGIN>" + std::to_string(i) +
            ".00000000 1.00000000 2.00000000</ks:ORIGIN><ks:XAXIS>0.00000000 1.00000000 0.00000000</ks:XAXIS>"
            "<ks:YAXIS>-1.00000000 0.00000000 0.00000000</ks:YAXIS><ks:ZAXIS>0.00000000 0.00000000 1.00000000"
            "</ks:ZAXIS><ks:LASTMODIFIED>Thu 01 15 10:00:00 2009</ks:LASTMODIFIED><ks:CREATION_TIME>Thu 01 15 "
            "10:00:00 2009</ks:CREATION_TIME><ks:CREATOR>bench</ks:CREATOR><ks:CHANGER>bench</ks:CHANGER>"
            "</ks:REFERENCEFRAME>";
  return text + "</ks:OXSCENE>";
}

// One control (not activated: the frames step needs only its list and link).
struct FramesSession {
  FramesSession() {
    ks::bench::UseBuildTreeEnvironment();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    control = ks::MakeComObject<Orbis>();
  }
  ks::ComPtr<Orbis> control;
};

FramesSession& FramesTheSession() {
  static FramesSession* session = new FramesSession;  // outlives the benchmarks
  return *session;
}

// Seconds of the load (the XML layer) and of the frames step; false when
// either failed.
bool FramesReadOnce(Orbis& control, const ks::Bstr& text, double& load, double& step) {
  const auto start = FramesClock::now();
  ks::ComPtr<IKsXmlDocument> doc;
  VARIANT_BOOL ok = VARIANT_FALSE;
  ks::ComPtr<IKsXmlElement> root;
  if (FAILED(KsXmlCreateDocument(doc.Put())) || FAILED(doc->loadXML(text.Get(), &ok)) || !ok ||
      doc->get_documentElement(root.Put()) != S_OK)
    return false;
  const orbis3d::SceneBlocks blocks = orbis3d::CollectSceneBlocks(root.Get());
  load = FramesSince(start);
  const auto stepStart = FramesClock::now();
  if (!control.ReadSceneReferenceFrames(blocks)) return false;
  step = FramesSince(stepStart);
  control.FrameList().resize(1);  // the world frame stays
  return true;
}

double FramesLibxml2Once(const std::string& text) {
  const auto start = FramesClock::now();
  xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, XML_PARSE_NONET);
  benchmark::DoNotOptimize(doc);
  xmlFreeDoc(doc);
  return FramesSince(start);
}

void BM_ReadFrames(benchmark::State& state) {
  FramesSession& session = FramesTheSession();
  const std::string text = FramesDocument(static_cast<int>(state.range(0)));
  const ks::Bstr wide(ks::ToUtf16(text));
  double loads = 0, steps = 0, peer = 0;
  for (auto _ : state) {
    double load = 0, step = 0;
    if (!FramesReadOnce(*session.control, wide, load, step)) {
      state.SkipWithError("the frames step failed");
      return;
    }
    loads += load;
    steps += step;
    peer += FramesLibxml2Once(text);
    state.SetIterationTime(step);
  }
  // The frames step against the parse; with_load_ratio adds the XML
  // layer's load and block walk before it.
  state.counters["libxml2_ratio"] = peer > 0 ? steps / peer : 0;
  state.counters["with_load_ratio"] = peer > 0 ? (loads + steps) / peer : 0;
  state.counters["frames"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ReadFrames)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
