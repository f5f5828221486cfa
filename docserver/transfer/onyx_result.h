// The answer record of every operation of the document-library server's
// file-transfer service. A call that got no answer (transport failure,
// SOAP fault, unparsable reply, no Result element) leaves it as made:
// Success false, every text absent, which callers treat as a refusal.
#pragma once

#include <optional>
#include <string>

namespace onyx {

struct Result {
  std::optional<std::string> retValue;  // a transfer id, a user name, a library id
  bool success = false;
  int errorCode = 0;  // 1 after a publishing finish: the file has dependants (in data)
  std::optional<std::string> errorMsg;
  std::optional<std::string> errorLocation;
  std::optional<std::string> data;

  // The text of an optional field, empty when absent.
  static const std::string& Text(const std::optional<std::string>& field);
};

}  // namespace onyx
