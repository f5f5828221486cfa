// The message dialog: buttons, default button, texts and details per style,
// answered by the modal script on the built-in template.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/ui/tests/framework_fixture.h"

namespace {

// Checks the message dialog while it is open. Each modal test queues steps in a ModalScript before
// the blocking call that opens the dialog; the steps run while that call waits, and its return
// value is checked afterwards. Read copies the open dialog into a Shown, which can still be
// compared once the window is gone. Buttons are packed to the right: a single one sits on control
// 104, two on 103 and 104. The last test only constructs a dialog and opens none.
struct Shown {
  std::vector<ks::wstring> buttons;  // texts of 101..104, empty when hidden
  int defaultId = 0;
  ks::wstring caption;
  ks::wstring message;
  ks::wstring details;
  int height = 0;
};

Shown Read(HWND dialog) {
  Shown shown;
  for (int id = 101; id <= 104; ++id) {
    HWND button = GetDlgItem(dialog, id);
    WCHAR text[64] = {};
    if (IsWindowVisible(button)) GetWindowTextW(button, text, 64);
    shown.buttons.emplace_back(text);
  }
  // DM_GETDEFID returns the id in the low word and a flag in the high word, so the flag has to be
  // cut off before comparing.
  shown.defaultId = LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0));
  // One buffer serves three reads, so each text is copied into the result before the next call
  // overwrites it.
  WCHAR text[600];
  GetWindowTextW(dialog, text, 600);
  shown.caption = text;
  GetDlgItemTextW(dialog, 105, text, 600);
  shown.message = text;
  GetDlgItemTextW(dialog, 100, text, 600);
  shown.details = text;
  RECT r;
  GetWindowRect(dialog, &r);
  shown.height = r.bottom - r.top;
  return shown;
}

using MessageDialog = FrameworkTest;

// A details text takes control 104 for its own button and moves the others one place left: Yes is
// 103 without details and 102 with them. The default counts from the first used button, so
// MB_DEFBUTTON2 with OK alone gives 104 + 1 = 105, which is the message text and no button.
TEST_F(MessageDialog, ButtonsDefaultAndResultFollowTheStyle) {
  struct Case {
    const char* name;
    UINT style;
    const WCHAR* details;
    std::vector<ks::wstring> buttons;
    int defaultId;
    int click;
    int result;
  };
  const Case cases[] = {
      {"OK", MB_OK, nullptr, {u"", u"", u"", u"OK"}, 104, 104, IDOK},
      {"OK/Cancel", MB_OKCANCEL, nullptr, {u"", u"", u"OK", u"Cancel"}, 103, 103, IDOK},
      {"Abort/Retry/Ignore", MB_ABORTRETRYIGNORE, nullptr, {u"", u"&Abort", u"&Retry", u"Cancel"}, 102, 102, IDABORT},
      {"Yes/No/Cancel, third default", MB_YESNOCANCEL | MB_DEFBUTTON3, nullptr, {u"", u"&Yes", u"&No", u"Cancel"}, 104, 103, IDNO},
      {"Yes/No", MB_YESNO, nullptr, {u"", u"", u"&Yes", u"&No"}, 103, 104, IDNO},
      {"Retry/Cancel", MB_RETRYCANCEL, nullptr, {u"", u"", u"&Retry", u"Cancel"}, 103, 103, IDRETRY},
      {"Yes/No with details", MB_YESNO, u"more", {u"", u"&Yes", u"&No", u"Details &>>"}, 102, 102, IDYES},
      {"OK, second default: none", MB_OK | MB_DEFBUTTON2, nullptr, {u"", u"", u"", u"OK"}, 105, 104, IDOK},
  };
  for (const Case& c : cases) {
    ks::ui::ModalScript script;
    Shown shown;
    // The lambda fills the local by reference during the call below, so the expectations on it
    // must come after that call.
    script.Inspect([&](HWND d) { shown = Read(d); }).Click(c.click);
    EXPECT_EQ(VelMessageBox(nullptr, u"Question", nullptr, c.details, c.style), c.result) << c.name;
    EXPECT_EQ(shown.buttons, c.buttons) << c.name;
    EXPECT_EQ(shown.defaultId, c.defaultId) << c.name;
    EXPECT_EQ(script.Unanswered(), 0) << c.name;
  }
}

// Escape gives IDCANCEL even for styles without a Cancel button, so a caller asking Yes or No must
// expect a third answer.
TEST_F(MessageDialog, EnterPressesTheDefaultAndEscapeCancelsWhateverTheButtons) {
  struct Case {
    UINT style;
    WPARAM key;
    int result;
  };
  const Case cases[] = {{MB_YESNO, VK_RETURN, IDYES},
                        {MB_YESNO | MB_DEFBUTTON2, VK_RETURN, IDNO},
                        {MB_YESNO, VK_ESCAPE, IDCANCEL},
                        {MB_OK, VK_ESCAPE, IDCANCEL}};
  for (const Case& c : cases) {
    ks::ui::ModalScript script;
    script.PressKey(c.key);
    EXPECT_EQ(VelMessageBoxForHwnd(nullptr, u"Sure?", u"Title", nullptr, c.style), c.result) << c.style << " " << c.key;
  }
}

TEST_F(MessageDialog, DetailsUnfoldAndFoldWithoutEndingTheDialog) {
  ks::ui::ModalScript script;
  Shown folded, unfolded, refolded;
  script.Inspect([&](HWND d) { folded = Read(d); })
      .Click(104)
      .Inspect([&](HWND d) { unfolded = Read(d); })
      .Click(104)
      .Inspect([&](HWND d) { refolded = Read(d); })
      .PressKey(VK_ESCAPE);
  // IDCANCEL can only come from the final Escape, which shows that neither click on 104 closed the
  // dialog.
  EXPECT_EQ(VelMessageBox(nullptr, u"Failed", nullptr, u"a\nb", MB_OK | MB_ICONERROR), IDCANCEL);
  EXPECT_EQ(folded.details, u"a\r\nb") << "a lone line feed becomes CR LF";
  EXPECT_EQ(folded.buttons[3], u"Details &>>");
  EXPECT_EQ(unfolded.buttons[3], u"Details &<<");
  EXPECT_GT(unfolded.height, folded.height);
  EXPECT_EQ(refolded.height, folded.height);
  EXPECT_EQ(refolded.buttons[3], u"Details &>>");
}

TEST_F(MessageDialog, TextsCaptionAndErrors) {
  ks::ui::ModalScript script;
  Shown plain, titled, fromError, withMessage;
  // The four inspect-and-escape pairs are queued up front and used in order, one for each of the
  // four calls below.
  script.Inspect([&](HWND d) { plain = Read(d); }).PressKey(VK_ESCAPE);
  script.Inspect([&](HWND d) { titled = Read(d); }).PressKey(VK_ESCAPE);
  script.Inspect([&](HWND d) { fromError = Read(d); }).PressKey(VK_ESCAPE);
  script.Inspect([&](HWND d) { withMessage = Read(d); }).PressKey(VK_ESCAPE);
  VelMessageBox(nullptr, u"Hello", nullptr, nullptr, MB_OK);
  VelMessageBox(nullptr, u"Hello", u"My title", nullptr, MB_OK);
  const VelError error(u"Disk full", u"while saving");
  VelErrorBox(nullptr, nullptr, nullptr, error, MB_OK);
  // With a message of its own, the box moves both the error's message and its details into the
  // details field, joined by CR LF.
  VelErrorBox(nullptr, u"Could not save", nullptr, error, MB_OK);
  EXPECT_EQ(plain.caption, u"Kestrane") << "the template's caption without a title";
  EXPECT_EQ(plain.message, u"Hello");
  EXPECT_EQ(titled.caption, u"My title");
  EXPECT_EQ(fromError.message, u"Disk full");
  EXPECT_EQ(fromError.details, u"") << "the error's details are not shown then";
  EXPECT_EQ(fromError.buttons[3], u"OK");
  EXPECT_EQ(withMessage.message, u"Could not save");
  EXPECT_EQ(withMessage.details, u"Disk full\r\nwhile saving");
}

TEST_F(MessageDialog, LongTextsAreCutToTheirFields) {
  const ks::wstring longText(2000, u'x');
  // Of 2000 characters 511 remain, which with the terminating null makes 512.
  VelMessageDlg dialog(static_cast<VelWinBase*>(nullptr), longText.c_str(), longText.c_str(), nullptr, MB_OK);
  EXPECT_EQ(ks::WView(dialog.GetMessageText()).size(), 511u);
}

}  // namespace
