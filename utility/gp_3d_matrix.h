// Frame matrix: the GP_Transform that takes coordinates in a frame to world
// coordinates (rows: the frame's x, y and z axes, then its origin as the
// translation), with the inverse taking world coordinates into the frame.
//
// Transform maps a vector through the three axis rows of the upper 3 x 3
// part (x·axis1 + y·axis2 + z·axis3). The 16 values keep GP_Transform's
// storage order, which files that store a matrix write as they stand.
#pragma once

#include "utility/gp_frame.h"
#include "utility/gp_transform.h"

template <class T>
class GP_3DMatrix : public GP_Transform<T> {
 public:
  GP_3DMatrix() = default;
  explicit GP_3DMatrix(const T values[16]) : GP_Transform<T>(values) {}
  explicit GP_3DMatrix(const GP_Frame<T>& f) { SetFrame(f); }

  void SetFrame(const GP_Frame<T>& f) {
    const T m[16] = {f.xAxis.x, f.xAxis.y, f.xAxis.z, 0, f.yAxis.x, f.yAxis.y, f.yAxis.z, 0,
                     f.zAxis.x, f.zAxis.y, f.zAxis.z, 0, f.origin.x, f.origin.y, f.origin.z, 1};
    // An orthonormal frame inverts by transposing the axes; the translation
    // becomes -(axis . origin).
    const T inv[16] = {f.xAxis.x, f.yAxis.x, f.zAxis.x, 0, f.xAxis.y, f.yAxis.y, f.zAxis.y, 0,
                       f.xAxis.z, f.yAxis.z, f.zAxis.z, 0, -f.xAxis.Dot(f.origin), -f.yAxis.Dot(f.origin),
                       -f.zAxis.Dot(f.origin), 1};
    this->Set(m, inv);
  }

  GP_Vector<T> Transform(const GP_Vector<T>& v) const { return this->TransformVector(v); }
};
