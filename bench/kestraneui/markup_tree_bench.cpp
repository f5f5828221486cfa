// The 3D markup tree on the real 3D control with N distances and notes
// (half each) made from their scene descriptions and put into the scene:
//   BM_MarkupTreeFill/N   SetViewerControl to a filled tree, against a walk
//                         of the markups (SceneGetFirstMarkup,
//                         SceneGetNextMarkup) reading each one's text,
//                         changer and change date (counter walk_ratio; goal
//                         at most 2).
//   BM_MarkupEvents/N     N UpdateMarkup, then N MarkupDelete events on the
//                         bound tree, against SceneGetMarkup and a text
//                         read per markup (counter walk_ratio; goal at
//                         most 2). The nodes are found through the tree's
//                         index, so neither event walks a group.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/common/brief_run.h"
#include "bench/kestraneui/part_scene.h"
#include "markups/iks_markup.h"
#include "platform/com/bstr.h"
#include "platform/com/control_site.h"
#include "ui/src/helpers/markup_access.h"
#include "ui/src/helpers/ui_texts.h"
#include "ui/src/trees/markup_tree_3d.h"

namespace markup_tree_bench {
namespace {

using Clock = std::chrono::steady_clock;
// Gives fractional seconds, so 250 ms comes back as 0.25. SetIterationTime expects seconds; the
// millisecond unit at the registrations only changes how results are printed.
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Even numbers give a distance and odd ones a note, laid out in rows of 100: markup 205 is a note
// at "5 2 0", markup 206 a distance from "6 2 0" to "3 4 0".
std::string MarkupXml(int i) {
  const std::string at = std::to_string(i % 100) + " " + std::to_string(i / 100) + " 0";
  if (i % 2)
    return "<ks:MARKUP xmlns:ks=\"http://www.orvane.com/kestrane\" TYPE=\"note\" VISIBLE=\"True\">"
           "<ks:POINT>" + at + "</ks:POINT><ks:BASEVECTOR>1 0 0</ks:BASEVECTOR><ks:UPVECTOR>0 1 0</ks:UPVECTOR>"
           "<ks:POSITION>" + at + "</ks:POSITION><ks:TEXT>note " +
           std::to_string(i) + "</ks:TEXT></ks:MARKUP>";
  return "<ks:MARKUP xmlns:ks=\"http://www.orvane.com/kestrane\" TYPE=\"distance\" VISIBLE=\"True\" UNITS=\" mm\" "
         "DECIMALS=\"2\"><ks:FIRST>" + at + "</ks:FIRST><ks:SECOND>3 4 0</ks:SECOND><ks:POSITION>" + at +
         "</ks:POSITION></ks:MARKUP>";
}

// The scene with `count` markups and the tree beside the control.
struct MarkupScene {
  // Stops at the first failure with scene.error set, and tree and site may then still be null.
  // Callers must test scene.error before they touch the tree.
  explicit MarkupScene(int count) : scene(1) {
    if (scene.error) return;
    // Nothing here turns this back, so the insertions and both timed sides run under the same
    // setting.
    scene.control->put_SuspendDrawing(VARIANT_TRUE);
    for (int i = 0; i < count; ++i) {
      ks::ComPtr<IUnknown> made;
      scene.control->SceneCreateMarkupXML(ks::Bstr::FromUtf8(MarkupXml(i)).Get(), made.Put());
      ks::ComPtr<IKS_Markup> markup;
      if (made) made->QueryInterface(ks::IidOf<IKS_Markup>(), markup.PutVoid());
      // A failed creation leaves markup null, so this one test covers creation, the interface
      // query and the insertion.
      if (!markup || FAILED(scene.control->SceneInsertMarkup(markup.Get()))) {
        scene.error = "the markups were not made";
        return;
      }
      LONG id = 0;
      markup->GetID(&id);
      ids.push_back(id);
      ks::ComPtr<IDispatch> asEvent;
      markup->QueryInterface(ks::IidOf<IDispatch>(), asEvent.PutVoid());
      // ids and markups are filled together, so the same index names the same markup in both.
      markups.push_back(asEvent);
    }
    tree = ks::MakeComObject<ksui::Ksui3DMarkupTree>();
    site = ks::MakeComObject<ks::ControlSite>(scene.window, RECT{0, 0, 260, 240});
    if (FAILED(site->Attach(static_cast<IKsui3DMarkupTree*>(tree.Get()))) || !tree->Tree())
      scene.error = "the tree could not be activated";
  }
  // The tree lets go of the control before its site is detached, while the scene still holds the
  // control. The null tests cover a constructor that returned early.
  ~MarkupScene() {
    if (tree) tree->SetViewerControl(nullptr);
    if (site) site->Detach();
    tree.Reset();
  }
  MarkupScene(const MarkupScene&) = delete;
  MarkupScene& operator=(const MarkupScene&) = delete;
  int Listed() {
    return tree->Items()->ChildCount(tree->NotesGroup()) + tree->Items()->ChildCount(tree->DimensionsGroup());
  }

  // Declared first so that it is destroyed last: its window, control and COM apartment must
  // outlive the markup pointers, the tree and the site.
  ksui_bench::PartScene scene;
  std::vector<LONG> ids;
  std::vector<ks::ComPtr<IDispatch>> markups;  // as the MarkupDelete event names them
  ks::ComPtr<ksui::Ksui3DMarkupTree> tree;
  ks::ComPtr<ks::ControlSite> site;
};

// What the fill reads of each markup, without the tree.
double WalkMarkups(IOrbis* control) {
  const auto start = Clock::now();
  ks::ComPtr<IUnknown> next;
  control->SceneGetFirstMarkup(next.Put());
  while (next) {
    ks::ComPtr<IKS_Markup> markup;
    ks::ComPtr<IKS_Markup2> markup2;
    next->QueryInterface(ks::IidOf<IKS_Markup>(), markup.PutVoid());
    next->QueryInterface(ks::IidOf<IKS_Markup2>(), markup2.PutVoid());
    // The text is read through the first interface, the changer and date through the second; a
    // markup lacking either is passed over.
    if (markup && markup2) {
      ks::wstring text;
      benchmark::DoNotOptimize(ksui::GetMarkupText(markup.Get(), text));
      ks::Bstr changer;
      markup2->GetChangerName(changer.Out());
      int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
      markup2->GetLastChangeDate(&y, &mo, &d, &h, &mi, &s);
      // The date is also turned into text, so the walk bears the cost of formatting and not just
      // of reading.
      benchmark::DoNotOptimize(ksui::ChangeDateText(y, mo, d, h, mi, s));
    }
    // Emptied before the next call, so a call that hands back nothing ends the loop.
    next.Reset();
    control->SceneGetNextMarkup(next.Put());
  }
  return Seconds(start);
}

void BM_MarkupTreeFill(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  MarkupScene bound(count);
  if (bound.scene.error) {
    state.SkipWithError(bound.scene.error);
    return;
  }
  double ours = 0, peer = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    bound.tree->SetViewerControl(bound.scene.control.Get());
    const double seconds = Seconds(start);
    ours += seconds;
    state.SetIterationTime(seconds);
    peer += WalkMarkups(bound.scene.control.Get());
  }
  // Each pass binds the same control again, so this also shows that a refill replaces the old
  // nodes: after five passes over 10000 markups the count must be 10000, not 50000.
  if (bound.Listed() != count) state.SkipWithError("the tree lists too few");
  // Both sums cover the same passes, so 150 ms against 100 ms gives 1.5.
  state.counters["walk_ratio"] = ours / peer;
}
BENCHMARK(BM_MarkupTreeFill)
    ->Arg(ks::bench::BriefRun() ? 100 : 10000)
    ->Iterations(ks::bench::Brief(5))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

double LookUps(IOrbis* control, const std::vector<LONG>& ids) {
  const auto start = Clock::now();
  for (LONG id : ids) {
    ks::ComPtr<IUnknown> found;
    control->SceneGetMarkup(id, found.Put());
    ks::ComPtr<IKS_Markup> markup;
    if (found) found->QueryInterface(ks::IidOf<IKS_Markup>(), markup.PutVoid());
    ks::wstring text;
    if (markup) benchmark::DoNotOptimize(ksui::GetMarkupText(markup.Get(), text));
  }
  return Seconds(start);
}

void BM_MarkupEvents(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  MarkupScene bound(count);
  if (bound.scene.error) {
    state.SkipWithError(bound.scene.error);
    return;
  }
  double ours = 0, peer = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The previous pass removed the nodes, so the tree is filled again before its events. The
    // pause keeps that out of the library's clocks, and the manual time starts only afterwards.
    bound.tree->SetViewerControl(bound.scene.control.Get());
    state.ResumeTiming();
    const auto start = Clock::now();
    // Updates come first because they need nodes that the deletions then remove. The handlers are
    // called directly, without asking the control to delete anything.
    for (LONG id : bound.ids) bound.tree->OnUpdateMarkup(id);
    for (const ks::ComPtr<IDispatch>& markup : bound.markups) bound.tree->OnMarkupDelete(markup.Get());
    const double seconds = Seconds(start);
    ours += seconds;
    state.SetIterationTime(seconds);
    // One look-up and read per markup stands against two events: for 10000 markups, 10000 reads
    // against 20000 handler calls.
    peer += LookUps(bound.scene.control.Get(), bound.ids);
  }
  if (bound.Listed() != 0) state.SkipWithError("the deletions left nodes");
  state.counters["walk_ratio"] = ours / peer;
}
BENCHMARK(BM_MarkupEvents)
    ->Arg(ks::bench::BriefRun() ? 100 : 10000)
    ->Iterations(ks::bench::Brief(5))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace markup_tree_bench
