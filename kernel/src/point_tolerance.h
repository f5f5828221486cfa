// The kernel's global point tolerance: how far apart two points may be and
// still count as one (VantreVector::IsEqual, welding). It is process-wide on
// purpose: an operation that welds with a coarser tolerance changes it for
// every thread while it runs. The value is atomic so threads read and write
// it without a data race.
//
//   {
//     ScopedVantrePointTolerance coarse(1e-4f);   // restored at scope end
//     ...weld...
//   }
#pragma once

// 1e-13 at load.
float VantrePointTolerance();
void SetVantrePointTolerance(float tolerance);

class ScopedVantrePointTolerance {
 public:
  explicit ScopedVantrePointTolerance(float tolerance);
  ~ScopedVantrePointTolerance();
  ScopedVantrePointTolerance(const ScopedVantrePointTolerance&) = delete;
  ScopedVantrePointTolerance& operator=(const ScopedVantrePointTolerance&) = delete;

 private:
  float previous_;
};
