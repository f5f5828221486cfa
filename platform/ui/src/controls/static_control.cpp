// The Static control: text labels, icons, etched lines and owner-drawn
// pictures.
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/src/controls/controls.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui {
namespace {

// Paints a static window by the type in its style and answers the messages that set or read its
// image handle. The parent takes part in painting: it draws owner-drawn controls itself and may
// supply the background brush for text. Setting text or an image just invalidates the window, and
// the new state is read at the next paint.
constexpr UINT ODT_STATIC = 5;

// The type is a single value in the masked bits, not a set of flags, so it is compared with ==.
// SS_ENDELLIPSIS lies outside the mask and is tested on the full style.
DWORD StaticType(HWND window) { return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & SS_TYPEMASK; }

void PaintStatic(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  HWND parent = GetParent(window);
  switch (StaticType(window)) {
    case SS_OWNERDRAW: {
      DRAWITEMSTRUCT item{ODT_STATIC, static_cast<UINT>(GetDlgCtrlID(window)), 0, 1, 0, window, dc, client, 0};
      if (parent) SendMessageW(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
      break;
    }
    case SS_ETCHEDHORZ: {
      RECT line{client.left, 0, client.right, 1};
      FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
      break;
    }
    case SS_ICON:
      break;
    default: {
      // The parent receives the device context before the text is drawn, so it can set the text
      // colour as well as return a brush. A null answer falls back to the button face colour.
      auto brush = parent ? reinterpret_cast<HBRUSH>(SendMessageW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                                  reinterpret_cast<LPARAM>(window)))
                          : nullptr;
      FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
      if (auto font = reinterpret_cast<HFONT>(GetWindowLongPtrW(window, kExtraFont))) SelectObject(dc, font);
      // Holds 1023 characters and the terminator; longer text is drawn cut off.
      WCHAR buffer[1024];
      GetWindowTextW(window, buffer, 1024);
      ks::wstring text(ks::WView(buffer));
      if (GetWindowLongPtrW(window, GWL_STYLE) & SS_ENDELLIPSIS) text = FitToWidth(dc, text, client.right - client.left);
      SetBkMode(dc, TRANSPARENT);
      DrawTextW(dc, text.c_str(), -1, &client, StaticType(window) == SS_CENTER ? DT_CENTER : DT_LEFT);
    }
  }
  EndPaint(window, &ps);
}

}  // namespace

LRESULT StaticProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case STM_SETICON:
    case STM_SETIMAGE: {
      // STM_SETICON carries the handle in wParam and STM_SETIMAGE in lParam. Both share one slot,
      // and the previous handle is returned to the sender, not freed.
      const LONG_PTR image = static_cast<LONG_PTR>(message == STM_SETICON ? w : static_cast<WPARAM>(l));
      InvalidateRect(window, nullptr, TRUE);
      return SetWindowLongPtrW(window, kExtraImage, image);
    }
    case STM_GETICON:
    case STM_GETIMAGE:
      return GetWindowLongPtrW(window, kExtraImage);
    case WM_SETTEXT:
      InvalidateRect(window, nullptr, TRUE);
      break;
  }
  return ControlDefaultProc(window, message, w, l, PaintStatic, false);
}

}  // namespace ks::ui
