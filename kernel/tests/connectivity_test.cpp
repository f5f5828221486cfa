// A part's edge chains: what the elements hand over, how the builder links
// chains and branches, and how a build yields to the busy count, to a
// change of the part and to the part's destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "kernel/mesh/vantre_normal_table.h"
#include "kernel/src/edges/vantre_connectivity_builder.h"
#include "kernel/src/math/point_tolerance.h"
#include "kernel/src/parts/vantre_part.h"
#include "platform/base/clock.h"

namespace {

VantreVector LinkPoint(float x, float y, float z = 0) { return VantreVector::Point(x, y, z); }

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
  AddPolyLine(part, {LinkPoint(0, 0), LinkPoint(1, 0), LinkPoint(1, 1), LinkPoint(0, 1), LinkPoint(0, 0)});
  auto graph = Build(part);
  ASSERT_TRUE(graph);
  ASSERT_EQ(graph->seeds().size(), 1u);
  EXPECT_EQ(graph->size(), 1u);
  EXPECT_EQ(graph->seeds()[0]->points.size(), 5u);
  EXPECT_TRUE(graph->seeds()[0]->points.front().IsEqual(graph->seeds()[0]->points.back()));
}

TEST(ConnectivityTest, AJunctionEndsTheSeedAndLinksTwoBranches) {
  VantrePart part(1);
  const VantreVector junction = LinkPoint(0, 0);
  AddPolyLine(part, {LinkPoint(-1, 0), junction});
  AddPolyLine(part, {junction, LinkPoint(1, 0)});
  AddPolyLine(part, {junction, LinkPoint(0, 1)});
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
  AddPolyLine(sameKey, {LinkPoint(0, 0), LinkPoint(0.5f, 0)});
  AddPolyLine(sameKey, {LinkPoint(0.5004f, 0), LinkPoint(0.7f, 0)});
  auto joined = Build(sameKey);
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->size(), 1u);
  EXPECT_EQ(joined->seeds()[0]->points.size(), 3u);

  VantrePart otherKeys(2);  // ceil(0.99999) = 1, ceil(1.00001) = 2
  AddPolyLine(otherKeys, {LinkPoint(0, 0), LinkPoint(0.99999f, 0)});
  AddPolyLine(otherKeys, {LinkPoint(1.00001f, 0), LinkPoint(2, 0)});
  auto apart = Build(otherKeys);
  ASSERT_TRUE(apart);
  EXPECT_EQ(apart->seeds().size(), 2u);
}

// Point for point, bit for bit (a NaN equals itself here).
bool SameBits(const VantrePointList& a, const VantrePointList& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.points().data(), b.points().data(), a.size() * sizeof(VantreVector)) == 0);
}

// Both builds over the same edges: the same chains, points and links, in
// the same order.
void ExpectSameChains(const std::vector<VantreEdgeRecord>& input, const std::string& name) {
  std::vector<VantreEdgeRecord> edges = input, copy = input;
  auto fast = VantreConnectivityBuilder(nullptr, nullptr, false).Build(edges);
  auto literal = VantreConnectivityBuilder(nullptr, nullptr, true).Build(copy);
  ASSERT_EQ(fast->size(), literal->size()) << name;
  ASSERT_EQ(fast->seeds().size(), literal->seeds().size()) << name;
  std::map<const VantreEdgeNode*, size_t> fastAt, literalAt;
  for (size_t i = 0; i < fast->size(); ++i) {
    fastAt[&fast->node(i)] = i;
    literalAt[&literal->node(i)] = i;
  }
  const auto positions = [](const VantreNodeLinks& links, std::map<const VantreEdgeNode*, size_t>& at) {
    std::vector<size_t> out;
    for (auto* n : links) out.push_back(at[n]);
    return out;
  };
  for (size_t i = 0; i < fast->seeds().size(); ++i)
    ASSERT_EQ(fastAt[fast->seeds()[i]], literalAt[literal->seeds()[i]]) << name << " seed " << i;
  for (size_t i = 0; i < fast->size(); ++i) {
    ASSERT_TRUE(SameBits(fast->node(i).points, literal->node(i).points)) << name << " chain " << i;
    ASSERT_EQ(positions(fast->node(i).endLinks, fastAt), positions(literal->node(i).endLinks, literalAt))
        << name << " chain " << i;
    ASSERT_EQ(positions(fast->node(i).startLinks, fastAt), positions(literal->node(i).startLinks, literalAt))
        << name << " chain " << i;
  }
  for (size_t i = 0; i < edges.size(); ++i)
    ASSERT_EQ(edges[i].chain == nullptr, copy[i].chain == nullptr) << name << " edge " << i;
}

// The creases of a CAD model: a patchy lattice on the z = 0 and x = 0
// planes with diagonals (junctions of two to eight edges), edges shared by
// two meshes (either way round), long feature lines wandering off the
// lattice, and points a fraction of the tolerance apart (jitter, signed
// zeros, components near an integer, where the key changes).
std::vector<VantreEdgeRecord> CadLikeEdges(unsigned seed, float jitter) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const auto near = [&](float v) { return v + (unit(random) - 0.5f) * jitter; };
  const auto at = [&](int i, int j, bool side) {
    const float u = i * 0.25f, v = j * 0.5f - 1.0f;
    return side ? LinkPoint(0.0f, near(u), near(v)) : LinkPoint(near(u), near(v), unit(random) < 0.5f ? 0.0f : -0.0f);
  };
  std::vector<VantreEdgeRecord> edges;
  const auto add = [&](VantreVector a, VantreVector b) {
    if (!a.IsEqual(b)) edges.push_back({a, b});
  };
  for (bool side : {false, true}) {
    for (int i = 0; i < 9; ++i) {
      for (int j = 0; j < 9; ++j) {
        if (unit(random) < 0.7f) add(at(i, j, side), at(i + 1, j, side));
        if (unit(random) < 0.7f) add(at(i, j, side), at(i, j + 1, side));
        if (unit(random) < 0.2f) add(at(i, j, side), at(i + 1, j + 1, side));
      }
    }
  }
  for (size_t i = 0, n = edges.size(); i < n; i += 5) {
    const VantreEdgeRecord e = edges[i];
    if (unit(random) < 0.5f) {
      add(e.second, e.first);
    } else {
      add(e.first, e.second);
    }
  }
  for (int line = 0; line < 6; ++line) {
    VantreVector p = at(int(unit(random) * 9), int(unit(random) * 9), line % 2 == 1);
    for (int k = 0; k < 40; ++k) {
      const VantreVector q = LinkPoint(p.x + unit(random) - 0.5f, p.y + unit(random) - 0.5f, p.z + 0.25f * unit(random));
      add(p, q);
      p = q;
    }
  }
  add(LinkPoint(0.99999994f, 0, 0), LinkPoint(0.5f, 0.5f, 0));
  add(LinkPoint(1.0f, 0, 0), LinkPoint(0.5f, 0.5f, 0));
  add(LinkPoint(1e-14f, 0, 0), LinkPoint(0, -1e-14f, 0));
  add(LinkPoint(-1e-14f, 0, 0), LinkPoint(0, 1e-14f, 0));
  // Keys of components past the int32 range, infinite or not a number.
  const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
  // Lone edges are seeds of their own, in key order.
  for (float big : {3e9f, -3e9f, 2147483648.0f, -2147483648.0f, inf, -inf, nan}) {
    add(LinkPoint(big, -0.5f, 1.5f), LinkPoint(0.5f, 0.5f, 0));
    add(LinkPoint(-1.5f, big, 0), LinkPoint(big, -0.5f, 1.5f));
    add(LinkPoint(2.5f, big, 0.5f), LinkPoint(2.5f, big, 9.5f));
  }
  std::shuffle(edges.begin() + edges.size() / 2, edges.end(), random);
  return edges;
}

// The grid index must give exactly the chains of comparing every edge.
TEST(ConnectivityTest, TheIndexedBuildMatchesTheLiteralOne) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(0, 5);
  std::vector<VantreEdgeRecord> cube;
  for (int i = 0; i < 400; ++i) {
    VantreEdgeRecord e{LinkPoint(float(coordinate(random)), float(coordinate(random)), float(coordinate(random) % 2)),
                       LinkPoint(float(coordinate(random)), float(coordinate(random)), float(coordinate(random) % 2))};
    if (!e.first.IsEqual(e.second)) cube.push_back(e);
  }
  ExpectSameChains(cube, "random segments between few points");

  // A long line whose edges run backwards, so its seed (the first edge of
  // key 0) grows a few hundred points at its tail and thousands at its
  // head, up to a fork whose one branch comes back to the middle of the
  // line, with a segment there that is shorter than the tolerance.
  {
    ScopedVantrePointTolerance tolerance(1e-3f);
    const auto at = [](int i) { return LinkPoint(i * 0.37f, 3.0f * std::sin(i * 0.01f), 0.25f * std::cos(i * 0.003f)); };
    std::vector<VantreEdgeRecord> line;
    const int n = 6000;
    for (int i = 1; i <= n; ++i) line.push_back({at(i), at(i - 1)});
    line.insert(line.begin() + 3000, {at(3000), LinkPoint(1110.0f, 1.0f + 5e-4f, 0)});
    line.push_back({at(n), LinkPoint(2300.0f, 9.0f, 1.0f)});
    line.push_back({at(n), LinkPoint(2300.0f, -9.0f, 1.0f)});
    line.push_back({LinkPoint(2300.0f, 9.0f, 1.0f), at(n / 2)});
    ExpectSameChains(line, "a long line growing at its head");
  }

  struct Case {
    const char* name;
    float tolerance;
    float jitter;
  } cases[] = {
      {"exact points", 1e-13f, 0.0f},
      {"points a part of the tolerance apart", 1e-3f, 1.5e-3f},
      {"points about the tolerance apart", 1e-2f, 2.5e-2f},
      {"tolerance near the float step", 1e-7f, 1e-7f},
  };
  for (const Case& c : cases) {
    ScopedVantrePointTolerance tolerance(c.tolerance);
    for (unsigned seed = 1; seed <= 3; ++seed)
      ExpectSameChains(CadLikeEdges(seed, c.jitter), std::string(c.name) + " #" + std::to_string(seed));
  }
}

TEST(ConnectivityTest, ThreadBuildWaitsWhileBusyAndRebuildsWhenThePartGrew) {
  ks::TestClock clock;
  ks::ScopedClock use(clock);
  VantrePart part(1);
  AddPolyLine(part, {LinkPoint(0, 0), LinkPoint(1, 0)});
  VantreScanControl control;
  control.Raise(control.busy);
  std::thread scan([&] { part.BuildConnectivity(control); });
  ASSERT_TRUE(AWaiterAppears(clock));
  clock.Advance(5000);
  ASSERT_TRUE(AWaiterAppears(clock));
  EXPECT_FALSE(part.edgeGraph());
  EXPECT_TRUE(part.connectivityBusy());
  // The build counted one element; a second one joins while it waits.
  AddPolyLine(part, {LinkPoint(1, 0), LinkPoint(1, 1)});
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
  AddPolyLine(*part, {LinkPoint(0, 0), LinkPoint(1, 0)});
  VantreScanControl control;
  control.Raise(control.busy);
  std::thread scan([&, raw = part.get()] { raw->BuildConnectivity(control); });
  ASSERT_TRUE(AWaiterAppears(clock));
  part.reset();  // sets the stop flag and waits for the build to give up
  scan.join();
  EXPECT_EQ(control.busy.load(), 1);
}

TEST(ConnectivityTest, ABuildAPauseCutsShortKeepsNoChainsAndTheNextBuildsThemWhole) {
  // A pause (the tree is reset or moves to another scene) stops the build
  // at its next step; the part lives on when its tree only moved.
  VantrePart part(1);
  AddPolyLine(part, {LinkPoint(0, 0), LinkPoint(1, 0)});
  AddPolyLine(part, {LinkPoint(5, 0), LinkPoint(6, 0)});
  VantreScanControl control;
  control.Raise(control.pause);
  part.BuildConnectivity(control);
  EXPECT_FALSE(part.edgeGraph());
  control.Lower(control.pause);
  part.BuildConnectivity(control);
  ASSERT_TRUE(part.edgeGraph());
  EXPECT_EQ(part.edgeGraph()->seeds().size(), 2u);
}

TEST(ConnectivityTest, ClearingRetiresTheGraphItsReadersStillHold) {
  VantrePart part(1);
  AddPolyLine(part, {LinkPoint(0, 0), LinkPoint(1, 0)});
  auto graph = Build(part);
  ASSERT_TRUE(graph && graph->live());
  part.ClearConnectivity();
  EXPECT_FALSE(part.edgeGraph());
  EXPECT_FALSE(graph->live());
  EXPECT_EQ(graph->seeds()[0]->points.size(), 2u);
}

}  // namespace
