// The decimator under the real kernel: a scene given the registered class
// builds two levels per part through ComputeLODs, of at most 8 % and 2 % of
// the part's triangles, and the levels survive a QVM write and a read by
// the native-format importer.
#include <gtest/gtest.h>

#include <cmath>

#include "decimator/polythin_ids.h"
#include "decimator/tests/mesh_fixtures.h"
#include "import/ipanoptic_import.h"
#include "import/quillon/quillon_ids.h"
#include "kernel/src/meshes/vantre_lod_level.h"
#include "kernel/src/nodes/vantre_part_instance.h"
#include "kernel/src/parts/vantre_part.h"
#include "kernel/src/scene/scene_graph3.h"
#include "platform/com/com.h"
#include "testing/scratch_folder.h"

namespace {

using polythin::testing::IndexedMesh;

size_t LevelTriangles(const VantreLodLevel& level) {
  size_t n = 0;
  // A strip of n points holds n - 2 triangles, so 5 points count as 3. The test on the size keeps
  // the unsigned subtraction from wrapping for strips of 0 or 1.
  for (size_t m = 0; m < level.MeshCount(); ++m)
    for (const auto& strip : level.Mesh(m).strips()) n += strip.size() >= 2 ? strip.size() - 2 : 0;
  return n;
}

// The triangle counts of the levels of each part below the root, in child order.
std::vector<std::vector<size_t>> Levels(CSceneGraph3& sg) {
  std::vector<std::vector<size_t>> out;
  LONG count = 0;
  int err = 0;
  sg.GetChildrenCount(ks::Bstr(u"0"), 0, &count, &err);
  // Child positions run from 1 to count inclusive.
  for (LONG i = 1; i <= count; ++i) {
    ks::Bstr guid;
    int element = 0;
    sg.GetChildItem(ks::Bstr(u"0"), i, guid.Out(), &element, &err);
    // The cast is unchecked and relies on each child of the root being a part instance, the kind
    // AddPart creates.
    VantrePart* part = static_cast<VantrePartInstance*>(sg.FindNode(guid.Str()))->part();
    std::vector<size_t> levels;
    for (const VantreLodLevel& level : part->levels()) levels.push_back(LevelTriangles(level));
    out.push_back(levels);
  }
  return out;
}

// Builds from the outside in, since each step needs the id the one before it returned: the
// instance under the root, the part in that instance, then the triangles between BeginTriMesh and
// EndTriMesh.
void AddPart(CSceneGraph3& sg, const IndexedMesh& mesh) {
  ks::Bstr instance;
  int err = 0, part = 0, element = 0;
  sg.CreatePartInstance(ks::Bstr(u"0"), instance.Out(), &err);
  sg.CreatePart(instance.Get(), &part, &err);
  sg.BeginTriMesh(part, &err);
  for (size_t t = 0; t < mesh.corners.size(); t += 3) {
    float p[9];
    // Flattens the indexed corners into nine floats, corner by corner: k = 1, c = 2 puts the
    // second corner's z in p[5].
    for (int k = 0; k < 3; ++k)
      for (int c = 0; c < 3; ++c) p[3 * k + c] = mesh.xyz[3 * mesh.corners[t + k] + c];
    sg.AddTriangle3P(part, p, &err);
  }
  sg.EndTriMesh(part, &element, &err);
  EXPECT_EQ(element, 1);
}

class PolythinKernel : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK); }
  // The tests hold their COM pointers as locals of the body, so these are released before COM is
  // shut down here.
  void TearDown() override { CoUninitialize(); }
};

TEST_F(PolythinKernel, LevelsOfDetailAreBuiltAndSurviveAQvmRoundTrip) {
  ks::testing::ScratchFolder dir;
  const ks::wstring file = dir.Wide("levels.qvm");
  const IndexedMesh meshes[] = {
      polythin::testing::Sphere(40, 80, 10.0),
      polythin::testing::HeightField(50, [](double x, double y) { return std::sin(x / 5) * y / 10; })};
  // Declared outside the block so that the counts outlive the first scene, whose pointer is
  // released at the block's end, before the file is read back.
  std::vector<std::vector<size_t>> built;
  {
    ks::ComPtr<CSceneGraph3> sg = ks::MakeComObject<CSceneGraph3>();
    for (const IndexedMesh& mesh : meshes) AddPart(*sg, mesh);
    ks::ComPtr<IUnknown> decimator;
    ASSERT_EQ(CoCreateInstance(CLSID_KSDecimator, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, decimator.PutVoid()),
              S_OK);
    // The decimator has to be in place before ComputeLODs, which builds the levels with it.
    ASSERT_EQ(sg->SetDecimator(decimator.Get()), S_OK);
    int err = 0;
    sg->ComputeLODs(ks::Bstr(u"0"), 2, 0, 0, 0, 0, 0, &err);
    EXPECT_EQ(err, 1);
    built = Levels(*sg);
    ASSERT_EQ(built.size(), 2u);
    for (size_t i = 0; i < built.size(); ++i) {
      const double triangles = meshes[i].Triangles();
      ASSERT_EQ(built[i].size(), 2u) << "part " << i;
      // For a part of 5000 triangles the first level must have 201 to 400 and the second 1 to 100.
      // The lower bounds catch a reduction that goes far past its target or leaves nothing.
      EXPECT_LE(built[i][0], size_t(std::floor(0.08 * triangles)));
      EXPECT_GT(built[i][0], size_t(0.04 * triangles));
      EXPECT_LE(built[i][1], size_t(std::floor(0.02 * triangles)));
      EXPECT_GT(built[i][1], 0u);
    }
    sg->WriteQWDM(ks::Bstr(file), &err);
    ASSERT_EQ(err, 1);
    // Detaches the scene while the decimator pointer is still held; that pointer, declared after
    // sg, is released first.
    sg->SetDecimator(nullptr);
  }

  ks::ComPtr<CSceneGraph3> back = ks::MakeComObject<CSceneGraph3>();
  ks::ComPtr<IPanopticImport> importer;
  ASSERT_EQ(CoCreateInstance(CLSID_QVMParser, nullptr, CLSCTX_INPROC_SERVER, IID_IPanopticImport, importer.PutVoid()),
            S_OK);
  int err = 0, root = 0;
  // The importer is given its target scene before Import fills it.
  importer->SetPtr2SG(static_cast<ISceneGraph3*>(back.Get()), &err);
  importer->SetQuietMode(1, &err);
  ASSERT_EQ(importer->Import(ks::Bstr(file), &root, &err), S_OK);
  // Success is 0 here, whereas the scene calls above report it as 1.
  ASSERT_EQ(err, 0);
  // Compares the nested lists exactly: the same parts in the same order, each with as many levels
  // and the same triangle count in each. Point positions are not compared.
  EXPECT_EQ(Levels(*back), built);
}

}  // namespace
