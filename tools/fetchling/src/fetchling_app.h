// The download tool's application object: the command line, the silent
// flag, the progress window and the result.
//
//   const int exit = fetchling::RunFetchling(rawCommandLine, [] { present the windows });
//
// RunFetchling builds the application, initialises (splits the command
// line), runs (downloads silently on this thread, or through the progress
// window and its message loop), terminates and answers the exit code
// (fetchling_texts.h). Usage and URL errors are shown in a "Download Error"
// box unless silent; `beforeWindows` runs once before the first window or
// box (a program presents them on a display there).
#pragma once

#include <functional>

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "tools/fetchling/src/command_line.h"
#include "tools/fetchling/src/progress_dialog.h"
#include "utility/ui/vel_app.h"
#include "utility/vel_pointer.h"

namespace fetchling {

class Fetchling : public VelApp {
 public:
  Fetchling(HINSTANCE instance, int showCommand, const WCHAR* commandLine);
  ~Fetchling() override;

  // Splits the command line; throws VelError with the usage or URL text.
  bool Initialize() override;
  int Run() override;
  void Terminate() override;

  const Arguments& GetArguments() const { return args_; }
  bool IsSilent() const { return args_.silent; }
  // The silent download's HRESULT.
  HRESULT SilentResult() const { return result_; }
  int ExitCode() const;

 private:
  int RunSilently();
  int RunWithWindow();

  Arguments args_;
  VelPointer<ProgressDialog> dialog_;
  HRESULT result_ = S_OK;
  bool windowFailed_ = false;
};

int RunFetchling(const ks::wstring& commandLine, const std::function<void()>& beforeWindows);

}  // namespace fetchling
