#include "tools/fetchling/src/progress_dialog.h"

#include <string>

#include "platform/base/wintime.h"
#include "platform/base/event.h"
#include "platform/base/thread.h"
#include "platform/base/wait.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "tools/fetchling/src/cbs_callback_impl.h"
#include "tools/fetchling/src/fetchling_texts.h"
#include "tools/fetchling/src/progress_template.h"

namespace fetchling {
namespace {

ks::wstring StatusText(const ks::wstring& description, UINT percent) {
  const ks::wstring number = ks::ToUtf16(std::to_string(percent));
  if (description.empty()) return u"Downloading Component: " + number + u" % complete";
  return u"Downloading " + description + u": " + number + u" % complete";
}

}  // namespace

// The cancel event is this process's own: one named for the whole machine
// would let a cancel in one window stop every download running, and a
// signalled one stop new ones.
ProgressDialog::ProgressDialog(HINSTANCE instance, const ks::wstring* source, const ks::wstring* destination,
                               const ks::wstring* description)
    : VelDialog<ProgressDialog>(instance, kProgressTemplate, static_cast<HWND>(nullptr)),
      source_(source),
      destination_(destination),
      description_(description),
      cancel_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

ProgressDialog::~ProgressDialog() {
  if (thread_) {
    // The window goes first, so that a report the worker is sending it is
    // answered, then the worker is stopped at its next report.
    if (cancel_) SetEvent(cancel_);
    gate_.Open();
    if (m_hwnd) {
      SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
      DestroyWindow(m_hwnd);
      m_hwnd = nullptr;
    }
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
  }
  if (cancel_) CloseHandle(cancel_);
}

bool ProgressDialog::Create() {
  const ks::ui::DialogTemplateBuilder progressTemplate = ProgressTemplate();
  return CreateModelessIndirect(progressTemplate.Template());
}

void ProgressDialog::OnInitDialog() {
  bar_ = GetDlgItem(m_hwnd, kProgressBarId);
  status_ = GetDlgItem(m_hwnd, kStatusLineId);
  sourceLine_ = GetDlgItem(m_hwnd, kSourceLineId);
  job_ = DownloadJob{m_hwnd, cancel_, source_->c_str(), destination_->c_str(), &gate_};
  thread_ = CreateThread(nullptr, 0, DownloadThread, &job_, 0, nullptr);
  // Without a worker the download has failed: the timer finishes at once.
  if (!thread_) SetTimer(m_hwnd, kFinishTimer, kFinishPeriodMs, nullptr);
  AddControl(m_hwnd, static_cast<int>(kProgressNotification), &ProgressDialog::OnProgress);
  SetWindowTextW(sourceLine_, source_->c_str());
}

void ProgressDialog::OnProgress(LPARAM notification) {
  const auto* header = reinterpret_cast<const NMHDR*>(notification);
  const auto percent = static_cast<UINT>(header->idFrom);
  SendMessageW(bar_, PBM_SETPOS, percent, 0);
  SetWindowTextW(status_, StatusText(*description_, percent).c_str());
  if (percent == 100) Sleep(200);
}

void ProgressDialog::OnCancel() {
  if (asking_) return;
  asking_ = true;
  gate_.Close();
  if (MessageBoxW(m_hwnd, kQuitQuestion, kQuitTitle, MB_OKCANCEL) == IDOK && cancel_) SetEvent(cancel_);
  gate_.Open();
  asking_ = false;
}

void ProgressDialog::OnTimer(UINT_PTR id) {
  // While the question is open the timer comes again later.
  if (id == kFinishTimer && !asking_) Finish();
}

void ProgressDialog::Finish() {
  KillTimer(m_hwnd, kFinishTimer);
  DWORD code = static_cast<DWORD>(E_FAIL);
  if (thread_) {
    WaitForSingleObject(thread_, INFINITE);
    GetExitCodeThread(thread_, &code);
    CloseHandle(thread_);
    thread_ = nullptr;
  }
  result_ = static_cast<HRESULT>(code) < 0 ? kExitWindowFailed : kExitDownloaded;
  if (cancel_) CloseHandle(cancel_);
  cancel_ = nullptr;
  PostQuitMessage(0);
}

}  // namespace fetchling
