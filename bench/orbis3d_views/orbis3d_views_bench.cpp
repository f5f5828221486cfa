// The captured views' costs on the real kernel (no renderer).
//
// BM_TransitionStep/N: one step of OX_State::Interpolate between two views
//   of N node entries each (transforms, colours, transparency), against
//   the same scene-link calls replayed directly in the same run. Goals:
//   direct_ratio at most 1.2; the 10000 step at most 12 times the 1000 step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/build_tree_environment.h"
#include "kernel/iscenegraph3.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/views/ox_state.h"

namespace {

using Clock = std::chrono::steady_clock;

double ViewsBenchSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Members are built in declaration order, so the environment is set, then COM started, then the
// scene link made; reordering them would break that chain. One instance serves both sizes of the
// benchmark.
struct ViewsBenchScene {
  // Set before the kernel starts: the whole program's sessions share it.
  bool environment = (ks::bench::UseBuildTreeEnvironment(), true);
  ks::ComInit com;
  OX_SceneGraph3 link;
  // Internal ids of the parts made so far; entry i belongs to the part named "P" plus i, and
  // entries are never removed.
  std::vector<int> nodes;

  // Grows the scene to `count` part instances of one triangle each.
  void Grow(size_t count) {
    ISceneGraph3* kernel = link.Kernel3();
    // Only the shortfall is made: after the 1000 run, the 10000 run adds 9000 parts. Without a
    // kernel the loop never starts, and the caller sees too few nodes and skips.
    while (kernel && nodes.size() < count) {
      int part = 0, err = 0, element = 0;
      ks::Bstr instance;
      double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
      const std::u16string name = u"P" + ks::ToUtf16(std::to_string(nodes.size()));
      kernel->CreatePartInstanceWithProperties(ks::Bstr(u"0"), instance.Out(), ks::Bstr(name.c_str()), nullptr, m,
                                               VARIANT_TRUE, &err);
      kernel->CreatePart(instance, &part, &err);
      kernel->BeginTriMesh(part, &err);
      float p[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
      kernel->AddTriangle3P(part, p, &err);
      kernel->EndTriMesh(part, &element, &err);
      // The kernel names the instance by a string, while the views and the link's setters take an
      // integer id, so it is translated once here, outside the timing.
      nodes.push_back(link.GetInternalIdFromGuid(instance.Get(), 0));
    }
  }
};

ViewsBenchScene& ViewsBenchTheScene() {
  static ViewsBenchScene* scene = new ViewsBenchScene;  // outlives the benchmarks
  return *scene;
}

// Gives entry i its values from `shift`: 1.0 yields translation (1, i, 0), red 0.1 and
// transparency 0.05, while 9.0 yields (9, i, 0), 0.9 and 0.45. `count` must not exceed the size of
// `nodes`.
void ViewsBenchFill(OX_State& state, const std::vector<int>& nodes, size_t count, double shift) {
  for (size_t i = 0; i < count; ++i) {
    OX_GeometryState entry;
    entry.SetNodeId(nodes[i]);
    entry.Translate(shift, double(i), 0);
    entry.Rotate(0, 0, 1, shift * 0.1);
    entry.SetExternalColor(GL_Color(float(shift / 10), 0.5f, 0.25f));
    entry.SetTransparency(float(shift / 20));
    state.AddGeometryState(entry);
  }
}

void BM_TransitionStep(benchmark::State& state) {
  ViewsBenchScene& s = ViewsBenchTheScene();
  const size_t count = size_t(state.range(0));
  s.Grow(count);
  if (s.nodes.size() < count) return state.SkipWithError("the kernel scene could not be made");
  OX_State from, to, between;
  ViewsBenchFill(from, s.nodes, count, 1.0);
  ViewsBenchFill(to, s.nodes, count, 9.0);
  const double t = 0.37;
  auto throughState = [&] { between.Interpolate(t, from, to, &s.link, nullptr); };
  // Pairs the entries by index, which works because both states were filled from the same node
  // list in the same order. At t = 0.37 the transparency sent is 0.63 x 0.05 + 0.37 x 0.45 =
  // 0.198.
  auto direct = [&] {
    const auto& a = from.GeometryStates();
    const auto& b = to.GeometryStates();
    for (size_t i = 0; i < count; ++i) {
      const int node = a[i]->GetNodeId();
      s.link.SetExplodeTransform(node, GP_Transform<double>::Interpolate(a[i]->GetTransform(), b[i]->GetTransform(), t));
      s.link.SetTransparency(node, float((1 - t) * a[i]->GetTransparency() + t * b[i]->GetTransparency()));
      s.link.SetColor(node, GL_Color::Blend(*a[i]->GetExternalColor(), *b[i]->GetExternalColor(), t));
    }
  };
  // One untimed pass of each, so first-use costs stay out of both totals.
  throughState();
  direct();
  double stateSeconds = 0, directSeconds = 0;
  // The order flips every iteration, so neither side always gains from running second.
  bool stateFirst = true;
  for (auto _ : state) {
    double one = 0;
    Clock::time_point start = Clock::now();
    if (stateFirst) {
      throughState();
      one = ViewsBenchSince(start);
      start = Clock::now();
      direct();
      directSeconds += ViewsBenchSince(start);
    } else {
      direct();
      directSeconds += ViewsBenchSince(start);
      start = Clock::now();
      throughState();
      one = ViewsBenchSince(start);
    }
    stateFirst = !stateFirst;
    stateSeconds += one;
    state.SetIterationTime(one);
  }
  // Only the state's step is reported as iteration time; the direct calls show up in these
  // counters alone.
  state.counters["direct_ratio"] = directSeconds > 0 ? stateSeconds / directSeconds : 0;
  state.counters["direct_ms"] = 1000 * directSeconds / double(state.iterations());
}
BENCHMARK(BM_TransitionStep)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
