// KSDecimatorAnswer: the six arrays of one IKSDecimator::Decimate2 answer,
// owned: whatever it holds goes back to the COM task allocator when it is
// dropped. The caller of a decimator fetches into one; a decimator fills
// one and hands the arrays over to its caller's out-parameters.
//
//   KSDecimatorAnswer a;
//   if (SUCCEEDED(a.Fetch(*decimator, target)) && a.Complete())
//     a.ForEachTriangle([&](const float* p0, const float* p1, const float* p2) { ... });
//
//   out.Release(points, &pointCount, normals, &stripCount, &lengths, &data);   // in Decimate2
#pragma once

#include <cstddef>
#include <utility>

#include "kernel/iks_decimator.h"
#include "platform/com/taskmem.h"

struct KSDecimatorAnswer {
  float* points = nullptr;
  ULONG pointCount = 0;
  float* normals = nullptr;
  ULONG stripCount = 0;
  ULONG* stripLengths = nullptr;  // pairs per strip
  ULONG* stripData = nullptr;     // (point index, normal index) pairs

  KSDecimatorAnswer() = default;
  KSDecimatorAnswer(const KSDecimatorAnswer&) = delete;
  KSDecimatorAnswer& operator=(const KSDecimatorAnswer&) = delete;
  ~KSDecimatorAnswer() { Free(); }

  // Replaces what is held with the decimator's reduction of its mesh.
  HRESULT Fetch(IKSDecimator& decimator, int targetTriangles) {
    Free();
    return decimator.Decimate2(targetTriangles, &points, &pointCount, &normals, &stripCount, &stripLengths, &stripData);
  }
  // Moves the arrays to a Decimate2 caller's out-parameters (all six given).
  void Release(float** pointsOut, ULONG* pointCountOut, float** normalsOut, ULONG* stripCountOut, ULONG** lengthsOut,
               ULONG** dataOut) {
    *pointsOut = std::exchange(points, nullptr);
    *pointCountOut = std::exchange(pointCount, 0);
    *normalsOut = std::exchange(normals, nullptr);
    *stripCountOut = std::exchange(stripCount, 0);
    *lengthsOut = std::exchange(stripLengths, nullptr);
    *dataOut = std::exchange(stripData, nullptr);
  }

  // Every array there: an answer with something in it.
  bool Complete() const { return points && normals && stripLengths && stripData; }
  // Nothing at all: every array null and both counts 0.
  bool Empty() const {
    return !points && !normals && !stripLengths && !stripData && pointCount == 0 && stripCount == 0;
  }
  size_t PairCount() const {
    size_t n = 0;
    for (ULONG s = 0; s < stripCount; ++s) n += stripLengths[s];
    return n;
  }
  // Each strip of n pairs gives n - 2 triangles.
  size_t TriangleCount() const {
    size_t n = 0;
    for (ULONG s = 0; s < stripCount; ++s) n += stripLengths[s] >= 2 ? stripLengths[s] - 2 : 0;
    return n;
  }
  // f(p0, p1, p2) for each strip triangle, in strip order, with its corners'
  // points (three floats each) as the strip lists them.
  template <class F>
  void ForEachTriangle(F&& f) const {
    size_t start = 0;
    for (ULONG s = 0; s < stripCount; ++s) {
      for (ULONG k = 0; k + 2 < stripLengths[s]; ++k) {
        const ULONG* pair = stripData + 2 * (start + k);
        f(points + 3 * size_t(pair[0]), points + 3 * size_t(pair[2]), points + 3 * size_t(pair[4]));
      }
      start += stripLengths[s];
    }
  }

 private:
  void Free() {
    CoTaskMemFree(std::exchange(points, nullptr));
    CoTaskMemFree(std::exchange(normals, nullptr));
    CoTaskMemFree(std::exchange(stripLengths, nullptr));
    CoTaskMemFree(std::exchange(stripData, nullptr));
    pointCount = stripCount = 0;
  }
};
