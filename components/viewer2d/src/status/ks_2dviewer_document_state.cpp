#include "components/viewer2d/src/status/ks_2dviewer_document_state.h"

#include "platform/ui/message_queue.h"
#include "utility/vel_com_error.h"

namespace ks2dviewer {

void KS_2DViewerDocumentState::SetDocumentModified(bool modified) {
  if (m_descriptor) m_descriptor->m_modified = modified;
  if (HWND window = DocumentStateWindow()) SetTimer(window, kRefreshTimer, kRefreshDelay, nullptr);
}

bool KS_2DViewerDocumentState::IsDocumentModified() const { return m_descriptor && m_descriptor->m_modified; }

bool KS_2DViewerDocumentState::OnDocumentStateTimer(UINT_PTR id) {
  if (id != kRefreshTimer) return false;
  if (HWND window = DocumentStateWindow()) KillTimer(window, kRefreshTimer);
  try {
    RefreshInterfaceState();
  } catch (const VelComError&) {
    // A host without the callback face has no command bars to refresh; the
    // tick runs inside a window procedure, which nothing may leave by an exception.
  }
  return true;
}

}  // namespace ks2dviewer
