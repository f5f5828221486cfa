// libFuzzer target of the metafile snap walk: the input is an enhanced
// metafile as a metafile drawable holds it. The walk and the grid are built
// as the drawable builds them (the image size from the header bounds), then
// queried at the points the walk kept; an accepted walk must keep only
// finite points inside the point limit, and every answer must be finite.
// The walk and the grid are built again by each wider loop the processor
// has (AVX2, AVX-512), which must give the same points and the same
// answers bit for bit as the one-at-a-time loop.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "platform/gdi/emf_records.h"
#include "viewer2d/src/drawables/plv_snap_points.h"
#include "viewer2d/src/drawables/plv_snap_walk.h"

namespace plover_snapwalk_fuzz {

void Check(bool condition) {
  if (!condition) std::abort();
}

// What one loop width made of the input: the walk's points (and whether it
// accepted the bytes) and the grid's answers at the queries.
struct Built {
  bool walked = false;
  std::vector<plover::PlvPoint> points;
  int cells = 0;
  size_t kept = 0;
  std::vector<plover::PlvPoint> answers;  // (NaN, NaN) where nothing was found

  bool operator==(const Built& other) const {
    const auto same = [](const std::vector<plover::PlvPoint>& a, const std::vector<plover::PlvPoint>& b) {
      return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
    };
    return walked == other.walked && cells == other.cells && kept == other.kept && same(points, other.points) &&
           same(answers, other.answers);
  }
};

Built Build(std::span<const uint8_t> bytes, float width, float height) {
  Built built;
  plover::PlvMetafileState state;
  state.viewportExt = {width, height};
  built.walked = plover::PlvWalkMetafile(bytes, state);
  if (built.walked) {
    Check(state.points.size() <= plover::PlvSnapGrid::kMaxPoints);
    for (const plover::PlvPoint& p : state.points) Check(std::isfinite(p.x) && std::isfinite(p.y));
  }
  built.points = std::move(state.points);
  const plover::PlvSnapGrid grid = plover::PlvBuildSnapGrid(bytes, width, height);
  Check(grid.Empty() || (grid.Cells() >= 1 && grid.Cells() <= 50));
  built.cells = grid.Cells();
  built.kept = grid.PointCount();
  // Two fixed queries, then the first walked points (their cells' edges
  // and ties are where two loops would part), at half the image's size.
  const plover::PlvSnapPlacement at{width, height, 0, 0, width / 2, height / 2};
  std::vector<plover::PlvPoint> queries = {{0, 0}, {width / 4, height / 4}};
  for (size_t i = 0; i < built.points.size() && i < 64; ++i)
    queries.push_back({built.points[i].x / 2, built.points[i].y / 2});
  for (const plover::PlvPoint& q : queries) {
    plover::PlvPoint hit{NAN, NAN};
    if (grid.Nearest(q.x, q.y, at, &hit)) Check(std::isfinite(hit.x) && std::isfinite(hit.y));
    built.answers.push_back(hit);
  }
  return built;
}

}  // namespace plover_snapwalk_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace f = plover_snapwalk_fuzz;
  using plover::snapwalk_detail::SimdWidth;
  const std::span<const uint8_t> bytes(data, size);
  float width = 100, height = 100;
  if (size >= sizeof(ks::emf::Header)) {
    ks::emf::Header h;
    std::memcpy(&h, data, sizeof h);
    width = std::clamp<float>(float(int64_t(h.bounds.right) - h.bounds.left + 1), 1.0f, 1e6f);
    height = std::clamp<float>(float(int64_t(h.bounds.bottom) - h.bounds.top + 1), 1.0f, 1e6f);
  }
  plover::snapwalk_detail::LimitWidth(SimdWidth::kOne);
  const f::Built one = f::Build(bytes, width, height);
  for (SimdWidth wide : {SimdWidth::kAvx2, SimdWidth::kAvx512}) {
    plover::snapwalk_detail::LimitWidth(wide);
    if (plover::snapwalk_detail::CurrentWidth() != wide) break;  // the processor has none this wide
    f::Check(f::Build(bytes, width, height) == one);
  }
  plover::snapwalk_detail::LimitWidth(SimdWidth::kAvx512);
  return 0;
}
