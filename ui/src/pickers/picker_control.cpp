#include "ui/src/pickers/picker_control.h"

#include "platform/com/ole_color.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"

namespace ksui {

void FillColour(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

RECT Shrunk(const RECT& rect, int by) {
  return {rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

void DrawPickerBorder(HDC dc, const RECT& client, const PickerBorder& border) {
  if (border.visible == VARIANT_FALSE) return;
  if (border.style == 1) {
    COLORREF colour = 0;
    if (FAILED(OleTranslateColor(border.colour, nullptr, &colour))) colour = 0;
    HPEN pen = CreatePen(PS_SOLID, border.width, colour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  } else if (border.style == 2) {
    RECT edge = client;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
  }
}

}  // namespace ksui
