// VantreMatrix: a 4x4 double transform that always carries its inverse.
//
// Row-vector convention: a point p maps to p M, so x' = x m0 + y m4 + z m8 +
// m12 and the translation sits in m12..m14. Products compose left to right:
// with M = A x B, A acts first. Every operation keeps the inverse half exact
// (elementary transforms pre-multiply it by the exact inverse step), so picks
// and direction transforms never invert at use time. ComputeInverse is only
// needed when a full matrix arrives from outside.
//
//   VantreMatrix m;                 // identity
//   m.RotateZ(M_PI / 2);
//   m.Translate(1, 0, 0);           // acts after the rotation
//   VantreVector p = VantreVector::Point(1, 0, 0);
//   p.TransformPoint(m);            // (1, 1, 0)
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class VantreMatrix {
 public:
  // Which half GetArray copies.
  enum Half { kMatrix = 0, kInverse = 1 };

  VantreMatrix();

  // Writes the 4x4 identity into a 16-double array and returns it.
  static double* SetIdentity(double* array);

  void Reset();
  void CopyFrom(const VantreMatrix& other);
  void GetArray(double* out, int which) const;
  // M = array; with computeInverse the inverse half is recomputed.
  void SetFromArray(const double* array, bool computeInverse);

  // Every element within 1e-6 of the identity's (inverse not examined).
  bool IsIdentity() const;
  // Every element exactly the identity's: a transform by it changes no
  // finite point but for the flush of tiny results (inverse not examined).
  bool IsExactIdentity() const;
  // Bit-identical matrix halves, or every element within 1e-8.
  bool IsEqual(const VantreMatrix& other) const;

  // M = M x B, I = B.I x I.
  void Multiply(const VantreMatrix& b);
  // The matrix whose halves are swapped: the inverse transform.
  VantreMatrix Inverted() const;

  void RotateX(double angle);
  void RotateY(double angle);
  void RotateZ(double angle);
  void Scale(double sx, double sy, double sz);
  void Translate(double tx, double ty, double tz);
  void MirrorXY();
  void MirrorXZ();
  void MirrorYZ();

  // Recomputes the inverse half from M by LU decomposition with partial
  // pivoting; a matrix with |det| <= 1e-15 keeps its previous inverse.
  void ComputeInverse();
  void Invert() { ComputeInverse(); }

  // LU factors of a matrix half, as ComputeInverse uses them.
  struct Decomposition {
    double lu[16];
    int permutation[4];
    double determinant;
  };
  static Decomposition Decompose(const double* m);
  // Solves LU x = P b in place.
  static void SolveDecomposed(const Decomposition& d, double* rhs);

  // Matrix record of the native formats: u16 1 for the identity, else u16 2
  // followed by the 16 f64 of M, little-endian.
  void WriteRecord(std::vector<uint8_t>& out) const;
  // Reads one record and advances the cursor; false (matrix unchanged) when
  // the record is cut short.
  bool ReadRecord(const uint8_t*& cursor, const uint8_t* end);

  // Spherical interpolation of the rotations and linear interpolation of the
  // translations; scale and shear are not carried over.
  static VantreMatrix Interpolate(const VantreMatrix& m1, const VantreMatrix& m2, double t);

  const double* m() const { return m_; }
  const double* inverse() const { return i_; }

 private:
  // Post-multiplies M by t and pre-multiplies I by its known inverse.
  void ApplyElementary(const double* t, const double* tInverse);

  double m_[16];
  double i_[16];
};
