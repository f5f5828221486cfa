// The meshes' pick index against the plain walk over every vertex, triangle
// and edge: on random meshes, world matrices, screens, eyes and section
// planes, each pick answers the same (hit, point, normal, segment ends and
// arc, bit for bit) with the index as without it; and a geometry change
// drops the index.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/vantre_part.h"
#include "kernel/tests/scene_fixture.h"

namespace {

// Asks one mesh the same pick twice, first with the index ruled out and then with it allowed, and
// requires equal answers. AddField or AddRing builds the mesh in the current scene and stores its
// instance's key, which the later flag and pick calls need. The random test projects a target
// through its own screen matrix to get the pick position, then runs the pick kinds under several
// render flags. The last test picks, scales the geometry and picks again, so an index kept from
// before the change would give a wrong answer.
constexpr uint32_t kAllVertices = 0x701002;
constexpr uint32_t kEdgeVertices = 0x705000;
constexpr uint32_t kSection = 0x40800;
constexpr uint32_t kEveryEdge = 0x8;

class PickIndexTest : public SceneTest {
 protected:
  // A height field of n x n cells (integer heights when flat, so many picks
  // tie) with a few cells left out, one part instance.
  VantreTriMesh& AddField(int n, bool flat, std::mt19937& rng) {
    std::uniform_real_distribution<float> height(-2.0f, 2.0f);
    std::vector<float> xyz;
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) xyz.insert(xyz.end(), {float(i), float(j), flat ? 0.0f : height(rng)});
    std::vector<ULONG> corners;
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        // Left-out cells give the field borders in its interior as well as around its rim.
        if (rng() % 13 == 0) continue;
        // Corners are offsets into the float array, not vertex numbers, hence the factor 3. For n
        // = 2, the cell i = 1, j = 1 starts at vertex 4, so a = 12, b = 15, c = 21 and d = 24.
        const ULONG a = 3 * (j * (n + 1) + i), b = a + 3, c = a + 3 * (n + 1), d = c + 3;
        corners.insert(corners.end(), {a, b, d, a, d, c});
      }
    ks::Bstr instance;
    int err = 0, part = 0, element = 0;
    sg->CreatePartInstance(ks::Bstr(u"0"), instance.Out(), &err);
    sg->CreatePart(instance.Get(), &part, &err);
    sg->BeginTriMesh(part, &err);
    sg->AddTriangles3P3NFloat(part, xyz.data(), ULONG(xyz.size() / 3), corners.data(), nullptr, 0, nullptr, nullptr,
                              0, nullptr, ULONG(corners.size() / 3), VARIANT_FALSE, &err);
    sg->EndTriMesh(part, &element, &err);
    key = instance.Str();
    VantrePart* p = PartOf(sg->FindNode(key));
    p->SetCameraRecord(&sg->camera());
    // The mesh is the part's only element, which the unchecked cast relies on. The reference
    // belongs to the scene and must not be used once sg is replaced.
    return *static_cast<VantreTriMesh*>(p->GetElement(1));
  }

  // A ring of the given radii around (cx, cy) in z = 0, split into n
  // sectors of two triangles: its borders are circles (the arc picks' case).
  VantreTriMesh& AddRing(int n, float cx, float cy, float inner, float outer) {
    std::vector<float> xyz;
    for (int k = 0; k < n; ++k) {
      const float a = 6.2831853f * float(k) / float(n);
      // Each sector adds its inner point and then its outer one, so inner points have even vertex
      // numbers and outer points odd ones.
      for (float r : {inner, outer}) xyz.insert(xyz.end(), {cx + r * std::cos(a), cy + r * std::sin(a), 0.0f});
    }
    std::vector<ULONG> corners;
    for (int k = 0; k < n; ++k) {
      // The modulo closes the ring: with n = 45, the last sector (k = 44) gets i1 = 0 and o1 = 3,
      // the first two points.
      const ULONG i0 = 3 * (2 * k), o0 = i0 + 3, i1 = 3 * (2 * ((k + 1) % n)), o1 = i1 + 3;
      corners.insert(corners.end(), {i0, o0, o1, i0, o1, i1});
    }
    ks::Bstr instance;
    int err = 0, part = 0, element = 0;
    sg->CreatePartInstance(ks::Bstr(u"0"), instance.Out(), &err);
    sg->CreatePart(instance.Get(), &part, &err);
    sg->BeginTriMesh(part, &err);
    sg->AddTriangles3P3NFloat(part, xyz.data(), ULONG(xyz.size() / 3), corners.data(), nullptr, 0, nullptr, nullptr,
                              0, nullptr, ULONG(corners.size() / 3), VARIANT_FALSE, &err);
    sg->EndTriMesh(part, &element, &err);
    key = instance.Str();
    VantrePart* p = PartOf(sg->FindNode(key));
    p->SetCameraRecord(&sg->camera());
    return *static_cast<VantreTriMesh*>(p->GetElement(1));
  }

  // Rotation (random orthonormal rows), scale per axis and a translation.
  static VantreMatrix RandomWorld(std::mt19937& rng) {
    std::uniform_real_distribution<double> u(-1, 1), s(0.3, 3);
    double r[3][3];
    for (int k = 0; k < 3; ++k) {
      for (double& x : r[k]) x = u(rng);
      for (int j = 0; j < k; ++j) {
        const double d = r[k][0] * r[j][0] + r[k][1] * r[j][1] + r[k][2] * r[j][2];
        for (int a = 0; a < 3; ++a) r[k][a] -= d * r[j][a];
      }
      const double len = std::sqrt(r[k][0] * r[k][0] + r[k][1] * r[k][1] + r[k][2] * r[k][2]);
      const double scale = s(rng);
      for (double& x : r[k]) x *= scale / len;
    }
    // The translation sits in entries 12 to 14, each between -10 and 10, the same layout the test
    // uses when it projects with the screen matrix.
    const double m[16] = {r[0][0], r[0][1], r[0][2], 0, r[1][0], r[1][1], r[1][2], 0,
                          r[2][0], r[2][1], r[2][2], 0, 10 * u(rng), 10 * u(rng), 10 * u(rng), 1};
    VantreMatrix world;
    world.SetFromArray(m, true);
    return world;
  }

  struct Answer {
    bool hit = false;
    VantrePickHit out;
  };
  Answer Ask(VantreTriMesh& mesh, VantrePickKind kind, const VantrePickRequest& q, const VantreMatrix& m,
             bool indexed) {
    // A minimum of 0 lets a mesh of any size use the index and SIZE_MAX rules it out. It is set on
    // each call because the setting stays on the mesh, which both calls share.
    mesh.SetPickIndexMinimum(indexed ? 0 : SIZE_MAX);
    Answer a;
    a.hit = mesh.Pick(kind, key, q, m, a.out);
    return a;
  }
  static void ExpectSame(const Answer& a, const Answer& b) {
    // ASSERT_EQ leaves only this helper, so after a mismatch the caller goes on with its remaining
    // picks.
    ASSERT_EQ(a.hit, b.hit);
    if (!a.hit) return;
    // The comparison is exact, with no tolerance: the index may only skip candidates, not change
    // the arithmetic or which of two equal candidates wins.
    EXPECT_EQ(a.out.point.x, b.out.point.x);
    EXPECT_EQ(a.out.point.y, b.out.point.y);
    EXPECT_EQ(a.out.point.z, b.out.point.z);
    EXPECT_EQ(a.out.hasNormal, b.out.hasNormal);
    EXPECT_EQ(a.out.normal.x, b.out.normal.x);
    EXPECT_EQ(a.out.normal.y, b.out.normal.y);
    EXPECT_EQ(a.out.normal.z, b.out.normal.z);
    for (const auto& [x, y] :
         {std::pair{a.out.start, b.out.start}, {a.out.end, b.out.end}, {a.out.centre, b.out.centre}}) {
      EXPECT_EQ(x.x, y.x);
      EXPECT_EQ(x.y, y.y);
      EXPECT_EQ(x.z, y.z);
    }
    EXPECT_EQ(a.out.arc, b.out.arc);
  }

  // Key of the instance added last; adding another mesh overwrites it.
  ks::wstring key;
};

TEST_F(PickIndexTest, AnswersAsThePlainWalkOnRandomScenes) {
  // The fixed seed makes a failure repeatable. All scenes draw from this one generator, so adding
  // or removing a draw changes every scene after it.
  std::mt19937 rng(2026);
  std::uniform_real_distribution<float> u(-1, 1);
  size_t hits = 0, asked = 0, arcs = 0;
  for (int scene = 0; scene < 24; ++scene) {
    SCOPED_TRACE(scene);
    // The new scene must be in place before a mesh is added, since the builders write into sg.
    sg = ks::MakeComObject<CSceneGraph3>();
    const bool flat = scene % 3 == 0;
    const bool ring = scene % 6 == 5;
    // Rings come at scenes 5, 11, 17 and 23, none of them flat. Fields have 8 to 24 cells a side.
    VantreTriMesh& mesh = ring ? AddRing(40 + scene, 5, 5, 2, 4) : AddField(8 + scene % 17, flat, rng);
    // Flat scenes with an even number keep the identity, so their integer coordinates and exact
    // ties survive into the pick.
    const VantreMatrix world = flat && scene % 2 == 0 ? VantreMatrix() : RandomWorld(rng);
    // A screen with a mild perspective: w stays positive over the scene.
    const double screen[16] = {0.1 + 0.05 * u(rng), 0.02 * u(rng), 0, 0.002 * u(rng), 0.02 * u(rng), 0.1, 0,
                               0.002 * u(rng), 0.03 * u(rng), 0.03 * u(rng), 1, 0.002 * u(rng), u(rng), u(rng), 0, 1};
    float eye[3] = {5 * u(rng), 5 * u(rng), 30};
    sg->SetCameraParameters(eye, eye, eye, 1, 40, 1, 0.1f, 100);
    // (5, 5, 0) is also the ring's centre, so the plane cuts the rings of scenes 5 and 17. The
    // section flag set below uses the same scene % 4 condition, and the two must stay in step.
    if (scene % 4 == 1) mesh.SetSectionPlane(VantreVector::Point(5, 5, 0), VantreVector::Point(u(rng), u(rng), u(rng)));
    const auto& vertices = mesh.data().Vertices();
    for (int k = 0; k < 30; ++k) {
      // At a vertex's screen place (ties in flat fields) or anywhere.
      VantreVector target = VantreVector::Point(10 * u(rng), 10 * u(rng), u(rng));
      if (k % 2 == 0) {
        const auto& v = vertices[rng() % vertices.size()];
        target = VantreVector::Point(v.x, v.y, v.z);
        // Picks are asked in world space, so a vertex has to be moved there; the random target is
        // already a world point.
        target.TransformPoint(world);
      }
      // World coordinates stay within 24 * 3 + 24 * 3 + 2 * 3 + 10 = 160 per axis, so w is at
      // least 1 - 3 * 160 * 0.002 = 0.04 and the divisions below are sound.
      const double w = target.x * screen[3] + target.y * screen[7] + target.z * screen[11] + screen[15];
      VantrePickRequest q;
      // When k is a multiple of 4 the target is a vertex, so in a flat scene this ray drops
      // straight onto a point that up to six triangles share.
      q.eye = flat && k % 4 == 0 ? VantreVector::Point(target.x, target.y, target.z + 10)
                                 : VantreVector::Point(target.x + 8 * u(rng), target.y + 8 * u(rng), 25);
      q.direction = target.Subtract(q.eye);
      q.screen = screen;
      q.x = float((target.x * screen[0] + target.y * screen[4] + target.z * screen[8] + screen[12]) / w);
      q.y = float((target.x * screen[1] + target.y * screen[5] + target.z * screen[9] + screen[13]) / w);
      // The tolerance is 9 / diagonal: 0.45 on screen for every fifth pick, which takes in many
      // candidates, and 0.03 for the others.
      q.diagonal = k % 5 == 0 ? 20.0f : 300.0f;
      q.wantNormal = true;
      for (uint32_t mode : {kAllVertices, kEdgeVertices, kAllVertices | kEveryEdge}) {
        mesh.AssignRenderFlags(key, mode | (scene % 4 == 1 ? kSection : 0));
        for (VantrePickKind kind : {VantrePickKind::kPoint, VantrePickKind::kSurface, VantrePickKind::kRay,
                                    VantrePickKind::kEdge, VantrePickKind::kSegment, VantrePickKind::kArc}) {
          const bool edgeKind =
              kind == VantrePickKind::kEdge || kind == VantrePickKind::kSegment || kind == VantrePickKind::kArc;
          // Surface and ray picks run under the first mode only. That makes 6 + 4 + 4 = 14
          // questions per target, or 24 * 30 * 14 = 10080 in all.
          if (mode != kAllVertices && kind != VantrePickKind::kPoint && !edgeKind) continue;
          const Answer plain = Ask(mesh, kind, q, world, false);
          const Answer indexed = Ask(mesh, kind, q, world, true);
          ExpectSame(indexed, plain);
          hits += plain.hit ? 1 : 0;
          arcs += plain.hit && kind == VantrePickKind::kArc ? 1 : 0;
          ++asked;
        }
      }
    }
  }
  // The scenes are worth comparing only if many picks hit something.
  EXPECT_GT(hits, asked / 4);
  // Arc hits are counted apart because the total could pass its check without a single one.
  EXPECT_GT(arcs, 10u);
}

TEST_F(PickIndexTest, AGeometryChangeDropsTheIndex) {
  std::mt19937 rng(7);
  VantreTriMesh& mesh = AddField(20, true, rng);
  mesh.SetPickIndexMinimum(0);
  mesh.AssignRenderFlags(key, kAllVertices);
  const double screen[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  VantrePickRequest q;
  q.eye = VantreVector::Point(30, 30, 10);
  q.direction = VantreVector::Point(0, 0, -1);
  q.screen = screen;
  q.x = 30;
  q.y = 30;
  q.diagonal = 90;  // 0.1 units
  VantrePickHit hit;
  // This miss is needed although it finds nothing: it runs a pick with the index allowed before
  // the geometry changes, so there can be an old index to drop.
  EXPECT_FALSE(mesh.PickPoint(key, q, VantreMatrix(), hit));  // the field ends at 20
  // Doubled in place: (15, 15) moves to (30, 30), and the index must know.
  PartOf(sg->FindNode(key))->ScaleGeometry(2, 2, 2);
  // Scaled vertices lie 2 apart, so the 0.1 tolerance admits only the one now at (30, 30).
  ASSERT_TRUE(mesh.PickPoint(key, q, VantreMatrix(), hit));
  EXPECT_EQ(hit.point.x, 30.0f);
  EXPECT_EQ(hit.point.y, 30.0f);
  q.direction = VantreVector::Point(0, 0, -1);
  // The ray pick tests triangles rather than vertices, so it checks that they too are found at
  // their new place.
  ASSERT_TRUE(mesh.IntersectRay(key, q, VantreMatrix(), hit));
  EXPECT_EQ(hit.point.x, 30.0f);
}

}  // namespace
