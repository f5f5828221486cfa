/*
 * Builds a dialog template in memory from a message box type and runs it modally until a button is
 * answered. ShowMessageBoxOnScreen picks the answers, sizes everything in dialog units and passes
 * a Box on its own stack to BoxProc, which keeps the pointer in the window's user data and ends
 * the dialog with the id of an offered answer. If the dialog fails, the type's default button is
 * the result.
 */
#include "platform/ui/x11/src/screen_message_box.h"

#include <algorithm>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/dialog_template_builder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui::x11 {
namespace {

struct Answer {
  int id;
  const char16_t* label;
};

// The buttons of each type, in their order on the box.
std::vector<Answer> AnswersOf(UINT type) {
  // Any type not listed gets a lone OK, so the list is never empty; the default index and
  // EscapeAnswer count on that.
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, u"&Abort"}, {IDRETRY, u"&Retry"}, {IDIGNORE, u"&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, u"&Yes"}, {IDNO, u"&No"}, {IDCANCEL, u"Cancel"}};
    case MB_YESNO: return {{IDYES, u"&Yes"}, {IDNO, u"&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, u"&Retry"}, {IDCANCEL, u"Cancel"}};
    default: return {{IDOK, u"OK"}};
  }
}

// Dialog units: a character is 4 wide and 8 high.
constexpr short kMargin = 10;
constexpr short kLineHeight = 8;
constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;
constexpr short kButtonGap = 6;
constexpr short kMaxTextWidth = 400;

// Gives at least one line: an empty text yields one empty line, and "a\n" yields "a" and an empty
// one. The views point into the caller's text and must not outlive it.
std::vector<ks::wstring_view> LinesOf(ks::wstring_view text) {
  std::vector<ks::wstring_view> lines;
  for (;;) {
    const size_t end = text.find(u'\n');
    lines.push_back(text.substr(0, end));
    if (end == ks::wstring_view::npos) return lines;
    text.remove_prefix(end + 1);
  }
}

// The answer Escape and the close request give: Cancel where the box has
// it, the only button of an OK box, none otherwise.
int EscapeAnswer(const std::vector<Answer>& answers) {
  for (const Answer& a : answers)
    if (a.id == IDCANCEL) return IDCANCEL;
  // With Yes and No alone the result is 0, which makes BoxProc ignore Escape and the close
  // request.
  return answers.size() == 1 ? answers.front().id : 0;
}

struct Box {
  std::vector<Answer> answers;
  int defaultAnswer;
};

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(dialog, GWLP_USERDATA, l);
    // The focus on the default button, which Enter then presses.
    SetFocus(GetDlgItem(dialog, reinterpret_cast<const Box*>(l)->defaultAnswer));
    // FALSE tells the dialog manager to leave the focus where it was just set.
    return FALSE;
  }
  const auto* box = reinterpret_cast<const Box*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
  // Messages that come before WM_INITDIALOG find no Box yet.
  if (!box) return FALSE;
  if (message == WM_CLOSE) {
    if (const int answer = EscapeAnswer(box->answers)) EndDialog(dialog, answer);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  int id = LOWORD(w);
  // The dialog manager sends IDCANCEL for Escape even when the box has no such button. An OK box
  // turns it into IDOK; a Yes/No box into 0, which matches no answer below.
  if (id == IDCANCEL) id = EscapeAnswer(box->answers);
  for (const Answer& a : box->answers)
    if (a.id == id) {
      EndDialog(dialog, id);
      return TRUE;
    }
  return FALSE;
}

}  // namespace

int ShowMessageBoxOnScreen(HWND owner, ks::wstring_view text, ks::wstring_view caption, UINT type) {
  Box box{AnswersOf(type), 0};
  // The default button's number sits in bits 8 to 11: MB_DEFBUTTON2 (0x100) gives index 1. A
  // number beyond the last button is held to the last one, so 3 on a two-button box becomes 1.
  const size_t defaultIndex = std::min<size_t>((type & MB_DEFMASK) >> 8, box.answers.size() - 1);
  box.defaultAnswer = box.answers[defaultIndex].id;
  const std::vector<ks::wstring_view> lines = LinesOf(text);
  size_t widest = 0;
  for (ks::wstring_view line : lines) widest = std::max(widest, line.size());
  const auto buttons = static_cast<short>(box.answers.size());
  const short buttonsWidth = static_cast<short>(buttons * kButtonWidth + (buttons - 1) * kButtonGap);
  // Four units a character and 8 to spare, but no narrower than the row of buttons. "Save?" needs
  // 28, while OK and Cancel need 2 * 50 + 6 = 106, so the text is 106 and the box 126 wide.
  const auto textWidth = static_cast<short>(std::min<size_t>(std::max<size_t>(widest * 4 + 8, buttonsWidth), kMaxTextWidth));
  const auto textHeight = static_cast<short>(lines.size() * kLineHeight);
  const short width = static_cast<short>(textWidth + 2 * kMargin);
  // The three margins lie above the text, between text and buttons, and below the buttons.
  const short height = static_cast<short>(textHeight + kButtonHeight + 3 * kMargin);
  DialogTemplateBuilder b(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME | DS_CENTER | DS_SETFOREGROUND,
                          0, 0, 0, width, height, caption, 8, u"MS Shell Dlg");
  b.AddItem(kStaticClass, text, 0xFFFF, kMargin, kMargin, textWidth, textHeight, WS_CHILD | WS_VISIBLE | SS_LEFT);
  short x = static_cast<short>((width - buttonsWidth) / 2);
  const short y = static_cast<short>(height - kMargin - kButtonHeight);
  for (size_t i = 0; i < box.answers.size(); ++i) {
    const DWORD kind = i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    b.AddItem(kButtonClass, box.answers[i].label, static_cast<WORD>(box.answers[i].id), x, y, kButtonWidth,
              kButtonHeight, WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind);
    x = static_cast<short>(x + kButtonWidth + kButtonGap);
  }
  // Box and the template builder stay alive throughout, because this call returns only when the
  // dialog has ended.
  const INT_PTR answer = DialogBoxIndirectParamW(nullptr, b.Template(), owner, BoxProc, reinterpret_cast<LPARAM>(&box));
  // Zero or less means that the dialog could not be run, as the ids offered are all positive.
  return answer > 0 ? static_cast<int>(answer) : DefaultMessageBoxButton(type);
}

}  // namespace ks::ui::x11
