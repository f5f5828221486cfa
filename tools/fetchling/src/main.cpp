// fetchling [-s] SourceURL DestinationPath [Description]
//
// Downloads one URL into one file, silently or with a progress window the
// user can cancel (shown on the X display when there is one), and says how
// it went in its exit code: 0 downloaded, 1 usage or URL error (or no
// window), 2 failed or cancelled with the window, 3 failed silently (the
// HRESULT on the standard error).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/fetchling/src/fetchling_app.h"
#if KESTRANE_X11_PRESENTER
#include "platform/ui/x11/present.h"
#endif

int main(int argc, char** argv) {
  const ks::wstring commandLine = fetchling::JoinArguments(argc, argv);
  bool presenting = false;
  const int exit = fetchling::RunFetchling(commandLine, [&] {
#if KESTRANE_X11_PRESENTER
    // Without a display the window runs unseen and its questions take
    // their default answers.
    const char* display = std::getenv("DISPLAY");
    std::string why;
    if (!presenting && display && *display) {
      presenting = ks::ui::x11::Present(&why);
      if (!presenting) std::fprintf(stderr, "fetchling: the window is not shown: %s\n", why.c_str());
    }
#endif
  });
#if KESTRANE_X11_PRESENTER
  if (presenting) ks::ui::x11::StopPresenting();
#endif
  return exit;
}
