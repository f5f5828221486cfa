// The arrays of the NURBS classes. Knot and weight arrays get their size
// from the first call that writes them (a creation, even a refused one, or
// a Put...); later writes fill them from the start and never grow them, so
// no call writes past what was allocated. Arrays handed out are task-
// allocator copies of the reported count: what is stored, zero beyond it,
// so a caller trusting the count never reads past the copy.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/base/winerror.h"
#include "platform/com/taskmem.h"

namespace sdk3d {

// A count given by a caller as a size: negative counts are empty.
inline size_t CountOf(int64_t n) { return n > 0 ? static_cast<size_t>(n) : 0; }

// A fixed-size array that exists once a first write sized it.
class SizedArray {
 public:
  bool exists() const { return exists_; }
  const std::vector<double>& values() const { return values_; }

  // Allocates n zeros when the array does not exist yet.
  void Allocate(size_t n) {
    if (exists_) return;
    values_.assign(n, 0.0);
    exists_ = true;
  }
  // Allocates n entries when needed, then copies up to the array's size.
  void Write(const double* v, size_t n) {
    Allocate(n);
    if (v) std::copy_n(v, std::min(n, values_.size()), values_.begin());
  }

 private:
  std::vector<double> values_;
  bool exists_ = false;
};

// Copies count values of `stored` (zeros past its end) into a new task array.
template <class T>
HRESULT HandOut(const std::vector<T>& stored, size_t count, T** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (count > std::numeric_limits<size_t>::max() / sizeof(T)) return E_OUTOFMEMORY;
  T* copy = static_cast<T*>(CoTaskMemAlloc(std::max<size_t>(count, 1) * sizeof(T)));
  if (!copy) return E_OUTOFMEMORY;
  const size_t n = std::min(count, stored.size());
  std::copy_n(stored.begin(), n, copy);
  std::fill(copy + n, copy + count, T{});
  *out = copy;
  return S_OK;
}

// Frees a set of task arrays handed out together when one of them failed.
template <class... T>
HRESULT FreeAllOnFailure(HRESULT hr, T**... arrays) {
  if (FAILED(hr)) {
    ((arrays && *arrays ? (CoTaskMemFree(*arrays), *arrays = nullptr) : nullptr), ...);
  }
  return hr;
}

inline bool IsRationalWeight(double w) { return w < 0.999 || w > 1.001; }

// Knots k[0..n-1] of degree d are clamped when the first d + 1 and the
// last d + 1 agree within a thousandth of the knot range.
inline bool PassesClampedTest(const std::vector<double>& k, int64_t d) {
  if (d < 0 || k.size() < static_cast<size_t>(d) + 1) return false;
  const size_t n = k.size();
  const double t = (k[n - 1] - k[0]) * 0.001;
  for (size_t i = 1; i <= static_cast<size_t>(d); ++i) {
    if (!(std::abs(k[i] - k[0]) <= t) || !(std::abs(k[n - 1 - i] - k[n - 1]) <= t)) return false;
  }
  return true;
}

}  // namespace sdk3d
