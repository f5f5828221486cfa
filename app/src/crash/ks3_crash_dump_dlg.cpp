/*
 * Asks the user whether to send the crash report and, on Send, mails it through the installed mail
 * provider. ShowCrashReport writes the files itself and ShowCrashReportFor starts from files
 * already written; both then go through AskToSend and MailIfWritten. A failed diagnostic file does
 * not stop the question: its result is carried along and shown only after Send. The dialog only
 * decides, and the mail is put together afterwards from registry settings and whichever files
 * exist.
 */
#include "app/src/crash/ks3_crash_dump_dlg.h"

#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/src/shell/wait_cursor.h"
#include "platform/base/module.h"
#include "platform/base/resources.h"
#include "platform/base/path.h"
#include "platform/base/thread.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/ui/simple_mapi.h"
#include "utility/vel_reg_key.h"
#include "utility/vel_resource_dll.h"
#include "utility/vel_system_error.h"

namespace kestrane {
namespace {

constexpr const WCHAR* kCrashSettingsKey = u"Software\\Orvane\\InstallApps\\Kestrane Professional";
constexpr const WCHAR* kCouldNotCreate = u"The diagnostic report could not be created.";
constexpr const char kDashes[] = "------------------------------------------------------------";

ks::wstring ProductSetting(const WCHAR* name) {
  // The buffer starts zeroed and the fallback is empty text, so callers recognise a missing
  // setting by an empty result.
  VelRegKey key(HKEY_LOCAL_MACHINE, kCrashSettingsKey, KEY_READ);
  WCHAR text[1024] = {};
  key.QueryString(name, text, 1024, u"");
  return text;
}

bool IsRegularFile(const ks::wstring& path) {
  std::string local;
  struct stat info{};
  return ks::ToLocalPath(path, local) == ERROR_SUCCESS && stat(local.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Gives the name an attachment is shown under: "/tmp/KSDG_1347.xml" becomes "KSDG_1347.xml", and a
// path without a slash is returned whole.
std::string LocalFileName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void ShowCannotCreate(HRESULT failure) {
  ks::wstring text = kCouldNotCreate;
  // E_FAIL names no cause, so the plain sentence is shown; other codes get the system's text in
  // brackets.
  if (failure != E_FAIL) {
    const ks::wstring reason = VelFormatSystemError(static_cast<DWORD>(failure));
    text = u"The diagnostic report could not be created. (" + reason + u")";
  }
  MessageBoxW(nullptr, text.c_str(), u"Kestrane", MB_ICONERROR | MB_SETFOREGROUND);
}

// The question; true for Send.
bool AskToSend(const EXCEPTION_POINTERS* info, const CrashReportPaths& paths) {
  HINSTANCE texts = static_cast<HINSTANCE>(VelLoadResourceDll(u"Kestrane Professional", u"KestraneRes.dll"));
  // The module is looked up by the address of one of its own functions, so the icon is taken from
  // the binary that holds this code.
  HINSTANCE program = static_cast<HINSTANCE>(ks::ModuleHandleOf(reinterpret_cast<const void*>(&ShowCrashReport)));
  KS3_CrashDumpDlg dialog(texts, program, info, paths);
  // Any result other than IDOK, a dialog that could not be shown included, counts as not sending.
  return dialog.DoModal() == IDOK;
}

void MailIfWritten(const CrashReportPaths& paths, HRESULT written) {
  // Lives to the end of the function, so it spans the mail call as well as the error message.
  WaitCursor busy(IDC_WAIT);
  if (FAILED(written)) {
    ShowCannotCreate(written);
    return;
  }
  SendCrashReportMail(paths);
}

}  // namespace

// The paths are the dialog's own, but the exception pointers are kept only as a pointer, so they
// must outlive the dialog. ShowCrashDumpDialog can pass locals because the dialog is modal.
KS3_CrashDumpDlg::KS3_CrashDumpDlg(HINSTANCE languageModule, HINSTANCE program, const EXCEPTION_POINTERS* info,
                                   CrashReportPaths paths)
    : VelDialog<KS3_CrashDumpDlg>(languageModule, kCrashDialogTemplate, static_cast<HWND>(nullptr)),
      m_program(program),
      m_info(info),
      m_paths(std::move(paths)) {}

KS3_CrashDumpDlg::~KS3_CrashDumpDlg() {
  // WM_SETFONT does not hand the font over to the controls, so the dialog that created it deletes
  // it.
  if (m_bold) DeleteObject(m_bold);
}

void KS3_CrashDumpDlg::OnInitDialog() {
  m_headline = GetDlgItem(m_hwnd, kCrashHeadline);
  m_request = GetDlgItem(m_hwnd, kCrashRequest);
  m_icon = GetDlgItem(m_hwnd, kCrashIconControl);
  m_send = GetDlgItem(m_hwnd, kCrashSend);
  m_cancel = GetDlgItem(m_hwnd, IDCANCEL);
  // The band is the template's last control, under what it carries.
  for (HWND child = GetWindow(m_hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) m_band = child;
  auto font = reinterpret_cast<HFONT>(SendMessageW(m_hwnd, WM_GETFONT, 0, 0));
  LOGFONTW bold{};
  // Without a dialog font the remaining fields stay zero and only a height is chosen: -11 is a
  // character height of 11 pixels, about 8 points at 96 dpi (8 * 96 / 72 = 10.7).
  if (!font || !GetObjectW(font, sizeof bold, &bold)) bold.lfHeight = -11;
  bold.lfWeight = FW_BOLD;
  m_bold = CreateFontIndirectW(&bold);
  for (HWND control : {m_headline, m_request})
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_bold), FALSE);
  if (HICON icon = LoadIconW(m_program, MAKEINTRESOURCEW(kCrashIcon)))
    SendMessageW(m_icon, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
  AddControl(m_send, BN_CLICKED, &KS3_CrashDumpDlg::OnSend);
}

// Compares against the handles stored by OnInitDialog. The brush is a stock object and needs no
// deletion; null for the other controls, the request line among them, means no brush is chosen
// here.
HBRUSH KS3_CrashDumpDlg::OnCtlColorStatic(HDC, HWND control) {
  if (control == m_headline || control == m_icon || control == m_band)
    return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  return nullptr;
}

void KS3_CrashDumpDlg::OnSend(LPARAM) { EndWith(IDOK); }

ks::wstring CrashMailBody(const ks::wstring& supportPage) {
  std::string body =
      "This e-mail was created by Kestrane Professional to help Orvane diagnose an error that happened "
      "recently.\r\nIt contains no personal information and is used only to improve the product.\r\n";
  body += std::string(kDashes) + "\r\nPlease describe briefly what you were doing before the error:\r\n";
  // Ten blank lines between the two rules leave the user room to write.
  for (int i = 0; i < 10; ++i) body += "\r\n";
  body += std::string(kDashes) + "\r\nTechnical support is not given through this e-mail address. ";
  body += supportPage.empty() ? std::string("Please visit the support pages of Orvane's web site.")
                              : "For support please visit " + ks::ToUtf8(supportPage) + ".";
  body += "\r\n";
  return ks::ToUtf16(body);
}

bool SendCrashReportMail(const CrashReportPaths& paths) {
  // The function pointer comes from the provider, so the provider is held until the send call has
  // returned.
  const std::unique_ptr<ks::MailProvider> provider = ks::MailProvider::Load();
  LPMAPISENDMAIL send = provider ? provider->SendMail() : nullptr;
  if (!send) return false;
  // The MAPI structures hold plain, non-const character pointers, so these texts are named locals
  // that live until the send call returns.
  std::string subject = ks::ToUtf8(kCrashSubject);
  std::string body = ks::ToUtf8(CrashMailBody(ProductSetting(kSupportPageValue)));
  std::string name = ks::ToUtf8(kCrashRecipient);
  const ks::wstring mailbox = ProductSetting(kDiagnosticMailValue);
  std::string address = "smtp:" + ks::ToUtf8(mailbox);
  MapiRecipDesc recipient{0, MAPI_TO, name.data(), address.data(), 0, nullptr};
  std::vector<std::string> files;  // path, name, path, name
  for (const ks::wstring* path : {&paths.dump, &paths.diagnostic}) {
    // A file that was never written is left out, and the mail goes with the other one or with
    // none.
    if (!IsRegularFile(*path)) continue;
    std::string local;
    ks::ToLocalPath(*path, local);
    files.push_back(local);
    files.push_back(LocalFileName(local));
  }
  // The descriptors are filled only after the last push_back, as a growing vector moves its
  // strings and the data() pointers taken earlier could dangle. With both files, i is 0 for the
  // dump (path 0, name 1) and 2 for the diagnostic file (path 2, name 3). The position 0xFFFFFFFF
  // ties the attachment to no place in the text.
  std::vector<MapiFileDesc> attachments;
  for (size_t i = 0; i + 1 < files.size(); i += 2)
    attachments.push_back({0, 0, 0xFFFFFFFF, files[i].data(), files[i + 1].data(), nullptr});
  MapiMessage message{};
  message.lpszSubject = subject.data();
  message.lpszNoteText = body.data();
  // Count and pointer must agree: without a mailbox the recipient built above is not used at all.
  message.nRecipCount = mailbox.empty() ? 0 : 1;
  message.lpRecips = mailbox.empty() ? nullptr : &recipient;
  message.nFileCount = static_cast<ULONG>(attachments.size());
  message.lpFiles = attachments.empty() ? nullptr : attachments.data();
  // MAPI_DIALOG lets the user see and change the message before it leaves. The result is not
  // looked at, so true from this function means that a provider was called, not that the mail was
  // sent.
  send(0, 0, &message, MAPI_LOGON_UI | MAPI_DIALOG, 0);
  return true;
}

void ShowCrashReport(const EXCEPTION_POINTERS* info) {
  try {
    const CrashReportPaths paths = MakeCrashReportPaths();
    // The dump's result is not kept: only the diagnostic file decides between mail and error
    // message, and a missing dump is simply not attached.
    if (info) VelWriteMiniDump(MiniDumpNormal, GetCurrentThreadId(), paths.dump.c_str(), info);
    const HRESULT written = SaveDiagnosticFile(paths.diagnostic);
    if (AskToSend(info, paths)) MailIfWritten(paths, written);
  } catch (...) {
  }
}

void ShowCrashReportFor(const CrashReportPaths& paths, bool written) {
  try {
    // The exception belonged to another process, so there are no pointers to pass on. A false
    // "written" becomes E_FAIL and therefore the plain message.
    if (AskToSend(nullptr, paths)) MailIfWritten(paths, written ? S_OK : E_FAIL);
  } catch (...) {
  }
}

void ShowCrashDumpDialog(DWORD code) {
  // A made-up record that carries the code alone, with no address and no context. It is a local,
  // valid for as long as the modal report runs.
  EXCEPTION_RECORD record{};
  record.ExceptionCode = code;
  EXCEPTION_POINTERS pointers{&record, nullptr};
  ShowCrashReport(&pointers);
}

}  // namespace kestrane
