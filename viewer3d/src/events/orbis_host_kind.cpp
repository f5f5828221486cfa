// The title of information messages, by host.
#include "viewer3d/src/events/orbis_host_kind.h"

namespace orbis3d {

const WCHAR* OrbisMessageTitle(OrbisHostKind host) {
  switch (host) {
    case OrbisHostKind::kWebPageWithBrowser:
      return u"Kestrane  (IE)";
    case OrbisHostKind::kBrowserProgram:
      return u"Kestrane  (NS)";
    case OrbisHostKind::kWebPageWithoutBrowser:
    case OrbisHostKind::kOutsideBrowser:
      break;
  }
  return u"Kestrane ";
}

}  // namespace orbis3d
