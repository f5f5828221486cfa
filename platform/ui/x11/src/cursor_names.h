// The X cursor that shows a cursor of the window layer, by name: the
// standard cursors as their X counterparts, and the suite's own cursor
// resources by the role their numbers have in it (212 default, 213 drag,
// 214 zoom window, 215 pick, 216 markup, 217 link). The X cursor carries
// the name (XFixesSetCursorName), so that what is shown can be read back.
#pragma once

#include "platform/base/types.h"
#include "platform/ui/window_types.h"

namespace ks::ui::x11 {

// "left_ptr" for a cursor it does not know; null for no cursor.
const char* XCursorNameOf(HCURSOR cursor);
// The X cursor font shape of a name XCursorNameOf gives.
unsigned XCursorShapeOf(const char* name);

}  // namespace ks::ui::x11
