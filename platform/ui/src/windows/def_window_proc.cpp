// The default handling of window messages.
#include <algorithm>
#include <utility>

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/display_backend.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/src/menus/command_bars_internals.h"
#include "platform/ui/src/windows/window_table.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

using namespace ks::ui;

namespace {

// Commands are compared after masking with 0xFFF0, because Windows keeps the low four bits for its
// own use: 0xF063 still counts as SC_CLOSE.
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_KEYMENU = 0xF100;
constexpr WPARAM kDefaultF10 = VK_F1 + 9;

// The last system key pressed on this thread's windows: Alt released with
// nothing pressed under it opens the menu keys.
thread_local WPARAM t_lastSystemKey = 0;

// Copies at most size - 1 characters and closes with a null, returning the count without it. With
// size 4, "Hello" becomes "Hel" and 3 is returned.
LRESULT CopyText(HWND window, WPARAM size, LPARAM l) {
  auto* buffer = reinterpret_cast<WCHAR*>(l);
  Window copy;
  if (!buffer || size == 0 || !Snapshot(window, &copy)) return 0;
  const size_t count = std::min<size_t>(copy.text.size(), size - 1);
  std::copy_n(copy.text.data(), count, buffer);
  buffer[count] = 0;
  return static_cast<LRESULT>(count);
}

void StoreText(HWND window, LPCWSTR text) {
  Modify(window, [&](Window& w) { w.text = ks::wstring(ks::WView(text)); });
}

LRESULT EraseBackground(HWND window, HDC dc) {
  auto brush = reinterpret_cast<HBRUSH>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND));
  // A class without a background brush leaves the area as it is, and the 0 reports that nothing
  // was erased.
  if (!brush) return 0;
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, brush);
  return 1;
}

LRESULT SetClassCursor(HWND window, WPARAM w, LPARAM l) {
  // A parent may decide the cursor of its children first.
  if (HWND parent = (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr)
    if (SendMessageW(parent, WM_SETCURSOR, w, l)) return TRUE;
  // Outside the client area no class cursor is set, and FALSE tells the sender that the message
  // was not dealt with.
  if (LOWORD(l) != HTCLIENT) return FALSE;
  auto cursor = reinterpret_cast<HCURSOR>(GetClassLongPtrW(window, GCLP_HCURSOR));
  if (!cursor) return FALSE;
  SetCursor(cursor);
  return TRUE;
}

}  // namespace

// Handles what a window procedure passes on. Anything without a case here returns 0.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
      // A name may also be a small integer standing for a resource. That is not a pointer and must
      // not be read as text.
      if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName)) StoreText(window, create->lpszName);
      // TRUE lets the creation go on; by the Win32 rule, FALSE would cancel it.
      return TRUE;
    }
    case WM_SETTEXT:
      StoreText(window, reinterpret_cast<LPCWSTR>(l));
      // Called after the text is stored, so a backend that reads the window sees the new title.
      if (DisplayBackend* backend = CurrentDisplayBackend()) backend->WindowChanged(window);
      return TRUE;
    case WM_GETTEXT:
      return CopyText(window, w, l);
    case WM_SETICON: {
      LONG_PTR before = 0;
      Modify(window, [&](Window& kept) {
        LONG_PTR& icon = w == ICON_BIG ? kept.bigIcon : kept.smallIcon;
        // Puts the new icon in and takes the old one out in a single step. The old icon is
        // returned, not destroyed, so it remains the caller's to deal with.
        before = std::exchange(icon, l);
      });
      return before;
    }
    case WM_GETICON: {
      Window copy;
      // A window that cannot be found gives 0, the same answer as a window without an icon.
      return Snapshot(window, &copy) ? (w == ICON_BIG ? copy.bigIcon : copy.smallIcon) : 0;
    }
    case WM_GETTEXTLENGTH: {
      Window copy;
      return Snapshot(window, &copy) ? static_cast<LRESULT>(copy.text.size()) : 0;
    }
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_SYSCOMMAND:
      // Sent as a message instead of destroying the window directly, so that the window's own
      // procedure can ask the user or refuse.
      if ((w & 0xFFF0) == SC_CLOSE) SendMessageW(window, WM_CLOSE, 0, 0);
      if ((w & 0xFFF0) == SC_KEYMENU) StartCommandBarsMenuKeys(window);
      return 0;
    case WM_SYSKEYDOWN:
      t_lastSystemKey = w;
      // F10 opens the menu keys when pressed, while Alt does so when released. Both go to the root
      // window, since the focus may be in a child.
      if (w == kDefaultF10) SendMessageW(GetAncestor(window, GA_ROOT), WM_SYSCOMMAND, SC_KEYMENU, 0);
      return 0;
    case WM_SYSKEYUP:
      // Alt pressed and released alone leaves VK_MENU as the last key and opens the menu. In Alt+X
      // the last key is X, so releasing Alt does nothing.
      if (w == VK_MENU && t_lastSystemKey == VK_MENU)
        SendMessageW(GetAncestor(window, GA_ROOT), WM_SYSCOMMAND, SC_KEYMENU, 0);
      t_lastSystemKey = 0;
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // Nothing is drawn, but the pair is still needed: in Win32 it is what marks the area as
      // painted, and without it WM_PAINT would keep coming.
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return EraseBackground(window, reinterpret_cast<HDC>(w));
    case WM_SETCURSOR:
      return SetClassCursor(window, w, l);
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ACTIVATE:
      if (LOWORD(w) != WA_INACTIVE) {
        HWND focus = GetFocus();
        // If the focus is already in a child of this window it stays there; taking it would lose
        // the user's place in a dialog.
        if (focus != window && !IsChild(window, focus)) SetFocus(window);
      }
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: {
      auto dc = reinterpret_cast<HDC>(w);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      // Edit fields get the window colour, the other controls the button face. The text background
      // and the returned brush must use the same colour, or the text would stand in a box of its
      // own.
      const int background = message == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE;
      SetBkColor(dc, GetSysColor(background));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
    }
  }
  return 0;
}
