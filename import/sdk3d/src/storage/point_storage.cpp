#include "import/sdk3d/src/storage/point_storage.h"

#include <limits>

#include "import/sdk3d/src/storage/cache_file.h"
#include "platform/com/taskmem.h"

namespace sdk3d {

HRESULT PolylineStorage::AddPoint(const double* xyz) {
  if (!xyz) return E_POINTER;
  std::lock_guard hold(mutex_);
  if (pagedOut_ && !PageIn()) return S_OK;
  values_.Append(xyz, 3);
  pagedOut_ = false;
  return S_OK;
}

HRESULT PolylineStorage::GetAllPoints(double** points, ULONG* count) {
  if (!points || !count) return E_POINTER;
  std::lock_guard hold(mutex_);
  if (pagedOut_ && !PageIn()) return S_OK;
  double* out = static_cast<double*>(CoTaskMemAlloc(values_.size() * sizeof(double)));
  if (!out) return E_OUTOFMEMORY;
  *count = static_cast<ULONG>(values_.size() / 3);
  *points = out;
  values_.Drain([&](const double* p, size_t n) {
    std::memcpy(out, p, n * sizeof(double));
    out += n;
  });
  pagedOut_ = false;
  return S_OK;
}

HRESULT PolylineStorage::PageOut(BSTR fileName) {
  std::unique_lock hold(mutex_, std::try_to_lock);
  if (!hold.owns_lock() || pagedOut_) return S_OK;
  CacheFile file;
  uint64_t size = 0;
  // The record's offset is kept in 32 bits: a file past that keeps the points here.
  if (!file.OpenForAppend(fileName) || !file.Size(&size) || size > std::numeric_limits<uint32_t>::max()) return S_OK;
  RecordBytes record;
  record.U32(static_cast<uint32_t>(values_.size() / 3));
  values_.ForEachBlock([&](const double* p, size_t n) { record.Raw(p, n * sizeof(double)); });
  uint64_t offset = 0;
  if (!file.Append(record.bytes(), &offset)) return S_OK;
  cacheFile_ = ks::wstring(ks::BstrView(fileName));
  cacheOffset_ = static_cast<uint32_t>(offset);
  values_.clear();
  pagedOut_ = true;
  return S_OK;
}

bool PolylineStorage::PageIn() {
  CacheFile file;
  uint32_t count = 0;
  if (!file.OpenForRead(cacheFile_.c_str(), false) || !file.Seek(cacheOffset_) || !file.ReadU32(&count)) return false;
  ChunkedArray<double> values;
  double buffer[3 * 1024];
  for (size_t left = 3 * size_t{count}; left > 0;) {
    const size_t n = std::min<size_t>(left, 3 * 1024);
    if (!file.Read(buffer, n * sizeof(double))) return false;
    values.Append(buffer, n);
    left -= n;
  }
  values_ = std::move(values);
  pagedOut_ = false;
  return true;
}

HRESULT PointSetStorage::AddPoint(const double* xyz) {
  if (!xyz) return E_POINTER;
  const float f[3] = {static_cast<float>(xyz[0]), static_cast<float>(xyz[1]), static_cast<float>(xyz[2])};
  values_.Append(f, 3);
  return S_OK;
}

HRESULT PointSetStorage::GetAllPoints(double** points, ULONG* count) const {
  if (!points || !count) return E_POINTER;
  double* out = static_cast<double*>(CoTaskMemAlloc(values_.size() * sizeof(double)));
  if (!out) return E_OUTOFMEMORY;
  *points = out;
  *count = static_cast<ULONG>(values_.size() / 3);
  values_.ForEachBlock([&](const float* p, size_t n) {
    for (size_t i = 0; i < n; ++i) *out++ = p[i];
  });
  return S_OK;
}

}  // namespace sdk3d
