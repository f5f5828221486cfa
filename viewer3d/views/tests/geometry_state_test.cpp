// Geometry-state entries and the view state's capture, apply and
// transition, on a real kernel scene through the scene link.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "kernel/iscenegraph3.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "viewer3d/gl/gl_viewport.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/views/ox_geometry_state.h"
#include "viewer3d/views/ox_state.h"

namespace {

TEST(ViewStateEntry, DisplayModeNames) {
  const struct {
    const char16_t* name;
    int code;
    bool modified;
  } cases[] = {{u"Hide", 0, true},         {u"hide", 0, true},         {u"HIDE", 0, true},
               {u"Normal", 1, true},       {u"Smooth", 1, true},       {u"WireFrames", 2, true},
               {u"wireFrames", 1, true},   {u"TriangleMesh", 3, true}, {u"HiddenLines", 4, true},
               {u"Dots", 5, true},         {u"ShadedEdges", 6, true},  {u"FlatShading", 8, true},
               {u"Shiny", 11, true},       {u"SurfaceAnalysis", 12, true}, {u"Reflective", 14, true},
               {u"Anything", 1, true},     {u"H", -1, false},          {u"", -1, false}};
  for (const auto& c : cases) {
    OX_GeometryState entry;
    entry.SetDisplayMode(c.name);
    EXPECT_EQ(entry.GetDisplayMode(), c.code) << ks::ToUtf8(c.name);
    EXPECT_EQ(entry.IsModified(), c.modified) << ks::ToUtf8(c.name);
    EXPECT_EQ(entry.GetDisplayModeName(), ks::wstring(c.name));
  }
}

TEST(ViewStateEntry, CopiesOwnTheirColoursAndTheFileNameFollowsTheGuid) {
  OX_GeometryState entry(u"{01234567-89AB-CDEF-0123-456789ABCDEF}");
  entry.SetExternalColor(GL_Color(0.1f, 0.2f, 0.3f));
  auto copy = std::make_unique<OX_GeometryState>(entry);
  ASSERT_NE(copy->GetExternalColor(), entry.GetExternalColor());
  EXPECT_EQ(*copy->GetExternalColor(), *entry.GetExternalColor());
  copy.reset();
  EXPECT_FLOAT_EQ(entry.GetExternalColor()->Green(), 0.2f);
  EXPECT_EQ(entry.GetFileName(), u"ox_01234567-89AB-CDEF-0123-456789ABCDEF.geostate");
  OX_GeometryState bad(u"not a guid");
  EXPECT_EQ(bad.GetGuidText(), u"{00000000-0000-0000-0000-000000000000}");
}

// A part instance (one triangle) of the kernel scene; its node id.
int MakeNode(OX_SceneGraph3& scene, const char16_t* name) {
  ISceneGraph3* kernel = scene.Kernel3();
  int part = 0, err = 0, element = 0;
  ks::Bstr instance;
  double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  kernel->CreatePartInstanceWithProperties(ks::Bstr(u"0"), instance.Out(), ks::Bstr(name), nullptr, m,
                                           VARIANT_TRUE, &err);
  kernel->CreatePart(instance, &part, &err);
  kernel->BeginTriMesh(part, &err);
  float p[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  kernel->AddTriangle3P(part, p, &err);
  kernel->EndTriMesh(part, &element, &err);
  return scene.GetInternalIdFromGuid(instance.Get(), 0);
}

class ViewStateKernel : public ::testing::Test {
 protected:
  int Node(const char16_t* name) { return MakeNode(scene, name); }
  // The number of statuses the kernel still holds among `ids`.
  int LiveStatuses(const std::vector<int>& ids) {
    int live = 0;
    for (int id : ids) live += scene.ApplyStatus(id) ? 1 : 0;
    return live;
  }

  ks::ComInit com;
  OX_SceneGraph3 scene;
};

TEST_F(ViewStateKernel, OnlyTheCapturingEntryDeletesItsStatus) {
  ASSERT_TRUE(scene.IsCreated());
  GL_Camera camera;
  GL_Viewport viewport(0, 0, 100, 100, &camera, 0);
  std::vector<int> ids;
  {
    OX_State state;
    state.Capture(viewport, &scene, nullptr);
    state.Capture(viewport, &scene, nullptr);  // the second capture replaces the first
    ASSERT_EQ(state.GeometryStates().size(), 1u);
    EXPECT_EQ(state.GeometryStates()[0]->GetNodeId(), 0);
    EXPECT_TRUE(state.HasCamera());
    ids.push_back(state.GeometryStates()[0]->GetStatusId());
    {
      OX_State copy(state);
      EXPECT_FALSE(copy.GeometryStates()[0]->OwnsStatus());
    }
    EXPECT_EQ(LiveStatuses(ids), 1);  // the copy's end left it
  }
  EXPECT_EQ(LiveStatuses(ids), 0);
}

TEST_F(ViewStateKernel, TransitionOfNodeEntries) {
  ASSERT_TRUE(scene.IsCreated());
  // The kernel answers the appearance calls of the scene link without
  // keeping anything, so the explode transforms show the transition here.
  const int turning = Node(u"Turning"), fromOnly = Node(u"FromOnly");
  ASSERT_GT(fromOnly, 0);
  OX_State from, to;

  // Two entries of one node in the from-state: the first in list order counts.
  OX_GeometryState first, second, target;
  first.SetNodeId(turning);
  first.Translate(2, 0, 0);
  second.SetNodeId(turning);
  second.Translate(100, 0, 0);
  from.AddGeometryState(first);
  from.AddGeometryState(second);
  target.SetNodeId(turning);
  target.Translate(4, 0, 0);
  to.AddGeometryState(target);

  OX_GeometryState moved;  // only in the from-state: goes back to identity
  moved.SetNodeId(fromOnly);
  moved.Translate(10, 0, 0);
  from.AddGeometryState(moved);

  OX_State between;
  between.Interpolate(0.5, from, to, &scene, nullptr);
  GP_Transform<double> transform;
  ASSERT_TRUE(scene.GetExplodeTransform(fromOnly, transform));
  EXPECT_NEAR(transform.Matrix()[12], 5.0, 1e-9);
  ASSERT_TRUE(scene.GetExplodeTransform(turning, transform));
  EXPECT_NEAR(transform.Matrix()[12], 3.0, 1e-9);
  EXPECT_FALSE(between.HasCrossSection());  // neither state has one: left alone
}

// The kernel takes the scene link's colour, transparency and drawn-flag
// calls without keeping the values; this scene link keeps them per node, so
// a transition's blends can be read back. Explode transforms go to the
// kernel as they are.
class AppearanceScene : public OX_SceneGraph3 {
 public:
  std::map<int, float> transparency;
  std::map<int, GL_Color> colour;
  std::map<int, bool> hidden;
  bool Hide(int id, bool flag) override { return hidden[id] = flag, OX_SceneGraph3::Hide(id, flag); }
  bool SetTransparency(int id, float value) override { return transparency[id] = value, true; }
  bool GetTransparency(int id, float& value) override {
    const auto it = transparency.find(id);
    return it != transparency.end() && (value = it->second, true);
  }
  bool SetColor(int id, const GL_Color& value) override { return colour[id] = value, true; }
  bool GetColor(int id, GL_Color& value) override {
    const auto it = colour.find(id);
    return it != colour.end() && (value = it->second, true);
  }
};

class ViewStateBlend : public ::testing::Test {
 protected:
  static OX_GeometryState Entry(int node) {
    OX_GeometryState entry;
    entry.SetNodeId(node);
    return entry;
  }
  bool Hidden(int node) const { return blend.hidden.count(node) && blend.hidden.at(node); }
  ks::ComInit com;
  AppearanceScene blend;
};

TEST_F(ViewStateBlend, TheTransitionCases) {
  ASSERT_TRUE(blend.IsCreated());
  auto node = [&](const char16_t* name) { return MakeNode(blend, name); };
  const int hiding = node(u"Hiding"), fading = node(u"Fading"), clearing = node(u"Clearing"),
            turning = node(u"Turning");
  ASSERT_GT(turning, 0);
  OX_State from, to, between;

  // Shown in the from-state, hidden in the to-state.
  OX_GeometryState shown = Entry(hiding), hidden = Entry(hiding);
  shown.SetDisplayModeCode(1);
  hidden.SetDisplayModeCode(0);
  from.AddGeometryState(shown);
  to.AddGeometryState(hidden);
  // Only in the to-state, with a colour: fades in from black.
  OX_GeometryState coloured = Entry(fading);
  coloured.SetExternalColor(GL_Color(1.0f, 0.5f, 0.0f));
  to.AddGeometryState(coloured);
  // The from-entry records no transparency: the start is the node's own 0.2.
  OX_GeometryState plain = Entry(clearing), clearer = Entry(clearing);
  clearer.SetTransparency(0.6f);
  from.AddGeometryState(plain);
  to.AddGeometryState(clearer);
  blend.SetTransparency(clearing, 0.2f);
  // Turns of -119 and -121 degrees give quaternions of opposite signs (the
  // trace method's two branches); with no flip towards the shorter arc the
  // blend goes the long way round, through +60 degrees at the middle.
  OX_GeometryState left = Entry(turning), right = Entry(turning);
  left.Rotate(0, 0, 1, -119.0 * M_PI / 180.0);
  right.Rotate(0, 0, 1, -121.0 * M_PI / 180.0);
  from.AddGeometryState(left);
  to.AddGeometryState(right);

  between.Interpolate(0.5, from, to, &blend, nullptr);
  EXPECT_FALSE(Hidden(hiding));  // hidden only once past the middle
  EXPECT_FLOAT_EQ(blend.transparency.at(clearing), 0.4f);
  const GL_Color& half = blend.colour.at(fading);
  EXPECT_FLOAT_EQ(half.Red(), 0.5f);
  EXPECT_FLOAT_EQ(half.Green(), 0.25f);
  EXPECT_FLOAT_EQ(half.Blue(), 0.0f);
  GP_Transform<double> turn;
  ASSERT_TRUE(blend.GetExplodeTransform(turning, turn));
  const GP_Vector<double> x = turn.TransformVector(GP_Vector<double>(1, 0, 0));
  EXPECT_NEAR(x.x, 0.5, 1e-9);
  EXPECT_NEAR(std::fabs(x.y), std::sqrt(0.75), 1e-9);
  between.Interpolate(0.6, from, to, &blend, nullptr);
  EXPECT_TRUE(Hidden(hiding));
}

TEST(ViewStateTransition, CamerasAndSections) {
  GL_Camera camera;
  camera.SetEye(GP_Point<double>(3, 4, 5));
  OX_State from(camera), to(camera), between;
  for (double t : {0.0, 0.3, 1.0}) {
    between.Interpolate(t, from, to, nullptr, nullptr);
    EXPECT_TRUE(between.GetCamera()->Equals(camera)) << t;
  }
  // A section only in the to-state slides in from behind its plane.
  to.SetCrossSection(GL_CrossSection(true, GP_Point<double>(0, 0, 0), GP_UnitVector<double>(0, 0, 1)));
  between.Interpolate(0.0, from, to, nullptr, nullptr);
  ASSERT_TRUE(between.HasCrossSection());
  const double d = camera.GetDistance();
  EXPECT_NEAR(between.GetCrossSection()->GetPoint().z, -d, 1e-9);
  between.Interpolate(1.0, from, to, nullptr, nullptr);
  EXPECT_NEAR(between.GetCrossSection()->GetPoint().z, 0.0, 1e-9);
}

}  // namespace
