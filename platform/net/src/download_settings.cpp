/*
 * Keeps one process-wide DownloadSettings behind a mutex; reading and writing copy the whole
 * struct under the lock, so no caller sees a mix of two sets.
 */
#include "platform/net/download_settings.h"

#include <mutex>

#include "platform/net/url_download.h"

namespace ks {

namespace {
// Built on first use, so a call made during another file's static initialisation finds it ready.
std::mutex& SettingsMutex() {
  static std::mutex mutex;
  return mutex;
}
DownloadSettings& Settings() {
  static DownloadSettings settings;
  return settings;
}
}  // namespace

DownloadSettings GetDownloadSettings() {
  std::lock_guard lock(SettingsMutex());
  return Settings();
}

void SetDownloadSettings(const DownloadSettings& settings) {
  std::lock_guard lock(SettingsMutex());
  Settings() = settings;
}

}  // namespace ks

BOOL InternetGetConnectedState(DWORD* flags, DWORD) {
  const bool connected = ks::GetDownloadSettings().connected;
  if (flags) *flags = connected ? INTERNET_CONNECTION_LAN : 0;
  return connected ? TRUE : FALSE;
}
