// component-run: a component made and hosted as the main program hosts
// one, and driven by the steps of its command line:
//
//   component-run PROGID [--size WxH] [--answers FILE] [--window]
//                 [--perform VERB[:PARAMS]] [--post VERB[:PARAMS]] [--check VERB] [--ui-state VERB]
//                 [--call MEMBER[:ARG]] [--wait MS] [--paint OUT.png] [--click X,Y] [--dblclick X,Y]
//                 [--drag X1,Y1,X2,Y2] [--key NAME] [--status] [--list-views] [--tree-views]
//                 [--bar] [--command ID[:INDEX]] [--dialog ACTION] [--dialog-dump]
//
//   $ component-run KestraneSample.Notes --perform AddNote:first,second --call NoteCount --status
//   host UpdateInterface -1
//   perform AddNote -> true
//   call NoteCount -> 2
//   status 2 notes
//
// The component is created by ProgID through the registry, initialised
// with the host's application object, a frame window as its parent and a
// main frame answering IKS_AppPrivate (components/host), anchored on all
// sides and shown; every call it makes on its host is printed as
// "host <call>", every message box or message dialog it shows as
// 'MessageBox "CAPTION": TEXT -> ANSWER' (answered from --answers FILE,
// else with its default button; modal_lines.h). The loop is the main
// program's: keys and messages from WM_USER on go to the component's
// TranslateAcceleratorW first; after each step it runs until the thread is
// idle (no timer due within 300 ms, 10 s at most). --post parks a verb,
// which runs from the component's timer in that loop. --window shows the
// host on the X display: after the steps "window 0xID WxH" (the frame's X
// window and client size) and "status TEXT", then "status TEXT" at each
// change, until the window is closed or SIGTERM or SIGINT comes; then the
// component hears "Close" as the main program's components do when its
// frame closes ("close -> true|false"). The UI library's settings object,
// when installed, is made for the frame as the main program makes it, so
// the library's context menus open (printed "popup ID..."). Exit
// status 0; 1 when the component cannot be made, a step fails or there is
// no X display for --window; 2 for a bad command line or answers file.
#include <cstdio>

#include "components/host/component_host.h"
#include "examples/common/window_mode.h"
#include "examples/component-run/modal_lines.h"
#include "examples/component-run/step_runner.h"
#include "examples/component-run/steps.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/registry/registry_root.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "ui/iksui_settings.h"
#include "ui/kestraneui_ids.h"
#if KESTRANE_X11_PRESENTER
#include "platform/ui/x11/present.h"
#endif

namespace {

// The host on the display until it is closed or the program is told to stop.
void RunWindow(component_host::ComponentHost& host) {
  HWND frame = host.Frame()->GetHwnd();
#if KESTRANE_X11_PRESENTER
  ks::ui::x11::Sync();
  RECT client{};
  GetClientRect(frame, &client);
  std::printf("window 0x%lx %ldx%ld\n", ks::ui::x11::XWindowOf(frame), static_cast<long>(client.right),
              static_cast<long>(client.bottom));
#endif
  // Keys typed on the display go to the focus window: the component's own
  // unless it gave the focus to a window of its own.
  HWND component = host.ComponentWindow();
  if (HWND focus = GetFocus(); component && focus != component && !IsChild(component, focus)) SetFocus(component);
  ks::wstring shown = host.StatusText();
  component_run::PrintStatus(host);
  MSG msg;
  while (!examples::StopRequested() && IsWindow(frame) && GetMessageW(&msg, nullptr, 0, 0) > 0 &&
         !examples::StopRequested(&msg)) {
    host.Handle(msg);
    if (ks::wstring now = host.StatusText(); now != shown) {
      shown = now;
      component_run::PrintStatus(host);
    }
  }
  VARIANT_BOOL closed = VARIANT_FALSE;
  if (host.Component()) host.Component()->Perform(ks::Bstr(u"Close"), ks::Bstr(u""), VARIANT_FALSE, &closed);
  std::printf("close -> %s\n", closed == VARIANT_TRUE ? "true" : "false");
  std::fflush(stdout);
}

// The UI library's settings object made for the frame, as the main program
// makes it for its window: the library's context menus are bars of the
// command window it then holds. None when the library is not installed.
ks::ComPtr<IKsuiSettings> InitializeUiSettings(HWND frame) {
  CLSID clsid{};
  ks::ComPtr<IKsuiSettings> settings;
  if (FAILED(CLSIDFromProgID(kKsuiSettingsVersionIndependentProgId, &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKsuiSettings>(), settings.PutVoid())) ||
      !settings)
    return {};
  settings->Initialize(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(frame)));
  return settings;
}

}  // namespace

int main(int argc, char** argv) {
  component_run::Command command;
  std::string error;
  if (!component_run::ParseCommand(argc, argv, command, error)) {
    std::fprintf(stderr, "component-run: %s\n%s", error.c_str(), component_run::kUsage);
    return 2;
  }
  ks::ComInit com;
  component_run::ModalLines modalLines;
  if (!command.answers.empty() && !modalLines.Read(command.answers, error)) {
    std::fprintf(stderr, "component-run: %s\n", error.c_str());
    return 2;
  }
  if (command.window && !examples::StartPresenting("component-run")) return 1;
  int status = 0;
  {
    component_host::ComponentHost host(command.width, command.height);
    host.MainFrame()->SetListener([](const std::string& call) {
      std::printf("host %s\n", call.c_str());
      std::fflush(stdout);
    });
    if (FAILED(host.Create(ks::ToUtf16(command.progId).c_str()))) {
      std::fprintf(stderr, "component-run: %s\n", ks::NotRegisteredMessage(command.progId).c_str());
      status = 1;
    } else if (const HRESULT hr = host.Start(); FAILED(hr)) {
      std::fprintf(stderr, "component-run: %s did not start: 0x%08X\n", command.progId.c_str(),
                   static_cast<unsigned>(hr));
      status = 1;
    } else {
      const ks::ComPtr<IKsuiSettings> uiSettings = InitializeUiSettings(host.Frame()->GetHwnd());
      host.RunUntilIdle();
      for (const component_run::Step& step : command.steps)
        if (!component_run::RunStep(host, step)) status = 1;
      if (command.window) RunWindow(host);
    }
  }
  if (command.window) examples::StopPresenting();
  return status;
}
