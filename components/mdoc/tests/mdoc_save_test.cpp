// Saving, in the real application object with the real workspace and
// controls: "Save" through a fresh workspace checked by outside readers
// (Python's zipfile, xmllint, workspace-run), a failing save that keeps
// the package and the open workspace, shared UIDs, the read-only question
// and the roads to Save As; Save As's extension and length rules; Save
// Copy's ticked documents and the copy that writes nothing.
#include <sys/stat.h>

#include "components/mdoc/tests/mdoc_fixture.h"
#include "framework/src/dialogs/ks3_document_entry.h"
#include "testing/file_bytes.h"

namespace mdoc_test {
namespace {

// The 3D viewer's saving comes with its save members: the scenes here are
// the test viewer's, which write through the real control.
class MDocSave : public MDocTest {
 protected:
  MDocSave() : MDocTest(Viewer3D::kTestViewer) {}
  // A scene that writes no thumbnail, a scene, a drawing and a page.
  std::string PlanPackage() {
    // The order of the entries is the order of the hosts, positions 1 to 4. The marker in the
    // first title makes the test viewer write no thumbnail, so the search for one has to move on
    // to the second scene and can stop there, before the drawing is asked.
    return Package("plan.3D", {{"ks_catalog.xml", Catalog(Entry("Orbis", "Scene (nopreview)", kSceneUid, "s.xml") +
                                                          Entry("Orbis", "Model", kOtherUid, "m.xml") +
                                                          Entry("Plover", "Sheet", kSheetUid, "p.xml") +
                                                          Entry("IE", "Page", kPageUid, "w.html"))},
                               {"s.xml", "<scene/>"},
                               {"m.xml", "<scene/>"},
                               {"p.xml", "<page/>"},
                               {"w.html", "<html/>"}});
  }
  std::string WorkingFolder() {
    ks::Bstr folder;
    // Starts false, so a call that sets nothing gives an empty string and not a stale folder.
    VARIANT_BOOL ok = VARIANT_FALSE;
    mdoc_->GetCurrentWorkspace()->GetWorkingFolder(folder.Out(), &ok);
    return ok ? ks::ToUtf8(ks::BstrView(folder.Get())) : "";
  }
  std::string FileName() {
    ks::Bstr name;
    mdoc_->GetCurrentWorkspace()->get_FileName(name.Out());
    return name.Get() ? ks::ToUtf8(ks::BstrView(name.Get())) : "";
  }
  static std::vector<KS3_DocumentEntry> Entries(std::initializer_list<std::pair<const char16_t*, bool>> rows) {
    std::vector<KS3_DocumentEntry> list;
    for (const auto& [name, ticked] : rows) {
      KS3_DocumentEntry entry;
      std::copy_n(name, std::char_traits<char16_t>::length(name), entry.name);
      entry.checked = ticked;
      list.push_back(entry);
    }
    return list;
  }
  // The text of the VelError a call throws.
  template <class Call>
  static std::string ThrownDetails(Call&& call) {
    try {
      call();
    } catch (const VelError& error) {
      return ks::ToUtf8(ks::WView(error.GetDetails()));
    }
    // An outcome of its own for a call that returns normally, so it cannot be taken for a message.
    // An exception of another type is not caught here and fails the test.
    return "(nothing thrown)";
  }
};

TEST_F(MDocSave, WritesThePackageThroughAFreshWorkspace) {
  Start();
  const std::string package = PlanPackage();
  ASSERT_TRUE(Perform(u"Open", Quoted(package)));
  // Kept only to compare identities. It holds no reference, so it must not be used once the save
  // has replaced the workspace.
  IWorkspace* opened = mdoc_->GetCurrentWorkspace();
  // Has to be read before the save: the helper asks the current workspace, and afterwards that is
  // the new one with another folder.
  const std::string oldFolder = WorkingFolder();
  // Without a change set here, the cleared flag below would prove nothing.
  mdoc_->SetChangedFlag(true);
  ClearEvents();
  ASSERT_TRUE(Perform(u"Save", u""));
  EXPECT_NE(mdoc_->GetCurrentWorkspace(), opened);
  EXPECT_FALSE(std::filesystem::exists(oldFolder)) << oldFolder;
  EXPECT_EQ(FileName(), package);
  VARIANT_BOOL flag = VARIANT_TRUE;
  mdoc_->GetHasChanged(&flag);
  EXPECT_EQ(flag, VARIANT_FALSE);
  // The same variable serves twice. It is false from the check before, so the true expected here
  // must come from this call.
  mdoc_->HasDocumentSaved(&flag);
  EXPECT_EQ(flag, VARIANT_TRUE);
  EXPECT_EQ(EventArgs(kestrane::kEventWorkspaceBeforeSave).size(), 1u);
  EXPECT_EQ(EventArgs(kestrane::kEventWorkspaceSave).size(), 1u);
  // Each viewer wrote its files; the thumbnail is the first one a viewer writes.
  const std::string scene = ViewerCalls(Hosts().GetAt(1));
  // The unbroken run shows the order for one viewer: binaries, then XML, and the changed flag
  // cleared only after both.
  EXPECT_NE(scene.find("SaveBinaries|SaveXML|SetHasChanged false"), std::string::npos) << scene;
  EXPECT_NE(scene.find("SavePreview"), std::string::npos) << scene;
  EXPECT_NE(ViewerCalls(Hosts().GetAt(2)).find("SavePreview"), std::string::npos) << ViewerCalls(Hosts().GetAt(2));
  EXPECT_EQ(ViewerCalls(Hosts().GetAt(3)).find("SavePreview"), std::string::npos);
  EXPECT_NE(ViewerCalls(Hosts().GetAt(4)).find("SaveXML"), std::string::npos);
  // The hosts work in the new folder.
  EXPECT_NE(ViewerCalls(Hosts().GetAt(3)).find("SetWorkingFolder"), std::string::npos);

  // The checks that need no tools come first, because the skip below leaves the test at once when
  // Python is missing.
  const std::string summary = ZipSummary(package);
  if (summary.empty()) GTEST_SKIP() << "python3 is not installed";
  EXPECT_EQ(Line(summary, "comment"), "3Dv1.0");
  EXPECT_EQ(Line(summary, "docs"), "Scene (nopreview)|Model|Sheet|Page");
  EXPECT_EQ(Line(summary, "files"), "True");
  EXPECT_EQ(Line(summary, "props"), "VERSION3D=1003,VERSIONQVM=1102");
  EXPECT_EQ(Line(summary, "preview"), "True");
  // A separate program reads the package too, so the result does not rest on the process that
  // wrote it.
  const std::string list = ks::testing::ToolOutput(std::string(KESTRANE_BIN_DIR) + "/workspace-run list '" + package + "'");
  EXPECT_NE(list.find("\"Sheet\""), std::string::npos) << list;
  if (ks::testing::HaveTool("xmllint") && ks::testing::HaveTool("unzip")) {
    const std::string out = scratch_.File("unzipped");
    ks::testing::ToolOutput("unzip -o -q '" + package + "' -d '" + out + "'");
    // xmllint prints nothing with this option and exits with 0 only if both files are well formed.
    EXPECT_EQ(std::system(("xmllint --noout '" + out + "/ks_catalog.xml' '" + out + "/properties.xml'").c_str()), 0);
  }
}

TEST_F(MDocSave, AFailingSaveKeepsThePackageAndTheWorkspace) {
  Start();
  // The marker in the title makes the viewer fail when it is asked to write its binary files,
  // which is partway through the save.
  const std::string package = OneDocumentPackage("broken.3D", "Plover", "Sheet (nobinaries)");
  const std::string before = ks::testing::FileBytes(package);
  ASSERT_TRUE(Perform(u"Open", Quoted(package)));
  IWorkspace* opened = mdoc_->GetCurrentWorkspace();
  const std::string folder = WorkingFolder();
  mdoc_->SetChangedFlag(true);
  EXPECT_FALSE(Perform(u"Save", u""));
  EXPECT_NE(answers_.Shown().find("The document's binary files cannot be written."), std::string::npos)
      << answers_.Shown();
  // The file is compared byte by byte, so even a rewrite with equal contents but a different
  // archive layout would be noticed.
  EXPECT_EQ(ks::testing::FileBytes(package), before);
  // The old workspace and its folder must outlive the failed attempt, since the open documents
  // still work there. The changed flag stays set as well, so the unsaved work is not forgotten.
  EXPECT_EQ(mdoc_->GetCurrentWorkspace(), opened);
  EXPECT_TRUE(std::filesystem::exists(folder));
  VARIANT_BOOL changed = VARIANT_FALSE;
  mdoc_->GetHasChanged(&changed);
  EXPECT_EQ(changed, VARIANT_TRUE);
}

TEST_F(MDocSave, TwoDocumentsWithOneUidLeaveWithTwo) {
  Start();
  const std::string package = Package("twins.3D", {{"ks_catalog.xml", Catalog(Entry("Plover", "A", kSheetUid, "a.xml") +
                                                                              Entry("Plover", "B", kSheetUid, "b.xml"))},
                                                   {"a.xml", "<page/>"},
                                                   {"b.xml", "<page/>"}});
  ASSERT_TRUE(Perform(u"Open", Quoted(package)));
  ASSERT_EQ(Hosts().GetCount(), 2u);
  ASSERT_TRUE(Perform(u"Save", u""));
  // The new identity has to reach the open hosts as well as the file; otherwise the two would
  // disagree after the save.
  EXPECT_NE(Hosts().GetAt(1)->GetUID(), Hosts().GetAt(2)->GetUID());
  const std::string summary = ZipSummary(package);
  if (summary.empty()) GTEST_SKIP() << "python3 is not installed";
  const std::string uids = Line(summary, "uids");
  // An identifier in braces has 38 characters, so two with one separator make 77. The first fills
  // positions 0 to 37, the separator is at 38 and the second starts at 39.
  EXPECT_EQ(uids.size(), 38u * 2 + 1) << uids;
  EXPECT_NE(uids.substr(0, 38), uids.substr(39)) << uids;
  EXPECT_EQ(Line(summary, "files"), "True");
}

// Every row ends with Save returning false and the file untouched; the number of dialogs tells the
// roads apart. Yes to the read-only question leads on to Save As, which makes two, No stops after
// the question, and a picture goes to Save As with no question.
TEST_F(MDocSave, ReadOnlyAndImportedFilesGoToSaveAs) {
  const struct {
    const char* name;
    bool readOnly;
    int answer;          // to the read-only question
    int dialogsShown;    // the question and the Save As dialog
  } cases[] = {
      {"read-only, Yes", true, IDYES, 2},
      {"read-only, No", true, IDNO, 1},
      {"a picture", false, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    const std::string file = c.answer || c.readOnly ? OneDocumentPackage("locked.3D", "Plover", "Sheet") : Picture("p.png");
    const std::string before = ks::testing::FileBytes(file);
    // The mode is changed before the open, so the file is already read-only when the component
    // first sees it.
    if (c.readOnly) ::chmod(file.c_str(), 0444);
    ASSERT_TRUE(Perform(u"Open", Quoted(file)));
    answers_.dialogs = 0;
    answers_.onDialog.clear();
    // One answer is queued, for the question, which comes first. A Save As dialog after it gets
    // the fixture's usual answer, and with that nothing is saved. The queue is emptied for each
    // row so that no answer is carried over.
    if (c.readOnly) answers_.onDialog.push_back([&](HWND) { return c.answer; });
    EXPECT_FALSE(Perform(u"Save", u""));
    EXPECT_EQ(answers_.dialogs, c.dialogsShown);
    EXPECT_EQ(ks::testing::FileBytes(file), before);
    ::chmod(file.c_str(), 0644);
    CloseComponent();
    frame_.reset();
    app_.reset();
  }
}

// The extension is added only when it is missing, and the comparison ignores case: "kept.3d" keeps
// its small letter. The length is judged after the addition, so a name that fits by itself can
// still be refused.
TEST_F(MDocSave, SaveAsGivesThePackageItsExtension) {
  const struct {
    std::string name;
    std::string written;  // empty: nothing written
  } cases[] = {
      {"copy", "copy.3D"},
      {"kept.3d", "kept.3d"},
      {std::string(200, 'n'), ""},  // no room for ".3D" within 259 characters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.substr(0, 10));
    Start();
    ASSERT_TRUE(Perform(u"Open", Quoted(OneDocumentPackage("first.3D", "Plover", "Sheet"))));
    std::string target = scratch_.File("as/") + c.name;
    // Pads the long name until the whole path has 257 characters: that fits within 259, but with
    // ".3D" it becomes 260. The subtraction is unsigned, so the scratch folder's path plus the 200
    // letters must not already be longer than 257.
    target += std::string(c.written.empty() ? 257 - target.size() : 0, 'x');
    std::filesystem::create_directories(scratch_.File("as"));
    answers_.texts.clear();
    EXPECT_EQ(Perform(u"SaveAs", Quoted(target)), !c.written.empty());
    if (c.written.empty()) {
      EXPECT_NE(answers_.Shown().find("The file name is too long."), std::string::npos) << answers_.Shown();
      // The refusal comes before anything is created, not even a partial file, and the workspace
      // keeps its earlier name.
      EXPECT_TRUE(std::filesystem::is_empty(scratch_.File("as")));
      EXPECT_EQ(FileName(), scratch_.File("first.3D"));
    } else {
      EXPECT_TRUE(std::filesystem::exists(scratch_.File("as/" + c.written)));
      EXPECT_EQ(FileName(), scratch_.File("as/" + c.written));
      // The component reports a file name of its own, which has to follow the workspace's after a
      // successful save.
      ks::Bstr source;
      mdoc_->get_FileName(source.Out());
      EXPECT_EQ(ks::ToUtf8(ks::BstrView(source.Get())), scratch_.File("as/" + c.written));
    }
    // Each row starts with an empty folder; a file from an earlier row would break the emptiness
    // check of the last one.
    std::filesystem::remove_all(scratch_.File("as"));
    CloseComponent();
    frame_.reset();
    app_.reset();
  }
}

TEST_F(MDocSave, SaveCopyWritesTheTickedDocumentsAndLeavesTheOpenOne) {
  Start();
  const std::string package = ThreeDocumentPackage();
  ASSERT_TRUE(Perform(u"Open", Quoted(package)));
  IWorkspace* opened = mdoc_->GetCurrentWorkspace();
  mdoc_->SetChangedFlag(true);
  // The task is built by hand and passed straight to SaveCopyTask with the list of ticks, so the
  // choice of documents needs no dialog.
  KS3_Task task;
  task.SetVerb(u"SaveCopy");
  task.ParseParameters(Quoted(scratch_.File("copy.3D")).c_str());
  ASSERT_TRUE(mdoc_->SaveCopyTask(task, Entries({{u"Scene", true}, {u"Sheet", false}, {u"Page", true}})));
  // A copy is not a save: the open workspace, its file name and the changed flag all stay as they
  // were.
  EXPECT_EQ(mdoc_->GetCurrentWorkspace(), opened);
  EXPECT_EQ(FileName(), package);
  VARIANT_BOOL changed = VARIANT_FALSE;
  mdoc_->GetHasChanged(&changed);
  EXPECT_EQ(changed, VARIANT_TRUE);
  // The unticked drawing is not asked to write at all. The scene is written but never told that it
  // is unchanged, since its edits are still missing from the open package.
  EXPECT_EQ(ViewerCalls(Hosts().GetAt(2)).find("SaveXML"), std::string::npos);
  EXPECT_EQ(ViewerCalls(Hosts().GetAt(1)).find("SetHasChanged"), std::string::npos);
  const std::string summary = ZipSummary(scratch_.File("copy.3D"));
  if (summary.empty()) GTEST_SKIP() << "python3 is not installed";
  EXPECT_EQ(Line(summary, "docs"), "Scene|Page");
  EXPECT_EQ(Line(summary, "files"), "True");
}

TEST_F(MDocSave, ACopyThatFailsWritesNothing) {
  Start();
  ASSERT_TRUE(Perform(u"Open", Quoted(OneDocumentPackage("one.3D", "Plover", "Sheet (nobinaries)"))));
  KS3_Task task;
  task.SetVerb(u"SaveCopy");
  task.ParseParameters(Quoted(scratch_.File("copy.3D")).c_str());
  // With nothing ticked the call ends before a viewer is asked to write, which the log check below
  // confirms.
  EXPECT_EQ(ThrownDetails([&] { mdoc_->SaveCopyTask(task, Entries({{u"Sheet (nobinaries)", false}})); }),
            "Select at least one document.");
  EXPECT_EQ(ViewerCalls(Hosts().GetAt(1)).find("SaveBinaries"), std::string::npos);
  // Ticked, the same document gets as far as its viewer, whose failure comes out as an exception.
  // The target must still not exist, so no partial package is left at the chosen path.
  EXPECT_THROW(mdoc_->SaveCopyTask(task, Entries({{u"Sheet (nobinaries)", true}})), VelError);
  EXPECT_FALSE(std::filesystem::exists(scratch_.File("copy.3D")));
}

}  // namespace
}  // namespace mdoc_test
