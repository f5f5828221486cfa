/*
 * Translates the name of a mouse action into a small value that says what to do, by a search
 * through a constant table. Nothing is carried out here; the component switches on the returned
 * kind and reads the prompt or the mode only where that kind uses it.
 */
#include "components/viewer3d/src/events/mouse_actions.h"

namespace ksviewer {
namespace {

struct Entry {
  const char16_t* name;
  MouseActionEffect effect;
};

// These three helpers fill just the fields their kind uses and leave the rest 0, so "PAN_MODE"
// yields kMode with prompt 0 and mode 1.
constexpr MouseActionEffect Abort(UINT prompt) { return {MouseActionKind::kAbort, prompt, 0}; }
constexpr MouseActionEffect Mode(int mode) { return {MouseActionKind::kMode, 0, mode}; }
constexpr MouseActionEffect Of(MouseActionKind kind) { return {kind, 0, 0}; }

const Entry kEntries[] = {
    {u"ESC_CURRENT_OPERATION", Abort(500)},
    {u"MARKUP_ABORTED", Abort(502)},
    {u"ZOOM_WINDOW_COMPLETE", Abort(503)},
    {u"ZOOM_WINDOW_ABORTED", Abort(504)},
    {u"FOCUS_ON_PART_COMPLETE", Abort(505)},
    {u"FOCUS_ON_PART_ABORTED", Abort(506)},
    {u"FOCUS_ON_POINT_COMPLETE", Abort(505)},
    {u"FOCUS_ON_POINT_ABORTED", Abort(508)},
    {u"LOOK_AT_COMMAND_COMPLETE", Abort(738)},
    {u"LOOK_AT_COMMAND_ABORTED", Abort(739)},
    {u"XSECTION_MODE", Mode(3)},
    {u"ROTATE_MODE", Mode(0)},
    {u"PAN_MODE", Mode(1)},
    {u"ZOOM_MODE", Mode(2)},
    {u"LEFT_MOUSE_BUTTON_UP", Of(MouseActionKind::kButtonUp)},
    {u"XSECTION_CHANGED", Of(MouseActionKind::kSectionLine)},
    {u"XSECTION_ENABLED", Of(MouseActionKind::kSectionOn)},
    {u"XSECTION_ON", Of(MouseActionKind::kSectionOn)},
    {u"XSECTION_DISABLED", Of(MouseActionKind::kSectionOff)},
    {u"XSECTION_OFF", Of(MouseActionKind::kSectionOff)},
    {u"XSECTION_CAPPING_ON", Of(MouseActionKind::kSectionCapping)},
    {u"XSECTION_CAPPING_OFF", Of(MouseActionKind::kSectionCapping)},
};

}  // namespace

MouseActionEffect MouseActionOf(ks::wstring_view name) {
  for (const Entry& entry : kEntries)
    if (name == entry.name) return entry.effect;
  // The member defaults make this kNone, which the component ignores.
  return {};
}

}  // namespace ksviewer
