// The cached boxes of a scene: they go stale with a change of their own
// scene only, and an assembly left without children keeps its box.
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/tests/scene_fixture.h"

namespace {

// A part instance under `parent` holding the unit right triangle in z = 0.
ks::wstring TriangleInstance(CSceneGraph3& scene, const ks::wstring& parent) {
  ks::Bstr instance;
  int err = 0, part = 0, element = 0;
  scene.CreatePartInstance(ks::Bstr(parent), instance.Out(), &err);
  scene.CreatePart(instance, &part, &err);
  const float tri[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  scene.BeginTriMesh(part, &err);
  scene.AddTriangle3P(part, const_cast<float*>(tri), &err);
  scene.EndTriMesh(part, &element, &err);
  return instance.Str();
}

float HighX(CSceneGraph3& scene, const ks::wstring& node) {
  float low[3] = {}, high[3] = {};
  int err = 0;
  scene.GetBoundBox(ks::Bstr(node), low, high, &err);
  EXPECT_EQ(err, 1);
  return high[0];
}

class SceneBoundingBoxTest : public SceneTest {};

TEST_F(SceneBoundingBoxTest, AChangeInAnotherSceneLeavesTheseBoxesCurrent) {
  const ks::wstring instance = TriangleInstance(*sg, u"0");
  ks::ComPtr<CSceneGraph3> other = ks::MakeComObject<CSceneGraph3>();
  const ks::wstring elsewhere = TriangleInstance(*other, u"0");
  ASSERT_EQ(HighX(*sg, u"0"), 1.0f);

  // The mesh grows behind the scene's back: only a change of this scene
  // would make the cached box be computed again.
  auto* mesh = dynamic_cast<VantreTriMesh*>(PartOf(sg->FindNode(instance))->GetElement(1));
  ASSERT_NE(mesh, nullptr);
  VantreMatrix twice;
  twice.Scale(2, 2, 2);
  mesh->Transform(twice);
  int err = 0;
  other->Translate(ks::Bstr(elsewhere), 1, 0, 0, &err);
  EXPECT_EQ(HighX(*sg, u"0"), 1.0f);
  sg->Translate(ks::Bstr(instance), 0, 0, 0, &err);
  EXPECT_EQ(HighX(*sg, u"0"), 2.0f);
}

TEST_F(SceneBoundingBoxTest, AnAssemblyLeftWithoutChildrenKeepsItsBox) {
  const ks::wstring a = Assembly(u"0");
  const ks::wstring instance = TriangleInstance(*sg, a);
  ASSERT_EQ(HighX(*sg, a), 1.0f);
  EXPECT_EQ(Remove(instance), 1);
  EXPECT_EQ(HighX(*sg, a), 1.0f);
}

}  // namespace
