// The part transform dialog on the real 3D control with two box parts: one
// window per process and RunningMode while it is open, each page's Apply,
// Reset, OK and Cancel read back from the parts' boxes, the warnings of
// invalid numbers, the steps of the move page, the question on a mode
// change, free transform for one part only with its log of the control's
// movements, and the control's events while nothing is armed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/com/bstr.h"
#include "platform/com/connectionpoint.h"
#include "platform/ui/button_styles.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/up_down.h"
#include "platform/ui/window.h"
#include "ui/ksui_cmdid.h"
#include "ui/src/dialogs/transform/free_transform_page.h"
#include "ui/src/dialogs/transform/move_page.h"
#include "ui/src/dialogs/transform/part_transform_dialog.h"
#include "ui/src/dialogs/transform/rotate_page.h"
#include "ui/src/items/part_menu.h"
#include "platform/ui/input.h"
#include "testing/fresh_registry.h"
#include "testing/scratch_folder.h"
#include "ui/tests/two_boxes_fixture.h"
#include "utility/vel_resource_dll.h"

namespace {

using ksui::PartTransformDlg;

// The texts of a window's children, each followed by "|".
std::string ChildTexts(HWND window) {
  // EnumChildWindows takes a plain function pointer, so the lambda can't capture and the string
  // reaches it through the LPARAM. The call returns only when the last child has been visited, so
  // the pointer to this local stays valid throughout.
  std::string texts;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM all) -> BOOL {
        // A text longer than 255 characters arrives cut off, so a search in the result should look
        // for something near the start of a label.
        WCHAR text[256] = {};
        GetWindowTextW(child, text, 256);
        *reinterpret_cast<std::string*>(all) += ks::ToUtf8(text) + "|";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

// Clicks the child button of a message box that carries the text.
void ClickButtonNamed(HWND box, const char16_t* text) {
  // Carries the wanted caption into the captureless callback and the window found back out of it.
  struct Search {
    ks::wstring_view text;
    HWND found;
  } search{text, nullptr};
  EnumChildWindows(
      box,
      [](HWND child, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        WCHAR caption[64] = {};
        GetWindowTextW(child, caption, 64);
        // The whole caption has to match, including the "&" of its mnemonic: "&No" is found, "No"
        // is not. If several children carry the same caption, the last one visited is clicked.
        if (ks::wstring_view(caption) == s->text) s->found = child;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  // ASSERT leaves only this function. The caller goes on, and a box without such a button gets no
  // click.
  ASSERT_NE(search.found, nullptr) << ks::ToUtf8(text);
  SendMessageW(search.found, BM_CLICK, 0, 0);
}

// Fixture for the dialog over the two boxes. The dialog is a process-wide single instance, so
// tests share it by way of GetInstance and Existing, and TearDown has to destroy it. The helpers
// drive it with sent messages, which are handled before the call returns, so a test can read the
// result on its next line.
class KsuiPartTransform : public ksui_test::TwoBoxesTest {
 protected:
  void SetUp() override {
    TwoBoxesTest::SetUp();
    control->put_AnimateTransitions(VARIANT_FALSE);
  }
  // The dialog goes first, while the control and the parts of the base fixture are still there.
  // Without this call the instance would carry its state into the next test.
  void TearDown() override {
    ksui::DestroyDialogSingletons();
    TwoBoxesTest::TearDown();
  }
  // An empty list stands for both boxes. The order matters: SelectMode does nothing before Show
  // has made the controls, and a dialog without valid parts takes no mode. The reference returned
  // is to the single instance and holds until DestroyDialogSingletons, also after the window is
  // closed.
  PartTransformDlg& Open(int mode, std::vector<ksui::PartRef> parts = {}) {
    if (parts.empty()) parts = {{guids[0], 0}, {guids[1], 0}};
    context.owner = ksui_test::ProcessHostWindow();
    PartTransformDlg* dialog = PartTransformDlg::GetInstance(&context);
    dialog->Show(control);
    dialog->SetParts(parts);
    dialog->SelectMode(mode);
    return *dialog;
  }
  // Null when no mode is active. The handle belongs to the current page, so it has to be fetched
  // again after a mode change.
  static HWND Page(const PartTransformDlg& dialog) {
    return dialog.CurrentPage() ? dialog.CurrentPage()->Window() : nullptr;
  }
  // Types into a field as a user does: its text selected and replaced key by key.
  static void Type(HWND page, int id, const char16_t* text) {
    HWND edit = GetDlgItem(page, id);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    // 0x08 is the backspace, which deletes the selection. It is sent even when the new text is
    // empty, so Type with u"" really leaves an empty field.
    SendMessageW(edit, WM_CHAR, 0x08, 0);
    for (const char16_t* c = text; *c; ++c) SendMessageW(edit, WM_CHAR, *c, 0);
  }
  static void Click(HWND window, int id) { SendMessageW(GetDlgItem(window, id), BM_CLICK, 0, 0); }
  static bool Enabled(HWND window, int id) { return IsWindowEnabled(GetDlgItem(window, id)) != FALSE; }
  static std::string Text(HWND window, int id) { return ks::ToUtf8(ksui::ControlText(window, id)); }
  // The smallest corner of a part's box.
  std::array<double, 3> Min(int part) {
    ks::ComPtr<IDispatch> point;
    // NaN marks a corner that couldn't be read. EXPECT_NEAR fails on NaN, so a failed call shows
    // up as a failed test and not as a box at the origin.
    std::array<double, 3> at{NAN, NAN, NAN};
    Node(guids[part])->get_MinPoint(point.Put());
    ks::ComPtr<IKS_Point> p;
    if (point && SUCCEEDED(point->QueryInterface(ks::IidOf<IKS_Point>(), p.PutVoid()))) {
      p->get_x(&at[0]);
      p->get_y(&at[1]);
      p->get_z(&at[2]);
    }
    return at;
  }
  bool Running() {
    // Preset to false, so a getter that fails without writing reads as not running.
    VARIANT_BOOL mode = VARIANT_FALSE;
    settings().get_RunningMode(&mode);
    return mode == VARIANT_TRUE;
  }
  // Fires an event of the control to every sink it holds, arguments first to last.
  void Fire(DISPID id, std::vector<ks::Variant> arguments) {
    // Plays the control's part: it walks the connection point's sinks and invokes each one
    // directly, so the dialog receives the event without a mouse or a real pick. The ASSERTs leave
    // only Fire, and the calling test continues.
    ks::ComPtr<IConnectionPointContainer> points;
    ks::ComPtr<IConnectionPoint> point;
    ASSERT_EQ(control->QueryInterface(ks::IidOf<IConnectionPointContainer>(), points.PutVoid()), S_OK);
    ASSERT_EQ(points->FindConnectionPoint(ks::IidOf<_IOrbisEvents>(), point.Put()), S_OK);
    ks::ComPtr<IEnumConnections> sinks;
    ASSERT_EQ(point->EnumConnections(sinks.Put()), S_OK);
    // DISPPARAMS holds its arguments last to first: {1, "RotX", 12.5} is passed as 12.5, "RotX",
    // 1. The VARIANTs are plain copies that free nothing, so the originals in the parameter must
    // live until the last Invoke.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    CONNECTDATA connection{};
    while (sinks->Next(1, &connection, nullptr) == S_OK) {
      ks::ComPtr<IDispatch> sink;
      connection.pUnk->QueryInterface(ks::IidOf<IDispatch>(), sink.PutVoid());
      // The enumerator hands out each pUnk with a reference the caller has to release. The sink
      // holds its own by then, so it stays valid for the Invoke below.
      connection.pUnk->Release();
      if (sink) sink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    }
  }
  // Adds a reference frame with its origin at (x, 0, 0) and returns its id, the value the tests
  // send as the argument of pick and click events.
  LONG AddFrame(const char16_t* name, double x) {
    ks::ComPtr<IKS_ReferenceFrames> frames;
    control->get_ReferenceFrames(frames.Put());
    ks::ComPtr<IKS_ReferenceFrame> frame;
    control->CreateReferenceFrame(frame.Put());
    frame->put_UserID(ks::Bstr(name).Get());
    ks::ComPtr<IKS_Point> origin;
    frame->GetOrigin(nullptr, origin.Put());
    origin->set(x, 0, 0);
    frame->SetOrigin(origin.Get(), nullptr);
    frames->Add(ks::Variant(static_cast<IDispatch*>(frame.Get())));
    LONG id = 0;
    frame->get_id(&id);
    return id;
  }
};

TEST_F(KsuiPartTransform, OneWindowPerProcessWhileRunningModeHolds) {
  PartTransformDlg* first = PartTransformDlg::GetInstance(&context);
  EXPECT_EQ(PartTransformDlg::GetInstance(nullptr), first);
  EXPECT_FALSE(first->IsOpen()) << "GetInstance opens nothing";
  first->SelectMode(PartTransformDlg::kMove);
  EXPECT_EQ(first->CurrentMode(), -1) << "no controls yet";
  PartTransformDlg& dialog = Open(PartTransformDlg::kMove);
  ASSERT_TRUE(dialog.IsOpen());
  const HWND window = dialog.GetHwnd();
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(Running());
  EXPECT_EQ(SendDlgItemMessageW(window, PartTransformDlg::kModeList, CB_GETCOUNT, 0, 0), 5);
  EXPECT_EQ(Text(Page(dialog), ksui::MovePage::kUnitLabels[0]), "Millimeters");
  EXPECT_EQ(Text(Page(dialog), ksui::MovePage::kFields[2]), "0");
  EXPECT_EQ(dialog.CurrentMode(), PartTransformDlg::kMove);

  // Position 40, 30 is a marker: a second Show that placed the window again would lose it.
  MoveWindow(window, 40, 30, 400, 380, FALSE);
  dialog.Show(control);
  EXPECT_EQ(dialog.GetHwnd(), window) << "a second Show makes no new window";
  RECT at{};
  GetWindowRect(window, &at);
  EXPECT_EQ(at.left, 40) << "nor moves it";

  // OK destroys the window but not the object, so the reference can still be asked for its state.
  // After DestroyDialogSingletons both references are dead, and only the static Existing may be
  // called.
  SendMessageW(window, WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(Running());
  EXPECT_EQ(dialog.CurrentPage(), nullptr);
  ksui::DestroyDialogSingletons();
  EXPECT_EQ(PartTransformDlg::Existing(), nullptr);
}

// Each opening reports where the dialog came up and then moves it. The first moves to 50, 60 and
// ends with OK, the second starts at 50, moves to 90, 95 and ends with Cancel, and the third must
// come up at 60 again, not at 95.
TEST_F(KsuiPartTransform, OkKeepsThePlacementCancelDoesNotAndShiftIgnoresIt) {
  ks::testing::ScratchFolder root;
  // Declared after the folder whose file it uses, so it is destroyed before the folder is.
  ks::testing::ScopedRegistryRoot registry(root.File());
  ks::testing::PutText(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\InstallApps\\Placed", u"LanguageID", u"1033");
  // The application key and the resource folder outlast this test, so both are put back at its
  // end.
  const ks::wstring before = settings().GetApplicationKey();
  VelSetResourceFolder(ks::ToUtf16(KESTRANE_BIN_DIR).c_str());
  ASSERT_EQ(settings().SetApplicationKey(ks::Bstr(u"Placed").Get()), S_OK);
  // Returns the rectangle from before the move, that is, the placement the dialog chose itself. A
  // negative x leaves the window where it is.
  const auto openAt = [&](int x, int y) {
    PartTransformDlg& dialog = Open(PartTransformDlg::kMove);
    RECT at{};
    GetWindowRect(dialog.GetHwnd(), &at);
    if (x >= 0) MoveWindow(dialog.GetHwnd(), x, y, at.right - at.left, at.bottom - at.top, TRUE);
    return at;
  };
  openAt(50, 60);
  SendMessageW(PartTransformDlg::Existing()->GetHwnd(), WM_COMMAND, IDOK, 0);
  EXPECT_EQ(openAt(90, 95).left, 50) << "OK stored the placement";
  SendMessageW(PartTransformDlg::Existing()->GetHwnd(), WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(openAt(-1, -1).top, 60) << "Cancel stored nothing";
  SendMessageW(PartTransformDlg::Existing()->GetHwnd(), WM_COMMAND, IDCANCEL, 0);
  // The key is only posted, so Pump has to process it before the dialog opens. The key up further
  // down needs its own Pump, or SHIFT would still count as held afterwards.
  ks::ui::PostKeyDown(ksui_test::ProcessHostWindow(), VK_SHIFT);
  ksui_test::Pump();
  EXPECT_NE(openAt(-1, -1).left, 50) << "SHIFT held: the stored placement is not read";
  ks::ui::PostKeyUp(ksui_test::ProcessHostWindow(), VK_SHIFT);
  ksui_test::Pump();
  settings().SetApplicationKey(ks::Bstr(before).Get());
  VelSetResourceFolder(nullptr);
}

TEST_F(KsuiPartTransform, MoveAppliesInTheUnitThenResetsAndOkKeepsIt) {
  // Where the boxes stand before any input. Every later expectation is an offset from these
  // corners, so the test doesn't depend on the fixture's coordinates.
  const auto left = Min(0), right = Min(1);
  PartTransformDlg& dialog = Open(PartTransformDlg::kMove);
  HWND page = Page(dialog);
  EXPECT_FALSE(Enabled(dialog.GetHwnd(), PartTransformDlg::kApply));
  Type(page, ksui::MovePage::kFields[0], u"5");
  // The leading space is deliberate: " -2.5" has to be read as -2.5.
  Type(page, ksui::MovePage::kFields[2], u" -2.5");
  EXPECT_TRUE(dialog.ApplyFlag());
  EXPECT_TRUE(Enabled(page, 1000)) << "Preview follows the input";
  Click(dialog.GetHwnd(), PartTransformDlg::kApply);
  EXPECT_NEAR(Min(0)[0], left[0] + 5, 1e-9);
  EXPECT_NEAR(Min(1)[0], right[0] + 5, 1e-9);
  EXPECT_NEAR(Min(1)[2], right[2] - 2.5, 1e-9);
  // After an Apply the button stays enabled, so the same vector can be applied again, while
  // Preview waits for new input.
  EXPECT_TRUE(Enabled(dialog.GetHwnd(), PartTransformDlg::kApply));
  EXPECT_TRUE(Enabled(dialog.GetHwnd(), PartTransformDlg::kReset));
  EXPECT_FALSE(Enabled(page, 1000));

  Click(dialog.GetHwnd(), PartTransformDlg::kReset);
  EXPECT_NEAR(Min(0)[0], left[0], 1e-9) << "Reset goes back to where the mode began";
  EXPECT_EQ(Text(page, ksui::MovePage::kFields[0]), "0");
  EXPECT_FALSE(dialog.ApplyFlag());

  Type(page, ksui::MovePage::kFields[1], u"3");
  Click(dialog.GetHwnd(), PartTransformDlg::kApply);
  SendMessageW(dialog.GetHwnd(), WM_COMMAND, IDOK, 0);
  EXPECT_NEAR(Min(0)[1], left[1] + 3, 1e-9) << "OK keeps the movement";
  dialog.SetParts({{guids[0], 0}});
  EXPECT_NEAR(Min(0)[1], left[1] + 3, 1e-9) << "committed: a new part list cancels nothing of it";
}

TEST_F(KsuiPartTransform, CancelReturnsThePartsAndAZeroVectorMovesNothing) {
  const auto left = Min(0);
  PartTransformDlg& dialog = Open(PartTransformDlg::kMove, {{guids[0], 0}});
  HWND page = Page(dialog);
  // "0.0" is a valid number but gives a zero vector. OnApply then counts as no movement, which
  // shows in Reset staying disabled.
  Type(page, ksui::MovePage::kFields[0], u"0.0");
  dialog.OnApply();
  EXPECT_FALSE(Enabled(dialog.GetHwnd(), PartTransformDlg::kReset)) << "nothing was applied";
  Type(page, ksui::MovePage::kFields[0], u"7");
  dialog.OnApply();
  EXPECT_NEAR(Min(0)[0], left[0] + 7, 1e-9);
  // Closing by the window's frame acts like Cancel: the 7 applied above is taken back.
  SendMessageW(dialog.GetHwnd(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_NEAR(Min(0)[0], left[0], 1e-9);
}

TEST_F(KsuiPartTransform, InvalidNumbersWarnAndMoveNothing) {
  const auto left = Min(0);
  PartTransformDlg& dialog = Open(PartTransformDlg::kMove);
  HWND page = Page(dialog);
  // One bad field per case, with 1 in the other two. The last text is the valid exception: reading
  // stops at the "x" and gives -1e18, which is still in range, while 1e19 is too large.
  struct Case {
    int field;
    const char16_t* text;
  } const cases[] = {{0, u""}, {1, u"abc"}, {2, u"1e19"}, {0, u"nan"}, {1, u"--4"}, {2, u"-1e18x"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ks::ToUtf8(c.text));
    for (int id : ksui::MovePage::kFields) Type(page, id, u"1");
    Type(page, ksui::MovePage::kFields[c.field], c.text);
    // The warning is modal and opens inside OnApply, so the script has to exist before the call to
    // answer it.
    ks::ui::ModalScript script;
    dialog.OnApply();
    const bool valid = ks::wstring_view(c.text) == u"-1e18x";
    ASSERT_EQ(script.MessageBoxes().size(), valid ? 0u : 1u);
    if (valid) {
      // The valid case did move the parts, by 1, 1 and -1e18, so it is taken back here.
      Click(dialog.GetHwnd(), PartTransformDlg::kReset);
      continue;
    }
    EXPECT_EQ(ks::ToUtf8(script.MessageBoxes()[0].text), "Please enter a valid number.");
    EXPECT_EQ(script.MessageBoxes()[0].type, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_EQ(GetFocus(), GetDlgItem(page, ksui::MovePage::kFields[c.field]));
    // The two good fields alone must not move anything: x would be 1 further if they were applied
    // before the third was checked.
    EXPECT_NEAR(Min(0)[0], left[0], 1e-9);
  }
}

TEST_F(KsuiPartTransform, StepsStartFromTheLastValueOfTheirAxis) {
  PartTransformDlg& dialog = Open(PartTransformDlg::kMove);
  HWND page = Page(dialog);
  // Sends the notification an up-down control gives its parent, with any delta. Only the sign of
  // the delta counts: 1 turns 2.5 into 3.5, and -3 goes back by 1 to 2.5, not to 0.5.
  const auto step = [&](int axis, int delta) {
    NMUPDOWN change{{GetDlgItem(page, ksui::MovePage::kSpins[axis]), static_cast<UINT_PTR>(ksui::MovePage::kSpins[axis]),
                     UDN_DELTAPOS},
                    0,
                    delta};
    SendMessageW(page, WM_NOTIFY, ksui::MovePage::kSpins[axis], reinterpret_cast<LPARAM>(&change));
  };
  Type(page, ksui::MovePage::kFields[1], u"2.5");
  step(1, 1);
  EXPECT_EQ(Text(page, ksui::MovePage::kFields[1]), "3.50000");
  step(1, -3);
  EXPECT_EQ(Text(page, ksui::MovePage::kFields[1]), "2.50000");
  Type(page, ksui::MovePage::kFields[1], u"");
  ks::ui::ModalScript script;
  // A delta of 0 counts as a step up. The field is empty, so the step starts from the axis's last
  // value: 2.5 + 1 = 3.5.
  step(1, 0);
  EXPECT_EQ(script.MessageBoxes().size(), 1u) << "the empty field is warned about";
  EXPECT_EQ(Text(page, ksui::MovePage::kFields[1]), "3.50000") << "and its last value stepped";
}

TEST_F(KsuiPartTransform, TheSameRotationTwiceTurnsTwiceAndResetReturnsBoth) {
  const auto right = Min(1);
  PartTransformDlg& dialog = Open(PartTransformDlg::kRotate, {{guids[1], 0}});
  HWND page = Page(dialog);
  EXPECT_EQ(IsDlgButtonChecked(page, ksui::RotatePage::kAxisButtons[0]), BST_CHECKED);
  Click(page, ksui::RotatePage::kAxisButtons[2]);
  Type(page, ksui::RotatePage::kAngle, u"90");
  dialog.OnApply();
  const auto once = Min(1);
  dialog.OnApply();
  const auto twice = Min(1);
  // About the world's z axis: the box at x 10..14 goes to y 10..14, then to x -14..-10.
  EXPECT_NEAR(once[1], right[0], 1e-6);
  // A half turn negates the far edge, which becomes the smallest corner. The box is 4 wide, so
  // that is -(10 + 4) = -14.
  EXPECT_NEAR(twice[0], -right[0] - 4, 1e-6);
  // One Reset undoes both turns, because it returns to the state at the start of the mode and not
  // to the one before the last Apply.
  Click(dialog.GetHwnd(), PartTransformDlg::kReset);
  EXPECT_NEAR(Min(1)[0], right[0], 1e-6);
  EXPECT_NEAR(Min(1)[1], right[1], 1e-6);
  Type(page, ksui::RotatePage::kAngle, u"361");
  ks::ui::ModalScript script;
  dialog.OnApply();
  EXPECT_EQ(script.MessageBoxes().size(), 1u) << "out of -360..360";
}

TEST_F(KsuiPartTransform, PreviewMovesAndReturnsOnTheClock) {
  const auto left = Min(0);
  ks::TestClock clock;
  // Installed before the dialog opens and, being declared after the clock, removed before the
  // clock is destroyed.
  ks::ScopedClock use(clock);
  PartTransformDlg& dialog = Open(PartTransformDlg::kMove, {{guids[0], 0}});
  HWND page = Page(dialog);
  Type(page, ksui::MovePage::kFields[0], u"4");
  const uint64_t before = clock.Ticks();
  // The click returns when the preview is over. It waits on the installed clock, so the 900 ticks
  // can be counted exactly, and the part is back in its place afterwards.
  Click(page, 1000);
  EXPECT_EQ(clock.Ticks() - before, 900u);
  EXPECT_NEAR(Min(0)[0], left[0], 1e-9);
}

TEST_F(KsuiPartTransform, AModeChangeAfterInputAsksAndNoKeepsTheMode) {
  PartTransformDlg& dialog = Open(PartTransformDlg::kMove);
  HWND page = Page(dialog);
  Type(page, ksui::MovePage::kFields[0], u"6");
  {
    // The question opens inside SelectMode, so each script is set up before the call, and the
    // blocks end one script before the next begins.
    ks::ui::ModalScript script;
    std::string question;
    script.Inspect([&](HWND box) {
      question = ChildTexts(box);
      ClickButtonNamed(box, u"&No");
    });
    dialog.SelectMode(PartTransformDlg::kRotate);
    EXPECT_NE(question.find("Do you want to change the transformation mode?"), std::string::npos) << question;
  }
  EXPECT_EQ(dialog.CurrentMode(), PartTransformDlg::kMove);
  // The selection in the list has to go back too, or it would name a mode other than the page
  // shown.
  EXPECT_EQ(SendDlgItemMessageW(dialog.GetHwnd(), PartTransformDlg::kModeList, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(Text(page, ksui::MovePage::kFields[0]), "6") << "the inputs stay";
  {
    ks::ui::ModalScript script;
    script.Inspect([](HWND box) { ClickButtonNamed(box, u"&Yes"); });
    dialog.SelectMode(PartTransformDlg::kMirror);
  }
  EXPECT_EQ(dialog.CurrentMode(), PartTransformDlg::kMirror);
  EXPECT_FALSE(IsWindowVisible(page));
  EXPECT_FALSE(dialog.ApplyFlag());
  ks::ui::ModalScript none;
  dialog.SelectMode(PartTransformDlg::kFrameToFrame);
  EXPECT_EQ(dialog.CurrentMode(), PartTransformDlg::kFrameToFrame) << "nothing typed: no question";
  EXPECT_EQ(none.Unanswered(), 0);
}

TEST_F(KsuiPartTransform, MirrorNeedsAPlane) {
  const auto right = Min(1);
  PartTransformDlg& dialog = Open(PartTransformDlg::kMirror, {{guids[1], 0}});
  HWND page = Page(dialog);
  // No plane is chosen yet, so there is nothing to apply.
  dialog.OnApply();
  EXPECT_FALSE(dialog.ApplyFlag());
  Click(page, 1110);  // the YZ plane: x changes sign
  EXPECT_TRUE(dialog.ApplyFlag());
  dialog.OnApply();
  // The mirror image of x 10..14 is -14..-10, so the new smallest corner is -10 - 4 = -14.
  EXPECT_NEAR(Min(1)[0], -right[0] - 4, 1e-6);
  Click(dialog.GetHwnd(), PartTransformDlg::kReset);
  EXPECT_EQ(IsDlgButtonChecked(page, 1110), BST_UNCHECKED);
  EXPECT_NEAR(Min(1)[0], right[0], 1e-6);
}

TEST_F(KsuiPartTransform, FrameToFrameCarriesThePartsAndPicksOnlyWhenArmed) {
  const auto left = Min(0);
  const LONG far = AddFrame(u"Far", 30);
  PartTransformDlg& dialog = Open(PartTransformDlg::kFrameToFrame, {{guids[0], 0}});
  HWND page = Page(dialog);
  dialog.OnApply();
  EXPECT_FALSE(dialog.ApplyFlag()) << "the same frame twice";
  Fire(kOrbisEventPick, {ks::Variant(far)});
  EXPECT_EQ(ksui::SelectedFrameId(GetDlgItem(page, 1002)), 0) << "no pick armed";
  // Arms a single pick. The first frame picked goes into the list, releases the button and ends
  // the picking, so another pick needs another click.
  Click(page, 1108);
  EXPECT_TRUE(dialog.Picking());
  Fire(kOrbisEventPick, {ks::Variant(far)});
  EXPECT_FALSE(dialog.Picking());
  EXPECT_EQ(ksui::SelectedFrameId(GetDlgItem(page, 1002)), far);
  EXPECT_EQ(IsDlgButtonChecked(page, 1108), BST_UNCHECKED);
  EXPECT_TRUE(dialog.ApplyFlag());
  dialog.OnApply();
  // The part moves by the difference of the two origins: 30 - 0 along x.
  EXPECT_NEAR(Min(0)[0], left[0] + 30, 1e-6);
  SendMessageW(dialog.GetHwnd(), WM_COMMAND, IDOK, 0);
  EXPECT_NEAR(Min(0)[0], left[0] + 30, 1e-6);
}

TEST_F(KsuiPartTransform, FreeTransformIsForOnePartAndLogsTheMovements) {
  const LONG near = AddFrame(u"Near", 5);
  PartTransformDlg& dialog = Open(PartTransformDlg::kMove);
  {
    ks::ui::ModalScript script;
    std::string warning;
    // The text is read while the box is open, then the Return key closes it.
    script.Inspect([&](HWND box) { warning = ChildTexts(box); }).PressKey(VK_RETURN);
    dialog.SelectMode(PartTransformDlg::kFreeTransform);
    EXPECT_NE(warning.find("Free transform works on one part only."), std::string::npos) << warning;
  }
  EXPECT_EQ(dialog.CurrentMode(), PartTransformDlg::kMove) << "two parts: refused";

  dialog.SetParts({{guids[0], 0}});
  dialog.SelectMode(PartTransformDlg::kFreeTransform);
  ASSERT_EQ(dialog.CurrentMode(), PartTransformDlg::kFreeTransform);
  HWND page = Page(dialog);
  EXPECT_EQ(Text(page, ksui::FreeTransformPage::kUnitLabel), "Millimeters");
  EXPECT_FALSE(Enabled(dialog.GetHwnd(), PartTransformDlg::kReset));
  // A log line is the movement's name, its value with three decimals and a unit: degree for RotX,
  // the dialog's length unit for TransY.
  Fire(kOrbisEventPartTransformed, {ks::Variant(LONG{1}), ks::Variant(u"RotX"), ks::Variant(12.5f)});
  Fire(kOrbisEventPartTransformed, {ks::Variant(LONG{1}), ks::Variant(u"TransY"), ks::Variant(-3.0f)});
  EXPECT_EQ(Text(page, ksui::FreeTransformPage::kLog), "RotX 12.500 degree\r\nTransY -3.000 Millimeters\r\n");
  EXPECT_TRUE(Enabled(dialog.GetHwnd(), PartTransformDlg::kReset));
  EXPECT_FALSE(Enabled(dialog.GetHwnd(), PartTransformDlg::kApply));

  // The cast is valid only because the mode was asserted above: the current page is then the free
  // transform page.
  auto* free = static_cast<ksui::FreeTransformPage*>(dialog.CurrentPage());
  Fire(kOrbisEventPick, {ks::Variant(near)});
  EXPECT_EQ(free->AcceptedFrame(), 0) << "a pick while nothing is armed is ignored";
  // Unlike a pick, the right click needs no arming.
  Fire(kOrbisEventRClickOnReferenceFrame, {ks::Variant(near)});
  EXPECT_EQ(free->AcceptedFrame(), near) << "a right click on a frame selects it";
  EXPECT_EQ(Text(page, ksui::FreeTransformPage::kLog), "") << "the manipulator starts anew";
}

TEST_F(KsuiPartTransform, PartsThatNameNothingAreLeftOut) {
  // The list isn't empty, so Open doesn't replace it with the two boxes. The dialog itself drops
  // the entry, and the requested move mode isn't taken.
  PartTransformDlg& dialog = Open(PartTransformDlg::kMove, {{u"{00000000-0000-0000-0000-000000000000}", 0}});
  EXPECT_TRUE(dialog.Parts().empty());
  EXPECT_EQ(dialog.CurrentMode(), -1) << "no parts: no mode";
  dialog.SetParts({{guids[0], 0}, {u"{00000000-0000-0000-0000-000000000001}", 0}});
  EXPECT_EQ(dialog.Parts().size(), 1u);
  // SinglePart goes by the number of parts listed, 2, and not by the 1 that was found.
  EXPECT_FALSE(dialog.SinglePart()) << "two were listed";
}

TEST_F(KsuiPartTransform, ThePartMenuOpensTheDialogInTheCommandsMode) {
  ksui::PartMenu menu(control, &context);
  menu.SetSinglePart(guids[0], 0);
  menu.Refresh();
  const struct {
    LONG id;
    int mode;
  } commands[] = {{CMD_PART_TRANSFORM_TRANSLATE, PartTransformDlg::kMove}, {CMD_PART_TRANSFORM_ROTATE, PartTransformDlg::kRotate},
                  {280, PartTransformDlg::kFrameToFrame}, {279, PartTransformDlg::kMirror},
                  {281, PartTransformDlg::kFreeTransform}};
  // Nothing is typed between the commands, so no mode change asks its question and no script is
  // needed.
  for (const auto& command : commands) {
    EXPECT_TRUE(menu.Execute(command.id));
    ASSERT_NE(PartTransformDlg::Existing(), nullptr);
    EXPECT_TRUE(PartTransformDlg::Existing()->IsOpen());
    EXPECT_EQ(PartTransformDlg::Existing()->CurrentMode(), command.mode) << command.id;
  }
  // Execute returns false for a command it doesn't handle. The menu reaches the mirror page
  // through 279, which is a different command.
  EXPECT_FALSE(menu.Execute(CMD_PART_TRANSFORM_MIRROR)) << "mirror is not the part menu's";

  ksui::PartMenu tree(control, &context);
  tree.AddPart(guids[0], 0, true);
  tree.AddPart(guids[1], 0, false);
  tree.HandToTransformDialog(PartTransformDlg::Existing());
  EXPECT_EQ(PartTransformDlg::Existing()->Parts().size(), 2u) << "an open dialog takes the tree's selection";
  // Cancel closes the window but leaves the instance and its list, so the next call can show that
  // the menu's one part doesn't replace the two.
  SendMessageW(PartTransformDlg::Existing()->GetHwnd(), WM_COMMAND, IDCANCEL, 0);
  menu.HandToTransformDialog(PartTransformDlg::Existing());
  EXPECT_EQ(PartTransformDlg::Existing()->Parts().size(), 2u) << "a closed one is left alone";
}

}  // namespace
