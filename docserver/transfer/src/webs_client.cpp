/*
 * Asks SharePoint's Webs service which web a page address belongs to. The single call writes its
 * request, posts it and reads the reply through the general SOAP helpers, not through Message and
 * ReadResult. Every failure gives nullopt with the cause in lastFailure_, which is cleared at the
 * start of each call.
 */
#include "docserver/transfer/webs_client.h"

#include "docserver/transfer/onyx_file_client.h"
#include "platform/soap/soap_envelope.h"
#include "platform/soap/soap_transport.h"

namespace onyx {

WebsClient::WebsClient(std::string serverRoot, std::shared_ptr<ks::soap::Transport> transport)
    : transport_(transport ? std::move(transport) : ks::soap::MakeCurlTransport()), timeoutMs_(kDefaultTimeoutMs) {
  while (!serverRoot.empty() && serverRoot.back() == '/') serverRoot.pop_back();
  url_ = serverRoot + "/_vti_bin/webs.asmx";
}

std::optional<std::string> WebsClient::WebUrlFromPageUrl(const std::string& pageUrl) {
  lastFailure_.clear();
  const ks::soap::Argument args[] = {{"pageUrl", pageUrl}};
  std::string envelope, reason;
  if (!ks::soap::WriteRequest(kWebsNamespace, "WebUrlFromPageUrl", args, envelope, reason)) {
    lastFailure_ = "WebUrlFromPageUrl: " + reason;
    return std::nullopt;
  }
  ks::soap::Response response;
  const std::string action = std::string(kWebsNamespace) + "WebUrlFromPageUrl";
  if (FAILED(transport_->Post(url_, action, envelope, timeoutMs_, response, reason))) {
    lastFailure_ = "WebUrlFromPageUrl: " + reason;
    return std::nullopt;
  }
  ks::soap::Reply reply;
  if (!ks::soap::ReadReply(response.body, kWebsNamespace, "WebUrlFromPageUrl", reply, reason)) {
    lastFailure_ = "WebUrlFromPageUrl (HTTP " + std::to_string(response.status) + "): " + reason;
    return std::nullopt;
  }
  // A reply that was read without error can still be a fault, so the flag is tested apart from
  // ReadReply's answer. Any status but 200 is refused as well, even with a readable result.
  if (reply.fault || response.status != 200) {
    lastFailure_ = "WebUrlFromPageUrl: the service answered a fault: " + reply.faultText;
    return std::nullopt;
  }
  return reply.result;
}

}  // namespace onyx
