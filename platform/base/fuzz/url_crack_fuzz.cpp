// libFuzzer target of the URL splitter: the input's bytes, as UTF-16 code
// units, go through InternetCrackUrlW with and without decoding, into
// copied parts and parts pointed at inside the URL; every part handed out
// must lie inside its buffer or inside the URL.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/base/url_crack.h"

namespace url_crack_fuzz {

void CheckInside(const WCHAR* part, DWORD length, const std::u16string& url) {
  if (length == 0) return;
  if (part < url.data() || part + length > url.data() + url.size()) std::abort();
}

void Crack(const std::u16string& url, DWORD flags) {
  WCHAR scheme[256], host[256], user[256], password[256], path[2049], extra[256];
  URL_COMPONENTSW c{};
  c.dwStructSize = sizeof c;
  c.lpszScheme = scheme, c.dwSchemeLength = 256;
  c.lpszHostName = host, c.dwHostNameLength = 256;
  c.lpszUserName = user, c.dwUserNameLength = 256;
  c.lpszPassword = password, c.dwPasswordLength = 256;
  c.lpszUrlPath = path, c.dwUrlPathLength = 2049;
  c.lpszExtraInfo = extra, c.dwExtraInfoLength = 256;
  if (InternetCrackUrlW(url.c_str(), static_cast<DWORD>(url.size()), flags, &c)) {
    // A copied part is terminated where its length says.
    if (path[c.dwUrlPathLength] != 0 || host[c.dwHostNameLength] != 0 || extra[c.dwExtraInfoLength] != 0) std::abort();
  }
  URL_COMPONENTSW raw{};
  raw.dwStructSize = sizeof raw;
  raw.dwSchemeLength = raw.dwHostNameLength = raw.dwUserNameLength = raw.dwPasswordLength = 1;
  raw.dwUrlPathLength = raw.dwExtraInfoLength = 1;
  if (InternetCrackUrlW(url.c_str(), static_cast<DWORD>(url.size()), 0, &raw)) {
    CheckInside(raw.lpszScheme, raw.dwSchemeLength, url);
    CheckInside(raw.lpszHostName, raw.dwHostNameLength, url);
    CheckInside(raw.lpszUserName, raw.dwUserNameLength, url);
    CheckInside(raw.lpszPassword, raw.dwPasswordLength, url);
    CheckInside(raw.lpszUrlPath, raw.dwUrlPathLength, url);
    CheckInside(raw.lpszExtraInfo, raw.dwExtraInfoLength, url);
  }
}

}  // namespace url_crack_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string url;
  for (size_t i = 0; i + 1 < size; i += 2) url.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  if (url.empty()) return 0;
  url_crack_fuzz::Crack(url, 0);
  url_crack_fuzz::Crack(url, ICU_DECODE);
  return 0;
}
