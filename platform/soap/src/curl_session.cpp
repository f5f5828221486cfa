/*
 * Supplies the steps that the SOAP POST and the file PUT have in common around a libcurl transfer.
 * A sender takes the scheme of its address first and refuses an empty one, then hands that scheme
 * to RestrictAndVerify on a freshly reset handle. After a failed transfer, CodeOf and ReasonOf
 * turn the libcurl code into an HRESULT and a text for the caller.
 */
#include "platform/soap/src/curl_session.h"

#include <cstdlib>
#include <mutex>


namespace ks::soap::detail {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string SchemeOf(const std::string& url) {
  auto starts = [&](const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
      if (i >= url.size()) return false;
      char c = url[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != prefix[i]) return false;
    }
    return true;
  };
  if (starts("https://")) return "https";
  if (starts("http://")) return "http";
  return {};
}

// Has to follow curl_easy_reset, which would clear these options. As the redirect list holds the
// request's own scheme alone, an https call can't be led on to http. An environment variable set
// to an empty text counts as unset.
void RestrictAndVerify(CURL* curl, const std::string& scheme) {
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, scheme.c_str());
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, scheme.c_str());
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (const char* bundle = std::getenv("SSL_CERT_FILE"); bundle && *bundle)
    curl_easy_setopt(curl, CURLOPT_CAINFO, bundle);
  if (const char* folder = std::getenv("SSL_CERT_DIR"); folder && *folder)
    curl_easy_setopt(curl, CURLOPT_CAPATH, folder);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
}

HRESULT CodeOf(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return INET_E_CONNECTION_TIMEOUT;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return INET_E_CANNOT_CONNECT;
    case CURLE_UNSUPPORTED_PROTOCOL: return INET_E_UNKNOWN_PROTOCOL;
    case CURLE_TOO_MANY_REDIRECTS: return INET_E_REDIRECT_FAILED;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE: return INET_E_SECURITY_PROBLEM;
    case CURLE_ABORTED_BY_CALLBACK: return E_ABORT;
    case CURLE_OUT_OF_MEMORY: return E_OUTOFMEMORY;
    default: return INET_E_DOWNLOAD_FAILURE;
  }
}

std::string ReasonOf(const char* what, const std::string& url, CURLcode code, const char* detail) {
  // The address as shown: without a user part, which may carry a password.
  std::string shown = url;
  const size_t scheme = shown.find("://");
  const size_t at = shown.find('@', scheme == std::string::npos ? 0 : scheme + 3);
  const size_t slash = shown.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  if (scheme != std::string::npos && at != std::string::npos && (slash == std::string::npos || at < slash))
    shown.erase(scheme + 3, at + 1 - (scheme + 3));
  std::string text = std::string(what) + " " + shown + ": " + curl_easy_strerror(code);
  if (detail && *detail) text += std::string(" (") + detail + ")";
  return text;
}

}  // namespace ks::soap::detail
