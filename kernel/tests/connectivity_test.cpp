// A part's edge chains: what the elements hand over, how the builder links
// chains and branches, and how a build yields to the busy count, to a
// change of the part and to the part's destruction.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <map>
#include <random>
#include <thread>

#include "kernel/mesh/vantre_normal_table.h"
#include "kernel/src/point_tolerance.h"
#include "kernel/src/vantre_connectivity_builder.h"
#include "kernel/src/vantre_part.h"
#include "platform/base/clock.h"

namespace {

VantreVector P(float x, float y, float z = 0) { return VantreVector::Point(x, y, z); }

void AddPolyLine(VantrePart& part, std::initializer_list<VantreVector> points) {
  ASSERT_TRUE(part.BeginPolyLine());
  for (const VantreVector& p : points) {
    const float xyz[3] = {p.x, p.y, p.z};
    part.AddPolyLinePoint(xyz);
  }
  int id = 0;
  part.EndPolyLine(id);
}

std::shared_ptr<VantreEdgeGraph> Build(VantrePart& part) {
  VantreScanControl control;
  part.BuildConnectivity(control);
  return part.edgeGraph();
}

// Segments held by all chains: each once whatever chain holds it.
size_t Segments(const VantreEdgeGraph& graph) {
  size_t n = 0;
  for (size_t i = 0; i < graph.size(); ++i) n += graph.node(i).points.size() - 1;
  return n;
}

// Waits (in real time, bounded) until a thread is inside a clock wait.
bool AWaiterAppears(ks::TestClock& clock) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (clock.Waiters() == 0) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::yield();
  }
  return true;
}

TEST(ConnectivityTest, AClosedLoopIsOneSeedRepeatingItsFirstPoint) {
  VantrePart part(1);
  AddPolyLine(part, {P(0, 0), P(1, 0), P(1, 1), P(0, 1), P(0, 0)});
  auto graph = Build(part);
  ASSERT_TRUE(graph);
  ASSERT_EQ(graph->seeds().size(), 1u);
  EXPECT_EQ(graph->size(), 1u);
  EXPECT_EQ(graph->seeds()[0]->points.size(), 5u);
  EXPECT_TRUE(graph->seeds()[0]->points.front().IsEqual(graph->seeds()[0]->points.back()));
}

TEST(ConnectivityTest, AJunctionEndsTheSeedAndLinksTwoBranches) {
  VantrePart part(1);
  const VantreVector junction = P(0, 0);
  AddPolyLine(part, {P(-1, 0), junction});
  AddPolyLine(part, {junction, P(1, 0)});
  AddPolyLine(part, {junction, P(0, 1)});
  auto graph = Build(part);
  ASSERT_TRUE(graph);
  ASSERT_EQ(graph->seeds().size(), 1u);
  ASSERT_EQ(graph->size(), 3u);
  VantreEdgeNode& seed = *graph->seeds()[0];
  EXPECT_EQ(seed.points.size(), 2u);
  for (size_t i = 0; i < 3; ++i) {
    VantreEdgeNode& chain = graph->node(i);
    for (size_t j = 0; j < 3; ++j) {
      if (i != j) {
        EXPECT_TRUE(chain.IsLinked(&graph->node(j))) << i << " - " << j;
      }
    }
  }
  for (size_t i = 1; i < 3; ++i) EXPECT_TRUE(graph->node(i).points.front().IsEqual(junction));
  EXPECT_EQ(Segments(*graph), 3u);
}

TEST(ConnectivityTest, MeshesHandOverBordersAndCreasesAndSharedEdgesAreHeldOnce) {
  VantreNormalTable table;
  struct Case {
    const char* name;
    std::vector<std::vector<std::array<float, 9>>> meshes;
    size_t segments;
  } cases[] = {
      {"two triangles, smooth shared edge", {{{0, 0, 0, 1, 0, 0, 1, 1, 0}, {0, 0, 0, 1, 1, 0, 0, 1, 0}}}, 4},
      {"two triangles, sharp shared edge", {{{0, 0, 0, 1, 0, 0, 1, 1, 0}, {0, 0, 0, 1, 1, 0, 0, 0, 1}}}, 5},
      {"one edge in two meshes", {{{0, 0, 0, 1, 0, 0, 1, 1, 0}}, {{0, 0, 0, 1, 1, 0, 0, 1, 0}}}, 5},
  };
  for (const Case& c : cases) {
    VantrePart part(1);
    part.SetNormalTable(&table);
    for (const auto& mesh : c.meshes) {
      ASSERT_TRUE(part.BeginTriMesh());
      for (const auto& t : mesh) part.AddTriangle3P(t.data());
      int id = 0;
      part.EndTriMesh(id);
    }
    auto graph = Build(part);
    ASSERT_TRUE(graph) << c.name;
    EXPECT_EQ(Segments(*graph), c.segments) << c.name;
  }
}

TEST(ConnectivityTest, PointsJoinWithinTheToleranceButOnlyUnderOneKey) {
  ScopedVantrePointTolerance coarse(0.001f);
  VantrePart sameKey(1);
  AddPolyLine(sameKey, {P(0, 0), P(0.5f, 0)});
  AddPolyLine(sameKey, {P(0.5004f, 0), P(0.7f, 0)});
  auto joined = Build(sameKey);
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->size(), 1u);
  EXPECT_EQ(joined->seeds()[0]->points.size(), 3u);

  VantrePart otherKeys(2);  // ceil(0.99999) = 1, ceil(1.00001) = 2
  AddPolyLine(otherKeys, {P(0, 0), P(0.99999f, 0)});
  AddPolyLine(otherKeys, {P(1.00001f, 0), P(2, 0)});
  auto apart = Build(otherKeys);
  ASSERT_TRUE(apart);
  EXPECT_EQ(apart->seeds().size(), 2u);
}

// The grid index must give exactly the chains of comparing every edge.
TEST(ConnectivityTest, TheIndexedBuildMatchesTheLiteralOne) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(0, 5);
  std::vector<VantreEdgeRecord> edges;
  for (int i = 0; i < 400; ++i) {
    VantreEdgeRecord e{P(float(coordinate(random)), float(coordinate(random)), float(coordinate(random) % 2)),
                       P(float(coordinate(random)), float(coordinate(random)), float(coordinate(random) % 2))};
    if (!e.first.IsEqual(e.second)) edges.push_back(e);
  }
  std::vector<VantreEdgeRecord> copy = edges;
  auto fast = VantreConnectivityBuilder(nullptr, nullptr, false).Build(edges);
  auto literal = VantreConnectivityBuilder(nullptr, nullptr, true).Build(copy);
  ASSERT_EQ(fast->size(), literal->size());
  ASSERT_EQ(fast->seeds().size(), literal->seeds().size());
  std::map<const VantreEdgeNode*, size_t> fastAt, literalAt;
  for (size_t i = 0; i < fast->size(); ++i) {
    fastAt[&fast->node(i)] = i;
    literalAt[&literal->node(i)] = i;
  }
  const auto positions = [](const std::vector<VantreEdgeNode*>& links, std::map<const VantreEdgeNode*, size_t>& at) {
    std::vector<size_t> out;
    for (auto* n : links) out.push_back(at[n]);
    return out;
  };
  for (size_t i = 0; i < fast->size(); ++i) {
    ASSERT_TRUE(fast->node(i).points.IsEqual(literal->node(i).points)) << i;
    ASSERT_EQ(positions(fast->node(i).endLinks, fastAt), positions(literal->node(i).endLinks, literalAt)) << i;
    ASSERT_EQ(positions(fast->node(i).startLinks, fastAt), positions(literal->node(i).startLinks, literalAt)) << i;
  }
}

TEST(ConnectivityTest, ThreadBuildWaitsWhileBusyAndRebuildsWhenThePartGrew) {
  ks::TestClock clock;
  ks::ScopedClock use(clock);
  VantrePart part(1);
  AddPolyLine(part, {P(0, 0), P(1, 0)});
  VantreScanControl control;
  control.Raise(control.busy);
  std::thread scan([&] { part.BuildConnectivity(control); });
  ASSERT_TRUE(AWaiterAppears(clock));
  clock.Advance(5000);
  ASSERT_TRUE(AWaiterAppears(clock));
  EXPECT_FALSE(part.edgeGraph());
  EXPECT_TRUE(part.connectivityBusy());
  // The build counted one element; a second one joins while it waits.
  AddPolyLine(part, {P(1, 0), P(1, 1)});
  control.Lower(control.busy);
  scan.join();
  auto graph = part.edgeGraph();
  ASSERT_TRUE(graph);
  EXPECT_EQ(Segments(*graph), 2u);
  EXPECT_FALSE(part.connectivityBusy());
  // A part with chains is not built again.
  part.BuildConnectivity(control);
  EXPECT_EQ(part.edgeGraph(), graph);
}

TEST(ConnectivityTest, ThreadDestroyingThePartWaitsForTheRunningBuild) {
  ks::TestClock clock;
  ks::ScopedClock use(clock);
  auto part = std::make_unique<VantrePart>(1);
  AddPolyLine(*part, {P(0, 0), P(1, 0)});
  VantreScanControl control;
  control.Raise(control.busy);
  std::thread scan([&, raw = part.get()] { raw->BuildConnectivity(control); });
  ASSERT_TRUE(AWaiterAppears(clock));
  part.reset();  // sets the stop flag and waits for the build to give up
  scan.join();
  EXPECT_EQ(control.busy.load(), 1);
}

TEST(ConnectivityTest, ClearingRetiresTheGraphItsReadersStillHold) {
  VantrePart part(1);
  AddPolyLine(part, {P(0, 0), P(1, 0)});
  auto graph = Build(part);
  ASSERT_TRUE(graph && graph->live());
  part.ClearConnectivity();
  EXPECT_FALSE(part.edgeGraph());
  EXPECT_FALSE(graph->live());
  EXPECT_EQ(graph->seeds()[0]->points.size(), 2u);
}

}  // namespace
