// component-run: a component made and hosted as the main program hosts
// one, and driven by the steps of its command line:
//
//   component-run PROGID [--size WxH] [--perform VERB[:PARAMS]] [--post VERB[:PARAMS]]
//                 [--check VERB] [--ui-state VERB] [--call MEMBER[:ARG]] [--wait MS] [--paint OUT.png]
//                 [--click X,Y] [--dblclick X,Y] [--drag X1,Y1,X2,Y2]
//
//   $ component-run KestraneSample.Notes --perform AddNote:first,second --call NoteCount
//   perform AddNote -> true
//   host UpdateInterface -1
//   call NoteCount -> 2
//
// The component is created by ProgID through the registry, initialised
// with the host's application object, a frame window as its parent and a
// main frame answering IKS_AppPrivate (components/host), anchored on all
// sides and shown; every call it makes on its host is printed as
// "host <call>", every message box or message dialog it shows as
// 'MessageBox "CAPTION": TEXT -> ANSWER' (answered with its default
// button). --post parks a verb, which runs only while the message
// loop does (--wait, on the platform clock). Exit status 0; 1 when the
// component cannot be made or a step fails; 2 for a bad command line.
#include <cstdio>

#include "examples/component-run/modal_lines.h"
#include "examples/component-run/step_runner.h"
#include "examples/component-run/steps.h"
#include "components/host/component_host.h"
#include "platform/com/apartment.h"
#include "platform/registry/registry_root.h"

int main(int argc, char** argv) {
  component_run::Command command;
  std::string error;
  if (!component_run::ParseCommand(argc, argv, command, error)) {
    std::fprintf(stderr, "component-run: %s\n%s", error.c_str(), component_run::kUsage);
    return 2;
  }
  ks::ComInit com;
  int status = 0;
  {
    component_run::ModalLines modalLines;
    component_host::ComponentHost host(command.width, command.height);
    host.MainFrame()->SetListener([](const std::string& call) {
      std::printf("host %s\n", call.c_str());
      std::fflush(stdout);
    });
    if (FAILED(host.Create(ks::ToUtf16(command.progId).c_str()))) {
      std::fprintf(stderr, "component-run: %s\n", ks::NotRegisteredMessage(command.progId).c_str());
      return 1;
    }
    if (const HRESULT hr = host.Start(); FAILED(hr)) {
      std::fprintf(stderr, "component-run: %s did not start: 0x%08X\n", command.progId.c_str(),
                   static_cast<unsigned>(hr));
      return 1;
    }
    for (const component_run::Step& step : command.steps)
      if (!component_run::RunStep(host, step)) status = 1;
  }
  return status;
}
