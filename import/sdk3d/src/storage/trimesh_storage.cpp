/*
 * Collects a mesh in chunked lists and either drains them into task-allocator arrays or writes
 * them as one record to the cache file. The adds turn points into indices, append a triangle
 * record and update the flags. After a page-out the lists are empty and `pagedOut_` is set; the
 * next add or hand-over first reads the record back through PageIn. The private helpers take no
 * lock themselves and rely on the caller holding `lock_`.
 */
#include "import/sdk3d/src/storage/trimesh_storage.h"

#include <cstring>
#include <limits>

#include "import/sdk3d/src/storage/cache_file.h"
#include "import/sdk3d/src/storage/memory_guard.h"
#include "import/sdk3d/src/storage/process_state.h"
#include "import/sdk3d/src/values/colour.h"
#include "platform/com/errorinfo.h"
#include "platform/com/taskmem.h"

namespace sdk3d {
namespace {

constexpr DWORD kLockSleepMs = 10;
// A mesh constructed above this memory load keeps floats from then on.
constexpr DWORD kSinglePrecisionLoad = 80;

// Allocates count values of T from the task allocator (a distinct block for
// 0); null when it cannot.
template <class T>
T* TaskArray(size_t count) {
  // Without this test the product could wrap, and a small block would be returned for a huge
  // count.
  if (count > std::numeric_limits<size_t>::max() / sizeof(T)) return nullptr;
  return static_cast<T*>(CoTaskMemAlloc(count * sizeof(T)));
}

// Reads count values into a chunked array through a bounded buffer, so a
// damaged count fails on the short read instead of allocating it whole.
template <class T>
bool ReadInto(CacheFile& file, size_t count, ChunkedArray<T>& out) {
  T buffer[4096];
  // 10000 values, for example, are read as 4096, 4096 and 1808.
  while (count > 0) {
    const size_t n = std::min<size_t>(count, 4096);
    if (!file.Read(buffer, n * sizeof(T))) return false;
    out.Append(buffer, n);
    count -= n;
  }
  return true;
}

}  // namespace

// CoTaskMemFree ignores null, so this also works on a result that was only partly filled when
// TakeTriangles failed. Resetting the struct afterwards clears pointers and counts together, which
// makes a second call harmless.
void TrianglesOut::Free() {
  for (void* p : {static_cast<void*>(vertices), static_cast<void*>(vertexIndexes), static_cast<void*>(normals),
                  static_cast<void*>(normalIndexes), static_cast<void*>(colours), static_cast<void*>(colourIndexes)}) {
    CoTaskMemFree(p);
  }
  *this = TrianglesOut{};
}

TriMeshStorage::TriMeshStorage() {
  if (!SinglePrecision() && StorageMemoryLoad() > kSinglePrecisionLoad) UseSinglePrecision();
}

// A mesh keeps all its vertices in one list, because an index counts within that list. The first
// vertex therefore decides: a mesh with 9 values in `doubles_` goes on with doubles even if the
// process switch is turned on meanwhile. Only a mesh without vertices follows the switch.
bool TriMeshStorage::UseFloats() const {
  if (!floats_.empty()) return true;
  if (!doubles_.empty()) return false;
  return SinglePrecision();
}

// Dividing the position of the first appended value by 3 gives the vertex index: position 9 is
// vertex 3. Equal points are not merged, so each corner gets an index of its own.
uint32_t TriMeshStorage::AppendVertex(const double* xyz) {
  if (UseFloats()) {
    const float f[3] = {static_cast<float>(xyz[0]), static_cast<float>(xyz[1]), static_cast<float>(xyz[2])};
    return static_cast<uint32_t>(floats_.Append(f, 3) / 3);
  }
  return static_cast<uint32_t>(doubles_.Append(xyz, 3) / 3);
}

uint32_t TriMeshStorage::AppendNormal(const double* xyz) {
  const float f[3] = {static_cast<float>(xyz[0]), static_cast<float>(xyz[1]), static_cast<float>(xyz[2])};
  return static_cast<uint32_t>(normals_.Append(f, 3) / 3);
}

// A zeroed TriangleRecord refers to entry 0 of the normals and colours, so that entry has to exist
// before the record is of use. The default is added only to an empty list; otherwise entry 0 is
// whatever was stored first.
void TriMeshStorage::EnsureDefaultNormalAndColour(bool normal, bool colour) {
  if (normal && normals_.empty()) {
    const float n[3] = {1.0f, 0.0f, 0.0f};
    normals_.Append(n, 3);
  }
  if (colour && colours_.empty()) colours_.Append(kDefaultColour);
}

// One triangle without normals settles the matter for good: after adds with, without and again
// with normals, `hasNormals_` is false. Nothing in this class clears `lacksNormals_`, not even
// emptying the lists. SetColourFlags works the same way.
void TriMeshStorage::SetNormalFlags(bool withNormals) {
  if (withNormals) {
    hasNormals_ = !lacksNormals_;
  } else {
    hasNormals_ = false;
    lacksNormals_ = true;
  }
}

void TriMeshStorage::SetColourFlags(bool withColours) {
  if (withColours) {
    hasColours_ = !lacksColours_;
  } else {
    hasColours_ = false;
    lacksColours_ = true;
  }
}

// Takes 9 doubles, three per corner. This add neither asks the memory guard nor counts towards it.
HRESULT TriMeshStorage::StoreTriangle(const double* v) {
  if (!v) return E_POINTER;
  LockHold hold(lock_, kLockSleepMs);
  if (pagedOut_ && !PageIn()) return S_OK;
  TriangleRecord t{};
  for (int k = 0; k < 3; ++k) t.v[k] = AppendVertex(v + 3 * k);
  EnsureDefaultNormalAndColour(true, true);
  triangles_.Append(t);
  SetNormalFlags(false);
  SetColourFlags(false);
  pagedOut_ = false;
  return S_OK;
}

HRESULT TriMeshStorage::StoreTriangleWithNormal(const double* v, const double* n) {
  if (!v || !n) return E_POINTER;
  LockHold hold(lock_, kLockSleepMs);
  // The guard is asked before anything is appended, so a refused triangle leaves the lists as they
  // were.
  if (!MemoryGuardAllowsAddition()) {
    return ks::ReportError(E_OUTOFMEMORY, u"Unable to process file", u"Not enough memory");
  }
  if (pagedOut_ && !PageIn()) return S_OK;
  TriangleRecord t{};
  for (int k = 0; k < 3; ++k) t.v[k] = AppendVertex(v + 3 * k);
  for (int k = 0; k < 3; ++k) t.n[k] = AppendNormal(n + 3 * k);
  EnsureDefaultNormalAndColour(false, true);
  triangles_.Append(t);
  SetNormalFlags(true);
  SetColourFlags(false);
  pagedOut_ = false;
  // Only this add, the guarded one, advances the counter.
  ++AdditionCounter();
  return S_OK;
}

HRESULT TriMeshStorage::StoreTriangleWithNormalAndColor(const double* v, const double* n, const double* c) {
  if (!v || !n || !c) return E_POINTER;
  LockHold hold(lock_, kLockSleepMs);
  if (pagedOut_ && !PageIn()) return S_OK;
  TriangleRecord t{};
  for (int k = 0; k < 3; ++k) t.v[k] = AppendVertex(v + 3 * k);
  for (int k = 0; k < 3; ++k) t.n[k] = AppendNormal(n + 3 * k);
  for (int k = 0; k < 3; ++k) {
    t.c[k] = static_cast<uint32_t>(colours_.Append(PackRgb(c[3 * k], c[3 * k + 1], c[3 * k + 2])));
  }
  triangles_.Append(t);
  SetNormalFlags(true);
  SetColourFlags(true);
  pagedOut_ = false;
  return S_OK;
}

HRESULT TriMeshStorage::StoreTrianglesNormalsColors(const double* vertices, ULONG numVertices,
                                                    const ULONG* vertexIndexes, const double* normals,
                                                    ULONG numNormals, const ULONG* normalIndexes,
                                                    const double* colours, ULONG numColours,
                                                    const ULONG* colourIndexes, ULONG numTriangles) {
  // All arguments are checked before the lock is taken and the lists are cleared, so a refused
  // call keeps the earlier content. `colourIndexes` may be null; every corner then gets colour
  // index 0.
  if ((numVertices && !vertices) || (numNormals && !normals) || (numColours && !colours) ||
      (numTriangles && (!vertexIndexes || !normalIndexes))) {
    return E_POINTER;
  }
  // An index outside its list would drop the whole face at the hand-over;
  // such a face is refused here, where the importer hears of it.
  for (size_t at = 0; at < 3 * size_t{numTriangles}; ++at) {
    if (vertexIndexes[at] >= numVertices || normalIndexes[at] >= numNormals ||
        (colourIndexes && numColours > 0 && colourIndexes[at] >= numColours)) {
      return ks::ReportError(E_INVALIDARG, u"KS_3DImporterSDK.KS_TriMesh",
                             u"A triangle's vertex, normal or colour index lies outside its list");
    }
  }
  LockHold hold(lock_, kLockSleepMs);
  doubles_.clear();
  floats_.clear();
  triangles_.clear();
  normals_.clear();
  colours_.clear();
  // The new content replaces a paged-out record too. With the flag left set, the next add would
  // read the old record back over these lists.
  pagedOut_ = false;
  hasNormals_ = !lacksNormals_;
  // Both vertex lists are empty here, so the process switch chooses the precision afresh.
  for (ULONG i = 0; i < numVertices; ++i) AppendVertex(vertices + 3 * size_t{i});
  for (ULONG i = 0; i < numNormals; ++i) AppendNormal(normals + 3 * size_t{i});
  for (ULONG i = 0; i < numColours; ++i) {
    const double* c = colours + 3 * size_t{i};
    colours_.Append(PackRgb(c[0], c[1], c[2]));
  }
  for (ULONG i = 0; i < numTriangles; ++i) {
    TriangleRecord t{};
    for (int k = 0; k < 3; ++k) {
      const size_t at = 3 * size_t{i} + k;
      t.v[k] = vertexIndexes[at];
      t.n[k] = normalIndexes[at];
      t.c[k] = colourIndexes ? colourIndexes[at] : 0;
    }
    triangles_.Append(t);
  }
  return S_OK;
}

HRESULT TriMeshStorage::TakeTriangles(TrianglesOut& out) {
  // Arrays already in `out` are overwritten, not freed. When a later allocation fails, `out` keeps
  // the arrays made so far, and Free releases them.
  out = TrianglesOut{};
  lock_.lock(kLockSleepMs);
  if (pagedOut_ && !PageIn()) {
    lock_.unlock();
    return S_OK;
  }
  // Tessellation is tried only when no vertex is stored. The lock is taken again afterwards, and
  // the triangle count is read only then.
  if (doubles_.empty() && floats_.empty() && HasSurface()) {
    lock_.unlock();
    // A surface that cannot be tessellated is the caller's to hear of.
    if (const HRESULT made = Tessellate(); FAILED(made)) return made;
    lock_.lock(kLockSleepMs);
  }
  // Takes over the lock already held, so every return from here on releases it; the returns above
  // unlock by hand.
  LockHold hold(lock_, kAdoptLock);
  out.numTriangles = static_cast<ULONG>(triangles_.size());
  if (out.numTriangles == 0) return S_OK;

  const bool floats = !floats_.empty();
  const size_t vertexValues = floats ? floats_.size() : doubles_.size();
  out.vertices = TaskArray<double>(vertexValues);
  if (!out.vertices) return E_OUTOFMEMORY;
  out.numVertices = static_cast<ULONG>(vertexValues / 3);
  double* at = out.vertices;
  if (floats) {
    floats_.Drain([&](const float* p, size_t n) {
      for (size_t i = 0; i < n; ++i) *at++ = p[i];
    });
  } else {
    doubles_.Drain([&](const double* p, size_t n) {
      std::memcpy(at, p, n * sizeof(double));
      at += n;
    });
  }

  out.normals = TaskArray<double>(normals_.size());
  if (!out.normals) return E_OUTOFMEMORY;
  // Sizes are read before each drain, since the hand-over leaves the lists empty.
  out.numNormals = static_cast<ULONG>(normals_.size() / 3);
  at = out.normals;
  normals_.Drain([&](const float* p, size_t n) {
    for (size_t i = 0; i < n; ++i) *at++ = p[i];
  });

  // If any triangle came without a colour, the colour array stays null and its count 0, although
  // `colourIndexes` is still filled. This matches what HasColorsFlag answers.
  if (!lacksColours_) {
    out.colours = TaskArray<double>(3 * colours_.size());
    if (!out.colours) return E_OUTOFMEMORY;
    out.numColours = static_cast<ULONG>(colours_.size());
    at = out.colours;
    colours_.Drain([&](const uint32_t* p, size_t n) {
      for (size_t i = 0; i < n; ++i) {
        *at++ = RedOf(p[i]);
        *at++ = GreenOf(p[i]);
        *at++ = BlueOf(p[i]);
      }
    });
  }
  // Needed for the case where the branch above was skipped and the colours were not drained.
  colours_.clear();

  const size_t indexValues = 3 * triangles_.size();
  out.vertexIndexes = TaskArray<ULONG>(indexValues);
  out.normalIndexes = TaskArray<ULONG>(indexValues);
  out.colourIndexes = TaskArray<ULONG>(indexValues);
  if (!out.vertexIndexes || !out.normalIndexes || !out.colourIndexes) return E_OUTOFMEMORY;
  ULONG* vi = out.vertexIndexes;
  ULONG* ni = out.normalIndexes;
  ULONG* ci = out.colourIndexes;
  triangles_.Drain([&](const TriangleRecord* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      for (int k = 0; k < 3; ++k) {
        *vi++ = p[i].v[k];
        *ni++ = p[i].n[k];
        *ci++ = p[i].c[k];
      }
    }
  });
  pagedOut_ = false;
  return S_OK;
}

void TriMeshStorage::FreeLists() {
  doubles_.clear();
  floats_.clear();
  triangles_.clear();
  normals_.clear();
  colours_.clear();
}

// Every way out answers S_OK, so PagedOut tells whether the mesh went to the file. The switch is
// turned on even if nothing is written. A busy mesh is skipped instead of waited for.
HRESULT TriMeshStorage::PageOut(BSTR fileName) {
  UseSinglePrecision();
  if (!lock_.try_lock()) return S_OK;
  LockHold hold(lock_, kAdoptLock);
  if (triangles_.empty()) return S_OK;
  if (pagedOut_) {
    FreeLists();
    return S_OK;
  }
  CacheFile file;
  uint64_t size = 0;
  // The limit applies to the size before the append: a file of exactly 104857600 bytes still takes
  // a record.
  if (!file.OpenForAppend(fileName) || !file.Size(&size) || size > kCacheLimit) return S_OK;

  // The record is four lists, each led by a u32 count: vertices and normals as 3 floats, triangles
  // as 9 u32, colours as one u32. One triangle with 3 vertices, 3 normals and 1 colour takes 16 +
  // 36 + 36 + 36 + 4 = 128 bytes. PageIn must read the same order.
  RecordBytes record;
  const bool floats = !floats_.empty();
  record.U32(static_cast<uint32_t>((floats ? floats_.size() : doubles_.size()) / 3));
  if (floats) {
    floats_.ForEachBlock([&](const float* p, size_t n) { record.Raw(p, n * sizeof(float)); });
  } else {
    doubles_.ForEachBlock([&](const double* p, size_t n) {
      // Doubles are narrowed here, so a mesh that was paged out comes back with float precision.
      for (size_t i = 0; i < n; ++i) {
        const float f = static_cast<float>(p[i]);
        record.Raw(&f, sizeof f);
      }
    });
  }
  record.U32(static_cast<uint32_t>(normals_.size() / 3));
  normals_.ForEachBlock([&](const float* p, size_t n) { record.Raw(p, n * sizeof(float)); });
  record.U32(static_cast<uint32_t>(triangles_.size()));
  triangles_.ForEachBlock([&](const TriangleRecord* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      record.Raw(p[i].v, sizeof p[i].v);
      record.Raw(p[i].n, sizeof p[i].n);
      record.Raw(p[i].c, sizeof p[i].c);
    }
  });
  record.U32(static_cast<uint32_t>(colours_.size()));
  colours_.ForEachBlock([&](const uint32_t* p, size_t n) { record.Raw(p, n * sizeof(uint32_t)); });

  uint64_t offset = 0;
  // The lists are freed only after the append succeeded; until then the mesh stays in memory,
  // complete.
  if (!file.Append(record.bytes(), &offset)) return S_OK;
  cacheFile_ = ks::wstring(ks::BstrView(fileName));
  cacheOffset_ = static_cast<uint32_t>(offset);
  FreeLists();
  pagedOut_ = true;
  return S_OK;
}

// Reads into local lists first and swaps them in only when the whole record was read. A failure
// leaves the mesh marked as paged out, with its file and offset intact, so a later call can try
// again.
bool TriMeshStorage::PageIn() {
  CacheFile file;
  if (!file.OpenForRead(cacheFile_.c_str(), true) || !file.Seek(cacheOffset_)) return false;
  ChunkedArray<float> vertices, normals;
  ChunkedArray<TriangleRecord> triangles;
  ChunkedArray<uint32_t> colours;
  uint32_t count = 0;
  if (!file.ReadU32(&count) || !ReadInto(file, 3 * size_t{count}, vertices)) return false;
  if (!file.ReadU32(&count) || !ReadInto(file, 3 * size_t{count}, normals)) return false;
  // Reads whole TriangleRecords; this fits PageOut's field-by-field writing because v, n and c lie
  // in that order without padding.
  if (!file.ReadU32(&count) || !ReadInto(file, count, triangles)) return false;
  if (!file.ReadU32(&count) || !ReadInto(file, count, colours)) return false;
  FreeLists();
  floats_ = std::move(vertices);
  normals_ = std::move(normals);
  triangles_ = std::move(triangles);
  colours_ = std::move(colours);
  pagedOut_ = false;
  return true;
}

}  // namespace sdk3d
