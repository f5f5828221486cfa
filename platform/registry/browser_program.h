// Where the suite finds the web browser program it hands documents, pages
// and addresses to, one rule for every caller: the machine's registry first
// (the browser's install path with the program-files folder put in for its
// token), then the BROWSER environment variable (its first entry, when that
// is an absolute path of an executable), then /usr/bin/xdg-open when
// present; empty when none.
//
//   const ks::wstring browser = ks::FindBrowserProgram();
//   if (!browser.empty()) ks::StartProgram({browser, url});
//
// A registry path longer than 259 characters is no path: cutting it could
// name another program. A BROWSER entry that is a command ("firefox %s")
// does not count: it would need a shell.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wstr.h"

namespace ks {

// The registry's answer alone: "Path" of HKLM "SOFTWARE\Microsoft\IE
// Setup\Setup" with "\iexplore.exe" after it, "%ProgramFiles%" or
// "%programfiles%" (these spellings only) replaced by the machine's
// "ProgramFilesDir"; empty without "Path" or when the result is too long.
KS_PLATFORM_API wstring BrowserPathFromRegistry();

KS_PLATFORM_API wstring FindBrowserProgram();

}  // namespace ks
