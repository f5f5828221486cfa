// GDI text: drawing and measuring with the DC's font, text colour and
// background mode, rasterised by FreeType through FontFace.
//
//   RECT r{0, 0, 0, 0};
//   DrawTextW(dc, u"Details &>>", -1, &r, DT_CALCRECT | DT_SINGLELINE);
//   DrawTextW(dc, u"Details &>>", -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
//
// A DC starts with the 8-point "MS Shell Dlg" face of dialogs.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/handles.h"

constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXTERNALLEADING = 0x0200;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

struct TEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};

// `count` -1 means a terminated text.
KS_PLATFORM_API BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
KS_PLATFORM_API BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size);
KS_PLATFORM_API BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
// Lines break at CR, LF and CR LF (DT_SINGLELINE: one line); "&x" shows x
// (the mnemonic) and "&&" an ampersand unless DT_NOPREFIX. DT_CALCRECT only
// measures: the rectangle's right and bottom are set. DT_EXTERNALLEADING
// adds the font's external leading to each line, which the layer's faces
// keep at 0 (tmExternalLeading), so it changes nothing. Returns the text's
// height, 0 on failure.
KS_PLATFORM_API int DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format);
