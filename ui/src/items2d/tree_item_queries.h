// What the root menus of the 2D trees ask of their tree control about the
// right-clicked item: the state of one of its cells (0 off, 1 on, 2 partly)
// and the number of its children. The tree that builds the menu answers
// them from its control.
#pragma once

#include "platform/base/types.h"

namespace ksui {

class TreeItemQueries {
 public:
  virtual int CellState(LONG item, int column) const = 0;
  virtual int ChildCount(LONG item) const = 0;

 protected:
  ~TreeItemQueries() = default;
};

}  // namespace ksui
