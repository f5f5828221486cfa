// Document hosts and their manager over the test viewers.
#include "components/mdoc/tests/mdoc_fixture.h"
#include "components/mdoc/mdoc_ids.h"

namespace mdoc_test {
namespace {

// Exercises the document hosts and the manager that holds them, through the component's own calls.
// Create makes a document by worksheet type and UID, then fetches its host from the manager, so
// the tests check the stored host and not only the returned control. What a host passed on to its
// viewer is read back from the test viewers' call log, or from the scene when it is the 3D viewer.
// Start has to run before Create, since the component and its manager are used at once.
class MDocHosts : public MDocTest {
 protected:
  mdoc::KS_MDCompHost* Create(int type, const char* uid) {
    ks::ComPtr<IDispatch> control;
    EXPECT_EQ(mdoc_->CreateComponent(static_cast<WorksheetType>(type), ks::Bstr(ks::ToUtf16(uid)).Get(),
                                     control.Put()),
              S_OK);
    return Hosts().FindByUIDText(ks::ToUtf16(uid).c_str());
  }
};

TEST_F(MDocHosts, KindsByWorksheetType) {
  Start();
  const std::pair<int, int> table[] = {{0, 1}, {1, 3}, {2, 2}, {3, 2}, {4, 2}, {5, 3}, {6, 2}, {7, 1}, {8, 3}, {42, 1}};
  int n = 0;
  for (const auto& [type, kind] : table) {
    char uid[64];
    // The counter is raised first, so the UIDs end in 01 to 10. They must differ, because Create
    // finds its host again by UID alone. The text is 38 characters long and fits the buffer.
    std::snprintf(uid, sizeof uid, "{00000000-0000-0000-0000-0000000000%02d}", ++n);
    mdoc::KS_MDCompHost* host = Create(type, uid);
    ASSERT_NE(host, nullptr) << type;
    EXPECT_EQ(host->GetHostType(), kind) << type;
    ASSERT_NE(host->GetComponent(), nullptr) << type;
    EXPECT_NE(host->GetViewerHostWnd(), nullptr);
    if (kind == mdoc::kHost3D) {
      // The 3D viewer: its control, an empty scene.
      EXPECT_NE(OrbisOf(host), nullptr) << type;
      EXPECT_EQ(ModelNodes(host), "") << type;
      continue;
    }
    // Attached: its UID, an empty document, its viewer window.
    EXPECT_EQ(ViewerCalls(host).rfind("SetWorkspacePathName |SetUID " + std::string(uid) + "|New|GetViewerHostWnd", 0),
              0u)
        << ViewerCalls(host);
  }
  EXPECT_EQ(Hosts().GetCount(), std::size(table));
  // Keys count up from 1 in creation order.
  EXPECT_EQ(Hosts().GetAt(1)->GetKey(), 1);
  // Ten table rows make ten hosts, and GetAt counts from 1 as the keys do, so 10 is the newest.
  EXPECT_EQ(Hosts().GetAt(10)->GetKey(), 10);
}

TEST_F(MDocHosts, WorkingFolderQuotedOnlyWithABlank) {
  Start();
  mdoc::KS_MDCompHost* sheet = Create(2, kSheetUid);
  sheet->SetWorkingFolder(u"/tmp/with blank/");
  sheet->SetWorkingFolder(u"/tmp/plain/");
  const std::string calls = ViewerCalls(sheet);
  EXPECT_NE(calls.find("SetWorkingFolder \"/tmp/with blank/\""), std::string::npos) << calls;
  // The path follows the blank directly, which shows that no quote was put before it.
  EXPECT_NE(calls.find("SetWorkingFolder /tmp/plain/"), std::string::npos) << calls;
  // DemandLoad reaches the 3D viewer only.
  sheet->DemandLoad();
  EXPECT_EQ(ViewerCalls(sheet).find("DemandLoad"), std::string::npos);

  // The 3D viewer finds its scene in the quoted working folder (its name
  // holds a blank), named by the open as the workspace opens it, and
  // loaded on demand.
  const std::string work = scratch_.File("with blank/");
  // Both files must be on disk before DemandLoad, which is the step that fills the scene. OpenXML
  // and SetWorkingFolder leave it empty.
  Write(work + SceneFile(kSceneUid), SceneXml());
  Write(work + "g.qvm", GridBytes());
  mdoc::KS_MDCompHost* scene = Create(1, kSceneUid);
  mdoc::CallByName(scene->GetComponent(), u"OpenXML", mdoc::QuotedPath(ks::ToUtf16(work + SceneFile(kSceneUid))).c_str());
  scene->SetWorkingFolder(ks::ToUtf16(work).c_str());
  EXPECT_EQ(ModelNodes(scene), "") << "named, not loaded";
  scene->DemandLoad();
  EXPECT_EQ(ModelNodes(scene), "grid");
  EXPECT_EQ(ViewerStatus(scene), "Ready");
}

TEST_F(MDocHosts, LookupsAndRemoval) {
  Start();
  mdoc::KS_MDCompHost* first = Create(1, kSceneUid);
  first->SetName(u"Part1");
  mdoc::KS_MDCompHost* second = Create(2, kSheetUid);
  // Names match without regard to case: "PART1" finds "Part1".
  EXPECT_EQ(Hosts().FindByName(u"PART1"), first);
  EXPECT_EQ(Hosts().FindByName(u"Part2"), nullptr);
  EXPECT_EQ(Hosts().FindByUIDText(u"not a uid"), nullptr);
  EXPECT_EQ(Hosts().GetLast(), second);
  // Remove hands ownership to the caller. Holding the result keeps the host alive, so the pointer
  // is still valid for the second Remove, which finds nothing and returns null.
  std::unique_ptr<mdoc::KS_MDCompHost> removed = Hosts().Remove(second);
  EXPECT_EQ(removed.get(), second);
  EXPECT_EQ(Hosts().GetLast(), nullptr) << "the newest host is gone, older ones stay";
  EXPECT_EQ(Hosts().GetCount(), 1u);
  EXPECT_EQ(Hosts().Remove(second), nullptr);
}

// A refusal is the test viewers' probe ("(keep)" in the name); the 3D
// viewer closes.
TEST_F(MDocHosts, CloseAllStopsAtARefusingViewer) {
  Start();
  Create(2, kSheetUid)->SetName(u"Sheet (keep)");
  Create(1, kSceneUid)->SetName(u"Scene");
  // One refusal leaves both hosts in the manager, including the scene that would have closed.
  EXPECT_FALSE(Hosts().CloseAll());
  EXPECT_EQ(Hosts().GetCount(), 2u);
  Hosts().FindByUIDText(ks::ToUtf16(kSheetUid).c_str())->SetName(u"Sheet");
  EXPECT_TRUE(Hosts().CloseAll());
  EXPECT_EQ(Hosts().GetCount(), 0u);
}

TEST_F(MDocHosts, MissingViewerLeavesAHostWithoutComponent) {
  Start();
  RegDeleteTreeW(HKEY_CLASSES_ROOT, kGenViewerProgId);
  ks::ComPtr<IDispatch> control;
  // Success does not promise a control: the call returns S_OK with a null one, and the host is
  // still registered under its UID.
  EXPECT_EQ(mdoc_->CreateComponent(WorksheetTypeIE, ks::Bstr(ks::ToUtf16(kPageUid)).Get(), control.Put()), S_OK);
  EXPECT_EQ(control.Get(), nullptr);
  mdoc::KS_MDCompHost* host = Hosts().FindByUIDText(ks::ToUtf16(kPageUid).c_str());
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->GetComponent(), nullptr);
  // Naming and activating must work on a host that has no component.
  host->SetName(u"Page");
  host->Activate(true);
  EXPECT_EQ(host->GetControl().Get(), nullptr);
  EXPECT_EQ(host->GetViewerHostWnd(), nullptr);
}

TEST_F(MDocHosts, ViewerMovedIntoAnotherWindowAndBack) {
  Start();
  mdoc::KS_MDCompHost* host = Create(2, kSheetUid);
  HWND viewer = host->GetViewerHostWnd();
  ASSERT_NE(viewer, nullptr);
  HWND home = GetParent(viewer);
  HWND elsewhere = CreateWindowExW(0, u"VelChildWindow", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 300, 200,
                                   frame_->GetHwnd(), nullptr, nullptr, nullptr);
  ks::Variant uid(ks::wstring_view(ks::ToUtf16(kSheetUid)));
  EXPECT_EQ(mdoc_->HostDocumentViewer(uid, static_cast<LONG>(reinterpret_cast<uintptr_t>(elsewhere))), S_OK);
  EXPECT_EQ(GetParent(viewer), elsewhere);
  RECT placed{};
  // The viewer is resized to its new parent, whose client area is 300 wide.
  GetClientRect(viewer, &placed);
  EXPECT_EQ(placed.right, 300);
  EXPECT_EQ(mdoc_->HostDocumentViewer(uid, 0), E_INVALIDARG);
  // Activating the host brings the viewer home. This has to come before DestroyWindow, which
  // destroys child windows along with their parent.
  host->Activate(true);
  EXPECT_EQ(GetParent(viewer), home);
  DestroyWindow(elsewhere);
}

}  // namespace
}  // namespace mdoc_test
