// The viewer control a print object was handed: the 3D control's IOrbis
// and the 2D control's IPlover, each kept when the object has it (null
// otherwise). Set replaces both; a missing interface is no error.
#pragma once

#include "platform/com/comptr.h"
#include "viewer2d/iplover.h"
#include "viewer3d/iorbis.h"

namespace ksui {

struct ViewerControls {
  // E_INVALIDARG for null; a query's failure other than E_NOINTERFACE is
  // returned (both kept controls then cleared).
  HRESULT Set(IUnknown* control);
  bool Empty() const { return !orbis && !plover; }

  ks::ComPtr<IOrbis> orbis;
  ks::ComPtr<IPlover> plover;
};

}  // namespace ksui
