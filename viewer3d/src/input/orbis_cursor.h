// The control's mouse cursors by role, and the choice of one for the
// pointer's place and the control's state (first match wins):
//   not ready (scene not ready or no renderer)           wait
//   over both splitter bars / the row bar / the column bar  resize both / row / column
//   zoom-window mode                                      zoom window
//   over a viewport ruler's corner square                 arrow
//   outside the client area                               default 3D cursor
//   over the cross-section widget, editing off            arrow
//   a picking type set, editing off                       pick
//   a button down                                         markup (editing, or already markup), else drag
//   over a hyperlink                                      link
//   a markup hovered, or editing with special events      markup
//   else                                                  pick while a ruler tracks, else default 3D cursor
#pragma once

#include "platform/ui/window_types.h"

namespace orbis3d {

enum class OrbisCursor {
  kWait,
  kArrow,
  kDefault3D,   // resource 212
  kDrag,        // resource 213
  kMarkup,      // resource 216
  kPick,        // resource 215
  kZoomWindow,  // resource 214
  kLink,        // the system hand
  kResizeRow,
  kResizeColumn,
  kResizeBoth,
  kCount
};

// What the choice looks at.
struct OrbisCursorState {
  bool ready = false;
  bool overRowBar = false;
  bool overColumnBar = false;
  bool zoomWindow = false;
  bool overRulerCorner = false;
  bool outsideClient = false;
  bool overSectionWidget = false;
  bool pickingType = false;
  bool editing = false;
  bool buttonDown = false;
  bool markupCursorCurrent = false;
  bool overHyperlink = false;
  bool markupHovered = false;
  bool specialEvents = false;
  bool rulerTracking = false;
};

OrbisCursor ChooseOrbisCursor(const OrbisCursorState& state);

// The handles of the roles: the system cursors for wait, arrow, link and
// the resize roles; the control's own cursor resources (212 to 216 of the
// module holding the control) for the rest, freed with the table.
class OrbisCursorTable {
 public:
  OrbisCursorTable();
  ~OrbisCursorTable();
  OrbisCursorTable(const OrbisCursorTable&) = delete;
  OrbisCursorTable& operator=(const OrbisCursorTable&) = delete;
  HCURSOR Handle(OrbisCursor role) const { return handles_[static_cast<int>(role)]; }

 private:
  HCURSOR handles_[static_cast<int>(OrbisCursor::kCount)] = {};
};

}  // namespace orbis3d
