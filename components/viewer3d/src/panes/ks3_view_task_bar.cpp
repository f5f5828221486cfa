/*
 * Shows the prompt it is given and passes clicks on the strip to the component. The repeat state
 * lives in two places, the box and the component's repeat command: creation copies the component's
 * state into the box, a click on the box carries it back, and a stop clears both. The prompt is
 * held by the dialog's control alone, so text set before the window exists is dropped. With a null
 * component the strip still shows, but its clicks do nothing.
 */
#include "components/viewer3d/src/panes/ks3_view_task_bar.h"

#include <algorithm>

#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "components/viewer3d/src/viewer_texts.h"
#include "platform/ui/button_styles.h"
#include "platform/ui/messages.h"

namespace ksviewer {

KS3_ViewTaskBar::KS3_ViewTaskBar(KS3_ViewerComponent* component, HWND parent)
    : ViewPaneDialog<KS3_ViewTaskBar>(ViewerResources(), kTemplate, parent), m_component(component) {}

void KS3_ViewTaskBar::OnInitDialog() {
  CheckDlgButton(m_hwnd, kRepeat, m_component && m_component->HasRepeatCommand() ? BST_CHECKED : BST_UNCHECKED);
  AddControl(GetDlgItem(m_hwnd, kStop), BN_CLICKED, &KS3_ViewTaskBar::OnStop);
  AddControl(GetDlgItem(m_hwnd, kRepeat), BN_CLICKED, &KS3_ViewTaskBar::OnRepeat);
  StartLayout();
}

void KS3_ViewTaskBar::SetPrompt(const ks::wstring& text) {
  if (m_hwnd) SetDlgItemTextW(m_hwnd, kPrompt, text.c_str());
}

ks::wstring KS3_ViewTaskBar::GetPrompt() const {
  if (!m_hwnd) return {};
  WCHAR text[1025] = {};
  GetDlgItemTextW(m_hwnd, kPrompt, text, 1025);
  return ks::wstring(ks::WView(text));
}

bool KS3_ViewTaskBar::IsRepeatChecked() const {
  return m_hwnd && IsDlgButtonChecked(m_hwnd, kRepeat) == BST_CHECKED;
}

void KS3_ViewTaskBar::ShowTaskBar(bool show) {
  if (!m_hwnd) return;
  StartLayout();
  if (show) {
    // A null insert-after handle equals HWND_TOP, and without SWP_NOZORDER it raises the strip
    // above its sibling windows. The size stays as it was until the layout timer fires.
    SetWindowPos(m_hwnd, nullptr, 0, kTop, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    AnimateWindow(m_hwnd, kAnimation, AW_SLIDE | AW_VER_POSITIVE);
  } else {
    SetWindowPos(m_hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
    AnimateWindow(m_hwnd, kAnimation, AW_HIDE);
  }
}

// Ends the command, then the repetition; a failure leaves the box and the
// repeat command as they were.
void KS3_ViewTaskBar::OnStop(LPARAM) {
  if (!m_component) return;
  try {
    m_component->StopCurrent();
    m_component->ClearRepeatCommand();
    CheckDlgButton(m_hwnd, kRepeat, BST_UNCHECKED);
  } catch (...) {
    m_component->ReportException(kTextVerbFailed);
  }
}

void KS3_ViewTaskBar::OnRepeat(LPARAM) {
  if (!m_component) return;
  // The box's state at the time of the click decides, so it must be read before the component is
  // changed.
  if (IsRepeatChecked())
    m_component->SetRepeatCommand();
  else
    m_component->ClearRepeatCommand();
}

void KS3_ViewTaskBar::LayOutPane(int parentWidth) {
  SetWindowPos(m_hwnd, nullptr, 2, kTop, parentWidth - 4, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  const int stopLeft = PlaceRightEdge(kStop, parentWidth - 8);
  const int repeatLeft = PlaceRightEdge(kRepeat, stopLeft - 4);
  if (HWND prompt = GetDlgItem(m_hwnd, kPrompt)) {
    RECT r{};
    GetWindowRect(prompt, &r);
    POINT topLeft{r.left, r.top};
    ScreenToClient(m_hwnd, &topLeft);
    // The prompt keeps its left edge and takes the room left over: with the repeat box starting at
    // 278 and the prompt at 6, it becomes 268 wide. In a narrow view the difference turns negative
    // and is held at 0.
    SetWindowPos(prompt, nullptr, topLeft.x, topLeft.y, std::max(repeatLeft - 4 - topLeft.x, 0),
                 r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace ksviewer
