// The scripting objects a pick hands out: a new KS_Point or KS_Vector
// with the given coordinates, as the IUnknown the pick slots hold.
#pragma once

#include "platform/com/comptr.h"
#include "utility/gp_point.h"
#include "utility/gp_vector.h"
#include "viewer3d/src/objects/ks_point.h"

namespace orbis3d {

inline ks::ComPtr<IUnknown> NewScriptPoint(double x, double y, double z) {
  ks::ComPtr<KS_Point> point = ks::MakeComObject<KS_Point>();
  point->set(x, y, z);
  return ks::ComPtr<IUnknown>(point->Identity());
}

inline ks::ComPtr<IUnknown> NewScriptPoint(const GP_Point<double>& p) { return NewScriptPoint(p.x, p.y, p.z); }

inline ks::ComPtr<IUnknown> NewScriptVector(const GP_Vector<double>& v) {
  ks::ComPtr<KS_Vector> vector = ks::MakeComObject<KS_Vector>();
  vector->set(v.x, v.y, v.z);
  return ks::ComPtr<IUnknown>(vector->Identity());
}

}  // namespace orbis3d
