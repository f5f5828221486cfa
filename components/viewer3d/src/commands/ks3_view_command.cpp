/*
 * The base takes the viewer interface once, at construction, and gives the event hooks defaults
 * that a tool overrides as needed. Without a component the viewer stays null, so users of
 * GetViewer test it.
 */
#include "components/viewer3d/src/commands/ks3_view_command.h"

#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "components/viewer3d/src/viewer_texts.h"
#include "markups/iks_markup.h"
#include "viewer3d/iks_reference_frame.h"
#include "viewer3d/iorbis.h"

namespace ksviewer {

KS3_ViewCommand::KS3_ViewCommand(KS3_ViewerComponent* component, int commandId)
    : m_commandId(commandId), m_component(component) {
  if (component) m_viewer = component->GetOrbis();
}

KS3_ViewCommand::~KS3_ViewCommand() {
  m_viewer.Reset();
  RemoveAllObservers();
}

// The defaults differ in sense: true from OnPick or OnMarkupComplete ends the command, but true
// from OnLeftButtonUp keeps it running.
bool KS3_ViewCommand::OnPick(LONG) { return true; }
bool KS3_ViewCommand::OnLeftButtonUp() { return true; }
bool KS3_ViewCommand::OnMarkupComplete(IUnknown*) { return true; }
KS3_ViewCommandState KS3_ViewCommand::GetUIState() { return {}; }

// The runner calls this before Start, but not on the temporary made for a state query, where app
// and host stay null.
void KS3_ViewCommand::SetContext(VelApp* app, KS3_ViewerComponent* host) {
  m_app = app;
  m_host = host;
}

bool KS3_ViewCommand::AttachActiveReferenceFrame(IKS_Markup2* markup) {
  if (!m_viewer || !markup) return false;
  ks::ComPtr<IKS_ReferenceFrames> frames;
  if (FAILED(m_viewer->get_ReferenceFrames(frames.Put())) || !frames) return false;
  ks::ComPtr<IKS_ReferenceFrame> active;
  if (FAILED(frames->GetActive(active.Put())) || !active) return false;
  VARIANT_BOOL taken = VARIANT_FALSE;
  markup->SetReferenceFrame(active.Get(), &taken);
  // The flag starts as VARIANT_FALSE, so a call that fails without setting it gives false.
  return taken == VARIANT_TRUE;
}

void KS3_ViewCommand::Prompt(UINT textId) { NotifyObservers(ViewerText(textId, 1024)); }

}  // namespace ksviewer
