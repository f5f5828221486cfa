// The 3D view tree on the real 3D control holding two box parts: its
// folders and views, applying and renaming views, the viewer's view
// events, the standard view names in a registry of each case's own, and
// the node menus, tool bar and commands.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/com/bstr.h"
#include "platform/ui/modal_script.h"
#include "testing/fresh_registry.h"
#include "testing/scratch_folder.h"
#include "ui/src/dialogs/view_name_dialog.h"
#include "ui/src/helpers/std_view_names.h"
#include "ui/src/helpers/ui_texts.h"
#include "ui/src/helpers/views_and_frames.h"
#include "ui/src/trees/view_tree.h"
#include "ui/tests/two_boxes_fixture.h"

namespace {

using ksui::Ksui3DViewTree;
using ksui::TreeItem;
using ksui::ViewNodeData;

// A registry of the case's own holding the application "Views", the
// settings object's application key while it lives.
class ApplicationScope {
 public:
  // The members are built in the order they are declared, so the registry stands in for the real
  // one and the old key is read before SetKey replaces it.
  ApplicationScope() : registry_(root_.File()), before_(Settings().GetApplicationKey()) {
    ks::testing::PutText(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\InstallApps\\Views", u"LanguageID", u"1033");
    SetKey(u"Views");
  }
  // The old key goes back while the scratch registry is still in place, since members are
  // destroyed only after this body.
  ~ApplicationScope() { SetKey(before_.c_str()); }
  ApplicationScope(const ApplicationScope&) = delete;
  ApplicationScope& operator=(const ApplicationScope&) = delete;
  // The resource folder points at the build tree for the length of the call only, so a language
  // file wanted during it is looked for there; the null afterwards drops that setting for later
  // cases.
  static void SetKey(const WCHAR* key) {
    VelSetResourceFolder(ks::ToUtf16(KESTRANE_BIN_DIR).c_str());
    Settings().SetApplicationKey(ks::Bstr(key).Get());
    VelSetResourceFolder(nullptr);
  }

 private:
  static ksui::KsuiSettings& Settings() { return ksui::KsuiSettings::GetInstance(); }
  // Declared before registry_, whose file lies in this folder: the registry is then closed before
  // the folder goes.
  ks::testing::ScratchFolder root_;
  ks::testing::ScopedRegistryRoot registry_;
  ks::wstring before_;
};

// Puts a view tree in a window of its own and ties it to the control that the base fixture
// provides. Cases change views through the control, then read the tree back, or call the tree's
// event handlers directly.
class KsuiViewTree : public ksui_test::TwoBoxesTest {
 protected:
  // The style is set before Attach, so the tree is created with name changes allowed. The
  // application key comes first as well, so the tree is built under the case's own registry.
  void SetUp() override {
    TwoBoxesTest::SetUp();
    application_.emplace();
    settings().put_Style(ks::Bstr(u"allownamechanges=1").Get());
    Attach();
  }
  // Undoes SetUp in reverse. Style and running mode belong to the settings object, which outlives
  // the case, so they are put back even though only some cases change them.
  void TearDown() override {
    Detach();
    settings().put_Style(ks::Bstr(u"").Get());
    settings().put_RunningMode(VARIANT_FALSE);
    application_.reset();
    TwoBoxesTest::TearDown();
  }
  // The order matters: the inner tree is there only once the site has put the object in place, and
  // only then is it given the viewer to list.
  void Attach() {
    window_ = ksui_test::NewTestWindow(u"views");
    tree = ks::MakeComObject<Ksui3DViewTree>();
    site_ = ks::MakeComObject<ks::ControlSite>(window_, RECT{0, 0, 300, 400});
    site_->Attach(static_cast<IKsui3DViewTree*>(tree.Get()));
    ksui_test::Pump();
    ASSERT_NE(tree->Tree(), nullptr);
    ASSERT_EQ(tree->SetViewerControl(control), S_OK);
  }
  // Can run after an Attach that stopped half way and also twice in a row, as when a case detaches
  // by itself and TearDown follows. The window goes last, after the site and the tree that live in
  // it.
  void Detach() {
    if (site_) site_->Detach();
    site_.Reset();
    tree.Reset();
    if (window_) DestroyWindow(window_);
    window_ = nullptr;
  }
  ks::ui::TreeItems& Items() { return *tree->Tree()->Items(); }
  // Every item depth first: depth, picture, the columns' captions, "(off)" for a disabled item.
  std::string Shown() {
    std::string out;
    ks::ui::TreeItems& items = Items();
    // The lambda takes itself as its first argument because it has no name of its own to call
    // inside its body.
    const auto walk = [&](auto&& self, TreeItem parent) -> void {
      for (TreeItem item = items.ItemChild(parent); item; item = items.NextSiblingItem(item)) {
        // Only column 0 is written. Columns 1 and 2 hold the changer and the change date, which
        // would differ from run to run. A line such as "1 17 Home" is depth 1, picture 17, then
        // the caption.
        out += std::to_string(items.Depth(item)) + " " + std::to_string(items.CellImage(item, 0)) + " " +
               ks::ToUtf8(items.CellCaption(item, 0)) + (items.ItemEnabled(item) ? "" : " (off)") + "\n";
        self(self, item);
      }
    };
    // Item 0 stands for no parent, so the walk starts with the top folders at depth 0.
    walk(walk, 0);
    return out;
  }
  // Makes the view in the control and returns its id. Cases call Rebuild before they look for it
  // in the tree. The checks are EXPECT, as ASSERT cannot be used in a function that returns a
  // value.
  LONG NewView(const WCHAR* name) {
    LONG id = -1, result = -1;
    EXPECT_EQ(control->NewView(&id), S_OK);
    EXPECT_EQ(control->ViewSetName(id, ks::Bstr(name).Get(), &result), S_OK);
    return id;
  }
  // Starts as an ordinary view and becomes a plane view through its plane mode, which moves it
  // from the user folder to the plane folder in the tree.
  LONG NewPlaneView(const WCHAR* name) {
    const LONG id = NewView(name);
    LONG result = -1;
    EXPECT_EQ(control->ViewSetPlaneMode(id, 0, 0, 1, 0, 0, 0, &result), S_OK);
    return id;
  }
  // Calls the handler of the viewer's own update event directly, so the tree reads its views again
  // without waiting for the control.
  void Rebuild() { tree->ViewerReceiver().OnUpdateTreeViews(); }
  // Gives 0 when the tree has no node for the view, which the cases use to check that a node has
  // gone.
  TreeItem View(LONG id) { return tree->FindViewItem(ViewNodeData::kView, id); }
  INT MouseAction() {
    INT action = -1;
    control->GetMouseAction(&action);
    return action;
  }
  // Sets the left button's operation and returns the number the control reports for it, so cases
  // compare numbers without fixing them. The operation stays set afterwards, and some cases call
  // this for that effect alone.
  INT ActionOf(const WCHAR* operation) {
    VARIANT_BOOL done = VARIANT_FALSE;
    control->SetMouseFunction(ks::Bstr(u"LEFT").Get(), ks::Bstr(u"NONE").Get(), ks::Bstr(operation).Get(), &done);
    return MouseAction();
  }
  LONG ActiveView() {
    LONG view = -1;
    control->ViewportGetView(-1, &view);
    return view;
  }
  bool XSectionOn() {
    VARIANT_BOOL on = VARIANT_FALSE;
    control->SceneGetXSectionEnabled(&on);
    return on == VARIANT_TRUE;
  }
  // The old selection is cleared first, so the item ends up as the only one selected.
  void Select(TreeItem item) {
    Items().UnselectAll();
    Items().SelectItem(item, true);
  }

  // Optional, so that the scope can begin after the base SetUp and end before the base TearDown.
  std::optional<ApplicationScope> application_;
  // Records nothing until a case hands it to the settings with SetAppContext.
  ksui_test::RecordingContext host;
  ks::ComPtr<Ksui3DViewTree> tree;
  HWND window_ = nullptr;
  ks::ComPtr<ks::ControlSite> site_;
};

TEST_F(KsuiViewTree, ListsStandardUserAndPlaneViewsInTheViewersOrderButNotTheStartView) {
  ksui::GetStartView(control);
  // B is made before A, so the expected list shows creation order and not the alphabet.
  const LONG b = NewView(u"B");
  const LONG a = NewView(u"A");
  NewPlaneView(u"Plane");
  VARIANT_BOOL done = VARIANT_FALSE;
  // Leaves A with a camera only, so its node has one child where B's has two.
  ASSERT_EQ(control->ViewRemoveGeoState(a, &done), S_OK);
  Rebuild();
  EXPECT_EQ(Shown(),
            "0 12 Standard Views\n1 17 Home\n1 17 Front\n1 18 Back\n1 19 Top\n1 20 Bottom\n1 21 Right\n1 22 Left\n"
            "1 25 2D View\n1 24 Cross Section (off)\n"
            "0 12 User Views\n1 26 B\n2 90 Camera\n2 91 Geometric State\n1 26 A\n2 90 Camera\n"
            "0 12 Plane Views\n1 94 Plane\n");
  EXPECT_FALSE(Items().CellCaption(View(b), 1).empty()) << "the changer";
  EXPECT_FALSE(Items().CellCaption(View(b), 2).empty()) << "the change date";
  EXPECT_EQ(Items().CellToolTip(View(b), 2), u"...");
}

TEST_F(KsuiViewTree, SelectingAViewAppliesItWithItsMouseOperation) {
  const INT pan = ActionOf(u"PAN"), rotate = ActionOf(u"ROTATE");
  // If both operations had the same number, the checks below could not tell them apart.
  ASSERT_NE(pan, rotate);
  const LONG user = NewView(u"Mine");
  Rebuild();
  // Each row is the view selected, the view the viewport then reports and the mouse action.
  // Selecting 21 reports 21 with pan; selecting 20 or the user view reports 0 with rotate.
  const struct {
    LONG id;
    LONG applied;
    INT action;
  } cases[] = {{21, 21, pan}, {23, 23, pan}, {10, 10, pan}, {20, 0, rotate}, {user, 0, rotate}};
  for (const auto& c : cases) {
    // Sets the opposite operation first, so the expected one can only come from the selection. For
    // view 21, which expects pan, the mouse starts on rotate.
    ActionOf(c.action == pan ? u"ROTATE" : u"PAN");
    Select(View(c.id));
    // The viewport names the standard view it shows; home and user views it copies.
    EXPECT_EQ(ActiveView(), c.applied) << c.id;
    EXPECT_EQ(MouseAction(), c.action) << c.id;
  }
  // Folders and content nodes apply nothing; the section view only while the section is on.
  ActionOf(u"PAN");
  // The loop ended on the user view, so this is 0; a standard view applied by one of the next
  // selections would show as another number.
  const LONG before = ActiveView();
  for (TreeItem item : {tree->StandardFolder(), tree->UserFolder(), View(ksui::Ksui3DViewTree::kXSectionView)}) {
    Select(item);
    EXPECT_EQ(ActiveView(), before);
    EXPECT_EQ(MouseAction(), pan);
  }
}

TEST_F(KsuiViewTree, TheSectionNodeFollowsMouseActionTextsExactly) {
  const TreeItem node = tree->XSectionItem();
  // The rows run in order on one node, and a text that is not recognised must leave the state of
  // the row before. The lower case "xsection_off" therefore keeps the node on, and "ROTATE" keeps
  // it off after XSECTION_DISABLED.
  const struct {
    const WCHAR* text;
    bool on;
  } cases[] = {{u"XSECTION_ON", true},        {u"xsection_off", true},      {u"XSECTION_OFF", false},
               {u"XSECTION_ENABLED", true},   {u"XSECTION_DISABLED", false}, {u"ROTATE", false}};
  for (const auto& c : cases) {
    tree->ViewerReceiver().OnMouseAction(ks::Bstr(c.text).Get());
    EXPECT_EQ(Items().ItemEnabled(node), c.on) << ks::ToUtf8(c.text);
    EXPECT_EQ(Items().CellImage(node, 0), c.on ? 23 : 24) << ks::ToUtf8(c.text);
  }
}

TEST_F(KsuiViewTree, RenamesUserViewsInTheViewerAndRefusesPlaneViewsAndEmptyNames) {
  const LONG user = NewView(u"Old");
  const LONG plane = NewPlaneView(u"Plane");
  Rebuild();
  // The tree object receives its own edit events, so the case can call the handlers without
  // opening an edit field.
  ks::ui::TreeEvents& sink = *tree.Get();
  bool cancel = false;
  // Standard and user views can be renamed, but only in the caption column; plane views and
  // folders cannot.
  const struct {
    TreeItem item;
    int column;
    bool editable;
  } edits[] = {{View(user), 0, true},      {View(23), 0, true},       {View(plane), 0, false},
               {tree->UserFolder(), 0, false}, {View(user), 1, false}};
  for (const auto& e : edits) {
    // BeforeEdit gets the flag by reference, so it is cleared for each row; a refusal would
    // otherwise carry over to the next.
    cancel = false;
    sink.BeforeEdit(e.item, e.column, cancel);
    EXPECT_EQ(!cancel, e.editable) << ks::ToUtf8(Items().CellCaption(e.item, 0));
  }
  sink.AfterEdit(View(user), 0, u"New");
  ks::Bstr name;
  control->ViewGetName(user, name.Out());
  EXPECT_EQ(name.View(), u"New");
  EXPECT_EQ(Items().CellCaption(View(user), 0), u"New");
  // An empty name is dropped, and the node keeps the caption of the last accepted edit.
  sink.AfterEdit(View(user), 0, u"");
  EXPECT_EQ(Items().CellCaption(View(user), 0), u"New");
}

TEST_F(KsuiViewTree, NoInPlaceEditWithoutAllowNameChanges) {
  // The style is changed between two trees, so the one tested is created under the new value.
  // TearDown later detaches this second tree.
  Detach();
  settings().put_Style(ks::Bstr(u"allownamechanges=0").Get());
  Attach();
  EXPECT_FALSE(tree->Tree()->AllowEdit());
}

TEST_F(KsuiViewTree, FollowsTheViewersContentAndRemovalEvents) {
  const LONG id = NewView(u"V");
  Rebuild();
  ASSERT_EQ(Items().ChildCount(View(id)), 2) << "a new view holds the camera and the geometric state";
  INT changed = 0;
  ASSERT_EQ(control->ViewRemoveCamera(id, &changed), S_OK);  // raises ViewCameraRemoved
  EXPECT_EQ(tree->FindViewItem(ViewNodeData::kCamera, id), 0u);
  ksui::OrbisEventSink& events = tree->ViewerReceiver();
  // The handler asks the viewer before it adds a node, so an event for a view without a camera
  // adds nothing.
  events.OnViewCameraAdded(id);
  EXPECT_EQ(tree->FindViewItem(ViewNodeData::kCamera, id), 0u) << "the view holds no camera";
  ASSERT_EQ(control->ViewUpdateCamera(id, -1, &changed), S_OK);  // raises ViewCameraAdded
  // The update above already brought one camera node through the control's event. This second,
  // direct event adds another, which makes three children with the geometric state.
  events.OnViewCameraAdded(id);
  EXPECT_EQ(Items().ChildCount(View(id)), 3) << "nothing stops a second camera node";
  // An id the tree does not know must pass without effect.
  events.OnViewCameraAdded(999);
  // Takes away one camera node only, so the count falls from three to two.
  events.OnViewCameraRemoved(id);
  EXPECT_EQ(Items().ChildCount(View(id)), 2);
  events.OnViewRemoved(id);
  EXPECT_EQ(View(id), 0u);
  EXPECT_EQ(Items().ChildCount(tree->UserFolder()), 0);
  // The node is already gone; a repeated removal only has to pass quietly.
  events.OnViewRemoved(id);
}

// --- menus, tool bar and commands ---------------------------------------------

using KsuiViewCommands = KsuiViewTree;

// The popup's entries "ID:STATE" (e enabled, d disabled, c checked) in order.
std::string Entries(const std::string& popup) {
  // Turns the lines of DescribeControls into a short form: "  368<TAB>enabled,checked<TAB>Start"
  // becomes "368:ec ". Entries of a submenu follow in the same flat list.
  std::string out;
  size_t at = 0;
  while (at < popup.size()) {
    const size_t end = popup.find('\n', at);
    const std::string line = popup.substr(at, end - at);
    // Steps past the line break, or to the end of the text when the last line has none, which ends
    // the loop.
    at = end == std::string::npos ? popup.size() : end + 1;
    const size_t tab = line.find('\t');
    // Skips the blanks that DescribeControls writes for the depth.
    const std::string id = line.substr(line.find_first_not_of(' '), tab - line.find_first_not_of(' '));
    // Submenu headings and entries with id 0 are left out, as they carry no command to check.
    if (id == "popup" || id == "0") continue;
    const std::string state = line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
    // The state starts with enabled or disabled, so a match at position 0 decides e or d. The
    // marks for default and group are not carried over.
    out += id + ":" + (state.rfind("enabled", 0) == 0 ? "e" : "d") + (state.find("checked") != std::string::npos ? "c" : "") + " ";
  }
  return out;
}

TEST_F(KsuiViewCommands, MenusOpenFromLevelTwoAndNotInRunningMode) {
  settings().SetAppContext(&host);
  ks::ui::ModalScript script;
  settings().put_Level(1);
  // A menu that opens is recorded by the host's PreTrackMenu, so an empty list means that none was
  // shown.
  tree->ShowNodeMenu(View(21));
  EXPECT_TRUE(host.popups.empty());
  settings().put_Level(2);
  settings().put_RunningMode(VARIANT_TRUE);
  tree->ShowNodeMenu(View(21));
  EXPECT_TRUE(host.popups.empty());
  for (int id : {Ksui3DViewTree::kToolNewView, Ksui3DViewTree::kToolDeleteView}) EXPECT_FALSE(tree->ToolbarEnabled(id));
  settings().put_RunningMode(VARIANT_FALSE);
  // One answer for each of the two calls below. Only the first call opens a menu, so the host
  // records a single popup.
  script.ChooseMenuItem(0).ChooseMenuItem(0);
  tree->ShowNodeMenu(View(21));
  tree->ShowNodeMenu(tree->StandardFolder());
  ASSERT_EQ(host.popups.size(), 1u) << "the standard views folder has no menu";
  EXPECT_TRUE(tree->ToolbarEnabled(Ksui3DViewTree::kToolNewView));
}

TEST_F(KsuiViewCommands, ViewItemStatesByKindOfView) {
  const LONG user = NewView(u"User");
  const LONG plane = NewPlaneView(u"Plane");
  // Read before the user view becomes the start view, because the control would name that one
  // afterwards. The last check compares against this id.
  const LONG start = ksui::GetStartView(control);
  LONG set = -1;
  ASSERT_EQ(control->ViewSetAsStart(user, &set), S_OK);
  INT changed = 0;
  ASSERT_EQ(control->ViewRemoveCamera(user, &changed), S_OK);
  Rebuild();
  settings().SetAppContext(&host);
  ks::ui::ModalScript script;
  // The user view's 368 is checked because it was made the start view above; on standard and plane
  // views the same entry is disabled.
  const struct {
    TreeItem item;
    const char* entries;
  } cases[] = {
      {View(23), "368:d 149:d 738:d 150:d 382:d 152:e "},
      {View(plane), "368:d 149:d 738:d 150:d 382:d 152:d "},
      {View(user), "368:ec 149:e 738:d 150:d 382:e 152:e "},
      {tree->UserFolder(), "156:e 157:e "},
  };
  for (const auto& c : cases) {
    script.ChooseMenuItem(0);
    tree->ShowNodeMenu(c.item);
    ASSERT_FALSE(host.popups.empty());
    EXPECT_EQ(Entries(host.popups.back()), c.entries) << ks::ToUtf8(Items().CellCaption(c.item, 0));
  }
  // Toggling the start view off gives the start back to the document's own
  // start view, found again though the control's walk leaves it out.
  script.ChooseMenuItem(368);
  tree->ShowNodeMenu(View(user));
  LONG now = -1;
  control->ViewGetStart(&now);
  EXPECT_EQ(now, start);
}

TEST_F(KsuiViewCommands, ContentMenusFollowTheSection) {
  const LONG id = NewView(u"V");
  INT changed = 0;
  // Makes sure that the view holds a camera, so that the tree has a camera node to open the menu
  // on.
  ASSERT_EQ(control->ViewUpdateCamera(id, -1, &changed), S_OK);
  Rebuild();
  settings().SetAppContext(&host);
  ks::ui::ModalScript script;
  // The choice runs the command as soon as the menu is shown; the entries were recorded before
  // that, so they still show the state with the camera.
  script.ChooseMenuItem(32813);
  tree->ShowNodeMenu(tree->FindViewItem(ViewNodeData::kCamera, id));
  EXPECT_EQ(Entries(host.popups.back()), "32815:e 32813:e ");
  // Starts as true, so the check passes only if the control really answers false.
  VARIANT_BOOL has = VARIANT_TRUE;
  control->ViewHasCamera(id, &has);
  EXPECT_EQ(has, VARIANT_FALSE) << "32813 removed the camera";
  EXPECT_EQ(tree->FindViewItem(ViewNodeData::kCamera, id), 0u) << "through ViewCameraRemoved";
}

TEST_F(KsuiViewCommands, DeleteAllUserViewsAsksFirst) {
  for (const WCHAR* name : {u"A", u"B", u"C"}) NewView(name);
  const LONG plane = NewPlaneView(u"P");
  Rebuild();
  ks::ui::ModalScript script;
  // The answers are queued before each call, because the message box holds the call until it is
  // closed.
  script.AnswerMessageBox(IDNO);
  tree->DeleteAllUserViews();
  EXPECT_EQ(Items().ChildCount(tree->UserFolder()), 3);
  script.AnswerMessageBox(IDYES);
  tree->DeleteAllUserViews();
  EXPECT_EQ(Items().ChildCount(tree->UserFolder()), 0);
  EXPECT_NE(View(plane), 0u) << "plane views stay";
}

TEST_F(KsuiViewCommands, NewViewKeepsACancelledViewAndNamesAnAcceptedOne) {
  // The changer column of the named view is checked against this user name.
  settings().put_UserName(ks::Bstr(u"Maker").Get());
  ks::ui::ModalScript script;
  // Escape closes the name dialog, yet the view has already been made and its id is still
  // returned.
  script.PressKey(VK_ESCAPE);
  const LONG kept = tree->NewView();
  // 26 is the highest number that has a standard view name, so a user view's id lies above it.
  ASSERT_GT(kept, 26);
  // Runs while the dialog is open. The change notice is sent by hand after the text is set, so the
  // dialog takes up the new name before OK.
  script.Inspect([](HWND dialog) {
          SetWindowTextW(GetDlgItem(dialog, ksui::ViewNameDlg::kNameEdit), u"Named");
          SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(ksui::ViewNameDlg::kNameEdit, EN_CHANGE),
                       reinterpret_cast<LPARAM>(GetDlgItem(dialog, ksui::ViewNameDlg::kNameEdit)));
        })
      .Click(IDOK);
  const LONG named = tree->NewView();
  ASSERT_GT(named, kept);
  EXPECT_NE(View(kept), 0u) << "UpdateTreeViews rebuilt the tree with the cancelled view";
  EXPECT_EQ(Items().CellCaption(View(named), 0), u"Named");
  EXPECT_EQ(Items().CellCaption(View(named), 1), u"Maker");
  // The settings object outlives the case, so the name is not left at "Maker" for later ones.
  settings().put_UserName(ks::Bstr(u"User").Get());
}

TEST_F(KsuiViewCommands, DeleteViewTakesThePressedNodeThenTheSelection) {
  const LONG a = NewView(u"A");
  const LONG b = NewView(u"B");
  Rebuild();
  // No node has been pressed here, so the selection decides which view is deleted.
  Select(View(b));
  ks::ui::ModalScript script;
  script.AnswerMessageBox(IDYES);
  EXPECT_TRUE(tree->GetDeleteViewState());
  tree->DeleteView();
  EXPECT_EQ(View(b), 0u);
  Select(View(23));
  EXPECT_FALSE(tree->GetDeleteViewState());
  // The answer is ready in case a question comes up; view A has to survive the command on a
  // standard view.
  script.AnswerMessageBox(IDYES);
  tree->DeleteView();
  EXPECT_NE(View(a), 0u);
}

// --- standard view names, a registry of each case's own -------------------

class KsuiStdViewNames : public ksui_test::UiTest {
 protected:
  // A plain member, so the scope surrounds SetUp and TearDown and lies within the COM
  // initialisation that the base class holds.
  ApplicationScope application_;
};

TEST_F(KsuiStdViewNames, DefaultsByTypeAndUnknownOthers) {
  // Types 23, 3 and 13 share one default text. The expected names are read from the same language
  // file, so the table holds text ids and no captions.
  const struct {
    LONG type;
    UINT text;
  } cases[] = {{23, 28}, {3, 28}, {13, 28}, {21, 30}, {26, 33}, {20, 739}, {9, 34}, {10, 27}};
  for (const auto& c : cases) EXPECT_EQ(ksui::GetStdViewName(c.type), ksui::UiText(c.text)) << c.type;
  for (LONG type : {0, 7, 8, 17, 27}) EXPECT_EQ(ksui::GetStdViewName(type), u"#Unknown#") << type;
}

TEST_F(KsuiStdViewNames, EachTypeKeepsItsOwnStoredName) {
  // The name is kept under the type's own number: 1 and 11 have the same default as 21, but still
  // show that default afterwards.
  EXPECT_TRUE(ksui::StoreStdViewName(21, u"North"));
  EXPECT_EQ(ksui::GetStdViewName(21), u"North");
  EXPECT_EQ(ksui::GetStdViewName(1), ksui::UiText(30));
  EXPECT_EQ(ksui::GetStdViewName(11), ksui::UiText(30));
  EXPECT_EQ(ks::testing::ReadText(HKEY_CURRENT_USER, u"Software\\Orvane\\InstallApps\\Views\\Workspace\\Viewer\\StdViews",
                                  u"21"),
            u"North");
  // Types outside 1 to 26 are refused, as are an empty and a null name below.
  for (LONG type : {0, 27, -1}) EXPECT_FALSE(ksui::StoreStdViewName(type, u"X")) << type;
  EXPECT_FALSE(ksui::StoreStdViewName(22, u""));
  EXPECT_FALSE(ksui::StoreStdViewName(22, nullptr));
  // A stored empty text counts as none.
  ks::testing::PutText(HKEY_CURRENT_USER, u"Software\\Orvane\\InstallApps\\Views\\Workspace\\Viewer\\StdViews", u"22",
                       u"");
  EXPECT_EQ(ksui::GetStdViewName(22), ksui::UiText(31));
}

TEST_F(KsuiStdViewNames, NoApplicationKeyNoNames) {
  // Without a key there is not even a default: the name is empty, neither the default text nor
  // "#Unknown#". The scope's destructor puts the earlier key back.
  ApplicationScope::SetKey(u"");
  ASSERT_TRUE(settings().GetApplicationKey().empty());
  EXPECT_EQ(ksui::GetStdViewName(23), u"");
  EXPECT_FALSE(ksui::StoreStdViewName(23, u"Plan"));
}

}  // namespace
