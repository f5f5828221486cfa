// Shared pieces of the native-file tests: a scene with a private folder,
// writing the scene there, and a builder of expected record bytes.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/nodes/vantre_node.h"
#include "kernel/src/nodes/vantre_part_instance.h"
#include "kernel/tests/scene_fixture.h"
#include "testing/scratch_folder.h"

// Little-endian bytes as the records lay them out.
class RecordBytes {
 public:
  RecordBytes& U8(uint8_t v) { return Raw(&v, 1); }
  RecordBytes& U16(uint16_t v) { return Raw(&v, 2); }
  RecordBytes& U32(uint32_t v) { return Raw(&v, 4); }
  RecordBytes& F64(double v) { return Raw(&v, 8); }
  RecordBytes& Ascii(const std::string& text) { return Raw(text.data(), text.size()); }
  RecordBytes& Guid(const GUID& g) { return U32(g.Data1).U16(g.Data2).U16(g.Data3).Raw(g.Data4, 8); }
  RecordBytes& Text(const ks::wstring& text) {
    U32(static_cast<uint32_t>(text.size()));
    return Raw(text.data(), text.size() * 2);
  }
  RecordBytes& Header() { return Ascii("QVM01102").U16(518); }
  // A node payload with an identity transform.
  RecordBytes& Payload(const VantreNode& n) {
    return Text(n.name()).Guid(n.guid()).Text(n.userName()).Text(n.propertyString()).U32(n.mirrored()).U16(1);
  }
  RecordBytes& Raw(const void* p, size_t n) {
    bytes_.insert(bytes_.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    return *this;
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

class QvmTest : public SceneTest {
 protected:

  ks::wstring PathOf(const std::string& name) const { return ks::ToUtf16((dir_ / name).string()); }
  // WriteQWDM's errCode.
  int Write(CSceneGraph3& scene, const ks::wstring& path) {
    int err = 42;
    EXPECT_EQ(scene.WriteQWDM(ks::Bstr(path), &err), S_OK);
    return err;
  }
  static std::vector<uint8_t> FileBytes(const ks::wstring& path) {
    std::ifstream in(ks::ToUtf8(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  VantreNode& Node(CSceneGraph3& scene, const ks::wstring& guid) {
    VantreNode* n = scene.FindNode(guid);
    EXPECT_NE(n, nullptr);
    return *n;
  }
  int CreatePart(const ks::wstring& instance) {
    int id = 0, err = 42;
    EXPECT_EQ(sg->CreatePart(ks::Bstr(instance), &id, &err), S_OK);
    EXPECT_EQ(err, 1);
    return id;
  }

  // A one-triangle mesh in the part (its normals enter the scene's table);
  // the tilt of the triangle chooses its normal.
  static void Mesh(CSceneGraph3& scene, int part, float z, float tilt = 0.5f) {
    float p[9] = {0, 0, z, 1, 0, z, 0, 1, z + tilt};
    int err = 0, element = 0;
    scene.BeginTriMesh(part, &err);
    scene.AddTriangle3P(part, p, &err);
    scene.EndTriMesh(part, &element, &err);
    ASSERT_EQ(err, 1);
  }
  static const VantreTriMesh& MeshOf(VantreNode& instance) {
    auto& pi = dynamic_cast<VantrePartInstance&>(instance);
    return dynamic_cast<const VantreTriMesh&>(*pi.part()->GetElement(1));
  }
  // The normal vectors a mesh's strips use, in strip order.
  static std::vector<VantreMeshVector> StripNormals(const VantreTriMesh& mesh) {
    std::vector<VantreMeshVector> normals;
    const VantreTriMeshData& d = mesh.data();
    for (size_t s = 0; s < d.StripCount(); ++s)
      for (const VantreStripPair& pair : d.Strip(s)) normals.push_back(d.NormalTable()->At(pair.normal));
    return normals;
  }
  static void ExpectSameNormals(const std::vector<VantreMeshVector>& got, const std::vector<VantreMeshVector>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(VantreNormalTable::AreEqual(got[i], want[i])) << i;
  }

  ks::testing::ScratchFolder scratch_;
  const std::filesystem::path dir_ = scratch_.path();
};
