// SharePoint's Webs service as the link module calls it: WebUrlFromPageUrl,
// the address of the site holding a page, posted to "/_vti_bin/webs.asmx"
// under the server root in SharePoint's published namespace.
//
//   onyx::WebsClient webs("http://sps:8080");
//   std::optional<std::string> site = webs.WebUrlFromPageUrl("http://sps:8080/sites/eng/Docs/a.3D");
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ks::soap {
class Transport;
}

namespace onyx {

inline constexpr std::string_view kWebsNamespace = "http://schemas.microsoft.com/sharepoint/soap/";

class WebsClient {
 public:
  explicit WebsClient(std::string serverRoot, std::shared_ptr<ks::soap::Transport> transport = nullptr);

  void SetTimeout(unsigned milliseconds) { timeoutMs_ = milliseconds; }
  // The site's address; nullopt when no answer came (transport failure,
  // fault, unparsable reply).
  std::optional<std::string> WebUrlFromPageUrl(const std::string& pageUrl);
  const std::string& LastFailure() const { return lastFailure_; }

 private:
  std::string url_;
  std::shared_ptr<ks::soap::Transport> transport_;
  unsigned timeoutMs_;
  std::string lastFailure_;
};

}  // namespace onyx
