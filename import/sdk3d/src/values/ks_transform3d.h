// KS_Transform3D: a 4 by 4 matrix of 16 doubles, row by row (element (r, c)
// at 4r + c, translation in 12..14), the identity at creation. Every
// operation multiplies on the right: M := M x B.
#pragma once

#include <array>

#include "import/sdk3d/sdk3d_interfaces.h"
#include "platform/com/comobject.h"

class KS_Transform3D : public ks::ComObject<KS_Transform3D, ks::Dual<IKS_Transform3D>> {
 public:
  static constexpr bool kAggregatable = true;
  using Matrix = std::array<double, 16>;

  KS_Transform3D() { SetIdentity(); }

  HRESULT STDMETHODCALLTYPE get_Elements(double** out) override;
  HRESULT STDMETHODCALLTYPE put_Elements(double* elements) override;
  // Indices outside 0..3 are refused with E_INVALIDARG.
  HRESULT STDMETHODCALLTYPE get_At(LONG row, LONG col, double* out) override;
  HRESULT STDMETHODCALLTYPE put_At(LONG row, LONG col, double value) override;
  HRESULT STDMETHODCALLTYPE SetIdentity() override;
  HRESULT STDMETHODCALLTYPE RotateX(double angle) override;
  HRESULT STDMETHODCALLTYPE RotateY(double angle) override;
  HRESULT STDMETHODCALLTYPE RotateZ(double angle) override;
  HRESULT STDMETHODCALLTYPE Translate(double tx, double ty, double tz) override;
  HRESULT STDMETHODCALLTYPE Concatwith(IKS_Transform3D* other) override;
  HRESULT STDMETHODCALLTYPE Scale(double sx, double sy, double sz) override;

  static Matrix Identity();

 private:
  HRESULT MultiplyBy(const Matrix& b);

  Matrix m_{};
};
