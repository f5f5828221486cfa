// The control's last pick result as automation objects, read by the
// IOrbis PickGet... members; a new pick replaces the slots it fills, and
// the control empties them at shut-down. Right clicks fill the point, the
// normal and the node; the other slots are filled by the picks by type.
#pragma once

#include "platform/com/comptr.h"
#include "platform/com/unknown.h"

namespace orbis3d {

struct OrbisPickSlots {
  ks::ComPtr<IUnknown> point;
  ks::ComPtr<IUnknown> node;
  ks::ComPtr<IUnknown> markup;
  ks::ComPtr<IUnknown> edge;
  ks::ComPtr<IUnknown> attachedEdge;
  ks::ComPtr<IUnknown> normal;
  ks::ComPtr<IUnknown> straightStart;
  ks::ComPtr<IUnknown> straightEnd;
  ks::ComPtr<IUnknown> arcStart;
  ks::ComPtr<IUnknown> arcEnd;
  ks::ComPtr<IUnknown> arcMiddle;
  ks::ComPtr<IUnknown> arcCentre;
  ks::ComPtr<IUnknown> frame;
  bool fullCircle = false;
};

}  // namespace orbis3d
