// The limits of the URL download, one set for the process, with defaults a
// host may change before it downloads (and tests, to reach a limit fast).
//
//   ks::DownloadSettings s = ks::GetDownloadSettings();
//   s.stallLimitMs = 1000;
//   ks::SetDownloadSettings(s);
//
// The schemes are no setting: only http and https are fetched and
// followed, so that no redirect reaches a local file.
#pragma once

#include <cstdint>

#include "platform/base/export.h"
#include "platform/base/types.h"

namespace ks {

struct DownloadSettings {
  DWORD connectLimitMs = 30000;                      // to connect, TLS included
  DWORD stallLimitMs = 60000;                        // without a byte of data (whole seconds, rounded up)
  std::uint64_t maxBytes = std::uint64_t{4} << 30;   // the largest file taken
  DWORD maxRedirects = 10;
  bool connected = false;                            // what InternetGetConnectedState answers
};

KS_PLATFORM_API DownloadSettings GetDownloadSettings();
KS_PLATFORM_API void SetDownloadSettings(const DownloadSettings& settings);

}  // namespace ks
