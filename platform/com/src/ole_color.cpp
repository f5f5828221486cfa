/*
 * Turns an OLE_COLOR into a COLORREF by its top byte: 0x00 and 0x02 carry the colour itself in the
 * low 24 bits, 0x80 a system colour index, and other values are refused.
 */
#include "platform/com/ole_color.h"

#include "platform/gdi/sys_colors.h"

HRESULT OleTranslateColor(OLE_COLOR colour, HPALETTE /*palette*/, COLORREF* out) {
  const DWORD kind = colour >> 24;
  const COLORREF rgb = colour & 0x00FFFFFF;
  COLORREF result = 0;
  switch (kind) {
    case 0x00:
    case 0x02: result = rgb; break;
    case 0x80: {
      const DWORD index = colour & 0x00FFFFFF;
      if (index >= static_cast<DWORD>(kSystemColorCount)) return E_INVALIDARG;
      result = GetSysColor(static_cast<int>(index));
      break;
    }
    default: return E_INVALIDARG;
  }
  // A null out is allowed; the call then just checks the colour.
  if (out) *out = result;
  return S_OK;
}
