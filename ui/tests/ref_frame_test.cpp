// The reference-frame items and dialog on the real 3D control: the items'
// bindings, states and captions, their commands with and without the
// markup tree's node, and the dialog's set-up, typed values, rotation,
// picks, OK and Cancel read back from the frames.
#include <gtest/gtest.h>

#include "platform/ui/modal_script.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/tree_control.h"
#include "ui/src/dialogs/ref_frame/ref_frame_dialog.h"
#include "ui/src/dialogs/transform/part_transform_dialog.h"
#include "ui/src/dialogs/transform/transform_page.h"
#include "ui/src/items/ref_frame_items.h"
#include "ui/tests/pick_fixture.h"

namespace {

using ksui::RefFrameDlg;
using ksui::Vec3;

class KsuiRefFrameItems : public ksui_test::PickTest {
 protected:
  void TearDown() override {
    ksui::DestroyDialogSingletons();
    PickTest::TearDown();
  }
  ks::ComPtr<ksui::Ksui3DRefFrameItem> Bound(LONG id) {
    auto item = ks::MakeComObject<ksui::Ksui3DRefFrameItem>();
    EXPECT_EQ(item->SetReferenceFrame(control, id), S_OK);
    return item;
  }
  template <class Item>
  static bool Run(Item& item, LONG id, HRESULT expected = S_OK) {
    VARIANT_BOOL done = VARIANT_FALSE;
    EXPECT_EQ(item.ExecuteCommand(static_cast<CMDID>(id), &done), expected) << id;
    return done == VARIANT_TRUE;
  }
  bool Active(LONG id) {
    VARIANT_BOOL on = VARIANT_FALSE;
    Frame(id)->get_Active(&on);
    return on == VARIANT_TRUE;
  }
  LONG FrameCount() {
    ks::ComPtr<IKS_ReferenceFrames> frames;
    control->get_ReferenceFrames(frames.Put());
    LONG count = 0;
    frames->get_Count(&count);
    return count;
  }
};

TEST_F(KsuiRefFrameItems, BindingRefusesWhatNamesNoFrame) {
  auto item = ks::MakeComObject<ksui::Ksui3DRefFrameItem>();
  EXPECT_EQ(item->SetReferenceFrame(nullptr, 0), E_INVALIDARG);
  auto notAControl = ks::MakeComObject<ksui::Ksui3DRefFrameItems>();
  EXPECT_EQ(item->SetReferenceFrame(static_cast<IKsui3DReferenceFrameItems*>(notAControl.Get()), 0), E_NOINTERFACE);
  EXPECT_EQ(item->SetReferenceFrame(control, 4711), E_FAIL);
  EXPECT_EQ(item->TrackPopupMenu(reinterpret_cast<LONGLONG>(ControlWindow())), E_FAIL) << "left unbound";
  EXPECT_EQ(item->SetReferenceFrame(control, 0), S_OK);
  EXPECT_EQ(item->TrackPopupMenu(0), E_INVALIDARG);
  VARIANT_BOOL done;
  EXPECT_EQ(item->ExecuteCommand(static_cast<CMDID>(0), &done), E_INVALIDARG);
}

TEST_F(KsuiRefFrameItems, StatesFollowTheFrameAndTheDisplayCode) {
  const LONG other = AddFrame(u"Datum", {1, 0, 0});
  const struct {
    SHORT display;
    LONG frame;
    bool showEnabled, activeEnabled, activeChecked, focusEnabled, renameEnabled;
    const char* showCaption;
  } cases[] = {
      {21, 0, false, true, true, true, false, "&Hide World"},
      {21, other, true, true, false, true, true, "&Hide Datum"},
      {10, other, true, true, false, true, true, "&Hide Datum"},
      {9, other, false, false, false, false, true, "&Hide Datum"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "display " << c.display << " frame " << c.frame);
    control->put_ReferenceFrame(c.display);
    Frame(0)->put_Active(VARIANT_TRUE);
    Frame(other)->put_Visible(VARIANT_TRUE);
    auto item = Bound(c.frame);
    ksui::RefFrameCommands& commands = *item->Commands();
    EXPECT_EQ(commands.GetCommandState(CMD_REFFRAME_SHOW).Enabled(), c.showEnabled);
    EXPECT_EQ(ks::ToUtf8(commands.GetCommandState(CMD_REFFRAME_SHOW).Caption()), c.showCaption);
    EXPECT_EQ(commands.GetCommandState(CMD_REFFRAME_ACTIVE).Enabled(), c.activeEnabled);
    EXPECT_EQ(commands.GetCommandState(CMD_REFFRAME_ACTIVE).Checked(), c.activeChecked);
    EXPECT_EQ(commands.GetCommandState(CMD_REFFRAME_FOCUS).Enabled(), c.focusEnabled);
    EXPECT_EQ(commands.GetCommandState(CMD_REFFRAME_PROPERTIES).Enabled(), c.focusEnabled);
    EXPECT_EQ(commands.GetCommandState(CMD_REFFRAME_RENAME).Enabled(), c.renameEnabled);
    EXPECT_EQ(commands.GetCommandState(CMD_REFFRAME_DELETE).Enabled(), c.renameEnabled);
  }
  Frame(other)->put_Visible(VARIANT_FALSE);
  EXPECT_EQ(ks::ToUtf8(Bound(other)->Commands()->GetCommandState(CMD_REFFRAME_SHOW).Caption()), "&Show Datum");
}

TEST_F(KsuiRefFrameItems, CommandsActivateOpenTheDialogOrAreLeftToTheHost) {
  control->put_ReferenceFrame(21);
  const LONG other = AddFrame(u"Datum", {1, 0, 0});
  Frame(other)->put_Visible(VARIANT_FALSE);
  auto item = Bound(other);
  EXPECT_TRUE(Run(*item, CMD_REFFRAME_ACTIVE));
  EXPECT_TRUE(Active(other));
  VARIANT_BOOL visible = VARIANT_FALSE;
  Frame(other)->get_Visible(&visible);
  EXPECT_EQ(visible, VARIANT_TRUE);
  for (LONG id : {CMD_REFFRAME_SHOW, CMD_REFFRAME_RENAME, CMD_REFFRAME_DELETE})
    EXPECT_FALSE(Run(*item, id)) << id << " is the host's";
  EXPECT_TRUE(Run(*item, CMD_REFFRAME_PROPERTIES));
  RefFrameDlg* dialog = RefFrameDlg::Existing();
  ASSERT_TRUE(dialog && dialog->IsOpen());
  LONG shown = -1;
  dialog->Frame()->get_id(&shown);
  EXPECT_EQ(shown, other);
}

TEST_F(KsuiRefFrameItems, NewFramesTakeTheFirstFreeNameAndNeedAControl) {
  control->put_ReferenceFrame(21);
  auto items = ks::MakeComObject<ksui::Ksui3DRefFrameItems>();
  EXPECT_EQ(items->SetReferenceFrames(nullptr), S_OK);
  Run(*items, CMD_REFFRAMES_NEW, E_POINTER);
  ASSERT_EQ(items->SetReferenceFrames(control), S_OK);
  EXPECT_FALSE(Run(*items, CMD_REFFRAMES_SHOW)) << "without a tree: the host's";
  EXPECT_FALSE(Run(*items, CMD_REFFRAMES_DELETEALL));
  EXPECT_FALSE(items->Commands()->GetCommandState(CMD_REFFRAMES_DELETEALL).Enabled());
  AddFrame(u"Frame", {0, 0, 0});
  const LONG before = FrameCount();
  EXPECT_TRUE(Run(*items, CMD_REFFRAMES_NEW));
  RefFrameDlg* dialog = RefFrameDlg::Existing();
  ASSERT_TRUE(dialog && dialog->IsOpen());
  EXPECT_TRUE(dialog->IsNewFrame());
  EXPECT_EQ(FrameCount(), before + 1);
  ks::Bstr name;
  dialog->Frame()->get_UserID(name.Out());
  EXPECT_EQ(name.Utf8(), "Frame (1)");
  dialog->OnCancel();
  EXPECT_EQ(FrameCount(), before) << "Cancel removes the new frame";
}

TEST_F(KsuiRefFrameItems, TheTreesNodeShowsAllAndDeletesAllButTheWorldOnYes) {
  HWND window = CreateWindowExW(0, ks::ui::kTreeControlClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 200, 200,
                                ksui_test::ProcessHostWindow(), nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  std::shared_ptr<ks::ui::TreeItems> tree = ks::ui::TreeControlOf(window)->Items();
  const ks::ui::TreeItem node = tree->AddItem(u"Reference Frames");
  tree->SetCellHasCheckBox(node, 0, true);
  tree->InsertItem(node, 0, u"World");
  ksui::RefFramesCommands commands(&context, control, tree, node);
  commands.OnBeforePopup();
  EXPECT_FALSE(commands.GetCommandState(CMD_REFFRAMES_DELETEALL).Enabled()) << "one child";
  EXPECT_EQ(ks::ToUtf8(commands.GetCommandState(CMD_REFFRAMES_SHOW).Caption()), "&Show All Reference Frames");
  EXPECT_FALSE(commands.GetCommandState(CMD_REFFRAMES_NEW).Enabled());
  EXPECT_TRUE(commands.Execute(CMD_REFFRAMES_SHOW));
  EXPECT_EQ(tree->CellState(node, 0), 1);
  commands.OnBeforePopup();
  EXPECT_TRUE(commands.GetCommandState(CMD_REFFRAMES_NEW).Enabled());

  const LONG a = AddFrame(u"A", {1, 0, 0}), b = AddFrame(u"B", {2, 0, 0});
  tree->InsertItem(node, a, u"A");
  tree->InsertItem(node, b, u"B");
  EXPECT_TRUE(commands.GetCommandState(CMD_REFFRAMES_DELETEALL).Enabled());
  const LONG before = FrameCount();
  {
    ks::ui::ModalScript script;
    script.AnswerMessageBox(IDNO);
    EXPECT_TRUE(commands.Execute(CMD_REFFRAMES_DELETEALL));
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    EXPECT_EQ(ks::ToUtf8(script.MessageBoxes()[0].text), "Do you want to delete all reference frames?");
  }
  EXPECT_EQ(FrameCount(), before);
  {
    ks::ui::ModalScript script;
    script.AnswerMessageBox(IDYES);
    commands.Execute(CMD_REFFRAMES_DELETEALL);
  }
  EXPECT_EQ(FrameCount(), before - 2);
  EXPECT_TRUE(Frame(0)) << "the world frame stays";
  DestroyWindow(window);
}

// --- the dialog ----------------------------------------------------------------------

TEST(KsuiRefFrameDialogRotation, TurnsTheNamedAxisByTheRightHand) {
  const std::array<Vec3, 3> world{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  const struct {
    int about;
    double degrees;
    Vec3 turned;
  } cases[] = {{3, 90, {0, 1, 0}}, {1, 90, {0, 0, -1}}, {2, 90, {-1, 0, 0}}, {3, 0, {1, 0, 0}}, {3, 180, {-1, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "about " << c.about << " by " << c.degrees);
    EXPECT_VEC_NEAR(ksui::RotatedAxis({5, 6, 7}, world, c.about, c.degrees), c.turned, 1e-12);
  }
}

class KsuiRefFrameDialog : public KsuiRefFrameItems {
 protected:
  void SetUp() override {
    KsuiRefFrameItems::SetUp();
    control->put_ReferenceFrame(21);
    datum = AddFrame(u"Datum", {1, 2, 3});
  }
  RefFrameDlg& Open(LONG id) {
    context.owner = ksui_test::ProcessHostWindow();
    RefFrameDlg* dialog = RefFrameDlg::GetInstance(&context);
    dialog->Show(control, Frame(id).Get());
    return *dialog;
  }
  static void Type(HWND dialog, int id, const char16_t* text) {
    HWND edit = GetDlgItem(dialog, id);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_CHAR, 0x08, 0);
    for (const char16_t* c = text; *c; ++c) SendMessageW(edit, WM_CHAR, *c, 0);
  }
  static std::string Text(HWND window, int id) { return ks::ToUtf8(ksui::ControlText(window, id)); }
  static bool Enabled(HWND window, int id) { return IsWindowEnabled(GetDlgItem(window, id)) != FALSE; }
  static void Click(HWND window, int id) { SendMessageW(GetDlgItem(window, id), BM_CLICK, 0, 0); }
  static void SelectTab(HWND dialog, int tab) {
    HWND tabs = GetDlgItem(dialog, RefFrameDlg::kTabs);
    SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    NMHDR change{tabs, static_cast<UINT_PTR>(RefFrameDlg::kTabs), TCN_SELCHANGE};
    SendMessageW(dialog, WM_NOTIFY, RefFrameDlg::kTabs, reinterpret_cast<LPARAM>(&change));
  }
  LONG datum = -1;
};

TEST_F(KsuiRefFrameDialog, ShowsTheFrameRelativeToTheWorldAndTheWorldReadOnly) {
  RefFrameDlg& dialog = Open(datum);
  HWND d = dialog.GetHwnd();
  EXPECT_EQ(Text(d, RefFrameDlg::kName), "Datum");
  EXPECT_EQ(Text(d, 1012), "1");
  EXPECT_EQ(Text(d, 1013), "2");
  EXPECT_EQ(Text(d, 1014), "3");
  EXPECT_EQ(Text(d, 1022), "1.000");
  EXPECT_EQ(Text(d, 1026), "1.000");
  EXPECT_EQ(Text(d, RefFrameDlg::kPrompt), "Type the origin, or pick a point or an arc in the view.");
  EXPECT_FALSE(Enabled(d, RefFrameDlg::kApply)) << "nothing typed";
  EXPECT_TRUE(Enabled(d, 1022)) << "the X axis is being defined";
  EXPECT_FALSE(Enabled(d, 1025));
  SHORT display = 0;
  control->get_ReferenceFrame(&display);
  EXPECT_EQ(display, 21);
  // The edited frame is not offered as its own reference.
  EXPECT_EQ(ksui::FrameIndex(GetDlgItem(d, RefFrameDlg::kRelativeTo), datum), -1);

  dialog.Show(control, Frame(datum).Get());
  EXPECT_EQ(Text(d, RefFrameDlg::kName), "Datum") << "the shown frame again: nothing";
  dialog.Show(control, Frame(0).Get());
  EXPECT_EQ(dialog.GetHwnd(), d) << "another frame keeps the window";
  EXPECT_EQ(Text(d, RefFrameDlg::kName), "World");
  EXPECT_FALSE(Enabled(d, RefFrameDlg::kName));
  EXPECT_FALSE(Enabled(d, 1012));
}

TEST_F(KsuiRefFrameDialog, ApplyWritesTypedValuesAndOkKeepsWhatIsInvalid) {
  RefFrameDlg& dialog = Open(datum);
  HWND d = dialog.GetHwnd();
  Type(d, 1012, u"10");
  EXPECT_TRUE(Enabled(d, RefFrameDlg::kApply));
  Type(d, 1013, u"x");
  EXPECT_FALSE(dialog.Valid());
  EXPECT_FALSE(Enabled(d, RefFrameDlg::kApply)) << "an invalid field";
  Type(d, 1013, u"20");
  Click(d, RefFrameDlg::kApply);
  EXPECT_VEC_NEAR(Origin(datum), (Vec3{10, 20, 3}), 1e-9);
  EXPECT_FALSE(Enabled(d, RefFrameDlg::kApply));

  Type(d, 1014, u"abc");
  Type(d, 1012, u"11");
  SendMessageW(d, WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_VEC_NEAR(Origin(datum), (Vec3{11, 20, 3}), 1e-9) << "the invalid z is not written as 0";
}

TEST_F(KsuiRefFrameDialog, AZeroAxisIsValidAndPassedOn) {
  RefFrameDlg& dialog = Open(datum);
  HWND d = dialog.GetHwnd();
  SelectTab(d, 1);
  Click(d, 1016);   // the Y axis
  EXPECT_TRUE(Enabled(d, 1025));
  EXPECT_EQ(Text(d, RefFrameDlg::kPrompt), "Type the Y axis, or pick it in the view.");
  for (int id : {1025, 1026, 1027}) Type(d, id, u"0");
  EXPECT_TRUE(dialog.Valid());
  EXPECT_TRUE(Enabled(d, RefFrameDlg::kApply));
}

TEST_F(KsuiRefFrameDialog, RotationTurnsOneAxisAndTinyAnglesAreLeftOut) {
  RefFrameDlg& dialog = Open(datum);
  HWND d = dialog.GetHwnd();
  SelectTab(d, 2);
  Click(d, 1090);   // about Z
  Type(d, RefFrameDlg::kAngle, u"0.00001");
  Click(d, RefFrameDlg::kApply);
  EXPECT_VEC_NEAR(Axis(datum, 1), (Vec3{1, 0, 0}), 1e-12);
  Type(d, RefFrameDlg::kAngle, u"90");
  Click(d, RefFrameDlg::kApply);
  EXPECT_VEC_NEAR(Axis(datum, 1), (Vec3{0, 1, 0}), 1e-9) << "X turned into the former Y";
  EXPECT_EQ(Text(d, RefFrameDlg::kAngle), "0");
  EXPECT_VEC_NEAR(Origin(datum), (Vec3{1, 2, 3}), 1e-9);
}

TEST_F(KsuiRefFrameDialog, APickResetsTheReferenceAndDisablesApplyWhenDone) {
  const LONG other = AddFrame(u"Other", {5, 5, 5});
  RefFrameDlg& dialog = Open(datum);
  HWND d = dialog.GetHwnd();
  ksui::SelectFrameId(GetDlgItem(d, RefFrameDlg::kRelativeTo), other);
  SendMessageW(d, WM_COMMAND, MAKEWPARAM(RefFrameDlg::kRelativeTo, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(d, RefFrameDlg::kRelativeTo)));
  EXPECT_EQ(dialog.RelativeId(), other);
  EXPECT_EQ(Text(d, 1012), "-4");
  Type(d, RefFrameDlg::kName, u"Moved");
  CheckDlgButton(d, RefFrameDlg::kPick, BST_CHECKED);
  Click(d, RefFrameDlg::kPick);
  CheckDlgButton(d, RefFrameDlg::kPick, BST_CHECKED);
  SendMessageW(d, WM_COMMAND, MAKEWPARAM(RefFrameDlg::kPick, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(d, RefFrameDlg::kPick)));
  ASSERT_EQ(dialog.PickingState(), 1);
  EXPECT_EQ(dialog.RelativeId(), 0) << "a pick starts relative to the world";
  ClickAt({4, 2, 1});
  EXPECT_EQ(dialog.PickingState(), 0);
  EXPECT_EQ(IsDlgButtonChecked(d, RefFrameDlg::kPick), BST_UNCHECKED);
  EXPECT_VEC_NEAR(Origin(datum), (Vec3{4, 2, 1}), 1e-6);
  EXPECT_EQ(Text(d, 1012), "4");
  EXPECT_FALSE(dialog.Dirty());
  EXPECT_FALSE(Enabled(d, RefFrameDlg::kApply));
  SendMessageW(d, WM_COMMAND, IDCANCEL, 0);
  EXPECT_VEC_NEAR(Origin(datum), (Vec3{1, 2, 3}), 1e-9) << "Cancel restores the frame as shown";
  EXPECT_TRUE(Active(datum)) << "the world frame, then the edited one, made active";
}

TEST_F(KsuiRefFrameDialog, EveryCloseStoresThePlacementAndShiftIgnoresIt) {
  const std::string failures = ksui_test::CheckPlacementKept(
      [&] { return Open(datum).GetHwnd(); },
      [](int button) { SendMessageW(RefFrameDlg::Existing()->GetHwnd(), WM_COMMAND, button, 0); });
  EXPECT_EQ(failures, "");
}

TEST_F(KsuiRefFrameDialog, ShowNewPlacesTheFrameOnTheActiveOneAndCancelRemovesIt) {
  Frame(datum)->put_Active(VARIANT_TRUE);
  const LONG before = FrameCount();
  RefFrameDlg* dialog = RefFrameDlg::GetInstance(&context);
  dialog->ShowNew(control, u"Fresh");
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(FrameCount(), before + 1);
  LONG id = -1;
  dialog->Frame()->get_id(&id);
  EXPECT_VEC_NEAR(Origin(id), (Vec3{1, 2, 3}), 1e-9);
  EXPECT_EQ(dialog->RelativeId(), datum);
  EXPECT_EQ(Text(dialog->GetHwnd(), 1012), "0") << "relative to the active frame";
  EXPECT_EQ(Text(dialog->GetHwnd(), RefFrameDlg::kName), "Fresh");
  SendMessageW(dialog->GetHwnd(), WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(FrameCount(), before);
  EXPECT_TRUE(Active(0));
}

}  // namespace
