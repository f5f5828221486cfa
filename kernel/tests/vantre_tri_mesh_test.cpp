// The triangle-mesh element: its box, its point tolerance and the element
// lock its geometry operations take.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/scene_point_tolerance.h"

namespace {

// Two triangles of the unit square in z = 0, one corner at the origin.
void BuildSquare(VantreTriMesh& mesh) {
  const float a[9] = {0, 0, 0, 1, 0, 0, 1, 1, 0};
  const float b[9] = {0, 0, 0, 1, 1, 0, 0, 1, 0};
  ASSERT_TRUE(mesh.Begin());
  mesh.data().AddTriangle3P(a);
  mesh.data().AddTriangle3P(b);
  mesh.Finish(1e-13f);
}

TEST(VantreTriMeshTest, BoxOfAMeshTouchingTheOriginIsItsOwn) {
  VantreNormalTable table;
  VantreTriMesh mesh(&table);
  const float tiny[9] = {0, 0, 0, 1e-7f, 0, 0, 0, 1e-7f, 0};
  ASSERT_TRUE(mesh.Begin());
  mesh.data().AddTriangle3P(tiny);
  mesh.Finish(1e-13f);
  const VantreBBox box = mesh.GetBoundBox(u"", VantreMatrix(), 0, VantreMatrix());
  ASSERT_TRUE(box.valid);
  EXPECT_EQ(box.minX, 0.0f);
  EXPECT_EQ(box.maxX, 1e-7f);
  EXPECT_EQ(box.maxY, 1e-7f);
}

TEST(VantreTriMeshTest, PointToleranceIsAlsoTheSceneTolerance) {
  VantreNormalTable table;
  VantreTriMesh mesh(&table);
  BuildSquare(mesh);
  const float before = VantreScenePointTolerance();
  mesh.SetPointTolerance(0.25f);
  EXPECT_EQ(VantreScenePointTolerance(), 0.25f);
  EXPECT_EQ(mesh.data().PointToleranceSetting(), 0.25f);
  SetVantreScenePointTolerance(before);
}

// Runs op on another thread while this thread holds the mesh's lock: the op
// must not finish before the lock is released.
void ExpectWaitsForTheLock(VantreTriMesh& mesh, const std::function<void()>& op) {
  mesh.lock().Lock();
  std::atomic<bool> done{false};
  std::thread worker([&] {
    op();
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  EXPECT_FALSE(done.load());
  mesh.lock().Unlock();
  worker.join();
  EXPECT_TRUE(done.load());
}

TEST(VantreTriMeshTest, GeometryOperationsWaitForTheElementLock) {
  const VantreMatrix identity;
  VantreMatrix twice;
  twice.Scale(2, 2, 2);
  const struct {
    const char* name;
    std::function<void(VantreTriMesh&)> op;
  } cases[] = {
      {"Transform", [&](VantreTriMesh& m) { m.Transform(twice); }},
      {"SetPointTolerance", [](VantreTriMesh& m) { m.SetPointTolerance(0.5f); }},
      {"ReleaseData", [](VantreTriMesh& m) { m.ReleaseData(); }},
      {"GetArea", [&](VantreTriMesh& m) { m.GetArea(identity); }},
      {"Stripify", [](VantreTriMesh& m) { m.Stripify(); }},
  };
  const float sceneTolerance = VantreScenePointTolerance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VantreNormalTable table;
    VantreTriMesh mesh(&table);
    BuildSquare(mesh);
    ExpectWaitsForTheLock(mesh, [&] { c.op(mesh); });
  }
  SetVantreScenePointTolerance(sceneTolerance);
}

TEST(VantreTriMeshTest, ReleaseConnectivityGivesUpWhenTheLockIsHeld) {
  VantreNormalTable table;
  VantreTriMesh mesh(&table);
  BuildSquare(mesh);
  mesh.data().EnsureConnectivity();
  ASSERT_EQ(mesh.data().Triangles().size(), 2u);
  std::thread holder([&] { mesh.lock().Lock(); });
  holder.join();
  mesh.ReleaseConnectivity();  // returns at once
  EXPECT_EQ(mesh.data().Triangles().size(), 2u);
  mesh.lock().Unlock();
  mesh.ReleaseConnectivity();
  EXPECT_TRUE(mesh.data().Triangles().empty());
}

}  // namespace
