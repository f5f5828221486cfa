// libFuzzer target of the compound-file reader: each input is a whole file,
// read as StgOpenStorage reads one. A file it accepts must give a sound
// tree (every stream's bytes readable to its size); a refusal is a clear
// result, never a crash, a hang or a read out of bounds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ole/compound_file.h"
#include "platform/ole/src/compound_tree.h"

namespace ole_compound_fuzz {

void WalkNode(const ks::ole::Node& node) {
  if (!node.storage) {
    std::vector<uint8_t> buffer(4096);
    size_t got = 0;
    for (uint64_t at = 0; at < node.content->Size(); at += got) {
      if (FAILED(node.content->ReadAt(at, buffer.data(), buffer.size(), got)) || got == 0) __builtin_trap();
    }
    return;
  }
  for (const auto& [key, child] : node.children) WalkNode(*child);
}

}  // namespace ole_compound_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ks::ole::Node root(u"Root Entry", true);
  const HRESULT hr = ks::ole::ReadCompoundBytes(data, size, root);
  if (SUCCEEDED(hr)) ole_compound_fuzz::WalkNode(root);
  else if (hr != STG_E_DOCFILECORRUPT && hr != STG_E_INSUFFICIENTMEMORY && hr != STG_E_WRITEFAULT) __builtin_trap();
  return 0;
}
