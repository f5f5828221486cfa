/*
 * Keeps a transform and its inverse side by side. Elementary steps and Multiply append to the
 * right of M and put the inverse factor to the left of I, since the inverse of A x B is B.I x A.I,
 * and so need no solving. A matrix that arrives as a bare array, or is blended from two others,
 * gets its inverse from Decompose and SolveDecomposed, one identity column at a time. Records
 * store M alone, so reading a full one rebuilds the inverse.
 */
#include "kernel/src/math/vantre_matrix.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "kernel/src/math/vantre_quaternion.h"

namespace {

// These limits are absolute, not relative to the matrix. A uniform scale of 1e-6 has determinant
// 1e-18, below kSingular, so ComputeInverse leaves the inverse alone, while Scale sets it
// directly.
constexpr double kIdentityTolerance = 1e-6;
constexpr double kEqualTolerance = 1e-8;
constexpr double kSingular = 1e-15;

// r = a x b for row-major 4x4 arrays; r may alias neither.
void Product(const double* a, const double* b, double* r) {
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += a[row * 4 + k] * b[k * 4 + col];
      r[row * 4 + col] = sum;
    }
}

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

// Shifting the bits out lowest byte first gives the same record on a host of either byte order.
void PutF64(std::vector<uint8_t>& out, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

double GetF64(const uint8_t* p) {
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(p[i]) << (8 * i);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

}  // namespace

VantreMatrix::VantreMatrix() { Reset(); }

// In a 4x4 array stored by rows the diagonal sits at 0, 5, 10 and 15, the multiples of 5.
double* VantreMatrix::SetIdentity(double* a) {
  for (int k = 0; k < 16; ++k) a[k] = (k % 5 == 0) ? 1.0 : 0.0;
  return a;
}

void VantreMatrix::Reset() {
  SetIdentity(m_);
  SetIdentity(i_);
}

void VantreMatrix::CopyFrom(const VantreMatrix& other) { *this = other; }

void VantreMatrix::GetArray(double* out, int which) const {
  std::memcpy(out, which == kMatrix ? m_ : i_, sizeof m_);
}

// Without computeInverse the inverse half still belongs to the former matrix and does not match M
// until ComputeInverse runs.
void VantreMatrix::SetFromArray(const double* array, bool computeInverse) {
  std::memcpy(m_, array, sizeof m_);
  if (computeInverse) ComputeInverse();
}

bool VantreMatrix::IsIdentity() const {
  for (int k = 0; k < 16; ++k) {
    const double expected = (k % 5 == 0) ? 1.0 : 0.0;
    if (std::fabs(m_[k] - expected) > kIdentityTolerance) return false;
  }
  return true;
}

bool VantreMatrix::IsExactIdentity() const {
  for (int k = 0; k < 16; ++k)
    if (m_[k] != ((k % 5 == 0) ? 1.0 : 0.0)) return false;
  return true;
}

bool VantreMatrix::IsEqual(const VantreMatrix& other) const {
  if (std::memcmp(m_, other.m_, sizeof m_) == 0) return true;
  for (int k = 0; k < 16; ++k)
    if (std::fabs(m_[k] - other.m_[k]) > kEqualTolerance) return false;
  return true;
}

// Both products go to locals first, as each element needs a whole row and column of old values;
// this also lets b be the matrix itself.
void VantreMatrix::Multiply(const VantreMatrix& b) {
  double m[16], i[16];
  Product(m_, b.m_, m);
  Product(b.i_, i_, i);
  std::memcpy(m_, m, sizeof m_);
  std::memcpy(i_, i, sizeof i_);
}

VantreMatrix VantreMatrix::Inverted() const {
  VantreMatrix r;
  std::memcpy(r.m_, i_, sizeof m_);
  std::memcpy(r.i_, m_, sizeof i_);
  return r;
}

void VantreMatrix::ApplyElementary(const double* t, const double* tInverse) {
  double m[16], i[16];
  Product(m_, t, m);
  Product(tInverse, i_, i);
  std::memcpy(m_, m, sizeof m_);
  std::memcpy(i_, i, sizeof i_);
}

// A rotation's inverse is its transpose, so u is t with the signs of its two sine terms exchanged;
// RotateY and RotateZ work the same way.
void VantreMatrix::RotateX(double a) {
  double t[16], u[16];
  SetIdentity(t);
  SetIdentity(u);
  const double c = std::cos(a), s = std::sin(a);
  t[5] = c, t[6] = -s, t[9] = s, t[10] = c;
  u[5] = c, u[6] = s, u[9] = -s, u[10] = c;
  ApplyElementary(t, u);
}

void VantreMatrix::RotateY(double a) {
  double t[16], u[16];
  SetIdentity(t);
  SetIdentity(u);
  const double c = std::cos(a), s = std::sin(a);
  t[0] = c, t[2] = s, t[8] = -s, t[10] = c;
  u[0] = c, u[2] = -s, u[8] = s, u[10] = c;
  ApplyElementary(t, u);
}

void VantreMatrix::RotateZ(double a) {
  double t[16], u[16];
  SetIdentity(t);
  SetIdentity(u);
  const double c = std::cos(a), s = std::sin(a);
  t[0] = c, t[1] = -s, t[4] = s, t[5] = c;
  u[0] = c, u[1] = s, u[4] = -s, u[5] = c;
  ApplyElementary(t, u);
}

// Each factor must be nonzero, as the inverse step takes its reciprocal.
void VantreMatrix::Scale(double sx, double sy, double sz) {
  double t[16], u[16];
  SetIdentity(t);
  SetIdentity(u);
  t[0] = sx, t[5] = sy, t[10] = sz;
  u[0] = 1.0 / sx, u[5] = 1.0 / sy, u[10] = 1.0 / sz;
  ApplyElementary(t, u);
}

// The step is applied on the right, so earlier scaling does not affect the offset: after Scale(2,
// 2, 2), Translate(1, 0, 0) puts 1 in m12, not 2.
void VantreMatrix::Translate(double tx, double ty, double tz) {
  double t[16], u[16];
  SetIdentity(t);
  SetIdentity(u);
  t[12] = tx, t[13] = ty, t[14] = tz;
  u[12] = -tx, u[13] = -ty, u[14] = -tz;
  ApplyElementary(t, u);
}

// A mirror undoes itself, so one array serves as both the step and its inverse.
void VantreMatrix::MirrorXY() {
  double t[16];
  SetIdentity(t);
  t[10] = -1.0;
  ApplyElementary(t, t);
}

void VantreMatrix::MirrorXZ() {
  double t[16];
  SetIdentity(t);
  t[5] = -1.0;
  ApplyElementary(t, t);
}

void VantreMatrix::MirrorYZ() {
  double t[16];
  SetIdentity(t);
  t[0] = -1.0;
  ApplyElementary(t, t);
}

// Factors a row-permuted copy of m in place: U on and above the diagonal, the multipliers of L
// below it, L's diagonal of ones implied. The determinant is the product of the pivots, negated
// once per row swap.
VantreMatrix::Decomposition VantreMatrix::Decompose(const double* m) {
  Decomposition d;
  std::memcpy(d.lu, m, sizeof d.lu);
  for (int k = 0; k < 4; ++k) d.permutation[k] = k;
  double sign = 1.0;
  double det = 1.0;
  for (int k = 0; k < 4; ++k) {
    // Pivot: the largest magnitude at or below the diagonal, first one on ties.
    int pivot = k;
    for (int r = k + 1; r < 4; ++r)
      if (std::fabs(d.lu[r * 4 + k]) > std::fabs(d.lu[pivot * 4 + k])) pivot = r;
    if (pivot != k) {
      // The whole row moves, multipliers in the earlier columns included, so L stays matched to
      // its rows.
      for (int c = 0; c < 4; ++c) std::swap(d.lu[k * 4 + c], d.lu[pivot * 4 + c]);
      std::swap(d.permutation[k], d.permutation[pivot]);
      sign = -sign;
    }
    const double p = d.lu[k * 4 + k];
    det *= p;
    // A zero pivot leaves nothing to eliminate in this column. The determinant is then 0, and such
    // factors must not reach SolveDecomposed, which divides by the pivots.
    if (p == 0.0) continue;
    for (int r = k + 1; r < 4; ++r) {
      const double f = d.lu[r * 4 + k] / p;
      d.lu[r * 4 + k] = f;
      for (int c = k + 1; c < 4; ++c) d.lu[r * 4 + c] -= f * d.lu[k * 4 + c];
    }
  }
  d.determinant = sign * det;
  return d;
}

void VantreMatrix::SolveDecomposed(const Decomposition& d, double* rhs) {
  double y[4];
  for (int r = 0; r < 4; ++r) {
    // Row r of the factors came from row permutation[r] of the matrix: with {1, 0, 2, 3}, y[0]
    // starts from rhs[1]. Because of that order the forward pass writes to y and not into rhs.
    double sum = rhs[d.permutation[r]];
    for (int c = 0; c < r; ++c) sum -= d.lu[r * 4 + c] * y[c];
    y[r] = sum;
  }
  // Back substitution runs from the last row up, so rhs[c] for c > r already holds solved
  // unknowns.
  for (int r = 3; r >= 0; --r) {
    double sum = y[r];
    for (int c = r + 1; c < 4; ++c) sum -= d.lu[r * 4 + c] * rhs[c];
    rhs[r] = sum / d.lu[r * 4 + r];
  }
}

void VantreMatrix::ComputeInverse() {
  const Decomposition d = Decompose(m_);
  // The negated comparison makes a NaN determinant return here too.
  if (!(std::fabs(d.determinant) > kSingular)) return;
  // Solving M x = column col of the identity yields column col of the inverse.
  for (int col = 0; col < 4; ++col) {
    double e[4] = {0.0, 0.0, 0.0, 0.0};
    e[col] = 1.0;
    SolveDecomposed(d, e);
    for (int row = 0; row < 4; ++row) i_[row * 4 + col] = e[row];
  }
}

// IsIdentity allows 1e-6 per element, so a matrix that close is stored as the exact identity. A
// record takes 2 bytes or 2 + 16 * 8 = 130.
void VantreMatrix::WriteRecord(std::vector<uint8_t>& out) const {
  if (IsIdentity()) {
    PutU16(out, 1);
    return;
  }
  PutU16(out, 2);
  for (double v : m_) PutF64(out, v);
}

bool VantreMatrix::ReadRecord(const uint8_t*& cursor, const uint8_t* end) {
  if (end - cursor < 2) return false;
  const uint16_t kind = static_cast<uint16_t>(cursor[0] | (cursor[1] << 8));
  if (kind == 1) {
    cursor += 2;
    Reset();
    return true;
  }
  // The length is checked before the cursor or the matrix changes. Any kind but 1 is read as a
  // full matrix.
  if (end - cursor < 2 + 16 * 8) return false;
  double m[16];
  for (int k = 0; k < 16; ++k) m[k] = GetF64(cursor + 2 + 8 * k);
  cursor += 2 + 16 * 8;
  SetFromArray(m, true);
  return true;
}

VantreMatrix VantreMatrix::Interpolate(const VantreMatrix& m1, const VantreMatrix& m2, double t) {
  const VantreQuaternion q =
      VantreQuaternion::Slerp(VantreQuaternion::FromMatrix(m1), VantreQuaternion::FromMatrix(m2), t);
  VantreMatrix r = q.ToMatrix();
  for (int k = 12; k < 15; ++k) r.m_[k] = (1.0 - t) * m1.m_[k] + t * m2.m_[k];
  r.m_[15] = 1.0;
  // ToMatrix computed the inverse of the bare rotation; the translation written since then makes
  // it stale, so this step must come last.
  r.ComputeInverse();
  return r;
}
