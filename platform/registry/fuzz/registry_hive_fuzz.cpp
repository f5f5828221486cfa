// libFuzzer target of the hive file reader: each input is the text of a
// hive file, parsed as the registry parses a hive it loads. A hive that
// parses is written again and must read back to the same tree, so a writer
// that loses or changes what the reader accepted is a finding too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/registry/src/hive_format.h"

namespace registry_hive_fuzz {

bool SameTree(const ks::registry::KeyNode& a, const ks::registry::KeyNode& b) {
  if (a.name() != b.name() || a.values().size() != b.values().size() || a.subkeys().size() != b.subkeys().size())
    return false;
  for (size_t i = 0; i < a.values().size(); ++i) {
    const auto &x = a.values()[i], &y = b.values()[i];
    if (x.name != y.name || x.type != y.type || x.data != y.data) return false;
  }
  for (size_t i = 0; i < a.subkeys().size(); ++i)
    if (!SameTree(*a.subkeys()[i], *b.subkeys()[i])) return false;
  return true;
}

}  // namespace registry_hive_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ks::registry::KeyNode root;
  std::string error;
  if (!ks::registry::ReadHive(text, root, error)) {
    if (error.empty()) __builtin_trap();  // a rejection always says why
    return 0;
  }
  const std::string written = ks::registry::WriteHive(root);
  ks::registry::KeyNode again;
  if (!ks::registry::ReadHive(written, again, error) || !registry_hive_fuzz::SameTree(root, again)) __builtin_trap();
  return 0;
}
