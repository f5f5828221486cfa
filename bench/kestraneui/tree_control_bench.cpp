// Our tree control, as the assembly tree fills and shows it:
//   BM_TreeInsert/N   N items under one top item, each with a check box in
//                     its first cell, a caption, a picture and its data, in
//                     one update bracket, against the same records pushed
//                     into a std::vector (counter vector_ratio; goal at
//                     most 4).
//   BM_TreePaint/N    one paint of the control's window with the N items
//                     expanded and scrolled to the middle (real_time goal
//                     at most 5 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/common/brief_run.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/tree_control.h"
#include "platform/ui/window.h"

// Named: the names stay apart from the other benchmarks' in a unity build.
namespace tree_bench {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

struct Record {
  std::u16string caption;
  int check;
  int picture;
  intptr_t data;
};

HWND TreeWindow() {
  return CreateWindowExW(0, ks::ui::kTreeControlClass, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 260, 600, nullptr,
                         nullptr, nullptr, nullptr);
}

void Fill(ks::ui::TreeControl& tree, int count) {
  ks::ui::TreeItems& items = *tree.Items();
  tree.BeginUpdate();
  const ks::ui::TreeItem top = items.AddItem(u"Scene");
  for (int i = 0; i < count; ++i) {
    const ks::ui::TreeItem item = items.InsertItem(top, i + 1, u"Part instance");
    items.SetCellHasCheckBox(item, 0, true);
    items.SetCellState(item, 0, 1);
    items.SetCellImage(item, 0, 6);
  }
  items.ExpandItem(top, true);
  tree.EndUpdate();
}

void BM_TreeInsert(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  double tree = 0, vector = 0;
  for (auto _ : state) {
    HWND window = TreeWindow();
    ks::ui::TreeControl* control = ks::ui::TreeControlOf(window);
    if (!control) {
      state.SkipWithError("no tree control");
      return;
    }
    auto start = Clock::now();
    Fill(*control, count);
    const double took = Seconds(start);
    tree += took;
    state.SetIterationTime(took);
    DestroyWindow(window);

    start = Clock::now();
    std::vector<Record> records;
    records.push_back({u"Scene", 1, 5, 0});
    for (int i = 0; i < count; ++i) records.push_back({u"Part instance", 1, 6, i + 1});
    benchmark::DoNotOptimize(records.data());
    vector += Seconds(start);
  }
  state.counters["vector_ratio"] = tree / vector;
}
BENCHMARK(BM_TreeInsert)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(5));

void BM_TreePaint(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  HWND window = TreeWindow();
  ks::ui::TreeControl* control = ks::ui::TreeControlOf(window);
  if (!control) {
    state.SkipWithError("no tree control");
    return;
  }
  control->Columns().Add(u"Name");
  control->Columns().Column(0)->SetWidth(254);
  Fill(*control, count);
  control->ScrollToRow(count / 2);
  if (control->TopRow() != count / 2) state.SkipWithError("the tree did not scroll to the middle");
  UpdateWindow(window);
  for (auto _ : state) {
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
  }
  DestroyWindow(window);
}
BENCHMARK(BM_TreePaint)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(ks::bench::BriefMinTime(0.5));

}  // namespace tree_bench
