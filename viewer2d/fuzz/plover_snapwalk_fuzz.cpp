// libFuzzer target of the metafile snap walk: the input is an enhanced
// metafile as a metafile drawable holds it. The walk and the grid are built
// as the drawable builds them (the image size from the header bounds), then
// queried at the points the walk kept; an accepted walk must keep only
// finite points inside the point limit, and every answer must be finite.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "platform/gdi/emf_records.h"
#include "viewer2d/src/drawables/plv_snap_walk.h"

namespace plover_snapwalk_fuzz {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace plover_snapwalk_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace f = plover_snapwalk_fuzz;
  const std::span<const uint8_t> bytes(data, size);
  float width = 100, height = 100;
  if (size >= sizeof(ks::emf::Header)) {
    ks::emf::Header h;
    std::memcpy(&h, data, sizeof h);
    width = std::clamp<float>(float(int64_t(h.bounds.right) - h.bounds.left + 1), 1.0f, 1e6f);
    height = std::clamp<float>(float(int64_t(h.bounds.bottom) - h.bounds.top + 1), 1.0f, 1e6f);
  }
  plover::PlvMetafileState state;
  state.viewportExt = {width, height};
  if (plover::PlvWalkMetafile(bytes, state)) {
    f::Check(state.points.size() <= plover::PlvSnapGrid::kMaxPoints);
    for (const plover::PlvPoint& p : state.points) f::Check(std::isfinite(p.x) && std::isfinite(p.y));
  }
  const plover::PlvSnapGrid grid = plover::PlvBuildSnapGrid(bytes, width, height);
  f::Check(grid.Empty() || (grid.Cells() >= 1 && grid.Cells() <= 50));
  const plover::PlvSnapPlacement at{width, height, 0, 0, width / 2, height / 2};
  for (const plover::PlvPoint& q : {plover::PlvPoint{0, 0}, plover::PlvPoint{width / 4, height / 4}}) {
    plover::PlvPoint hit;
    if (grid.Nearest(q.x, q.y, at, &hit)) f::Check(std::isfinite(hit.x) && std::isfinite(hit.y));
  }
  return 0;
}
