// Point lists of polylines and point sets.
//
// PolylineStorage keeps doubles, guards them with a critical section and can
// be paged out to the importer's cache file (record: u32 count, then
// count x 3 f64); GetAllPoints hands the points over and empties the list.
// PointSetStorage keeps floats and keeps them when read.
#pragma once

#include <cstdint>
#include <mutex>

#include "import/sdk3d/src/storage/chunked_array.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/com/bstr.h"

namespace sdk3d {

class PolylineStorage {
 public:
  HRESULT AddPoint(const double* xyz);
  // Task-allocator array of 3 doubles per point; the list is emptied.
  HRESULT GetAllPoints(double** points, ULONG* count);
  HRESULT PageOut(BSTR fileName);
  size_t PointCount() const { return values_.size() / 3; }
  bool PagedOut() const { return pagedOut_; }

 private:
  bool PageIn();

  std::recursive_mutex mutex_;
  ChunkedArray<double> values_;
  ks::wstring cacheFile_;
  bool pagedOut_ = false;
  uint32_t cacheOffset_ = 0;
};

class PointSetStorage {
 public:
  HRESULT AddPoint(const double* xyz);
  // Task-allocator array of 3 doubles per point; the points stay.
  HRESULT GetAllPoints(double** points, ULONG* count) const;
  size_t PointCount() const { return values_.size() / 3; }

 private:
  ChunkedArray<float> values_;
};

}  // namespace sdk3d
