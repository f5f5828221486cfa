#include "viewer3d/src/input/orbis_cursor.h"

#include "platform/base/resources.h"
#include "platform/ui/cursor_icon.h"

namespace orbis3d {

OrbisCursor ChooseOrbisCursor(const OrbisCursorState& s) {
  if (!s.ready) return OrbisCursor::kWait;
  if (s.overRowBar && s.overColumnBar) return OrbisCursor::kResizeBoth;
  if (s.overRowBar) return OrbisCursor::kResizeRow;
  if (s.overColumnBar) return OrbisCursor::kResizeColumn;
  if (s.zoomWindow) return OrbisCursor::kZoomWindow;
  if (s.overRulerCorner) return OrbisCursor::kArrow;
  if (s.outsideClient) return OrbisCursor::kDefault3D;
  if (s.overSectionWidget && !s.editing) return OrbisCursor::kArrow;
  if (s.pickingType && !s.editing) return OrbisCursor::kPick;
  if (s.buttonDown) return s.editing || s.markupCursorCurrent ? OrbisCursor::kMarkup : OrbisCursor::kDrag;
  if (s.overHyperlink) return OrbisCursor::kLink;
  if (s.markupHovered || (s.editing && s.specialEvents)) return OrbisCursor::kMarkup;
  return s.rulerTracking ? OrbisCursor::kPick : OrbisCursor::kDefault3D;
}

namespace {

// The control's own cursors by their resource numbers.
constexpr struct {
  OrbisCursor role;
  WORD resource;
} kOwnCursors[] = {{OrbisCursor::kDefault3D, 212},
                   {OrbisCursor::kDrag, 213},
                   {OrbisCursor::kZoomWindow, 214},
                   {OrbisCursor::kPick, 215},
                   {OrbisCursor::kMarkup, 216}};

}  // namespace

OrbisCursorTable::OrbisCursorTable() {
  const auto set = [this](OrbisCursor role, LPCWSTR name) {
    handles_[static_cast<int>(role)] = LoadCursorW(nullptr, name);
  };
  HMODULE module = ks::ModuleHandleOf(reinterpret_cast<const void*>(&ChooseOrbisCursor));
  for (const auto& own : kOwnCursors)
    handles_[static_cast<int>(own.role)] = LoadCursorW(module, MAKEINTRESOURCEW(own.resource));
  set(OrbisCursor::kWait, IDC_WAIT);
  set(OrbisCursor::kArrow, IDC_ARROW);
  set(OrbisCursor::kLink, IDC_HAND);
  set(OrbisCursor::kResizeRow, IDC_SIZENS);
  set(OrbisCursor::kResizeColumn, IDC_SIZEWE);
  set(OrbisCursor::kResizeBoth, IDC_SIZEALL);
}

OrbisCursorTable::~OrbisCursorTable() {
  for (const auto& own : kOwnCursors)
    if (HCURSOR cursor = handles_[static_cast<int>(own.role)]) DestroyCursor(cursor);
}

}  // namespace orbis3d
