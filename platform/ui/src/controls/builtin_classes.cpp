/*
 * Registers the window classes of the built-in controls and dialogs, once per process, and holds
 * helpers that the controls share. A control procedure can pass messages it does not handle to
 * ControlDefaultProc, which keeps the font, calls the control's own paint function and leaves the
 * rest to the system. FitToWidth shortens text for drawing, and NotifyParent reports events to the
 * parent as WM_COMMAND.
 */
#include <mutex>

#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text.h"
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

// CS_DBLCLKS is needed for windows of the class to get double-click messages. The extra bytes are
// per window and hold the control's own state.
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

ks::wstring FitToWidth(HDC dc, ks::wstring_view text, LONG width) {
  SIZE size{};
  // Text that fits, or that cannot be measured, comes back whole.
  if (!GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size) || size.cx <= width)
    return ks::wstring(text);
  constexpr ks::wstring_view kEllipsis = u"...";
  // Drops one more character each round and measures again with the dots: "Report" is tried as
  // "Repor...", then "Repo...". If nothing fits, the bare dots are returned, even when they are
  // wider than the width.
  for (size_t length = text.size(); length > 0; --length) {
    ks::wstring cut = ks::wstring(text.substr(0, length - 1)) + ks::wstring(kEllipsis);
    if (GetTextExtentPoint32W(dc, cut.c_str(), static_cast<int>(cut.size()), &size) && size.cx <= width) return cut;
  }
  return ks::wstring(kEllipsis);
}

void NotifyParent(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (parent)
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
                 reinterpret_cast<LPARAM>(control));
}

LRESULT ControlDefaultProc(HWND window, UINT message, WPARAM w, LPARAM l, void (*paint)(HWND), bool redrawOnFont) {
  switch (message) {
    case WM_SETFONT:
      // Only the handle is stored, in the window's extra bytes, so the class must have room at
      // kExtraFont.
      SetWindowLongPtrW(window, kExtraFont, static_cast<LONG_PTR>(w));
      if (redrawOnFont && l) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return GetWindowLongPtrW(window, kExtraFont);
    case WM_ERASEBKGND:
      // Claims the background is erased, so the paint function must cover the whole area itself.
      return 1;
    case WM_PAINT:
      paint(window);
      return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

void EnsureBuiltinClasses() {
  static std::once_flag once;
  // Threads that arrive during the first call wait until all the classes are registered.
  std::call_once(once, [] {
    Register(u"Button", ButtonProc, kControlExtraBytes, nullptr);
    Register(u"Static", StaticProc, kControlExtraBytes, nullptr);
    Register(u"Edit", EditProc, kControlExtraBytes, nullptr);
    Register(u"ComboBox", ComboBoxProc, kControlExtraBytes, nullptr);
    Register(u"#32770", DefDlgProcW, kDialogExtraBytes, nullptr);
    Register(u"msctls_progress32", ProgressProc, kControlExtraBytes, nullptr);
    Register(u"tooltips_class32", TooltipProc, kControlExtraBytes, nullptr);
    Register(u"KsCommandBars", CommandBarsProc, sizeof(void*), nullptr);
    Register(u"KsShortcutBar", ShortcutBarProc, sizeof(void*), nullptr);
    Register(u"KsShortcutCaption", ShortcutCaptionProc, sizeof(void*), nullptr);
    Register(u"SysListView32", ListViewProc, kControlExtraBytes, nullptr);
    Register(u"SysTreeView32", TreeViewProc, kControlExtraBytes, nullptr);
    Register(u"SysHeader32", HeaderProc, kControlExtraBytes, nullptr);
    Register(u"ToolbarWindow32", ToolbarProc, kControlExtraBytes, nullptr);
    Register(u"KsTabStrip", TabStripProc, kControlExtraBytes, nullptr);
    Register(u"msctls_trackbar32", TrackbarProc, kControlExtraBytes, nullptr);
    Register(u"SysTabControl32", TabControlProc, kControlExtraBytes, nullptr);
    Register(u"msctls_updown32", UpDownProc, kControlExtraBytes, nullptr);
    Register(u"KsTreeControl", TreeControlProc, sizeof(void*), nullptr);
    Register(u"KsPrintPreview", PrintPreviewProc, sizeof(void*), nullptr);
  });
}

}  // namespace ks::ui
