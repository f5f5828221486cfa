/*
 * Carries one download from the command line to the exit code, either directly or behind a
 * progress dialog with a message loop. RunFetchling sets the order: Initialize parses and builds
 * the dialog, Run works, Terminate takes the dialog's result before dropping it, and only then can
 * ExitCode use that result. A VelError ends in kExitUsage instead.
 */
#include "tools/fetchling/src/fetchling_app.h"

#include <cstdio>

#include "platform/base/wintime.h"
#include "platform/net/url_download.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "tools/fetchling/src/fetchling_texts.h"
#include "utility/vel_error.h"

namespace fetchling {

Fetchling::Fetchling(HINSTANCE instance, int showCommand, const WCHAR* commandLine)
    : VelApp(instance, showCommand, commandLine) {}

Fetchling::~Fetchling() = default;

bool Fetchling::Initialize() {
  // Stored before parsing, because args_ keeps this flag if ParseCommandLine throws, and
  // RunFetchling then decides by it whether to show the error.
  args_.silent = AsksForSilence(ks::WView(GetCommandLine()));
  args_ = ParseCommandLine(ks::WView(GetCommandLine()));
  if (args_.silent) return true;
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  dialog_ = new ProgressDialog(GetInstance(), &args_.source, &args_.destination, &args_.description);
  return true;
}

int Fetchling::Run() { return args_.silent ? RunSilently() : RunWithWindow(); }

int Fetchling::RunSilently() {
  result_ = URLDownloadToFileW(nullptr, args_.source.c_str(), args_.destination.c_str(), 0, nullptr);
  return 0;
}

int Fetchling::RunWithWindow() {
  if (!dialog_->Create()) {
    MessageBoxW(nullptr, kNoDialog, kNoDialogTitle, MB_OK);
    windowFailed_ = true;
    return 0;
  }
  dialog_->Show(SW_SHOWNORMAL, true);
  Sleep(500);
  // No dialog keys: Escape and Enter do nothing in the progress window.
  MSG msg;
  // GetMessageW returns 0 for WM_QUIT and -1 for an error, so the comparison ends the loop on
  // both.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

void Fetchling::Terminate() {
  if (!args_.silent && dialog_.get() && !windowFailed_) result_ = dialog_->Result();
  dialog_ = nullptr;
}

int Fetchling::ExitCode() const {
  if (args_.silent) return FAILED(result_) ? kExitSilentFailed : kExitDownloaded;
  return windowFailed_ ? kExitUsage : static_cast<int>(result_);
}

int RunFetchling(const ks::wstring& commandLine, const std::function<void()>& beforeWindows) {
  Fetchling app(nullptr, SW_SHOWNORMAL, commandLine.c_str());
  try {
    app.Initialize();
    if (!app.IsSilent()) beforeWindows();
    app.Run();
  } catch (const VelError& error) {
    // Only the command line raises; in silent mode it is shown nowhere.
    if (!app.IsSilent()) {
      beforeWindows();
      MessageBoxW(nullptr, error.GetMessage(), kErrorTitle, MB_OK);
    }
    app.Terminate();
    return kExitUsage;
  }
  app.Terminate();
  const int exit = app.ExitCode();
  // The silent exit code says only that the download failed, so the HRESULT itself goes to stderr.
  if (exit == kExitSilentFailed) std::fprintf(stderr, "0x%08X\n", static_cast<unsigned>(app.SilentResult()));
  return exit;
}

}  // namespace fetchling
