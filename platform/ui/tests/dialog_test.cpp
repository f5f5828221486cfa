// Dialogs from templates: modal runs answered by the script, the dialog
// keyboard, modeless dialogs, group boxes, bad templates and message boxes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_template_builder.h"
#include "platform/ui/input.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

using ks::ui::DialogTemplateBuilder;

// The command ids Proc has heard, in order. It is a global because a dialog procedure is a plain
// function that can capture nothing; the fixture empties it before each test.
std::vector<int> g_commands;

// Answering TRUE to WM_INITDIALOG leaves the first focus to the dialog manager, and FALSE at the
// end leaves other messages to its default handling. Button 10 ends the dialog with 99 instead of
// its own id, so a test can tell that the result comes from EndDialog.
INT_PTR Proc(HWND d, UINT m, WPARAM w, LPARAM) {
  if (m == WM_INITDIALOG) return TRUE;
  if (m == WM_COMMAND) {
    g_commands.push_back(LOWORD(w));
    if (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL || LOWORD(w) == 10) EndDialog(d, LOWORD(w) == 10 ? 99 : LOWORD(w));
    return TRUE;
  }
  return FALSE;
}

// OK (default), Cancel, a third button and an edit box.
DialogTemplateBuilder Sample(DWORD style = WS_POPUP | WS_CAPTION | DS_MODALFRAME) {
  // Positions and sizes are in dialog units, which depend on the font named here. The order of the
  // items is the tab order: the edit comes before OK, which the typing test relies on when it
  // presses Tab.
  DialogTemplateBuilder b(style, 0, 0, 0, 200, 100, u"Sample", 8, u"MS Shell Dlg");
  b.AddItem(ks::ui::kEditClass, u"", 20, 5, 5, 100, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  b.AddItem(ks::ui::kButtonClass, u"OK", IDOK, 10, 80, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON);
  b.AddItem(ks::ui::kButtonClass, u"Cancel", IDCANCEL, 70, 80, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  b.AddItem(ks::ui::kButtonClass, u"Other", 10, 130, 80, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  return b;
}

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override { g_commands.clear(); }
};

TEST_F(Dialogs, ModalRunsAreAnsweredByTheScript) {
  struct Case {
    const char* name;
    std::function<void(ks::ui::ModalScript&)> script;
    INT_PTR result;
  };
  const Case cases[] = {
      {"Enter presses the default button", [](auto& s) { s.PressKey(VK_RETURN); }, IDOK},
      {"Escape cancels", [](auto& s) { s.PressKey(VK_ESCAPE); }, IDCANCEL},
      {"a button click", [](auto& s) { s.Click(10); }, 99},
      {"no answer: the headless default cancels", [](auto&) {}, IDCANCEL},
  };
  for (const Case& c : cases) {
    // The script is not passed to the dialog call; it answers simply by being alive while the
    // dialog runs. A new one for each case keeps the steps of one case out of the next.
    ks::ui::ModalScript script;
    c.script(script);
    const DialogTemplateBuilder b = Sample();
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, b.Template(), nullptr, Proc, 0), c.result) << c.name;
    // No steps left means that the run used the whole script, so the dialog did not end before its
    // answer was given.
    EXPECT_EQ(script.StepsLeft(), 0u) << c.name;
  }
}

TEST_F(Dialogs, ControlsAreLaidOutInDialogUnitsAndHoldTheirTexts) {
  ks::ui::ModalScript script;
  // The step runs inside the modal loop, so it must be queued before DialogBoxIndirectParamW is
  // called. The Escape queued after it then ends the run.
  script.Inspect([](HWND d) {
    // This is OK's rectangle from the template as edges: left 10 and top 80, plus 50 by 14, gives
    // right 60 and bottom 94. MapDialogRect turns it into pixels.
    RECT expected{10, 80, 60, 94};
    MapDialogRect(d, &expected);
    RECT ok;
    GetWindowRect(GetDlgItem(d, IDOK), &ok);
    // GetWindowRect answers in screen coordinates, so the client area's origin is subtracted
    // before comparing with the template's position.
    POINT origin{0, 0};
    ClientToScreen(d, &origin);
    EXPECT_EQ(ok.left - origin.x, expected.left);
    EXPECT_EQ(ok.bottom - ok.top, expected.bottom - expected.top);
    WCHAR text[16];
    GetDlgItemTextW(d, IDCANCEL, text, 16);
    EXPECT_EQ(ks::wstring(text), u"Cancel");
    WCHAR caption[16];
    GetWindowTextW(d, caption, 16);
    EXPECT_EQ(ks::wstring(caption), u"Sample");
    // DM_GETDEFID puts the id in the low word and a flag in the high word, hence LOWORD.
    EXPECT_EQ(LOWORD(SendMessageW(d, DM_GETDEFID, 0, 0)), IDOK);
    EXPECT_EQ(GetFocus(), GetDlgItem(d, IDOK)) << "the default button takes the first focus";
  });
  script.PressKey(VK_ESCAPE);
  const DialogTemplateBuilder b = Sample();
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, b.Template(), nullptr, Proc, 0), IDCANCEL);
}

// A group box made after the text it frames lies beneath it: the text
// shows, the frame runs along the box's edges and its label sits on the top
// edge, and the rest of its face is the dialog's.
TEST_F(Dialogs, AGroupBoxFramesTheControlsAboveIt) {
  DialogTemplateBuilder b(WS_POPUP | WS_VISIBLE, 0, 0, 0, 200, 100, u"", 8, u"MS Shell Dlg");
  b.AddItem(ks::ui::kStaticClass, u"Inside", 30, 20, 30, 60, 10, WS_CHILD | WS_VISIBLE | SS_LEFT);
  b.AddItem(ks::ui::kButtonClass, u"Frame", 0xFFFF, 5, 5, 190, 90, WS_CHILD | WS_VISIBLE | BS_GROUPBOX);
  HWND d = CreateDialogIndirectParamW(nullptr, b.Template(), nullptr, Proc, 0);
  ASSERT_NE(d, nullptr);
  for (MSG msg; PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&msg);  // the paints
  // The text's template rectangle as edges: 20 + 60 = 80 and 30 + 10 = 40.
  RECT inside{20, 30, 80, 40};
  MapDialogRect(d, &inside);
  RECT frame;
  GetWindowRect(GetDlgItem(d, 0xFFFF), &frame);
  POINT origin{0, 0};
  ClientToScreen(d, &origin);
  // The frame is moved from screen to client coordinates, because GetPixel reads from the dialog's
  // client DC.
  frame = {frame.left - origin.x, frame.top - origin.y, frame.right - origin.x, frame.bottom - origin.y};
  HDC dc = GetDC(d);
  // Counts the pixels whose red part is below 80, taken as text. The right and bottom edges are
  // left out, as is usual for a RECT.
  auto darkIn = [&](const RECT& r) {
    int dark = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) dark += GetRValue(GetPixel(dc, x, y)) < 80;
    return dark;
  };
  EXPECT_GT(darkIn(inside), 10) << "the text above the group box";
  const int middle = (frame.top + frame.bottom) / 2;
  EXPECT_EQ(GetPixel(dc, frame.left, middle), GetSysColor(COLOR_BTNSHADOW));
  // The right edge of a RECT is exclusive, so right - 1 is the last column of the box and the
  // shadow line is looked for one column further in. The bottom edge below is read in the same
  // way.
  EXPECT_EQ(GetPixel(dc, frame.right - 2, middle), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetPixel(dc, (frame.left + frame.right) / 2, frame.bottom - 2), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_GT(darkIn({frame.left + 8, frame.top, frame.left + 40, frame.top + 12}), 5) << "the label";
  // This strip lies between the frame's left line and the text, 10 rows either side of the middle,
  // so neither the frame nor the text can add dark pixels to it.
  EXPECT_EQ(darkIn({frame.left + 4, middle - 10, inside.left - 2, middle + 10}), 0) << "the box's face";
  EXPECT_EQ(GetPixel(dc, frame.right - 20, middle), GetSysColor(COLOR_BTNFACE));
  ReleaseDC(d, dc);
  DestroyWindow(d);
}

TEST_F(Dialogs, TypingGoesToTheFocusedEditAndTabMovesOn) {
  ks::ui::ModalScript script;
  ks::wstring typed;
  // The input is only posted here. The dialog's own loop handles it before the next step looks at
  // the result, which is why the check needs a second Inspect. The focus is set first because the
  // keys name no window.
  script.Inspect([](HWND d) {
    SetFocus(GetDlgItem(d, 20));
    ks::ui::PostChars(nullptr, u"ab");
    ks::ui::PostKey(nullptr, VK_TAB);
  });
  script.Inspect([&](HWND d) {
    WCHAR text[16];
    GetDlgItemTextW(d, 20, text, 16);
    // The text is copied out while the dialog is open, since its controls are gone once the modal
    // call returns.
    typed = text;
    EXPECT_EQ(GetFocus(), GetDlgItem(d, IDOK));
  });
  script.Click(IDOK);
  const DialogTemplateBuilder b = Sample();
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, b.Template(), nullptr, Proc, 0), IDOK);
  EXPECT_EQ(typed, u"ab");
}

TEST_F(Dialogs, ModelessDialogsTakeKeysThroughIsDialogMessage) {
  const DialogTemplateBuilder b = Sample(WS_POPUP | WS_CAPTION | WS_VISIBLE);
  HWND d = CreateDialogIndirectParamW(nullptr, b.Template(), nullptr, Proc, 0);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(IsWindowVisible(d));
  // Enter is sent to Cancel and not to the default button OK, so the command heard shows which of
  // the two the key pressed.
  ks::ui::PostKey(GetDlgItem(d, IDCANCEL), VK_RETURN);
  MSG msg;
  // A message that IsDialogMessageW has taken is already handled and must not be dispatched again.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    if (!IsDialogMessageW(d, &msg)) DispatchMessageW(&msg);
  EXPECT_EQ(g_commands, std::vector<int>{IDCANCEL}) << "Enter on a focused push button presses it";
  EXPECT_FALSE(IsWindowVisible(d)) << "EndDialog hides a modeless dialog";
  // EndDialog only hid the window, so a modeless dialog still has to be destroyed by its creator.
  DestroyWindow(d);
}

TEST_F(Dialogs, MissingOrBrokenTemplatesFailWithMinusOne) {
  EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(200), nullptr, Proc, 0), -1);
  const std::vector<uint8_t> whole = Sample().Bytes();
  // Half of a valid template, so the reader runs out of bytes in the middle of it. The result is
  // the same -1 as for a template that is not found.
  std::vector<uint8_t> cut(whole.begin(), whole.begin() + whole.size() / 2);
  ks::ui::SetDialogTemplateFinder([&](HINSTANCE, LPCWSTR) { return cut; });
  EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(200), nullptr, Proc, 0), -1);
  ks::ui::SetDialogTemplateFinder([&](HINSTANCE, LPCWSTR) { return whole; });
  EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(200), nullptr, Proc, 0), IDCANCEL);
  // The finders hold references to cut and whole, so the finder must be removed before these
  // locals go out of scope.
  ks::ui::SetDialogTemplateFinder(nullptr);
}

TEST_F(Dialogs, ModalRunDisablesAndRestoresTheOwner) {
  HWND owner = CreateWindowExW(0, WC_DIALOG, u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ks::ui::ModalScript script;
  // Starts as true so that the false expected below can only come from the step having run and
  // found the owner disabled.
  bool ownerEnabled = true;
  script.Inspect([&](HWND) { ownerEnabled = IsWindowEnabled(owner); }).PressKey(VK_ESCAPE);
  const DialogTemplateBuilder b = Sample();
  DialogBoxIndirectParamW(nullptr, b.Template(), owner, Proc, 0);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
  DestroyWindow(owner);
}

TEST_F(Dialogs, MessageBoxesTakeScriptedOrDefaultAnswers) {
  ks::ui::ModalScript script;
  // One answer is queued for two boxes. The first takes IDNO; the second finds none left and gives
  // IDCANCEL, its third and default button. Both are recorded, but only the second counts as
  // unanswered.
  script.AnswerMessageBox(IDNO);
  EXPECT_EQ(MessageBoxW(nullptr, u"Save?", u"Kestrane", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBoxW(nullptr, u"Again?", nullptr, MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
  ASSERT_EQ(script.MessageBoxes().size(), 2u);
  EXPECT_EQ(script.MessageBoxes()[0].text, u"Save?");
  EXPECT_EQ(script.Unanswered(), 1);
}

}  // namespace
