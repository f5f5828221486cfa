// Snapshots between the real 3D and 2D controls of the test viewers, and
// the Office picture files the active control writes: the pixel rule of
// the units read back from the written bitmaps.
#include "components/mdoc/tests/mdoc_fixture.h"
#include "platform/base/path.h"
#include "platform/base/tempfile.h"
#include "testing/file_bytes.h"

namespace mdoc_test {
namespace {

class MDocSnapshots : public MDocTest {
 protected:
  void OpenWithSceneActive(const char* sceneName = "Scene") {
    const std::string package =
        Package("snap.3D", {{"ks_catalog.xml", Catalog(Entry("Orbis", sceneName, kSceneUid, SceneFile(kSceneUid).c_str()) +
                                                       Entry("Plover", "Sheet", kSheetUid, "p.xml"))},
                            {SceneFile(kSceneUid), SceneXml()},
                            {"g.qvm", GridBytes()},
                            {"p.xml", "<page/>"}});
    ASSERT_TRUE(Perform(u"Open", Quoted(package)));
    ASSERT_EQ(mdoc_->GetActiveHost(), Hosts().GetAt(1));
  }
  bool Enabled(const char16_t* verb) {
    VARIANT_BOOL on = VARIANT_FALSE;
    mdoc_->CheckUIState(ks::Bstr(verb).Get(), &on);
    return on == VARIANT_TRUE;
  }
};

TEST_F(MDocSnapshots, CopyAndPasteMakesADrawingOfTheScene) {
  Start();
  OpenWithSceneActive();
  ASSERT_TRUE(Perform(u"CopyPasteSnapshot", u""));
  ASSERT_EQ(Hosts().GetCount(), 3u);
  mdoc::KS_MDCompHost* picture = Hosts().GetAt(3);
  EXPECT_EQ(picture->GetHostType(), mdoc::kHost2D);
  // Named after its source (the workspace keeps names unique).
  EXPECT_EQ(picture->GetName().substr(0, 5), u"Scene");
  EXPECT_EQ(mdoc_->GetActiveHost(), picture);
  EXPECT_NE(ViewerCalls(picture).find(std::string("Snapshot ") + kSceneUid), std::string::npos) << ViewerCalls(picture);
  VARIANT_BOOL changed = VARIANT_FALSE;
  mdoc_->GetHasChanged(&changed);
  EXPECT_EQ(changed, VARIANT_TRUE);
  // The drawing cannot be copied from; the scene again, as vectors.
  EXPECT_FALSE(Perform(u"CopyPasteVectorSnapshot", u""));
  mdoc_->ActivateDocument(Hosts().GetAt(1)->GetKey());
  ASSERT_TRUE(Perform(u"CopyPasteVectorSnapshot", u""));
  EXPECT_NE(ViewerCalls(Hosts().GetAt(4)).find(std::string("VectorSnapshot ") + kSceneUid), std::string::npos);
}

TEST_F(MDocSnapshots, AFailedSnapshotLeavesNoDocument) {
  Start();
  OpenWithSceneActive("Scene (nosnapshot)");
  EXPECT_FALSE(Perform(u"CopyPasteSnapshot", u""));
  EXPECT_EQ(TabCaptions(), "Scene (nosnapshot)|Sheet");
  EXPECT_EQ(Hosts().GetCount(), 2u);
  EXPECT_EQ(mdoc_->GetActiveHost(), Hosts().GetAt(1));
  ks::ComPtr<IWorksheets> sheets;
  mdoc_->GetCurrentWorkspace()->GetWorksheets(sheets.Put());
  LONG count = 0;
  sheets->get_Count(&count);
  EXPECT_EQ(count, 2);
}

TEST_F(MDocSnapshots, APasteNeedsItsSource) {
  Start();
  OpenWithSceneActive();
  mdoc::KS_MDCompHost* sheet = Hosts().GetAt(2);
  mdoc_->ActivateDocument(sheet->GetKey());
  EXPECT_FALSE(Enabled(u"PasteSnapshot"));  // nothing copied yet
  // The drawing cannot be copied from: nothing is recorded.
  EXPECT_FALSE(Perform(u"CopySnapshot", u""));
  EXPECT_EQ(mdoc_->GetSnapshotInfo(), nullptr);
  mdoc_->ActivateDocument(Hosts().GetAt(1)->GetKey());
  ASSERT_TRUE(Perform(u"CopySnapshot", u""));
  ASSERT_NE(mdoc_->GetSnapshotInfo(), nullptr);
  EXPECT_EQ(mdoc_->GetSnapshotInfo()->sourceName, u"Scene");
  mdoc_->ActivateDocument(sheet->GetKey());
  EXPECT_TRUE(Enabled(u"PasteSnapshot"));
  // The drawing keeps the record when it refuses to be copied from.
  EXPECT_FALSE(mdoc_->CopySnapshotSource(false));
  EXPECT_EQ(mdoc_->GetSnapshotInfo()->sourceName, u"Scene");
  ASSERT_TRUE(Perform(u"PasteSnapshot", u""));
  EXPECT_NE(ViewerCalls(sheet).find(std::string("PasteSnapshotFromInfo ") + kSceneUid), std::string::npos);
  // The source removed: the paste answers false and changes nothing.
  ASSERT_TRUE(mdoc_->RemoveDocument(Hosts().GetAt(1)->GetKey(), false));
  const std::string before = ViewerCalls(sheet);
  mdoc_->SetChangedFlag(false);
  EXPECT_FALSE(mdoc_->PasteSnapshotSource());
  EXPECT_EQ(ViewerCalls(sheet), before);
  EXPECT_FALSE(mdoc_->HasChanges());
  // Closing the workspace forgets the source.
  ASSERT_TRUE(Perform(u"CloseWorkspace", u""));
  EXPECT_EQ(mdoc_->GetSnapshotInfo(), nullptr);
}

class MDocOfficeFiles : public MDocSnapshots {
 protected:
  struct BitmapHeader {
    int32_t width = 0, height = 0, pixelsPerMetre = 0;
  };
  static BitmapHeader HeaderOf(const std::string& path) {
    const std::string bytes = ks::testing::FileBytes(path);
    BitmapHeader header;
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) return header;
    std::memcpy(&header.width, bytes.data() + 18, 4);
    std::memcpy(&header.height, bytes.data() + 22, 4);
    std::memcpy(&header.pixelsPerMetre, bytes.data() + 38, 4);
    header.height = std::abs(header.height);
    return header;
  }
  static std::string Local(const ks::wstring& path) {
    std::string local;
    ks::ToLocalPath(path, local);
    return local;
  }
  // The Office files left in the private temporary folder.
  static size_t LeftOver() {
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ks::TempFolder()))
      if (entry.path().filename().string().rfind("~KSO", 0) == 0) ++n;
    return n;
  }
};

TEST_F(MDocOfficeFiles, TheUnitsGiveThePixels) {
  const struct {
    double size, dpi;
    int unit;
    int pixels;  // 0: nothing written
    int dpiAsked;
  } cases[] = {
      {300, 150, 3, 300, 72},   // pixels: 72 dpi whatever was given
      {2, 150, 1, 300, 150},    // inches
      {2.54, 100, 2, 100, 100}, // centimetres
      {5, 100, 4, 0, 0},        // no such unit
      {0, 100, 1, 0, 0},
  };
  EXPECT_EQ(mdoc::KS_MDocComponent::PixelCount(2.54, 100, 2), 100);
  Start();
  OpenWithSceneActive();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    const ks::wstring path = mdoc_->MakeRasterPicture(c.size, c.dpi, c.unit);
    if (!c.pixels) {
      EXPECT_TRUE(path.empty());
      continue;
    }
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(ks::PathName(path).substr(0, 6), u"~KSOEM");
    const BitmapHeader header = HeaderOf(Local(path));
    EXPECT_EQ(header.width, c.pixels);
    EXPECT_EQ(header.height, c.pixels);
    if (header.pixelsPerMetre) EXPECT_NEAR(header.pixelsPerMetre, c.dpiAsked / 0.0254, 2);
    std::filesystem::remove(Local(path));
  }
  EXPECT_EQ(LeftOver(), 0u);
}

TEST_F(MDocOfficeFiles, TheKindsOfControl) {
  Start();
  EXPECT_TRUE(mdoc_->MakeRasterPicture(100, 72, 3).empty());  // nothing open
  OpenWithSceneActive();
  // A 3D control makes the bitmap itself.
  EXPECT_EQ(mdoc_->MakeRasterClipPicture(100, 72, 3), u"Zovadidiru");
  EXPECT_TRUE(mdoc_->MakeVectorPicture(100, 200, 4).empty());
  // An empty scene has no vectors to write: the control writes nothing, and nothing stays.
  const ks::wstring metafile = mdoc_->MakeVectorPicture(100, 200, 3);
  if (!metafile.empty()) EXPECT_EQ(ks::PathExtension(metafile), u".EMF");
  std::filesystem::remove(Local(metafile));
  // A drawing without a page writes nothing, and its empty file goes.
  mdoc_->ActivateDocument(Hosts().GetAt(2)->GetKey());
  EXPECT_TRUE(mdoc_->MakeRasterClipPicture(100, 72, 3).empty());
  EXPECT_EQ(LeftOver(), 0u);
}

}  // namespace
}  // namespace mdoc_test
