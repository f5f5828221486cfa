// Paging a triangle mesh's geometry out to a scene cache file and back.
#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <span>
#include <type_traits>

#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/paging/vantre_cache_files.h"
#include "kernel/src/parts/scoped_element_lock.h"
#include "platform/base/file.h"
#include "platform/base/handle.h"

static_assert(sizeof(VantreMeshVector) == 12 && std::is_trivially_copyable_v<VantreMeshVector>);
static_assert(sizeof(VantreStripPair) == 8 && std::is_trivially_copyable_v<VantreStripPair>);

namespace {

// The pieces of a strip record: u32 V, V vertices, u32 S, then per strip
// u32 P and its P pairs. counts holds V, S and every P; the arrays are used
// where they lie, so the record moves in a few system calls with no copy
// of its own.
template <class Byte, class Vertex, class Pair>
std::vector<std::span<Byte>> StripRecordPieces(std::span<uint32_t> counts, std::span<Vertex> vertices,
                                                 std::span<Pair> pairs, std::span<const uint32_t> starts) {
  const auto bytes = [](auto span) { return std::span<Byte>(reinterpret_cast<Byte*>(span.data()), span.size_bytes()); };
  const size_t strips = starts.size() - 1;
  std::vector<std::span<Byte>> pieces;
  pieces.reserve(3 + 2 * strips);
  pieces.push_back(bytes(counts.subspan(0, 1)));
  pieces.push_back(bytes(vertices));
  pieces.push_back(bytes(counts.subspan(1, 1)));
  for (size_t s = 0; s < strips; ++s) {
    pieces.push_back(bytes(counts.subspan(2 + s, 1)));
    pieces.push_back(bytes(pairs.subspan(starts[s], starts[s + 1] - starts[s])));
  }
  return pieces;
}

}  // namespace

std::vector<uint32_t> VantreTriMesh::StripStarts() const {
  const size_t strips = data_.StripCount();
  std::vector<uint32_t> starts(strips + 1, 0);
  for (size_t s = 0; s < strips; ++s) starts[s + 1] = starts[s] + static_cast<uint32_t>(data_.Strip(s).size());
  return starts;
}

void VantreTriMesh::PageOutToFile(VantreCacheFile& file) {
  if (data_.IsBuilding() || lost_ || !file.IsOpen()) return;
  // The watcher never waits: a mesh someone is using stays in memory.
  if (!lock().TryLock()) return;
  struct Release {
    VantreElementLock& lock;
    ~Release() { lock.Unlock(); }
  } release{lock()};
  if (lock().loadPending()) return;  // already paged out
  const auto& vertices = data_.Vertices();
  // Counts are u32 in the record.
  if (vertices.size() > UINT32_MAX || data_.StripPairs().size() > UINT32_MAX) return;
  std::vector<uint32_t> starts = StripStarts();
  if (!recordCurrent_ || recordForm_ != RecordForm::kStrips) {
    const size_t strips = starts.size() - 1;
    std::vector<uint32_t> counts(2 + strips);
    counts[0] = static_cast<uint32_t>(vertices.size());
    counts[1] = static_cast<uint32_t>(strips);
    for (size_t s = 0; s < strips; ++s) counts[2 + s] = starts[s + 1] - starts[s];
    const auto pieces = StripRecordPieces<const std::byte>(std::span(counts), std::span(vertices),
                                                           data_.StripPairs(), std::span<const uint32_t>(starts));
    uint64_t offset = 0;
    // A record that did not reach the file whole is not a copy to rely on.
    if (!file.Append(pieces, offset)) return;
    SetCacheFile(file.name());
    cacheOffset_ = offset;
    recordForm_ = RecordForm::kStrips;
    recordCurrent_ = true;
    normalShift_ = 0;
  }
  // The record's layout stays while the geometry is away (a few bytes a
  // strip, what the mesh held for its strip starts): the page-in reads the
  // arrays straight into storage of the right size and holds the file's
  // counts to it.
  recordVertices_ = static_cast<uint32_t>(vertices.size());
  recordStarts_ = std::move(starts);
  data_.ReleaseGeometry();
  // The pick index is rebuilt from the geometry on the next pick.
  ResetPickIndex();

  lock().SetLoadPending(true);
}

namespace {

// Buffered writes to a C stream that remember the first failure.
class StreamWriter {
 public:
  explicit StreamWriter(std::FILE* stream) : stream_(stream) { buffer_.reserve(kBlock); }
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

void VantreTriMesh::PageOutToStream(std::FILE* stream, const ks::wstring& name) {
  if (data_.IsBuilding() || lost_ || stream == nullptr || name.empty()) return;
  if (!lock().TryLock()) return;
  struct Release {
    VantreElementLock& lock;
    ~Release() { lock.Unlock(); }
  } release{lock()};
  if (lock().loadPending()) return;  // already paged out
  if (!recordCurrent_ || recordForm_ != RecordForm::kVertices || cacheFile() != name) {
    const off_t at = ftello(stream);
    if (at < 0) return;
    StreamWriter out(stream);
    const auto& vertices = data_.Vertices();
    out.U32(static_cast<uint32_t>(vertices.size()));
    out.Bytes(vertices.data(), vertices.size() * sizeof(VantreMeshVector));
    const size_t strips = data_.StripCount();
    uint64_t triangles = 0;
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
        corner[(m - 2) % 2 == 0 ? 0 : 1] = strip[m];
      }
    }
    if (!out.Finish()) return;
    SetCacheFile(name);
    cacheOffset_ = static_cast<uint64_t>(at);
    recordVertices_ = static_cast<uint32_t>(vertices.size());
    recordForm_ = RecordForm::kVertices;
    recordCurrent_ = true;
    normalShift_ = 0;
  }
  data_.ReleaseVertices();
  ResetPickIndex();
  lock().SetLoadPending(true);
}

void VantreTriMesh::PageInHook(void* mesh) { static_cast<VantreTriMesh*>(mesh)->PageIn(); }

bool VantreTriMesh::ReadVertexRecord() {
  const uint32_t v = recordVertices_;
  std::vector<VantreMeshVector> vertices;
  try {
    VantreCacheReader in(cacheFile());
    if (!in.Holds(cacheOffset_, 4 + uint64_t{v} * sizeof(VantreMeshVector))) return false;
    vertices.resize(v);
    uint32_t count = 0;
    const std::span<std::byte> pieces[] = {std::as_writable_bytes(std::span(&count, 1)),
                                           std::as_writable_bytes(std::span(vertices))};
    if (!in.ReadAt(cacheOffset_, pieces) || count != v) return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The strips stayed in memory: every vertex they name must be back.
  for (const VantreStripPair& pair : data_.StripPairs())
    if (pair.vertex >= vertices.size()) return false;
  data_.RestoreVertices(std::move(vertices));
  return true;
}

bool VantreTriMesh::ReadStripRecord(std::vector<VantreMeshVector>& vertices, std::vector<VantreStripPair>& pairs,
                                    const std::vector<uint32_t>& starts) {
  if (starts.empty()) return false;
  const uint32_t v = recordVertices_;
  const size_t strips = starts.size() - 1;
  const uint64_t bytes = 8 + uint64_t{v} * sizeof(VantreMeshVector) + 4 * uint64_t{strips} +
                         uint64_t{starts.back()} * sizeof(VantreStripPair);
  VantreCacheReader in(cacheFile());
  // Nothing is allocated for a record the file cannot hold.
  if (!in.Holds(cacheOffset_, bytes)) return false;
  vertices.resize(v);
  pairs.resize(starts.back());
  std::vector<uint32_t> counts(2 + strips);
  const auto pieces = StripRecordPieces<std::byte>(std::span(counts), std::span(vertices), std::span(pairs),
                                                   std::span<const uint32_t>(starts));
  if (!in.ReadAt(cacheOffset_, pieces)) return false;
  // The file's counts must be the record's own.
  if (counts[0] != v || counts[1] != strips) return false;
  for (size_t s = 0; s < strips; ++s)
    if (counts[2 + s] != starts[s + 1] - starts[s]) return false;
  uint64_t normals = UINT64_MAX;
  if (table_) {
    // A page-in may run on the scan thread while the interface thread grows
    // the table.
    VantreNormalTable::ReadScope hold(table_);
    normals = table_->Count();
  }
  const uint32_t shift = normalShift_;
  if (shift == 0) {
    // Checked without a store, so the pairs are not written a second time.
    bool inside = true;
    for (const VantreStripPair& pair : pairs) inside &= pair.vertex < v && pair.normal < normals;
    return inside;
  }
  for (VantreStripPair& pair : pairs) {
    const uint64_t normal = uint64_t{pair.normal} + shift;
    if (pair.vertex >= v || normal >= normals) return false;
    pair.normal = static_cast<uint32_t>(normal);
  }
  return true;
}

void VantreTriMesh::PageIn() {
  lock().SetLoadPending(false);
  std::vector<uint32_t> starts = std::move(recordStarts_);
  recordStarts_ = {};
  if (recordForm_ == RecordForm::kVertices) {
    if (ReadVertexRecord()) return;
    // The strips name vertices that are gone: the mesh is emptied whole.
    data_.ReleaseGeometry();
    lost_ = true;
    recordCurrent_ = false;
    return;
  }
  std::vector<VantreMeshVector> vertices;
  std::vector<VantreStripPair> pairs;
  bool ok = false;
  try {
    ok = ReadStripRecord(vertices, pairs, starts);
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
  if (lock().HeldByCurrentThread()) {
    if (lock().loadPending()) PageIn();
    return;
  }
  // Taking the lock brings the geometry back.
  vantre::ScopedElementLock hold(lock());
}
