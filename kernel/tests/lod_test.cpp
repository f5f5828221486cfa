// Levels of detail: meshes made from decimator output, level records in the
// current and the older layout, a part's levels through its record, and
// BuildLods against a decimator that records what it is asked.
#include <string>

#include "kernel/iks_decimator.h"
#include "kernel/src/meshes/vantre_lod_level.h"
#include "kernel/tests/record_bytes.h"
#include "platform/com/taskmem.h"
#include "testing/fake_unknown.h"

namespace {

// Two strips over four points; every entry names one of two normals, the
// second a copy of the first scaled (so both enter the table as one).
const float kPoints[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
const float kNormals[] = {0, 0, 1, 0, 0, 3};
const uint32_t kLengths[] = {3, 4};
const uint32_t kPairs[] = {0, 0, 1, 1, 2, 0, 0, 1, 1, 0, 2, 1, 3, 0};

VantreLodLevel SampleLevel(VantreNormalTable& table) {
  VantreLodLevel level(&table);
  EXPECT_TRUE(level.AddMeshFromArrays(kPoints, 4, kNormals, 2, kLengths, kPairs));
  EXPECT_TRUE(level.AddMeshFromArrays(kPoints, 3, kNormals, 1, kLengths, kPairs));
  return level;
}

TEST(LodMesh, DecimatorArraysBecomeStripsOverSharedTableNormals) {
  VantreNormalTable table;
  VantreLodMesh mesh(&table);
  ASSERT_TRUE(mesh.FromArrays(kPoints, 4, kNormals, 2, kLengths, kPairs));
  EXPECT_EQ(table.Count(), 1u);
  ASSERT_EQ(mesh.vertices().size(), 4u);
  ASSERT_EQ(mesh.strips().size(), 2u);
  EXPECT_EQ(mesh.strips()[1], (VantreLodMesh::Strip{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));

  // An entry naming a point past the array adds nothing.
  const uint32_t bad[] = {0, 0, 1, 0, 4, 0};
  EXPECT_FALSE(mesh.FromArrays(kPoints, 4, kNormals, 1, kLengths, bad));
  EXPECT_EQ(mesh.vertices().size(), 4u);
  EXPECT_EQ(mesh.strips().size(), 2u);
}

TEST(LodMesh, AStripRecordReadAfterOtherVerticesNamesItsOwn) {
  VantreNormalTable table;
  VantreLodMesh mesh(&table);
  ASSERT_TRUE(mesh.FromArrays(kPoints, 4, kNormals, 2, kLengths, kPairs));
  VantreRecordWriter out;
  mesh.WriteRecord(out);
  mesh.WriteRecord(out);
  VantreMemorySource source(out.buffer().data(), out.buffer().size());
  VantreRecordReader in(source);
  VantreLodMesh back(&table);
  ASSERT_TRUE(back.ReadRecord(in, VantreRecordContext{}) && back.ReadRecord(in, VantreRecordContext{})) << in.error();
  ASSERT_EQ(back.vertices().size(), 8u);
  ASSERT_EQ(back.strips().size(), 4u);
  EXPECT_EQ(back.strips()[3], (VantreLodMesh::Strip{{4, 0}, {5, 0}, {6, 0}, {7, 0}}));
}

TEST(LodLevel, ALevelRecordReadsBackAndAnEmptyOneIsJustItsEnd) {
  VantreNormalTable table;
  const VantreLodLevel level = SampleLevel(table);
  VantreRecordWriter out;
  level.WriteRecord(out);
  const std::vector<uint8_t> bytes = out.buffer();
  EXPECT_EQ(bytes.front(), VantreLodLevel::kBeginMesh);
  EXPECT_EQ(bytes.back(), VantreLodLevel::kEndLevel);

  VantreMemorySource source(bytes.data(), bytes.size());
  VantreRecordReader in(source);
  VantreRecordContext context;
  VantreLodLevel back(&table);
  ASSERT_TRUE(back.ReadRecord(in, context)) << in.error();
  EXPECT_TRUE(context.levelsFound);
  EXPECT_EQ(source.remaining(), 0u);
  ASSERT_EQ(back.MeshCount(), 2u);
  EXPECT_EQ(back.Mesh(0).strips(), level.Mesh(0).strips());
  EXPECT_EQ(back.Mesh(1).vertices(), level.Mesh(1).vertices());

  VantreRecordWriter empty;
  VantreLodLevel(&table).WriteRecord(empty);
  EXPECT_EQ(empty.buffer(), std::vector<uint8_t>{VantreLodLevel::kEndLevel});
}

TEST(LodLevel, OlderLevelMeshesAreCornerListsCutIntoStrips) {
  // Each corner: normal x, y, z, then point x, y, z. A length that is not
  // positive ends the strips; versions before 930 lead with 16 bytes.
  for (const int version : {1000, 900}) {
    RecordBytes r;
    r.U8(18);
    if (version < 930) r.Raw(std::string(16, 'x').data(), 16);
    r.U8(20).U32(24);
    for (int c = 0; c < 4; ++c) r.Floats({0, 0, 0, float(c), 0, 0});  // zero normals become (1, 0, 0)
    r.U32(3).Words({3, 0, 1});
    r.U8(19);
    VantreNormalTable table;
    VantreMemorySource source(r.b.data(), r.b.size());
    VantreRecordReader in(source);
    VantreRecordContext context;
    context.version = version;
    VantreLodLevel level(&table);
    ASSERT_TRUE(level.ReadRecord(in, context)) << version << ": " << in.error();
    EXPECT_EQ(source.remaining(), 0u);
    ASSERT_EQ(level.MeshCount(), 1u);
    const VantreLodMesh& mesh = level.Mesh(0);
    ASSERT_EQ(mesh.strips().size(), 1u);
    EXPECT_EQ(mesh.strips()[0], (VantreLodMesh::Strip{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(mesh.vertices()[2], VantreMeshVector(2, 0, 0));
    EXPECT_EQ(table.At(0), VantreMeshVector(1, 0, 0));
  }
}

TEST(LodLevel, DamagedLevelsFail) {
  struct Case {
    const char* name;
    int version;
    RecordBytes bytes;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"tag between meshes", 1102, RecordBytes().U8(5), "tag 5"},
      {"vertex past the mesh", 1102, RecordBytes().U8(18).U8(20).U32(1).Floats({0, 0, 0}).U32(1).U32(1).Words({1, 0}),
       "names vertex 1"},
      {"normal past the table", 1102,
       RecordBytes().U8(18).U8(20).U32(1).Floats({0, 0, 0}).U32(1).U32(1).Words({0, 3}), "normal 3"},
      {"huge strip", 1102, RecordBytes().U8(18).U8(20).U32(0).U32(1).U32(0xFFFFFFFF), "ends"},
      {"corners past the data", 1000, RecordBytes().U8(18).U8(20).U32(6).Floats({0, 0, 1, 0, 0, 0}).U32(1).U32(2),
       "runs past"},
      {"cut short", 1102, RecordBytes().U8(18).U8(20).U32(2).Floats({0, 0, 0}), "ends"},
  };
  for (const Case& c : cases) {
    VantreNormalTable table;
    table.Insert({0, 0, 1});
    VantreMemorySource source(c.bytes.b.data(), c.bytes.b.size());
    VantreRecordReader in(source);
    VantreRecordContext context;
    context.version = c.version;
    VantreLodLevel level(&table);
    EXPECT_FALSE(level.ReadRecord(in, context)) << c.name;
    EXPECT_NE(in.error().find(c.message), std::string::npos) << c.name << ": " << in.error();
  }
}

TEST(PartLevels, LevelsTravelWithThePartRecord) {
  VantreNormalTable table;
  table.Insert({0, 0, 1});
  RecordBytes r;
  r.U8(16).U8(19);  // an empty level
  r.U8(16);
  VantreRecordWriter level;
  SampleLevel(table).WriteRecord(level);
  r.Append(level.buffer());
  r.U8(17);
  PartUnderTest part(table);
  const ImportResult result = Import(*part.part, r.b, 1102);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(result.levelsFound);
  EXPECT_EQ(result.consumed, r.b.size());
  ASSERT_EQ(part.part->levels().size(), 2u);
  EXPECT_EQ(part.part->levels()[0].MeshCount(), 0u);
  EXPECT_EQ(part.part->levels()[1].MeshCount(), 2u);
  EXPECT_EQ(Written(*part.part), r.b);

  // Moving to another scene's table shifts the level normals with it.
  VantreNormalTable other;
  part.part->AdoptNormalTable(&other, 5);
  EXPECT_EQ(part.part->levels()[1].Mesh(0).normalTable(), &other);
  EXPECT_EQ(part.part->levels()[1].Mesh(0).strips()[0][0].normal, 5u);

  // Anything but 16 or 17 after a level is damage; the whole levels stay.
  RecordBytes bad;
  bad.U8(16).U8(19).U8(9);
  PartUnderTest damaged(table);
  const ImportResult failed = Import(*damaged.part, bad.b, 1102);
  EXPECT_FALSE(failed.ok);
  EXPECT_NE(failed.error.find("tag 9"), std::string::npos) << failed.error;
  EXPECT_EQ(damaged.part->levels().size(), 1u);
}

// Records every call; Decimate2 answers one strip of three entries unless
// told to produce nothing.
class FakeDecimator : public ks::testing::FakeUnknown<IKSDecimator> {
 public:
  HRESULT STDMETHODCALLTYPE SetTriangleData(float*, ULONG points, ULONG*, ULONG indices) override {
    calls.push_back("data " + std::to_string(points) + " " + std::to_string(indices));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Decimate2(int target, float** points, ULONG* pointCount, float** normals,
                                      ULONG* stripCount, ULONG** lengths, ULONG** data) override {
    calls.push_back("decimate " + std::to_string(target));
    if (produceNothing) return S_OK;
    *points = Copy<float>({0, 0, 0, 1, 0, 0, 0, 1, 0});
    *pointCount = 3;
    *normals = Copy<float>({0, 0, 1});
    *stripCount = 1;
    *lengths = Copy<ULONG>({3});
    *data = Copy<ULONG>({0, 0, 1, 0, 2, 0});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    calls.push_back("reset");
    return S_OK;
  }

  std::vector<std::string> calls;
  bool produceNothing = false;

 private:
  template <typename T>
  static T* Copy(std::initializer_list<T> values) {
    auto* p = static_cast<T*>(CoTaskMemAlloc(values.size() * sizeof(T)));
    std::copy(values.begin(), values.end(), p);
    return p;
  }
};

class BuildLods : public ::testing::Test {
 protected:
  // A sheet of cols x rows quads, two triangles each.
  void MakeSheet(int cols, int rows) {
    int id = 0;
    ASSERT_TRUE(part.part->BeginTriMesh());
    for (int i = 0; i < cols; ++i)
      for (int j = 0; j < rows; ++j) {
        const float x = float(i), y = float(j);
        const float a[9] = {x, y, 0, x + 1, y, 0, x + 1, y + 1, 0};
        const float b[9] = {x, y, 0, x + 1, y + 1, 0, x, y + 1, 0};
        part.part->AddTriangle3P(a);
        part.part->AddTriangle3P(b);
      }
    part.part->EndTriMesh(id);
    ASSERT_EQ(id, 1);
  }

  VantreNormalTable table;
  PartUnderTest part{table};
  FakeDecimator decimator;
};

TEST_F(BuildLods, AThousandTrianglesAskFor80And20AndGiveTwoLevelsOnce) {
  MakeSheet(25, 20);
  EXPECT_TRUE(part.part->BuildLods(&decimator));
  const std::vector<std::string> expected = {"data 1638 3000", "decimate 80", "reset",
                                             "data 1638 3000", "decimate 20", "reset"};
  EXPECT_EQ(decimator.calls, expected);
  ASSERT_EQ(part.part->levels().size(), 2u);
  EXPECT_EQ(part.part->levels()[0].Mesh(0).strips()[0].size(), 3u);

  decimator.calls.clear();
  EXPECT_TRUE(part.part->BuildLods(&decimator));
  EXPECT_TRUE(decimator.calls.empty());
  EXPECT_EQ(part.part->levels().size(), 2u);
}

TEST_F(BuildLods, SmallPartsAndEmptyResultsGiveNoLevels) {
  MakeSheet(5, 1);  // 10 triangles: not reduced, but the decimator still sees them
  EXPECT_FALSE(part.part->BuildLods(&decimator));
  EXPECT_EQ(decimator.calls, (std::vector<std::string>{"data 36 30", "reset", "data 36 30", "reset"}));
  EXPECT_TRUE(part.part->levelsBuilt());

  PartUnderTest large(table);
  std::swap(part.part, large.part);
  MakeSheet(6, 1);
  decimator.produceNothing = true;
  EXPECT_FALSE(part.part->BuildLods(&decimator));
  EXPECT_TRUE(part.part->levels().empty());
}

TEST_F(BuildLods, WithoutADecimatorNothingHappensAndALaterOneStillBuilds) {
  MakeSheet(25, 20);
  EXPECT_FALSE(part.part->BuildLods(nullptr));
  EXPECT_FALSE(part.part->levelsBuilt());
  EXPECT_TRUE(part.part->BuildLods(&decimator));
  EXPECT_EQ(part.part->levels().size(), 2u);
}

}  // namespace
