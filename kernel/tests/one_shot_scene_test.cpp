// A scene that draws one picture and goes, as a one-shot program's does:
// nothing it never reads is built behind its back (edge chains, pick
// indexes), the scan thread waits for a second frame or an edge pick, and
// no thread of the scene outlives it. The scene runs on a test clock.
#include <dirent.h>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "kernel/src/scene/scene_graph3.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/tests/eventually.h"
#include "testing/recording_graphics.h"
#include "platform/base/clock.h"
#include "platform/com/bstr.h"

namespace {

int ProcessThreads() {
  int count = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (const dirent* task = readdir(tasks))
      if (task->d_name[0] != '.') ++count;
    closedir(tasks);
  }
  return count;
}

// The recording renderer, with a hook at the start of every frame's body.
class FrameGraphics : public ks::testing::RecordingGraphics {
 public:
  std::function<void()> atFrameStart;
  HRESULT STDMETHODCALLTYPE EnableRenderState(RenderState state) override {
    if (atFrameStart) atFrameStart();
    return RecordingGraphics::EnableRenderState(state);
  }
};

class OneShotScene : public ::testing::Test {
 protected:
  OneShotScene() { graphics.record = false; }
  ~OneShotScene() override {
    if (sg) sg->SetKSGraphics(nullptr);
  }

  // A part instance holding an n x n grid (2 n^2 triangles) and one
  // holding a polyline; the scene draws through the recording renderer.
  void Populate(int n) {
    ks::Bstr instance;
    int err = 0, part = 0, element = 0;
    sg->CreatePartInstance(ks::Bstr(u"0"), instance.Out(), &err);
    sg->CreatePart(instance.Get(), &part, &err);
    std::vector<float> xyz;
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) xyz.insert(xyz.end(), {float(i), float(j), 0.01f * float((i * 7 + j * 3) % 50)});
    std::vector<ULONG> corners;
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const ULONG a = 3 * (j * (n + 1) + i), b = a + 3, c = a + 3 * (n + 1), d = c + 3;
        corners.insert(corners.end(), {a, b, d, a, d, c});
      }
    sg->BeginTriMesh(part, &err);
    sg->AddTriangles3P3NFloat(part, xyz.data(), ULONG(xyz.size() / 3), corners.data(), nullptr, 0, nullptr, nullptr,
                              0, nullptr, ULONG(corners.size() / 3), VARIANT_FALSE, &err);
    sg->EndTriMesh(part, &element, &err);
    ks::Bstr line;
    sg->CreatePartInstance(ks::Bstr(u"0"), line.Out(), &err);
    sg->CreatePart(line.Get(), &part, &err);
    sg->BeginPolyLine(part, &err);
    for (float x : {0.0f, 1.0f, 2.0f}) {
      float p[3] = {x, -1, 0};
      sg->AddPolyLinePoint(part, p, &err);
    }
    sg->EndPolyLine(part, &element, &err);
    sg->SetKSGraphics(static_cast<IKSGraphics*>(&graphics));
  }
  void Draw() {
    int err = 0;
    ASSERT_EQ(sg->Draw2(ks::Bstr(u"0"), &err), S_OK);
  }
  void PickEdge() {
    float eye[3] = {1, -1, 20}, ray[3] = {0, 0, -1};
    double screen[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    LONG picked = 0;
    ks::ComPtr<IVantreEdge> edge;
    ks::Bstr node;
    int err = 0;
    sg->PickVantreEdge(eye, ray, screen, 1, -1, 0.5f, &picked, edge.Put(), node.Out(), &err);
  }
  // Whether any part holds chains or builds them, and the bytes of the
  // meshes' pick indexes.
  bool AnyChains() {
    bool any = false;
    sg->root().ForEachNode([&](VantreNode& n) {
      if (VantrePart* part = PartOf(&n)) any = any || part->edgeGraph() != nullptr;
    });
    return any;
  }
  bool BuildUnderWay() {
    bool any = false;
    sg->root().ForEachNode([&](VantreNode& n) {
      if (VantrePart* part = PartOf(&n)) any = any || part->connectivityBusy();
    });
    return any;
  }
  size_t PickIndexBytes() {
    size_t bytes = 0;
    sg->root().ForEachNode([&](VantreNode& n) {
      if (VantrePart* part = PartOf(&n))
        part->ForEachElement([&](VantreBasicElement& e) {
          if (auto* mesh = dynamic_cast<VantreTriMesh*>(&e)) bytes += mesh->PickIndexBytes();
        });
    });
    return bytes;
  }

  ks::TestClock clock;
  ks::ScopedClock useClock{clock};
  FrameGraphics graphics;
  ks::ComPtr<CSceneGraph3> sg = ks::MakeComObject<CSceneGraph3>();
};

TEST_F(OneShotScene, ThreadOneFrameBuildsNoChainsNorPickIndexAndTheSecondStartsTheScan) {
  Populate(12);  // 288 triangles: a mesh big enough for a pick index
  Draw();
  float low[3], high[3];
  int err = 0;
  sg->GetBoundBox(ks::Bstr(u"0"), low, high, &err);
  EXPECT_FALSE(sg->HasScanThread());
  EXPECT_FALSE(AnyChains());
  EXPECT_EQ(PickIndexBytes(), 0u);

  Draw();
  ASSERT_TRUE(sg->HasScanThread());
  ASSERT_TRUE(Eventually([&] { return sg->ScanPasses() > 0; }));
  EXPECT_TRUE(AnyChains());
  EXPECT_EQ(PickIndexBytes(), 0u) << "the scan builds chains, never pick indexes";
}

TEST_F(OneShotScene, ThreadAnEdgePickIsTheFirstNeedOfTheChains) {
  Populate(2);
  Draw();
  EXPECT_FALSE(sg->HasScanThread());
  PickEdge();
  ASSERT_TRUE(sg->HasScanThread());
  ASSERT_TRUE(Eventually([&] { return sg->ScanPasses() > 0; }));
  EXPECT_TRUE(AnyChains());
}

TEST_F(OneShotScene, ThreadTheEndOfTheFrameWakesTheBuildWaitingForIt) {
  Populate(2);
  Draw();
  // The second frame starts the scan, whose first build waits for the
  // frame; the frame goes on once the build waits on the clock beside the
  // watcher. The clock never moves, so only the frame's end can wake it.
  graphics.atFrameStart = [&] { EXPECT_TRUE(Eventually([&] { return clock.Waiters() >= 2; })); };
  Draw();
  graphics.atFrameStart = nullptr;
  EXPECT_TRUE(Eventually([&] { return sg->ScanPasses() > 0; }));
  EXPECT_TRUE(AnyChains());
}

TEST_F(OneShotScene, ThreadNoneOutlivesTheScene) {
  // Released while the scan rests on the clock, and while it builds the
  // chains of a big mesh.
  for (const bool building : {false, true}) {
    SCOPED_TRACE(building ? "building" : "resting");
    if (sg) sg->SetKSGraphics(nullptr);
    sg.Reset();
    const int before = ProcessThreads();
    sg = ks::MakeComObject<CSceneGraph3>();
    Populate(building ? 150 : 2);
    Draw();
    Draw();
    ASSERT_TRUE(sg->HasScanThread() && sg->HasMemoryWatcher());
    EXPECT_EQ(ProcessThreads(), before + 2);
    if (building)
      ASSERT_TRUE(Eventually([&] { return BuildUnderWay() || sg->ScanPasses() > 0; }));
    else
      ASSERT_TRUE(Eventually([&] { return sg->ScanPasses() > 0 && clock.Waiters() >= 2; }));
    sg->SetKSGraphics(nullptr);
    sg.Reset();
    EXPECT_TRUE(Eventually([&] { return ProcessThreads() == before; })) << ProcessThreads() << " threads, " << before
                                                                       << " before the scene";
  }
}

}  // namespace
