// Where the Library window's children go: the command bar across the top,
// the folder header and below it the folder tree left of the split bar,
// the file list right of it, and the 30-pixel status strip at the bottom.
// The tree overlaps the lowest 4 pixels of the header; each side keeps 3
// pixels (the bar's half width) from the split position.
//
//   ksdrep::LibraryLayout at = ksdrep::LayOutLibrary(800, 600, 35, 20, 250);
//   MoveWindow(tree, at.tree.left, at.tree.top, at.tree.right - at.tree.left, ...);
#pragma once

#include "platform/base/types.h"

namespace ksdrep {

struct LibraryLayout {
  RECT bar;
  RECT header;
  RECT tree;
  RECT list;
};

// `headerHeight` is the header's own layout height plus 4.
LibraryLayout LayOutLibrary(int width, int height, int barHeight, int headerHeight, int split);

}  // namespace ksdrep
