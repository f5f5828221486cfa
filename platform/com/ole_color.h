// Translating a control's colour property (OLE_COLOR) to the RGB value it
// stands for: a plain 0x00BBGGRR value, or a system colour named by
// 0x80000000 plus its index.
#pragma once

#include "platform/base/types.h"
#include "platform/com/ole_control.h"

struct HPALETTE__;
using HPALETTE = HPALETTE__*;

// S_OK with *out set for a plain or palette-relative (0x02BBGGRR) colour
// and for a known system colour; E_INVALIDARG (out untouched) for an
// unknown system colour index, a palette index or any other high byte.
// Palettes are not kept on this platform, so `palette` is not read.
HRESULT OleTranslateColor(OLE_COLOR colour, HPALETTE palette, COLORREF* out);
