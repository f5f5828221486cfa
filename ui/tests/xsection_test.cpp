// The cross-section menu and dialog on the real 3D control: the menu's
// switches and planes, its three dialog commands on the one dialog, the
// section's export answered in the file dialog and read as an EMF; the
// dialog's tabs and pages, steps in the control's unit, Apply and OK only
// for pages that were shown, Cancel back to the section at open, and picks
// through the control's Pick event.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/gdi/emf_reader.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/tab_control.h"
#include "utility/vel_resource_dll.h"
#include "ui/src/dialogs/xsection/xsection_dialog.h"
#include "ui/src/menus/xsection_menu.h"
#include "ui/tests/pick_fixture.h"

namespace {

using ksui::Vec3;
using ksui::XSectionDlg;

// Holds a section menu for the control of the base fixture, and a folder for the exported file.
// The dialog's cases build on it, so they share its clean-up.
class KsuiXSectionMenu : public ksui_test::PickTest {
 protected:
  // The dialog is reached through a static and is not owned by the fixture, so one left open by a
  // case is cancelled here, before the base fixture is torn down.
  void TearDown() override {
    if (XSectionDlg* dialog = XSectionDlg::Existing()) dialog->OnCancel();
    PickTest::TearDown();
  }
  // Returns whether the menu handled the command, which is not the same as success: a cancelled
  // export still counts as handled.
  bool Run(LONG id) {
    VARIANT_BOOL done = VARIANT_FALSE;
    EXPECT_EQ(menu->ExecuteCommand(static_cast<CMDID>(id), &done), S_OK) << id;
    return done == VARIANT_TRUE;
  }
  ks::ComPtr<ksui::KsuiXSectionMenu> menu = ks::MakeComObject<ksui::KsuiXSectionMenu>();
  ks::testing::ScratchFolder folder;
};

TEST_F(KsuiXSectionMenu, TogglesAndPlanesRunOnTheControl) {
  ASSERT_EQ(menu->SetViewer(control), S_OK);
  // Both switches are turned on first, so the entry starts checked and a single run must turn the
  // plane drawing off.
  control->SceneEnableXSection(VARIANT_TRUE);
  control->SceneEnableXSectionPlaneDrawing(VARIANT_TRUE);
  EXPECT_TRUE(menu->Commands()->GetCommandState(42830).Checked());
  EXPECT_TRUE(Run(42830));
  VARIANT_BOOL on = VARIANT_TRUE;
  control->SceneGetXSectionPlaneDrawing(&on);
  EXPECT_EQ(on, VARIANT_FALSE);
  EXPECT_FALSE(menu->Commands()->GetCommandState(42830).Checked());
  // The starting state is read and not assumed; the case checks only that the command turns it
  // over.
  const bool capping = menu->Commands()->GetCommandState(42832).Checked();
  Run(42832);
  EXPECT_NE(menu->Commands()->GetCommandState(42832).Checked(), capping);

  // Each command turns the section to one axis: 42833 to z, 42834 to y and 42835 to x.
  const struct {
    LONG id;
    Vec3 normal;
  } planes[] = {{42833, {0, 0, 1}}, {42834, {0, 1, 0}}, {42835, {1, 0, 0}}};
  for (const auto& plane : planes) {
    EXPECT_TRUE(Run(plane.id));
    EXPECT_VEC_NEAR(SectionDir(), plane.normal, 1e-9);
  }
  // The loop ended with the normal at (1, 0, 0), so reversing it gives (-1, 0, 0).
  Run(42831);
  EXPECT_VEC_NEAR(SectionDir(), (Vec3{-1, 0, 0}), 1e-9) << "flipped";
}

TEST_F(KsuiXSectionMenu, TheThreeDialogCommandsShareOneDialog) {
  ASSERT_EQ(menu->SetViewer(control), S_OK);
  EXPECT_TRUE(Run(32799));
  // The commands open the tabs 1, 2 and 0 in turn. The pointer is kept to show that the later ones
  // reuse the open dialog.
  XSectionDlg* dialog = XSectionDlg::Existing();
  ASSERT_TRUE(dialog && dialog->IsOpen());
  EXPECT_EQ(dialog->CurrentTab(), 1);
  EXPECT_TRUE(Run(32800));
  EXPECT_EQ(XSectionDlg::Existing(), dialog);
  EXPECT_EQ(dialog->CurrentTab(), 2);
  EXPECT_TRUE(Run(32798));
  EXPECT_EQ(dialog->CurrentTab(), 0);
}

TEST_F(KsuiXSectionMenu, TheExportWritesTheChosenFileAndACancelWritesNothing) {
  ASSERT_EQ(menu->SetViewer(control), S_OK);
  // The plane x = 2 with its normal along x gives the export a section to write.
  control->SceneEnableXSection(VARIANT_TRUE);
  control->SceneSetXSectionPos(2, 1, 0.5);
  control->SceneSetXSectionDir(1, 0, 0);
  const std::string path = folder.File("section.emf");
  // The framework's file dialog template comes from its language file, as in a host.
  VelSetResourceFolder(ks::ToUtf16(KESTRANE_BIN_DIR).c_str());
  // A destructor resets the folder, so this also happens when an ASSERT leaves the case early.
  struct ResetFolder {
    ~ResetFolder() { VelSetResourceFolder(nullptr); }
  } resetFolder;
  {
    // Each run has a script of its own. No steps left proves that the dialog came up, since the
    // handled result alone does not.
    ks::ui::ModalScript script;
    script.Click(IDCANCEL);
    EXPECT_TRUE(Run(32839)) << "handled, though cancelled";
    EXPECT_EQ(script.StepsLeft(), 0u) << "the file dialog showed";
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  {
    ks::ui::ModalScript script;
    // The full path goes into the name field, so the file lands in the scratch folder whatever
    // folder the dialog opens in.
    script.Inspect([&](HWND d) { SetDlgItemTextW(d, kSaveFileNameField, ks::ToUtf16(path).c_str()); })
        .Click(IDOK);
    EXPECT_TRUE(Run(32839));
    EXPECT_EQ(script.StepsLeft(), 0u) << "the file dialog showed";
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<ks::EmfRecord> records;
  std::string error;
  EXPECT_TRUE(ks::ReadEmfRecords(bytes, records, error)) << error;
  // An EMF has at least a header and an end record, so more than two means that something was
  // drawn.
  EXPECT_GT(records.size(), 2u);
}

// --- the dialog ----------------------------------------------------------------------

class KsuiXSectionDialog : public KsuiXSectionMenu {
 protected:
  // Fetches the shared dialog and shows it on the given tab. Called on a closed dialog it opens it
  // again, as the cases with two rounds need.
  XSectionDlg& Open(int tab) {
    context.owner = ksui_test::ProcessHostWindow();
    XSectionDlg* dialog = XSectionDlg::GetInstance(&context);
    dialog->Show(control, tab);
    return *dialog;
  }
  static HWND PageWindow(XSectionDlg& dialog, int tab) { return dialog.Page(tab)->Window(); }
  // Selects the old text, deletes it with a backspace (0x08) and sends the characters one at a
  // time. The edit field thus reports its changes as it would for a user.
  static void Type(HWND page, int id, const char16_t* text) {
    HWND edit = GetDlgItem(page, id);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_CHAR, 0x08, 0);
    for (const char16_t* c = text; *c; ++c) SendMessageW(edit, WM_CHAR, *c, 0);
  }
  static void Click(HWND window, int id) { SendMessageW(GetDlgItem(window, id), BM_CLICK, 0, 0); }
  static std::string Text(HWND window, int id) { return ks::ToUtf8(ksui::ControlText(window, id)); }
  static bool Enabled(HWND window, int id) { return IsWindowEnabled(GetDlgItem(window, id)) != FALSE; }
  // The dialog switches the running mode on while it is open, and the cases use this to check both
  // ends of that.
  bool Running() {
    VARIANT_BOOL mode = VARIANT_FALSE;
    settings().get_RunningMode(&mode);
    return mode == VARIANT_TRUE;
  }
  // Writes straight to the control in its own length, not in the unit the dialog shows.
  void Place(const Vec3& p, const Vec3& n) {
    control->SceneSetXSectionPos(p[0], p[1], p[2]);
    control->SceneSetXSectionDir(n[0], n[1], n[2]);
  }
};

TEST_F(KsuiXSectionDialog, OpensWithTheSectionOnItsTabsInOrderAndTheFieldsInTheUnit) {
  // Unit 12 shows as inches, so the placed 25.4, 50.8 and 12.7 must appear as 1, 2 and 0.5.
  control->SetUnit(12);
  // The section starts off, so it can only be on later because the dialog was opened.
  control->SceneEnableXSection(VARIANT_FALSE);
  Place({25.4, 50.8, 12.7}, {0, 0, 1});
  XSectionDlg& dialog = Open(1);
  ASSERT_TRUE(dialog.IsOpen());
  EXPECT_TRUE(Running());
  VARIANT_BOOL on = VARIANT_FALSE, handler = VARIANT_FALSE;
  control->SceneGetXSectionEnabled(&on);
  control->SceneGetXSectionHandler(&handler);
  EXPECT_EQ(on, VARIANT_TRUE);
  EXPECT_EQ(handler, VARIANT_TRUE);
  HWND tabs = GetDlgItem(dialog.GetHwnd(), XSectionDlg::kTabs);
  std::string names;
  for (int i = 0; i < 3; ++i) {
    WCHAR text[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    names += ks::ToUtf8(text) + ";";
  }
  EXPECT_EQ(names, "Movement;Position;Orientation;");
  HWND position = PageWindow(dialog, 1);
  EXPECT_EQ(Text(position, 1052), "1.0000000000");
  EXPECT_EQ(Text(position, 1053), "2.0000000000");
  EXPECT_EQ(Text(position, 1054), "0.5000000000");
  EXPECT_EQ(Text(position, 1070), "Inches");
  EXPECT_FALSE(Enabled(dialog.GetHwnd(), XSectionDlg::kApply));
  double length = 0;
  control->SceneGetXSectionLength(&length);
  char expected[64];
  // The length field shows the control's value times 25.4, while the position fields show theirs
  // divided by it.
  std::snprintf(expected, sizeof expected, "%.3f", 25.4 * length);
  EXPECT_EQ(Text(dialog.GetHwnd(), XSectionDlg::kLength), expected);
}

TEST_F(KsuiXSectionDialog, StepsMoveAlongTheNormalInTheUnitAndABadStepStaysPut) {
  control->SetUnit(12);
  Place({0, 0, 0}, {0, 0, 1});
  XSectionDlg& dialog = Open(0);
  HWND movement = PageWindow(dialog, 0);
  EXPECT_EQ(Text(movement, 1094), "1.0");
  // The rows build on each other: one inch forward gives 25.4, two back give -25.4, and minus one
  // back returns to 0. The text "abc" moves nothing, yet Apply is enabled after it too.
  const struct {
    const char16_t* step;
    int button;
    double z;
  } steps[] = {{u"1.0", 1097, 25.4}, {u"2", 1096, 25.4 - 50.8}, {u"-1", 1096, 0}, {u"abc", 1097, 0}};
  for (const auto& s : steps) {
    Type(movement, 1094, s.step);
    Click(movement, s.button);
    EXPECT_NEAR(SectionPos()[2], s.z, 1e-9) << ks::ToUtf8(s.step);
    EXPECT_TRUE(Enabled(dialog.GetHwnd(), XSectionDlg::kApply)) << ks::ToUtf8(s.step);
  }
}

TEST_F(KsuiXSectionDialog, ApplyAndOkWriteOnlyShownPages) {
  Place({1, 2, 3}, {0, 1, 0});
  XSectionDlg& dialog = Open(0);
  // Only the Movement page was shown, and it has no position or direction to write, so the section
  // stays where it was placed.
  SendMessageW(dialog.GetHwnd(), WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_VEC_NEAR(SectionPos(), (Vec3{1, 2, 3}), 1e-9) << "OK on Movement writes no fields";
  EXPECT_FALSE(Running());

  Open(1);
  // Changes x only. Apply then writes the whole Position page, so 2 and 3 must come through
  // unchanged.
  Type(PageWindow(dialog, 1), 1052, u"7.5");
  EXPECT_TRUE(Enabled(dialog.GetHwnd(), XSectionDlg::kApply));
  Click(dialog.GetHwnd(), XSectionDlg::kApply);
  EXPECT_VEC_NEAR(SectionPos(), (Vec3{7.5, 2, 3}), 1e-9);
  EXPECT_VEC_NEAR(SectionDir(), (Vec3{0, 1, 0}), 1e-9) << "the Orientation page was never shown";
  EXPECT_FALSE(Enabled(dialog.GetHwnd(), XSectionDlg::kApply));
  // OK follows the same rule as Apply: the Orientation page has still not been shown, so the
  // direction stays.
  SendMessageW(dialog.GetHwnd(), WM_COMMAND, IDOK, 0);
  EXPECT_VEC_NEAR(SectionDir(), (Vec3{0, 1, 0}), 1e-9);
}

TEST_F(KsuiXSectionDialog, CancelPutsTheSectionBackAfterStepsAndPicks) {
  // Both switches are off before the dialog opens and turns them on, so Cancel has something to
  // put back besides the placement.
  control->SceneEnableXSection(VARIANT_FALSE);
  control->SceneEnableXSectionHandler(VARIANT_FALSE);
  Place({1, 1, 0.5}, {0, 0, 1});
  XSectionDlg& dialog = Open(0);
  Click(PageWindow(dialog, 0), 1097);
  // Show on the open dialog changes the tab and keeps the state stored at opening, to which Cancel
  // returns.
  dialog.Show(control, 1);
  HWND position = PageWindow(dialog, 1);
  SendDlgItemMessageW(position, 1068, CB_SETCURSEL, 0, 0);   // a point
  // Setting the selection by message does not notify the parent, so the notice is sent by hand; it
  // is what starts the pick.
  SendMessageW(position, WM_COMMAND, MAKEWPARAM(1068, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(position, 1068)));
  EXPECT_TRUE(dialog.Picking());
  EXPECT_EQ(IsDlgButtonChecked(position, 1000), BST_CHECKED);
  // A point pick needs one click. The section moves to it at once, before any Apply.
  ClickAt({4, 2, 1});
  EXPECT_FALSE(dialog.Picking());
  EXPECT_EQ(IsDlgButtonChecked(position, 1000), BST_UNCHECKED) << "a finished pick unchecks its button";
  EXPECT_VEC_NEAR(SectionPos(), (Vec3{4, 2, 1}), 1e-6);
  EXPECT_EQ(Text(position, 1052), "4.0000000000");
  SendMessageW(dialog.GetHwnd(), WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_VEC_NEAR(SectionPos(), (Vec3{1, 1, 0.5}), 1e-9);
  EXPECT_VEC_NEAR(SectionDir(), (Vec3{0, 0, 1}), 1e-9);
  // Both start as true, so the checks pass only if the control answers false.
  VARIANT_BOOL on = VARIANT_TRUE, handler = VARIANT_TRUE;
  control->SceneGetXSectionEnabled(&on);
  control->SceneGetXSectionHandler(&handler);
  EXPECT_EQ(on, VARIANT_FALSE);
  EXPECT_EQ(handler, VARIANT_FALSE);
}

TEST_F(KsuiXSectionDialog, PicksStartFromTheListEndOnATabChangeAndAreIgnoredUnstarted) {
  Place({0, 0, 0}, {0, 0, 1});
  XSectionDlg& dialog = Open(2);
  // Outside a pick the dialog ignores what the control reports, so the direction does not change.
  dialog.OnPick(-1);
  EXPECT_VEC_NEAR(SectionDir(), (Vec3{0, 0, 1}), 1e-9) << "no pick was started";
  HWND orientation = PageWindow(dialog, 2);
  Click(orientation, 1001);   // two points, the list's first entry
  ASSERT_TRUE(dialog.Picking());
  // Gives the first of the two points only, so the pick is still running when the list changes.
  ClickAt({4, 2, 1});
  // Another entry while the pick runs: the old pick ends, the edge pick begins.
  SendDlgItemMessageW(orientation, 1069, CB_SETCURSEL, 1, 0);
  SendMessageW(orientation, WM_COMMAND, MAKEWPARAM(1069, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(orientation, 1069)));
  EXPECT_TRUE(dialog.Picking());
  EXPECT_EQ(IsDlgButtonChecked(orientation, 1001), BST_CHECKED);
  // Changing the tab ends the unfinished pick and unchecks its button, but leaves the section on.
  dialog.Show(control, 1);
  EXPECT_FALSE(dialog.Picking()) << "a change of tab ends the pick";
  EXPECT_EQ(IsDlgButtonChecked(orientation, 1001), BST_UNCHECKED);
  VARIANT_BOOL on = VARIANT_FALSE;
  control->SceneGetXSectionEnabled(&on);
  EXPECT_EQ(on, VARIANT_TRUE);
}

TEST_F(KsuiXSectionDialog, EveryCloseStoresThePlacementAndShiftIgnoresIt) {
  // The helper gets one call that opens the dialog and one that closes it with a given button. It
  // returns its findings as text, so an empty string is a pass.
  const std::string failures = ksui_test::CheckPlacementKept(
      [&] { return Open(1).GetHwnd(); },
      [](int button) { SendMessageW(XSectionDlg::Existing()->GetHwnd(), WM_COMMAND, button, 0); });
  EXPECT_EQ(failures, "");
}

TEST_F(KsuiXSectionDialog, ASecondShowKeepsTheFirstControl) {
  ksui_test::ControlHost other;
  ASSERT_TRUE(other.Start());
  XSectionDlg& dialog = Open(0);
  // The second Show names another control: the dialog takes over the tab but stays with the
  // control it was opened on.
  dialog.Show(other.control.Get(), 2);
  EXPECT_EQ(dialog.Viewer(), control);
  EXPECT_EQ(dialog.CurrentTab(), 2);
  // Closed here while both controls are alive; TearDown runs only after the local control has been
  // destroyed.
  dialog.OnCancel();
}

}  // namespace
