/*
 * Shows a message box with up to four buttons and a details pane that can be folded away. The
 * constructors gather texts and style into members; DoModal creates the dialog from the resource
 * module or a built-in template, and OnInitDialog then fills the controls and gives the buttons
 * their roles. A click on an answer button ends the dialog with the result stored for that button.
 * The free functions at the end build and show a dialog in one call.
 */
#include "utility/ui/vel_message_dlg.h"

#include <algorithm>

#include "platform/ui/cursor_icon.h"
#include "platform/ui/dialog_template_builder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

constexpr UINT kDialogId = 200;
constexpr const WCHAR* kResourceFile = u"VelWin32Res.dll";

struct TextSource {
  UINT id;
  const WCHAR* text;
};
// The order must match the Text values: LoadTexts fills m_texts by position here, and GiveRole
// reads it by Text. The resource ids themselves need not be in sequence.
constexpr TextSource kTextSources[] = {{104, u"OK"},     {105, u"Cancel"},       {106, u"&Yes"},
                                       {107, u"&No"},    {108, u"&Retry"},       {112, u"&Abort"},
                                       {109, u"Details &>>"}, {110, u"Details &<<"}};

// Copies what fits and terminates it: with length 4, "Hello" becomes "Hel". The length must be at
// least 1, or length - 1 wraps around.
void CopyCut(WCHAR* target, size_t length, const WCHAR* text) {
  const ks::wstring_view view = ks::WView(text);
  const size_t count = std::min(view.size(), length - 1);
  std::copy_n(view.data(), count, target);
  target[count] = 0;
}

// The dialog of 253 x 133 dialog units that stands in for dialog 200.
ks::ui::DialogTemplateBuilder BuiltInTemplate() {
  using ks::ui::kButtonClass;
  using ks::ui::kEditClass;
  using ks::ui::kStaticClass;
  // The item ids have to agree with the control constants used below, and the four buttons need
  // consecutive ids because code addresses them as kButton1 + i.
  ks::ui::DialogTemplateBuilder b(0x80C808C8, 0, 0, 0, 253, 133, u"Kestrane", 8, u"MS Shell Dlg");
  b.AddItem(kStaticClass, u"", 106, 13, 8, 20, 20, 0x50000003);
  b.AddItem(kStaticClass, u"Message\n2\n3", 105, 45, 8, 201, 25, 0x50020000);
  b.AddItem(kButtonClass, u"Button1", 101, 40, 39, 50, 14, 0x40010000);
  b.AddItem(kButtonClass, u"Button2", 102, 92, 39, 50, 14, 0x40010000);
  b.AddItem(kButtonClass, u"Button3", 103, 144, 39, 50, 14, 0x40010000);
  b.AddItem(kButtonClass, u"Button4", 104, 196, 39, 50, 14, 0x40010000);
  b.AddItem(kEditClass, u"", 100, 5, 68, 241, 58, 0x50210844, 0x200);
  b.AddItem(kStaticClass, u"", 107, 5, 59, 241, 1, 0x50000010, 0x20000);
  return b;
}

LPCWSTR IconFor(UINT style) {
  // The icon sits in the second hex digit of the style: 0x31 gives the exclamation mark. A style
  // without an icon gets the asterisk too.
  switch (style & 0xF0) {
    case 0x10: return IDI_HAND;
    case 0x20: return IDI_QUESTION;
    case 0x30: return IDI_EXCLAMATION;
    default: return IDI_ASTERISK;
  }
}

}  // namespace

VelMessageDlg::VelMessageDlg(VelWinBase* parent, const WCHAR* message, const WCHAR* title, const WCHAR* details,
                             UINT style)
    : VelDialog<VelMessageDlg>(nullptr, kDialogId, parent), m_resources(kResourceFile) {
  Build(message, title, style);
  if (details) SetDetails(details);
}

VelMessageDlg::VelMessageDlg(VelWinBase* parent, const WCHAR* message, const WCHAR* title, const VelError& error,
                             UINT style)
    : VelDialog<VelMessageDlg>(nullptr, kDialogId, parent), m_resources(kResourceFile) {
  // With a message of the caller's own, the error text moves to the details; without one, the
  // error text becomes the message and no details are set.
  if (message) {
    Build(message, title, style);
    ks::wstring details(ks::WView(error.GetMessage()));
    const ks::wstring_view own = ks::WView(error.GetDetails());
    // Added only when it differs from the error message, so the same text does not appear twice.
    if (!own.empty() && own != details) {
      details += u"\r\n";
      details += own;
    }
    SetDetails(details.c_str());
  } else {
    Build(error.GetMessage(), title, style);
  }
}

VelMessageDlg::VelMessageDlg(VelWinBase* parent, const WCHAR* message, const WCHAR* title, const VelComError& error,
                             UINT style)
    : VelDialog<VelMessageDlg>(nullptr, kDialogId, parent), m_resources(kResourceFile) {
  BuildFromError(message, title, error.ErrorMessage(), error.Description(), style);
}

VelMessageDlg::VelMessageDlg(VelWinBase* parent, const WCHAR* message, const WCHAR* title, IKSError& error,
                             UINT style)
    : VelDialog<VelMessageDlg>(nullptr, kDialogId, parent), m_resources(kResourceFile) {
  ks::Bstr errorTitle, description;
  error.get_Title(errorTitle.Out());
  error.get_Description(description.Out());
  BuildFromError(message, title, errorTitle.Str(), description.Str(), style);
}

// Without a message, text becomes the main message and description alone the details. With one,
// both go to the details, joined with no separator, so any spacing must come from the strings.
void VelMessageDlg::BuildFromError(const WCHAR* message, const WCHAR* title, const ks::wstring& text,
                                   const ks::wstring& description, UINT style) {
  ks::wstring details;
  if (message) {
    Build(message, title, style);
    details = text;
  } else {
    Build(text.c_str(), title, style);
  }
  details += description;
  if (!details.empty()) SetDetails(details.c_str());
}

VelMessageDlg::VelMessageDlg(HWND parent, const WCHAR* message, const WCHAR* title, const WCHAR* details, UINT style)
    : VelDialog<VelMessageDlg>(nullptr, kDialogId, parent), m_resources(kResourceFile) {
  Build(message, title, style);
  if (details) SetDetails(details);
}

void VelMessageDlg::Build(const WCHAR* message, const WCHAR* title, UINT style) {
  m_style = style;
  LoadTexts(title, message);
}

void VelMessageDlg::LoadTexts(const WCHAR* title, const WCHAR* message) {
  for (int i = 0; i < kTextCount; ++i)
    m_resources.LoadString(m_texts[i], kTextLength, kTextSources[i].id, kTextSources[i].text);
  // -1 marks a button without an answer; SetUpButtons overwrites it for the buttons it uses.
  std::fill(std::begin(m_results), std::end(m_results), -1);
  if (title) CopyCut(m_title, kTitleLength, title);
  if (message) CopyCut(m_message, kMessageLength, message);
}

void VelMessageDlg::SetDetails(const WCHAR* text) {
  m_details.clear();
  const ks::wstring_view view = ks::WView(text);
  for (size_t i = 0; i < view.size(); ++i) {
    // Edit controls break lines at CR LF, so a lone line feed gains a carriage return: "a\nb"
    // becomes "a\r\nb", while an existing "\r\n" stays as it is.
    if (view[i] == u'\n' && (i == 0 || view[i - 1] != u'\r')) m_details += u'\r';
    m_details += view[i];
  }
}

// Tries dialog 200 of the loaded module first; DialogBoxParamW reports failure as -1, the same
// value result starts with, so both cases lead to the built-in template.
int VelMessageDlg::DoModal() {
  m_ended = false;
  int result = -1;
  if (m_resources.IsLoaded())
    result = static_cast<int>(DialogBoxParamW(m_resources.Handle(), MAKEINTRESOURCEW(kDialogId), m_parentHwnd,
                                              DialogProc, reinterpret_cast<LPARAM>(this)));
  // A module without dialog 200 shows the built-in one, as a missing module does.
  if (result == -1) {
    const ks::ui::DialogTemplateBuilder built = BuiltInTemplate();
    result = DoModalIndirect(built.Template());
  }
  m_ended = true;
  return result;
}

void VelMessageDlg::OnInitDialog() {
  // Must be known before ToggleDetails and SetUpButtons, which both use it to decide what the
  // fourth button is for.
  m_detailsPresent = !m_details.empty();
  if (m_detailsPresent) SetDlgItemTextW(m_hwnd, kDetailsBox, m_details.c_str());
  if (m_title[0]) SetWindowTextW(m_hwnd, m_title);
  SendDlgItemMessageW(m_hwnd, kIcon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IconFor(m_style))), 0);
  SetDlgItemTextW(m_hwnd, kMessage, m_message);
  ToggleDetails();
  SetUpButtons();
  const Handler handlers[] = {&VelMessageDlg::OnButton1, &VelMessageDlg::OnButton2, &VelMessageDlg::OnButton3,
                              &VelMessageDlg::OnButton4};
  // Done here because the button windows do not exist before the dialog is created.
  for (int i = 0; i < 4; ++i) AddControl(GetDlgItem(m_hwnd, kButton1 + i), BN_CLICKED, handlers[i]);
}

void VelMessageDlg::ToggleDetails() {
  RECT separator, dialog;
  if (!GetWindowRect(GetDlgItem(m_hwnd, kSeparator), &separator) || !GetWindowRect(m_hwnd, &dialog)) return;
  if (m_expanded) {
    // Negative, as the separator lies above the dialog's bottom edge: top 300 and bottom 420 give
    // -120. The next call flips the sign, so unfolding adds back the same 120 pixels.
    m_heightChange = separator.top - dialog.bottom;
    m_expanded = false;
  } else {
    m_heightChange = -m_heightChange;
    m_expanded = true;
  }
  SetWindowPos(m_hwnd, nullptr, 0, 0, dialog.right - dialog.left, dialog.bottom - dialog.top + m_heightChange,
               SWP_NOMOVE | SWP_NOZORDER);
  if (m_detailsPresent) SetDlgItemTextW(m_hwnd, kButton4, m_texts[m_expanded ? kDetailsUnfolded : kDetailsFolded]);
}

// Labels and shows a button and stores what a click on it returns. The button must lie between
// kButton1 and kButton4, since its distance from kButton1 is the index into m_results.
void VelMessageDlg::GiveRole(int button, Text text, int result) {
  HWND control = GetDlgItem(m_hwnd, button);
  SetWindowTextW(control, m_texts[text]);
  ShowWindow(control, SW_SHOW);
  m_results[button - kButton1] = result;
}

void VelMessageDlg::SetUpButtons() {
  // With details the fourth button becomes the toggle and the answers shift one place left. Three
  // answers plus the toggle fill all four buttons.
  const int rightmost = m_detailsPresent ? kButton4 - 1 : kButton4;
  if (m_detailsPresent) GiveRole(kButton4, kDetailsFolded, -1);
  struct Role {
    Text text;
    int result;
  };
  std::vector<Role> roles;  // right to left
  switch (m_style & 0xF) {
    case MB_OKCANCEL: roles = {{kCancel, IDCANCEL}, {kOk, IDOK}}; break;
    case MB_ABORTRETRYIGNORE: roles = {{kCancel, IDCANCEL}, {kRetry, IDRETRY}, {kAbort, IDABORT}}; break;
    case MB_YESNOCANCEL: roles = {{kCancel, IDCANCEL}, {kNo, IDNO}, {kYes, IDYES}}; break;
    case MB_YESNO: roles = {{kNo, IDNO}, {kYes, IDYES}}; break;
    case MB_RETRYCANCEL: roles = {{kCancel, IDCANCEL}, {kRetry, IDRETRY}}; break;
    // Plain OK, and also any button set not listed above.
    default: roles = {{kOk, IDOK}};
  }
  const int count = static_cast<int>(roles.size());
  for (int i = 0; i < count; ++i) GiveRole(rightmost - i, roles[i].text, roles[i].result);
  const int leftmost = rightmost - count + 1;
  const UINT defaultBits = m_style & 0xF00;
  // The default button is counted from the leftmost answer: MB_YESNO without details puts Yes on
  // button 3 and No on button 4, so 0x100 selects 3 + 1, the No button. Values above 0x300 fall
  // back to the first button.
  const int defaultId = defaultBits <= 0x300 ? leftmost + static_cast<int>(defaultBits >> 8) : kButton1;
  SendMessageW(m_hwnd, DM_SETDEFID, static_cast<WPARAM>(defaultId), 0);
}

void VelMessageDlg::OnButton(int index) {
  if (m_ended) return;
  // Set before EndDialog, so a further click during closing is ignored and the destructor does not
  // end the dialog again.
  m_ended = true;
  EndDialog(m_hwnd, m_results[index]);
}

// Serves as the details toggle, which keeps the dialog open, or as an ordinary answer with index
// 3.
void VelMessageDlg::OnButton4(LPARAM) {
  if (m_detailsPresent) ToggleDetails();
  else OnButton(3);
}

// Blocks until the dialog closes and returns the id of the chosen answer, such as IDOK, or -1 if
// neither template could be shown.
int VelMessageBox(VelWinBase* parent, const WCHAR* message, const WCHAR* title, const WCHAR* details, UINT style) {
  VelMessageDlg dialog(parent, message, title, details, style);
  return dialog.DoModal();
}

// A null message is allowed: the error's own text is then shown as the message.
int VelErrorBox(VelWinBase* parent, const WCHAR* message, const WCHAR* title, const VelError& error, UINT style) {
  VelMessageDlg dialog(parent, message, title, error, style);
  return dialog.DoModal();
}

// For callers that have a bare window handle instead of a VelWinBase parent.
int VelMessageBoxForHwnd(HWND parent, const WCHAR* message, const WCHAR* title, const WCHAR* details, UINT style) {
  VelMessageDlg dialog(parent, message, title, details, style);
  return dialog.DoModal();
}
