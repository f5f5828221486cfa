// The document list: new documents, removal and its neighbour, renaming
// through the rename dialog, a new order through the reorder dialog, and
// the moves in the host manager's order; the document menu runs them.
#include "components/mdoc/tests/mdoc_fixture.h"
#include "components/mdoc/src/md_document_dialogs.h"

namespace mdoc_test {
namespace {

// These tests run the real component on small packages and compare three orders of the same
// documents: the tabs, the workspace's worksheets and the host manager. Positions in the host
// manager count from 1, while the component's calls take a document's key. Dialogs block their
// caller, so each answer is queued before the call that opens the dialog, and one queued step
// serves one dialog. After a call the tests look at the captions, the worksheet names, the active
// host and the changed flag.
class MDocDocumentList : public MDocTest {
 protected:
  static size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    // The search resumes one character on, not after the match, so neighbours sharing a bar both
    // count: "|New|New|" gives 2.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  bool Changed() {
    VARIANT_BOOL changed = VARIANT_FALSE;
    mdoc_->GetHasChanged(&changed);
    return changed == VARIANT_TRUE;
  }
  std::string WorksheetNames() {
    ks::ComPtr<IWorksheets> sheets;
    mdoc_->GetCurrentWorkspace()->GetWorksheets(sheets.Put());
    std::string names;
    LONG count = 0;
    sheets->get_Count(&count);
    // The collection counts from 1 and hands out IDispatch, so each item is asked for IWorksheet
    // before its name can be read.
    for (LONG i = 1; i <= count; ++i) {
      ks::ComPtr<IDispatch> item;
      ks::ComPtr<IWorksheet> sheet;
      sheets->get_Item(i, item.Put());
      item->QueryInterface(IID_IWorksheet, sheet.PutVoid());
      ks::Bstr name;
      sheet->get_Name(name.Out());
      names += (names.empty() ? "" : "|") + ks::ToUtf8(ks::BstrView(name.Get()));
    }
    return names;
  }
  // Types `name` into the rename dialog and presses OK.
  static std::function<int(HWND)> TypeName(const char16_t* name) {
    // The step sends OK itself and returns 0, which tells the answerer that the dialog has already
    // ended. Only the pointer is captured, so the text must live until the dialog runs; the
    // callers pass literals.
    return [name](HWND dialog) {
      SetDlgItemTextW(dialog, mdoc::KS_MDRenameDocDlg::kNameBox, name);
      SendMessageW(dialog, WM_COMMAND, IDOK, 0);
      return 0;
    };
  }
};

TEST_F(MDocDocumentList, NewDocumentsOfBothKinds) {
  Start();
  ASSERT_TRUE(Perform(u"Open", Quoted(TwoSheetPackage())));
  ASSERT_TRUE(Perform(u"NewDoc2D", u""));
  ASSERT_TRUE(Perform(u"NewDoc3D", u""));
  // The workspace keeps the names unique.
  EXPECT_EQ(TabCaptions(), "A|B|New Document|New Document(1)");
  // New documents go to the end and become active: A and B hold positions 1 and 2, the 2D document
  // 3 and the 3D document 4.
  EXPECT_EQ(mdoc_->GetActiveHost(), Hosts().GetAt(4));
  EXPECT_EQ(Hosts().GetAt(3)->GetHostType(), mdoc::kHost2D);
  EXPECT_EQ(Hosts().GetAt(4)->GetHostType(), mdoc::kHost3D);
  // Every host starts its viewer with "New"; the 2D document hears it once more.
  const std::string drawing = ViewerCalls(Hosts().GetAt(3));
  EXPECT_EQ(Count(drawing, "|New|"), 2u) << drawing;
  // The new scene's viewer is empty, unchanged and ready.
  EXPECT_EQ(ModelNodes(Hosts().GetAt(4)), "");
  EXPECT_FALSE(ViewerChanged(Hosts().GetAt(4)));
  EXPECT_EQ(ViewerStatus(Hosts().GetAt(4)), "Ready");
  EXPECT_TRUE(Changed());
  EXPECT_EQ(WorksheetNames(), "A|B|New Document|New Document(1)");
}

TEST_F(MDocDocumentList, RemovingActivatesTheNeighbour) {
  const struct {
    size_t removed;  // position
    int answer;      // to the confirmation
    const char* tabs;
    const char* active;
  } cases[] = {
      {1, IDYES, "Sheet|Page", "Sheet"},
      {3, IDYES, "Scene|Sheet", "Sheet"},
      {2, IDNO, "Scene|Sheet|Page", "Page"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.removed);
    Start();
    ASSERT_TRUE(Perform(u"Open", Quoted(ThreeDocumentPackage())));
    // Page is active before every removal. Removing Scene at position 1 still activates Sheet, the
    // document that followed it; removing Page at the end activates Sheet, the one before it; a
    // refusal leaves Page active.
    mdoc_->ActivateDocument(Hosts().GetAt(3)->GetKey());
    answers_.onDialog.push_back([&](HWND) { return c.answer; });
    // Texts recorded so far are dropped, so the check below can only find the question this
    // removal asks.
    answers_.texts.clear();
    EXPECT_EQ(mdoc_->RemoveDocument(Hosts().GetAt(c.removed)->GetKey(), true), c.answer == IDYES);
    EXPECT_NE(answers_.Shown().find("Do you want to remove the document"), std::string::npos) << answers_.Shown();
    EXPECT_EQ(TabCaptions(), c.tabs);
    EXPECT_EQ(WorksheetNames(), c.tabs);
    EXPECT_EQ(mdoc_->GetActiveHost()->GetName(), ks::ToUtf16(c.active));
    EXPECT_EQ(Changed(), c.answer == IDYES);
    // Each case calls Start again, so everything is taken down here in the fixture's own order:
    // the component, then the frame, then the application the frame was built on.
    CloseComponent();
    frame_.reset();
    app_.reset();
  }
}

TEST_F(MDocDocumentList, RemovingTheOnlyDocumentClosesTheWorkspace) {
  Start();
  ASSERT_TRUE(Perform(u"Open", Quoted(OneDocumentPackage("one.3D", "Plover", "Only"))));
  // A package just opened counts as unchanged, and the question about saving needs a change.
  mdoc_->SetChangedFlag(true);
  // Events from opening are dropped, so the single close event counted below belongs to the
  // removal.
  ClearEvents();
  answers_.onDialog.push_back([](HWND) { return IDNO; });  // do not save
  EXPECT_TRUE(Perform(u"RemoveDoc", u""));
  EXPECT_NE(answers_.Shown().find("Do you want to save the changes"), std::string::npos) << answers_.Shown();
  // Closing the workspace replaces the removal: the user is asked about saving only, never about
  // removing the document.
  EXPECT_EQ(answers_.Shown().find("remove"), std::string::npos);
  EXPECT_EQ(Hosts().GetCount(), 0u);
  EXPECT_EQ(EventArgs(kestrane::kEventWorkspaceClose).size(), 1u);
}

TEST_F(MDocDocumentList, RenamingRefusesAnotherDocumentsName) {
  Start();
  ASSERT_TRUE(Perform(u"Open", Quoted(ThreeDocumentPackage())));
  // The key stays valid across renames, so one value serves all the calls below.
  const LONG sheet = Hosts().GetAt(2)->GetKey();
  // Another document's name, in other case: refused with the message.
  answers_.onDialog.push_back(TypeName(u"scene"));
  EXPECT_FALSE(mdoc_->RenameDocument(sheet));
  EXPECT_NE(answers_.Shown().find("Another document already has this name."), std::string::npos) << answers_.Shown();
  EXPECT_FALSE(Changed());
  // Its own name again, then a new one with spaces around it.
  answers_.onDialog.push_back(TypeName(u"Sheet"));
  // A document does not clash with itself, so confirming the unchanged name succeeds.
  EXPECT_TRUE(mdoc_->RenameDocument(sheet));
  answers_.onDialog.push_back(TypeName(u"  Plan view "));
  // The spaces are trimmed before the name is used: "  Plan view " reaches the tab, the worksheet
  // and the viewer as "Plan view".
  EXPECT_TRUE(mdoc_->RenameDocument(sheet));
  EXPECT_EQ(TabCaptions(), "Scene|Plan view|Page");
  EXPECT_EQ(WorksheetNames(), "Scene|Plan view|Page");
  EXPECT_NE(ViewerCalls(Hosts().GetAt(2)).find("SetName Plan view"), std::string::npos);
  EXPECT_TRUE(Changed());
  // Cancel changes nothing.
  answers_.onDialog.push_back([](HWND) { return IDCANCEL; });
  EXPECT_FALSE(mdoc_->RenameDocument(sheet));
}

TEST_F(MDocDocumentList, ANewOrderReachesTheTabsAndTheWorkspaceNotTheHosts) {
  Start();
  ASSERT_TRUE(Perform(u"Open", Quoted(ThreeDocumentPackage())));
  // The first document moves down twice.
  answers_.onDialog.push_back([](HWND dialog) {
    // The selection moves with the entry, so two presses carry Scene to the end:
    // "Scene|Sheet|Page", "Sheet|Scene|Page", "Sheet|Page|Scene".
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(mdoc::KS_MDReorderDocsDlg::kDown, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, mdoc::KS_MDReorderDocsDlg::kDown)));
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(mdoc::KS_MDReorderDocsDlg::kDown, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, mdoc::KS_MDReorderDocsDlg::kDown)));
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    return 0;
  });
  ASSERT_TRUE(mdoc_->ReorderDocuments(Hosts().GetAt(1)->GetKey()));
  EXPECT_EQ(TabCaptions(), "Sheet|Page|Scene");
  EXPECT_EQ(WorksheetNames(), "Sheet|Page|Scene");
  // Scene is still host 1 and still active although its tab is now the last.
  EXPECT_EQ(mdoc_->GetActiveHost(), Hosts().GetAt(1));
  EXPECT_TRUE(Changed());
  // The moves keep the host manager's order: Scene is still first there.
  VARIANT_BOOL moved = VARIANT_TRUE;
  // Scene is the last tab, yet there is nothing before it, because the step follows the host
  // order. Being unable to move is still S_OK; only the flag tells.
  ASSERT_EQ(mdoc_->PrevDocument(&moved), S_OK);
  EXPECT_EQ(moved, VARIANT_FALSE);
  ASSERT_EQ(mdoc_->NextDocument(&moved), S_OK);
  EXPECT_EQ(moved, VARIANT_TRUE);
  // Host 2 is Sheet, now the first tab, so moving to the next document goes from the last tab to
  // the first.
  EXPECT_EQ(mdoc_->GetActiveHost(), Hosts().GetAt(2));
  // An order dialog closed without a move changes nothing.
  answers_.onDialog.push_back([](HWND) { return IDOK; });
  EXPECT_FALSE(mdoc_->ReorderDocuments(Hosts().GetAt(1)->GetKey()));
}

TEST_F(MDocDocumentList, TheMovesStopAtTheEnds) {
  Start();
  // The flag starts as true, so reading false proves that the call wrote it even with no document
  // open.
  VARIANT_BOOL moved = VARIANT_TRUE;
  EXPECT_EQ(mdoc_->NextDocument(&moved), S_OK);
  EXPECT_EQ(moved, VARIANT_FALSE);
  EXPECT_EQ(mdoc_->NextDocument(nullptr), E_INVALIDARG);
  ASSERT_TRUE(Perform(u"Open", Quoted(ThreeDocumentPackage())));
  mdoc_->LastDocument(&moved);
  EXPECT_EQ(moved, VARIANT_TRUE);
  EXPECT_EQ(mdoc_->GetActiveHost(), Hosts().GetAt(3));
  mdoc_->NextDocument(&moved);
  EXPECT_EQ(moved, VARIANT_FALSE);
  // A move past the end leaves the last document active instead of wrapping round to the first.
  EXPECT_EQ(mdoc_->GetActiveHost(), Hosts().GetAt(3));
  mdoc_->FirstDocument(&moved);
  EXPECT_EQ(mdoc_->GetActiveHost(), Hosts().GetAt(1));
  mdoc_->PrevDocument(&moved);
  EXPECT_EQ(moved, VARIANT_FALSE);
}

TEST_F(MDocDocumentList, TheDocumentMenuRunsThem) {
  Start();
  ASSERT_TRUE(Perform(u"Open", Quoted(TwoSheetPackage())));
  mdoc::KS_MDDocTabs& tabs = *mdoc_->GetDocumentTabs();
  // The 3D document is made first and takes "New Document" at position 3; the 2D one becomes "New
  // Document(1)" at position 4. Position 3 is then renamed to C and position 1, A, is removed.
  tabs.RunCommand(mdoc::KS_MDDocTabs::kNew3D, Hosts().GetAt(1)->GetKey());
  tabs.RunCommand(mdoc::KS_MDDocTabs::kNew2D, Hosts().GetAt(1)->GetKey());
  answers_.onDialog.push_back(TypeName(u"C"));
  tabs.RunCommand(mdoc::KS_MDDocTabs::kRename, Hosts().GetAt(3)->GetKey());
  // Without this step the answerer would cancel the confirmation and A would stay.
  answers_.onDialog.push_back([](HWND) { return IDYES; });
  tabs.RunCommand(mdoc::KS_MDDocTabs::kRemove, Hosts().GetAt(1)->GetKey());
  EXPECT_EQ(TabCaptions(), "B|C|New Document(1)");
}

}  // namespace
}  // namespace mdoc_test
