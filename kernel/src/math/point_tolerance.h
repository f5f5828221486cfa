// The kernel's global point tolerance: how far apart two points may be and
// still count as one (VantreVector::IsEqual, welding). It is process-wide,
// so nothing in the kernel changes it while scenes run: an operation that
// needs another tolerance takes it as an argument (VantreVector::IsEqual
// with a tolerance), since a swap here would weld every other thread's
// meshes with it. The setters are for a program's (or a test's) set-up,
// before any scene works. The value is atomic so reads never race.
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
