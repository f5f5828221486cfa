// GDI+ 2D affine matrices: the world transforms of a Graphics and the view
// transforms their callers keep.
//
//   Gdiplus::Matrix view;                                   // identity
//   view.Translate(320, 240);                               // prepended: acts last
//   view.Scale(2, 2);
//   view.Rotate(30);                                        // clockwise on the page (y down)
//   Gdiplus::PointF p{10, 0};
//   view.TransformPoints(&p, 1);
//   Gdiplus::Matrix back; back.SetElements(...); if (back.Invert() != Gdiplus::Ok) ...
//
// Points are row vectors: x' = x m11 + y m21 + dx, y' = x m12 + y m22 + dy.
// Prepend (the default) makes the new transform act before the matrix's
// own; append after. A failing call returns its status and keeps it as the
// last status; a singular matrix stays as it was when asked to invert.
#pragma once

#include "platform/base/export.h"
#include "platform/gdiplus/metafile.h"
#include "platform/gdiplus/status.h"

namespace Gdiplus {

// Prepend: the new transform acts before the current one; append: after.
enum MatrixOrder { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };

class KS_PLATFORM_API Matrix {
 public:
  Matrix() = default;
  Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);

  // A new copy the caller deletes.
  Matrix* Clone() const { return new Matrix(*this); }
  // m11, m12, m21, m22, dx, dy.
  Status GetElements(REAL* elements) const;
  Status SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
  Status Reset();

  Status Translate(REAL offsetX, REAL offsetY, MatrixOrder order = MatrixOrderPrepend);
  Status Scale(REAL scaleX, REAL scaleY, MatrixOrder order = MatrixOrderPrepend);
  // Degrees.
  Status Rotate(REAL angle, MatrixOrder order = MatrixOrderPrepend);
  Status Multiply(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
  // InvalidParameter, the matrix unchanged, when it is singular.
  Status Invert();
  bool IsInvertible() const;
  bool IsIdentity() const;
  Status TransformPoints(PointF* points, INT count = 1) const;
  // One point, as TransformPoints moves it; inline, for the callers that
  // move one point at a time in their inner loops (hit tests).
  void TransformPoint(PointF& p) const {
    const double x = p.X, y = p.Y;
    p.X = static_cast<REAL>(x * m_[0] + y * m_[2] + m_[4]);
    p.Y = static_cast<REAL>(x * m_[1] + y * m_[3] + m_[5]);
  }

  REAL OffsetX() const { return static_cast<REAL>(m_[4]); }
  REAL OffsetY() const { return static_cast<REAL>(m_[5]); }
  Status GetLastStatus() const { return status_; }

 private:
  // this = a * b (row vectors: a acts first).
  void SetProduct(const double* a, const double* b);
  void Apply(const double* t, MatrixOrder order);
  Status Fail(Status s) const {
    status_ = s;
    return s;
  }

  double m_[6] = {1, 0, 0, 1, 0, 0};
  mutable Status status_ = Ok;
};

}  // namespace Gdiplus
