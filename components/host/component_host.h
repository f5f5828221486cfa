// A host of one component, made and driven as the main program makes and
// drives its components: its application object (a VelApp), a frame
// window whose client area is the component's parent (`baseWin`), and a
// main frame answering IKS_AppPrivate (host_main_frame.h). For tests,
// benchmarks and component-run.
//
//   component_host::ComponentHost host(640, 480);
//   if (FAILED(host.Create(u"KestraneSample.Notes"))) ...   // by ProgID, through the registry
//   host.Start();                                          // Initialize, anchor 15/0, show, resize, activate
//   VARIANT_BOOL done;
//   host.Component()->Perform(verb, parameters, VARIANT_FALSE, &done);
//   host.RunFor(300);                                      // the message loop for 300 ms of the clock
//   host.RunUntilIdle();                                   // the main program's loop until nothing is due
//   ks::wstring shown = host.StatusText();                 // what the status strip shows
//   std::vector<uint8_t> rgb = host.Picture();             // what the component window painted
//
// Construct it after COM is initialised, on the thread that calls the
// component. The frame window is registered and created headless unless
// the program presents windows on a display (platform/ui/x11/present.h).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "components/host/host_main_frame.h"
#include "framework/iks_component_private.h"
#include "platform/com/comptr.h"
#include "utility/ui/vel_app.h"
#include "utility/ui/vel_frame_window.h"

namespace component_host {

class HostApp final : public VelApp {
 public:
  HostApp() : VelApp(nullptr, 1, u"") {}
  bool Initialize() override { return true; }
  int Run() override { return 0; }
  void Terminate() override {}
};

class ComponentHost {
 public:
  static constexpr unsigned kIdleWindowMs = 300;
  static constexpr unsigned kIdleLimitMs = 10000;

  // A frame whose client area is width x height.
  ComponentHost(int width, int height);
  ~ComponentHost();
  ComponentHost(const ComponentHost&) = delete;
  ComponentHost& operator=(const ComponentHost&) = delete;

  // Creates the component by ProgID and asks it for its contract; the
  // failing HRESULT otherwise.
  HRESULT Create(const WCHAR* progId);
  // Takes a component made elsewhere.
  void Adopt(IKS_ComponentPrivate* component);
  // Initialize (the application, the frame and the main frame, no
  // automation application), WindowAnchor(15, 0), WindowShow(SW_SHOW),
  // WindowResize to the client size and WindowActivate(true), as the
  // multi-document component's hosts activate the document they show; the
  // first failing HRESULT.
  HRESULT Start();
  // Sizes the frame's client area and tells the component, as a host does
  // on every size change.
  void Resize(int width, int height);
  // Handles what is in the thread's queue, for half a second at most.
  static void Pump();
  // Runs the message loop for `milliseconds` of the current clock (with a
  // test clock the time is moved along instead of waited for).
  static void RunFor(unsigned milliseconds);
  // The main program's loop, for `milliseconds`: keys and messages from
  // WM_USER on go to the component's TranslateAcceleratorW first, and what
  // it translates is not dispatched.
  void RunLoopFor(unsigned milliseconds);
  // That loop until the thread is idle: no message, and so no timer due,
  // within 300 ms; `limit` milliseconds at most, for a component whose
  // timers never rest.
  void RunUntilIdle(unsigned limit = kIdleLimitMs);
  // One message of the thread: to the component's TranslateAcceleratorW
  // first when it is a key or from WM_USER on, then dispatched unless
  // translated.
  void Handle(MSG& msg) const;
  // The component's client message, the text its status strip shows.
  ks::wstring StatusText() const;
  // The component window painted whole, as RGB rows (top first) of its size.
  std::vector<uint8_t> Picture(int* width = nullptr, int* height = nullptr) const;
  // Releases the component (its window goes with it).
  void Release();

  IKS_ComponentPrivate* Component() const { return component_.Get(); }
  HostMainFrame* MainFrame() const { return mainFrame_.Get(); }
  VelApp* App() { return &app_; }
  VelFrameWindow* Frame() { return frame_.get(); }
  HWND ComponentWindow() const;

 private:
  HostApp app_;
  std::unique_ptr<VelFrameWindow> frame_;
  ks::ComPtr<HostMainFrame> mainFrame_;
  ks::ComPtr<IKS_ComponentPrivate> component_;
  int width_;
  int height_;
};

}  // namespace component_host
