// The 2D commands of the UI library on the real 2D control:
//   BM_Paste2DMarkup/N     N pastes of a copied measurement onto the shown
//                          page (Paste2DMarkupFromClipboard: the clipboard
//                          read, the markup made, moved, added and
//                          selected), against CreateMarkupXMLText, MoveBy
//                          and Markups.Add made directly on the same text
//                          (counter direct_ratio; goal at most 1.3).
//   BM_ShowOnlyDrawing/N   "show only" (42877) of one drawing on a page of
//                          N drawings, against SetVisible on each drawing
//                          of the page directly (counter direct_ratio; goal
//                          at most 1.2).
//   BM_2DMarkupTreeFill/N  SetViewerControl of the 2D markup tree to a page of
//                          N measurements (the tree rebuilt), against a walk
//                          of the page's markups reading each one's kind,
//                          changer and change date (counter walk_ratio; goal
//                          at most 2).
//   BM_2DMarkupDeleteAll/N the markup tree's delete all (32849, answered Yes)
//                          on N listed markups, against DeleteMarkupById on
//                          each id directly; the tree stays bound on both
//                          sides, so each MarkupDeleted removes its node,
//                          and both hold the control's drawing until the
//                          last deletion (the tree does; each deletion's
//                          redraw of every markup left would make either
//                          side's pass quadratic: some forty minutes)
//                          (counter direct_ratio; goal at most 1.5).
// The page is emptied between passes, outside the timed part. Both sides'
// time is the 2D control's repaint of the page's markups after each change:
// the paste selects the new markup too, which repaints once more.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/common/brief_run.h"
#include "bench/common/build_tree_environment.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/control_site.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/metafile_dc.h"
#include "platform/base/date_format.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "ui/src/helpers/plover_clipboard.h"
#include "ui/src/helpers/plover_lookups.h"
#include "ui/src/items2d/drawing_menu.h"
#include "ui/src/settings/ksui_settings.h"
#include "ui/src/trees/markup_tree_2d.h"
#include "viewer2d/iplover.h"
#include "viewer2d/iplv_doc_page.h"
#include "viewer2d/iplv_drawing.h"
#include "viewer2d/iplv_markup.h"
#include "viewer2d/plover_ids.h"

namespace {

using PloverClock = std::chrono::steady_clock;
double SecondsSince(PloverClock::time_point from) {
  return std::chrono::duration<double>(PloverClock::now() - from).count();
}

constexpr char16_t kMeasurement[] =
    u"<ks:MARKUP xmlns:ks='http://www.orvane.com/kestrane' TYPE='MeasurementMarkup' LTYPE='distance'>"
    u"<ks:POINTS><ks:PT>20 20</ks:PT><ks:PT>80 20</ks:PT></ks:POINTS></ks:MARKUP>";

// The 2D control in a window with one page shown, and the settings object.
class PloverBench {
 public:
  bool Start() {
    ks::bench::UseBuildTreeEnvironment();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"KsuiPloverBenchHost";
    RegisterClassExW(&wc);
    window_ = CreateWindowExW(0, u"KsuiPloverBenchHost", u"bench", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr,
                              nullptr, nullptr, nullptr);
    ksui::KsuiSettings& settings = ksui::KsuiSettings::Make();
    settings.Initialize(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(window_)));
    if (FAILED(CoCreateInstance(CLSID_Plover, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IPlover>(),
                                control.PutVoid())))
      return false;
    site_ = ks::MakeComObject<ks::ControlSite>(window_, RECT{0, 0, 320, 240});
    site_->Attach(control.Get());
    ks::ComPtr<IPlvDocPage> page;
    ks::ComPtr<IPlvDocPages> pages;
    if (FAILED(control->CreatePage(page.Put())) || FAILED(control->get_Pages(pages.Put())) || !pages ||
        FAILED(pages->Add(ks::Variant(static_cast<IDispatch*>(page.Get())))) ||
        FAILED(control->DisplayPageNumber(1)))
      return false;
    page->get_Markups(markups.Put());
    page->get_Drawings(drawings.Put());
    return markups && drawings;
  }
  ~PloverBench() {
    markups.Reset();
    drawings.Reset();
    if (site_) site_->Detach();
    control.Reset();
    if (window_) DestroyWindow(window_);
  }

  ks::ComPtr<IPlover> control;
  ks::ComPtr<IPlvMarkups> markups;
  ks::ComPtr<IPlvDrawings> drawings;
  HWND Window() const { return window_; }

 private:
  HWND window_ = nullptr;
  ks::ComPtr<ks::ControlSite> site_;
};

double DirectPastes(PloverBench& bench, const ks::Bstr& xml, int count) {
  const auto start = PloverClock::now();
  for (int i = 0; i < count; ++i) {
    ks::ComPtr<IDispatch> made;
    bench.control->CreateMarkupXMLText(xml.Get(), made.Put());
    ks::ComPtr<IPlvMarkup> markup;
    if (made) made->QueryInterface(ks::IidOf<IPlvMarkup>(), markup.PutVoid());
    if (!markup) continue;
    const auto offset = static_cast<float>(0.1 * (i + 1));
    markup->MoveBy(offset, offset);
    bench.markups->Add(ks::Variant(made.Get()));
  }
  return SecondsSince(start);
}

void BM_Paste2DMarkup(benchmark::State& state) {
  ks::ComInit com;
  PloverBench bench;
  if (!bench.Start()) {
    state.SkipWithError("the 2D control is not registered (run from the build's bin folder)");
    return;
  }
  ks::ComPtr<IDispatch> made;
  bench.control->CreateMarkupXMLText(ks::Bstr(kMeasurement).Get(), made.Put());
  ks::ComPtr<IPlvMarkup> original;
  if (made) made->QueryInterface(ks::IidOf<IPlvMarkup>(), original.PutVoid());
  bench.markups->Add(ks::Variant(made.Get()));
  ksui::MenuContext context;
  if (!original || !ksui::Copy2DMarkupToClipboard(&context, original.Get())) {
    state.SkipWithError("the measurement could not be copied");
    return;
  }
  const ks::Bstr xml(kMeasurement);
  const int count = static_cast<int>(state.range(0));
  double ours = 0, peer = 0;
  for (auto _ : state) {
    const auto start = PloverClock::now();
    for (int i = 0; i < count; ++i)
      benchmark::DoNotOptimize(ksui::Paste2DMarkupFromClipboard(&context, bench.control.Get(), 0));
    const double seconds = SecondsSince(start);
    ours += seconds;
    state.SetIterationTime(seconds);
    bench.markups->Clear();
    peer += DirectPastes(bench, xml, count);
    bench.markups->Clear();
  }
  state.counters["direct_ratio"] = ours / peer;
}
// Each paste repaints the page's markups, so a pass grows with the square of
// the pastes: a brief run takes 100.
BENCHMARK(BM_Paste2DMarkup)
    ->Apply([](benchmark::internal::Benchmark* b) { b->Arg(ks::bench::BriefRun() ? 100 : 1000); })
    ->Iterations(ks::bench::Brief(5))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

HENHMETAFILE SmallPicture() {
  RECT frame{0, 0, 2000, 1000};
  HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  Rectangle(recorder, 2, 2, 60, 30);
  return CloseEnhMetaFile(recorder);
}

double DirectShowOnly(PloverBench& bench, LONG shown) {
  const auto start = PloverClock::now();
  LONG count = 0;
  bench.drawings->get_Count(&count);
  for (LONG index = 1; index <= count; ++index) {
    ks::ComPtr<IPlvDrawing> drawing;
    bench.drawings->get_Item(index, drawing.Put());
    if (drawing) drawing->SetVisible(index == shown ? VARIANT_TRUE : VARIANT_FALSE);
  }
  return SecondsSince(start);
}

void BM_ShowOnlyDrawing(benchmark::State& state) {
  ks::ComInit com;
  PloverBench bench;
  if (!bench.Start()) {
    state.SkipWithError("the 2D control is not registered (run from the build's bin folder)");
    return;
  }
  ks::ComPtr<IPloverPrivate> maker = bench.control.As<IPloverPrivate>();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    ks::ComPtr<IKS_PaperSpace> made;
    if (FAILED(maker->CreateDrawingHMETAFILE(SmallPicture(), nullptr, made.Put())) || !made) break;
    bench.drawings->Add(ks::Variant(static_cast<IDispatch*>(made.Get())));
  }
  LONG added = 0;
  bench.drawings->get_Count(&added);
  if (added != count) {
    state.SkipWithError("the drawings were not made");
    return;
  }
  const LONG middle = count / 2;
  ks::ComPtr<IPlvDrawing> target;
  bench.drawings->get_Item(middle, target.Put());
  ksui::MenuContext context;
  ksui::DrawingMenu menu(&context, bench.control.Get(), target.Get());
  double ours = 0, peer = 0;
  for (auto _ : state) {
    const auto start = PloverClock::now();
    benchmark::DoNotOptimize(menu.ExecuteCommand(42877));
    const double seconds = SecondsSince(start);
    ours += seconds;
    state.SetIterationTime(seconds);
    peer += DirectShowOnly(bench, middle);
  }
  state.counters["direct_ratio"] = ours / peer;
}
// A brief run puts 50 drawings on the page: each one added repaints the
// page, so making 1,000 takes minutes.
BENCHMARK(BM_ShowOnlyDrawing)
    ->Arg(ks::bench::BriefRun() ? 50 : 1000)
    ->Iterations(ks::bench::Brief(20))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The 2D markup tree in place beside the control.
class MarkupTreeBench {
 public:
  explicit MarkupTreeBench(HWND window) {
    tree = ks::MakeComObject<ksui::Ksui2DMarkupTree>();
    site_ = ks::MakeComObject<ks::ControlSite>(window, RECT{0, 0, 300, 240});
    site_->Attach(static_cast<IOleObject*>(tree.Get()));
  }
  ~MarkupTreeBench() {
    tree->SetViewerControl(nullptr);
    site_->Detach();
  }
  ks::ComPtr<ksui::Ksui2DMarkupTree> tree;

 private:
  ks::ComPtr<ks::ControlSite> site_;
};

// N measurements on the shown page, added with the control's drawing
// frozen (each addition would repaint the page).
bool AddMeasurements(PloverBench& bench, int count) {
  const ks::Bstr xml(kMeasurement);
  bench.control->FreezeRefresh(VARIANT_TRUE);
  for (int i = 0; i < count; ++i) {
    ks::ComPtr<IDispatch> made;
    bench.control->CreateMarkupXMLText(xml.Get(), made.Put());
    if (made) bench.markups->Add(ks::Variant(made.Get()));
  }
  bench.control->FreezeRefresh(VARIANT_FALSE);
  LONG added = 0;
  bench.markups->get_Count(&added);
  return added == count;
}

// What the tree reads of each markup, without the tree.
double WalkMarkups(PloverBench& bench) {
  const auto start = PloverClock::now();
  LONG count = 0;
  bench.markups->get_Count(&count);
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IPlvMarkup> markup;
    bench.markups->get_Item(i, markup.Put());
    if (!markup) continue;
    benchmark::DoNotOptimize(ksui::Get2DMarkupKind(markup.Get()));
    ks::Bstr changer;
    markup->GetChangerName(changer.Out());
    LONG year = 0, month = 0, day = 0, hour = 0, minutes = 0, seconds = 0;
    markup->GetLastChangeDate(&year, &month, &day, &hour, &minutes, &seconds);
    SYSTEMTIME time{static_cast<WORD>(year), static_cast<WORD>(month), 0, static_cast<WORD>(day),
                    static_cast<WORD>(hour), static_cast<WORD>(minutes), static_cast<WORD>(seconds), 0};
    WCHAR date[255], clock[255];
    GetDateFormatW(LOCALE_USER_DEFAULT, 0, &time, nullptr, date, 255);
    GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &time, nullptr, clock, 255);
    benchmark::DoNotOptimize(date[0] + clock[0]);
  }
  return SecondsSince(start);
}

void BM_2DMarkupTreeFill(benchmark::State& state) {
  ks::ComInit com;
  PloverBench bench;
  if (!bench.Start()) {
    state.SkipWithError("the 2D control is not registered (run from the build's bin folder)");
    return;
  }
  const int count = static_cast<int>(state.range(0));
  if (!AddMeasurements(bench, count)) {
    state.SkipWithError("the measurements were not made");
    return;
  }
  MarkupTreeBench trees(bench.Window());
  double ours = 0, peer = 0;
  for (auto _ : state) {
    const auto start = PloverClock::now();
    trees.tree->SetViewerControl(bench.control.Get());
    const double seconds = SecondsSince(start);
    ours += seconds;
    state.SetIterationTime(seconds);
    peer += WalkMarkups(bench);
  }
  if (trees.tree->Items()->ChildCount(trees.tree->Root()) != count) state.SkipWithError("the tree lists too few");
  state.counters["walk_ratio"] = ours / peer;
}
BENCHMARK(BM_2DMarkupTreeFill)
    ->Arg(ks::bench::BriefRun() ? 100 : 10000)
    ->Iterations(ks::bench::Brief(5))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_2DMarkupDeleteAll(benchmark::State& state) {
  ks::ComInit com;
  PloverBench bench;
  if (!bench.Start()) {
    state.SkipWithError("the 2D control is not registered (run from the build's bin folder)");
    return;
  }
  const int count = static_cast<int>(state.range(0));
  MarkupTreeBench trees(bench.Window());
  double ours = 0, peer = 0;
  for (auto _ : state) {
    if (!AddMeasurements(bench, count)) {
      state.SkipWithError("the measurements were not made");
      return;
    }
    trees.tree->SetViewerControl(bench.control.Get());
    auto start = PloverClock::now();
    {
      ks::ui::ModalScript answers;
      answers.AnswerMessageBox(IDYES);
      trees.tree->DeleteAllMarkups();
    }
    const double seconds = SecondsSince(start);
    ours += seconds;
    state.SetIterationTime(seconds);

    AddMeasurements(bench, count);
    trees.tree->SetViewerControl(bench.control.Get());
    std::vector<LONG> ids;
    for (LONG i = 1; i <= count; ++i) {
      ks::ComPtr<IPlvMarkup> markup;
      bench.markups->get_Item(i, markup.Put());
      LONG id = 0;
      if (markup) markup->GetID(&id);
      ids.push_back(id);
    }
    start = PloverClock::now();
    bench.control->FreezeRefresh(VARIANT_TRUE);
    for (LONG id : ids) ksui::DeleteMarkupById(bench.control.Get(), id);
    bench.control->FreezeRefresh(VARIANT_FALSE);
    bench.control->Refresh();
    peer += SecondsSince(start);
  }
  if (trees.tree->Items()->ChildCount(trees.tree->Root()) != 0) state.SkipWithError("nodes were left");
  state.counters["direct_ratio"] = ours / peer;
}
BENCHMARK(BM_2DMarkupDeleteAll)
    ->Arg(ks::bench::BriefRun() ? 100 : 10000)
    ->Iterations(ks::bench::Brief(3))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
