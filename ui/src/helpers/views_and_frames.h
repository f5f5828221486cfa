// The 3D control's views and reference frames as the items and dialogs
// need them.
//
//   LONG start = ksui::GetStartView(control);          // made when missing
//   WCHAR name[260];  ksui::UniqueReferenceFrameName(control, u"Frame", name, 260);   // "Frame (2)"
//   ksui::FillReferenceFrameCombo(control, combo, -1, excludedId);
//
// Views 1 to 26 are the standard views; the start view is the user view
// named "Panoptic40 Start View" (case counts). The frame combo lists the
// frames in the scene but the excluded one, "(World)" for frame 0 and the
// user name for the others, each with its id as item data, and selects the
// selected id (-1: the active frame, or 0 without one), else the first.
#pragma once

#include "platform/base/types.h"
#include "platform/ui/window_types.h"

struct IOrbis;
struct IKS_ReferenceFrame;

namespace ksui {

inline constexpr WCHAR kStartViewName[] = u"Panoptic40 Start View";

bool IsStandardViewId(LONG id);
// User views are numbered above 26.
inline bool IsUserViewId(LONG id) { return id > 26; }
// Whether the view looks along a plane (IOrbis::ViewGetPlaneMode); raises its failure.
bool IsPlaneModeView(IOrbis* control, LONG viewId);
bool IsStartView(IOrbis* control, LONG viewId);
// The view named so, made when missing; -1 without a control. The 3D
// control leaves a view of that name out of its walk, so one made here is
// also made the control's start view when the control has none, and found
// as such the next time.
LONG GetStartView(IOrbis* control);
// At most `length` - 1 characters of the first of base, "base (1)",
// "base (2)" ... that no frame carries as its user name.
void UniqueReferenceFrameName(IOrbis* control, const WCHAR* base, WCHAR* out, size_t length);
// On true the caller owns one reference of *frame; a failing lookup of a
// collection that stands throws VelComError.
bool GetReferenceFrameById(IOrbis* control, LONG id, IKS_ReferenceFrame** frame);
void FillReferenceFrameCombo(IOrbis* control, HWND combo, LONG selectedId, LONG excludedId);

}  // namespace ksui
