// 2D markups and drawings copied to and pasted from the clipboard. A
// markup goes as its ks:MARKUP text under the registered format "Kestrane
// 2D Markup" (zero-terminated UTF-16) with its picture as CF_ENHMETAFILE; a
// drawing as its picture alone. A paste adds the new object to the
// displayed page and selects it.
//
//   ksui::Copy2DMarkupToClipboard(&context, markup);          // the paste offset starts again
//   ksui::Paste2DMarkupFromClipboard(&context, plover, 0);    // moved by 0.1, then 0.2, ...
//   ksui::Paste2DDrawingFromClipboard(&context, plover, 0);   // the metafile, else the bitmap
//
// The clipboard is opened for the context's owner (null: the settings
// object's main window) and always closed again; every function answers
// true on success and false on any failure, never raising. A successful
// paste sets the context's `modified`. A clipboard text is read within its
// block, never past it for want of a terminator.
#pragma once

#include "platform/base/types.h"
#include "ui/src/menus/command_state.h"

struct IPlover;
struct IPlvDrawing;
struct IPlvMarkup;

namespace ksui {

inline constexpr WCHAR kMarkup2DClipboardFormat[] = u"Kestrane 2D Markup";

bool Copy2DMarkupToClipboard(MenuContext* context, IPlvMarkup* markup);
// `format` 0: "Kestrane 2D Markup"; another format is refused.
bool Paste2DMarkupFromClipboard(MenuContext* context, IPlover* viewer, UINT format);
bool Copy2DDrawingToClipboard(MenuContext* context, IPlvDrawing* drawing);
// `format` 0: CF_ENHMETAFILE when offered, else CF_BITMAP.
bool Paste2DDrawingFromClipboard(MenuContext* context, IPlover* viewer, UINT format);
// What the next markup paste's offset adds to (0 after a copy); shared by
// every 2D view of the process.
double Markup2DPasteOffset();

}  // namespace ksui
