// The value mappings the scene link applies between the control and the
// kernel: error codes, points as floats, packed colours, transparency and
// opacity, and the explode rotation matrix.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/base/types.h"
#include "platform/com/unknown.h"
#include "utility/gp_point.h"
#include "utility/gp_transform.h"
#include "utility/gp_unit_vector.h"
#include "viewer3d/gl/gl_color.h"

namespace orbis3d {

// The kernel's success: the call succeeded and its error code is 1.
// The code is taken by reference: it is read after the call that writes it,
// whatever order the arguments of Done are evaluated in.
inline bool Done(HRESULT hr, const int& code) { return SUCCEEDED(hr) && code == 1; }

inline void ToFloats(const GP_3Dimensional<double>& v, float out[4]) {
  out[0] = float(v.x), out[1] = float(v.y), out[2] = float(v.z), out[3] = float(v.w);
}
inline GP_Point<double> PointOf(const float p[3]) { return GP_Point<double>(p[0], p[1], p[2]); }
inline GP_UnitVector<double> UnitOf(const float v[3]) { return GP_UnitVector<double>(v[0], v[1], v[2]); }

// 0x00BBGGRR, each channel ceil(channel x 255).
inline ULONG PackColor(const GL_Color& c) {
  auto channel = [](float v) { return ULONG(std::ceil(double(v) * 255.0)) & 0xFF; };
  return channel(c.Red()) | (channel(c.Green()) << 8) | (channel(c.Blue()) << 16);
}
inline GL_Color UnpackColor(ULONG packed) {
  const float scale = 1.0f / 255.0f;
  return GL_Color(float(packed & 0xFF) * scale, float((packed >> 8) & 0xFF) * scale,
                  float((packed >> 16) & 0xFF) * scale);
}

// The user's transparency (0 opaque) as the kernel's opacity (1 opaque).
inline float OpacityOf(float transparency) {
  float opacity = 1.0f - transparency;
  if (opacity <= 0.05f) opacity = 0.05f;
  if (opacity >= 0.95f) opacity = 1.0f;
  return opacity;
}
inline float TransparencyOf(float opacity) {
  if (opacity >= 0.95f) return 0.0f;
  if (opacity <= 0.05f) return 0.95f;
  return 1.0f - opacity;
}

// The rotation of `degrees` about the unit axis through the origin; the
// identity for angles of at most 1e-7 radians.
GP_Transform<double> ExplodeRotation(const GP_UnitVector<double>& axis, double degrees);

}  // namespace orbis3d
