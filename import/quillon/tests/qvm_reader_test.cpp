// The reader on well-formed files: headers, the flat and tree layouts, part
// records of the older versions, skipped tags and where the model goes.
#include <filesystem>
#include <utility>
#include <vector>

#include "import/quillon/src/qvm_tracked_stream.h"
#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "import/quillon/tests/qvm_import_fixture.h"
#include "import/quillon/tests/qvm_test_scenes.h"

namespace {

QvmBytes Bytes(const std::string& text) { return QvmBytes().Text(text); }

QvmBytes Concat(QvmBytes head, const QvmBytes& tail) {
  head.data.insert(head.data.end(), tail.data.begin(), tail.data.end());
  return head;
}

constexpr char kShared[] = "/{Top{BoltA(A:1) BoltB(A:1)}}";

TEST_F(QuillonImportTest, HeaderDecidesWhetherTheStreamIsRead) {
  const QvmBytes body = QvmBytes().Normals().U8(6);
  struct Case {
    const char* what;
    QvmBytes bytes;
    int errCode;
  } cases[] = {
      {"empty file", QvmBytes(), -1},
      {"other magic", Concat(Bytes("QVX01102").U16(518), body), -1},
      {"magic cut short", Bytes("QV"), -1},
      {"version 1103", Concat(QvmBytes::Header(1103), body), 2},
      {"QWD version 1103", Concat(QvmBytes::QwdHeader(1103), body), 2},
      {"version 1: nothing read", Concat(QvmBytes::Header(1), body), 0},
      {"QWD negative version: nothing read", Concat(QvmBytes::QwdHeader(-7), body), 0},
      {"letter in the version", Concat(Bytes("QVM0x102").U16(518), body), 3},
      {"space in the version", Concat(Bytes("QVM 1102").U16(518), body), 3},
      {"version cut short", Bytes("QVM011"), 3},
      {"QWD version cut short", Bytes("QWD").U16(1102), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QvmImportResult r = Import(c.bytes);
    EXPECT_EQ(r.errCode, c.errCode);
    EXPECT_EQ(r.message.empty(), c.errCode == 0) << r.message;
    LONG empty = 0;
    sg->IsEmpty(&empty);
    EXPECT_EQ(empty, 1);
  }
}

TEST_F(QuillonImportTest, TreeFileSharesOnePartBetweenItsInstances) {
  for (const bool qwd : {false, true}) {
    SCOPED_TRACE(qwd ? "QWD" : "QVM");
    NewScene();
    const QvmImportResult r = Import(SharedPartFile(1102, {}, qwd));
    ASSERT_EQ(r.errCode, 0) << r.message;
    EXPECT_EQ(r.rootNode, 0);
    EXPECT_EQ(Outline(), kShared);
    // The nodes carry the GUIDs of the file.
    const std::string xml = Xml();
    for (const GUID& g : {kGuidTop, kGuidBoltA, kGuidBoltB})
      EXPECT_NE(xml.find(GuidText(g)), std::string::npos) << GuidText(g);
  }
}

// What the kernel writes, the importer reads back: the same tree, shared
// parts, elements and names.
TEST_F(QuillonImportTest, FileWrittenByTheKernelReadsBack) {
  int err = 0, part = 0, element = 0;
  ks::Bstr frame, left, right;
  sg->CreateAssembly(ks::Bstr(u"0"), frame.Out(), &err);
  sg->SetNodeName(frame, ks::Bstr(u"Frame"), &err);
  sg->CreatePartInstance(frame, left.Out(), &err);
  sg->SetNodeName(left, ks::Bstr(u"Left"), &err);
  sg->CreatePartInstance(frame, right.Out(), &err);
  sg->SetNodeName(right, ks::Bstr(u"Right"), &err);
  sg->CreatePart(left, &part, &err);
  sg->SetPart(right, part, &err);
  float points[][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  sg->BeginPolyLine(part, &err);
  for (float* p : points) sg->AddPolyLinePoint(part, p, &err);
  sg->EndPolyLine(part, &element, &err);
  sg->BeginPointSet(part, &err);
  for (float* p : points) sg->AddPointSetPoint(part, p, &err);
  sg->EndPointSet(part, &element, &err);
  const std::string written = Outline();
  ASSERT_EQ(written, "/{Frame{Left(A:2) Right(A:2)}}");
  const std::string path = WriteFile(QvmBytes());
  sg->WriteQWDM(ks::Bstr::FromUtf8(path), &err);
  ASSERT_EQ(err, 1);

  NewScene();
  const QvmImportResult r = ImportPath(path);
  ASSERT_EQ(r.errCode, 0) << r.message;
  EXPECT_EQ(Outline(), written);
  const std::string xml = Xml();
  for (const ks::Bstr& node : {frame, left, right})
    EXPECT_NE(xml.find(node.Utf8()), std::string::npos) << node.Utf8();
}

// Sibling assemblies keep their order through a write and a read.
TEST_F(QuillonImportTest, SiblingAssembliesKeepTheirOrder) {
  int err = 0;
  ks::Bstr first, second, third;
  for (auto [guid, name] : {std::pair{&first, u"First"}, std::pair{&second, u"Second"}, std::pair{&third, u"Third"}}) {
    sg->CreateAssembly(ks::Bstr(u"0"), guid->Out(), &err);
    sg->SetNodeName(*guid, ks::Bstr(name), &err);
  }
  const std::string written = Outline();
  const std::string path = WriteFile(QvmBytes(), "siblings.qvm");
  sg->WriteQWDM(ks::Bstr::FromUtf8(path), &err);
  ASSERT_EQ(err, 1);
  NewScene();
  const QvmImportResult r = ImportPath(path);
  ASSERT_EQ(r.errCode, 0) << r.message;
  EXPECT_EQ(Outline(), written);
}

// A mesh whose record is far larger than the stream's read buffers reads
// back whole: writing the imported scene again gives a file of the same size.
TEST_F(QuillonImportTest, LargeMeshReadsBackWhole) {
  constexpr int kGrid = 120;  // 28,800 triangles, some 350 kB
  std::vector<float> xyz;
  for (int j = 0; j <= kGrid; ++j)
    for (int i = 0; i <= kGrid; ++i) xyz.insert(xyz.end(), {float(i), float(j), float((i * 7 + j * 3) % 5)});
  std::vector<ULONG> corners;
  for (int j = 0; j < kGrid; ++j) {
    for (int i = 0; i < kGrid; ++i) {
      const ULONG a = 3 * (j * (kGrid + 1) + i), b = a + 3, c = a + 3 * (kGrid + 1), d = c + 3;
      corners.insert(corners.end(), {a, b, d, a, d, c});
    }
  }
  int err = 0, part = 0, element = 0;
  ks::Bstr instance;
  sg->CreatePartInstance(ks::Bstr(u"0"), instance.Out(), &err);
  sg->CreatePart(instance, &part, &err);
  sg->BeginTriMesh(part, &err);
  sg->AddTriangles3P3NFloat(part, xyz.data(), ULONG(xyz.size() / 3), corners.data(), nullptr, 0, nullptr, nullptr,
                            0, nullptr, ULONG(corners.size() / 3), VARIANT_FALSE, &err);
  sg->EndTriMesh(part, &element, &err);
  ASSERT_EQ(element, 1);
  const std::string first = WriteFile(QvmBytes(), "large.qvm");
  sg->WriteQWDM(ks::Bstr::FromUtf8(first), &err);
  ASSERT_EQ(err, 1);

  NewScene();
  const QvmImportResult r = ImportPath(first);
  ASSERT_EQ(r.errCode, 0) << r.message;
  const std::string second = WriteFile(QvmBytes(), "again.qvm");
  sg->WriteQWDM(ks::Bstr::FromUtf8(second), &err);
  ASSERT_EQ(err, 1);
  EXPECT_GT(std::filesystem::file_size(first), 300000u);
  EXPECT_EQ(std::filesystem::file_size(second), std::filesystem::file_size(first));
}

// The kernel's readers size long arrays from what the stream says is left;
// the importer's counting stream passes the kernel stream's figure on.
TEST_F(QuillonImportTest, TheCountingStreamTellsWhatTheKernelStreamHasLeft) {
  const std::string path = WriteFile(Bytes(std::string(1000, 'x')));
  ks::ComPtr<IVantreStream> inner;
  ASSERT_EQ(sg->OpenVantreStream(ks::Bstr(ks::ToUtf16(path).c_str()), VantreStreamRead, inner.Put()), S_OK);
  ks::ComPtr<QVMTrackedStream> s = ks::MakeComObject<QVMTrackedStream>(inner);
  unsigned char b[10];
  ULONG got = 0;
  ASSERT_EQ(s->ReadStream(b, 10, &got), S_OK);
  uint64_t left = 0;
  EXPECT_EQ(s->GetBytesLeft(&left), S_OK);
  EXPECT_EQ(left, 990u);
  EXPECT_EQ(s->GetBytesLeft(nullptr), E_POINTER);
}

TEST_F(QuillonImportTest, FlatFilesMakeOneInstanceAndPartPerPartRecord) {
  for (const int version : {2, 3}) {
    SCOPED_TRACE(version);
    NewScene();
    QvmBytes f = QvmBytes::Header(version);
    f.FlatPart(version, "Bolt").PointSet(version, 3).U32(2);
    f.FlatPart(version, "Nut").U32(2);
    f.U32(6);
    const QvmImportResult r = Import(f, -1, "flat.qvm");
    ASSERT_EQ(r.errCode, 0) << r.message;
    EXPECT_EQ(Outline(), "/{flat{Bolt(A:1) Nut(B:0)}}");
  }
}

// Before 930 a part record carries a material block (the transparency is
// spread over every instance of the part at its end) and from 719 a display
// flag and a capping value for the most recent instance of the part.
TEST_F(QuillonImportTest, OlderPartRecordsApplyTransparencyDisplayFlagAndCapping) {
  const QvmPartLook look{.transparency = 0.25f, .displayFlag = 1, .capping = 1, .name = "Bolt part"};
  for (const int version : {400, 440, 600, 719, 929}) {
    SCOPED_TRACE(version);
    const ks::ComPtr<RecordingScene> scene = ks::MakeComObject<RecordingScene>();
    UseScene(scene);
    const QvmImportResult r = Import(SharedPartFile(version, look));
    ASSERT_EQ(r.errCode, 0) << r.message;
    ASSERT_EQ(Outline(), kShared);
    const ks::Bstr top = Child(ks::Bstr(u"0"), 1);
    const ks::Bstr boltA = Child(top, 1), boltB = Child(top, 2);
    for (const ks::Bstr& instance : {boltA, boltB}) {
      ULONG external = 0, internal = 0, edges = 0, border = 0, background = 0;
      float transparency = -1;
      int err = 0;
      sg->GetEntityColors(instance, 1, &external, &internal, &edges, &border, &background, &transparency, &err);
      EXPECT_EQ(err, 1);
      EXPECT_FLOAT_EQ(transparency, 0.25f) << instance.Utf8();
    }
    std::string calls;
    for (const RecordingScene::Call& c : scene->calls)
      calls += c.what + (c.node == boltB.Utf8() ? " BoltB " : " other ") + std::to_string(c.value) + ";";
    EXPECT_EQ(calls, version >= 719 ? "render BoltB 2048;capping BoltB 1;" : "");
  }
}

TEST_F(QuillonImportTest, OlderTriangleMeshesAndFloatNormalTablesReadToTheEnd) {
  // Float normals inside the triangles (before 424), indexed triangles after
  // an empty level list, second colour triple (719), appearance lists and a
  // colour block (930).
  for (const int version : {400, 423, 424, 448, 719, 929, 930, 1099}) {
    SCOPED_TRACE(version);
    NewScene();
    const QvmImportResult r = Import(SharedMeshFile(version));
    ASSERT_EQ(r.errCode, 0) << r.message;
    EXPECT_EQ(Outline(), kShared);
  }
}

TEST_F(QuillonImportTest, TagsWithoutRecordsAndElementTagsOutsideAPartAreSkipped) {
  QvmBytes f = QvmBytes::Header(1102);
  // 4, 5, 14-16 and unknown values carry nothing; an element tag with no
  // current part is skipped and what follows it is read as tags again.
  f.U8(4).U8(200).U8(14).U8(15).U8(16).U8(5);
  f.U8(8).U8(4).U8(200);
  const QvmBytes shared = SharedPartFile(1102);
  f.data.insert(f.data.end(), shared.data.begin() + 10, shared.data.end());
  const QvmImportResult r = Import(f);
  ASSERT_EQ(r.errCode, 0) << r.message;
  EXPECT_EQ(Outline(), kShared);
}

TEST_F(QuillonImportTest, FatherNodeChoosesWhereTheModelGoes) {
  int err = 0;
  // -1: under a new assembly named after the file; 0: under the root.
  QvmImportResult r = Import(SharedPartFile(), -1, "gear.qvm");
  ASSERT_EQ(r.errCode, 0) << r.message;
  EXPECT_EQ(r.rootNode, 0);
  EXPECT_EQ(Outline(), "/{gear{Top{BoltA(A:1) BoltB(A:1)}}}");

  NewScene();
  r = Import(SharedPartFile(), 0);
  ASSERT_EQ(r.errCode, 0) << r.message;
  EXPECT_EQ(Outline(), kShared);

  // An assembly's id: the file's top assembly is dropped, its content hangs
  // under that assembly.
  NewScene();
  ks::Bstr holder;
  sg->CreateAssembly(ks::Bstr(u"0"), holder.Out(), &err);
  sg->SetNodeName(holder, ks::Bstr(u"Holder"), &err);
  LONG holderId = -1;
  sg->GetInternalIdFromGuid(holder, 0, &holderId);
  r = Import(SharedPartFile(), holderId);
  ASSERT_EQ(r.errCode, 0) << r.message;
  EXPECT_EQ(r.rootNode, holderId);
  EXPECT_EQ(Outline(), "/{Holder{BoltA(A:1) BoltB(A:1)}}");

  // An id no assembly has: refused before anything changes.
  r = Import(SharedPartFile(), holderId + 100000);
  EXPECT_EQ(r.errCode, 5);
  EXPECT_NE(r.message.find("node id"), std::string::npos) << r.message;
  EXPECT_EQ(Outline(), "/{Holder{BoltA(A:1) BoltB(A:1)}}");

  // A nested assembly is found by its id as well, and a part instance's id
  // names no assembly to import under.
  NewScene();
  ks::Bstr outer, inner, instance;
  sg->CreateAssembly(ks::Bstr(u"0"), outer.Out(), &err);
  sg->SetNodeName(outer, ks::Bstr(u"Outer"), &err);
  sg->CreateAssembly(outer, inner.Out(), &err);
  sg->SetNodeName(inner, ks::Bstr(u"Inner"), &err);
  sg->CreatePartInstance(outer, instance.Out(), &err);
  sg->SetNodeName(instance, ks::Bstr(u"Lone"), &err);
  LONG innerId = -1, instanceId = -1;
  sg->GetInternalIdFromGuid(inner, 0, &innerId);
  sg->GetInternalIdFromGuid(instance, 0, &instanceId);
  r = Import(SharedPartFile(), instanceId);
  EXPECT_EQ(r.errCode, 5);
  r = Import(SharedPartFile(), innerId);
  ASSERT_EQ(r.errCode, 0) << r.message;
  EXPECT_EQ(Outline(), "/{Outer{Inner{BoltA(A:1) BoltB(A:1)} Lone}}");
}

// Part numbers, the open assemblies and the current part belong to one
// read: a second file cannot reach the instances of the first.
TEST_F(QuillonImportTest, EachImportStartsFromAFreshState) {
  ASSERT_EQ(Import(SharedPartFile()).errCode, 0);

  QvmBytes stray = QvmBytes::Header(1102);
  stray.Normals().Part(1102, 5, [&] { stray.PointSet(1102, 1); }).U8(6);
  const QvmImportResult r = Import(stray);
  EXPECT_EQ(r.errCode, 3);
  EXPECT_NE(r.message.find("part number 5"), std::string::npos) << r.message;

  // A read that stopped with a part current leaves no part for the next:
  // a point set there (3 points at the origin) is skipped, its bytes read
  // as tags that carry nothing, and the part stays without elements.
  NewScene();
  QvmBytes cut = SharedPartFile();
  // Cut just after the part record: its point set, 17, 2 and 6 are gone.
  cut.data.resize(cut.data.size() - QvmBytes().PointSet(1102, 2).data.size() - 3);
  EXPECT_EQ(Import(cut).errCode, 3);
  EXPECT_EQ(Outline(), "/{Top{BoltA(A:0) BoltB(A:0)}}");
  QvmBytes next = QvmBytes::Header(1102);
  next.U8(8).U32(0).U32(3);
  for (int i = 0; i < 9; ++i) next.F32(0.0f);
  next.U8(6);
  const QvmImportResult second = Import(next);
  EXPECT_EQ(second.errCode, 0) << second.message;
  EXPECT_EQ(Outline(), "/{Top{BoltA(A:0) BoltB(A:0)}}");
}

}  // namespace
