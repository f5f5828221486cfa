// The installed font families, enumerated as GDI's EnumFontFamiliesW does,
// from the fonts of fontconfig's current configuration.
//
//   int CALLBACK Each(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type, LPARAM data) {
//     ... font->lfFaceName, type & TRUETYPE_FONTTYPE, font->lfCharSet ...
//     return 1;   // 0 ends the enumeration
//   }
//   EnumFontFamiliesW(dc, nullptr, Each, reinterpret_cast<LPARAM>(&list));
//
// Without a family name there is one callback per family (its first
// family name in fontconfig's list, cut to 31 UTF-16 units), in the order
// the configuration holds them; with a name, one callback per style of that family
// (compared without case), with the style's weight and slant. The font type
// is TRUETYPE_FONTTYPE for a family with a scalable face and
// RASTER_FONTTYPE for one of bitmap faces only; the character set is
// SYMBOL_CHARSET for a family whose faces cover no Basic Latin letter and
// ANSI_CHARSET otherwise. Families whose name is not valid UTF-8 are
// skipped. The metrics carry the weight, slant, pitch and character set;
// their sizes are 0. The device context is not consulted (every family is
// a screen family). Returns the last callback's answer, 1 when there was
// none or the enumeration ran to its end, 0 when fontconfig cannot start.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/handles.h"
#include "platform/gdi/text.h"

constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr DWORD RASTER_FONTTYPE = 0x0001;
constexpr DWORD DEVICE_FONTTYPE = 0x0002;
constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;

using FONTENUMPROCW = int (*)(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType, LPARAM data);

KS_PLATFORM_API int EnumFontFamiliesW(HDC dc, LPCWSTR family, FONTENUMPROCW proc, LPARAM data);
