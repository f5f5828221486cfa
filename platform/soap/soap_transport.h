// How a SOAP request reaches its service: one POST of the envelope, its
// answer's status and body back. The Kse client object takes any
// transport, so tests can stand in for the network; the real one is
// MakeCurlTransport.
//
//   std::shared_ptr<ks::soap::Transport> t = ks::soap::MakeCurlTransport();
//   ks::soap::Response response;  std::string reason;
//   HRESULT hr = t->Post(url, "urn:kestrane:kse/GetObject", envelope, 90000, response, reason);
//
// Failures answer the INET_E_* codes of platform/net (cannot connect,
// timeout, security, redirect, unknown protocol) with a reason naming the
// address; neither ever holds the request's text.
#pragma once

#include <memory>
#include <string>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/net/url_download.h"  // the INET_E_* codes

namespace ks::soap {

struct Response {
  long status = 0;
  std::string body;
};

class Transport {
 public:
  virtual ~Transport() = default;
  // Posts `envelope` (text/xml, SOAPAction `action`) to `address`, the
  // whole exchange bounded by `timeoutMs`. Any HTTP status is a response.
  virtual HRESULT Post(const std::string& address, const std::string& action, const std::string& envelope,
                       unsigned timeoutMs, Response& response, std::string& reason) = 0;
};

// libcurl: http and https only; TLS peers and host names verified (the
// system's authorities and those SSL_CERT_FILE and SSL_CERT_DIR name);
// redirects followed only within the request's own scheme, at most 5; the
// system's proxy settings (libcurl's environment variables) apply.
KS_PLATFORM_API std::shared_ptr<Transport> MakeCurlTransport();

}  // namespace ks::soap
