// The tool bar control: buttons kept in order with their states, a string
// pool, the caller's image list, rows laid out from the bar's width, and
// clicks turned into commands.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text.h"
#include "platform/ui/image_list.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/src/controls/controls.h"
#include "platform/ui/styles.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/window.h"

namespace ks::ui {
// Named, not anonymous: the names stay apart from the other controls' in a unity build.
namespace toolbar_detail {

constexpr int kExtraBar = kExtraState;  // the BarState
constexpr int kPadding = 6;
constexpr int kTextRow = 16;
constexpr int kSeparatorWidth = 8;

struct BarState {
  std::vector<TBBUTTON> buttons;
  std::vector<ks::wstring> strings;
  size_t recordSize = 0;
  SIZE bitmap{16, 15};
  int minWidth = 0;
  int maxWidth = 0;
  HIMAGELIST images = nullptr;
  int pressed = -1;

  bool Valid(int index) const { return index >= 0 && index < static_cast<int>(buttons.size()); }
  int IndexOf(WPARAM command) const {
    for (size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i].idCommand == static_cast<int>(command)) return static_cast<int>(i);
    return -1;
  }
  int ButtonHeight() const { return bitmap.cy + 2 * kPadding + (strings.empty() ? 0 : kTextRow); }
  int ButtonWidth(const TBBUTTON& b) const {
    if (b.fsStyle & BTNS_SEP) return kSeparatorWidth;
    const int natural = bitmap.cx + 16;
    if (maxWidth > 0) return std::clamp(natural, minWidth, maxWidth);
    return std::max(natural, minWidth);
  }
};

BarState* StateOf(HWND bar) { return reinterpret_cast<BarState*>(GetWindowLongPtrW(bar, kExtraBar)); }

void Redraw(HWND bar) { InvalidateRect(bar, nullptr, TRUE); }

// Each button's rectangle in client coordinates (empty for a hidden one).
std::vector<RECT> Layout(HWND bar, const BarState& s) {
  RECT client;
  GetClientRect(bar, &client);
  const bool wrapable = (GetWindowLongPtrW(bar, GWL_STYLE) & TBSTYLE_WRAPABLE) != 0;
  const int height = s.ButtonHeight();
  std::vector<RECT> rects;
  int x = 0, y = 0;
  bool wrapNext = false;
  for (const TBBUTTON& b : s.buttons) {
    if (b.fsState & TBSTATE_HIDDEN) {
      rects.push_back(RECT{0, 0, 0, 0});
      continue;
    }
    const int width = s.ButtonWidth(b);
    if (x > 0 && (wrapNext || (wrapable && x + width > client.right))) {
      x = 0;
      y += height;
    }
    rects.push_back(RECT{x, y, x + width, y + height});
    x += width;
    wrapNext = (b.fsState & TBSTATE_WRAP) != 0;
  }
  return rects;
}

int ButtonAt(HWND bar, const BarState& s, POINT at) {
  const std::vector<RECT> rects = Layout(bar, s);
  for (size_t i = 0; i < rects.size(); ++i) {
    const RECT& r = rects[i];
    if (at.x >= r.left && at.x < r.right && at.y >= r.top && at.y < r.bottom) return static_cast<int>(i);
  }
  return -1;
}

// The check-group run around `index`: neighbouring BTNS_GROUP buttons.
void CheckInGroup(BarState& s, int index) {
  const auto inGroup = [&](int i) { return s.Valid(i) && (s.buttons[i].fsStyle & BTNS_GROUP); };
  int first = index, last = index;
  while (inGroup(first - 1)) --first;
  while (inGroup(last + 1)) ++last;
  for (int i = first; i <= last; ++i) {
    BYTE& state = s.buttons[i].fsState;
    state = i == index ? static_cast<BYTE>(state | TBSTATE_CHECKED) : static_cast<BYTE>(state & ~TBSTATE_CHECKED);
  }
}

void Press(HWND bar, int index) {
  BarState* s = StateOf(bar);
  if (!s || !s->Valid(index)) return;
  TBBUTTON& record = s->buttons[index];
  if (!(record.fsState & TBSTATE_ENABLED) || (record.fsStyle & BTNS_SEP)) return;
  if ((record.fsStyle & BTNS_CHECKGROUP) == BTNS_CHECKGROUP) CheckInGroup(*s, index);
  else if (record.fsStyle & BTNS_CHECK) record.fsState ^= TBSTATE_CHECKED;
  Redraw(bar);
  if (HWND parent = GetParent(bar))
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(record.idCommand), BN_CLICKED),
                 reinterpret_cast<LPARAM>(bar));
}

LRESULT AddButtons(HWND bar, BarState& s, size_t at, WPARAM count, const TBBUTTON* records) {
  if (s.recordSize != sizeof(TBBUTTON) || !records) return FALSE;
  at = std::min(at, s.buttons.size());
  for (WPARAM i = 0; i < count; ++i) {
    s.buttons.insert(s.buttons.begin() + static_cast<std::ptrdiff_t>(at + i), records[i]);
  }
  Redraw(bar);
  return TRUE;
}

LRESULT AddStrings(BarState& s, WPARAM instance, LPARAM l) {
  if (instance != 0 || !l) return -1;
  const auto* p = reinterpret_cast<const WCHAR*>(l);
  const LRESULT first = static_cast<LRESULT>(s.strings.size());
  if (!*p) return -1;
  while (*p) {
    const ks::wstring_view text = ks::WView(p);
    s.strings.emplace_back(text);
    p += text.size() + 1;
  }
  return first;
}

const ks::wstring* TextOf(const BarState& s, const TBBUTTON& record) {
  if (record.iString < 0 || record.iString >= static_cast<INT_PTR>(s.strings.size())) return nullptr;
  return &s.strings[static_cast<size_t>(record.iString)];
}

LRESULT ButtonText(const BarState& s, WPARAM command, LPWSTR buffer) {
  const int index = s.IndexOf(command);
  const ks::wstring* text = index >= 0 ? TextOf(s, s.buttons[index]) : nullptr;
  if (!text) return -1;
  if (buffer) {
    std::copy(text->begin(), text->end(), buffer);
    buffer[text->size()] = 0;
  }
  return static_cast<LRESULT>(text->size());
}

LRESULT SetFlag(HWND bar, BarState& s, WPARAM command, bool on, BYTE flag) {
  const int index = s.IndexOf(command);
  if (index < 0) return FALSE;
  BYTE& state = s.buttons[index].fsState;
  state = on ? static_cast<BYTE>(state | flag) : static_cast<BYTE>(state & ~flag);
  Redraw(bar);
  return TRUE;
}

void Paint(HWND bar) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(bar, &ps);
  RECT client;
  GetClientRect(bar, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  BarState* s = StateOf(bar);
  if (!s) {
    EndPaint(bar, &ps);
    return;
  }
  if (auto font = reinterpret_cast<HFONT>(GetWindowLongPtrW(bar, kExtraFont))) SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  const std::vector<RECT> rects = Layout(bar, *s);
  for (size_t i = 0; i < s->buttons.size(); ++i) {
    const TBBUTTON& record = s->buttons[i];
    const RECT& r = rects[i];
    if ((record.fsState & TBSTATE_HIDDEN) || (record.fsStyle & BTNS_SEP)) continue;
    const bool enabled = (record.fsState & TBSTATE_ENABLED) && IsWindowEnabled(bar);
    if (record.fsState & (TBSTATE_CHECKED | TBSTATE_PRESSED)) {
      FillRect(dc, &r, GetSysColorBrush(COLOR_3DLIGHT));
      FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    }
    if (s->images)
      ImageList_Draw(s->images, record.iBitmap, dc, r.left + (r.right - r.left - s->bitmap.cx) / 2, r.top + kPadding,
                     enabled ? ILD_TRANSPARENT : ILD_BLEND50);
    if (const ks::wstring* text = TextOf(*s, record)) {
      RECT line{r.left + 2, r.top + kPadding + s->bitmap.cy, r.right - 2, r.bottom - kPadding + 2};
      SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
      const ks::wstring fitted = FitToWidth(dc, *text, line.right - line.left);
      DrawTextW(dc, fitted.c_str(), -1, &line, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  EndPaint(bar, &ps);
}

LRESULT HandleBar(HWND bar, BarState& s, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case TB_ENABLEBUTTON: return SetFlag(bar, s, w, LOWORD(l) != 0, TBSTATE_ENABLED);
    case TB_CHECKBUTTON: return SetFlag(bar, s, w, LOWORD(l) != 0, TBSTATE_CHECKED);
    case TB_ISBUTTONENABLED: {
      const int index = s.IndexOf(w);
      return index >= 0 && (s.buttons[index].fsState & TBSTATE_ENABLED) ? TRUE : FALSE;
    }
    case TB_ISBUTTONCHECKED: {
      const int index = s.IndexOf(w);
      return index >= 0 && (s.buttons[index].fsState & TBSTATE_CHECKED) ? TRUE : FALSE;
    }
    case TB_SETSTATE: {
      const int index = s.IndexOf(w);
      if (index < 0) return FALSE;
      s.buttons[index].fsState = static_cast<BYTE>(LOWORD(l));
      Redraw(bar);
      return TRUE;
    }
    case TB_GETSTATE: {
      const int index = s.IndexOf(w);
      return index < 0 ? -1 : s.buttons[index].fsState;
    }
    case TB_DELETEBUTTON:
      if (!s.Valid(static_cast<int>(w))) return FALSE;
      s.buttons.erase(s.buttons.begin() + static_cast<std::ptrdiff_t>(w));
      s.pressed = -1;
      Redraw(bar);
      return TRUE;
    case TB_GETBUTTON:
      if (!s.Valid(static_cast<int>(w)) || !l) return FALSE;
      *reinterpret_cast<TBBUTTON*>(l) = s.buttons[w];
      return TRUE;
    case TB_BUTTONCOUNT: return static_cast<LRESULT>(s.buttons.size());
    case TB_COMMANDTOINDEX: return s.IndexOf(w);
    case TB_GETITEMRECT:
      if (!s.Valid(static_cast<int>(w)) || !l) return FALSE;
      *reinterpret_cast<RECT*>(l) = Layout(bar, s)[w];
      return TRUE;
    case TB_BUTTONSTRUCTSIZE:
      s.recordSize = w == sizeof(TBBUTTON) ? w : 0;
      return 0;
    case TB_SETBITMAPSIZE:
      if (LOWORD(l) == 0 || HIWORD(l) == 0) return FALSE;
      s.bitmap = SIZE{LOWORD(l), HIWORD(l)};
      Redraw(bar);
      return TRUE;
    case TB_AUTOSIZE: return 0;
    case TB_SETIMAGELIST: {
      HIMAGELIST before = s.images;
      s.images = reinterpret_cast<HIMAGELIST>(l);
      Redraw(bar);
      return reinterpret_cast<LRESULT>(before);
    }
    case TB_GETIMAGELIST: return reinterpret_cast<LRESULT>(s.images);
    case TB_SETSTYLE:
      SetWindowLongPtrW(bar, GWL_STYLE, static_cast<LONG_PTR>(static_cast<DWORD>(l)));
      Redraw(bar);
      return 0;
    case TB_GETSTYLE: return static_cast<LRESULT>(static_cast<DWORD>(GetWindowLongPtrW(bar, GWL_STYLE)));
    case TB_SETBUTTONWIDTH:
      s.minWidth = LOWORD(l);
      s.maxWidth = std::max<int>(HIWORD(l), s.minWidth);
      Redraw(bar);
      return TRUE;
    case TB_INSERTBUTTONW: return AddButtons(bar, s, w, 1, reinterpret_cast<const TBBUTTON*>(l));
    case TB_ADDBUTTONSW: return AddButtons(bar, s, s.buttons.size(), w, reinterpret_cast<const TBBUTTON*>(l));
    case TB_GETBUTTONTEXTW: return ButtonText(s, w, reinterpret_cast<LPWSTR>(l));
    case TB_ADDSTRINGW: return AddStrings(s, w, l);
  }
  return 0;
}

}  // namespace toolbar_detail

LRESULT ToolbarProc(HWND bar, UINT message, WPARAM w, LPARAM l) {
  using namespace toolbar_detail;
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(bar, kExtraBar, reinterpret_cast<LONG_PTR>(new BarState));
      return TRUE;
    case WM_NCDESTROY:
      delete StateOf(bar);
      SetWindowLongPtrW(bar, kExtraBar, 0);
      return 0;
    case WM_LBUTTONDOWN:
      if (BarState* s = StateOf(bar); s && IsWindowEnabled(bar)) {
        const int index = ButtonAt(bar, *s, POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)});
        if (s->Valid(index) && (s->buttons[index].fsState & TBSTATE_ENABLED)) {
          s->pressed = index;
          s->buttons[index].fsState |= TBSTATE_PRESSED;
          SetCapture(bar);
          Redraw(bar);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (BarState* s = StateOf(bar); s && s->Valid(s->pressed)) {
        const int index = std::exchange(s->pressed, -1);
        s->buttons[index].fsState &= static_cast<BYTE>(~TBSTATE_PRESSED);
        if (GetCapture() == bar) ReleaseCapture();
        Redraw(bar);
        if (ButtonAt(bar, *s, POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}) == index) Press(bar, index);
      }
      return 0;
    case WM_SIZE:
    case WM_ENABLE:
      Redraw(bar);
      return 0;
  }
  if (message >= TB_ENABLEBUTTON && message <= TB_ADDSTRINGW)
    if (BarState* s = StateOf(bar)) return HandleBar(bar, *s, message, w, l);
  return ControlDefaultProc(bar, message, w, l, Paint, true);
}

}  // namespace ks::ui
