// The owner binding of the 2D document's objects.
#include "viewer2d/src/documents/plv_owner.h"

#include "viewer2d/src/control/plover_module.h"

namespace plover {

CPlover* PlvOwnerFromVariant(const VARIANT& owner) {
  if (owner.vt != kPlvVtPtr && owner.vt != (VT_BYREF | VT_I4)) return nullptr;
  if (!owner.byref) return nullptr;
  return FindLiveControl(owner.byref);
}

VARIANT PlvOwnerVariant(CPlover* control) {
  VARIANT v{};
  v.vt = kPlvVtPtr;
  v.byref = control;
  return v;
}

}  // namespace plover
