// Element records of a part: the current layout written and read back, the
// older layouts the readers still accept, and damaged records, which must
// fail with a message and leave only the elements read whole.
#include <algorithm>
#include <string>

#include "platform/com/guid.h"

#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/vantre_point_set.h"
#include "kernel/src/parts/vantre_polyline.h"
#include "kernel/tests/record_bytes.h"

namespace {

const ks::wstring kFirst = u"{11111111-2222-3333-4444-555555555555}";
const ks::wstring kSecond = u"{AAAAAAAA-2222-3333-4444-555555555555}";

void AddSquare(VantrePart& part, float z) {
  const float a[9] = {0, 0, z, 1, 0, z, 1, 1, z};
  const float b[9] = {0, 0, z, 1, 1, z, 0, 1, z};
  part.AddTriangle3P(a);
  part.AddTriangle3P(b);
}

// A part holding a two-triangle mesh, a polyline with stipple codes and a
// point set, with looks for two instances on the mesh.
void FillPart(VantrePart& part) {
  int id = 0;
  ASSERT_TRUE(part.BeginTriMesh());
  AddSquare(part, 0);
  part.EndTriMesh(id);
  ASSERT_EQ(id, 1);
  ASSERT_TRUE(part.BeginPolyLine());
  const float p[3][3] = {{0, 0, 0}, {1, 2, 3}, {4, 5, 6}};
  part.AddPolyLinePoint(p[0]);
  part.SetPolyLineStipple(11);
  part.AddPolyLinePoint(p[1]);
  part.SetPolyLineStipple(2);
  part.AddPolyLinePoint(p[2]);
  part.EndPolyLine(id);
  ASSERT_TRUE(part.BeginPointSet());
  part.AddPointSetPoint(p[1]);
  part.AddPointSetPoint(p[2]);
  part.EndPointSet(id);
  ASSERT_EQ(id, 3);
  VantreAppearance look;
  look.External = 0x123456;
  look.RenderMode = 0x80 | 0x1000;
  look.EnvTexture = u"steel";
  look.SecondName = u"x";
  part.SetElementAppearance(kSecond, 1, look);
  part.SetElementAppearance(kFirst, 1, VantreAppearance());
}

VantreTriMesh& MeshAt(VantrePart& part, int id) { return dynamic_cast<VantreTriMesh&>(*part.GetElement(id)); }

// One element record of version 1102 for a mesh of vertices and one strip.
RecordBytes MeshRecord(const std::vector<float>& xyz, const std::vector<std::pair<uint32_t, uint32_t>>& strip) {
  RecordBytes r;
  const uint32_t v = static_cast<uint32_t>(xyz.size() / 3);
  r.U8(3).U32(0).U32(v);
  for (float f : xyz) r.F32(f);
  r.U32(1).U16(static_cast<uint16_t>(strip.size()));
  for (auto [vertex, normal] : strip) {
    if (v <= 65534)
      r.U16(static_cast<uint16_t>(vertex));
    else
      r.U32(vertex);
    r.U32(normal);
  }
  r.U8(0);
  return r;
}

class ElementRecords : public ::testing::Test {
 protected:
  VantreNormalTable table;
  PartUnderTest source{table};
  PartUnderTest target{table};
};

TEST_F(ElementRecords, ACurrentPartRecordReadsBackToTheSameElementsAndBytes) {
  FillPart(*source.part);
  ASSERT_TRUE(MeshAt(*source.part, 1).SetTriangleColours(std::vector<uint32_t>{1, 2, 3, 4, 5, 6}.data(), 6));
  const std::vector<uint8_t> bytes = Written(*source.part);
  // The looks go in ascending key order, though the second was set first.
  const auto at = [&](const ks::wstring& key) {
    const GUID guid = *ks::ParseGuid(key);
    const auto* raw = reinterpret_cast<const uint8_t*>(&guid);
    return std::search(bytes.begin(), bytes.end(), raw, raw + sizeof guid) - bytes.begin();
  };
  ASSERT_LT(at(kSecond), static_cast<ptrdiff_t>(bytes.size()));
  EXPECT_LT(at(kFirst), at(kSecond));

  const ImportResult r = Import(*target.part, bytes, 1102);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.consumed, bytes.size());
  ASSERT_EQ(target.part->ElementCount(), 3u);
  EXPECT_EQ(Written(*target.part), bytes);

  VantreTriMeshData& a = MeshAt(*source.part, 1).data();
  VantreTriMeshData& b = MeshAt(*target.part, 1).data();
  EXPECT_EQ(b.Vertices(), a.Vertices());
  ASSERT_EQ(b.StripCount(), a.StripCount());
  EXPECT_TRUE(b.StripsBuilt());
  EXPECT_EQ(b.CornerColours(), a.CornerColours());
  const auto& line = dynamic_cast<VantrePolyLine&>(*target.part->GetElement(2));
  ASSERT_EQ(line.pointCount(), 3u);
  EXPECT_EQ(line.points()[1].code, 11);
  EXPECT_EQ(line.points()[2].point.z, 6.0f);
  EXPECT_EQ(dynamic_cast<VantrePointSet&>(*target.part->GetElement(3)).pointCount(), 2u);
  // The looks travel with the instance GUIDs, render bits and names whole.
  const VantreAppearance look = target.part->GetAppearance(kSecond, 1);
  EXPECT_EQ(look.External, 0x123456u);
  EXPECT_EQ(look.RenderMode, 0x80u | 0x1000u);
  EXPECT_EQ(look.EnvTexture, u"steel");
  EXPECT_EQ(look.SecondName, u"x");
}

TEST_F(ElementRecords, AnEmptyPartIsJustItsEnd) {
  const std::vector<uint8_t> bytes = Written(*source.part);
  EXPECT_EQ(bytes, std::vector<uint8_t>{17});
  const ImportResult r = Import(*target.part, bytes, 1102);
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.consumed, 1u);
}

TEST_F(ElementRecords, ATinyMeshRecordHasItsExactBytes) {
  int id = 0;
  ASSERT_TRUE(source.part->BeginTriMesh());
  const float t[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  source.part->AddTriangle3P(t);
  source.part->EndTriMesh(id);
  VantreTriMeshData& mesh = MeshAt(*source.part, 1).data();
  ASSERT_EQ(mesh.StripCount(), 1u);
  ASSERT_EQ(mesh.Strip(0).size(), 3u);

  // Tag, no instance looks, three vertices, one strip of three
  // (u16 vertex, u32 normal) pairs, no colours (one 0 byte), end of part.
  RecordBytes expected;
  expected.U8(3).U32(0).U32(3).Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}).U32(1).U16(3);
  for (const VantreStripPair& pair : mesh.Strip(0)) expected.U16(static_cast<uint16_t>(pair.vertex)).U32(pair.normal);
  expected.U8(0).U8(17);
  EXPECT_EQ(Written(*source.part), expected.b);
}

TEST_F(ElementRecords, StripVertexIndicesAreWideFrom65535Vertices) {
  table.Insert({0, 0, 1});
  for (const uint32_t vertices : {65534u, 65535u}) {
    PartUnderTest part(table);
    std::vector<float> xyz(3 * size_t{vertices});
    for (uint32_t i = 0; i < vertices; ++i) xyz[3 * i] = static_cast<float>(i);
    const uint32_t last = vertices - 1;
    RecordBytes r = MeshRecord(xyz, {{last, 0}, {0, 0}, {1, 0}});
    r.U8(17);
    const ImportResult result = Import(*part.part, r.b, 1102);
    ASSERT_TRUE(result.ok) << vertices << ": " << result.error;
    EXPECT_EQ(result.consumed, r.b.size());
    VantreTriMeshData& mesh = MeshAt(*part.part, 1).data();
    EXPECT_EQ(mesh.Strip(0)[0].vertex, last);
    EXPECT_EQ(Written(*part.part), r.b) << vertices;
  }
}

TEST_F(ElementRecords, TheLegacyStripFormIsTheTriangleListWithColoursAndStripsBuiltOnReading) {
  table.Insert({0, 0, 1});
  RecordBytes r;
  r.U8(3).U32(0).U32(4).Floats({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});
  r.U8(15);  // no legacy level steps
  r.U32(2).Words({0, 0, 0, 0, 1, 2}).Words({0, 0, 0, 0, 2, 3});
  // Corner colours name their triangle and vertex, to follow them through the strips.
  r.U8(1).Words({0x000, 0x001, 0x002, 0x100, 0x102, 0x103});
  r.U8(17);
  const ImportResult result = Import(*target.part, r.b, 1099);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_FALSE(result.levelsFound);
  VantreTriMeshData& mesh = MeshAt(*target.part, 1).data();
  EXPECT_TRUE(mesh.StripsBuilt());
  EXPECT_EQ(mesh.StripCount(), 1u);  // the coplanar pair becomes one strip
  mesh.EnsureConnectivity();
  ASSERT_EQ(mesh.Triangles().size(), 2u);
  for (uint32_t t = 0; t < 2; ++t) {
    const uint32_t* colours = mesh.TriangleColours(t);
    ASSERT_NE(colours, nullptr);
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(colours[c] & 0xFF, mesh.Triangles()[t].vertex[c]) << t << "," << c;
      EXPECT_EQ(colours[c] >> 8, colours[0] >> 8);
    }
  }
}

TEST_F(ElementRecords, AStoredColourBlockShorterThanTheMeshColoursOnlyItsOwnTriangles) {
  table.Insert({0, 0, 1});
  RecordBytes r = MeshRecord({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  r.b.back() = 1;  // colour flag: one triangle's colours for two triangles
  r.U32(1).Words({7, 8, 9}).U8(17);
  const ImportResult result = Import(*target.part, r.b, 1102);
  ASSERT_TRUE(result.ok) << result.error;
  VantreTriMeshData& mesh = MeshAt(*target.part, 1).data();
  mesh.EnsureConnectivity();
  ASSERT_NE(mesh.TriangleColours(0), nullptr);
  EXPECT_EQ(mesh.TriangleColours(1), nullptr);
  // Re-stripping relays the colours it has and no more.
  EXPECT_TRUE(mesh.SetThresholdAngle(10.0f));
  EXPECT_EQ(mesh.CornerColours().size(), 6u);
}

TEST_F(ElementRecords, LegacyLevelStepsAreSkippedAndReported) {
  table.Insert({0, 0, 1});
  RecordBytes r;
  r.U8(3).Floats({1.0f, 0.5f, 0.0f});  // version 500: one colour triple
  r.U32(3).Floats({0, 0, 0, 1, 0, 0, 0, 1, 0});
  r.U8(1).Words({7, 8, 2}).Words({0, 1, 2, 0, 0, 0, 0, 1, 2, 0, 0, 0});
  r.U8(4).Words({0, 0, 0});
  r.U8(15);
  r.U32(1).Words({0, 0, 0, 0, 1, 2});
  r.U8(17);
  const ImportResult result = Import(*target.part, r.b, 500);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(result.levelsFound);
  EXPECT_EQ(result.consumed, r.b.size());
  EXPECT_EQ(MeshAt(*target.part, 1).GetTriangleCount(), 1u);
  const VantreAppearance look = target.part->GetAppearance(u"{00000000-0000-0000-0000-0000000000AA}", 1);
  EXPECT_EQ(look.External, 0x0080FFu);  // ceil(c x 255) per channel
  EXPECT_EQ(look.Internal, 0x0080FFu);
}

TEST_F(ElementRecords, TheOldestTrianglesCarryNormalsThatJoinTheSceneTable) {
  RecordBytes r;
  r.U8(3).Floats({0.5f, 0.5f, 0.5f});  // one triple before version 719
  r.U32(3).Floats({0, 0, 0, 1, 0, 0, 0, 1, 0});
  r.U32(1).Floats({0, 0, 2, 0, 0, 2, 0, 0, 2}).Words({0, 1, 2});  // no level steps before 424
  r.U8(2);  // before 448 the elements end at the next record, here the end of the part
  const ImportResult result = Import(*target.part, r.b, 423);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.consumed, r.b.size());
  ASSERT_EQ(table.Count(), 1u);
  EXPECT_EQ(table.At(0), VantreMeshVector(0, 0, 1));
  VantreTriMeshData& mesh = MeshAt(*target.part, 1).data();
  for (const VantreStripPair& pair : mesh.Strip(0)) EXPECT_EQ(pair.normal, 0u);
}

TEST_F(ElementRecords, U32TagsUpToVersion422) {
  RecordBytes r;
  r.U32(8).Floats({0, 0, 0}).U32(1).Floats({1, 2, 3});
  r.U32(7).Floats({0, 0, 0}).U32(0);
  r.U32(2);
  const ImportResult result = Import(*target.part, r.b, 422);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.consumed, r.b.size());
  ASSERT_EQ(target.part->ElementCount(), 2u);
  EXPECT_EQ(target.part->GetElement(1)->GetElementType(), VantreBasicElement::kPointSet);
  EXPECT_EQ(target.part->GetElement(2)->GetElementType(), VantreBasicElement::kPolyLine);
}

TEST_F(ElementRecords, ColourTriplesOfVersion929FollowTheElementKind) {
  table.Insert({0, 0, 1});
  RecordBytes r;
  // Mesh: first triple on external and internal, second on internal.
  r.U8(3).Floats({1, 1, 1}).Floats({0, 0, 1}).U32(3).Floats({0, 0, 0, 1, 0, 0, 0, 1, 0});
  r.U8(15).U32(1).Words({0, 0, 0, 0, 1, 2});  // no colour flag before 930
  // Polyline: one dark triple on every colour but the background.
  r.U8(7).Floats({0.1f, 0.1f, 0.1f}).U32(0);
  r.U8(17);
  const ImportResult result = Import(*target.part, r.b, 929);
  ASSERT_TRUE(result.ok) << result.error;
  const ks::wstring key = u"{00000000-0000-0000-0000-0000000000AA}";
  const VantreAppearance mesh = target.part->GetAppearance(key, 1);
  EXPECT_EQ(mesh.External, 0xFFFFFFu);
  EXPECT_EQ(mesh.Internal, 0xFF0000u);
  const VantreAppearance line = target.part->GetAppearance(key, 2);
  const VantreAppearance defaults;
  for (uint32_t c : {line.External, line.Internal, line.Edges, line.Border}) EXPECT_EQ(c, 0x282828u);
  EXPECT_EQ(line.Background, defaults.Background);
  EXPECT_EQ(line.Transparency, defaults.Transparency);
}

TEST_F(ElementRecords, EveryTruncationFailsAndKeepsOnlyTheElementsReadWhole) {
  FillPart(*source.part);
  const std::vector<uint8_t> bytes = Written(*source.part);
  // Where each element record ends, from the records written one by one.
  std::vector<size_t> ends;
  size_t at = 0;
  for (int id = 1; id <= 3; ++id) {
    VantreRecordWriter one;
    source.part->GetElement(id)->WriteRecord(one);
    at += one.buffer().size();
    ends.push_back(at);
  }
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    PartUnderTest part(table);
    const ImportResult r = Import(*part.part, {bytes.begin(), bytes.begin() + cut}, 1102);
    ASSERT_FALSE(r.ok) << cut;
    EXPECT_NE(r.error.find("ends"), std::string::npos) << r.error;
    size_t whole = 0;
    while (whole < ends.size() && ends[whole] <= cut) ++whole;
    ASSERT_EQ(part.part->ElementCount(), whole) << cut;
  }
}

struct DamagedCase {
  const char* name;
  int version;
  RecordBytes bytes;
  const char* message;  // part of the error text
  size_t keptElements;
};

TEST_F(ElementRecords, DamagedRecordsFailCleanlyWithNothingHalfAppended) {
  table.Insert({0, 0, 1});
  const RecordBytes goodLine = RecordBytes().U8(7).U32(0).U32(2).Floats({0, 0, 0}).U8(0).Floats({1, 1, 1}).U8(0);
  const std::vector<DamagedCase> cases = {
      {"unknown tag, then the end of the data", 1102, RecordBytes(goodLine).U8(5), "ends", 1},
      {"strip vertex past the vertices", 1102, MeshRecord({0, 0, 0, 1, 0, 0, 0, 1, 0}, {{0, 0}, {1, 0}, {3, 0}}),
       "names vertex 3", 0},
      {"strip normal past the table", 1102, MeshRecord({0, 0, 0, 1, 0, 0, 0, 1, 0}, {{0, 0}, {1, 0}, {2, 9}}),
       "normal index 9", 0},
      {"huge vertex count", 1102, RecordBytes().U8(3).U32(0).U32(0xFFFFFFFF).Floats({1, 2, 3}), "ends", 0},
      {"huge strip count", 1102, RecordBytes().U8(3).U32(0).U32(0).U32(0xFFFFFFFF).U16(0), "ends", 0},
      {"huge colour count", 1102, RecordBytes().U8(3).U32(0).U32(0).U32(0).U8(1).U32(0x7FFFFFFF), "ends", 0},
      {"huge appearance name", 1102,
       RecordBytes().U8(8).U32(1).Raw("0123456789abcdef", 16).Raw(std::string(30, '\0').data(), 30).U32(0xFFFFFFF0),
       "ends", 0},
      {"huge instance count", 1102, RecordBytes(goodLine).U8(8).U32(0xFFFFFFFF), "ends", 1},
      {"huge point count", 1102, RecordBytes().U8(8).U32(0).U32(0xFFFFFFFF).Floats({1, 2, 3}), "ends", 0},
      {"legacy triangle vertex past the vertices", 1099,
       RecordBytes().U8(3).U32(0).U32(1).Floats({0, 0, 0}).U8(15).U32(1).Words({0, 0, 0, 0, 0, 1}), "names vertex 1",
       0},
      {"legacy triangle normal past the table", 1099,
       RecordBytes().U8(3).U32(0).U32(3).Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}).U8(15).U32(1).Words({0, 4, 0, 0, 1, 2}),
       "normal index 4", 0},
      {"huge legacy triangle count", 1099,
       RecordBytes().U8(3).U32(0).U32(0).U8(15).U32(0xFFFFFFFF).Words({0, 0, 0}), "ends", 0},
      {"huge legacy level step", 1099, RecordBytes().U8(3).U32(0).U32(0).U8(1).Words({0, 0, 0xFFFFFFFF}), "ends", 0},
      {"cut mesh after a line in version 447", 447,
       RecordBytes().U8(7).Floats({0, 0, 0}).U32(0).U8(3).Floats({0, 0}), "ends", 1},
  };
  for (const DamagedCase& c : cases) {
    PartUnderTest part(table);
    const ImportResult r = Import(*part.part, c.bytes.b, c.version);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.name << ": " << r.error;
    EXPECT_EQ(part.part->ElementCount(), c.keptElements) << c.name;
  }
}

TEST_F(ElementRecords, TagsOfNoElementAreSkippedUpToTheEndOfThePart) {
  // Newer writers may put tags of their own between the elements.
  const RecordBytes line = RecordBytes().U8(7).U32(0).U32(2).Floats({0, 0, 0}).U8(0).Floats({1, 1, 1}).U8(0);
  RecordBytes r = RecordBytes(line).U8(5).U8(200);
  r.Raw(reinterpret_cast<const char*>(line.b.data()), line.b.size()).U8(0).U8(17);
  const ImportResult result = Import(*target.part, r.b, 1102);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(target.part->ElementCount(), 2u);
}

TEST_F(ElementRecords, AMeshNeedsTheNormalTableOfItsPart) {
  VantrePart orphan(2);
  const RecordBytes r = MeshRecord({0, 0, 0, 1, 0, 0, 0, 1, 0}, {{0, 0}, {1, 0}, {2, 0}});
  const ImportResult result = Import(orphan, r.b, 1102);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("normal table"), std::string::npos) << result.error;
  EXPECT_EQ(orphan.ElementCount(), 0u);
}

TEST_F(ElementRecords, NormalIndicesFollowTheImportMap) {
  table.Insert({0, 0, 1});
  table.Insert({0, 1, 0});
  const std::map<uint32_t, uint32_t> map = {{7, 1}};
  RecordBytes r = MeshRecord({0, 0, 0, 1, 0, 0, 0, 1, 0}, {{0, 7}, {1, 0}, {2, 7}});
  r.U8(17);
  const ImportResult result = Import(*target.part, r.b, 1102, kFirst, &map);
  ASSERT_TRUE(result.ok) << result.error;
  const auto strip = MeshAt(*target.part, 1).data().Strip(0);
  EXPECT_EQ(strip[0].normal, 1u);
  EXPECT_EQ(strip[1].normal, 0u);
  EXPECT_EQ(strip[2].normal, 1u);
}

}  // namespace
