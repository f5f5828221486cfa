// The Button control: push buttons, default push buttons, check boxes,
// radio buttons (drawn as push buttons with BS_PUSHLIKE), group boxes and
// owner-drawn buttons; BS_NOTIFY tells the parent of focus.
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text.h"
#include "platform/ui/button_styles.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/src/controls/controls.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui {
namespace {

// Implements the window procedure and painting of the button class. ButtonProc turns mouse,
// space-bar and BM_CLICK input into Click, which updates the check state, asks for a repaint and
// then sends BN_CLICKED to the parent. The button type is read afresh from the style bits, while
// the check state, pressed flag and font live in the window's extra slots, so BM_SETSTYLE and
// BM_SETCHECK show at the next paint. Paint is handed to ControlDefaultProc and picks one of four
// looks from the type.
constexpr UINT ODT_BUTTON = 4;

DWORD Style(HWND window) { return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)); }
DWORD ButtonType(HWND window) { return Style(window) & BS_TYPEMASK; }
bool IsPush(DWORD type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON; }
bool IsCheckable(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}
// A check box or radio button drawn as a push button.
bool LooksPushed(HWND window) { return (Style(window) & BS_PUSHLIKE) && IsCheckable(ButtonType(window)); }

// The state changes before BN_CLICKED goes out, so a parent that sends BM_GETCHECK from its
// handler reads the new value. BS_CHECKBOX and BS_RADIOBUTTON keep their state here and wait for
// BM_SETCHECK. A disabled button neither changes nor notifies.
void Click(HWND window) {
  if (!IsWindowEnabled(window)) return;
  const DWORD type = ButtonType(window);
  if (type == BS_AUTOCHECKBOX)
    SetWindowLongPtrW(window, kExtraState, GetWindowLongPtrW(window, kExtraState) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
  else if (type == BS_AUTORADIOBUTTON)
    SetWindowLongPtrW(window, kExtraState, BST_CHECKED);
  InvalidateRect(window, nullptr, TRUE);
  NotifyParent(window, BN_CLICKED);
}

// A group box frames the controls below it: an etched frame through the
// middle of its label's line, the label on the frame's top edge near the
// left. It lies beneath its siblings, so they show over its face.
void PaintGroupBox(HWND window, HDC dc, const RECT& client) {
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  if (auto font = reinterpret_cast<HFONT>(GetWindowLongPtrW(window, kExtraFont))) SelectObject(dc, font);
  WCHAR text[256];
  const int length = GetWindowTextW(window, text, 256);
  SIZE label{};
  // Measures a fixed letter, not the label, so a group box with an empty label still gets its
  // frame's top edge half a text line down.
  GetTextExtentPoint32W(dc, u"M", 1, &label);
  const int top = label.cy / 2;
  RECT shadow{client.left, top, client.right - 1, client.bottom - 1};
  RECT light{client.left + 1, top + 1, client.right, client.bottom};
  // With a line height of 16 in a 200 by 100 client, the light frame is {1,9,200,100} and the
  // shadow {0,8,199,99}. The shadow goes on last so that it wins where the two cross.
  FrameRect(dc, &light, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
  FrameRect(dc, &shadow, GetSysColorBrush(COLOR_BTNSHADOW));
  if (length == 0) return;
  GetTextExtentPoint32W(dc, text, length, &label);
  // Clears the frame behind the label with 2 pixels to spare on each side: a label 40 wide clears
  // x from 8 to 52 and its text runs from 10 to 50.
  RECT place{client.left + 8, client.top, client.left + 8 + label.cx + 4, client.top + label.cy};
  FillRect(dc, &place, GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(window) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  TextOutW(dc, place.left + 2, place.top, text, length);
}

void Paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  const DWORD type = ButtonType(window);
  if (type == BS_GROUPBOX) {
    PaintGroupBox(window, dc, client);
  } else if (type == BS_OWNERDRAW) {
    DRAWITEMSTRUCT item{ODT_BUTTON, static_cast<UINT>(GetDlgCtrlID(window)), 0, 1, 0, window, dc, client, 0};
    // SendMessageW returns after the parent has drawn, so the item on this stack and the paint DC
    // stay valid for the whole call. They must not be kept beyond it.
    if (HWND parent = GetParent(window)) SendMessageW(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
  } else if (LooksPushed(window)) {
    const bool checked = GetWindowLongPtrW(window, kExtraState) == BST_CHECKED;
    FillRect(dc, &client, GetSysColorBrush(checked ? COLOR_BTNSHADOW : COLOR_BTNFACE));
    FrameRect(dc, &client, GetSysColorBrush(checked ? COLOR_BTNTEXT : COLOR_BTNSHADOW));
    if (auto font = reinterpret_cast<HFONT>(GetWindowLongPtrW(window, kExtraFont))) SelectObject(dc, font);
    WCHAR text[256];
    GetWindowTextW(window, text, 256);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(window) ? (checked ? COLOR_BTNHIGHLIGHT : COLOR_BTNTEXT) : COLOR_GRAYTEXT));
    DrawTextW(dc, text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  } else {
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (IsPush(type)) FrameRect(dc, &client, GetSysColorBrush(type == BS_DEFPUSHBUTTON ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
    if (auto font = reinterpret_cast<HFONT>(GetWindowLongPtrW(window, kExtraFont))) SelectObject(dc, font);
    WCHAR text[256];
    GetWindowTextW(window, text, 256);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(window) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawTextW(dc, text, -1, &client, (IsPush(type) ? DT_CENTER : DT_LEFT) | DT_VCENTER | DT_SINGLELINE);
  }
  EndPaint(window, &ps);
}

}  // namespace

LRESULT ButtonProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_GETDLGCODE: {
      const DWORD type = ButtonType(window);
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      return DLGC_BUTTON;
    }
    case BM_CLICK:
      Click(window);
      return 0;
    case BM_GETCHECK:
      return GetWindowLongPtrW(window, kExtraState);
    case BM_SETCHECK:
      SetWindowLongPtrW(window, kExtraState, static_cast<LONG_PTR>(w));
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case BM_SETSTYLE: {
      const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
      // Swaps the type bits alone, so BS_PUSHLIKE, BS_NOTIFY and the window styles survive. This
      // lets a push button become the default one and back.
      SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>((style & ~BS_TYPEMASK) | (w & BS_TYPEMASK)));
      if (l) InvalidateRect(window, nullptr, TRUE);
      return 0;
    }
    case WM_LBUTTONDOWN:
      SetWindowLongPtrW(window, kExtraPressed, 1);
      // With the capture held, the button-up comes here even when the pointer has left the window.
      SetCapture(window);
      SetFocus(window);
      return 0;
    case WM_LBUTTONUP: {
      const bool pressed = GetWindowLongPtrW(window, kExtraPressed);
      SetWindowLongPtrW(window, kExtraPressed, 0);
      // The capture goes back before Click runs, since the parent may do anything in its
      // BN_CLICKED handler, such as open another window.
      if (GetCapture() == window) ReleaseCapture();
      RECT client;
      GetClientRect(window, &client);
      const int x = GET_X_LPARAM(l), y = GET_Y_LPARAM(l);
      // Letting go outside cancels the click. Captured coordinates can be negative, hence the
      // signed tests; right and bottom are exclusive, so in a button 80 wide x = 79 clicks and x =
      // 80 does not.
      if (pressed && x >= 0 && y >= 0 && x < client.right && y < client.bottom) Click(window);
      return 0;
    }
    case WM_KEYUP:
      if (w == VK_SPACE) Click(window);
      return 0;
    case WM_SETTEXT:
      // Marks the window for repainting, then breaks so that the default handling still gets the
      // message and the text.
      InvalidateRect(window, nullptr, TRUE);
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (Style(window) & BS_NOTIFY) NotifyParent(window, message == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
      break;
  }
  return ControlDefaultProc(window, message, w, l, Paint, true);
}

}  // namespace ks::ui
