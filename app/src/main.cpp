// kestrane: the main program. Its arguments are the command line of the
// suite's main program ("-RegServer", "-UnregServer", "-Embedding", "-p"
// <document>, <document>). With DISPLAY set it shows its windows on that X
// display; otherwise it runs headless, modal questions taking their
// default answers (a build without the X11 presenter is always headless).
// SIGTERM and SIGINT close the frame as its close box does. A fault hands
// over to "kestrane -CrashReport <signal> <diagnostic> <dump>", the crash
// report's question and mail (app/src/crash/crash_handler.h).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/src/automation/ks3_automation_objects_model.h"
#include "app/src/crash/crash_handler.h"
#include "app/src/exe/kestrane_pro_module.h"
#include "app/src/exe/signal_close.h"
#include "app/src/frame/ks3_frame_window.h"
#include "app/src/shell/ks3_app.h"
#include "platform/base/resources.h"
#include "platform/base/wstr.h"
#include "platform/ui/styles.h"
#if KESTRANE_X11_PRESENTER
#include "platform/ui/x11/present.h"
#endif

namespace {

std::vector<ks::wstring> g_arguments;

void PresentOnDisplay() {
#if KESTRANE_X11_PRESENTER
  if (!std::getenv("DISPLAY")) return;
  std::string why;
  if (!ks::ui::x11::Present(&why)) std::fprintf(stderr, "kestrane: headless: %s\n", why.c_str());
#endif
}

void StopPresenting() {
#if KESTRANE_X11_PRESENTER
  if (ks::ui::x11::Presenting()) ks::ui::x11::StopPresenting();
#endif
}

}  // namespace

int wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
  // The application with its command bars and splash window.
  kestrane::KestraneProModule module(instance, g_arguments, [](HINSTANCE self, const WCHAR* line, int show) {
    return std::make_unique<kestrane::KS3_App>(self, line, show, std::make_unique<kestrane::KS3_AutomationObjectsModel>());
  });
  module.SetBeforeStart(PresentOnDisplay);
  kestrane::CloseOnSignals([&module]() -> HWND {
    kestrane::KS3_App* app = module.App();
    return app && app->GetFrameWindow() ? app->GetFrameWindow()->GetHwnd() : nullptr;
  });
  const int code = module.WinMain(showCommand);
  StopPresenting();
  return code;
}

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) g_arguments.push_back(ks::ToUtf16(argv[i]));
  if (kestrane::IsCrashReportRun(g_arguments)) {
    PresentOnDisplay();
    const int code = kestrane::RunCrashReporter(g_arguments);
    StopPresenting();
    return code;
  }
  const ks::wstring line = kestrane::JoinArguments(g_arguments);
  HINSTANCE self = ks::ModuleHandleOf(reinterpret_cast<const void*>(&wWinMain));
  return wWinMain(self, nullptr, const_cast<LPWSTR>(line.c_str()), SW_SHOWDEFAULT);
}
