// 3D markups copied to and pasted from the clipboard: the markup's XML
// fragment under its kind's private format ("Kestrane Note Markup" or
// "Kestrane Dimension Markup") and its text as CF_UNICODETEXT.
//
//   ksui::CopyItemToClipboard(&context, markup);                 // resets the paste offset
//   ksui::Paste3DMarkupFromClipboard(&context, control, 0);      // whichever format, notes first
//
// Each paste of a markup with a position moves it by the process's paste
// offset, which grows by a tenth of the mean of its coordinates with every
// paste, so that pasted copies do not cover each other; a copy starts the
// series again. The clipboard's text is read within its block: a block
// without a terminator is read to its end, never past it. A successful
// paste sets the context's `modified`.
#pragma once

#include "platform/base/types.h"
#include "ui/src/menus/command_state.h"

struct IKS_Markup;
struct IOrbis;

namespace ksui {

bool CopyItemToClipboard(MenuContext* context, IKS_Markup* markup);
// `format` 0: the note format when the clipboard holds it, else the dimension format.
bool Paste3DMarkupFromClipboard(MenuContext* context, IOrbis* control, UINT format);
// The offset the next paste adds (0 after a copy).
double PasteOffset();

}  // namespace ksui
