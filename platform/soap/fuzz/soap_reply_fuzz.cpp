// libFuzzer target of the SOAP reply reader: each input is the body of a
// service's answer. A reply is either read (a fault or one result text) or
// refused with a reason; any crash or sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/soap/soap_envelope.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ks::soap::Reply reply;
  std::string reason;
  if (!ks::soap::ReadReply(text, ks::soap::kKseNamespace, "GetObject", reply, reason) && reason.empty())
    __builtin_trap();
  return 0;
}
