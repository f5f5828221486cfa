// VantreVector: a point or direction of three floats, the kernel's basic
// value type. Arithmetic that mixes single and double precision sums in
// double and stores f32, so results match the stored formats bit for bit.
//
//   VantreVector d(0, 0, 2);            // direction constructor: never zero
//   VantreVector p = VantreVector::Point(1, 2, 3);
//   p.TransformPoint(matrix);           // row vector times matrix
#pragma once

#include <cstdint>

class VantreMatrix;

namespace vantre {
// A transform's result as it is stored: v in single precision, exactly 0
// when |v| is FLT_MIN or less.
float FlushTiny(double v);
}  // namespace vantre

class VantreVector {
 public:
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  VantreVector() = default;
  // Direction constructor: a vector shorter than 1e-6 gets x = 1 so that
  // later normalisation never divides by zero.
  VantreVector(float x, float y, float z);

  // A plain point: the components are stored as given.
  static VantreVector Point(float x, float y, float z);
  // The unit vector along x, (1, 0, 0).
  static VantreVector UnitX();

  // Stores the components, then normalises.
  void SetNormalized(float x, float y, float z);
  void NormalizedCopy(const VantreVector& other);
  // Divides by the length; a length below 1e-6 sets x = 1 and nothing else.
  void Normalize();

  // Equal within the global point tolerance on every axis, bounds included.
  bool IsEqual(const VantreVector& other) const;
  // The same within the given tolerance (an operation's own setting).
  bool IsEqual(const VantreVector& other, float tolerance) const;
  double Distance(const VantreVector& other) const;
  VantreVector Subtract(const VantreVector& other) const;
  // this = normalize(this x other).
  void CrossWith(const VantreVector& other);
  static VantreVector Cross(const VantreVector& a, const VantreVector& b);

  VantreVector& TransformPoint(const VantreMatrix& m);
  VantreVector& TransformPointByInverse(const VantreMatrix& m);
  VantreVector& TransformDirection(const VantreMatrix& m);
  VantreVector& TransformDirectionByInverse(const VantreMatrix& m);

  // Bucket 0..98 of the point grids: |(ceil x + ceil y + ceil z) rem 99|.
  int Hash() const;
};
