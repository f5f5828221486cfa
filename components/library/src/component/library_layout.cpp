/*
 * Computes the children's rectangles by arithmetic alone, moving no window: for 800, 600, 35, 20
 * and 250 the tree gets 0, 51, 247, 570.
 */
#include "components/library/src/component/library_layout.h"

#include <algorithm>

namespace ksdrep {
namespace {

constexpr int kStrip = 30;
constexpr int kHalfBar = 3;
constexpr int kOverlap = 4;

RECT Box(int left, int top, int right, int bottom) {
  // A window too small for its parts gives empty rectangles, never negative widths or heights.
  return RECT{left, top, std::max(left, right), std::max(top, bottom)};
}

}  // namespace

LibraryLayout LayOutLibrary(int width, int height, int barHeight, int headerHeight, int split) {
  LibraryLayout at{};
  const int bottom = height - kStrip;
  at.bar = Box(0, 0, width, barHeight);
  at.header = Box(0, barHeight, split - kHalfBar, barHeight + headerHeight);
  at.tree = Box(0, barHeight + headerHeight - kOverlap, split - kHalfBar, bottom);
  at.list = Box(split + kHalfBar, barHeight, width, bottom);
  return at;
}

}  // namespace ksdrep
