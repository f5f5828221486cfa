// The 3D assembly tree on scenes read by the sample importer into the real
// 3D control (N instances of one box part, a hundred to an assembly):
//   BM_AsmTreeRebuild/N  SetViewerControl until the tree is usable, against
//                        libxml2 parsing the same structure text
//                        (xmlReadMemory; counter libxml2_ratio; goal at most 5;
//                        structure_text_ms: the 3D control writing the text,
//                        part of each rebuild).
//   BM_RefreshAll/N      the refresh of every item that UpdatePartElement("0",
//                        0) runs, against SceneGetKSNodeFromID, Name and
//                        GetVisibilityStatus on each item's pair directly
//                        (counter node_calls_ratio; goal at most 1.5).
//   BM_HandOver/N        one hand-over with every part instance selected,
//                        against SceneGetKSNodeFromID and Hilight(true) on
//                        each of them directly (counter direct_ratio; goal
//                        at most 1.5).
// A brief run takes the smallest scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include <libxml/parser.h>

#include "bench/common/brief_run.h"
#include "bench/kestraneui/part_scene.h"
#include "platform/com/bstr.h"
#include "platform/com/control_site.h"
#include "ui/src/trees/asm_tree.h"

namespace asm_tree_bench {
namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The scene with the tree in a pane of its window, bound.
struct TreeScene {
  explicit TreeScene(int parts) : scene(parts) {
    if (scene.error) return;
    tree = ks::MakeComObject<ksui::Ksui3DAsmTree>();
    site = ks::MakeComObject<ks::ControlSite>(scene.window, RECT{0, 0, 260, 240});
    if (FAILED(site->Attach(static_cast<IKsui3DAsmTree*>(tree.Get()))) || !tree->Tree()) {
      scene.error = "the tree could not be activated";
      return;
    }
    tree->SetViewerControl(scene.control.Get());
  }
  ~TreeScene() {
    if (site) site->Detach();
    tree.Reset();
  }
  TreeScene(const TreeScene&) = delete;
  TreeScene& operator=(const TreeScene&) = delete;

  ksui_bench::PartScene scene;
  ks::ComPtr<ksui::Ksui3DAsmTree> tree;
  ks::ComPtr<ks::ControlSite> site;
};

double ParseOnly(const std::string& text) {
  const auto start = Clock::now();
  xmlDoc* document = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, XML_PARSE_NONET);
  benchmark::DoNotOptimize(document);
  xmlFreeDoc(document);
  return Seconds(start);
}

void BM_AsmTreeRebuild(benchmark::State& state) {
  TreeScene bound(static_cast<int>(state.range(0)));
  if (bound.scene.error) {
    state.SkipWithError(bound.scene.error);
    return;
  }
  ks::Bstr structure;
  const auto asked = Clock::now();
  bound.scene.control->SceneGetAssemblyTreeStructureXML(structure.Out());
  // The 3D control's own share of each rebuild: writing the structure text.
  state.counters["structure_text_ms"] = Seconds(asked) * 1000;
  const std::string text = structure.Utf8();
  double ours = 0, peer = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    bound.tree->SetViewerControl(bound.scene.control.Get());
    const double seconds = Seconds(start);
    ours += seconds;
    peer += ParseOnly(text);
    state.SetIterationTime(seconds);
  }
  state.counters["items"] = bound.tree->ItemCount();
  state.counters["libxml2_ratio"] = ours / peer;
}
BENCHMARK(BM_AsmTreeRebuild)
    ->ArgsProduct({ks::bench::BriefSizes({1000, 100000})})
    ->Iterations(ks::bench::Brief(3))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The peer: the node calls of the refresh, on each item's pair.
double NodeCalls(IOrbis* control, const std::vector<std::pair<ks::Bstr, LONG>>& pairs) {
  const auto start = Clock::now();
  for (const auto& [guid, element] : pairs) {
    ks::ComPtr<IKS_Node> node;
    control->SceneGetKSNodeFromID(guid.Get(), element, node.Put());
    if (!node) continue;
    ks::Bstr name;
    node->get_Name(name.Out());
    KS_VisibilityStatus status{};
    node->GetVisibilityStatus(&status);
  }
  return Seconds(start);
}

void BM_RefreshAll(benchmark::State& state) {
  TreeScene bound(static_cast<int>(state.range(0)));
  if (bound.scene.error) {
    state.SkipWithError(bound.scene.error);
    return;
  }
  ks::ui::TreeItems& items = *bound.tree->Tree()->Items();
  std::vector<std::pair<ks::Bstr, LONG>> pairs;
  for (int i = 0; i < items.ItemCount(); ++i)
    if (ksui::SceneNodeData* data = bound.tree->SceneData(items.ItemByIndex(i)))
      pairs.emplace_back(ks::Bstr(data->instanceGuid), data->elementId);
  double ours = 0, peer = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    bound.tree->RefreshItem(u"0", 0, true);
    const double seconds = Seconds(start);
    ours += seconds;
    peer += NodeCalls(bound.scene.control.Get(), pairs);
    state.SetIterationTime(seconds);
  }
  state.counters["node_calls_ratio"] = ours / peer;
}
BENCHMARK(BM_RefreshAll)
    ->ArgsProduct({ks::bench::BriefSizes({1000, 100000})})
    ->Iterations(ks::bench::Brief(3))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

double DirectHighlights(IOrbis* control, const std::vector<ks::Bstr>& guids) {
  const auto start = Clock::now();
  for (const ks::Bstr& guid : guids) {
    ks::ComPtr<IKS_Node> node;
    control->SceneGetKSNodeFromID(guid.Get(), 0, node.Put());
    if (node) node->Hilight(VARIANT_TRUE);
  }
  return Seconds(start);
}

void BM_HandOver(benchmark::State& state) {
  TreeScene bound(static_cast<int>(state.range(0)));
  if (bound.scene.error) {
    state.SkipWithError(bound.scene.error);
    return;
  }
  ks::ui::TreeItems& items = *bound.tree->Tree()->Items();
  std::vector<ks::Bstr> guids;
  for (const ks::wstring& guid : bound.scene.guids) {
    items.SelectItem(bound.tree->FindItem(guid, 0), true);
    guids.emplace_back(guid);
  }
  bound.tree->HandOverSelection();  // the first highlights on neither side's account
  double ours = 0, peer = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    bound.tree->HandOverSelection();
    const double seconds = Seconds(start);
    ours += seconds;
    peer += DirectHighlights(bound.scene.control.Get(), guids);
    state.SetIterationTime(seconds);
  }
  state.counters["direct_ratio"] = ours / peer;
}
BENCHMARK(BM_HandOver)
    ->ArgsProduct({ks::bench::BriefSizes({1000, 10000})})
    ->Iterations(ks::bench::Brief(3))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace asm_tree_bench
