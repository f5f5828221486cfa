// Triangle meshes built through ISceneGraph3: the importer's road from a
// new instance and part to a finished, welded mesh in the part's elements,
// the error codes of the begin/add/end calls, and teardown with the part.
#include <array>
#include <functional>
#include <set>
#include <vector>

#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/nodes/vantre_part_instance.h"
#include "kernel/tests/scene_fixture.h"
#include "platform/com/errorinfo.h"

namespace {

// The unit cube: 8 corners and 12 outward-wound triangles.
constexpr std::array<std::array<double, 3>, 8> kCorners = {{
    {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1},
}};
constexpr std::array<std::array<ULONG, 3>, 12> kFaces = {{
    {0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
    {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7},
}};

std::array<float, 9> TrianglePoints(const std::array<ULONG, 3>& face) {
  std::array<float, 9> p{};
  for (int c = 0; c < 3; ++c)
    for (int k = 0; k < 3; ++k) p[3 * c + k] = static_cast<float>(kCorners[face[c]][k]);
  return p;
}

class SceneMeshTest : public SceneTest {
 protected:
  void SetUp() override {
    instance = Instance(u"0");
    int err = 42;
    ASSERT_EQ(sg->CreatePart(ks::Bstr(instance), &part, &err), S_OK);
    ASSERT_EQ(err, 1);
  }
  int Begin() {
    int err = 42;
    EXPECT_EQ(sg->BeginTriMesh(part, &err), S_OK);
    return err;
  }
  // EndTriMesh's element id; errCode must be 1.
  int End() {
    int err = 42, element = -7;
    EXPECT_EQ(sg->EndTriMesh(part, &element, &err), S_OK);
    EXPECT_EQ(err, 1);
    return element;
  }
  // The double bulk call over the cube's corners with the given faces.
  HRESULT Bulk(const std::vector<ULONG>& indices, ULONG triangles, int& err, ULONG vertexCount = 8) {
    std::vector<double> coords;
    for (const auto& c : kCorners) coords.insert(coords.end(), c.begin(), c.end());
    return sg->AddTriangles3P3N(part, coords.data(), vertexCount, const_cast<ULONG*>(indices.data()), nullptr, 0,
                                nullptr, nullptr, 0, nullptr, triangles, VARIANT_FALSE, &err);
  }
  VantrePart* Part() { return static_cast<VantrePartInstance*>(sg->FindNode(instance))->part(); }
  VantreTriMesh* Mesh(int element) { return dynamic_cast<VantreTriMesh*>(Part()->GetElement(element)); }

  ks::wstring instance;
  int part = 0;
};

TEST_F(SceneMeshTest, CubeFromSingleAndBulkCallsIsWeldedToEightCorners) {
  ASSERT_EQ(Begin(), 1);
  int err = 42;
  // Half the cube one triangle at a time, half through the indexed call.
  for (size_t f = 0; f < 6; ++f) {
    auto p = TrianglePoints(kFaces[f]);
    EXPECT_EQ(sg->AddTriangle3P(part, p.data(), &err), S_OK);
    EXPECT_EQ(err, 1);
  }
  std::vector<ULONG> rest;
  for (size_t f = 6; f < 12; ++f) rest.insert(rest.end(), kFaces[f].begin(), kFaces[f].end());
  EXPECT_EQ(Bulk(rest, 6, err), S_OK);
  EXPECT_EQ(err, 1);

  EXPECT_EQ(End(), 1);
  VantreTriMesh* mesh = Mesh(1);
  ASSERT_NE(mesh, nullptr);
  EXPECT_FALSE(mesh->building());
  EXPECT_EQ(mesh->data().Vertices().size(), 8u);
  EXPECT_EQ(mesh->GetTriangleCount(), 12u);
  EXPECT_NEAR(mesh->GetArea(VantreMatrix()), 6.0, 1e-5);
  EXPECT_FALSE(mesh->lock().IsLocked());
  const VantreBBox box = Part()->GetBoundBox(u"", VantreMatrix(), 0, VantreMatrix());
  EXPECT_EQ(box.valid, 1);
  EXPECT_EQ(box.minX, 0.0f);
  EXPECT_EQ(box.maxZ, 1.0f);
  ks::wstring xml;
  Part()->WriteXml(u"", xml);
  EXPECT_NE(xml.find(u"<VantreBasicElement ElementID=\"1\" Visible=\"true\" type=\"TRIMESH\"></VantreBasicElement>"),
            ks::wstring::npos);

  // EndTriMesh cleared the current part: a search finds no open mesh.
  auto p = TrianglePoints(kFaces[0]);
  float n[9] = {0, 0, -1, 0, 0, -1, 0, 0, -1};
  EXPECT_EQ(sg->AddTriangle3P3N(part, p.data(), n, &err), S_OK);
  EXPECT_EQ(err, -1);
  // The next element takes the next position.
  ASSERT_EQ(sg->BeginPolyLine(part, &err), S_OK);
  float a[3] = {0, 0, 0}, b[3] = {1, 0, 0};
  sg->AddPolyLinePoint(part, a, &err);
  sg->AddPolyLinePoint(part, b, &err);
  int element = 0;
  sg->EndPolyLine(part, &element, &err);
  EXPECT_EQ(element, 2);
}

TEST_F(SceneMeshTest, GivenFaceNormalsReachTheMeshThroughTheCurrentPart) {
  ASSERT_EQ(Begin(), 1);
  int err = 42;
  for (const auto& face : kFaces) {
    auto p = TrianglePoints(face);
    // A face normal from the winding, given at every corner.
    const VantreMeshVector n = VantreMeshVector::FaceNormal(
        VantreMeshVector(p[0], p[1], p[2]), VantreMeshVector(p[3], p[4], p[5]), VantreMeshVector(p[6], p[7], p[8]));
    float normals[9] = {n.x, n.y, n.z, n.x, n.y, n.z, n.x, n.y, n.z};
    ASSERT_EQ(sg->AddTriangle3P3N(part, p.data(), normals, &err), S_OK);
    ASSERT_EQ(err, 1);
  }
  EXPECT_EQ(End(), 1);
  const VantreTriMeshData& data = Mesh(1)->data();
  EXPECT_EQ(data.Vertices().size(), 8u);
  EXPECT_EQ(data.GetTriangleCount(), 12u);
  // One normal per cube face, shared by its two triangles' corners.
  std::set<uint32_t> normals;
  for (size_t s = 0; s < data.StripCount(); ++s)
    for (const VantreStripPair& pair : data.Strip(s)) normals.insert(pair.normal);
  EXPECT_EQ(normals.size(), 6u);
}

TEST_F(SceneMeshTest, CallsAnswerTheirErrorCodes) {
  float p[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0}, n[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1}, f[3] = {0, 0, 1};
  const int missing = part + 1000;
  struct Case {
    const char* name;
    std::function<HRESULT(int*)> call;
    HRESULT hr;
    int err;
  };
  const std::vector<Case> noMeshOpen = {
      {"BeginTriMesh missing", [&](int* e) { return sg->BeginTriMesh(missing, e); }, S_OK, 0},
      {"AddTriangle3P missing", [&](int* e) { return sg->AddTriangle3P(missing, p, e); }, E_FAIL, 0},
      {"AddTriangle3P no mesh", [&](int* e) { return sg->AddTriangle3P(part, p, e); }, E_FAIL, -1},
      {"AddTriangle3P3N missing", [&](int* e) { return sg->AddTriangle3P3N(missing, p, n, e); }, S_OK, 0},
      {"AddTriangle3P4N missing", [&](int* e) { return sg->AddTriangle3P4N(missing, p, n, f, e); }, E_FAIL, 0},
      {"AddTriangle3P4N no mesh", [&](int* e) { return sg->AddTriangle3P4N(part, p, n, f, e); }, E_FAIL, -1},
      // CreatePart made the part current: the call passes and is ignored.
      {"AddTriangles3P3N current part", [&](int* e) { return Bulk({0, 1, 2}, 1, *e); }, S_OK, 1},
      {"EndTriMesh missing", [&](int* e) { int id; return sg->EndTriMesh(missing, &id, e); }, S_OK, 0},
      {"EndTriMesh no mesh", [&](int* e) { int id; return sg->EndTriMesh(part, &id, e); }, S_OK, -1},
      {"SetFaceNurb", [&](int* e) { return sg->SetFaceNurb(part, 1, nullptr, e); }, S_OK, 0},
  };
  for (const auto& c : noMeshOpen) {
    int err = 42;
    EXPECT_EQ(c.call(&err), c.hr) << c.name;
    EXPECT_EQ(err, c.err) << c.name;
  }
  ASSERT_EQ(Begin(), 1);
  EXPECT_EQ(Begin(), -1) << "a second mesh while one is open";
  int err = 42;
  sg->BeginPolyLine(part, &err);
  EXPECT_EQ(err, -1) << "a polyline while a mesh is open";
  EXPECT_EQ(sg->AddTriangle3P4N(part, p, n, f, &err), S_OK);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(End(), 1);
}

TEST_F(SceneMeshTest, RefusedBulkCallReportsAndAddsNothing) {
  std::vector<double> coords(24, 0.0);
  ULONG one[3] = {0, 1, 2};
  float normal[3] = {0, 0, 1};
  struct Case {
    const char* name;
    std::function<HRESULT(int*)> call;
  };
  const std::vector<Case> cases = {
      {"vertex index past the count", [&](int* e) { return Bulk({0, 1, 8}, 1, *e); }},
      {"normal index past the count",
       [&](int* e) {
         return sg->AddTriangles3P3N(part, coords.data(), 8, one, coords.data(), 2, one, nullptr, 0, nullptr, 1,
                                     VARIANT_TRUE, e);
       }},
      {"triangles without an index array",
       [&](int* e) {
         return sg->AddTriangles3P3N(part, coords.data(), 8, nullptr, nullptr, 0, nullptr, nullptr, 0, nullptr, 2,
                                     VARIANT_FALSE, e);
       }},
      {"float form without coordinates",
       [&](int* e) {
         return sg->AddTriangles3P3NFloat(part, nullptr, 3, one, normal, 1, one, nullptr, 0, nullptr, 1,
                                          VARIANT_TRUE, e);
       }},
  };
  ASSERT_EQ(Begin(), 1);
  for (const auto& c : cases) {
    int err = 42;
    EXPECT_EQ(c.call(&err), E_INVALIDARG) << c.name;
    EXPECT_EQ(err, -3) << c.name;
    ks::ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, info.Put()), S_OK) << c.name;
    ks::Bstr text;
    info->GetDescription(text.Out());
    EXPECT_FALSE(text.Str().empty()) << c.name;
  }
  // Nothing reached the mesh: it ends empty and is dropped.
  EXPECT_EQ(End(), -1);
  EXPECT_EQ(Part()->ElementCount(), 0u);
}

TEST_F(SceneMeshTest, MeshesGoWithTheirPart) {
  ASSERT_EQ(Begin(), 1);
  int err = 42;
  for (const auto& face : kFaces) {
    auto p = TrianglePoints(face);
    sg->AddTriangle3P(part, p.data(), &err);
  }
  ASSERT_EQ(End(), 1);
  // A second mesh opened and never finished holds its build lock.
  ASSERT_EQ(Begin(), 1);
  auto p = TrianglePoints(kFaces[0]);
  sg->AddTriangle3P(part, p.data(), &err);
  // Removing the only instance destroys the part, both meshes with it; the
  // current part is forgotten rather than left dangling.
  EXPECT_EQ(Remove(instance), 1);
  EXPECT_EQ(sg->AddTriangle3P3N(part, p.data(), p.data(), &err), S_OK);
  EXPECT_EQ(err, 0);

  // The emptied scene starts a fresh normal table; a new mesh builds on it.
  instance = Instance(u"0");
  ASSERT_EQ(sg->CreatePart(ks::Bstr(instance), &part, &err), S_OK);
  ASSERT_EQ(Begin(), 1);
  for (const auto& face : kFaces) {
    auto q = TrianglePoints(face);
    sg->AddTriangle3P(part, q.data(), &err);
  }
  ASSERT_EQ(End(), 1);
  EXPECT_EQ(Mesh(1)->data().Vertices().size(), 8u);
}

// The corner normals a mesh draws, read through the table it refers to.
std::vector<VantreMeshVector> DrawnNormals(const VantreTriMesh& mesh) {
  std::vector<VantreMeshVector> normals;
  const VantreTriMeshData& d = mesh.data();
  for (size_t s = 0; s < d.StripCount(); ++s)
    for (const VantreStripPair& pair : d.Strip(s)) normals.push_back(d.NormalTable()->At(pair.normal));
  return normals;
}

TEST_F(SceneMeshTest, MovedTreeKeepsItsNormalsAfterTheGivingSceneIsGone) {
  ASSERT_EQ(Begin(), 1);
  int err = 42;
  for (const auto& face : kFaces) {
    auto p = TrianglePoints(face);
    sg->AddTriangle3P(part, p.data(), &err);
  }
  ASSERT_EQ(End(), 1);
  // A second instance places the same part: its normals must shift once.
  static_cast<VantrePartInstance*>(sg->FindNode(Instance(u"0")))->SetPart(Part());
  // A mesh left open moves too and still finishes on the new table.
  ASSERT_EQ(Begin(), 1);
  auto open = TrianglePoints(kFaces[2]);
  sg->AddTriangle3P(part, open.data(), &err);

  // The receiving scene already has a mesh whose normals sit at the same
  // table positions the cube's do in its own scene.
  ks::ComPtr<CSceneGraph3> target = ks::MakeComObject<CSceneGraph3>();
  ks::Bstr targetInstance;
  int targetPart = 0;
  ASSERT_EQ(target->CreatePartInstance(ks::Bstr(u"0"), targetInstance.Out(), &err), S_OK);
  ASSERT_EQ(target->CreatePart(targetInstance, &targetPart, &err), S_OK);
  ASSERT_EQ(target->BeginTriMesh(targetPart, &err), S_OK);
  float tilted[9] = {0, 0, 0, 1, 0, 1, 0, 1, 2};
  target->AddTriangle3P(targetPart, tilted, &err);
  int element = 0;
  target->EndTriMesh(targetPart, &element, &err);
  VantrePart* own = static_cast<VantrePartInstance*>(target->FindNode(targetInstance.Str()))->part();
  auto* ownMesh = dynamic_cast<VantreTriMesh*>(own->GetElement(1));
  ASSERT_NE(ownMesh, nullptr);

  VantrePart* moved = Part();
  const auto cubeBefore = DrawnNormals(*Mesh(1));
  const auto ownBefore = DrawnNormals(*ownMesh);
  ASSERT_EQ(target->AddExistingSG(static_cast<ISceneGraph3*>(sg.Get())), S_OK);
  sg = nullptr;  // the giving scene and its table are gone

  EXPECT_EQ(moved->normalTable(), own->normalTable());
  auto* cube = dynamic_cast<VantreTriMesh*>(moved->GetElement(1));
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(cube->data().NormalTable(), own->normalTable());
  EXPECT_EQ(DrawnNormals(*cube), cubeBefore);
  EXPECT_EQ(DrawnNormals(*ownMesh), ownBefore);

  target->EndTriMesh(part, &element, &err);
  EXPECT_EQ(err, 1);
  ASSERT_EQ(element, 2);
  auto* finished = dynamic_cast<VantreTriMesh*>(moved->GetElement(2));
  EXPECT_EQ(finished->data().NormalTable(), own->normalTable());
  for (const auto& n : DrawnNormals(*finished)) EXPECT_EQ(n, VantreMeshVector(0, 0, 1));
}

}  // namespace
