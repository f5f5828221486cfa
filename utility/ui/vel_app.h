// The application object of the window framework: the module instance,
// the start-up values, the busy state that turns every framework window's
// cursor into the wait cursor, and the active modeless dialog that the
// message loop hands dialog keys to.
//
//   class MyApp : public VelApp { ... Initialize / Run / Terminate ... };
//   MyApp app(instance, SW_SHOWNORMAL, commandLine);   // the first one is the process-wide app
//   VelApp::GetApp()->SetBusy(true);
//
// The first VelApp constructed becomes the process-wide application (its
// main-application flag is set); framework windows paint only while it
// exists. Use it from the UI thread only.
#pragma once

#include "platform/base/types.h"
#include "platform/ui/window_types.h"

class VelApp {
 public:
  VelApp(HINSTANCE instance, int showCommand, const WCHAR* commandLine);
  VelApp(const VelApp&) = delete;
  VelApp& operator=(const VelApp&) = delete;
  virtual ~VelApp();

  // The program's own start, message loop and end, called in this order by
  // its main routine.
  virtual bool Initialize() = 0;
  virtual int Run() = 0;
  virtual void Terminate() = 0;

  static VelApp* GetApp();
  // Makes `app` the process-wide application when there is none yet (a
  // window created with an application before any VelApp was, as a
  // component's window is with its host's application).
  static void AdoptIfNone(VelApp* app);
  // Forgets an application adopted that way (one made by this copy of the
  // library stays): a component deliverable lets its host's go.
  static void ReleaseAdopted();

  HINSTANCE GetInstance() const { return m_instance; }
  int GetShowCommand() const { return m_showCommand; }
  const WCHAR* GetCommandLine() const { return m_commandLine; }
  HWND GetActiveModeless() const { return m_activeModeless; }
  void SetActiveModeless(HWND dialog) { m_activeModeless = dialog; }
  UINT GetModelessMessage() const { return m_modelessMessage; }
  bool IsBusy() const { return m_busy; }
  void SetBusy(bool busy) { m_busy = busy; }
  bool IsMainApplication() const { return m_mainApplication; }

 private:
  HINSTANCE m_instance;
  int m_showCommand;
  const WCHAR* m_commandLine;
  HWND m_activeModeless = nullptr;
  UINT m_modelessMessage;
  bool m_busy = false;
  bool m_mainApplication = false;
};
