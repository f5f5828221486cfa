// The document tabs and the workspace event sink: one tab per host, the
// user's selection and the document menu; a script's changes to the
// workspace reaching the tabs and the main program's events.
#include <algorithm>

#include "components/mdoc/src/md_doc_tabs.h"
#include "components/mdoc/src/md_workspace_events.h"
#include "components/mdoc/tests/mdoc_fixture.h"

namespace mdoc_test {
namespace {

class MDocTabs : public MDocTest {
 protected:
  // Each test calls Start() before reaching the tabs through this helper, which dereferences the
  // pointer unchecked.
  mdoc::KS_MDDocTabs& Tabs() { return *mdoc_->GetDocumentTabs(); }
  // Tabs count from 0 and hosts from 1, so Item(1) is the tab of Hosts().GetAt(2).
  ks::ComPtr<IKsTabItem> Item(LONG index) {
    ks::ComPtr<IKsTabItem> item;
    Tabs().Control()->get_Item(index, item.Put());
    return item;
  }
};

TEST_F(MDocTabs, OneTabPerHostTaggedWithItsKey) {
  Start();
  ASSERT_TRUE(Perform(u"Open", Quoted(ThreeDocumentPackage())));
  // This host has had its tab since the package was opened, so adding it again must leave three
  // captions and no second "Sheet".
  mdoc_->AddDocumentTab(Hosts().GetAt(2));
  EXPECT_EQ(TabCaptions(), "Scene|Sheet|Page");
  // The key, not the position, ties a tab to its host: tab 0 carries the key of host 1, tab 2 that
  // of host 3.
  for (LONG i = 0; i < 3; ++i) EXPECT_EQ(Tabs().KeyAt(i), Hosts().GetAt(static_cast<size_t>(i + 1))->GetKey());
  // No host has the key 99. Looking it up and removing it both answer -1, which cannot be mistaken
  // for a tab index.
  EXPECT_EQ(Tabs().FindTabIndex(99), -1);
  EXPECT_EQ(Tabs().RemoveTab(99), -1);
  Tabs().RenameTab(Hosts().GetAt(3)->GetKey(), u"Web");
  EXPECT_EQ(TabCaptions(), "Scene|Sheet|Web");
  // The host's window is what the tab shows.
  LONGLONG window = 0;
  // The tab gives its window as a 64-bit integer, so it is cast back to a window handle before the
  // two are compared.
  Item(1)->get_Handle(&window);
  EXPECT_EQ(reinterpret_cast<HWND>(window), Hosts().GetAt(2)->GetHwnd());
  // Reordered as C, A, B: each tab its document's current name.
  Tabs().RebuildTabs({u"Page", u"Scene", u"Sheet"}, mdoc_->GetCurrentWorkspace());
  EXPECT_EQ(TabCaptions(), "Page|Scene|Sheet");
  // Reordering the tabs left the host list alone: the scene is still host 1, but its tab now
  // stands at index 1. The answer is the index the removed tab had, not its key.
  EXPECT_EQ(Tabs().RemoveTab(Hosts().GetAt(1)->GetKey()), 1);
  EXPECT_EQ(TabCaptions(), "Page|Sheet");
}

TEST_F(MDocTabs, SelectingATabActivatesItsDocument) {
  Start();
  ASSERT_TRUE(Perform(u"Open", Quoted(ThreeDocumentPackage())));
  // Opening the package raises events of its own; they are dropped so that the check below sees
  // what the selection alone causes.
  ClearEvents();
  ks::ComPtr<IKsTabItem> second = Item(1);
  // The handler is called directly with the tab's item, in place of a user's click. Exactly one
  // activation event, carrying the sheet's UID, must follow.
  Tabs().OnSelectedChanged(second.Get());
  EXPECT_EQ(mdoc_->GetActiveHost(), Hosts().GetAt(2));
  EXPECT_EQ(EventArgs(kestrane::kEventDocumentActivate), std::vector<std::string>{kSheetUid});
  // Activating by program selects the tab.
  ASSERT_TRUE(mdoc_->ActivateDocument(Hosts().GetAt(3)->GetKey()));
  VARIANT_BOOL selected = VARIANT_FALSE;
  Item(2)->get_Selected(&selected);
  EXPECT_EQ(selected, VARIANT_TRUE);
  // Neither way of changing the active document may open the document menu.
  EXPECT_EQ(answers_.menus, 0);
}

TEST_F(MDocTabs, TheDocumentMenu) {
  Start();
  ASSERT_TRUE(Perform(u"Open", Quoted(ThreeDocumentPackage())));
  // Only a right click over a tab opens the menu.
  Tabs().OnMouseUp(1, 0, 20, 10);
  // The call above has the wrong button and this one a point far outside the tabs, so each fails
  // one of the two conditions.
  Tabs().OnMouseUp(2, 0, 5000, 5000);
  EXPECT_EQ(answers_.menus, 0);
  // A dismissed menu runs nothing.
  answers_.menuAnswer = 0;
  Tabs().ShowTabMenu(Hosts().GetAt(2)->GetKey());
  // The count rises although nothing was chosen: the menu was shown, and only its answer was
  // empty.
  EXPECT_EQ(answers_.menus, 1);
  EXPECT_EQ(Hosts().GetCount(), 3u);
  // A tab whose document goes while its menu is open runs no command.
  const LONG key = Hosts().GetAt(2)->GetKey();
  answers_.menuAnswer = mdoc::KS_MDDocTabs::kCloseWorkspace;
  // The callback removes the document between the opening of the menu and the handling of its
  // answer. It finds the host by key at that moment instead of holding a pointer.
  answers_.onMenu = [&] { Hosts().CloseDocument(Hosts().FindByKey(key)); };
  Tabs().ShowTabMenu(key);
  // Two hosts remain, not none: the callback closed one of three, and the Close Workspace answer
  // was dropped because its document had gone.
  EXPECT_EQ(Hosts().GetCount(), 2u);
  // Close Workspace from the menu.
  answers_.onMenu = nullptr;
  // The menu still answers kCloseWorkspace from the step before. With no callback to remove the
  // document, the command now runs.
  Tabs().ShowTabMenu(Hosts().GetAt(1)->GetKey());
  EXPECT_EQ(Hosts().GetCount(), 0u);
  EXPECT_EQ(TabCaptions(), "");
}

class MDocWorkspaceEvents : public MDocTest {};

TEST_F(MDocWorkspaceEvents, AScriptsChangesReachTheTabsAndTheMainProgram) {
  Start();
  ASSERT_TRUE(Perform(u"Open", Quoted(TwoSheetPackage())));
  ClearEvents();
  ks::ComPtr<IWorksheets> worksheets;
  // The sheet is added through the workspace's own interfaces and not by a verb of the component,
  // so hosts and tabs can learn of it only from the workspace's events.
  ASSERT_EQ(mdoc_->GetCurrentWorkspace()->GetWorksheets(worksheets.Put()), S_OK);
  ks::ComPtr<IWorksheet> added;
  ASSERT_EQ(worksheets->Add(ks::Variant(ks::wstring_view(ks::ToUtf16(Picture("pic.png")))), added.Put()), S_OK);
  ASSERT_TRUE(added);
  ks::Bstr uid;
  added->get_UniqueID(uid.Out());
  EXPECT_EQ(Hosts().GetCount(), 3u);
  EXPECT_EQ(mdoc_->GetDocumentTabs()->Captions().size(), 3u);
  EXPECT_EQ(EventArgs(kestrane::kEventDocumentAdd), std::vector<std::string>{ks::ToUtf8(ks::BstrView(uid.Get()))});

  VARIANT_BOOL renamed = VARIANT_FALSE;
  ASSERT_EQ(added->SetName(ks::Bstr(u"Photo").Get(), &renamed), S_OK);
  EXPECT_EQ(TabCaptions(), "A|B|Photo");
  // Other events may come with a rename, so the rename events are picked out first; finding
  // exactly one shows that the change is not reported twice.
  std::vector<Event> renames;
  for (const Event& e : Events())
    if (e.id == kestrane::kEventDocumentRename) renames.push_back(e);
  ASSERT_EQ(renames.size(), 1u);
  EXPECT_EQ(renames[0].args, (std::vector<std::string>{ks::ToUtf8(ks::BstrView(uid.Get())), "Photo"}));

  // A UID the workspace does not know makes nothing.
  ClearEvents();
  // The handler is called directly. An unknown UID still answers S_OK, but adds neither a host nor
  // an event.
  EXPECT_EQ(mdoc_->GetAutomationWorkspace()->OnWorksheetAdded(u"{00000000-0000-0000-0000-00000000ABCD}"), S_OK);
  EXPECT_EQ(Hosts().GetCount(), 3u);
  EXPECT_TRUE(EventArgs(kestrane::kEventDocumentAdd).empty());

  // Writing the package reports reading progress, as the workspace fires it.
  ASSERT_EQ(mdoc_->GetCurrentWorkspace()->ChangeFileName(ks::Bstr(ks::ToUtf16(scratch_.File("out.3D"))).Get(),
                                                         &renamed),
            S_OK);
  VARIANT_BOOL written = VARIANT_FALSE;
  // The file name was changed first so that the package is written to the scratch folder and not
  // over the one that was opened.
  ASSERT_EQ(mdoc_->GetCurrentWorkspace()->Finalize(&written), S_OK);
  EXPECT_EQ(EventArgs(kestrane::kEventDocumentReadProgress), (std::vector<std::string>{"0", "100"}));
  EXPECT_TRUE(EventArgs(kestrane::kEventDocumentWriteProgress).empty());
}

TEST_F(MDocWorkspaceEvents, TheSinksArgumentRules) {
  Start();
  // A sink made by the test lets Invoke be called with argument lists that a workspace would not
  // send.
  auto sink = ks::MakeComObject<mdoc::KS_MDWorkspaceEventSink>(mdoc_->GetAutomationWorkspace());
  const auto invoke = [&](DISPID id, std::vector<ks::Variant> arguments, UINT* argError = nullptr) {
    // DISPPARAMS holds its arguments last first, so a, b, c must be passed as c, b, a. The vector
    // is the lambda's own copy and outlives the call.
    std::reverse(arguments.begin(), arguments.end());
    DISPPARAMS params{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
    return sink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, argError);
  };
  // A rename takes exactly two arguments; three and one are both refused.
  EXPECT_EQ(invoke(mdoc::kWorksheetRenamed, {ks::Variant(u"a"), ks::Variant(u"b"), ks::Variant(u"c")}),
            DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(invoke(mdoc::kWorksheetRenamed, {ks::Variant(u"a")}), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(invoke(42, {ks::Variant(u"a")}), DISP_E_MEMBERNOTFOUND);
  // Preset to 99 so that the 0 expected below can only have been written by Invoke, as the
  // position of the argument that failed to convert.
  UINT position = 99;
  EXPECT_EQ(invoke(mdoc::kReadFileProgress, {ks::Variant(u"not a number")}, &position), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(position, 0u);
  ClearEvents();
  // Arguments of another type are converted.
  EXPECT_EQ(invoke(mdoc::kReadFileProgress, {ks::Variant(u"42")}), S_OK);
  // The conversion works both ways: the text "42" passes as a number above, and here the number 7
  // passes as the text "7".
  EXPECT_EQ(invoke(mdoc::kWorksheetNew, {ks::Variant(static_cast<int32_t>(7))}), S_OK);
  EXPECT_EQ(EventArgs(kestrane::kEventDocumentReadProgress), std::vector<std::string>{"42"});
  EXPECT_EQ(EventArgs(kestrane::kEventDocumentNew), std::vector<std::string>{"7"});

  // The first name is the event, matched whatever its case; the second is one of its parameters
  // and gets its position, 1 for the second.
  LPOLESTR names[] = {const_cast<LPOLESTR>(u"worksheetRENAMED"), const_cast<LPOLESTR>(u"NewName")};
  DISPID ids[2] = {};
  EXPECT_EQ(sink->GetIDsOfNames(IID_NULL, names, 2, 0, ids), S_OK);
  EXPECT_EQ(ids[0], mdoc::kWorksheetRenamed);
  EXPECT_EQ(ids[1], 1);
  LPOLESTR unknown[] = {const_cast<LPOLESTR>(u"WorksheetCopied")};
  EXPECT_EQ(sink->GetIDsOfNames(IID_NULL, unknown, 1, 0, ids), DISP_E_UNKNOWNNAME);
}

}  // namespace
}  // namespace mdoc_test
