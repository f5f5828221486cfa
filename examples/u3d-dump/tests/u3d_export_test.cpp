// The kernel's U3D export (ISceneGraph3::ExportU3D) read back through this
// reader: views, names and counters, colours, and the meshes themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "examples/u3d-dump/u3d_file.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/nodes/vantre_part_instance.h"
#include "kernel/src/scene/scene_graph3.h"
#include "kernel/vantre_u3d_view_record.h"
#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"

namespace {

// A scene of this process and a scratch folder for the files it exports.
class U3DExportTest : public ::testing::Test {
 protected:
  U3DFile Export(const std::vector<VantreU3DViewRecord>& views, bool compress = true) {
    const ks::wstring path = PathOf("scene.u3d");
    EXPECT_EQ(sg->ExportU3D(ks::Bstr(path), views.empty() ? nullptr : (float*)views.data(),
                            static_cast<unsigned long>(views.size()), compress ? VARIANT_TRUE : VARIANT_FALSE),
              S_OK);
    const std::string text = ks::testing::FileBytes(ks::ToUtf8(path));
    U3DFile file;
    std::string error;
    EXPECT_TRUE(ReadU3DFile(std::vector<uint8_t>(text.begin(), text.end()), file, error)) << error;
    return file;
  }
  ks::wstring PathOf(const std::string& name) const { return scratch_.Wide(name); }
  ks::wstring RootGuid() { return sg->root().guidText(); }
  ks::wstring Instance(const ks::wstring& parent) {
    ks::Bstr guid;
    int err = 0;
    EXPECT_EQ(sg->CreatePartInstance(ks::Bstr(parent), guid.Out(), &err), S_OK);
    EXPECT_EQ(err, 1);
    return guid.Str();
  }
  int CreatePart(const ks::wstring& instance) {
    int id = 0, err = 0;
    EXPECT_EQ(sg->CreatePart(ks::Bstr(instance), &id, &err), S_OK);
    EXPECT_EQ(err, 1);
    return id;
  }
  // The first element of an instance's part, a triangle mesh.
  const VantreTriMesh& MeshOf(const ks::wstring& instance) {
    auto& pi = dynamic_cast<VantrePartInstance&>(*sg->FindNode(instance));
    return dynamic_cast<const VantreTriMesh&>(*pi.part()->GetElement(1));
  }
  // Top-level blocks of a kind, and the modifiers of that kind inside chains.
  static std::vector<const U3DBlock*> All(const U3DFile& f, uint32_t type) {
    std::vector<const U3DBlock*> found;
    for (const U3DBlock& b : f.blocks) {
      if (b.type == type) found.push_back(&b);
      for (const U3DBlock& m : b.modifiers)
        if (m.type == type) found.push_back(&m);
    }
    return found;
  }
  // A cube [0, s]^3 of twelve triangles in the part.
  void Cube(int part, float s) {
    const float c[8][3] = {{0, 0, 0}, {s, 0, 0}, {s, s, 0}, {0, s, 0}, {0, 0, s}, {s, 0, s}, {s, s, s}, {0, s, s}};
    const int tri[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                            {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    int err = 0, element = 0;
    sg->BeginTriMesh(part, &err);
    for (const auto& t : tri) {
      float p[9];
      for (int k = 0; k < 3; ++k)
        for (int a = 0; a < 3; ++a) p[3 * k + a] = c[t[k]][a];
      sg->AddTriangle3P(part, p, &err);
    }
    sg->EndTriMesh(part, &element, &err);
    ASSERT_EQ(err, 1);
  }

  ks::testing::ScratchFolder scratch_;
  ks::ComPtr<CSceneGraph3> sg = ks::MakeComObject<CSceneGraph3>();
};

using Corner = std::array<float, 3>;
using Triangle = std::set<Corner>;

TEST_F(U3DExportTest, ACubeReadsBackWithItsTrianglesWithAndWithoutCompression) {
  const ks::wstring instance = Instance(RootGuid());
  Cube(CreatePart(instance), 2.0f);
  for (bool compress : {true, false}) {
    SCOPED_TRACE(compress);
    const U3DFile file = Export({}, compress);
    const auto declared = All(file, u3d::kClodMeshDeclaration);
    const auto meshes = All(file, u3d::kClodBaseMesh);
    ASSERT_EQ(declared.size(), 1u);
    ASSERT_EQ(meshes.size(), 1u);
    const U3DBaseMesh& m = meshes[0]->mesh;
    EXPECT_EQ(m.faces, 12u);
    EXPECT_EQ(m.positions, 8u);
    EXPECT_EQ(m.normals, 36u);
    EXPECT_EQ(m.diffuse, 1u);
    EXPECT_EQ(declared[0]->faces, 12u);
    EXPECT_EQ(declared[0]->positionQuality, 1000u);
    // The same twelve triangles as the mesh holds, in part coordinates.
    std::set<Triangle> want, got;
    for (const VantreTriangle& t : MeshOf(instance).data().Triangles()) {
      Triangle tri;
      for (uint32_t v : t.vertex) {
        const VantreMeshVector& p = MeshOf(instance).data().Vertices()[v];
        tri.insert({p.x, p.y, p.z});
      }
      want.insert(tri);
    }
    for (uint32_t f = 0; f < m.faces; ++f) {
      Triangle tri;
      for (int c = 0; c < 3; ++c) {
        const uint32_t p = m.positionFaces[3 * f + c];
        tri.insert({m.positionValues[3 * p], m.positionValues[3 * p + 1], m.positionValues[3 * p + 2]});
        const uint32_t n = m.normalFaces[3 * f + c];
        const float length = m.normalValues[3 * n] * m.normalValues[3 * n] +
                             m.normalValues[3 * n + 1] * m.normalValues[3 * n + 1] +
                             m.normalValues[3 * n + 2] * m.normalValues[3 * n + 2];
        EXPECT_NEAR(length, 1.0f, 1e-5);
      }
      got.insert(tri);
    }
    EXPECT_EQ(got, want);
  }
}

TEST_F(U3DExportTest, TwoInstancesGetConsecutiveNamesTheirMatricesAndTheAlphaRule) {
  const ks::wstring first = Instance(RootGuid());
  const int part = CreatePart(first);
  Cube(part, 1.0f);
  const ks::wstring second = Instance(RootGuid());
  int err = 0;
  sg->SetPart(ks::Bstr(second), part, &err);
  sg->Translate(ks::Bstr(second), 10, 20, 30, &err);
  // 0.95 is written as opaque, 0.5 as it stands; red 0x33, green 0x66, blue 0x99.
  sg->SetPartColors(ks::Bstr(first), 0x996633, 0, 0, 0, 0, 0.95f, 0x21, &err);
  sg->SetPartColors(ks::Bstr(second), 0x996633, 0, 0, 0, 0, 0.5f, 0x21, &err);
  const U3DFile file = Export({});

  const auto meshes = All(file, u3d::kClodBaseMesh);
  const auto nodes = All(file, u3d::kModelNode);
  const auto materials = All(file, u3d::kMaterialResource);
  ASSERT_EQ(meshes.size(), 2u);
  ASSERT_EQ(nodes.size(), 2u);
  ASSERT_EQ(materials.size(), 2u);
  const std::string keys[2] = {ks::ToUtf8(first), ks::ToUtf8(second)};
  const auto counter = [](const std::string& name, const std::string& prefix) {
    EXPECT_EQ(name.rfind(prefix + "_", 0), 0u) << name;
    return std::stoul(name.substr(prefix.size() + 1));
  };
  const unsigned long n0 = counter(meshes[0]->name, keys[0]);
  EXPECT_EQ(counter(meshes[1]->name, keys[1]), n0 + 1);
  const unsigned long m0 = counter(nodes[0]->name, meshes[0]->name);
  EXPECT_EQ(counter(nodes[1]->name, meshes[1]->name), m0 + 1);
  const float alphas[2] = {1.0f, 0.5f};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(nodes[i]->resource, meshes[i]->name);
    EXPECT_EQ(nodes[i]->visibility, 3u);
    ASSERT_EQ(nodes[i]->parents.size(), 1u);
    EXPECT_EQ(nodes[i]->parents[0].name, "");  // the world node
    EXPECT_EQ(materials[i]->name, meshes[i]->name + "_material");
    EXPECT_FLOAT_EQ(materials[i]->values[13], alphas[i]);  // opacity
    const std::vector<float>& colour = meshes[i]->mesh.diffuseValues;
    ASSERT_EQ(colour.size(), 4u);
    EXPECT_FLOAT_EQ(colour[0], 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(colour[1], 0x66 / 255.0f);
    EXPECT_FLOAT_EQ(colour[2], 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(colour[3], alphas[i]);
  }
  EXPECT_EQ(nodes[1]->parents[0].matrix[12], 10.0f);
  EXPECT_EQ(nodes[1]->parents[0].matrix[13], 20.0f);
  EXPECT_EQ(nodes[1]->parents[0].matrix[14], 30.0f);
  EXPECT_EQ(nodes[1]->parents[0].matrix[15], 1.0f);
  const auto shaders = All(file, u3d::kLitTextureShader);
  const auto modifiers = All(file, u3d::kShadingModifier);
  ASSERT_EQ(shaders.size(), 2u);
  ASSERT_EQ(modifiers.size(), 2u);
  EXPECT_EQ(shaders[0]->name, meshes[0]->name + "_shader");
  EXPECT_EQ(shaders[0]->resource, materials[0]->name);
  EXPECT_EQ(modifiers[0]->shaderLists, (std::vector<std::vector<std::string>>{{shaders[0]->name}}));
}

TEST_F(U3DExportTest, ViewsBecomeViewResourcesAndNodesWithTheCameraMatrix) {
  std::vector<VantreU3DViewRecord> views = {
      {{0, -10, 0}, {0, 0, 0}, {0, 0, 3}, VARIANT_TRUE, u"Front"},
      {{5, 0, 0}, {0, 0, 0}, {0, 0, 1}, 0, u"Side"},
  };
  const U3DFile file = Export(views);
  const auto resources = All(file, u3d::kViewResource);
  const auto nodes = All(file, u3d::kViewNode);
  ASSERT_EQ(resources.size(), 2u);
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(resources[0]->name, "VR_Front");
  EXPECT_EQ(nodes[0]->name, "Front");
  EXPECT_EQ(nodes[0]->resource, "VR_Front");
  EXPECT_EQ(nodes[0]->attributes & 0x6, 0u);  // perspective
  EXPECT_EQ(nodes[1]->attributes & 0x6, 2u);  // slot 9 = 0: orthographic
  EXPECT_EQ(nodes[0]->projection, 40.0f);
  EXPECT_EQ(nodes[1]->projection, 40.0f);
  // Forward (0, 1, 0), up (0, 0, 1): right (1, 0, 0), backward (0, -1, 0).
  const std::array<float, 16> front = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, -10, 0, 1};
  ASSERT_EQ(nodes[0]->parents.size(), 1u);
  EXPECT_EQ(nodes[0]->parents[0].name, "");
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(nodes[0]->parents[0].matrix[i], front[i], 1e-6) << i;

  // No views and no geometry: a header alone.
  const U3DFile empty = Export({});
  ASSERT_EQ(empty.blocks.size(), 1u);
  EXPECT_EQ(empty.declarationSize, empty.fileSize);
}

TEST_F(U3DExportTest, LongViewNamesAreCutAt255CharactersNotBytes) {
  // 300 two-byte characters each, differing at character 200: a cut at
  // 255 bytes would split a character and make the two names one.
  std::u16string a(300, u'\u00e9'), b = a;
  b[200] = u'\u00e8';
  std::vector<VantreU3DViewRecord> views = {{{0, -10, 0}, {0, 0, 0}, {0, 0, 1}, VARIANT_TRUE, a.c_str()},
                                            {{0, -10, 0}, {0, 0, 0}, {0, 0, 1}, VARIANT_TRUE, b.c_str()}};
  const U3DFile file = Export(views);
  const auto nodes = All(file, u3d::kViewNode);
  const auto resources = All(file, u3d::kViewResource);
  ASSERT_EQ(nodes.size(), 2u);
  ASSERT_EQ(resources.size(), 2u);
  std::u16string cutA = a.substr(0, 255), cutB = b.substr(0, 255);
  EXPECT_EQ(nodes[0]->name, ks::ToUtf8(ks::wstring_view(cutA)));
  EXPECT_EQ(nodes[1]->name, ks::ToUtf8(ks::wstring_view(cutB)));
  EXPECT_NE(nodes[0]->name, nodes[1]->name);
  // "VR_" and the first 252 characters of the name.
  EXPECT_EQ(resources[1]->name, "VR_" + ks::ToUtf8(ks::wstring_view(b.substr(0, 252))));
  EXPECT_EQ(nodes[1]->resource, resources[1]->name);
}

TEST_F(U3DExportTest, AFileThatCannotBeWrittenFailsAndLeavesNothing) {
  const ks::wstring path = PathOf("missing/folder/scene.u3d");
  EXPECT_EQ(sg->ExportU3D(ks::Bstr(path), nullptr, 0, VARIANT_TRUE), E_FAIL);
  EXPECT_FALSE(std::filesystem::exists(ks::ToUtf8(path)));
  EXPECT_EQ(sg->ExportU3D(ks::Bstr(PathOf("x.u3d")), nullptr, 1, VARIANT_TRUE), E_INVALIDARG);
}

}  // namespace
