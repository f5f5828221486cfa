// The Edit control: single- and multi-line text with a selection, typing
// within the text limit, read-only mode and EN_CHANGE notifications.
#include <algorithm>

#include "platform/base/wstr.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text.h"
#include "platform/ui/edit_limit.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/src/controls/controls.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui {
namespace {

DWORD Style(HWND window) { return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)); }

ks::wstring Text(HWND window) {
  ks::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The selection, ordered and clamped to the text.
std::pair<size_t, size_t> Selection(HWND window, size_t length) {
  auto start = static_cast<size_t>(std::max<LONG_PTR>(0, GetWindowLongPtrW(window, kExtraState)));
  auto end = static_cast<size_t>(std::max<LONG_PTR>(0, GetWindowLongPtrW(window, kExtraImage)));
  start = std::min(start, length);
  end = std::min(end, length);
  return std::minmax(start, end);
}

void Select(HWND window, LONG_PTR start, LONG_PTR end) {
  SetWindowLongPtrW(window, kExtraState, start);
  SetWindowLongPtrW(window, kExtraImage, end);
}

constexpr LONG_PTR kFirstLimit = 32767;
constexpr LONG_PTR kWidestLimit = 0x7FFFFFFE;

// The most characters the user may enter (the extra long holds 0 until
// EM_LIMITTEXT, which stands for the first limit).
size_t Limit(HWND window) {
  const LONG_PTR limit = GetWindowLongPtrW(window, kExtraPressed);
  return static_cast<size_t>(limit > 0 ? limit : kFirstLimit);
}

// What the user enters in place of the selection, cut to the limit;
// the parent hears EN_MAXTEXT when any of it was refused.
void Enter(HWND window, ks::wstring_view insert);

void Replace(HWND window, ks::wstring_view insert) {
  ks::wstring text = Text(window);
  auto [start, end] = Selection(window, text.size());
  text.replace(start, end - start, insert);
  DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  const auto caret = static_cast<LONG_PTR>(start + insert.size());
  Select(window, caret, caret);
  InvalidateRect(window, nullptr, TRUE);
  NotifyParent(window, EN_CHANGE);
}

void Enter(HWND window, ks::wstring_view insert) {
  const ks::wstring text = Text(window);
  auto [start, end] = Selection(window, text.size());
  const size_t kept = text.size() - (end - start);
  const size_t room = kept < Limit(window) ? Limit(window) - kept : 0;
  if (insert.size() > room) {
    NotifyParent(window, EN_MAXTEXT);
    insert = insert.substr(0, room);
    if (insert.empty() && start == end) return;
  }
  Replace(window, insert);
}

void TypeCharacter(HWND window, WCHAR character) {
  if (Style(window) & ES_READONLY) return;
  if (character == 0x08) {
    ks::wstring text = Text(window);
    auto [start, end] = Selection(window, text.size());
    if (start == end && start > 0) Select(window, static_cast<LONG_PTR>(start - 1), static_cast<LONG_PTR>(end));
    Replace(window, {});
  } else if (character == u'\r') {
    if (Style(window) & ES_MULTILINE) Enter(window, u"\r\n");
  } else if (character >= 0x20) {
    Enter(window, ks::wstring_view(&character, 1));
  }
}

void PaintEdit(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  HWND parent = GetParent(window);
  auto brush = parent ? reinterpret_cast<HBRUSH>(SendMessageW(parent, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                                              reinterpret_cast<LPARAM>(window)))
                      : nullptr;
  FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
  if (auto font = reinterpret_cast<HFONT>(GetWindowLongPtrW(window, kExtraFont))) SelectObject(dc, font);
  const ks::wstring text = Text(window);
  SetBkMode(dc, TRANSPARENT);
  RECT area{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
  DrawTextW(dc, text.c_str(), -1, &area, DT_NOPREFIX | ((Style(window) & ES_MULTILINE) ? 0 : DT_SINGLELINE));
  EndPaint(window, &ps);
}

}  // namespace

LRESULT EditProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
      if ((Style(window) & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_CHAR:
      TypeCharacter(window, static_cast<WCHAR>(w));
      return 0;
    case WM_KEYDOWN:
      if (w == VK_DELETE && !(Style(window) & ES_READONLY)) {
        ks::wstring text = Text(window);
        auto [start, end] = Selection(window, text.size());
        if (start == end && end < text.size()) Select(window, static_cast<LONG_PTR>(start), static_cast<LONG_PTR>(end + 1));
        Replace(window, {});
      }
      return 0;
    case EM_SETSEL: {
      const auto length = static_cast<LONG_PTR>(GetWindowTextLengthW(window));
      auto clamp = [&](LONG_PTR v) { return v < 0 ? length : std::min(v, length); };
      Select(window, clamp(static_cast<LONG_PTR>(static_cast<int>(w))), clamp(static_cast<LONG_PTR>(static_cast<int>(l))));
      return 0;
    }
    case EM_GETSEL: {
      auto [start, end] = Selection(window, static_cast<size_t>(GetWindowTextLengthW(window)));
      if (w) *reinterpret_cast<DWORD*>(w) = static_cast<DWORD>(start);
      if (l) *reinterpret_cast<DWORD*>(l) = static_cast<DWORD>(end);
      return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
    }
    case EM_REPLACESEL:
      if (l) Enter(window, ks::WView(reinterpret_cast<LPCWSTR>(l)));
      return 0;
    case EM_LIMITTEXT: {
      const auto limit = static_cast<LONG_PTR>(std::min<WPARAM>(w, kWidestLimit));
      SetWindowLongPtrW(window, kExtraPressed, limit > 0 ? limit : kWidestLimit);
      return 0;
    }
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(Limit(window));
    case EM_SETREADONLY: {
      const DWORD style = Style(window);
      SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(w ? (style | ES_READONLY) : (style & ~ES_READONLY)));
      return TRUE;
    }
    case EM_GETLINECOUNT: {
      const ks::wstring text = Text(window);
      return 1 + std::count(text.begin(), text.end(), u'\n');
    }
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcW(window, message, w, l);
      Select(window, 0, 0);
      InvalidateRect(window, nullptr, TRUE);
      return result;
    }
    case WM_LBUTTONDOWN:
      SetFocus(window);
      return 0;
    case WM_SETFOCUS:
      NotifyParent(window, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      NotifyParent(window, EN_KILLFOCUS);
      return 0;
  }
  return ControlDefaultProc(window, message, w, l, PaintEdit, false);
}

}  // namespace ks::ui
