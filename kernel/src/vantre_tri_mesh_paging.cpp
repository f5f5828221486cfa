// Paging a triangle mesh's geometry out to a scene cache file and back.
#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <span>
#include <type_traits>

#include "kernel/src/scoped_element_lock.h"
#include "kernel/src/vantre_cache_files.h"
#include "kernel/src/vantre_tri_mesh.h"
#include "platform/base/file.h"
#include "platform/base/handle.h"

// Records hold these types as raw bytes, and the readers multiply counts by a literal 12 and 8. A
// changed layout must therefore stop the build here.
static_assert(sizeof(VantreMeshVector) == 12 && std::is_trivially_copyable_v<VantreMeshVector>);
static_assert(sizeof(VantreStripPair) == 8 && std::is_trivially_copyable_v<VantreStripPair>);

namespace {

// Reads a cache record in blocks, never past the end of the file.
class CacheReader {
 public:
  // A failed open or size query leaves open_ false, which Seek reports, so callers need no
  // separate check.
  explicit CacheReader(const ks::wstring& name) {
    file_ = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    LARGE_INTEGER size{};
    if (file_ == INVALID_HANDLE_VALUE || !GetFileSizeEx(file_, &size) || size.QuadPart < 0) return;
    size_ = static_cast<uint64_t>(size.QuadPart);
    open_ = true;
  }
  ~CacheReader() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }
  CacheReader(const CacheReader&) = delete;
  CacheReader& operator=(const CacheReader&) = delete;

  // Has to come before the first Read: left_ is zero until then, and Fill would report the end of
  // the file.
  bool Seek(uint64_t offset) {
    if (!open_ || offset > size_) return false;
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<int64_t>(offset);
    if (!SetFilePointerEx(file_, to, nullptr, FILE_BEGIN)) return false;
    left_ = size_ - offset;
    return true;
  }
  // Bytes still in the file after the cursor.
  uint64_t Left() const { return left_ + (end_ - at_); }
  // A request may span several blocks. On false, part of the output may already be written, so
  // callers must drop it.
  bool Read(void* out, size_t n) {
    auto* to = static_cast<uint8_t*>(out);
    while (n > 0) {
      if (at_ == end_ && !Fill()) return false;
      const size_t take = std::min(n, end_ - at_);
      std::memcpy(to, buffer_.data() + at_, take);
      at_ += take;
      to += take;
      n -= take;
    }
    return true;
  }
  bool U32(uint32_t& v) { return Read(&v, 4); }

 private:
  bool Fill() {
    if (left_ == 0) return false;
    if (buffer_.empty()) buffer_.resize(kBlock);
    const DWORD want = static_cast<DWORD>(std::min<uint64_t>(kBlock, left_));
    DWORD got = 0;
    if (!ReadFile(file_, buffer_.data(), want, &got, nullptr) || got == 0) return false;
    // ReadFile may deliver less than asked; counting only what arrived lets the loop in Read fetch
    // the rest.
    left_ -= got;
    at_ = 0;
    end_ = got;
    return true;
  }

  static constexpr size_t kBlock = size_t{1} << 20;
  HANDLE file_ = INVALID_HANDLE_VALUE;
  bool open_ = false;
  uint64_t size_ = 0;
  uint64_t left_ = 0;
  std::vector<uint8_t> buffer_;
  size_t at_ = 0;
  size_t end_ = 0;
};

}  // namespace

// Drops the geometry from memory once a whole strip record is on file. If the last record is still
// current, nothing is written and the memory is simply released.
void VantreTriMesh::PageOutToFile(VantreCacheFile& file) {
  if (data_.IsBuilding() || lost_ || !file.handle()) return;
  // The watcher never waits: a mesh someone is using stays in memory.
  if (!lock().TryLock()) return;
  struct Release {
    VantreElementLock& lock;
    ~Release() { lock.Unlock(); }
  } release{lock()};
  if (lock().loadPending()) return;  // already paged out
  // A vertex record will not do here: it holds triangles in place of strips, and this path also
  // frees the strips, which could not be read back from it.
  if (!recordCurrent_ || recordForm_ != RecordForm::kStrips) {
    // Taken before the writer adds anything, since PageIn seeks to this offset to find the vertex
    // count.
    const uint64_t offset = file.Size();
    VantreRecordWriter out(file.handle());
    const auto& vertices = data_.Vertices();
    out.U32(static_cast<uint32_t>(vertices.size()));
    out.Bytes(vertices.data(), vertices.size() * sizeof(VantreMeshVector));
    const size_t strips = data_.StripCount();
    out.U32(static_cast<uint32_t>(strips));
    for (size_t s = 0; s < strips; ++s) {
      const std::span<const VantreStripPair> strip = data_.Strip(s);
      out.U32(static_cast<uint32_t>(strip.size()));
      out.Bytes(strip.data(), strip.size() * sizeof(VantreStripPair));
    }
    // A record that did not reach the file whole is not a copy to rely on.
    if (!out.Flush()) return;
    SetCacheFile(file.name());
    cacheOffset_ = offset;
    recordForm_ = RecordForm::kStrips;
    recordCurrent_ = true;
    // The pairs were just written with their present normal indices, so PageIn has nothing to add
    // to them.
    normalShift_ = 0;
  }
  data_.ReleaseGeometry();
  // The pick index is rebuilt from the geometry on the next pick.
  ResetPickIndex();
  // Set while the lock is still held, so the next holder finds the geometry marked as absent and
  // not merely empty.
  lock().SetLoadPending(true);
}

namespace {

// Buffered writes to a C stream that remember the first failure.
class StreamWriter {
 public:
  explicit StreamWriter(std::FILE* stream) : stream_(stream) { buffer_.reserve(kBlock); }
  // After a failed write the loop ends at once and further bytes are dropped, so callers can write
  // on and ask Finish once.
  void Bytes(const void* data, size_t n) {
    const auto* from = static_cast<const uint8_t*>(data);
    while (n > 0 && ok_) {
      const size_t take = std::min(n, kBlock - buffer_.size());
      buffer_.insert(buffer_.end(), from, from + take);
      from += take;
      n -= take;
      if (buffer_.size() == kBlock) Drain();
    }
  }
  void U32(uint32_t v) { Bytes(&v, 4); }
  // The flush matters because fwrite may only have filled the C library's buffer, and a full disk
  // can show up as late as here.
  bool Finish() {
    Drain();
    return ok_ && std::fflush(stream_) == 0;
  }

 private:
  void Drain() {
    if (ok_ && !buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), stream_) != buffer_.size())
      ok_ = false;
    buffer_.clear();
  }
  static constexpr size_t kBlock = size_t{1} << 20;
  std::FILE* stream_;
  std::vector<uint8_t> buffer_;
  bool ok_ = true;
};

}  // namespace

// Writes vertices and a plain triangle list, but frees only the vertices. The strips stay in
// memory, so loading reads just the front of the record.
void VantreTriMesh::PageOutToStream(std::FILE* stream, const ks::wstring& name) {
  if (data_.IsBuilding() || lost_ || stream == nullptr || name.empty()) return;
  if (!lock().TryLock()) return;
  struct Release {
    VantreElementLock& lock;
    ~Release() { lock.Unlock(); }
  } release{lock()};
  if (lock().loadPending()) return;  // already paged out
  // The name is compared too, because a current record in another file does not put this mesh into
  // the given stream.
  if (!recordCurrent_ || recordForm_ != RecordForm::kVertices || cacheFile() != name) {
    const off_t at = ftello(stream);
    if (at < 0) return;
    StreamWriter out(stream);
    const auto& vertices = data_.Vertices();
    out.U32(static_cast<uint32_t>(vertices.size()));
    out.Bytes(vertices.data(), vertices.size() * sizeof(VantreMeshVector));
    const size_t strips = data_.StripCount();
    uint64_t triangles = 0;
    // The count precedes the triangles in the record, so it is worked out first. A strip of 5
    // pairs gives 3 triangles, one of 2 pairs gives none.
    for (size_t s = 0; s < strips; ++s) triangles += data_.Strip(s).size() >= 3 ? data_.Strip(s).size() - 2 : 0;
    out.U32(static_cast<uint32_t>(triangles));
    for (size_t s = 0; s < strips; ++s) {
      // Triangle m of a strip is pairs m, m + 1, m + 2 with every second one
      // turned, as the mesh rebuilds them.
      const std::span<const VantreStripPair> strip = data_.Strip(s);
      if (strip.size() < 3) continue;
      VantreStripPair corner[3] = {strip[0], strip[1], {}};
      for (size_t m = 2; m < strip.size(); ++m) {
        corner[2] = strip[m];
        const uint32_t record[6] = {corner[0].normal, corner[1].normal, corner[2].normal,
                                    corner[0].vertex, corner[1].vertex, corner[2].vertex};
        out.Bytes(record, sizeof record);
        // The new pair replaces corner 0 and corner 1 by turns. Pairs a b c d e give (a, b, c),
        // (c, b, d) and (c, d, e), which keeps the winding the same throughout.
        corner[(m - 2) % 2 == 0 ? 0 : 1] = strip[m];
      }
    }
    if (!out.Finish()) return;
    SetCacheFile(name);
    cacheOffset_ = static_cast<uint64_t>(at);
    recordForm_ = RecordForm::kVertices;
    recordCurrent_ = true;
    normalShift_ = 0;
  }
  data_.ReleaseVertices();
  ResetPickIndex();
  lock().SetLoadPending(true);
}

void VantreTriMesh::PageInHook(void* mesh) { static_cast<VantreTriMesh*>(mesh)->PageIn(); }

// The vertices are handed to the mesh only after every check has passed, so a false return leaves
// data_ as it was.
bool VantreTriMesh::ReadVertexRecord() {
  std::vector<VantreMeshVector> vertices;
  try {
    CacheReader in(cacheFile());
    uint32_t v = 0;
    // The product is taken in 64 bits, as 400,000,000 vertices make 4.8 billion bytes and would
    // wrap in 32. Checking it against the file first keeps a damaged count from causing a huge
    // allocation.
    if (!in.Seek(cacheOffset_) || !in.U32(v) || uint64_t{v} * 12 > in.Left()) return false;
    vertices.resize(v);
    if (!in.Read(vertices.data(), uint64_t{v} * 12)) return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The strips stayed in memory: every vertex they name must be back.
  for (const VantreStripPair& pair : data_.StripPairs())
    if (pair.vertex >= vertices.size()) return false;
  data_.RestoreVertices(std::move(vertices));
  return true;
}

// Expects the lock to be held. Geometry is built in local vectors and installed whole, or the mesh
// is marked lost, which also stops both page-out methods from recording it.
void VantreTriMesh::PageIn() {
  // Cleared before reading, so a load that fails is not tried again at the next access.
  lock().SetLoadPending(false);
  if (recordForm_ == RecordForm::kVertices) {
    if (ReadVertexRecord()) return;
    // The strips name vertices that are gone: the mesh is emptied whole.
    data_.ReleaseGeometry();
    lost_ = true;
    recordCurrent_ = false;
    return;
  }
  bool ok = false;
  std::vector<VantreMeshVector> vertices;
  std::vector<VantreStripPair> pairs;
  // Holds one entry more than there are strips: strips of 4 and 3 pairs give 0, 4, 7, and strip k
  // runs from entry k up to entry k + 1.
  std::vector<uint32_t> starts{0};
  try {
    CacheReader in(cacheFile());
    uint32_t v = 0, s = 0;
    ok = in.Seek(cacheOffset_) && in.U32(v) && uint64_t{v} * 12 <= in.Left();
    if (ok) {
      vertices.resize(v);
      // Each strip takes at least the 4 bytes of its own length, which bounds a believable strip
      // count.
      ok = in.Read(vertices.data(), uint64_t{v} * 12) && in.U32(s) && uint64_t{s} * 4 <= in.Left();
    }
    const uint64_t normals = table_ ? table_->Count() : 0;
    for (uint32_t k = 0; ok && k < s; ++k) {
      uint32_t p = 0;
      ok = in.U32(p) && uint64_t{p} * 8 <= in.Left();
      if (!ok) break;
      const size_t first = pairs.size();
      pairs.resize(first + p);
      ok = in.Read(pairs.data() + first, size_t{p} * 8);
      for (size_t i = first; ok && i < pairs.size(); ++i) {
        VantreStripPair& pair = pairs[i];
        pair.normal += normalShift_;
        // The normal is checked after the shift, against the table as it stands now. Without a
        // table only the vertex index can be checked.
        ok = pair.vertex < v && (table_ == nullptr || pair.normal < normals);
      }
      starts.push_back(static_cast<uint32_t>(pairs.size()));
    }
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (!ok) {
    // Whatever the file holds, it is not this mesh's geometry: the mesh stays
    // empty and says so to writers.
    lost_ = true;
    recordCurrent_ = false;
    return;
  }
  data_.RestoreGeometry(std::move(vertices), std::move(pairs), std::move(starts));
}

void VantreTriMesh::EnsureLoaded() {
  if (data_.IsBuilding()) return;
  // A thread already inside the lock loads directly and keeps holding it; the caller's own hold
  // covers the geometry afterwards.
  if (lock().HeldByCurrentThread()) {
    if (lock().loadPending()) PageIn();
    return;
  }
  // Taking the lock brings the geometry back.
  vantre::ScopedElementLock hold(lock());
}
