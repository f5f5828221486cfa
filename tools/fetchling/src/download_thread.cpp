/*
 * Runs one download on a worker thread. The job and its strings are only borrowed and must outlive
 * it, and the timer is armed after success and failure alike.
 */
#include "tools/fetchling/src/download_thread.h"

#include "platform/net/url_download.h"
#include "platform/ui/message_queue.h"
#include "tools/fetchling/src/cbs_callback_impl.h"

namespace fetchling {

DWORD DownloadThread(LPVOID parameter) {
  const DownloadJob& job = *static_cast<const DownloadJob*>(parameter);
  CBSCallbackImpl callback(job.dialog, job.cancel, job.gate);
  const HRESULT result = URLDownloadToFileW(nullptr, job.source, job.destination, 0, &callback);
  SetTimer(job.dialog, kFinishTimer, kFinishPeriodMs, nullptr);
  return static_cast<DWORD>(result);
}

}  // namespace fetchling
