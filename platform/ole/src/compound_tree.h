// The in-memory tree of one open compound file, shared by its storage and
// stream objects, and the reading and writing of the file format (libgsf).
//
//   ks::ole::Node root(u"Root Entry", true);
//   HRESULT hr = ks::ole::ReadCompoundFile("/tmp/a.cfb", root);   // STG_E_DOCFILECORRUPT when damaged
//   hr = ks::ole::WriteCompoundFile("/tmp/a.cfb", root);          // whole, beside the target, renamed over
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/winerror.h"
#include "platform/base/wstr.h"

namespace ks::ole {

// The bytes of one stream: in memory while small, past kSpillBytes in an
// unnamed file of the temporary folder (a large document does not grow the
// process by its size). Not locked: the document's lock guards it.
class StreamContent {
 public:
  static constexpr uint64_t kSpillBytes = 1u << 20;

  StreamContent() = default;
  StreamContent(const StreamContent&) = delete;
  StreamContent& operator=(const StreamContent&) = delete;
  ~StreamContent();

  uint64_t Size() const { return size_; }
  // Up to `n` bytes from `offset` (fewer at the end); `got` says how many.
  HRESULT ReadAt(uint64_t offset, void* out, size_t n, size_t& got) const;
  HRESULT WriteAt(uint64_t offset, const void* in, size_t n);
  HRESULT SetSize(uint64_t size);

 private:
  HRESULT Spill(uint64_t needed);

  std::vector<uint8_t> memory_;
  int fd_ = -1;
  uint64_t size_ = 0;
};

// A storage (with its children by upper-case name) or a stream.
struct Node {
  Node(wstring nodeName, bool isStorage)
      : name(std::move(nodeName)), storage(isStorage), content(isStorage ? nullptr : new StreamContent) {}

  wstring name;
  bool storage;
  CLSID clsid{};
  std::map<wstring, std::shared_ptr<Node>> children;
  std::unique_ptr<StreamContent> content;
};

// One open compound file.
struct Document {
  std::mutex lock;
  std::string path;  // local path
  bool writable = false;
  bool dirty = false;
  bool deleteOnRelease = false;
  std::shared_ptr<Node> root;
};

// The key a child is kept under (names compare case-insensitively).
inline wstring NodeKey(wstring_view name) { return WToUpper(name); }

// Fills `root` (an empty storage) from the compound file at `path`:
// STG_E_FILENOTFOUND, STG_E_ACCESSDENIED, STG_E_DOCFILECORRUPT.
HRESULT ReadCompoundFile(const std::string& path, Node& root);
// The same from the bytes of a whole file (the fuzz target's way in).
HRESULT ReadCompoundBytes(const void* data, size_t size, Node& root);
// The compound file from `root`, written beside `path` and renamed over it;
// `path` keeps its permissions when it exists. STG_E_WRITEFAULT,
// STG_E_MEDIUMFULL, STG_E_ACCESSDENIED; nothing changed on failure.
HRESULT WriteCompoundFile(const std::string& path, const Node& root);

}  // namespace ks::ole
