// Enhanced-metafile device contexts: drawing recorded as EMF records
// instead of pixels, and enhanced metafiles played back onto a DC.
//
//   HDC dc = CreateEnhMetaFileW(nullptr, u"/tmp/picture.emf", nullptr, u"Kestrane\0Picture\0");
//   SelectObject(dc, pen);
//   MoveToEx(dc, 10, 10, nullptr);
//   LineTo(dc, 200, 120);                       // an EMR_LINETO, no pixels
//   HENHMETAFILE picture = CloseEnhMetaFile(dc);  // the file written whole; dc is gone
//   PlayEnhMetaFile(windowDc, picture, &area);    // drawn stretched onto area
//   DeleteEnhMetaFile(picture);
//
// A metafile DC (GetObjectType OBJ_ENHMETADC, GetDeviceCaps TECHNOLOGY
// DT_METAFILE, otherwise the 96 dpi screen's capabilities) records the
// layer's drawing calls through EmfWriter: pens, brushes and fonts as
// they are selected when something is drawn, the text colour and
// background, MoveToEx and LineTo, Polyline, Rectangle, FillRect and
// FrameRect, text (TextOutW, DrawTextW: one EXTTEXTOUTW per line at its
// top-left corner), PatBlt and BitBlt with PATCOPY, BLACKNESS or
// WHITENESS (filled rectangles), StretchBlt and BitBlt SRCCOPY from a DC
// with pixels (STRETCHDIBITS) and SetPixel. What has no record there
// fails with ERROR_NOT_SUPPORTED: BitBlt DSTINVERT, GetPixel (CLR_INVALID),
// a metafile DC as a copy's source. Measuring text works as on any DC.
// The records go to the named file (written beside it and renamed into
// place by CloseEnhMetaFile only when whole) or, without a name, stay in
// memory; DeleteDC instead of CloseEnhMetaFile leaves no file.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/emf_player.h"
#include "platform/gdi/handles.h"

// `reference` (may be null: the screen) gives the device size the header
// describes; `frame` (0.01 mm, may be null: the bounds of what is drawn)
// the picture's frame; `description` two terminated strings (may be
// null). Null when the file cannot be started (its folder missing) or the
// name is over the path limit.
KS_PLATFORM_API HDC CreateEnhMetaFileW(HDC reference, LPCWSTR fileName, const RECT* frame, LPCWSTR description);
// Ends the recording and deletes the DC: the metafile's handle, or null
// when a record could not be written (no file is then left).
KS_PLATFORM_API HENHMETAFILE CloseEnhMetaFile(HDC dc);
// Plays the metafile's EMF records with its bounds stretched onto `rect`
// (a dual file's EMF+ records give way to their EMF drawing). FALSE for a
// bad handle, a null rectangle, damaged bytes or a target without pixels.
KS_PLATFORM_API BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect);

namespace ks::gdi {
// PlayEnhMetaFile that also tells what was played: records played, EMF+
// records passed over (`fallback`) and records skipped by type.
KS_PLATFORM_API BOOL PlayEnhMetaFileCounted(HDC dc, HENHMETAFILE metafile, const RECT* rect,
                                            MetafileCounts* counts);
}  // namespace ks::gdi
