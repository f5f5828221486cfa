// libFuzzer target of the Result reader: each input is the body of the
// file-transfer service's answer. It is read into a record or refused with
// a reason (the record then empty); any crash or sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "docserver/transfer/onyx_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  onyx::Result result;
  std::string reason;
  if (!onyx::ReadResult(text, "http://tempuri.org/", "TransferData", result, reason) &&
      (reason.empty() || result.success || result.retValue || result.data))
    __builtin_trap();
  return 0;
}
