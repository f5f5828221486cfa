// OrbisWebHost: what the 3D control knows of the web page around it: the
// host mode, the page's document and its top-level browser, kept as
// counted references on the window thread.
//
// Modes: 100 not yet detected, 1 a browser's page (document and browser
// known), 2 a browser's process without a page document, 4 a browser's
// page whose banner page could not be built, 6 a page whose embed element
// the banner page replaced (the control stays hidden and inactive), 7 an
// HTML document without a browser, 99 any other host.
#pragma once

#include <atomic>

#include "platform/com/browser_host.h"
#include "platform/com/comptr.h"
#include "viewer3d/src/events/orbis_host_kind.h"

namespace orbis3d {

enum OrbisHostMode : int {
  kHostPage = 1,
  kHostBrowserProgram = 2,
  kHostPageWithoutBanner = 4,
  kHostBannerPage = 6,
  kHostDocumentWithoutBrowser = 7,
  kHostOther = 99,
  kHostUndetected = 100,
};

struct OrbisWebHost {
  // Set on the window thread; the load thread reads it (a banner page
  // makes the control inactive).
  std::atomic<int> mode{kHostUndetected};
  ks::ComPtr<IHTMLDocument2> page;
  ks::ComPtr<IWebBrowser2> browser;

  // A browser's page (modes 1 and 4): links and relative names follow the page.
  bool InPage() const { return mode == kHostPage || mode == kHostPageWithoutBanner; }
  // The kind the control's messages are titled by.
  OrbisHostKind Kind() const;
};

}  // namespace orbis3d
