// The suite's message box: a message with an icon, up to three standard
// buttons chosen by the message-box style bits, and optional details in a
// box that unfolds under a "Details" button. Texts come from the resource
// module "VelWin32Res.dll" of the UI language, with English defaults; its
// dialog 200 is used when the module has it, else a built-in template.
//
//   int answer = VelMessageBox(&frame, u"Save the changes?", nullptr, nullptr, MB_YESNO | MB_ICONQUESTION);
//   VelErrorBox(&frame, nullptr, nullptr, error, MB_ICONERROR);   // the error's message
//   VelMessageDlg(&frame, u"Saving failed", nullptr, VelComError::WithErrorInfo(hr), MB_ICONERROR).DoModal();
//
// From an error source, with a message given the message is shown and the
// source's texts become the details; without one the source's text is the
// message. A VelError's details are its message, then CR LF and its own
// details when these say something else. A COM error's or an IKSError's
// text (the code's system text, or its Title) is followed directly by its
// description when it has one.
// Results are IDOK, IDCANCEL, IDABORT, IDRETRY, IDYES, IDNO; Escape and
// the close box give IDCANCEL whatever buttons are shown.
#pragma once

#include <memory>

#include "results/iks_error.h"
#include "utility/vel_com_error.h"
#include "utility/vel_error.h"
#include "utility/vel_res_module.h"
#include "utility/ui/vel_dialog.h"

class VelMessageDlg : public VelDialog<VelMessageDlg> {
 public:
  // Control ids of dialog 200.
  static constexpr int kDetailsBox = 100;
  static constexpr int kButton1 = 101;
  static constexpr int kButton4 = 104;
  static constexpr int kMessage = 105;
  static constexpr int kIcon = 106;
  static constexpr int kSeparator = 107;
  static constexpr int kTextLength = 255;
  static constexpr int kMessageLength = 512;
  static constexpr int kTitleLength = 259;

  VelMessageDlg(VelWinBase* parent, const WCHAR* message, const WCHAR* title, const WCHAR* details, UINT style);
  VelMessageDlg(VelWinBase* parent, const WCHAR* message, const WCHAR* title, const VelError& error, UINT style);
  VelMessageDlg(VelWinBase* parent, const WCHAR* message, const WCHAR* title, const VelComError& error, UINT style);
  VelMessageDlg(VelWinBase* parent, const WCHAR* message, const WCHAR* title, IKSError& error, UINT style);
  VelMessageDlg(HWND parent, const WCHAR* message, const WCHAR* title, const WCHAR* details, UINT style);

  // Loads the button texts (module text or default) and stores the title
  // and message, each cut to its field.
  void LoadTexts(const WCHAR* title, const WCHAR* message);
  // Stores the details with each lone line feed made carriage return + line feed.
  void SetDetails(const WCHAR* text);
  int DoModal() override;
  void OnInitDialog() override;

  const ks::wstring& GetDetails() const { return m_details; }
  const WCHAR* GetMessageText() const { return m_message; }
  bool IsExpanded() const { return m_expanded; }

 private:
  enum Text { kOk, kCancel, kYes, kNo, kRetry, kAbort, kDetailsFolded, kDetailsUnfolded, kTextCount };

  void Build(const WCHAR* message, const WCHAR* title, UINT style);
  // An error text and its description, as the COM error forms show them.
  void BuildFromError(const WCHAR* message, const WCHAR* title, const ks::wstring& text,
                      const ks::wstring& description, UINT style);
  void ToggleDetails();
  void SetUpButtons();
  void GiveRole(int button, Text text, int result);
  void OnButton(int button);
  void OnButton1(LPARAM) { OnButton(0); }
  void OnButton2(LPARAM) { OnButton(1); }
  void OnButton3(LPARAM) { OnButton(2); }
  void OnButton4(LPARAM);

  VelResModule m_resources;
  WCHAR m_texts[kTextCount][kTextLength]{};
  WCHAR m_message[kMessageLength]{};
  WCHAR m_title[kTitleLength]{};
  UINT m_style = 0;
  ks::wstring m_details;
  bool m_expanded = true;
  int m_heightChange = 0;
  bool m_detailsPresent = false;
  int m_results[4] = {-1, -1, -1, -1};
};

int VelMessageBox(VelWinBase* parent, const WCHAR* message, const WCHAR* title, const WCHAR* details, UINT style);
int VelErrorBox(VelWinBase* parent, const WCHAR* message, const WCHAR* title, const VelError& error, UINT style);
int VelMessageBoxForHwnd(HWND parent, const WCHAR* message, const WCHAR* title, const WCHAR* details, UINT style);
