// OrbisHostKind: where the 3D control runs, decided once when its window
// is created, and the title its information messages carry there.
#pragma once

#include "platform/base/types.h"

namespace orbis3d {

enum class OrbisHostKind {
  kOutsideBrowser,         // a program of its own
  kWebPageWithBrowser,     // an HTML document whose top-level browser answers
  kWebPageWithoutBrowser,  // an HTML document, no browser reached
  kBrowserProgram,         // no HTML document, in a web browser's process
};

// Every kind but the first counts as inside a web browser.
constexpr bool InsideWebBrowser(OrbisHostKind host) { return host != OrbisHostKind::kOutsideBrowser; }

// "Kestrane  (IE)", "Kestrane  (NS)" or "Kestrane " (the blanks belong to
// the titles).
const WCHAR* OrbisMessageTitle(OrbisHostKind host);

}  // namespace orbis3d
