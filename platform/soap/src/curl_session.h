// What every libcurl transfer of this library shares: the library set up
// once, a scheme test, TLS verification and the failure codes.
#pragma once

#include <curl/curl.h>

#include <string>

#include "platform/base/types.h"
#include "platform/net/url_download.h"

namespace ks::soap::detail {

// curl_global_init, once per process.
void InitCurlOnce();
// "http" or "https" for an address of those schemes (compared without
// case, as libcurl does), else empty.
std::string SchemeOf(const std::string& url);
// Only `scheme` is spoken and followed; TLS peers and host names verified
// against the system's authorities and SSL_CERT_FILE / SSL_CERT_DIR.
void RestrictAndVerify(CURL* curl, const std::string& scheme);
// The INET_E_* code of a libcurl failure.
HRESULT CodeOf(CURLcode code);
// "<what> <url>: <libcurl's text>" without the address's user part.
std::string ReasonOf(const char* what, const std::string& url, CURLcode code, const char* detail);

}  // namespace ks::soap::detail
