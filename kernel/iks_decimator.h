// IKSDecimator: the mesh decimator service through which parts build their
// levels of detail. The caller of the kernel creates the decimator and
// hands it over; the kernel gives it one triangle mesh at a time and asks
// for reduced copies as triangle strips.
//
//   decimator->SetTriangleData(xyz, 3 * points, indices, 3 * triangles);
//   float* points = nullptr; float* normals = nullptr;
//   ULONG pointCount = 0, stripCount = 0; ULONG* lengths = nullptr; ULONG* data = nullptr;
//   decimator->Decimate2(target, &points, &pointCount, &normals, &stripCount, &lengths, &data);
//   ...                                    // strips: (vertex, normal) index pairs
//   CoTaskMemFree(points); CoTaskMemFree(normals); CoTaskMemFree(lengths); CoTaskMemFree(data);
//   decimator->Reset();
#pragma once

#include "platform/com/unknown.h"

struct IKSDecimator : IUnknown {
  // The mesh to reduce: numOfPts floats (x, y, z per point) and numOfVtx
  // 0-based point indices (three per triangle). Replaces any earlier mesh.
  virtual HRESULT STDMETHODCALLTYPE SetTriangleData(float* pointsArray, ULONG numOfPts, ULONG* verteces,
                                                    ULONG numOfVtx) = 0;
  // Reduces the last mesh towards targetNumOfTri triangles. Outputs start
  // null or 0 and stay so when nothing is produced: numberOFPoints points
  // (3 f32 each), the normals the strips address (3 f32 each),
  // numberOfStrips strip lengths (entries per strip) and the strip data, two
  // u32 per entry (point index, normal index). The arrays come from the COM
  // task allocator and belong to the caller.
  virtual HRESULT STDMETHODCALLTYPE Decimate2(int targetNumOfTri, float** points, ULONG* numberOFPoints,
                                              float** normals, ULONG* numberOfStrips, ULONG** numberStripsLength,
                                              ULONG** stripData) = 0;
  // Drops the mesh and the working data of the last reduction.
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;

 protected:
  ~IKSDecimator() = default;
};
KS_DECLARE_IID(IKSDecimator, "{2E7FE708-8202-4CAA-943C-3B3898F257EE}");
inline constexpr IID IID_IKSDecimator = ks::IidOf<IKSDecimator>();
