#include "ui/src/pickers/transparency_dialog.h"

#include "platform/ui/message_queue.h"
#include "platform/ui/trackbar.h"
#include "platform/ui/window.h"
#include "ui/src/settings/ksui_settings.h"

namespace ksui {

TransparencyDlg::TransparencyDlg(HWND owner, float transparency)
    : VelDialog<TransparencyDlg>(UiResourceModule(), kTemplate, owner), m_value(transparency) {}

void TransparencyDlg::OnInitDialog() {
  m_slider = GetDlgItem(m_hwnd, kSlider);
  AddControl(m_slider, TB_ENDTRACK, &TransparencyDlg::OnTrack);
  AddControl(m_slider, TB_THUMBTRACK, &TransparencyDlg::OnTrack);
  SendMessageW(m_slider, TBM_SETRANGE, FALSE, MAKELONG(0, 100));
  SendMessageW(m_slider, TBM_SETPAGESIZE, 0, 10);
  SendMessageW(m_slider, TBM_SETTICFREQ, 10, 0);
  SendMessageW(m_slider, TBM_SETPOS, TRUE, static_cast<LPARAM>(static_cast<int>(m_value * 100)));
}

void TransparencyDlg::OnTrack(LPARAM) {
  m_value = static_cast<float>(SendMessageW(m_slider, TBM_GETPOS, 0, 0)) * 0.01f;
}

}  // namespace ksui
