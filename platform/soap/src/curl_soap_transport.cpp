/*
 * Posts SOAP envelopes over a libcurl handle that is created on the first call and kept until the
 * transport is destroyed. Every Post resets the handle, sets all its options anew, runs the
 * transfer and collects the answer's body through a callback. The handle has no lock, so calls on
 * one transport must not overlap.
 */
#include <curl/curl.h>

#include "platform/soap/soap_transport.h"
#include "platform/soap/src/curl_session.h"

namespace ks::soap {

namespace {

// libcurl calls this once for each piece of the body, hence the append. Returning any other count
// than was offered would make the transfer fail.
size_t CollectSoapReply(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

class CurlSoapTransport final : public Transport {
 public:
  CurlSoapTransport() { detail::InitCurlOnce(); }
  ~CurlSoapTransport() override {
    if (curl_) curl_easy_cleanup(curl_);
  }

  HRESULT Post(const std::string& address, const std::string& action, const std::string& envelope,
               unsigned timeoutMs, Response& response, std::string& reason) override {
    response = Response{};
    const std::string scheme = detail::SchemeOf(address);
    if (scheme.empty()) {
      reason = "only http and https services are called";
      return INET_E_UNKNOWN_PROTOCOL;
    }
    // One handle kept between calls, so its connection is used again.
    if (!curl_ && !(curl_ = curl_easy_init())) return E_OUTOFMEMORY;
    // Clears the options of the call before but keeps open connections.
    curl_easy_reset(curl_);
    detail::RestrictAndVerify(curl_, scheme);
    curl_easy_setopt(curl_, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl_, CURLOPT_MAXREDIRS, 5L);
    // Without this libcurl would turn the POST into a GET after a 301, 302 or 303, and the
    // envelope would be lost.
    curl_easy_setopt(curl_, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
    // libcurl keeps only the pointer, so the envelope must stay unchanged until the transfer ends.
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, envelope.data());
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(envelope.size()));
    curl_easy_setopt(curl_, CURLOPT_USERAGENT, "Kestrane SOAP");
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, CollectSoapReply);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &response.body);
    char detail[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, detail);
    const std::string soapAction = "SOAPAction: \"" + action + "\"";
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/xml; charset=utf-8");
    headers = curl_slist_append(headers, soapAction.c_str());
    // A header name without a value removes the header; libcurl could otherwise send "Expect:
    // 100-continue" with a larger body and wait for the server's go-ahead.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers);
    const CURLcode code = curl_easy_perform(curl_);
    // The handle outlives this call, the header list and the error buffer don't, so both pointers
    // are taken back first.
    curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, nullptr);
    curl_slist_free_all(headers);
    // An HTTP error status is no failure here: a 500 carrying a fault arrives with CURLE_OK and
    // keeps its body. After a real failure the part already received is dropped.
    if (code != CURLE_OK) {
      reason = detail::ReasonOf("calling", address, code, detail);
      response.body.clear();
      return detail::CodeOf(code);
    }
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &response.status);
    return S_OK;
  }

 private:
  CURL* curl_ = nullptr;
};

}  // namespace

std::shared_ptr<Transport> MakeCurlTransport() { return std::make_shared<CurlSoapTransport>(); }

}  // namespace ks::soap
