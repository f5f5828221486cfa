// The automation workspace, its documents and their snapshots.
#include "components/mdoc/src/md_documents.h"
#include "components/mdoc/tests/mdoc_fixture.h"

namespace mdoc_test {
namespace {

// Helpers that reach the workspace and its documents the way a script does, through the interfaces
// the component hands out. The inherited constructors let MDocAutomationSaving choose another 3D
// viewer.
class MDocAutomation : public MDocTest {
 protected:
  using MDocTest::MDocTest;
  ks::ComPtr<IKSReaderWorkspace> Workspace() {
    ks::ComPtr<IDispatch> dispatch;
    EXPECT_EQ(mdoc_->GetWorkspace(dispatch.Put()), S_OK);
    ks::ComPtr<IKSReaderWorkspace> workspace;
    // The result stays null when the component has no automation workspace. Callers dereference it
    // unchecked, so they may only ask while one exists.
    if (dispatch) dispatch->QueryInterface(IID_IKSReaderWorkspace, workspace.PutVoid());
    return workspace;
  }
  // Fetches the collection anew on each call, so a test that has changed the documents calls it
  // again instead of keeping an older one.
  ks::ComPtr<IKSReaderDocuments> Documents() {
    ks::ComPtr<IKSReaderDocuments> documents;
    EXPECT_EQ(Workspace()->get_Documents(documents.Put()), S_OK);
    return documents;
  }
  // A null BSTR reads as "", so comparisons made through this helper do not tell null from empty.
  static std::string Text(BSTR text) { return text ? ks::ToUtf8(ks::BstrView(text)) : ""; }
};

// Reads one package through the workspace, its collection and the component's own lookups, then
// checks that changes made through a document arrive at its host.
TEST_F(MDocAutomation, DocumentsOfAPackage) {
  Start();
  const std::string package = ThreeDocumentPackage();
  ASSERT_TRUE(OpenPackage(package));
  ks::ComPtr<IKSReaderWorkspace> workspace = Workspace();
  ks::Bstr name, path, full;
  workspace->get_Name(name.Out());
  workspace->get_Path(path.Out());
  workspace->get_FullName(full.Out());
  EXPECT_EQ(Text(name.Get()), "three");
  // The path is the folder alone, without a trailing separator, as parent_path gives it.
  EXPECT_EQ(Text(path.Get()), std::filesystem::path(package).parent_path().string());
  EXPECT_EQ(Text(full.Get()), package);

  ks::ComPtr<IKSReaderDocuments> documents = Documents();
  LONG count = 0;
  documents->get_Count(&count);
  EXPECT_EQ(count, 3);
  ks::ComPtr<IKSReaderDocument> document;
  // Positions count from 1. Zero is rejected as an argument, while 4, one past the three
  // documents, is a failed lookup with a different code.
  EXPECT_EQ(documents->get_item(0, document.Put()), E_INVALIDARG);
  EXPECT_EQ(documents->get_item(4, document.Put()), E_FAIL);
  const std::pair<const char*, DocumentType> expected[] = {
      {kSceneUid, ksOrbisDocumentType}, {kSheetUid, ksPloverDocumentType}, {kPageUid, ksOtherDocumentType}};
  for (LONG i = 1; i <= 3; ++i) {
    ASSERT_EQ(documents->get_item(i, document.Put()), S_OK);
    ks::Bstr id;
    DocumentType type = ksUnknownDocumentType;
    document->get_ID(id.Out());
    document->get_Type(&type);
    // The array counts from 0 and the collection from 1, hence i - 1: item 1 is compared with
    // expected[0], the scene.
    EXPECT_EQ(Text(id.Get()), expected[i - 1].first);
    EXPECT_EQ(type, expected[i - 1].second);
  }
  ks::ComPtr<IUnknown> enumerator;
  EXPECT_EQ(documents->get__NewEnum(enumerator.Put()), S_OK);

  // The component finds them by UID, name or position, and the active one.
  ks::ComPtr<IDispatch> found;
  // The document is named "Sheet", so finding it by "sheet" also shows that case is ignored.
  EXPECT_EQ(mdoc_->FindDocument(ks::Variant(u"sheet"), found.Put()), S_OK);
  ks::ComPtr<IKSReaderDocument> sheet;
  found->QueryInterface(IID_IKSReaderDocument, sheet.PutVoid());
  ks::Bstr sheetId;
  sheet->get_ID(sheetId.Out());
  EXPECT_EQ(Text(sheetId.Get()), kSheetUid);
  // An integer variant is looked up as a position; there is no ninth document.
  EXPECT_EQ(mdoc_->FindDocument(ks::Variant(int32_t{9}), found.Put()), E_FAIL);
  EXPECT_EQ(mdoc_->GetActiveDocument(found.Put()), S_OK);
  VARIANT_BOOL went = VARIANT_FALSE;
  EXPECT_EQ(mdoc_->GotoDocument(ks::Variant(int32_t{3}), &went), S_OK);
  EXPECT_EQ(went, VARIANT_TRUE);
  // GotoDocument and the host list both count from 1, so position 3 is the same document in each.
  EXPECT_EQ(mdoc_->GetActiveHost(), Hosts().GetAt(3));

  // A new name goes to the host; the viewer control comes from the viewer.
  ASSERT_EQ(documents->get_item(2, document.Put()), S_OK);
  EXPECT_EQ(document->put_Name(ks::Bstr(u"Renamed").Get()), S_OK);
  EXPECT_EQ(Hosts().GetAt(2)->GetName(), u"Renamed");
  ks::ComPtr<IDispatch> viewer;
  EXPECT_EQ(document->GetViewerObject(viewer.Put()), S_OK);
  EXPECT_NE(viewer.Get(), nullptr);
}

// A collection taken before closing keeps its entries, but each entry needs its host for real
// work. Once the hosts are gone, the calls tried here fail with E_FAIL instead of reaching a dead
// host.
TEST_F(MDocAutomation, SnapshotsOutliveTheirHosts) {
  Start();
  ASSERT_TRUE(OpenPackage(ThreeDocumentPackage()));
  ks::ComPtr<IKSReaderDocuments> before = Documents();
  // The hosts go only if closing succeeds, so the rest of the test depends on this.
  ASSERT_TRUE(mdoc_->CloseOpenWorkspace());
  LONG count = 0;
  before->get_Count(&count);
  EXPECT_EQ(count, 3) << "a snapshot keeps its documents";
  ks::ComPtr<IKSReaderDocument> stale;
  ASSERT_EQ(before->get_item(1, stale.Put()), S_OK);
  ks::Bstr name;
  DocumentType type{};
  // Starts as true so that the false expected after Activate proves the failing call wrote its
  // result.
  VARIANT_BOOL done = VARIANT_TRUE;
  ks::ComPtr<IDispatch> viewer;
  EXPECT_EQ(stale->get_Name(name.Out()), E_FAIL);
  EXPECT_EQ(stale->put_Name(ks::Bstr(u"x").Get()), E_FAIL);
  EXPECT_EQ(stale->get_Type(&type), E_FAIL);
  EXPECT_EQ(stale->Activate(&done), E_FAIL);
  EXPECT_EQ(done, VARIANT_FALSE);
  EXPECT_EQ(stale->GetViewerObject(viewer.Put()), E_FAIL);
  EXPECT_EQ(stale->GetThumbnail(ks::Bstr(u"t.bmp").Get(), &done), E_FAIL);
  // The component itself going leaves them failing too.
  CloseComponent();
  // The document object is still held here, so it must not reach for the component it came from.
  EXPECT_EQ(stale->get_Name(name.Out()), E_FAIL);
}

// Follows the state text through the component's two flags, then checks the mapping from worksheet
// numbers to document types.
TEST_F(MDocAutomation, ModifiedStateAndTypeTable) {
  Start();
  ks::Bstr state;
  Workspace()->IsObjectModified(state.Out());
  EXPECT_EQ(Text(state.Get()), "NoChanges");
  mdoc_->SetChangedFlag(true);
  Workspace()->IsObjectModified(state.Out());
  EXPECT_EQ(Text(state.Get()), "DocumentsHaveChanged");
  // The test does not clear the changed flag first, so this also shows that "DocumentsSaved" is
  // reported after a change followed by a save.
  mdoc_->SetSavedFlag(true);
  Workspace()->IsObjectModified(state.Out());
  EXPECT_EQ(Text(state.Get()), "DocumentsSaved");

  // The mapping is not one to one: 1, 5 and 8 share a type, and so do 2, 3, 4 and 6. Both ends, 0
  // and 9, give the unknown type.
  const std::pair<int, DocumentType> table[] = {{0, ksUnknownDocumentType}, {1, ksOrbisDocumentType},
                                                {2, ksPloverDocumentType},  {3, ksPloverDocumentType},
                                                {4, ksPloverDocumentType},  {5, ksOrbisDocumentType},
                                                {6, ksPloverDocumentType},  {7, ksOtherDocumentType},
                                                {8, ksOrbisDocumentType},   {9, ksUnknownDocumentType}};
  for (const auto& [worksheet, document] : table) EXPECT_EQ(mdoc::DocumentTypeOfWorksheet(worksheet), document);

  // Without documents there is nothing to mail.
  VARIANT_BOOL result = VARIANT_TRUE;
  // The call itself succeeds; that nothing was mailed shows only in the result, which starts as
  // true to prove it is written.
  EXPECT_EQ(Workspace()->MailTo(ks::Bstr(u"a@b").Get(), &result), S_OK);
  EXPECT_EQ(result, VARIANT_FALSE);
}

// Saving a scene goes through the test 3D viewer (the 3D viewer's own
// saving comes with its save members).
class MDocAutomationSaving : public MDocAutomation {
 protected:
  MDocAutomationSaving() : MDocAutomation(Viewer3D::kTestViewer) {}
};

// Runs the changing calls in sequence on one workspace. Each step builds on the captions and files
// the previous one left, so the order matters.
TEST_F(MDocAutomationSaving, ScriptsSaveRenameAddAndRemove) {
  Start();
  ASSERT_TRUE(Perform(u"Open", Quoted(ThreeDocumentPackage())));
  ks::ComPtr<IKSReaderWorkspace> workspace = Workspace();
  VARIANT_BOOL result = VARIANT_FALSE;
  // Save As with flags it does not take reports 3035 and writes nothing.
  EXPECT_EQ(workspace->SaveAs(ks::Bstr(ks::ToUtf16(scratch_.File("as.3D"))).Get(), 2, &result), S_OK);
  EXPECT_EQ(result, VARIANT_FALSE);
  EXPECT_NE(answers_.Shown().find("An error occurred in KS_MDWorkspace::SaveAs."), std::string::npos) << answers_.Shown();
  EXPECT_FALSE(std::filesystem::exists(scratch_.File("as.3D")));
  // The same path with flags 0 succeeds, so it was the flags that were refused. The workspace then
  // takes the new file as its own, as get_FullName shows.
  EXPECT_EQ(workspace->SaveAs(ks::Bstr(ks::ToUtf16(scratch_.File("as.3D"))).Get(), 0, &result), S_OK);
  EXPECT_EQ(result, VARIANT_TRUE);
  ks::Bstr full;
  workspace->get_FullName(full.Out());
  EXPECT_EQ(Text(full.Get()), scratch_.File("as.3D"));
  EXPECT_EQ(workspace->Save(0, &result), S_OK);
  EXPECT_EQ(result, VARIANT_TRUE);
  // The active document alone, as a package of its own.
  EXPECT_EQ(workspace->SaveActiveDocumentAs(ks::Bstr(ks::ToUtf16(scratch_.File("one.3D"))).Get(), 2, &result), S_OK);
  EXPECT_EQ(result, VARIANT_TRUE);
  const std::string summary = ZipSummary(scratch_.File("one.3D"));
  // An empty summary skips the content check, so then only the call's result is tested.
  if (!summary.empty()) EXPECT_EQ(Line(summary, "docs"), "Scene");

  ks::ComPtr<IKSReaderDocument> sheet;
  // This object is kept until the end of the test, where it stands for a document whose host is
  // gone.
  Documents()->get_item(2, sheet.Put());
  EXPECT_EQ(sheet->Rename(ks::Bstr(u"Plan").Get(), &result), S_OK);
  EXPECT_EQ(result, VARIANT_TRUE);
  ks::ComPtr<IKSReaderDocument> made;
  EXPECT_EQ(Documents()->New(static_cast<DocumentType>(2), made.Put()), S_OK);
  // New returns no object even on success; the document it made shows only as the last tab
  // caption.
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(TabCaptions(), "Scene|Plan|Page|New Document");
  // Remove counts from 0.
  EXPECT_EQ(Documents()->Remove(0, 0, &result), S_OK);
  EXPECT_EQ(result, VARIANT_TRUE);
  EXPECT_EQ(TabCaptions(), "Plan|Page|New Document");
  EXPECT_EQ(Documents()->Move(0, 1, &result), E_NOTIMPL);
  // A document whose host is gone renames nothing.
  ASSERT_TRUE(mdoc_->CloseOpenWorkspace());
  // Unlike a refused SaveAs, a lost host is an error code, and the result is set to false as well.
  EXPECT_EQ(sheet->Rename(ks::Bstr(u"Later").Get(), &result), E_FAIL);
  EXPECT_EQ(result, VARIANT_FALSE);
}

}  // namespace
}  // namespace mdoc_test
