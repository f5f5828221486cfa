// Mesh styles, materials, the part's paths, polylines, levels of detail and
// the acceleration steps, asserted on a recording renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "kernel/src/drawing/vantre_material.h"
#include "kernel/tests/draw_fixture.h"

#include "platform/base/file.h"
#include "testing/scratch_folder.h"

namespace {

using Runs_ = std::vector<std::string>;

// Builds a single square part and a camera ten units above its middle, and hands the recording
// renderer to the scene as the last step of SetUp. A test then calls Frame for one look and either
// compares the returned runs or reads the raw calls, which stay in g until the next Clear.
struct StyleTest : DrawTest {
  // One unit square (two coplanar triangles) seen from +z.
  void SetUp() override {
    part = NewPart(instance);
    AddSquare(part, 0, 0, 1, 1);
    float eye[3] = {0.5f, 0.5f, 10}, target[3] = {0.5f, 0.5f, 0}, up[3] = {0, 1, 0};
    sg->SetCameraParameters(eye, target, up, 1, 40, 1, 0.1f, 100);
    sg->UpdateAll();
    UseFake();
  }
  // Mode and Colour address element 0 here, so the look goes on the instance as a whole. The
  // recording is cleared after the look is set and before Draw, so the returned runs belong to
  // this frame alone and frames can follow each other within one test.
  Runs_ Frame(ULONG mode, float opacity = 1.0f) {
    Mode(instance, mode);
    Colour(instance, 0x0000FF, opacity);
    g.Clear();
    EXPECT_EQ(Draw(), S_OK);
    return Runs(g);
  }
  ks::wstring instance;
  int part = 0;
};

// In the expected runs an edge costs two vertices in mode 1, so P1:8 is the four border edges and
// P1:10 adds the diagonal. T:6 is one indexed draw of the two triangles, and P3:6 is the same two
// sent vertex by vertex.
TEST_F(StyleTest, RenderModeBitsSelectTheStylesInTheirOrder) {
  struct Case {
    const char* name;
    ULONG bits;
    Runs_ runs;
  };
  // The square: 2 triangles, 4 vertices, 5 edges (4 on the border, the
  // smooth diagonal not on the silhouette from +z).
  const Case cases[] = {
      {"plain shaded: one call for the part", 0x2, {"T:6"}},
      {"flat faces", 0x1, {"P3:6"}},
      {"highlighted wins over shaded", 0x80 | 0x2, {"T:6"}},
      {"shaded, then dots", 0x2 | 0x100, {"T:6", "P0:4"}},
      {"silhouette edges, all edges, dots", 0x1 | 0x4 | 0x8 | 0x100, {"P3:6", "P1:8", "P1:10", "P0:4"}},
      {"feature edges", 0x4000, {"P1:8"}},
      {"hidden lines: background faces then visible edges", 0x10, {"T:6", "P1:8"}},
      {"edge vertices over faces: the dots in red", 0x1 | 0x400, {"P3:6", "P0:4"}},
      {"edge vertices over wireframe", 0x4 | 0x400, {"P1:8", "P0:8"}},
      {"first 200 vertices", 0x20, {"P0:4"}},
  };
  // The cases share one scene and rely on each mode word replacing the one before it. If bits
  // lingered, the feature edges case would still show the faces and dots of the case above it
  // instead of P1:8 alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Frame(0x701000 | c.bits), c.runs);
  }
  // Shaded faces under dots are pushed back before the buffer is drawn.
  Frame(0x701000 | 0x2 | 0x100);
  const auto names = g.Names();
  // Both searches take the first occurrence in call order. An offset set after the triangles would
  // come too late to push them back, and the dots would then compete with the faces at equal
  // depth.
  const auto offset = std::find(names.begin(), names.end(), "SetPolygonOffset");
  ASSERT_NE(offset, names.end());
  EXPECT_LT(offset - names.begin(), std::find(names.begin(), names.end(), "DrawTriangles") - names.begin());
}

// In a recorded material call, args[0] is the face, args[1] the property, and the colour follows
// from args[2] as red, green, blue and opacity. The indices 0 to 4 used below depend on the order
// of the five calls, so a reordering in the drawing code shows up here.
TEST_F(StyleTest, MaterialFollowsTheLook) {
  Frame(0x701001);
  const auto m = g.Of("SetMaterialProperty");
  ASSERT_GE(m.size(), 5u);
  // front diffuse, back diffuse, front ambient, back ambient, specular.
  EXPECT_EQ(m[0].args[0], double(KSG_FRONT));
  // Colours keep red in the low byte, so 0x0000FF is red 255, or 1.0. The diffuse share is two
  // thirds of that and the ambient share one third, while green stays 0.
  EXPECT_NEAR(m[0].args[2], 2.0 / 3.0, 1e-6);
  EXPECT_EQ(m[0].args[3], 0.0);
  EXPECT_NEAR(m[2].args[2], 1.0 / 3.0, 1e-6);
  EXPECT_EQ(m[4].args[0], double(KSG_FRONT_AND_BACK));
  EXPECT_NEAR(m[4].args[2], 0.1, 1e-6);
  EXPECT_EQ(m[4].args[6], 40.0);
  // The same look with bit 0x2000 added raises the specular value from 0.1 to 1.0; a new frame is
  // needed because the calls are read from the recording.
  Frame(0x701001 | 0x2000);
  EXPECT_NEAR(g.Of("SetMaterialProperty")[4].args[2], 1.0, 1e-6);
}

// With red in the low byte, 0x00FFFF is yellow and 0x0000FF is red. A yellow highlight would not
// stand out on a yellow part, so that case expects a red one. The two highlights are told apart by
// their green share: 0.1 for red, 0.9 for yellow.
TEST_F(StyleTest, HighlightIsRedOnYellowPartsAndYellowOnOthers) {
  for (auto [colour, green] : {std::pair{0x00FFFFu, 0.1}, std::pair{0x0000FFu, 0.9}}) {
    Mode(instance, 0x701082);
    Colour(instance, colour);
    g.Clear();
    ASSERT_EQ(Draw(), S_OK);
    const auto m = g.Of("SetMaterialProperty");
    // The highlight sets its diffuse colour for both faces in one call, whereas the ordinary look
    // sets front and back separately. Face and property must both match, since the specular call
    // also names both faces.
    const auto diffuse = std::find_if(m.begin(), m.end(), [](const ks::testing::KsgCall& c) {
      return c.args[0] == double(KSG_FRONT_AND_BACK) && c.args[1] == double(KSG_DIFFUSE);
    });
    ASSERT_NE(diffuse, m.end());
    EXPECT_NEAR(diffuse->args[3], green, 1e-6);
  }
}

// At opacity 0.5 the frame must set a blend function once and turn the depth mask off. With depth
// writes left on, a translucent face would hide whatever is drawn behind it later instead of
// mixing with it.
TEST_F(StyleTest, TranslucentMeshesBlendWithoutDepthWrites) {
  Frame(0x701001, 0.5f);
  const auto names = g.Names();
  EXPECT_EQ(g.Of("SetBlendFunction").size(), 1u);
  std::vector<double> disabled;
  for (const auto& c : g.Of("DisableRenderState")) disabled.push_back(c.args[0]);
  EXPECT_NE(std::find(disabled.begin(), disabled.end(), double(KSG_DEPTH_MASK)), disabled.end());
}

// A mirror reverses the order in which a triangle's corners run on the screen. The winding has to
// be turned to clockwise to match, or front faces would be taken for back faces.
TEST_F(StyleTest, MirroredInstancesTurnTheWinding) {
  int err = 0;
  sg->SetMirrorFlag(ks::Bstr(instance), VARIANT_TRUE, &err);
  Frame(0x701001);
  EXPECT_EQ(g.Of("SetTriangleWinding").at(0).args[0], double(KSG_CLOCKWISE));
}

// Two squares of six indices each become one call of twelve when their looks agree, and two calls
// of six when they do not. The second opacity of 0.9985 probes just beyond the point where looks
// still count as the same.
TEST_F(DrawTest, OneDrawTrianglesServesAPartWhoseMeshesLookAlike) {
  struct Case {
    float second;
    Runs_ runs;
  };
  // 1.0 and 0.9985 are 0.0015 apart and 0.9985 is below 0.999: not alike.
  const Case cases[] = {{1.0f, {"T:12"}}, {0.9985f, {"T:6", "T:6"}}, {0.5f, {"T:6", "T:6"}}};
  ks::wstring instance;
  const int part = NewPart(instance);
  AddSquare(part, 0, 0, 1, 1);
  AddSquare(part, 2, 0, 3, 1);
  UseFake();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    Mode(instance, kShaded);
    // Element ids follow the order of the AddSquare calls, so 1 is the first square and 2 the
    // second. The first keeps opacity 1.0 in each case and serves as the reference.
    Colour(instance, 0x0000FF, 1.0f, 1);
    Colour(instance, 0x0000FF, c.second, 2);
    g.Clear();
    ASSERT_EQ(Draw(), S_OK);
    EXPECT_EQ(Runs(g), c.runs);
  }
}

// The pass depends on two things: the cut bits on both elements and the capping switch on the
// instance. Each failing case changes just one of them, so it shows that neither is enough alone.
TEST_F(DrawTest, TheCappedPassRunsOnlyWhenEverythingIsCutAndCappingIsOn) {
  ks::wstring instance;
  const int part = NewPart(instance);
  AddSquare(part, 0, 0, 1, 1);
  AddSquare(part, 2, 0, 3, 1);
  UseFake();
  int err = 0;
  struct Case {
    const char* name;
    ULONG second;
    LONG capping;
    bool capped;
  };
  const Case cases[] = {
      {"all cut, capping on", kShaded | 0x40800, 1, true},
      {"one element not cut", kShaded | 0x40000, 1, false},
      {"capping off", kShaded | 0x40800, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Element 1 carries both cut bits in each case, and element 2 takes the varying mode. Dropping
    // 0x800 there, which leaves 0x40000, is enough to stop the capped pass for the part.
    Mode(instance, kShaded | 0x40800, 1);
    Mode(instance, c.second, 2);
    sg->EnableCrossSectionCapping(ks::Bstr(instance), c.capping, &err);
    Colour(instance, 0x0000FF);
    g.Clear();
    ASSERT_EQ(Draw(), S_OK);
    EXPECT_EQ(g.Count("EnableCrossSectionStencilBuffer"), c.capped ? 1u : 0u);
    EXPECT_EQ(g.Count("EnableCrossSectionCapping"), c.capped ? 1u : 0u);
  }
  // Display acceleration never caps.
  Mode(instance, kShaded | 0x40800);
  // The last case left capping off. It has to be on again here, together with the cut bits, so
  // that the zero count below comes from the accelerated drawing and not from a missing condition.
  sg->EnableCrossSectionCapping(ks::Bstr(instance), 1, &err);
  g.Clear();
  ASSERT_EQ(sg->DrawLOD2(ks::Bstr(u"0"), 0.5f, &err), S_OK);
  EXPECT_EQ(g.Count("EnableCrossSectionStencilBuffer"), 0u);
}

// The quad is drawn by calling the part directly with g, without a scene frame. Three planes
// through (0.5, 0.5, 0.5), one per axis, are each checked for colour, corner count, position in
// the plane and size.
TEST_F(DrawTest, TheSectionQuadLiesInThePlaneInTheCapColour) {
  ks::wstring instance;
  const int part = NewPart(instance);
  AddSquare(part, 0, 0, 1, 1);
  VantrePart* p = PartOf(instance);
  VantreBBox box;
  box.AddPoint(0, 0, -1);
  box.AddPoint(2, 2, 1);
  struct Case {
    VantreVector normal;
    int axis;  // the coordinate every corner shares
  };
  for (const Case& c : {Case{VantreVector(0, 0, 1), 2}, Case{VantreVector(1, 0, 0), 0}, Case{VantreVector(0, 1, 0), 1}}) {
    p->SetCrossSectionPlane(VantreVector::Point(0.5f, 0.5f, 0.5f), c.normal);
    g.Clear();
    p->DrawSectionQuad(g, VantreMatrix(), box, 0xFF8040);
    const auto colour = g.Of("SetColor").at(0);
    // The cap colour 0xFF8040 also has red in its low byte: 0x40 is 64, 0x80 is 128 and 0xFF is
    // 255, which gives 64/255, 128/255 and 1.0.
    EXPECT_NEAR(colour.args[0], 64 / 255.0, 1e-6);
    EXPECT_NEAR(colour.args[1], 128 / 255.0, 1e-6);
    EXPECT_NEAR(colour.args[2], 1.0, 1e-6);
    const auto corners = g.Of("AddVertex");
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(g.Of("BeginPrimitives")[0].args[0], double(KSG_QUADS));
    for (const auto& v : corners) EXPECT_NEAR(v.args[c.axis], 0.5, 1e-5);
    // Corners 0 and 2 are opposite ones in a quad, so their distance is its diagonal. Four corners
    // collapsed onto one point would pass the plane check above but fail here.
    EXPECT_GT(std::hypot(corners[0].args[0] - corners[2].args[0], corners[0].args[1] - corners[2].args[1],
                         corners[0].args[2] - corners[2].args[2]),
              1.0)
        << "a real square, not a point";
  }
}

// The code stored with a point styles the segment that ends there, and the first pattern comes
// from the second point. For 0 13 200 the strip opens with 0xFC30 at point 0, restarts there
// because 13 differs from 0, runs to point 1, and restarts at point 1 with 0xFFFF for the segment
// to point 2. That gives runs of 1, 2 and 2 vertices.
TEST_F(DrawTest, PolylineSegmentsTakeTheStippleOfTheirCode) {
  struct Case {
    const char* name;
    std::vector<int> codes;
    Runs_ runs;
    std::vector<int> patterns;
  };
  const Case cases[] = {
      {"0 0 0", {0, 0, 0}, {"P2:3"}, {0xFFFF}},
      {"0 11 11 11", {0, 11, 11, 11}, {"P2:1", "P2:4"}, {0xFFC0, 0xFFC0}},
      // The hidden segment is skipped; the pattern in force stays.
      {"0 0 2 0", {0, 0, 2, 0}, {"P2:2", "P2:2"}, {0xFFFF}},
      // The first pattern is the empty one: nothing of the line shows.
      {"0 2 0", {0, 2, 0}, {"P2:1", "P2:2"}, {0x0000}},
      {"0 0 2", {0, 0, 2}, {"P2:2", "P2:1"}, {0xFFFF}},
      {"13 and 200", {0, 13, 200}, {"P2:1", "P2:2", "P2:2"}, {0xFC30, 0xFC30, 0xFFFF}},
  };
  UseFake();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ks::wstring instance;
    const int part = NewPart(instance);
    int err = 0, element = 0;
    sg->BeginPolyLine(part, &err);
    for (size_t i = 0; i < c.codes.size(); ++i) {
      // The code is set before its point is added, which is what pairs code i with point i.
      // Swapping the two calls would shift the styles by one segment.
      sg->SetLineStipple(part, c.codes[i], &err);
      float p[3] = {float(i), float(i % 2), 0};
      sg->AddPolyLinePoint(part, p, &err);
    }
    sg->EndPolyLine(part, &element, &err);
    g.Clear();
    // Each case makes a new part, so its polyline has element id 1. Drawing the element directly
    // keeps the scene's own calls out of the recorded runs and patterns.
    PartOf(instance)->GetElement(1)->Draw(g, instance, 0, VantreMatrix(), nullptr, nullptr);
    EXPECT_EQ(Runs(g), c.runs);
    std::vector<int> patterns;
    for (const auto& s : g.Of("SetLineStipple")) patterns.push_back(int(s.args[0]));
    EXPECT_EQ(patterns, c.patterns);
    Remove(instance);
  }
}

TEST_F(DrawTest, PointSetsDrawOnePixelPointsWhileShown) {
  ks::wstring instance;
  const int part = NewPart(instance);
  AddPoints(part, {{0, 0, 0}, {1, 1, 1}});
  UseFake();
  ASSERT_EQ(Draw(), S_OK);
  EXPECT_EQ(Runs(g), Runs_{"P0:2"});
  EXPECT_EQ(g.Of("SetPointSize").at(0).args[0], 1.0);
  // This is the usual 0x701000 with bit 0x400000 taken out, the bit that displays point sets.
  Mode(instance, 0x301000);  // points not displayed
  g.Clear();
  ASSERT_EQ(Draw(), S_OK);
  EXPECT_TRUE(Runs(g).empty());
}

// --- levels of detail ------------------------------------------------------------------

struct LodTest : DrawTest {
  // A level of one strip over the square's corners.
  void AddLevel(VantrePart& p, uint32_t corners) {
    // The first four points are the corners of the unit square in strip order. The fifth lets a
    // strip of five corners add a third triangle, so five is the largest value for corners.
    static const float points[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 2, 0, 0};
    static const float normals[] = {0, 0, 1};
    const uint32_t lengths[] = {corners};
    std::vector<uint32_t> pairs;
    // Each corner is a pair of a point index and a normal index. The normal index is 0 throughout
    // because there is just one normal, facing +z.
    for (uint32_t k = 0; k < corners; ++k) pairs.insert(pairs.end(), {k, 0});
    VantreLodLevel level(p.normalTable());
    ASSERT_TRUE(level.AddMeshFromArrays(points, 5, normals, 1, lengths, pairs.data()));
    // The part hands its levels out as const, hence the cast. Growing the vector may move its
    // elements, so a reference to a level must be taken after the last AddLevel, as the tests
    // below do.
    const_cast<std::vector<VantreLodLevel>&>(p.levels()).push_back(level);
  }
};

TEST_F(LodTest, ALevelTurnsItsStripIntoTrianglesAndACopyOwnsItsIndices) {
  ks::wstring instance;
  const int part = NewPart(instance);
  AddSquare(part, 0, 0, 1, 1);
  VantrePart& p = *PartOf(instance);
  AddLevel(p, 5);
  VantreLodLevel& level = const_cast<VantreLodLevel&>(p.levels()[0]);
  level.Draw(g, 0xFF8000, 0.5f);
  // A strip of n corners gives n - 2 triangles, here 3 from 5. The middle one has its first two
  // corners swapped, 2 1 3 instead of 1 2 3, so that it faces the same way as its neighbours.
  EXPECT_EQ(level.indices(), (std::vector<int32_t>{0, 1, 2, 2, 1, 3, 2, 3, 4}));
  const auto m = g.Of("SetMaterialProperty");
  ASSERT_EQ(m.size(), 5u);
  // In 0xFF8000 green is 0x80, or 128/255, and two thirds of that is 2 * 128 / 765. Blue is full,
  // so its ambient share is one third.
  EXPECT_NEAR(m[0].args[3], 2 * 128 / 765.0, 1e-6);
  EXPECT_NEAR(m[2].args[4], 1 / 3.0, 1e-6);
  EXPECT_EQ(m[0].args[5], 0.5);
  {
    // The copy ends with this block. If it shared the index array with the original, its
    // destruction would leave the original pointing at freed memory for the draw that follows.
    VantreLodLevel copy = level;
    EXPECT_NE(copy.indices().data(), level.indices().data());
  }
  g.Clear();
  level.Draw(g, 0, 1.0f);  // the original's array survived the copy
  EXPECT_EQ(Runs(g), Runs_{"T:9"});
  EXPECT_EQ(g.Count("CreateRenderHandle"), 0u) << "the handle is still valid";
}

TEST_F(LodTest, InteractiveReplayPicksALevelByProjectedSize) {
  ks::wstring instance;
  const int part = NewPart(instance);
  AddSquare(part, 0, 0, 1, 1);
  VantrePart& p = *PartOf(instance);
  AddLevel(p, 3);  // level 1 of the entry's choice: 1 triangle
  AddLevel(p, 4);  // level 2: 2 triangles
  VantreBBox box;
  box.AddPoint(0, 0, 0);
  box.AddPoint(1, 1, 0);  // diagonal sqrt(2)
  VantreDrawEntry entry(&p, nullptr, 0, &box, VantreMatrix(), instance, nullptr);
  struct Case {
    double diagonal;
    Runs_ runs;
  };
  // threshold 10: above 50 full detail, above 30 the first level, above 10 the second.
  const Case cases[] = {{60, {"T:6"}}, {40, {"T:3"}}, {25, {"T:6"}}, {10, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diagonal);
    // The box diagonal is sqrt(2) long, so this scale makes it measure exactly c.diagonal on the
    // screen. With threshold 10 the limits are 5, 3 and 1 times that; 10 itself is not above the
    // last limit, so nothing is drawn.
    g.screenScale = c.diagonal / std::sqrt(2.0);
    g.Clear();
    entry.DrawWithLod(g, 100.0f, 10.0f);
    EXPECT_EQ(Runs(g), c.runs);
  }
  // Mode 2 with two levels draws the second: 4 corners, 2 triangles.
  g.screenScale = 25 / std::sqrt(2.0);
  g.Clear();
  entry.DrawWithLod(g, 100.0f, 10.0f);
  EXPECT_EQ(g.Of("DrawTriangles").at(0).args[0], 6.0);
  // A fifth of the scene or more: always full detail.
  g.screenScale = 0.001;
  g.Clear();
  // The diagonal of about 1.41 against a scene size of 5 is a share of 0.28, above one fifth. At
  // this tiny scale the projected size alone would have dropped the part, so the result shows that
  // the share is decisive.
  entry.DrawWithLod(g, 5.0f, 10.0f);
  EXPECT_EQ(Runs(g), Runs_{"T:6"});
}

TEST_F(LodTest, APartWithoutLevelsDrawsItsOneCallLookAtEveryLevel) {
  ks::wstring instance;
  const int part = NewPart(instance);
  AddSquare(part, 0, 0, 1, 1);
  AddLine(part, {{0, 0, 0}, {1, 1, 0}});
  Mode(instance, kShaded);
  Colour(instance, 0x0000FF);
  UseFake();
  ASSERT_EQ(Draw(), S_OK);
  // The entry is a reference into the lists that the preceding Draw filled. No scene frame may run
  // while it is in use, since a frame replaces the lists.
  const VantreDrawEntry& entry = sg->drawLists().Entries(VantreDrawLists::kOpaque).at(0);
  ASSERT_NE(entry.appearance(), nullptr);
  g.Clear();
  entry.Draw(g);
  const std::vector<std::string> full = g.Names();
  // Full detail, the first level and the second (threshold 10).
  for (double diagonal : {60.0, 40.0, 25.0}) {
    SCOPED_TRACE(diagonal);
    g.screenScale = diagonal / std::sqrt(2.0);
    g.Clear();
    entry.DrawWithLod(g, 100.0f, 10.0f);
    std::vector<std::string> drawn = g.Names();
    // DrawWithLod first measures the box on the screen, which the plain Draw does not do. With
    // those calls taken out, the two sequences must match name for name.
    std::erase(drawn, "GetScreenCoordinates");
    EXPECT_EQ(drawn, full);
  }
}

TEST_F(DrawTest, DrawLOD2StepsAndFixesTheAccelerationLevel) {
  ks::wstring instance;
  AddSquare(NewPart(instance), 0, 0, 1, 1);
  UseFake();
  int err = 0;
  struct Step {
    float acc;
    float level;
  };
  // The first call may refine (a tiny acc counts once); later ones not.
  const Step steps[] = {{0.0005f, 0.0005f}, {0.0005f, 0.0005f}, {0.5f, 0.5005f}, {2.0f, 110},
                        {0.25f, 110.25f},   {1.0f, 10},         {3.0f, 200},      {4.0f, 220},
                        {5.0f, -2},         {0.0f, -1},         {300.0f, 220},    {-0.5f, 220}};
  // The level carries over from step to step, so the order of the table matters. Fractions add to
  // it, as 0.0005 + 0.5 gives 0.5005 and 110 + 0.25 gives 110.25, while whole values from 1 to 5
  // replace it, as 1.0 does by setting 10.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.acc);
    ASSERT_EQ(sg->DrawLOD2(ks::Bstr(u"0"), s.acc, &err), S_OK);
    EXPECT_EQ(err, 1);
    EXPECT_NEAR(sg->accelerationLevel(), s.level, 1e-4);
  }
  EXPECT_FALSE(PartOf(instance)->displayAcceleration()) << "switched off after the frame";
  sg->ResetAcceleration();
  EXPECT_EQ(sg->accelerationLevel(), 0.0f);
}

TEST_F(DrawTest, DrawLOD2FramesReplaceTheListsAndTheNextFrameDrawsEachPartOnce) {
  ks::wstring first, second;
  AddSquare(NewPart(first), 0, 0, 1, 1);
  AddSquare(NewPart(second), 2, 0, 3, 1);
  Mode(u"0", kShaded);
  UseFake();
  int err = 0;
  for (int frame = 0; frame < 4; ++frame) {
    ASSERT_EQ(sg->DrawLOD2(ks::Bstr(u"0"), 1.0f, &err), S_OK);
    // Two parts must give two entries after each frame. Lists that were appended to would grow to
    // 4, 6 and 8, and the plain frame afterwards would draw each part several times.
    EXPECT_EQ(sg->drawLists().Count(VantreDrawLists::kOpaque), 2u) << "frame " << frame;
  }
  g.Clear();
  ASSERT_EQ(Draw(), S_OK);
  EXPECT_EQ(g.Count("DrawTriangles"), 2u);
}

// --- textures ----------------------------------------------------------------------------

TEST(EnvironmentTextures, TheImagesAre256SquareAndConvertToRgba) {
  for (int id : {vantre::kTextureDefault, vantre::kTextureStripes, vantre::kTextureReflective}) {
    const vantre::VantreDib* dib = vantre::EnvironmentImage(id);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->width, 256u);
    EXPECT_EQ(dib->height, 256u);
    const auto rgba = vantre::DibToRgba(*dib);
    ASSERT_EQ(rgba.size(), 256u * 256u * 4u);
    // The image stores blue first and the converted pixel red first, so bytes 0 and 2 change
    // places. The image has no opacity to carry over, and the fourth byte is filled with 255.
    EXPECT_EQ(rgba[0], dib->bits[2]);
    EXPECT_EQ(rgba[2], dib->bits[0]);
    EXPECT_EQ(rgba[3], 255);
  }
  EXPECT_EQ(vantre::EnvironmentImage(212), nullptr);
}

TEST(EnvironmentTextures, EachRendererGetsItsOwnAndALostTextureIsMadeAgain) {
  ks::testing::RecordingGraphics a, b;
  // The two renderers need different ids, because the test expects a handle made for one not to be
  // reused for the other.
  a.instanceId = 101;
  b.instanceId = 102;
  const uint32_t ha = vantre::EnvironmentTexture(a, u"KSStripes");
  EXPECT_EQ(a.Of("CreateTextureHandle").at(0).args[1], 256.0);
  EXPECT_EQ(vantre::EnvironmentTexture(a, u"KSStripes"), ha);
  EXPECT_EQ(a.Count("CreateTextureHandle"), 1u) << "cached";
  vantre::EnvironmentTexture(b, u"KSStripes");
  EXPECT_EQ(b.Count("CreateTextureHandle"), 1u);
  // a loses its texture and no renderer of its world holds the number:
  // the texture is made again and the cache keeps the new handle.
  a.textures.clear();
  a.worldTextures.clear();
  const uint32_t again = vantre::EnvironmentTexture(a, u"KSStripes");
  EXPECT_NE(again, 0u);
  EXPECT_NE(again, ha);
  EXPECT_EQ(vantre::EnvironmentTexture(a, u"KSStripes"), again);
  // Names are case-sensitive: an unknown one asks for an empty texture.
  a.Clear();
  vantre::EnvironmentTexture(a, u"ksdefault");
  EXPECT_EQ(a.Of("CreateTextureHandle").at(0).args[1], 0.0);
}

TEST_F(StyleTest, EdgeVerticesLeaveTheInstanceColourAsItWasWhenTheRendererFails) {
  // This look draws the edge vertices in red over the flat faces. The failure is placed at the
  // point size, in the middle of that step, where a temporary colour could be left behind on the
  // instance.
  Mode(instance, 0x701000 | 0x1 | 0x400);
  Colour(instance, 0x00FF00);
  g.FailCall("SetPointSize", 1);
  EXPECT_EQ(Draw(), E_FAIL);
  ULONG e = 0, i = 0, ed = 0, bo = 0, bg = 0;
  float op = 0;
  int err = 0;
  sg->GetEntityColors(ks::Bstr(instance), 1, &e, &i, &ed, &bo, &bg, &op, &err);
  EXPECT_EQ(e, 0x00FF00u);
}

// The writer is started from inside the draw and must not finish until the draw has ended. The
// flag is atomic because the writer's thread sets it while the drawing thread reads it.
TEST_F(StyleTest, WritingTheFileWaitsForTheRunningDraw) {
  const ks::testing::ScratchFolder folder;
  const ks::wstring path = folder.Wide("draw_wait.qvm");
  std::atomic<bool> written{false};
  std::thread writer;
  g.onCall = [&](const char* name) {
    // The hook runs for each renderer call, but the thread may be started just once: assigning to
    // a std::thread that is still joinable ends the program.
    if (std::string(name) != "EnableRenderState" || writer.joinable()) return;
    writer = std::thread([&] {
      int err = 0;
      sg->WriteQWDM(ks::Bstr(path), &err);
      written = err == 1;
    });
    // Sleeping inside the hook holds the draw open and gives the writer time to go wrong. Joining
    // it here instead would deadlock, with the draw waiting for the writer and the writer for the
    // draw.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(written.load()) << "the writer went ahead during the draw";
  };
  Frame(0x701001);
  writer.join();
  EXPECT_TRUE(written.load());
}

}  // namespace
