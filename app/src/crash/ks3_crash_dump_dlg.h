// The crash report's question, KS3_CrashDumpDlg (template 278 of the
// language module, "Kestrane"): the white band (the template's last
// control, so that it lies under them) with its bold line 1006 and the
// program's icon 107 (control 1008), the bold request 1007, "&Send
// Error Report" (1009, the default) and "&Don't Send" (Escape).
//
//   kestrane::ShowCrashReport(nullptr);        // a library error: no minidump
//   kestrane::ShowCrashReportFor(paths, true);  // the reporter, files already written
//
// ShowCrashReport writes the report files first (the minidump only with
// exception pointers), so that what a fault leaves and what an error
// leaves are the same, then asks; Send mails them through the installed
// mail provider (none: a silent end) to "Orvane Diagnostic" at HKLM
// "DiagnosticMail" of the product (none set: no recipient, the mail
// program asks), with the support page HKLM "SupportPage" in the body and
// flags 9. A diagnostic file that could not be written is shown with one
// of the two "could not be created" messages instead. Headless, the
// question takes its default answer Escape: nothing is mailed. Every
// failure inside is swallowed.
#pragma once

#include "app/src/crash/diagnostic_file.h"
#include "platform/base/types.h"
#include "utility/ui/vel_dialog.h"
#include "utility/ui/vel_mini_dump.h"

namespace kestrane {

inline constexpr UINT kCrashDialogTemplate = 278;
inline constexpr UINT kCrashIcon = 107;
inline constexpr int kCrashHeadline = 1006;
inline constexpr int kCrashRequest = 1007;
inline constexpr int kCrashIconControl = 1008;
inline constexpr int kCrashSend = 1009;
inline constexpr const WCHAR* kCrashSubject = u"Kestrane Professional Error Diagnostic Report";
inline constexpr const WCHAR* kCrashRecipient = u"Orvane Diagnostic";
inline constexpr const WCHAR* kDiagnosticMailValue = u"DiagnosticMail";
inline constexpr const WCHAR* kSupportPageValue = u"SupportPage";

class KS3_CrashDumpDlg final : public VelDialog<KS3_CrashDumpDlg> {
 public:
  KS3_CrashDumpDlg(HINSTANCE languageModule, HINSTANCE program, const EXCEPTION_POINTERS* info,
                   CrashReportPaths paths);
  ~KS3_CrashDumpDlg() override;

  void OnInitDialog() override;
  HBRUSH OnCtlColorStatic(HDC dc, HWND control) override;
  void OnSend(LPARAM);

  const EXCEPTION_POINTERS* ExceptionPointers() const { return m_info; }
  const CrashReportPaths& Paths() const { return m_paths; }

 private:
  HFONT m_bold = nullptr;
  HWND m_headline = nullptr, m_request = nullptr, m_icon = nullptr, m_send = nullptr, m_cancel = nullptr;
  HWND m_band = nullptr;
  HINSTANCE m_program;
  const EXCEPTION_POINTERS* m_info;
  CrashReportPaths m_paths;
};

// The mail body with the support page's address.
ks::wstring CrashMailBody(const ks::wstring& supportPage);
// Mails the report files that exist; false when no provider or no
// MAPISendMail is installed (nothing is shown then).
bool SendCrashReportMail(const CrashReportPaths& paths);

// The whole report in this process: files written, question, mail.
void ShowCrashReport(const EXCEPTION_POINTERS* info);
// The question and the mail over files another process wrote
// (`written`: the diagnostic file was made).
void ShowCrashReportFor(const CrashReportPaths& paths, bool written);
// The crash dialog for an error code, modal, every exception inside swallowed.
void ShowCrashDumpDialog(DWORD code);

}  // namespace kestrane
