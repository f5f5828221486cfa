// Where the control finds the web browser program it hands documents and
// addresses to: the machine's registry first (the browser's install path
// with the program-files folder put in for its token), then the BROWSER
// environment variable (its first entry, when that is an absolute path of
// an executable), then /usr/bin/xdg-open when present; empty when none.
//
//   const ks::wstring browser = orbis3d::FindBrowserProgram();
//   if (!browser.empty()) ks::StartProgram({browser, url});
//
// A registry path longer than 259 characters is no path: cutting it could
// name another program.
#pragma once

#include "platform/base/wstr.h"

namespace orbis3d {

// The registry's answer alone: "Path" of the browser's setup key with
// "\iexplore.exe" after it, "%ProgramFiles%" or "%programfiles%" (these
// spellings only) replaced by the machine's "ProgramFilesDir"; empty
// without "Path" or when the result is too long.
ks::wstring BrowserPathFromRegistry();

ks::wstring FindBrowserProgram();

}  // namespace orbis3d
