// The component's side of its command bar: made at the top of the window,
// its height for the layout, the end of the command begun from it, and
// the refreshes after members, loads and task-mode changes.
#include "components/viewer3d/src/commandbar/ks3_command_bar.h"
#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_anchor.h"

namespace ksviewer {

void KS3_ViewerComponent::CreateCommandBar() {
  m_commandBar = std::make_unique<KS3_CommandBar>(this, this);
  m_commandBar->Create();
  MoveWindow(m_commandBar->GetHwnd(), 0, 0, GetClientWidth(), m_commandBar->GetHeight(), FALSE);
  m_commandBar->Anchor(VelAnchor::kLeft | VelAnchor::kTop | VelAnchor::kRight, 0);
  AddObserver(m_commandBar.get());
  m_commandBar->Show(SW_SHOW, false);
}

int KS3_ViewerComponent::BarHeight() const { return m_commandBar ? m_commandBar->GetHeight() : 0; }

// The mark of the command begun from the bar.
void KS3_ViewerComponent::EndBarCommand() {
  if (!m_commandBar) return;
  try {
    m_commandBar->EndCommand();
  } catch (...) {
    // The mark is cleared whatever the bar answers.
  }
}

void KS3_ViewerComponent::RefreshBar() {
  if (!m_commandBar || !m_commandBar->GetToolsBar()) return;
  try {
    m_commandBar->UpdateAll();
  } catch (...) {
    // The bar shows the states it had.
  }
}

void KS3_ViewerComponent::EnableBar(bool enable) {
  if (!m_commandBar || !m_commandBar->GetToolsBar()) return;
  try {
    m_commandBar->EnableAll(enable);
  } catch (...) {
    // The bar stays as it was.
  }
}

}  // namespace ksviewer
