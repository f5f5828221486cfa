// The workspace's callbacks answered with document hosts, and the host
// events the component fires.
#include <algorithm>

#include "components/mdoc/tests/mdoc_fixture.h"
#include "components/host/component_host.h"

namespace mdoc_test {
namespace {

class MDocComponentManager : public MDocTest {};

// Opening a package must give one host per document, in package order, each with its identity,
// type and content, and report each load to the main frame.
TEST_F(MDocComponentManager, ThreeDocumentPackage) {
  Start();
  // Drops what starting fired, so the events compared below come from opening the package.
  ClearEvents();
  ASSERT_TRUE(OpenPackage(ThreeDocumentPackage()));
  ASSERT_EQ(Hosts().GetCount(), 3u);
  const char* uids[] = {kSceneUid, kSheetUid, kPageUid};
  const char* names[] = {"Scene", "Sheet", "Page"};
  const char* files[] = {"s.xml", "p.xml", "w.html"};
  const int kinds[] = {3, 2, 1};
  ks::Bstr folder;
  VARIANT_BOOL ok = VARIANT_FALSE;
  mdoc_->GetCurrentWorkspace()->GetWorkingFolder(folder.Out(), &ok);
  const std::string work = ks::ToUtf8(ks::BstrView(folder.Get()));
  // The blank matters to the viewer calls checked below: their paths must be quoted to stay one
  // argument.
  ASSERT_NE(work.find("work dir"), std::string::npos) << "the working folder holds a blank";
  for (size_t i = 0; i < 3; ++i) {
    // Hosts count from 1 and the arrays from 0, so i = 1 takes host 2 and compares it with
    // "Sheet", "p.xml" and kind 2.
    mdoc::KS_MDCompHost* host = Hosts().GetAt(i + 1);
    EXPECT_EQ(mdoc::GuidText(host->GetUID()), ks::ToUtf16(uids[i]));
    EXPECT_EQ(host->GetName(), ks::ToUtf16(names[i]));
    EXPECT_EQ(host->GetHostType(), kinds[i]);
    if (i == 0) {
      // The 3D viewer loaded the scene the working folder holds, with its grid.
      EXPECT_EQ(ModelNodes(host), "grid");
      EXPECT_EQ(ViewerStatus(host), "Ready");
      continue;
    }
    const std::string calls = ViewerCalls(host);
    // Searching for one joined string also checks the order: name, then content, then folder, with
    // no call between. For the sheet it is SetName Sheet, OpenXML with the folder and "p.xml",
    // then SetWorkingFolder. The file name is appended directly, so the folder must end with its
    // separator.
    EXPECT_NE(calls.find(std::string("SetName ") + names[i] + "|OpenXML \"" + work + files[i] + "\"|SetWorkingFolder \"" +
                         work + "\""),
              std::string::npos)
        << calls;
  }
  std::vector<std::string> loaded;
  for (const Event& e : Events())
    if (e.id == kestrane::kEventDocumentLoaded) loaded.push_back(e.args.at(0));
  // Comparing the whole list checks the order too, and that no document is reported twice.
  EXPECT_EQ(loaded, (std::vector<std::string>{kSceneUid, kSheetUid, kPageUid}));
  // The workspace activates the first document.
  EXPECT_EQ(mdoc_->GetActiveHost(), Hosts().GetAt(1));
}

// Calls that address a document by UID or name, with emphasis on how an unknown one is answered:
// some calls fail, others succeed with an empty result.
TEST_F(MDocComponentManager, QueriesAndSettings) {
  Start();
  ASSERT_TRUE(OpenPackage(ThreeDocumentPackage()));
  ks::Bstr uid;
  // The odd spelling shows that names are matched without regard to case.
  EXPECT_EQ(mdoc_->GetComponentUIDfromName(ks::Bstr(u"sHEET").Get(), uid.Out()), S_OK);
  EXPECT_EQ(ks::ToUtf8(ks::BstrView(uid.Get())), kSheetUid);
  ks::Bstr none;
  // An unknown name is not an error: the call succeeds and leaves the string null.
  EXPECT_EQ(mdoc_->GetComponentUIDfromName(ks::Bstr(u"Nothing").Get(), none.Out()), S_OK);
  EXPECT_EQ(none.Get(), nullptr);
  ks::Bstr active;
  EXPECT_EQ(mdoc_->GetActiveComponentUID(active.Out()), S_OK);
  EXPECT_EQ(ks::ToUtf8(ks::BstrView(active.Get())), kSceneUid);

  const ks::Bstr sheet(ks::ToUtf16(kSheetUid));
  VARIANT_BOOL res = VARIANT_FALSE;
  ks::Bstr value;
  // Nothing is stored under "Zoom" yet, so the default "100" comes back. After "250" is stored
  // below, the same query with the same default returns "250".
  EXPECT_EQ(mdoc_->GetDocSetting(sheet.Get(), ks::Bstr(u"Zoom").Get(), value.Out(), ks::Bstr(u"100").Get(), &res), S_OK);
  EXPECT_EQ(res, VARIANT_TRUE);
  EXPECT_EQ(ks::ToUtf8(ks::BstrView(value.Get())), "100");
  EXPECT_EQ(mdoc_->SetDocSetting(sheet.Get(), ks::Bstr(u"Zoom").Get(), ks::Bstr(u"250").Get(), &res), S_OK);
  EXPECT_EQ(res, VARIANT_TRUE);
  ks::Bstr stored;
  mdoc_->GetDocSetting(sheet.Get(), ks::Bstr(u"Zoom").Get(), stored.Out(), ks::Bstr(u"100").Get(), &res);
  EXPECT_EQ(ks::ToUtf8(ks::BstrView(stored.Get())), "250");
  EXPECT_EQ(mdoc_->SetDocSetting(ks::Bstr(u"{00000000-0000-0000-0000-000000000000}").Get(), ks::Bstr(u"Zoom").Get(),
                                 ks::Bstr(u"1").Get(), &res),
            S_OK);
  // The refusal shows only in res, which the last call had left true; the HRESULT is still S_OK.
  EXPECT_EQ(res, VARIANT_FALSE);

  // An import with a blank in its path reaches the viewer quoted; unknown UIDs fail.
  EXPECT_EQ(mdoc_->ImportDocument(sheet.Get(), ks::Bstr(u"/data/a b.png").Get()), S_OK);
  EXPECT_NE(ViewerCalls(Hosts().GetAt(2)).find("Import \"/data/a b.png\""), std::string::npos);
  const ks::Bstr unknown(u"{00000000-0000-0000-0000-000000000009}");
  EXPECT_EQ(mdoc_->ImportDocument(unknown.Get(), ks::Bstr(u"x").Get()), E_FAIL);
  EXPECT_EQ(mdoc_->OpenDocument(unknown.Get(), ks::Bstr(u"x").Get(), ks::Bstr(u"x").Get()), E_FAIL);
  EXPECT_EQ(mdoc_->UpdateComponent(unknown.Get()), E_FAIL);
  ks::ComPtr<IDispatch> control;
  // Unlike the three calls above, asking for the control of an unknown UID succeeds with a null
  // pointer, so callers must test the pointer.
  EXPECT_EQ(mdoc_->GetComponent(unknown.Get(), control.Put()), S_OK);
  EXPECT_EQ(control.Get(), nullptr);
  // The internal link goes to the viewer it activates, which keeps its
  // model when the link names no view of it.
  VARIANT_BOOL activated = VARIANT_FALSE;
  // The scene is active after opening, so the sheet is activated first; otherwise
  // ActivateComponent would have nothing to switch.
  EXPECT_TRUE(mdoc_->ActivateDocument(Hosts().GetAt(2)->GetKey()));
  const ks::Bstr scene(ks::ToUtf16(kSceneUid));
  EXPECT_EQ(mdoc_->ActivateComponent(scene.Get(), ks::Bstr(u"#view2").Get(), &activated), S_OK);
  EXPECT_EQ(activated, VARIANT_TRUE);
  EXPECT_EQ(mdoc_->GetActiveHost(), Hosts().GetAt(1));
  EXPECT_EQ(ModelNodes(Hosts().GetAt(1)), "grid");
}

class MDocHostEvents : public MDocTest {};

// Checks the events of a switch between documents, then that a cancelled close leaves the
// documents in place.
TEST_F(MDocHostEvents, ActivationAndClosing) {
  Start();
  ASSERT_TRUE(OpenPackage(ThreeDocumentPackage()));
  // Opening activates the first document by itself, so its events are dropped before the switch is
  // measured.
  ClearEvents();
  mdoc::KS_MDCompHost* sheet = Hosts().GetAt(2);
  EXPECT_TRUE(mdoc_->ActivateDocument(sheet->GetKey()));
  // The old document is deactivated before the new one is activated, and nothing else is fired.
  EXPECT_EQ(Events(), (std::vector<Event>{{kestrane::kEventDocumentDeactivate, {kSceneUid}},
                                          {kestrane::kEventDocumentActivate, {kSheetUid}}}));
  EXPECT_NE(ViewerCalls(sheet).find("Activate"), std::string::npos);
  EXPECT_EQ(ModelNodes(Hosts().GetAt(1)), "grid") << "an inactive scene keeps its model";

  // A handler that cancels keeps every document.
  cancelClose_ = true;
  ClearEvents();
  EXPECT_FALSE(mdoc_->CloseOpenWorkspace());
  EXPECT_EQ(Hosts().GetCount(), 3u);
  // The cancelled close ends after the question: no kEventWorkspaceClose follows.
  EXPECT_EQ(Ids(), (std::vector<DISPID>{kestrane::kEventWorkspaceBeforeClose}));
  // "Close" still lets the automation workspace go.
  EXPECT_EQ(mdoc_->Close(), S_OK);
  EXPECT_EQ(Hosts().GetCount(), 3u);
  EXPECT_EQ(mdoc_->GetAutomationWorkspace(), nullptr);
  ks::ComPtr<IDispatch> workspace;
  // Once released, the automation workspace is not made again on request: the call succeeds with a
  // null pointer.
  EXPECT_EQ(mdoc_->GetWorkspace(workspace.Put()), S_OK);
  EXPECT_EQ(workspace.Get(), nullptr);
}

TEST_F(MDocHostEvents, ClosedWhenNoOneCancels) {
  Start();
  ASSERT_TRUE(OpenPackage(ThreeDocumentPackage()));
  ClearEvents();
  EXPECT_TRUE(mdoc_->CloseOpenWorkspace());
  EXPECT_EQ(Hosts().GetCount(), 0u);
  // The counterpart of the cancelled case: the question comes first, and the closing event follows
  // it.
  EXPECT_EQ(Ids(), (std::vector<DISPID>{kestrane::kEventWorkspaceBeforeClose, kestrane::kEventWorkspaceClose}));
}

// Sets the component up by hand with a ComponentHost in place of Start(), so no main frame is
// there to receive events or cancel.
TEST_F(MDocHostEvents, AMainFrameWithoutEventsHearsNothing) {
  component_host::ComponentHost host(640, 480);
  frame_ = nullptr;
  mdoc_ = ks::MakeComObject<mdoc::KS_MDocComponent>();
  host.Adopt(mdoc_.Get());
  ASSERT_EQ(host.Start(), S_OK);
  // The folder is set before the package is opened, since opening puts the documents' files into
  // the working folder.
  mdoc_->GetCurrentWorkspace()->SetTemporaryFolder(ks::Bstr(scratch_.Wide("work dir")).Get());
  ASSERT_TRUE(OpenPackage(TwoSheetPackage()));
  // No cancel can come: the workspace closes.
  EXPECT_TRUE(mdoc_->CloseOpenWorkspace());
  EXPECT_EQ(Hosts().GetCount(), 0u);
  // The component is closed while its host still stands; only then is the host released.
  CloseComponent();
  host.Release();
}

}  // namespace
}  // namespace mdoc_test
