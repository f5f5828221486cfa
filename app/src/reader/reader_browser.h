// The web browser program the reader control hands its document to
// (NewWindow): the registry's "Path" of HKLM "SOFTWARE\Microsoft\IE
// Setup\Setup" with "\iexplore.exe" after it and the environment put in,
// when that names an executable file; else the BROWSER environment
// variable's first entry when it is an absolute path of an executable;
// else /usr/bin/xdg-open when present; empty when none.
//
//   const ks::wstring browser = ReaderBrowserProgram();
//   if (!browser.empty()) ks::StartProgram({browser, documentPath});
#pragma once

#include "platform/base/wstr.h"

namespace kestrane {

ks::wstring ReaderBrowserProgram();

}  // namespace kestrane
