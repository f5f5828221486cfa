// enrol32 [-s] [Script.cmp]
//
// Registers the suite's modules at installation from the registration
// scripts (".cmp") of its own folder, in a caption-less progress window
// (shown on the X display when there is one, unless silent), and appends
// every step to "OrvResult.txt" in that folder. Modules that cannot
// register themselves go to ksregsvr beside it.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/enrol32/src/enrol32_run.h"
#include "tools/enrol32/src/enrol_command_line.h"
#if KESTRANE_X11_PRESENTER
#include "platform/ui/x11/present.h"
#endif

int main(int argc, char** argv) {
  char self[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) {
    std::fprintf(stderr, "enrol32: cannot tell its own folder\n");
    return 1;
  }
  enrol32::EnrolSetup setup;
  setup.programFolder = enrol32::ProgramFolderOf(std::string(self, static_cast<size_t>(length)));
  setup.commandLine = enrol32::JoinArguments(argc, argv);
  setup.registrar = setup.programFolder + "ksregsvr";
#if KESTRANE_X11_PRESENTER
  // The window is made before the command line is read, so the silent
  // flag is looked at here: a silent run never opens the display.
  const char* display = std::getenv("DISPLAY");
  bool presenting = false;
  if (!enrol32::ParseEnrolCommandLine(setup.commandLine).silent && display && *display) {
    std::string why;
    presenting = ks::ui::x11::Present(&why);
    if (!presenting) std::fprintf(stderr, "enrol32: the window is not shown: %s\n", why.c_str());
  }
#endif
  const int exit = enrol32::RunEnrol32(setup);
#if KESTRANE_X11_PRESENTER
  if (presenting) ks::ui::x11::StopPresenting();
#endif
  return exit;
}
