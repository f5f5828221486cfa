// The markup graph on its host, off-screen at 1024 x 768. Run in a Release
// build from the build tree (the servers come from its registry).
//
// BM_DrawMarkups/1000: a frame of 1,000 distances, both passes (behind the
// model, then in front); direct_ratio is its time over a frame that
// replays straight to the renderer the calls a recording pass logged.
// BM_DrawMarkupsMixed/1000: the same with 200 each of the draft angle, the
// three-point angle and circle, the 3D note and the screen note, complete.
// BM_Hover/1000: the pointer resting off every label (OnMouseNoMove).
// BM_SaveMarkups/10000, BM_LoadMarkups/10000: 10,000 distances with
// colours, fonts, dates and extra texts written to a file and read back
// into a graph; libxml2_ratio is the time over libxml2's parse of the same
// file in the same run.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "bench/ombra/recording_renderer.h"
#include "import/sdk3d/sdk3d_interfaces.h"
#include "markups/host/ombra_host.h"
#include "markups/iks_markup.h"
#include "markups/iks_markup_3pt_angle.h"
#include "markups/iks_markup_3pt_circle.h"
#include "markups/iks_markup_distance.h"
#include "markups/iks_markup_draft_angle.h"
#include "markups/iks_markup_note.h"
#include "markups/iks_markup_note2d.h"
#include "platform/com/com.h"
#include "utility/vel_xml_namespace.h"
#include "utility/vel_xml_serializer.h"

namespace {

// The host is started at this size, and the Draw calls and the hover position use it too, so they
// must stay in step.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

using Clock = std::chrono::steady_clock;

// Asks the object for one of its typed interfaces. The result holds its own reference, so it stays
// valid independently of the caller's pointer.
template <class I>
ks::ComPtr<I> BenchKind(IUnknown* made) {
  ks::ComPtr<I> out;
  made->QueryInterface(ks::IidOf<I>(), out.PutVoid());
  return out;
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

struct BenchHost {
  BenchHost() {
    std::string error;
    if (!host.Start(kWidth, kHeight, error)) throw std::runtime_error(error);
    // 24 by 18 units has the same 4:3 shape as the 1024 x 768 target and leaves a margin around
    // the grid that AddDistances and AddMixed lay out.
    host.FitView(GP_Point<double>(-12, -9, -1), GP_Point<double>(12, 9, 1), false);
    host.Render();
  }
  // n distances spread over the view; rich ones carry the element's extras.
  void AddDistances(int n, bool rich) {
    IMarkupGraph* graph = host.Graph();
    for (int i = 0; i < n; ++i) {
      ks::ComPtr<IUnknown> made;
      graph->CreateMarkup(ks::Bstr(u"distance"), &made);
      ks::ComPtr<IKS_MarkupDistance> d;
      made->QueryInterface(ks::IidOf<IKS_MarkupDistance>(), d.PutVoid());
      // A grid of 40 columns and 32 rows, 0.5 apart: x runs from -10 to 9.5, y from -8 to 7.5, and
      // i = 41 lands on (-9.5, -7.5). The 1,280 cells repeat after that, so 10,000 markups lie
      // seven or eight deep.
      const double x = -10 + (i % 40) * 0.5, y = -8 + ((i / 40) % 32) * 0.5;
      d->SetFirstPoint(x, y, 0);
      // The length cycles from 0.30 to 0.36, so neighbouring distances differ.
      d->SetSecondPoint(x + 0.3 + (i % 7) * 0.01, y, 0);
      d->SetPosition(x + 0.15, y + 0.2, 0);
      if (rich) {
        ks::ComPtr<IKS_Markup2> m;
        made->QueryInterface(ks::IidOf<IKS_Markup2>(), m.PutVoid());
        m->SetLabelColor(200, 220, 255);
        m->SetFont(ks::Bstr(u"DejaVu Sans"), -12, 20, 20, 40, 0, 32);
        m->SetCreationDate(2020, 1 + i % 12, 10, 8, 30, 0);
        // Appended, not concatenated: GCC 12 misreads a literal plus a string here.
        std::string note("Checked on site, note "), name("D");
        note.append(std::to_string(i));
        name.append(std::to_string(i));
        d->SetXText(ks::Bstr(ks::ToUtf16(note).c_str()));
        d->put_id(ks::Bstr(ks::ToUtf16(name).c_str()));
      }
      VARIANT_BOOL res;
      graph->InsertMarkup(made.Get(), &res);
    }
  }
  // n markups, a fifth of each new kind, complete and filed.
  void AddMixed(int n) {
    IMarkupGraph* graph = host.Graph();
    for (int i = 0; i < n; ++i) {
      const double x = -10 + (i % 40) * 0.5, y = -8 + ((i / 40) % 32) * 0.5;
      // The order must match the cases of the switch below, which cast to the interface of the
      // kind created here. With n = 1000 each kind gets 200.
      const char16_t* kinds[] = {u"2ptdraftangle", u"3ptangle", u"3ptcircle", u"note", u"note2d"};
      ks::ComPtr<IUnknown> made;
      graph->CreateMarkup(ks::Bstr(kinds[i % 5]), &made);
      switch (i % 5) {
        case 0: {
          auto a = BenchKind<IKS_Markup2PtDraftAngle>(made.Get());
          a->SetFirstPoint(x + 0.3, y + 0.2, 0);
          a->SetSecondPoint(x, y, 0);
          a->SetPosition(x + 0.2, y + 0.3, 0);
          a->SetDirection(ks::Bstr(u"X"));
          break;
        }
        // The arms run along +x and +y from the vertex, a right angle.
        case 1: {
          auto a = BenchKind<IKS_Markup3PtAngle>(made.Get());
          a->SetFirstPoint(x + 0.3, y, 0);
          a->SetVertexPoint(x, y, 0);
          a->SetSecondPoint(x, y + 0.3, 0);
          a->SetPosition(x + 0.2, y + 0.2, 0);
          break;
        }
        // All three points lie 0.2 from (x, y), so the circle is centred on the grid point with
        // radius 0.2.
        case 2: {
          auto c = BenchKind<IKS_Markup3PtCircle>(made.Get());
          c->SetPoint1(x + 0.2, y, 0);
          c->SetPoint2(x, y + 0.2, 0);
          c->SetPoint3(x - 0.2, y, 0);
          double r = 0;
          c->ComputeRadius(&r);
          c->SetPosition(x, y + 0.3, 0);
          break;
        }
        case 3: {
          auto note = BenchKind<IKS_MarkupNote>(made.Get());
          note->SetPoint(x, y, 0);
          note->SetPosition(x + 0.2, y + 0.3, 0);
          note->SetText(ks::Bstr(u"Check this edge"));
          break;
        }
        default: {
          auto note = BenchKind<IKS_MarkupNote2D>(made.Get());
          // This position is a fraction from 0 to below 1, not model units: i = 44 gives (4/40,
          // 1/32) = (0.1, 0.03125).
          note->SetPosition((i % 40) / 40.0, ((i / 40) % 32) / 32.0);
          note->SetText(ks::Bstr(u"Screen note"));
        }
      }
      VARIANT_BOOL res;
      graph->InsertMarkup(made.Get(), &res);
    }
  }
  // Declared before the host, so COM is initialised before the host is built and released only
  // after the host is gone.
  ks::ComInit com;
  ombra::OmbraHost host;
};

// Both passes of a frame against the replay of their logged renderer calls.
template <class Fill>
void DrawAgainstReplay(benchmark::State& state, Fill fill) {
  BenchHost b;
  b.host.Graph()->Clear();
  VARIANT_BOOL ok;
  b.host.Graph()->Init(b.host.Control(), nullptr, &ok);
  fill(b, static_cast<int>(state.range(0)));
  // One frame goes by before the recording, so the log does not come from the first frame that
  // shows these markups.
  b.host.Render();
  IMarkupGraph* graph = b.host.Graph();
  // The recording pass: the same frame, the calls logged.
  ks::ComPtr<ombra_bench::RecordingRenderer> recorder = ks::MakeComObject<ombra_bench::RecordingRenderer>();
  recorder->inner = b.host.Renderer();
  b.host.SetMarkupRenderer(recorder.Get());
  // Recording is on for exactly one frame; a second one in the log would double the replayed work
  // and halve the ratio.
  recorder->recording = true;
  b.host.BeginFrame(false);
  // Same flags and order as in the timed loop, so the log stands for the same frame.
  graph->Draw(0x20, 0, 0, kWidth, kHeight);
  graph->Draw(1, 0, 0, kWidth, kHeight);
  b.host.EndFrame();
  recorder->recording = false;
  // The recorder comes off before the loop, so that the timed frames do not pay for its
  // forwarding.
  b.host.SetMarkupRenderer(nullptr);

  double markups = 0, direct = 0;
  for (auto _ : state) {
    Clock::time_point t = Clock::now();
    b.host.BeginFrame(false);
    graph->Draw(0x20, 0, 0, kWidth, kHeight);
    graph->Draw(1, 0, 0, kWidth, kHeight);
    b.host.EndFrame();
    const double m = Seconds(t);
    t = Clock::now();
    // The replay has its own BeginFrame and EndFrame, so the frame's fixed cost is in both sums.
    b.host.BeginFrame(false);
    recorder->Replay(b.host.Renderer());
    b.host.EndFrame();
    direct += Seconds(t);
    markups += m;
    state.SetIterationTime(m);
  }
  // A ratio of sums, not a mean of ratios: 12 ms over 8 ms gives 1.5.
  state.counters["direct_ratio"] = markups / direct;
  state.counters["logged_calls"] = static_cast<double>(recorder->log.size());
}

void BM_DrawMarkups(benchmark::State& state) {
  DrawAgainstReplay(state, [](BenchHost& b, int n) { b.AddDistances(n, false); });
}
BENCHMARK(BM_DrawMarkups)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(6));

void BM_DrawMarkupsMixed(benchmark::State& state) {
  DrawAgainstReplay(state, [](BenchHost& b, int n) { b.AddMixed(n); });
}
BENCHMARK(BM_DrawMarkupsMixed)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(ks::bench::Brief(6));

void BM_Hover(benchmark::State& state) {
  BenchHost b;
  b.AddDistances(static_cast<int>(state.range(0)), false);
  b.host.Render();
  // The pointer stays at pixel (3, 765) in every iteration.
  for (auto _ : state) b.host.MouseNoMove(3, kHeight - 3);
}
BENCHMARK(BM_Hover)->Arg(1000)->Unit(benchmark::kMillisecond);

void WriteMarkups(IMarkupGraph* graph, const std::string& path) {
  VelXmlSerializer out(ks::ToUtf16(path).c_str());
  out.BeginElement(u"ks:MARKUPS", kVelXmlNamespaceUri);
  out.AddComment(u"Markup List");
  ks::ComPtr<IUnknown> markup;
  // The walk ends when the graph hands back null; an empty graph leaves just the comment inside
  // the root element.
  for (graph->GetFirst(&markup); markup; graph->GetNext(&markup)) {
    ks::ComPtr<IKS_Markup2> mk;
    markup->QueryInterface(ks::IidOf<IKS_Markup2>(), mk.PutVoid());
    ks::ComPtr<IUnknown> fragment;
    mk->GetXMLFragment(&fragment);
    ks::ComPtr<IKsXmlNode> node;
    fragment->QueryInterface(ks::IidOf<IKsXmlNode>(), node.PutVoid());
    out.AppendNode(node.Get());
  }
  out.EndElement();
}

// Walks the root's children and lets the graph turn each element into a markup, which is inserted
// only if one was made.
void ReadMarkups(IMarkupGraph* graph, const std::string& path) {
  ks::ComPtr<IKsXmlDocument> document;
  KsXmlCreateDocument(&document);
  VARIANT_BOOL ok = VARIANT_FALSE;
  document->load(ks::Bstr(ks::ToUtf16(path)), &ok);
  ks::ComPtr<IKsXmlElement> root;
  document->get_documentElement(&root);
  ks::ComPtr<IKsXmlNode> child;
  root->get_firstChild(&child);
  while (child) {
    LONG type = 0;
    child->get_nodeType(&type);
    // The comment that WriteMarkups puts first is also a child of the root, so nodes other than
    // elements are passed over.
    if (type == KSXML_ELEMENT_NODE) {
      ks::ComPtr<IUnknown> markup;
      graph->XmlParseMarkup(child.Get(), &markup);
      VARIANT_BOOL res;
      if (markup) graph->InsertMarkup(markup.Get(), &res);
    }
    // A separate pointer, because child is still the object being called while its sibling is
    // fetched.
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(&next);
    child = std::move(next);
  }
}

double Libxml2Parse(const std::string& path) {
  const Clock::time_point t = Clock::now();
  xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
  // Read before the tree is freed, so the baseline covers the parse alone.
  const double s = Seconds(t);
  xmlFreeDoc(doc);
  return s;
}

void BM_SaveMarkups(benchmark::State& state) {
  static const ks::bench::BenchFolder folder;
  const std::string path = folder.File("markups.xml");
  BenchHost b;
  b.AddDistances(static_cast<int>(state.range(0)), true);
  double saving = 0, parsing = 0;
  for (auto _ : state) {
    const Clock::time_point t = Clock::now();
    // The serializer is local to WriteMarkups, so its destruction falls within the timed span.
    WriteMarkups(b.host.Graph(), path);
    const double s = Seconds(t);
    saving += s;
    parsing += Libxml2Parse(path);
    state.SetIterationTime(s);
  }
  state.counters["libxml2_ratio"] = saving / parsing;
}
BENCHMARK(BM_SaveMarkups)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(3));

void BM_LoadMarkups(benchmark::State& state) {
  static const ks::bench::BenchFolder folder;
  const std::string path = folder.File("markups.xml");
  BenchHost b;
  b.AddDistances(static_cast<int>(state.range(0)), true);
  // Written here, untimed, so loading does not depend on BM_SaveMarkups having run.
  WriteMarkups(b.host.Graph(), path);
  double loading = 0, parsing = 0;
  VARIANT_BOOL ok;
  for (auto _ : state) {
    // Emptied before the clock starts. Without this each pass would add to the last, and three
    // passes would leave more than 30,000 markups.
    b.host.Graph()->Clear();
    b.host.Graph()->Init(b.host.Control(), nullptr, &ok);
    const Clock::time_point t = Clock::now();
    ReadMarkups(b.host.Graph(), path);
    const double s = Seconds(t);
    loading += s;
    parsing += Libxml2Parse(path);
    state.SetIterationTime(s);
  }
  // Counts what the last iteration left in the graph, so a shortfall against the argument shows
  // that elements were not read back.
  LONG count = 0;
  ks::ComPtr<IKS_Markups> markups;
  b.host.Graph()->QueryInterface(ks::IidOf<IKS_Markups>(), markups.PutVoid());
  if (markups) markups->get_Count(&count);
  state.counters["markups_read"] = count;
  state.counters["libxml2_ratio"] = loading / parsing;
}
BENCHMARK(BM_LoadMarkups)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(3));

}  // namespace
