// Writes the seed corpus of the compound-file reader's fuzz target into the
// folder given: files made by StgCreateDocfile, from the empty one to
// nested storages with classes and streams on both sides of the format's
// small-stream limit (4,096 bytes).
//
//   ole_compound_fuzz_seeds <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "platform/ole/compound_file.h"

namespace {

bool AddStream(IStorage* parent, const char16_t* name, size_t size) {
  ks::ComPtr<IStream> stream;
  if (FAILED(parent->CreateStream(name, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, stream.Put())))
    return false;
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 31);
  return SUCCEEDED(stream->Write(bytes.data(), static_cast<ULONG>(size), nullptr));
}

bool MakeSeed(const std::string& path, int shape) {
  ks::ComPtr<IStorage> root;
  if (FAILED(StgCreateDocfile(ks::ToUtf16(path).c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                              root.Put())))
    return false;
  if (shape >= 1 && !AddStream(root.Get(), u"Contents", 100)) return false;
  if (shape >= 2) {
    ks::ComPtr<IStorage> child;
    constexpr CLSID kSeedClass = {0x12345678, 0x9abc, 0xdef0, {1, 2, 3, 4, 5, 6, 7, 8}};
    if (FAILED(root->CreateStorage(u"Objects", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                   child.Put())) ||
        FAILED(WriteClassStg(child.Get(), kSeedClass)) || !AddStream(child.Get(), u"\x01Ole", 20) ||
        !AddStream(child.Get(), u"Large", 9000))
      return false;
  }
  return SUCCEEDED(root->Commit(0));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  for (int shape = 0; shape < 3; ++shape) {
    const std::string path = std::string(argv[1]) + "/seed-" + std::to_string(shape) + ".cfb";
    if (!MakeSeed(path, shape)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
