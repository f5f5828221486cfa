// The component's view-command runner: the command table, starting,
// ending and aborting the one running command, the control's picks,
// button-ups and completed markups handed to it, the states the command
// bar asks for, the repeat after a completed markup (timer 1012), the
// interface update's timer (1004), stopping what runs, and the task bar
// and results pane that show the commands' texts.
#include "components/viewer3d/src/commands/ks3_view_command.h"
#include "components/viewer3d/src/commands/markup_result_text.h"
#include "components/viewer3d/src/commands/view_command_table.h"
#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "components/viewer3d/src/panes/ks3_view_measurements.h"
#include "components/viewer3d/src/panes/ks3_view_task_bar.h"
#include "components/viewer3d/src/viewer_texts.h"
#include "platform/ui/window.h"
#include "viewer3d/iorbis.h"

namespace ksviewer {
namespace {

constexpr UINT kPromptStopped = 500;
constexpr UINT kRepeatDelay = 100;

}  // namespace

void KS3_ViewerComponent::BuildCommandTable() {
  m_commandTable.clear();
  AddViewCommandRows(m_commandTable);
}

void KS3_ViewerComponent::CreateCommand(int commandId) {
  const auto row = m_commandTable.find(commandId);
  if (row == m_commandTable.end()) {
    FinishCommand();
    EndBarCommand();
    return;
  }
  // The command being replaced goes before the new one starts.
  KS3_ViewCommand* made = row->second(this, commandId);
  if (made != m_runningCommand.get()) m_runningCommand.reset(made);
  if (!m_runningCommand) return;
  m_runningCommand->SetContext(GetApplication(), this);
  m_runningCommand->AddObserver(this);
}

void KS3_ViewerComponent::RunCommand(int commandId) {
  CreateCommand(commandId);
  if (!m_runningCommand) return;
  if (m_runningCommand->Start()) {
    FinishCommand();
    EndBarCommand();
    return;
  }
  ShowTaskBar(true);
}

void KS3_ViewerComponent::FinishCommand() {
  m_runningCommand.reset();
  ShowTaskBar(false);
  NotifyHost();
}

void KS3_ViewerComponent::AbortCommand() {
  if (!m_runningCommand) return;
  FinishCommand();
  EndBarCommand();
}

void KS3_ViewerComponent::OnCommandPick(LONG pickId) {
  if (!m_runningCommand || !m_runningCommand->OnPick(pickId)) return;
  FinishCommand();
  EndBarCommand();
}

void KS3_ViewerComponent::OnCommandButtonUp() {
  if (!m_runningCommand || m_runningCommand->OnLeftButtonUp()) return;
  FinishCommand();
  EndBarCommand();
}

void KS3_ViewerComponent::OnCommandMarkup(IUnknown* markup) {
  if (!m_runningCommand) return;
  if (m_runningCommand->OnMarkupComplete(markup)) {
    FinishCommand();
    const ks::wstring text = MarkupResultText(markup);
    if (m_resultsPane) {
      m_resultsPane->SetText(text.c_str());
      m_resultsPane->ShowPane(true);
    }
  }
  if (m_repeatCommand != 0)
    ArmTimer(kRepeatCommandTimer, kRepeatDelay);
  else
    EndBarCommand();
}

KS3_ViewCommandState KS3_ViewerComponent::GetCommandState(int commandId) {
  const auto row = m_commandTable.find(commandId);
  if (row == m_commandTable.end()) return {};
  const std::unique_ptr<KS3_ViewCommand> temporary(row->second(this, commandId));
  if (!temporary) return {};
  return temporary->GetUIState();
}

void KS3_ViewerComponent::SetRepeatCommand() {
  if (m_runningCommand) m_repeatCommand = m_runningCommand->GetCommandId();
}

bool KS3_ViewerComponent::StopCurrent() {
  if (m_orbis) m_orbis->Stop();
  const bool wasBusy = IsBusy();
  if (m_runningCommand) FinishCommand();
  if (wasBusy) {
    EndBarCommand();
    Update(ViewerText(kPromptStopped));
  }
  if (m_orbis) {
    m_orbis->put_SpinX(0);
    m_orbis->put_SpinY(0);
    m_orbis->put_SpinZ(0);
  }
  return true;
}

bool KS3_ViewerComponent::Update(const ks::wstring& text) {
  if (m_taskBar) m_taskBar->SetPrompt(text);
  return true;
}

void KS3_ViewerComponent::ShowTaskBar(bool show) {
  if (m_taskBar) m_taskBar->ShowTaskBar(show);
}

// The interface update's timer waits while a command runs.
void KS3_ViewerComponent::OnInterfaceTimer() {
  if (m_runningCommand) return;
  KillTimer(GetHwnd(), kInterfaceTimer);
  SetStatusText(nullptr);
}

// Both panes lie over the control's own window.
void KS3_ViewerComponent::CreatePanes() {
  HWND parent = GetControlWindow();
  if (!parent) return;
  m_taskBar = std::make_unique<KS3_ViewTaskBar>(this, parent);
  if (!m_taskBar->Create()) m_taskBar.reset();
  m_resultsPane = std::make_unique<KS3_ViewMeasurements>(this, parent);
  if (!m_resultsPane->Create()) m_resultsPane.reset();
}

}  // namespace ksviewer
