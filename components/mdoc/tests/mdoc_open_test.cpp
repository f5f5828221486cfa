// The open road end to end in the real application object: packages and
// single files through "Open", failures that leave nothing behind, and the
// strategies of "Import" and "AddDoc".
#include <filesystem>
#include <iterator>

#include "components/mdoc/src/md_progress_dlg.h"
#include "components/mdoc/tests/mdoc_fixture.h"

namespace mdoc_test {
namespace {

class MDocOpen : public MDocTest {};

TEST_F(MDocOpen, APackageOpensIntoTabsWithItsFirstDocumentActive) {
  Start();
  ClearEvents();
  ASSERT_TRUE(Perform(u"Open", Quoted(ThreeDocumentPackage())));
  ASSERT_EQ(Hosts().GetCount(), 3u);
  EXPECT_EQ(TabCaptions(), "Scene|Sheet|Page");
  EXPECT_EQ(mdoc_->GetActiveHost(), Hosts().GetAt(1));
  ks::ComPtr<IKsTabItem> selected;
  mdoc_->GetDocumentTabs()->Control()->get_SelectedItem(selected.Put());
  ASSERT_TRUE(selected);
  ks::Variant tag;
  selected->get_Tag(&tag);
  EXPECT_EQ(tag.vt, VT_I4);
  EXPECT_EQ(tag.lVal, Hosts().GetAt(1)->GetKey());
  ks::Bstr name;
  mdoc_->GetDocumentName(name.Out());
  EXPECT_EQ(ks::ToUtf8(ks::BstrView(name.Get())), "three.3D");
  EXPECT_EQ(EventArgs(kestrane::kEventWorkspaceOpen).size(), 1u);
  EXPECT_EQ(EventArgs(kestrane::kEventDocumentLoaded), (std::vector<std::string>{kSceneUid, kSheetUid, kPageUid}));
  // The road is over: idle, no file in work, no progress window; the
  // counter was cleared at the third document.
  EXPECT_EQ(mdoc_->GetOpenState(), mdoc::kStateIdle);
  EXPECT_TRUE(mdoc_->GetCurrentFileText().empty());
  EXPECT_FALSE(mdoc_->GetProgressDialog()->HasWindow());
  EXPECT_EQ(ks::WView(mdoc_->GetProgressDialog()->GetLastText()), u"");

  // Another open replaces the documents.
  ASSERT_TRUE(Perform(u"Open", Quoted(TwoSheetPackage())));
  EXPECT_EQ(Hosts().GetCount(), 2u);
  EXPECT_EQ(TabCaptions(), "A|B");
}

TEST_F(MDocOpen, APictureOpensAsOneDrawing) {
  Start();
  ASSERT_TRUE(Perform(u"Open", Quoted(Picture("plan.png"))));
  ASSERT_EQ(Hosts().GetCount(), 1u);
  EXPECT_EQ(Hosts().GetAt(1)->GetHostType(), mdoc::kHost2D);
  EXPECT_EQ(TabCaptions().empty(), false);
  ks::Bstr name;
  mdoc_->GetDocumentName(name.Out());
  EXPECT_EQ(ks::ToUtf8(ks::BstrView(name.Get())), "plan.png");
}

// A failed open shows why and leaves no tab, no host and no document.
TEST_F(MDocOpen, AFailedOpenLeavesNothingBehind) {
  Start();
  const std::string whole = ThreeDocumentPackage();
  std::string bytes;
  {
    std::ifstream in(whole, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string truncated = scratch_.File("truncated.3D");
  Write(truncated, bytes.substr(0, bytes.size() / 2));
  // The workspace's reason for each.
  const std::pair<std::string, const char*> cases[] = {{scratch_.File("missing.3D"), "The file could not be found."},
                                                       {truncated, "The file could not be loaded."}};
  for (const auto& [file, reason] : cases) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(Perform(u"Open", Quoted(whole)));
    answers_.texts.clear();
    ClearEvents();
    EXPECT_FALSE(Perform(u"Open", Quoted(file)));
    EXPECT_EQ(answers_.Shown(), reason);
    EXPECT_EQ(Hosts().GetCount(), 0u);
    EXPECT_EQ(TabCaptions(), "");
    ks::Bstr name;
    mdoc_->GetDocumentName(name.Out());
    EXPECT_EQ(ks::BstrView(name.Get()), u"");
    EXPECT_EQ(mdoc_->GetOpenState(), mdoc::kStateIdle);
    EXPECT_FALSE(mdoc_->GetProgressDialog()->HasWindow());
    EXPECT_TRUE(EventArgs(kestrane::kEventWorkspaceOpen).empty());
  }
}

// "Open" without a path asks for one: a cancelled dialog changes nothing.
TEST_F(MDocOpen, TheOpenDialogCancelledKeepsTheDocuments) {
  Start();
  ASSERT_TRUE(Perform(u"Open", Quoted(TwoSheetPackage())));
  EXPECT_FALSE(Perform(u"Open", u""));
  EXPECT_EQ(TabCaptions(), "A|B");
}

TEST_F(MDocOpen, TheAutomationMembersOpen) {
  Start();
  EXPECT_EQ(mdoc_->Open(ks::Bstr(Quoted(TwoSheetPackage())).Get(), ks::Bstr(u"Sheets").Get()), S_OK);
  EXPECT_EQ(TabCaptions(), "A|B");
  // A failure is reported with the title.
  answers_.texts.clear();
  EXPECT_EQ(mdoc_->OpenEx(ks::Bstr(ks::ToUtf16(scratch_.File("none.3D"))).Get(), ks::Bstr(u"None").Get(), 1), S_OK);
  EXPECT_NE(answers_.Shown().find("The document \"None\" cannot be opened."), std::string::npos) << answers_.Shown();
  VARIANT_BOOL opened = VARIANT_FALSE;
  EXPECT_EQ(mdoc_->GetAutomationWorkspace()->Open(ks::Bstr(ks::ToUtf16(ThreeDocumentPackage())).Get(), 0, &opened),
            S_OK);
  EXPECT_EQ(opened, VARIANT_TRUE);
  EXPECT_EQ(TabCaptions(), "Scene|Sheet|Page");
}

class MDocImport : public MDocTest {
 protected:
  std::string OneScene() { return OneDocumentPackage("scene.3D", "Orbis", "Extra scene"); }
  std::string OneSheet() { return OneDocumentPackage("sheet.3D", "Plover", "Extra sheet"); }
  // The package of one scene open: a 3D document active.
  void WithSceneActive() {
    ASSERT_TRUE(Perform(u"Open", Quoted(OneDocumentPackage("base.3D", "Orbis", "Base", kSceneUid))));
  }
};

// The verbs need a document; the members and the workspace's import open.
TEST_F(MDocImport, WithNoDocumentOpenImportAndAddOpen) {
  Start();
  EXPECT_FALSE(Perform(u"Import", Quoted(TwoSheetPackage())));
  EXPECT_EQ(mdoc_->Import(ks::Bstr(ks::ToUtf16(TwoSheetPackage())).Get(), ks::Bstr(u"").Get()), S_OK);
  EXPECT_EQ(TabCaptions(), "A|B");
  ASSERT_TRUE(Perform(u"CloseWorkspace", u""));
  EXPECT_EQ(mdoc_->AddDoc(ks::Bstr(Quoted(TwoSheetPackage())).Get()), S_OK);
  EXPECT_EQ(TabCaptions(), "A|B");
  ASSERT_TRUE(Perform(u"CloseWorkspace", u""));
  VARIANT_BOOL imported = VARIANT_TRUE;
  EXPECT_EQ(mdoc_->GetAutomationWorkspace()->ImportToActiveDocument(ks::Bstr(ks::ToUtf16(TwoSheetPackage())).Get(),
                                                                    0, &imported),
            S_OK);
  EXPECT_EQ(imported, VARIANT_TRUE);
  EXPECT_EQ(TabCaptions(), "A|B");
  EXPECT_EQ(mdoc_->GetAutomationWorkspace()->ImportToActiveDocument(ks::Bstr(u"x").Get(), 2, &imported), S_OK);
  EXPECT_EQ(imported, VARIANT_FALSE);
}

// What each strategy does: the questions asked, the dialogs shown, the
// documents copied, what the active drawing's viewer heard and what the
// active scene's model holds.
TEST_F(MDocImport, TheStrategies) {
  struct Case {
    const char* what;
    bool twoDActive;                        // a drawing package active, else a scene
    std::function<std::string()> file;
    bool add;
    int boxAnswer;                          // 0: the default (OK)
    int dialogAnswer;
    bool result;
    const char* tabs;
    int questions;                          // message boxes asked
    int dialogs;                            // dialogs shown
    const char* viewerHeard;                // in the active drawing's viewer's calls, or ""
    const char* sceneModel;                 // the active scene's top nodes after
  };
  const Case cases[] = {
      {"a one-scene package into a scene", false, [this] { return OneScene(); }, false, 0, IDCANCEL,
       false, "Base", 0, 0, "", "grid (1)|grid"},
      {"a drawing package into a scene, OK", false, [this] { return OneSheet(); }, false, 0, IDCANCEL,
       true, "Base|Extra sheet", 1, 0, "", "grid"},
      {"a drawing package into a scene, Cancel", false, [this] { return OneSheet(); }, false, IDCANCEL,
       IDCANCEL, false, "Base", 1, 0, "", "grid"},
      {"any package into a drawing: the selection", true, [this] { return OneScene(); }, false, 0,
       IDOK, true, "A|B|Extra scene", 1, 1, "", ""},
      {"adding one document copies it", false, [this] { return OneSheet(); }, true, 0, IDCANCEL, true,
       "Base|Extra sheet", 0, 0, "", "grid"},
      {"adding several shows the selection", false, [this] { return TwoSheetPackage(); }, true, 0,
       IDCANCEL, false, "Base", 0, 1, "", "grid"},
      {"a picture into a drawing", true, [this] { return Picture("p.png"); }, false, 0, IDCANCEL, false,
       "A|B", 0, 0, "Import ", ""},
      // The import manager reads pictures: the workspace takes a picture
      // the scene cannot as a document of its own, without a question.
      {"a picture into a scene", false, [this] { return Picture("p.png"); }, false, 0, IDCANCEL, false,
       "Base|p", 0, 0, "", "grid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    if (c.twoDActive) ASSERT_TRUE(Perform(u"Open", Quoted(TwoSheetPackage())));
    else WithSceneActive();
    mdoc::KS_MDCompHost* active = mdoc_->GetActiveHost();
    ASSERT_NE(active, nullptr);
    const std::string file = c.file();
    answers_.texts.clear();
    answers_.boxes = answers_.dialogs = 0;
    answers_.boxAnswer = c.boxAnswer;
    answers_.dialogAnswer = c.dialogAnswer;
    ClearEvents();
    EXPECT_EQ(Perform(c.add ? u"AddDoc" : u"Import", Quoted(file)), c.result);
    EXPECT_EQ(TabCaptions(), c.tabs);
    EXPECT_EQ(answers_.boxes, c.questions) << answers_.Shown();
    EXPECT_EQ(answers_.dialogs, c.dialogs) << answers_.Shown();
    if (*c.viewerHeard) EXPECT_NE(ViewerCalls(active).find(c.viewerHeard), std::string::npos) << ViewerCalls(active);
    if (!c.twoDActive) EXPECT_EQ(ModelNodes(active), c.sceneModel);
    EXPECT_EQ(EventArgs(kestrane::kEventWorkspaceImport).size(), 1u);
    EXPECT_EQ(mdoc_->GetOpenState(), mdoc::kStateIdle);
    answers_.boxAnswer = 0;
    CloseComponent();
    frame_.reset();
    app_.reset();
  }
}

TEST_F(MDocImport, ASceneImportGivesTheViewerThePackagePath) {
  Start();
  WithSceneActive();
  const std::string file = OneScene();
  EXPECT_FALSE(Perform(u"Import", Quoted(file)));
  // The scene's viewer read the package: its model joins the scene (named
  // apart from the one there), which changed.
  EXPECT_EQ(ModelNodes(mdoc_->GetActiveHost()), "grid (1)|grid");
  EXPECT_TRUE(ViewerChanged(mdoc_->GetActiveHost()));
  // The package's own workspace is gone with the import.
  EXPECT_TRUE(mdoc_->GetCurrentFileText().empty());
}

}  // namespace
}  // namespace mdoc_test
