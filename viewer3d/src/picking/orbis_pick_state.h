// OrbisPickState: what the control keeps of the picks by type between
// clicks and pointer moves, one per control on its window thread: the
// picked node and element, the polyline the hover feedback draws, the
// geometry of every fired pick, the hover positions of the 5-pixel rule
// and the part name a tooltip pick found.
#pragma once

#include <vector>

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "utility/gp_point.h"
#include "viewer3d/iks_node.h"

namespace orbis3d {

struct OrbisHoverSpot {
  short x = -1, y = -1;
};

struct OrbisPickState {
  // The GUID text of the last picked node ("0" when nothing was picked)
  // and the element inside it.
  ks::wstring node = u"0";
  LONG element = 0;
  // The polyline the hover feedback draws (an edge, an arc, a point).
  std::vector<GP_Point<double>> highlight;
  // One entry per fired pick, for the scene highlight.
  std::vector<std::vector<GP_Point<double>>> geometry;
  // The part element drawn highlighted by the last part pick.
  ks::ComPtr<IKS_Node> highlightedNode;
  // Where the edge, free-edge and attached-edge feedback last ran.
  OrbisHoverSpot edgeSpot, freeEdgeSpot, attachedSpot;
  // The point marker of the Points hover, when one is shown.
  GP_Point<double> hoverPoint;
  bool hoverShown = false;
  // The part name a tooltip pick found (at most 50 characters).
  ks::wstring tooltip;
};

}  // namespace orbis3d
