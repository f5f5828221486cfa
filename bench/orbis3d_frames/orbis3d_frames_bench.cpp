// The control's reference frames:
//   BM_ReadFrames/1000  the frames step of a scene description of 1,000
//                       frames (each frame made, read from its element and
//                       bound, the active one chosen; the document loaded
//                       through the XML layer first, untimed) against a plain
//                       libxml2 parse of the same text in the same run.
//                       Counter libxml2_ratio, goal at most 4;
//                       with_load_ratio counts the XML layer's load and
//                       block walk too.
//   BM_DrawFrames/100   the overlay pass of an activated control on its
//                       real renderer drawing 100 visible frames (each Draw
//                       builds its drawable and automatic scale) against
//                       the renderer's DrawReferenceFrame on 100 drawables
//                       made beforehand, in the same viewport world of the
//                       same run. Counter direct_ratio, goal at most 1.3.
#include <benchmark/benchmark.h>

#include <libxml/parser.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/common/build_tree_environment.h"
#include "bench/common/host_window.h"
#include "platform/com/bstr.h"
#include "platform/com/com.h"
#include "platform/com/comobject.h"
#include "platform/com/control_site.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/xml/dom.h"
#include "viewer3d/gl/gl_reference_frame.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/frames/ks_reference_frame.h"
#include "viewer3d/src/loading/orbis_scene_sections.h"
#include "viewer3d/src/objects/ks_point.h"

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

// An activated control in a host window, `count` frames of its own in a
// 10-wide grid in its list and its viewport fitted to them, with the
// drawables the renderer would be handed for them ready beside.
struct DrawFramesSession {
  explicit DrawFramesSession(int count) {
    ks::bench::UseBuildTreeEnvironment();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    host = ks::bench::NewHostWindow(800, 600);
    control = ks::MakeComObject<Orbis>();
    site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, 800, 600});
    site->Attach(control->Identity());
    if (!control->Renderer() || !control->SceneLink() || !control->ActiveViewport()) {
      failure = "renderer or kernel missing from the registry";
      return;
    }
    control->Renderer()->DisableRendererPreference(RendererPreferenceDisplayLogo);
    control->put_ReferenceFrame(Orbis::kFramesInSceneCode);
    for (int i = 0; i < count; ++i) {
      ks::ComPtr<KS_ReferenceFrame> frame = ks::MakeComObject<KS_ReferenceFrame>();
      ks::ComPtr<KS_Point> origin = ks::MakeComObject<KS_Point>();
      origin->set(i % 10, i / 10, 0);
      frame->SetOrigin(origin.As<IKS_Point>().Get(), nullptr);
      frame->Init(control->Identity());
      control->FrameList().push_back(frame.As<IKS_ReferenceFrame>());
      GL_ReferenceFrame drawable;
      drawable.SetFrame(frame->Frame());
      drawable.SetState(KS_ReferenceFrame::kStyleWords[0]);
      drawable.SetSize(static_cast<float>(frame->ScaleValue()));
      drawables.push_back(drawable);
    }
    OX_Viewport& viewport = *control->ActiveViewport();
    viewport.GetCamera()->SetViewType(GL_Camera::kIsometric);
    viewport.FitBox(GP_Point<double>(-1, -1, -1), GP_Point<double>(10, (count + 9) / 10 + 1, 1));
  }
  ks::ComPtr<ks::ControlSite> site;
  ks::ComPtr<Orbis> control;
  HWND host = nullptr;
  std::vector<GL_ReferenceFrame> drawables;
  std::string failure;
};

void BM_DrawFrames(benchmark::State& state) {
  static DrawFramesSession* session = new DrawFramesSession(static_cast<int>(state.range(0)));  // outlives the run
  if (!session->failure.empty()) {
    state.SkipWithError(session->failure.c_str());
    return;
  }
  Orbis& control = *session->control;
  IKSGraphics* renderer = control.Renderer();
  OX_Viewport& viewport = *control.ActiveViewport();
  // The pass must reach the frames: one it drew is back at the automatic scale.
  ks::ComPtr<IKS_RefFramePrivate> probe = control.FrameList().back().As<IKS_RefFramePrivate>();
  probe->Scale(2.5);
  VARIANT_BOOL begun = VARIANT_FALSE;
  renderer->BeginScene(VARIANT_TRUE, &begun);
  if (begun == VARIANT_TRUE && control.BeginViewportWorld(viewport, false)) {
    control.DrawViewportOverlays(&viewport, 64, nullptr);
    control.EndViewportWorld(viewport, false, true);
  }
  renderer->EndScene(VARIANT_TRUE);
  if (!static_cast<KS_ReferenceFrame*>(control.FrameList().back().Get())->AutoScale()) {
    state.SkipWithError("the overlay pass drew no frame");
    return;
  }
  double pass = 0, direct = 0;
  int round = 0;
  for (auto _ : state) {
    renderer->BeginScene(VARIANT_TRUE, &begun);
    if (begun != VARIANT_TRUE || !control.BeginViewportWorld(viewport, false)) {
      state.SkipWithError("the viewport's world could not be set up");
      return;
    }
    // Each goes first every other time: the one drawn second may pay for
    // the first's queued commands.
    double passTime = 0;
    auto drawPass = [&] {
      const auto start = FramesClock::now();
      control.DrawViewportOverlays(&viewport, 64, nullptr);
      passTime = FramesSince(start);
    };
    auto drawDirect = [&] {
      const auto start = FramesClock::now();
      for (GL_ReferenceFrame& drawable : session->drawables)
        renderer->DrawReferenceFrame(reinterpret_cast<LONG*>(&drawable), 1.0f);
      direct += FramesSince(start);
    };
    if (++round % 2) {
      drawPass();
      drawDirect();
    } else {
      drawDirect();
      drawPass();
    }
    pass += passTime;
    control.EndViewportWorld(viewport, false, true);
    renderer->EndScene(VARIANT_TRUE);
    state.SetIterationTime(passTime);
  }
  state.counters["direct_ratio"] = direct > 0 ? pass / direct : 0;
  state.counters["frames"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_DrawFrames)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
