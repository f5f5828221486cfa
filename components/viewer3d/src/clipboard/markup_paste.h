// Pasting 3D markups (notes and measurements) from the clipboard into the
// control's scene. A markup travels as its XML fragment in UTF-16 with a
// 16-bit zero after it, in a movable block under one of two private
// formats: "Kestrane Note Markup" (notes, kinds 1 and 4) and "Kestrane
// Dimension Markup" (every other kind). Each pasted markup with a position
// moves by the process-wide paste offset, which grows with every paste so
// that pasted copies do not cover the markup they came from.
//
//   if (ksviewer::ClipboardHoldsMarkup()) ksviewer::PasteMarkup(control, window, 0);   // notes first
//
// A block is read within its size: an odd size or no zero inside refuses
// the paste. Failures answer false and insert nothing.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/ui/window_types.h"

struct IOrbis;
struct IUnknown;

namespace ksviewer {

inline constexpr WCHAR kNoteMarkupFormat[] = u"Kestrane Note Markup";
inline constexpr WCHAR kDimensionMarkupFormat[] = u"Kestrane Dimension Markup";

UINT NoteMarkupFormat();
UINT DimensionMarkupFormat();
bool ClipboardHoldsMarkup();

// The text of a block of `size` bytes: up to its first 16-bit zero. False
// for an odd size or a block without a zero.
bool ReadMarkupBlock(const void* bytes, size_t size, ks::wstring* text);

// The shift of a markup at (x, y, z): (x + y + z) * (1/3) * 0.1 plus the
// offset, computed in that order; it becomes the next offset.
double PasteShift(double x, double y, double z, double offset);
// The offset the next paste adds: 0 when the module loads, never reset.
double PasteOffset();

// Moves a markup of a kind with a position by the paste offset (the
// offset then grows); kinds without one (2D notes, bound boxes, free
// edges) stay where their XML puts them.
void ShiftPastedMarkup(IUnknown* markup);

// Pastes one markup of `format` (0: the note format when offered, else
// the dimension format) into the control's scene.
bool PasteMarkup(IOrbis* control, HWND window, UINT format);

}  // namespace ksviewer
