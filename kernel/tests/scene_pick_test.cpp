// The pick members of the scene over real meshes, polylines and point sets.
// The screen is an orthographic top view: world (x, y) maps to screen
// (100 x, 100 y); the eye sits above at z = 10 looking down, and a
// diagonal of 9 gives a pick tolerance of 1 screen unit (0.01 in the world).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>

#include "kernel/src/parts/vantre_part.h"
#include "kernel/src/parts/vantre_polyline.h"
#include "kernel/tests/scene_fixture.h"
#include "platform/com/taskmem.h"

namespace {

// Only the diagonal is set, so the matrix reads the same by rows or by columns, and z passes
// through unscaled.
constexpr double kScreen[16] = {100, 0, 0, 0, 0, 100, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr float kDiagonal = 9.0f;
constexpr float kDown[3] = {0, 0, -1};

// The start values are ones no pick is expected to return. picked begins at 7 because the calls
// answer 0, 1 or -1, and the -1 coordinates let a test tell an output that was never written from
// one written as 0.
struct Pick {
  long picked = 7;
  float point[3] = {-1, -1, -1};
  float normal[3] = {-1, -1, -1};
  ks::Bstr node;
  int element = 0;
  int err = 0;
};

class ScenePickTest : public SceneTest {
 protected:
  // A part instance under the root holding a new part; returns its GUID.
  ks::wstring NewInstance(int& part) {
    const ks::wstring guid = Instance(u"0");
    int err = 0;
    sg->CreatePart(ks::Bstr(guid), &part, &err);
    return guid;
  }
  // Shares an existing part instead of making one, so both instances draw the same geometry. The
  // shift belongs to this instance alone and leaves the part where it is.
  ks::wstring PlaceInstance(int part, float dx) {
    const ks::wstring guid = Instance(u"0");
    int err = 0;
    sg->SetPart(ks::Bstr(guid), part, &err);
    if (dx != 0) sg->Translate(ks::Bstr(guid), dx, 0, 0, &err);
    return guid;
  }
  void AddMesh(int part, const std::vector<std::array<float, 9>>& triangles) {
    int err = 0, element = 0;
    sg->BeginTriMesh(part, &err);
    // Each triangle is copied because AddTriangle3P takes a non-const pointer and the input vector
    // is const.
    for (auto t : triangles) sg->AddTriangle3P(part, t.data(), &err);
    sg->EndTriMesh(part, &element, &err);
  }
  // The unit cube [0, 1]^3, outward faces.
  static std::vector<std::array<float, 9>> Cube() {
    // Corners 0 to 3 run round the bottom and corner i + 4 sits straight above corner i.
    const float v[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    // The winding sets the outward side: {0, 2, 1} gives a normal of -z and {4, 5, 6} one of +z.
    // The choice of diagonals matters too, because the section test expects profile points where
    // they cross the cut.
    const int f[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                          {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    std::vector<std::array<float, 9>> out;
    for (auto& t : f) {
      std::array<float, 9> tri{};
      // Flattens three corners into nine floats, with coordinate k of corner c at 3 * c + k.
      for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k) tri[3 * c + k] = v[t[c]][k];
      out.push_back(tri);
    }
    return out;
  }
  // A flat grid of w x h unit squares at z = 0.
  static std::vector<std::array<float, 9>> Sheet(int w, int h) {
    std::vector<std::array<float, 9>> out;
    for (int i = 0; i < w; ++i) {
      for (int j = 0; j < h; ++j) {
        const float x = static_cast<float>(i), y = static_cast<float>(j);
        // Both triangles of a square share the diagonal from (x, y) to (x + 1, y + 1) and wind
        // counter-clockwise seen from above, so they face the eye.
        out.push_back({x, y, 0, x + 1, y, 0, x + 1, y + 1, 0});
        out.push_back({x, y, 0, x + 1, y + 1, 0, x, y + 1, 0});
      }
    }
    return out;
  }
  // The side of a tube of radius 1 from z = 0 to 1, `segments` steps over
  // `sweep` radians.
  static std::vector<std::array<float, 9>> Tube(int segments, double sweep) {
    std::vector<std::array<float, 9>> out;
    for (int i = 0; i < segments; ++i) {
      // A step's a1 and the next step's a0 come from the same formula, so neighbouring quads share
      // bit-equal corners. A full turn closes only to within rounding, since the sine of the
      // double nearest 2 pi is about -2e-16 and not 0.
      const double a0 = sweep * i / segments, a1 = sweep * (i + 1) / segments;
      const float x0 = static_cast<float>(std::cos(a0)), y0 = static_cast<float>(std::sin(a0));
      const float x1 = static_cast<float>(std::cos(a1)), y1 = static_cast<float>(std::sin(a1));
      // Two outward triangles per step and no caps, which leaves the rims at z = 0 and z = 1 as
      // border edges.
      out.push_back({x0, y0, 0, x1, y1, 0, x1, y1, 1});
      out.push_back({x0, y0, 0, x1, y1, 1, x0, y0, 1});
    }
    return out;
  }
  // Positions count from 1. The element is reached through the part, which several instances may
  // share, so the flag and appearance calls in the tests name the instance as well.
  VantreBasicElement& Element(const ks::wstring& instance, int position = 1) {
    return *PartOf(sg->FindNode(instance))->GetElement(position);
  }
  // Looks straight down on (x, y) from z = 10, in line with the eye the picks pass. The tests that
  // pick by the edges of a mesh call it first, because which edges are on the silhouette depends
  // on the view.
  void UseCamera(const ks::wstring& instance, float x, float y) {
    const float eye[3] = {x, y, 10}, target[3] = {x, y, 0}, up[3] = {0, 1, 0};
    sg->SetCameraParameters(const_cast<float*>(eye), const_cast<float*>(target), const_cast<float*>(up), 1, 40, 1,
                            0.1f, 100);
    // The part is handed the address of the scene's own camera, so the parameters are set before
    // this call.
    PartOf(sg->FindNode(instance))->SetCameraRecord(&sg->camera());
  }
  static std::array<float, 3> Above(float x, float y) { return {x, y, 10}; }

  // Runs one of two picks behind a single result. A ray needs only eye and direction, while the
  // part instance pick also takes the screen position and the diagonal that sets its tolerance.
  Pick Surface(float x, float y, bool ray, float eyeZ = 10) {
    Pick p;
    float eye[3] = {x, y, eyeZ};
    if (ray) {
      VARIANT_BOOL hit = VARIANT_FALSE;
      EXPECT_EQ(sg->IntersectRay(eye, const_cast<float*>(kDown), &hit, p.point, p.normal, p.node.Out(), &p.element,
                                 &p.err),
                S_OK);
      // VARIANT_TRUE is -1, so a ray hit reads -1 here while a part instance hit reads 1; a miss
      // is 0 for both.
      p.picked = hit;
    } else {
      // The screen position is the world position times 100, in step with kScreen. The casts are
      // there because the interface takes non-const pointers.
      EXPECT_EQ(sg->PickPartInstance2(eye, const_cast<float*>(kDown), const_cast<double*>(kScreen), 100 * x, 100 * y,
                                      kDiagonal, &p.picked, p.point, p.normal, p.node.Out(), &p.element, &p.err),
                S_OK);
    }
    return p;
  }
  // Picks the vertex or point near the screen position that is nearest the eye. No direction is
  // passed, only the eye and the screen matrix.
  Pick Point(float x, float y) {
    Pick p;
    float eye[3] = {x, y, 10};
    EXPECT_EQ(sg->PickPoint(eye, const_cast<double*>(kScreen), 100 * x, 100 * y, kDiagonal, &p.picked, p.point,
                            p.node.Out(), &p.element, &p.err),
              S_OK);
    return p;
  }
};

// A box part placed twice (at 0 and at x = 3) and a sheet in a second part.
class PickTableTest : public ScenePickTest {
 protected:
  // Needs a live sg, and may run again on a fresh scene as the first table test does. The order
  // counts: a is created before b, and the test of equal distances relies on a being first.
  void SetUp() override {
    a = NewInstance(box);
    AddMesh(box, Cube());
    b = PlaceInstance(box, 3);
  }
  int box = 0;
  ks::wstring a, b;
};

TEST_F(PickTableTest, SurfacePicksKeepTheNearestHitOrNothing) {
  struct Case {
    const char* what;
    float x, y, eyeZ;
    bool ray;
    std::function<void()> setup;
    bool hit;
    int instance;  // 0: a, 1: b
    float z;
  };
  // These setups capture this and not the GUIDs, because each case rebuilds the scene and a must
  // be read after the new SetUp.
  const auto hide = [this] { Element(a).ClearRenderFlags(a, VantreAppearance::kShown); };
  // The field works as an opacity here: 0 takes the box out of the part instance pick, yet a ray
  // still hits it.
  const auto clear = [this] { Element(a).GetAppearance(a).Transparency = 0.0f; };
  const auto cut = [this] {
    // Keeps z < 0.5: the top face is cut away and the ray goes on to the bottom.
    PartOf(sg->FindNode(a))->SetCrossSectionPlane(VantreVector::Point(0, 0, 0.5f), VantreVector::Point(0, 0, -1));
    // Sets bits 0x40000 and 0x800 together; the section test below shows that 0x40000 alone
    // produces no profile.
    Element(a).SetRenderFlags(a, 0x40800);
  };
  const Case cases[] = {
      {"hit on a", 0.3f, 0.6f, 10, false, nullptr, true, 0, 1.0f},
      {"hit on b", 3.3f, 0.6f, 10, false, nullptr, true, 1, 1.0f},
      {"ray hit on b", 3.3f, 0.6f, 10, true, nullptr, true, 1, 1.0f},
      {"miss", 9.0f, 9.0f, 10, false, nullptr, false, 0, 0},
      {"ray miss", 9.0f, 9.0f, 10, true, nullptr, false, 0, 0},
      {"top face behind the eye", 0.3f, 0.6f, 0.5f, true, nullptr, true, 0, 0.0f},
      {"opacity 0: the ray still hits", 0.3f, 0.6f, 10, true, clear, true, 0, 1.0f},
      {"opacity 0: no part instance", 0.3f, 0.6f, 10, false, clear, false, 0, 0},
      {"hidden", 0.3f, 0.6f, 10, false, hide, false, 0, 0},
      {"hidden, ray", 0.3f, 0.6f, 10, true, hide, false, 0, 0},
      {"cut-away top gives way to the bottom", 0.3f, 0.6f, 10, true, cut, true, 0, 0.0f},
      {"cut-away top, part instance", 0.3f, 0.6f, 10, false, cut, true, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A case may hide, fade or cut box a, so each one starts from a new scene. TearDown has to
    // come before sg is replaced, and SetUp after it, to fill the new scene.
    TearDown();
    sg = ks::MakeComObject<CSceneGraph3>();
    SetUp();
    if (c.setup) c.setup();
    Pick p = Surface(c.x, c.y, c.ray, c.eyeZ);
    // An err of 1 means the call succeeded, which includes finding nothing; picked alone tells a
    // hit from a miss.
    EXPECT_EQ(p.err, 1);
    if (!c.hit) {
      EXPECT_EQ(p.picked, 0);
      EXPECT_TRUE(p.node.IsNull());
      // A miss leaves the caller's point as it was, so the start value is still there.
      EXPECT_EQ(p.point[0], -1.0f);
      continue;
    }
    EXPECT_EQ(p.picked, c.ray ? -1 : 1);
    EXPECT_EQ(p.node.Str(), c.instance == 0 ? a : b);
    EXPECT_EQ(p.element, 1);
    EXPECT_NEAR(p.point[0], c.x, 1e-5);
    EXPECT_NEAR(p.point[1], c.y, 1e-5);
    EXPECT_NEAR(p.point[2], c.z, 1e-5);
    // The sign is left open because the hit may be on the bottom face, whose outward normal points
    // away from the eye.
    EXPECT_NEAR(std::fabs(p.normal[2]), 1.0f, 1e-5);
  }
}

// The twin lies exactly on a, so both offer a hit at z = 1. A later hit must be strictly nearer to
// replace the one already found.
TEST_F(PickTableTest, OfTwoHitsAtOneDistanceTheFirstInstanceStays) {
  const ks::wstring twin = PlaceInstance(box, 0);
  Pick p = Surface(0.3f, 0.6f, false);
  EXPECT_EQ(p.node.Str(), a);
  EXPECT_NE(p.node.Str(), twin);
}

// The plane z = 1 keeps what lies below it, and a vertex at distance 0 counts as cut. Of the two
// corners in the column at (1, 1), only the one at z = 0 remains.
TEST_F(PickTableTest, AVertexOnTheSectionPlaneIsNotPicked) {
  Pick open = Point(1, 1);
  ASSERT_EQ(open.picked, 1);
  EXPECT_EQ(open.point[2], 1.0f);  // (1, 1, 1) is nearest the eye
  PartOf(sg->FindNode(a))->SetCrossSectionPlane(VantreVector::Point(0, 0, 1), VantreVector::Point(0, 0, -1));
  Element(a).SetRenderFlags(a, 0x40800);
  Pick cut = Point(1, 1);
  ASSERT_EQ(cut.picked, 1);
  EXPECT_EQ(cut.point[2], 0.0f);  // (1, 1, 1) lies on the plane
}

TEST_F(PickTableTest, PointPicksJoinThePointsOfTheSection) {
  // The cut at z = 0.5 keeps the lower half of box a; its profile has end
  // points at the corners' columns and halfway along the faces' diagonals.
  PartOf(sg->FindNode(a))->SetCrossSectionPlane(VantreVector::Point(0, 0, 0.5f), VantreVector::Point(0, 0, -1));
  struct Case {
    const char* what;
    uint32_t bits;
    float x, y;
    bool hit;
    float z;
  };
  // The front face's diagonal runs from (0, 0, 0) to (1, 0, 1) and crosses the cut at (0.5, 0,
  // 0.5), where the box has no vertex. At (1, 1) the kept corner is at z = 0, so the profile point
  // at 0.5 is nearer the eye.
  const Case cases[] = {
      {"no vertex there, a profile point", 0x40800, 0.5f, 0, true, 0.5f},
      {"the profile point above the kept vertex", 0x40800, 1, 1, true, 0.5f},
      {"section plane shown but not on: no profile", 0x40000, 0.5f, 0, false, 0},
      {"section off: the top vertex", 0, 1, 1, true, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The scene is kept between cases, so the bits of the previous case are cleared first. The
    // other flags stay, among them the one that shows the element.
    Element(a).ClearRenderFlags(a, 0x40800);
    Element(a).SetRenderFlags(a, c.bits);
    const Pick p = Point(c.x, c.y);
    ASSERT_EQ(p.picked, c.hit ? 1 : 0);
    if (!c.hit) continue;
    EXPECT_EQ(p.node.Str(), a);
    EXPECT_NEAR(p.point[0], c.x, 1e-6);
    EXPECT_NEAR(p.point[1], c.y, 1e-6);
    EXPECT_NEAR(p.point[2], c.z, 1e-6);
  }
}

TEST_F(PickTableTest, AFaultInsideTheSearchIsNoHit) {
  // The hook throws from within the search. The pick must catch it and still return S_OK, which
  // Surface checks, with the same outputs as a plain miss.
  sg->SetPickFaultHook([] { throw std::runtime_error("injected"); });
  Pick p = Surface(0.3f, 0.6f, false);
  EXPECT_EQ(p.picked, 0);
  EXPECT_EQ(p.err, 1);
  EXPECT_TRUE(p.node.IsNull());
}

// Scaling a part's geometry moves what every instance of it draws: the box
// pre-test of the picks follows, on the scaled instance and on its twin.
class ScaledInstancePickTest : public PickTableTest {
 protected:
  // Names instance a but scales the geometry of the shared part, so b grows as well, from its own
  // origin at x = 3. A failed ASSERT here leaves only this helper, not the calling test.
  void ScaleA(float factor) {
    int err = 0;
    ASSERT_EQ(sg->Scale(ks::Bstr(a), factor, factor, factor, &err), S_OK);
    ASSERT_EQ(err, 1);
  }
};

TEST_F(ScaledInstancePickTest, TheScaledOutHalfIsHitOnEveryInstance) {
  // Picked once at the unit size, so that every box is cached.
  ASSERT_EQ(Surface(0.5f, 0.5f, false).picked, 1);
  ASSERT_EQ(Surface(3.5f, 0.5f, true).picked, -1);
  ScaleA(2);  // a spans [0, 2], b [3, 5]
  struct Case {
    const char* what;
    float x, y;
    bool ray;
    int instance;  // 0: a, 1: b
  };
  // These points lie outside the unit-size boxes, so a stale cached box would reject them before a
  // triangle is tried. For b, x = 4.5 is 1.5 from its origin, inside the scaled range of 0 to 2.
  const Case cases[] = {
      {"a, far half", 1.5f, 1.5f, false, 0},
      {"a, far half, ray", 1.7f, 1.2f, true, 0},
      {"b, far half", 4.5f, 1.5f, false, 1},
      {"b, far half, ray", 4.8f, 1.9f, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Pick p = Surface(c.x, c.y, c.ray);
    ASSERT_NE(p.picked, 0);
    EXPECT_EQ(p.node.Str(), c.instance == 0 ? a : b);
    EXPECT_NEAR(p.point[0], c.x, 1e-5);
    EXPECT_NEAR(p.point[1], c.y, 1e-5);
    EXPECT_NEAR(p.point[2], 2.0f, 1e-5);
  }
  // Shrunk back below its first size, the old far half is empty.
  ScaleA(0.25f);  // a spans [0, 0.5]
  // Scales multiply: 2 * 0.25 = 0.5. The point (0.7, 0.7) was inside the box at its first size, so
  // a miss here shows that the box also shrinks.
  EXPECT_EQ(Surface(0.7f, 0.7f, true).picked, 0);
  EXPECT_EQ(Surface(0.4f, 0.4f, true).picked, -1);
}

TEST_F(ScaledInstancePickTest, EdgesAndSegmentsFollowTheScale) {
  int part = 0;
  const ks::wstring sheet = NewInstance(part);
  AddMesh(part, Sheet(1, 1));
  UseCamera(sheet, 0.5f, 0.5f);
  float eye[3] = {0.5f, 0, 10};
  Pick before;
  // Screen (50, 0.4) is world (0.5, 0.004), which is 0.4 units off the border edge y = 0 and
  // inside the tolerance of 1. This first pick runs at the unit size, before the scale.
  ASSERT_EQ(sg->PickEdge(eye, const_cast<float*>(kDown), const_cast<double*>(kScreen), 50, 0.4f, kDiagonal,
                         &before.picked, before.point, before.node.Out(), &before.element, &before.err),
            S_OK);
  ASSERT_EQ(before.picked, 1);
  int err = 0;
  ASSERT_EQ(sg->Scale(ks::Bstr(sheet), 3, 3, 1, &err), S_OK);  // the sheet spans [0, 3]^2
  eye[0] = 2.5f;
  eye[1] = 3;
  Pick edge;
  // Screen (250, 300.4) is world (2.5, 3.004), just beyond the far edge, which the scale moved
  // from y = 1 to y = 3.
  ASSERT_EQ(sg->PickEdge(eye, const_cast<float*>(kDown), const_cast<double*>(kScreen), 250, 300.4f, kDiagonal,
                         &edge.picked, edge.point, edge.node.Out(), &edge.element, &edge.err),
            S_OK);
  ASSERT_EQ(edge.picked, 1);
  EXPECT_EQ(edge.node.Str(), sheet);
  EXPECT_NEAR(edge.point[0], 2.5f, 1e-5);
  EXPECT_NEAR(edge.point[1], 3.0f, 1e-5);
  Pick seg;
  float start[3] = {}, end[3] = {};
  ASSERT_EQ(sg->PickSegment(eye, const_cast<float*>(kDown), const_cast<double*>(kScreen), 250, 300.4f, kDiagonal,
                            &seg.picked, seg.point, start, end, seg.node.Out(), &seg.element, &seg.err),
            S_OK);
  ASSERT_EQ(seg.picked, 1);
  // Which end comes first is not fixed, so the two are compared as a smaller and a larger x.
  EXPECT_EQ(std::fmin(start[0], end[0]), 0.0f);
  EXPECT_EQ(std::fmax(start[0], end[0]), 3.0f);
  EXPECT_EQ(start[1], 3.0f);
}

TEST_F(ScenePickTest, PointCandidatesFollowTheRenderMode) {
  int part = 0;
  const ks::wstring sheet = NewInstance(part);
  // Two by two squares give exactly one inner vertex, (1, 1); the other eight lie on the border.
  AddMesh(part, Sheet(2, 2));
  UseCamera(sheet, 1, 1);
  // Every vertex (0x2 is in the default mode).
  EXPECT_EQ(Point(1, 1).picked, 1);
  EXPECT_EQ(Point(0, 1).picked, 1);
  // Edge vertices only: the inner vertex of the flat sheet has only smooth
  // edges off the silhouette; a border vertex lies on border edges.
  Element(sheet).AssignRenderFlags(sheet, VantreAppearance::kShown | 0x4000);
  // Assigning replaced the whole flag set, so 0x2 is gone, and kShown had to be repeated to keep
  // the sheet visible.
  EXPECT_EQ(Point(1, 1).picked, 0);
  Pick border = Point(0, 1);
  ASSERT_EQ(border.picked, 1);
  EXPECT_EQ(border.point[0], 0.0f);
  EXPECT_EQ(border.point[1], 1.0f);
  EXPECT_EQ(border.node.Str(), sheet);
}

TEST_F(ScenePickTest, EdgeAndSegmentPicksFollowTheEdges) {
  int part = 0;
  const ks::wstring strip = NewInstance(part);
  AddMesh(part, Sheet(3, 1));
  UseCamera(strip, 1.5f, 0.5f);
  float eye[3] = {1.5f, 0, 10};
  Pick edge;
  ASSERT_EQ(sg->PickEdge(eye, const_cast<float*>(kDown), const_cast<double*>(kScreen), 150, 0.4f, kDiagonal,
                         &edge.picked, edge.point, edge.node.Out(), &edge.element, &edge.err),
            S_OK);
  ASSERT_EQ(edge.picked, 1);
  // The edge pick answers with the nearest point along the edge, here the middle of the second
  // square's side, and not with one of its end vertices.
  EXPECT_NEAR(edge.point[0], 1.5f, 1e-5);
  EXPECT_NEAR(edge.point[1], 0.0f, 1e-5);
  // Three collinear border edges make one run.
  Pick seg;
  float start[3] = {}, end[3] = {};
  ASSERT_EQ(sg->PickSegment(eye, const_cast<float*>(kDown), const_cast<double*>(kScreen), 150, 0.4f, kDiagonal,
                            &seg.picked, seg.point, start, end, seg.node.Out(), &seg.element, &seg.err),
            S_OK);
  ASSERT_EQ(seg.picked, 1);
  EXPECT_EQ(std::fmin(start[0], end[0]), 0.0f);
  EXPECT_EQ(std::fmax(start[0], end[0]), 3.0f);
  EXPECT_EQ(start[1], 0.0f);
  EXPECT_EQ(end[1], 0.0f);
  // Far from every edge: nothing, outputs untouched.
  Pick miss;
  // World (1.5, 0.5) lies on the diagonal of the middle square. That edge joins two coplanar
  // triangles, so it is no candidate, and the border is 50 screen units away.
  ASSERT_EQ(sg->PickSegment(eye, const_cast<float*>(kDown), const_cast<double*>(kScreen), 150, 50, kDiagonal,
                            &miss.picked, miss.point, start, end, miss.node.Out(), &miss.element, &miss.err),
            S_OK);
  EXPECT_EQ(miss.picked, 0);
  EXPECT_TRUE(miss.node.IsNull());
}

// One rim to pick; header is the value expected in arc[0], whose ceiling is the number of points:
// 24 segments have 25 points, hence 24.8.
struct ArcCase {
  const char* what;
  int segments;
  double sweep;
  float header;
};

class ArcPickTest : public ScenePickTest, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(ArcPickTest, TheRimOfATubeIsAnArc) {
  const ArcCase& c = GetParam();
  int part = 0;
  const ks::wstring tube = NewInstance(part);
  AddMesh(part, Tube(c.segments, c.sweep));
  UseCamera(tube, 0, 0);
  // The middle of the rim's second edge, seen from above (the top rim is
  // nearest the eye).
  const double a = c.sweep * 1.5 / c.segments, half = c.sweep / c.segments / 2;
  // Aims at the middle of a chord, which lies cos(half) from the axis. Both cases have 15 degree
  // steps, so half is 7.5 degrees and the distance 0.9914; a point on the true circle would be
  // 0.86 screen units off the edge.
  const float x = static_cast<float>(std::cos(a) * std::cos(half)), y = static_cast<float>(std::sin(a) * std::cos(half));
  float eye[3] = {x, y, 10}, centre[3] = {};
  float* arc = nullptr;
  Pick p;
  ASSERT_EQ(sg->PickArc(eye, const_cast<float*>(kDown), const_cast<double*>(kScreen), 100 * x, 100 * y, kDiagonal,
                        &p.picked, p.point, centre, &arc, p.node.Out(), &p.element, &p.err),
            S_OK);
  ASSERT_EQ(p.picked, 1);
  ASSERT_NE(arc, nullptr);
  EXPECT_FLOAT_EQ(arc[0], c.header);
  // The block holds the header, then n points of three floats from index 1, then the values
  // checked after the loop. For a header of 24.8, n is 25, the points fill 1 to 75 and the tail
  // starts at 76.
  const int n = static_cast<int>(std::ceil(arc[0]));
  for (int i = 0; i < n; ++i) {
    EXPECT_NEAR(std::hypot(arc[1 + 3 * i], arc[2 + 3 * i]), 1.0, 1e-4) << i;
    // The height is compared exactly, since the points are vertices of the top rim and not fitted
    // values.
    EXPECT_EQ(arc[3 + 3 * i], 1.0f) << i;
  }
  EXPECT_EQ(arc[1 + 3 * n], 0.0f);
  EXPECT_EQ(arc[2 + 3 * n], 0.0f);
  EXPECT_NEAR(centre[0], 0.0f, 1e-3);
  EXPECT_NEAR(centre[1], 0.0f, 1e-3);
  EXPECT_NEAR(centre[2], 1.0f, 1e-3);
  // PickArc allocates the block and the caller owns it, so it is released with the COM task
  // allocator.
  CoTaskMemFree(arc);
}

// The last argument names each test after its case, so what must be unique and made only of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rims, ArcPickTest,
                         ::testing::Values(ArcCase{"closed", 24, 2 * std::numbers::pi, 24.8f},
                                           ArcCase{"half", 12, std::numbers::pi, 12.8f}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ScenePickTest, APolylineSampledFromACircleGivesItsArc) {
  int part = 0, err = 0, element = 0;
  // The GUID is not needed, but the instance is: picks search the instances in the scene, not bare
  // parts.
  NewInstance(part);
  sg->BeginPolyLine(part, &err);
  // 36 points 10 degrees apart on a circle of radius 10, with small noise.
  for (int i = 0; i < 36; ++i) {
    // The noise repeats the same way on each run and stays within 4e-4: i = 0 gives -4e-4, i = 1
    // gives 0 and i = 2 gives 4e-4. The last point is at 350 degrees, so the polyline stays open.
    const double a = i * std::numbers::pi / 18, noise = ((i * 7) % 5 - 2) * 2e-4;
    float p[3] = {static_cast<float>((10 + noise) * std::cos(a)), static_cast<float>((10 + noise) * std::sin(a)), 0};
    sg->AddPolyLinePoint(part, p, &err);
  }
  sg->EndPolyLine(part, &element, &err);
  ASSERT_EQ(element, 1);
  // Halfway between points 5 and 6, at 55 degrees. The cosine of 5 degrees below pulls the aim in
  // from the circle to the middle of that chord.
  const double mid = 5.5 * std::numbers::pi / 18;
  const float x = static_cast<float>(10 * std::cos(mid) * std::cos(std::numbers::pi / 36));
  const float y = static_cast<float>(10 * std::sin(mid) * std::cos(std::numbers::pi / 36));
  float eye[3] = {x, y, 10}, centre[3] = {};
  float* arc = nullptr;
  Pick p;
  ASSERT_EQ(sg->PickArc(eye, const_cast<float*>(kDown), const_cast<double*>(kScreen), 100 * x, 100 * y, kDiagonal,
                        &p.picked, p.point, centre, &arc, p.node.Out(), &p.element, &p.err),
            S_OK);
  ASSERT_EQ(p.picked, 1);
  ASSERT_NE(arc, nullptr);
  // The ceiling is 36, one for each point added. The centre is fitted to noisy points, hence its
  // wide tolerance.
  EXPECT_FLOAT_EQ(arc[0], 35.8f);
  EXPECT_NEAR(centre[0], 0.0f, 0.05);
  EXPECT_NEAR(centre[1], 0.0f, 0.05);
  CoTaskMemFree(arc);
}

TEST_F(ScenePickTest, PointSetsAnswerPointAndPartInstancePicks) {
  int part = 0, err = 0, element = 0;
  const ks::wstring cloud = NewInstance(part);
  sg->BeginPointSet(part, &err);
  // Both points fall on the same screen position, so only their distance from the eye, 10 against
  // 8, decides between them.
  float p1[3] = {1, 1, 0}, p2[3] = {1, 1, 2};
  sg->AddPointSetPoint(part, p1, &err);
  sg->AddPointSetPoint(part, p2, &err);
  sg->EndPointSet(part, &element, &err);
  Pick point = Point(1, 1);
  ASSERT_EQ(point.picked, 1);
  EXPECT_EQ(point.point[2], 2.0f);
  Pick surface = Surface(1, 1, false);
  ASSERT_EQ(surface.picked, 1);
  EXPECT_EQ(surface.point[2], 2.0f);
  EXPECT_EQ(surface.normal[0], -1.0f);  // never written
  // Points have no surface: a ray passes through them.
  Pick ray = Surface(1, 1, true);
  EXPECT_EQ(ray.picked, 0);
  EXPECT_TRUE(ray.node.IsNull());
}

}  // namespace
