// The Yes/No warning boxes shown before a deletion: caption and text are
// strings of the UI resource module, the box is
// MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2 (Enter answers No) over the
// owner given (null stays null), and only Yes answers true. Those taking an
// id answer false at once, without a box, for id 0.
//
//   if (!ksui::ConfirmDeleteMarkup(owner, markupId)) return;
#pragma once

#include "platform/base/types.h"
#include "platform/ui/window_types.h"

struct IOrbis;

namespace ksui {

bool ConfirmDeleteMarkup(HWND owner, LONG markupId);
bool ConfirmDeleteMarkups(HWND owner);
bool ConfirmDeleteParts(HWND owner);
bool ConfirmDeleteReferenceFrame(HWND owner, LONG frameId);
bool ConfirmDeleteReferenceFrames(HWND owner);
bool ConfirmDeleteViews(HWND owner);
bool ConfirmDeleteDimensions(HWND owner);
bool ConfirmDeleteNotes(HWND owner);
// The text names the view (IOrbis::ViewGetName).
bool ConfirmDeleteView(HWND owner, IOrbis* control, LONG viewId);
bool ConfirmDeleteMarkups2D(HWND owner);
bool ConfirmDeleteMarkup2D(HWND owner);
bool ConfirmDeleteDrawings(HWND owner);
bool ConfirmDeleteDrawing(HWND owner);
bool ConfirmDeleteLayer(HWND owner);

}  // namespace ksui
