// Where the file-transfer service lives and which namespace it speaks.
#include "platform/base/wstr.h"
#include "utility/vel_reg_key.h"
#include "docserver/transfer/onyx_file_client.h"

namespace onyx {

namespace {
constexpr std::string_view kGeneratorsDefaultNamespace = "http://tempuri.org/";
}

// Reads the registry afresh at each call. It is the default argument of the client's constructor,
// so a changed setting reaches clients made afterwards, not those that exist.
std::string ServiceNamespace() {
  VelRegKey key(HKEY_CURRENT_USER, u"SOFTWARE\\Orvane\\InstallApps\\Kestrane Reader\\General Options", KEY_READ);
  WCHAR text[1024];
  // An empty value counts as not set and falls back to the default.
  if (key.IsOpen() && key.QueryString(u"OnyxServiceNamespace", text, 1024, u"") && text[0])
    return ks::ToUtf8(text);
  return std::string(kGeneratorsDefaultNamespace);
}

namespace {
std::string WithoutTrailingSlash(std::string_view address) {
  while (!address.empty() && address.back() == '/') address.remove_suffix(1);
  return std::string(address);
}
}  // namespace

std::string FileServiceUrl(std::string_view serverAddress) {
  return WithoutTrailingSlash(serverAddress) + "/_vti_bin/onyx_file.asmx";
}

std::string SiteFileServiceUrl(std::string_view siteAddress) {
  return WithoutTrailingSlash(siteAddress) + "/_vti_bin/Onyx_file.asmx";
}

}  // namespace onyx
