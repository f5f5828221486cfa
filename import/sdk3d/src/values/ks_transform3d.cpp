/*
 * Builds up a 4 by 4 transform step by step: each rotation, scale or translation fills a temporary
 * matrix and hands it to MultiplyBy, where the product is formed. Order matters because the new
 * factor goes on the right: from the identity, Translate(1, 2, 3) then Scale(2, 2, 2) leaves 2, 4,
 * 6 in elements 12..14, while the reverse order leaves 1, 2, 3.
 */
#include "import/sdk3d/src/values/ks_transform3d.h"

#include <cmath>
#include <cstring>

#include "platform/com/taskmem.h"

KS_Transform3D::Matrix KS_Transform3D::Identity() {
  Matrix m{};
  m[0] = m[5] = m[10] = m[15] = 1.0;
  return m;
}

// The caller gets its own copy of the 16 doubles and must release it with CoTaskMemFree; later
// changes to the matrix do not show in it.
HRESULT KS_Transform3D::get_Elements(double** out) {
  if (!out) return E_POINTER;
  *out = static_cast<double*>(CoTaskMemAlloc(sizeof(m_)));
  if (!*out) return E_OUTOFMEMORY;
  std::memcpy(*out, m_.data(), sizeof(m_));
  return S_OK;
}

HRESULT KS_Transform3D::put_Elements(double* elements) {
  if (!elements) return E_POINTER;
  std::memcpy(m_.data(), elements, sizeof(m_));
  return S_OK;
}

static bool InRange(LONG row, LONG col) { return row >= 0 && row < 4 && col >= 0 && col < 4; }

HRESULT KS_Transform3D::get_At(LONG row, LONG col, double* out) {
  if (!out) return E_POINTER;
  if (!InRange(row, col)) return E_INVALIDARG;
  *out = m_[4 * row + col];
  return S_OK;
}

HRESULT KS_Transform3D::put_At(LONG row, LONG col, double value) {
  if (!InRange(row, col)) return E_INVALIDARG;
  m_[4 * row + col] = value;
  return S_OK;
}

HRESULT KS_Transform3D::SetIdentity() {
  m_ = Identity();
  return S_OK;
}

HRESULT KS_Transform3D::MultiplyBy(const Matrix& b) {
  // The product is built aside because m_ is read until the last element is done; writing into it
  // would spoil row i for the later columns.
  Matrix r{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += m_[4 * i + k] * b[4 * k + j];
      r[4 * i + j] = s;
    }
  }
  m_ = r;
  return S_OK;
}

// The angle is in radians, as std::cos and std::sin take it.
HRESULT KS_Transform3D::RotateX(double a) {
  Matrix b = Identity();
  b[5] = std::cos(a);
  b[6] = -std::sin(a);
  b[9] = std::sin(a);
  b[10] = std::cos(a);
  return MultiplyBy(b);
}

HRESULT KS_Transform3D::RotateY(double a) {
  Matrix b = Identity();
  b[0] = std::cos(a);
  b[2] = std::sin(a);
  b[8] = -std::sin(a);
  b[10] = std::cos(a);
  return MultiplyBy(b);
}

HRESULT KS_Transform3D::RotateZ(double a) {
  Matrix b = Identity();
  b[0] = std::cos(a);
  b[1] = -std::sin(a);
  b[4] = std::sin(a);
  b[5] = std::cos(a);
  return MultiplyBy(b);
}

HRESULT KS_Transform3D::Translate(double tx, double ty, double tz) {
  Matrix b = Identity();
  b[12] = tx;
  b[13] = ty;
  b[14] = tz;
  return MultiplyBy(b);
}

HRESULT KS_Transform3D::Scale(double sx, double sy, double sz) {
  Matrix b{};
  b[0] = sx;
  b[5] = sy;
  b[10] = sz;
  b[15] = 1.0;
  return MultiplyBy(b);
}

HRESULT KS_Transform3D::Concatwith(IKS_Transform3D* other) {
  if (!other) return E_POINTER;
  double* elements = nullptr;
  const HRESULT hr = other->get_Elements(&elements);
  if (FAILED(hr) || !elements) return FAILED(hr) ? hr : E_FAIL;
  Matrix b;
  std::memcpy(b.data(), elements, sizeof(b));
  // The copy in b is complete here, so the buffer can go before the product is formed, and other
  // may even be this same object.
  CoTaskMemFree(elements);
  return MultiplyBy(b);
}
