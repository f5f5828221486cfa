/*
 * Passes download progress to the dialog and tells the downloader whether to go on. The cancel
 * event is polled after the gate and the synchronous message, so a cancel signalled during either
 * stops the download in the same call.
 */
#include "tools/fetchling/src/cbs_callback_impl.h"

#include "platform/base/wait.h"
#include "platform/com/guid.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "tools/fetchling/src/question_gate.h"

namespace fetchling {

UINT PercentOf(ULONG progress, ULONG total) {
  if (total == 0) return 0;
  // Multiplying first needs the wider type: 50,000,000 of 100,000,000 gives 5,000,000,000, too
  // large for 32 bits, before the division makes it 50.
  return static_cast<UINT>(static_cast<std::uint64_t>(progress) * 100 / total);
}

HRESULT CBSCallbackImpl::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == ks::IidOf<IBindStatusCallback>()) {
    *object = static_cast<IBindStatusCallback*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

void CBSCallbackImpl::Notify(UINT percent) const {
  NMHDR header{dialog_, percent, kProgressNotification};
  SendMessageW(dialog_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
}

HRESULT CBSCallbackImpl::OnProgress(ULONG progress, ULONG progressMax, ULONG, const WCHAR*) {
  if (gate_) gate_->WaitWhileClosed();
  const UINT percent = PercentOf(progress, progressMax);
  Notify(percent);
  if (WaitForSingleObject(cancel_, 0) == WAIT_OBJECT_0) {
    Notify(percent);
    return E_ABORT;
  }
  return S_OK;
}

}  // namespace fetchling
