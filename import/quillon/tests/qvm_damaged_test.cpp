// Damaged and truncated files: each read ends with errCode 3 and a message
// naming what failed, without a crash or a hang, and keeps what was read
// completely.
#include "import/quillon/tests/qvm_import_fixture.h"
#include "import/quillon/tests/qvm_test_scenes.h"

namespace {

TEST_F(QuillonImportTest, TruncatedFileKeepsTheRecordsReadCompletely) {
  // The shared-part file with marks at points inside its records.
  QvmBytes f = QvmBytes::Header(1102);
  const size_t header = f.data.size();
  f.U8(9);
  const size_t inTopName = f.data.size() + 6;
  const size_t afterTopGuid = f.data.size() + 4 + 6 + 16 + 2;
  f.NodePayload(1102, "Top", kGuidTop);
  f.U8(11).NodePayload(1102, "BoltA", kGuidBoltA);
  const size_t inPartNumber = f.data.size() + 2;
  f.I32(5).U8(12).PartInstance(1102, "BoltB", kGuidBoltB, 5).U8(10).Normals();
  const size_t inPartRecord = f.data.size() + 3;
  f.PartRecord(1102, 5);
  const size_t inPoints = f.data.size() + 14;
  f.PointSet(1102, 2).U8(17).U8(2);
  const size_t beforeEnd = f.data.size();
  f.U8(6);

  struct Case {
    const char* what;
    size_t length;
    const char* outline;
  } cases[] = {
      {"header only", header, "/{}"},
      {"inside the top assembly's name", inTopName, "/{}"},
      {"after the top assembly's GUID", afterTopGuid, "/{}"},
      {"inside a part number", inPartNumber, "/{Top{}}"},
      {"inside the part record", inPartRecord, "/{Top{BoltA(A:0) BoltB(A:0)}}"},
      {"inside the points", inPoints, "/{Top{BoltA(A:0) BoltB(A:0)}}"},
      {"before the end record", beforeEnd, "/{Top{BoltA(A:1) BoltB(A:1)}}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewScene();
    QvmBytes cut = f;
    cut.data.resize(c.length);
    const QvmImportResult r = Import(cut);
    EXPECT_EQ(r.errCode, 3);
    EXPECT_NE(r.message.find("model.qvm: "), std::string::npos) << r.message;
    EXPECT_EQ(Outline(), c.outline);
  }
}

TEST_F(QuillonImportTest, BadRecordsEndTheReadWithAMessage) {
  using Body = std::function<void(QvmBytes&)>;
  struct Case {
    const char* what;
    int version;
    bool declarePart5;  // start with Top { BoltA -> part 5 }
    Body body;
    const char* message;
  } cases[] = {
      {"part number no instance declared", 1102, false, [](QvmBytes& f) { f.Normals().PartRecord(1102, 9).U8(6); },
       "the part record at file byte 15 names part number 9"},
      {"part instance outside every assembly", 1102, false,
       [](QvmBytes& f) { f.U8(10).U8(12).PartInstance(1102, "Lost", kGuidBoltA, 1).U8(6); }, "outside every assembly"},
      {"assembly outside every assembly", 1102, false,
       [](QvmBytes& f) { f.U8(10).Assembly(1102, "Lost", kGuidTop, [] {}).U8(6); }, "outside every assembly"},
      {"part record outside every assembly", 1102, true, [](QvmBytes& f) { f.U8(10).PartRecord(1102, 5).U8(6); },
       "outside every assembly"},
      {"negative name length", 929, true, [](QvmBytes& f) { f.U8(1).I32(5).I32(-1).U8(6); }, "negative length"},
      {"name longer than the file", 929, true, [](QvmBytes& f) { f.U8(1).I32(5).I32(0x7FFFFFF0).Text("abc"); },
       "the name of a part record"},
      {"material block cut short", 600, true, [](QvmBytes& f) { f.U8(1).I32(5).Name("P").F32(1).F32(2); },
       "the material of a part record"},
      {"point count larger than the file", 1102, true,
       [](QvmBytes& f) { f.PartRecord(1102, 5).U8(8).U32(0).U32(0xFFFFFFF0).F32(1); },
       "ImportQVMPartElements2 failed for the record at file byte "},
      {"tags that never reach the end record", 1102, false, [](QvmBytes& f) { f.U8(200).U8(4).U8(201); },
       "before its end record"},
      {"flat tag cut short", 2, false, [](QvmBytes& f) { f.U8(1).U8(0); }, "inside the tag"},
      {"flat name cut short", 3, false, [](QvmBytes& f) { f.U32(1).I32(50).Text("abc"); }, "the name of a part record"},
      {"flat file without its end record", 2, false, [](QvmBytes& f) { f.U32(99).U32(7); }, "before its end record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewScene();
    QvmBytes f = QvmBytes::Header(c.version);
    if (c.declarePart5)
      f.Assembly(c.version, "Top", kGuidTop, [&] { f.PartInstance(c.version, "BoltA", kGuidBoltA, 5); });
    c.body(f);
    const QvmImportResult r = Import(f);
    EXPECT_EQ(r.errCode, 3);
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
  }
}

TEST_F(QuillonImportTest, PartSectionTheKernelDeclinesEndsTheRead) {
  // errCode 1 without reading anything would leave the same tag to be read
  // again and again.
  const struct {
    int answer;
    const char* message;
  } cases[] = {{0, "does not hold"}, {-1, "still being built"}, {1, "were not read"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    UseScene(ks::MakeComObject<DecliningScene>(c.answer));
    const QvmImportResult r = Import(SharedPartFile());
    EXPECT_EQ(r.errCode, 3);
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    // The nodes read before the part section stay.
    EXPECT_EQ(Outline(), "/{Top{BoltA(A:0) BoltB(A:0)}}");
  }
}

// A part the kernel refuses (S_OK with errCode -1) ends the read in both
// layouts instead of leaving instances without parts.
TEST_F(QuillonImportTest, PartTheKernelRefusesEndsTheRead) {
  QvmBytes flat = QvmBytes::Header(2);
  flat.FlatPart(2, "Bolt").U32(6);
  for (const QvmBytes& file : {SharedPartFile(), flat}) {
    UseScene(ks::MakeComObject<PartRefusingScene>());
    const QvmImportResult r = Import(file);
    EXPECT_EQ(r.errCode, 3);
    EXPECT_NE(r.message.find("CreatePart refused"), std::string::npos) << r.message;
  }
}

}  // namespace
