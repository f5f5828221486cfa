// Corner colours through ISceneGraph3::SetVerticesColor (one mesh, or runs
// over a part's meshes), their place in the mesh record, and the section
// capping flag set over a subtree.
#include <numeric>
#include <vector>

#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/nodes/vantre_part_instance.h"
#include "kernel/tests/record_bytes.h"
#include "kernel/tests/scene_fixture.h"

namespace {

class VerticesColor : public SceneTest {
 protected:
  void SetUp() override { instance = NewPart(u"0", part); }

  ks::wstring NewPart(const ks::wstring& parent, int& partId) {
    const ks::wstring guid = Instance(parent);
    int err = 42;
    EXPECT_EQ(sg->CreatePart(ks::Bstr(guid), &partId, &err), S_OK);
    EXPECT_EQ(err, 1);
    return guid;
  }
  // A strip of n triangles along x; returns its element id.
  int Mesh(int n) {
    int err = 0, id = 0;
    sg->BeginTriMesh(part, &err);
    for (int i = 0; i < n; ++i) {
      const float x = float(i);
      float p[9] = {x, 0, 0, x + 1, 0, 0, x, 1, 0};
      if (i % 2) p[0] = x + 1, p[1] = 1;
      sg->AddTriangle3P(part, p, &err);
    }
    sg->EndTriMesh(part, &id, &err);
    return id;
  }
  int Line() {
    int err = 0, id = 0;
    float a[3] = {0, 0, 0}, b[3] = {1, 0, 0};
    sg->BeginPolyLine(part, &err);
    sg->AddPolyLinePoint(part, a, &err);
    sg->AddPolyLinePoint(part, b, &err);
    sg->EndPolyLine(part, &id, &err);
    return id;
  }
  int Set(const ks::wstring& node, int entity, std::vector<ULONG> colours, ULONG count) {
    int err = 42;
    EXPECT_EQ(sg->SetVerticesColor(ks::Bstr(node), entity, colours.data(), count, &err), S_OK);
    return err;
  }
  VantrePart* Part() { return static_cast<VantrePartInstance*>(sg->FindNode(instance))->part(); }
  VantreTriMeshData& Data(int id) { return dynamic_cast<VantreTriMesh&>(*Part()->GetElement(id)).data(); }

  ks::wstring instance;
  int part = 0;
};

std::vector<ULONG> Numbered(size_t n) {
  std::vector<ULONG> v(n);
  std::iota(v.begin(), v.end(), 100);
  return v;
}

TEST_F(VerticesColor, OneMeshTakesExactlyThreeColoursPerTriangle) {
  const int mesh = Mesh(10);
  const int line = Line();
  ASSERT_EQ(Data(mesh).GetTriangleCount(), 10u);
  EXPECT_EQ(Set(instance, mesh, Numbered(29), 29), 0);
  EXPECT_TRUE(Data(mesh).CornerColours().empty());
  EXPECT_EQ(Set(instance, line, Numbered(30), 30), 0);
  EXPECT_EQ(Set(instance, 7, Numbered(30), 30), 0);
  EXPECT_EQ(Set(kMissing, mesh, Numbered(30), 30), 0);
  EXPECT_EQ(Set(RootGuid(), mesh, Numbered(30), 30), 0);
  EXPECT_EQ(Set(instance, mesh, Numbered(30), 30), 1);

  // The colours follow the mesh's triangle order, corner by corner.
  VantreTriMeshData& data = Data(mesh);
  data.EnsureConnectivity();
  for (uint32_t t = 0; t < 10; ++t)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(data.TriangleColours(t)[c], 100u + 3 * t + c);

  int err = 42;
  EXPECT_EQ(sg->SetVerticesColor(ks::Bstr(instance), mesh, nullptr, 30, &err), E_INVALIDARG);
  EXPECT_EQ(err, 0);
}

TEST_F(VerticesColor, APartHandsRunsToItsMeshesSkippingOnesThatDoNotFit) {
  const int big = Mesh(12);
  Line();
  const int small = Mesh(3);
  EXPECT_EQ(Set(instance, 0, Numbered(30), 30), 1);
  EXPECT_TRUE(Data(big).CornerColours().empty());
  EXPECT_EQ(Data(small).CornerColours(), Numbered(9));
  int other = 0;
  EXPECT_EQ(Set(NewPart(u"0", other), 0, Numbered(3), 3), 1);  // a part with no mesh
}

TEST_F(VerticesColor, TheRecordCarriesTheRealColourCountAfterAMemoryRelease) {
  const int mesh = Mesh(10);
  ASSERT_EQ(Set(instance, mesh, Numbered(30), 30), 1);
  Part()->ReleaseConnectivity();
  const std::vector<uint8_t> bytes = Written(*Part());
  // ... colour flag 1, u32 count 10, 120 bytes of colours, then 17.
  ASSERT_GT(bytes.size(), 126u);
  const size_t block = bytes.size() - 1 - 120 - 4 - 1;
  EXPECT_EQ(bytes[block], 1);
  uint32_t count = 0;
  std::memcpy(&count, bytes.data() + block + 1, 4);
  EXPECT_EQ(count, 10u);

  VantreNormalTable& table = *Part()->normalTable();
  PartUnderTest back(table);
  ASSERT_TRUE(Import(*back.part, bytes, 1102).ok);
  EXPECT_EQ(dynamic_cast<VantreTriMesh&>(*back.part->GetElement(1)).data().CornerColours(), Numbered(30));
}

TEST_F(VerticesColor, CappingIsSetOnEveryPartBelowTheNode) {
  const ks::wstring assembly = Assembly(u"0");
  int first = 0, second = 0;
  const ks::wstring a = NewPart(assembly, first);
  const ks::wstring b = NewPart(assembly, second);
  int err = 42;
  ASSERT_EQ(sg->EnableCrossSectionCapping(ks::Bstr(assembly), 5, &err), S_OK);
  EXPECT_EQ(err, 1);
  for (const ks::wstring& node : {a, b})
    EXPECT_EQ(static_cast<VantrePartInstance*>(sg->FindNode(node))->part()->crossSectionCapping(), 5u);
  EXPECT_EQ(Part()->crossSectionCapping(), 0u);
  ASSERT_EQ(sg->EnableCrossSectionCapping(ks::Bstr(kMissing), 1, &err), S_OK);
  EXPECT_EQ(err, -1);
}

}  // namespace
