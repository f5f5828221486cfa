// KS3_ViewCommand: the base of every interactive tool of the 3D viewer
// component (focus, look-at, measurements, sections, notes, display
// toggles, the length unit). The component makes one from a command id
// through its command table, hands it the control's picks, button-ups and
// completed markups while it runs, and ends it; a command's prompts go to
// its observers as texts (the component, which shows them in the task bar).
//
//   class Focus : public KS3_ViewCommand {
//    public:
//     using KS3_ViewCommand::KS3_ViewCommand;
//     bool Start() override { Prompt(510); return false; }    // waits for the control
//   };
//
// A constructor takes only the control's interface: the command bar's
// update makes a temporary command per control to ask for its state.
#pragma once

#include "components/viewer3d/src/commands/ks3_view_command_state.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "utility/vel_observable.h"

struct IOrbis;
struct IKS_Markup2;
struct IUnknown;
class VelApp;

namespace ksviewer {

class KS3_ViewerComponent;

class KS3_ViewCommand : public VelObservable<ks::wstring> {
 public:
  KS3_ViewCommand(KS3_ViewerComponent* component, int commandId);
  KS3_ViewCommand(const KS3_ViewCommand&) = delete;
  KS3_ViewCommand& operator=(const KS3_ViewCommand&) = delete;
  // Lets go of the control, then the observers.
  ~KS3_ViewCommand() override;

  // True: the work is done and the command ends at once. False: it waits.
  virtual bool Start() = 0;
  // A pick of the control while the command runs; true ends the command.
  virtual bool OnPick(LONG pickId);
  // The left button released while the command runs; false ends it.
  virtual bool OnLeftButtonUp();
  // A markup the control completed while the command runs; true ends it.
  virtual bool OnMarkupComplete(IUnknown* markup);
  // What the command bar shows for the command: by default nothing.
  virtual KS3_ViewCommandState GetUIState();

  void SetContext(VelApp* app, KS3_ViewerComponent* host);
  // Binds the markup to the control's active reference frame; true only
  // when the markup took it.
  bool AttachActiveReferenceFrame(IKS_Markup2* markup);

  int GetCommandId() const { return m_commandId; }
  IOrbis* GetViewer() const { return m_viewer.Get(); }
  VelApp* GetApp() const { return m_app; }
  KS3_ViewerComponent* GetHost() const { return m_host; }
  KS3_ViewerComponent* GetComponent() const { return m_component; }

 protected:
  // Text `textId` of the component's language module to the observers.
  void Prompt(UINT textId);

 private:
  int m_commandId;
  KS3_ViewerComponent* m_component;
  ks::ComPtr<IOrbis> m_viewer;
  VelApp* m_app = nullptr;
  KS3_ViewerComponent* m_host = nullptr;
};

}  // namespace ksviewer
