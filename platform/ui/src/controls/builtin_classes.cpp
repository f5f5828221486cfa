#include <mutex>

#include "platform/gdi/sys_colors.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/src/controls/controls.h"
#include "platform/ui/src/windows/window_table.h"
#include "platform/ui/window.h"

namespace ks::ui {
namespace {

// Room for the dialog longs (DWLP_MSGRESULT, DWLP_DLGPROC, DWLP_USER).
constexpr int kDialogExtraBytes = 30;

void Register(LPCWSTR name, WNDPROC proc, int extra, HBRUSH background) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = extra;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
}

}  // namespace

void NotifyParent(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (parent)
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
                 reinterpret_cast<LPARAM>(control));
}

LRESULT ControlDefaultProc(HWND window, UINT message, WPARAM w, LPARAM l, void (*paint)(HWND), bool redrawOnFont) {
  switch (message) {
    case WM_SETFONT:
      SetWindowLongPtrW(window, kExtraFont, static_cast<LONG_PTR>(w));
      if (redrawOnFont && l) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return GetWindowLongPtrW(window, kExtraFont);
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      paint(window);
      return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

void EnsureBuiltinClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    Register(u"Button", ButtonProc, kControlExtraBytes, nullptr);
    Register(u"Static", StaticProc, kControlExtraBytes, nullptr);
    Register(u"Edit", EditProc, kControlExtraBytes, nullptr);
    Register(u"#32770", DefDlgProcW, kDialogExtraBytes, nullptr);
    Register(u"msctls_progress32", ProgressProc, kControlExtraBytes, nullptr);
    Register(u"tooltips_class32", TooltipProc, kControlExtraBytes, nullptr);
    Register(u"KsCommandBars", CommandBarsProc, sizeof(void*), nullptr);
    Register(u"KsShortcutBar", ShortcutBarProc, sizeof(void*), nullptr);
    Register(u"KsShortcutCaption", ShortcutCaptionProc, sizeof(void*), nullptr);
  });
}

}  // namespace ks::ui
