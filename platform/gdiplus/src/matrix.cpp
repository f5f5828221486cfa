// GDI+ affine matrices in double precision, handed out as floats.
#include "platform/gdiplus/matrix.h"

#include <cmath>
#include <numbers>

namespace Gdiplus {

Matrix::Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) : m_{m11, m12, m21, m22, dx, dy} {}

Status Matrix::GetElements(REAL* elements) const {
  if (!elements) return Fail(InvalidParameter);
  for (int i = 0; i < 6; ++i) elements[i] = static_cast<REAL>(m_[i]);
  return Ok;
}

Status Matrix::SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) {
  const double e[6] = {m11, m12, m21, m22, dx, dy};
  for (int i = 0; i < 6; ++i) m_[i] = e[i];
  return Ok;
}

Status Matrix::Reset() { return SetElements(1, 0, 0, 1, 0, 0); }

void Matrix::SetProduct(const double* a, const double* b) {
  const double r[6] = {a[0] * b[0] + a[1] * b[2],        a[0] * b[1] + a[1] * b[3],
                       a[2] * b[0] + a[3] * b[2],        a[2] * b[1] + a[3] * b[3],
                       a[4] * b[0] + a[5] * b[2] + b[4], a[4] * b[1] + a[5] * b[3] + b[5]};
  for (int i = 0; i < 6; ++i) m_[i] = r[i];
}

void Matrix::Apply(const double* t, MatrixOrder order) {
  const double own[6] = {m_[0], m_[1], m_[2], m_[3], m_[4], m_[5]};
  if (order == MatrixOrderAppend) SetProduct(own, t);
  else SetProduct(t, own);
}

Status Matrix::Translate(REAL offsetX, REAL offsetY, MatrixOrder order) {
  const double t[6] = {1, 0, 0, 1, offsetX, offsetY};
  Apply(t, order);
  return Ok;
}

Status Matrix::Scale(REAL scaleX, REAL scaleY, MatrixOrder order) {
  const double t[6] = {scaleX, 0, 0, scaleY, 0, 0};
  Apply(t, order);
  return Ok;
}

Status Matrix::Rotate(REAL angle, MatrixOrder order) {
  const double radians = static_cast<double>(angle) * std::numbers::pi / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  const double t[6] = {c, s, -s, c, 0, 0};
  Apply(t, order);
  return Ok;
}

Status Matrix::Multiply(const Matrix* matrix, MatrixOrder order) {
  if (!matrix) return Fail(InvalidParameter);
  const Matrix copy = *matrix;  // the argument may be this matrix
  Apply(copy.m_, order);
  return Ok;
}

bool Matrix::IsInvertible() const {
  const double det = m_[0] * m_[3] - m_[1] * m_[2];
  return std::isfinite(det) && det != 0.0;
}

bool Matrix::IsIdentity() const {
  return m_[0] == 1 && m_[1] == 0 && m_[2] == 0 && m_[3] == 1 && m_[4] == 0 && m_[5] == 0;
}

Status Matrix::Invert() {
  if (!IsInvertible()) return Fail(InvalidParameter);
  const double det = m_[0] * m_[3] - m_[1] * m_[2];
  const double a = m_[3] / det, b = -m_[1] / det, c = -m_[2] / det, d = m_[0] / det;
  const double dx = -(m_[4] * a + m_[5] * c), dy = -(m_[4] * b + m_[5] * d);
  const double r[6] = {a, b, c, d, dx, dy};
  for (int i = 0; i < 6; ++i) m_[i] = r[i];
  return Ok;
}

Status Matrix::TransformPoints(PointF* points, INT count) const {
  if (!points || count < 0) return Fail(InvalidParameter);
  for (INT i = 0; i < count; ++i) TransformPoint(points[i]);
  return Ok;
}

}  // namespace Gdiplus
