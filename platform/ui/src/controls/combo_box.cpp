// The ComboBox control (a drop-down list) and its dropped list, the
// pop-up window "ComboLBox".
#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/src/controls/controls.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui {
namespace {

// Runs a drop-down list box made of two windows: the box itself and a pop-up that exists while the
// list is down. ComboBoxProc owns a ComboState holding the entries, the selection and the
// highlight; the pop-up keeps just the box's handle and reads that same state. Keys go to the box,
// which holds the focus, and mouse input goes to the pop-up, which holds the capture. Both routes
// end in CloseComboList, which either takes the highlight as the new selection or drops it. User
// choices notify the parent, while selections made by message do not.
constexpr WCHAR kComboListClass[] = u"ComboLBox";
constexpr int kComboRowHeight = 18;
constexpr int kComboShownRows = 8;
constexpr int kComboButtonWidth = 17;
// Function key codes are consecutive, so VK_F1 + 3 is F4.
constexpr WPARAM kComboF4 = VK_F1 + 3;

struct ComboEntry {
  ks::wstring text;
  LONG_PTR data = 0;
};

// Created on WM_NCCREATE and deleted on WM_NCDESTROY, with its address in the box's kExtraState
// slot. selected and highlighted are -1 or an index into entries, so code that removes entries has
// to adjust both.
struct ComboState {
  std::vector<ComboEntry> entries;
  int selected = -1;
  HWND list = nullptr;   // the dropped list, while it is down
  int highlighted = -1;  // the entry lit in the dropped list
};

ComboState* ComboStateOf(HWND combo) { return reinterpret_cast<ComboState*>(GetWindowLongPtrW(combo, kExtraState)); }

int ComboEntryCount(const ComboState& state) { return static_cast<int>(state.entries.size()); }
// Compares as signed, so an index of -1 passed in a WPARAM is refused instead of becoming a huge
// positive number.
bool IsComboEntry(const ComboState& state, WPARAM index) {
  return static_cast<LONG_PTR>(index) >= 0 && static_cast<LONG_PTR>(index) < ComboEntryCount(state);
}

HFONT ComboFontOf(HWND combo) { return reinterpret_cast<HFONT>(GetWindowLongPtrW(combo, kExtraFont)); }

// The box shows the selected entry's text as its window text.
void ShowComboSelection(HWND combo, ComboState& state, int index) {
  // The index must be -1 or a valid entry, as it is not checked here. No notification is sent,
  // which is why CB_SETCURSEL, CB_RESETCONTENT and deletion come straight to this method.
  state.selected = index;
  const WCHAR* text = index >= 0 ? state.entries[static_cast<size_t>(index)].text.c_str() : u"";
  DefWindowProcW(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  InvalidateRect(combo, nullptr, TRUE);
}

// What the user chose: shown, and the parent told when it changed.
void ChooseComboEntry(HWND combo, ComboState& state, int index) {
  // Callers may pass -1 or the current selection: both end here without a repaint or
  // CBN_SELCHANGE.
  if (index < 0 || index >= ComboEntryCount(state) || index == state.selected) return;
  ShowComboSelection(combo, state, index);
  NotifyParent(combo, CBN_SELCHANGE);
}

void CloseComboList(HWND combo, ComboState& state, bool take) {
  // Clearing state.list first makes this method safe to re-enter. ReleaseCapture and DestroyWindow
  // send messages to the list, and ComboListProc passes them to the default handler once
  // state.list no longer matches. A second call, from WM_CAPTURECHANGED for example, finds no list
  // and returns.
  HWND list = std::exchange(state.list, nullptr);
  if (!list) return;
  if (GetCapture() == list) ReleaseCapture();
  DestroyWindow(list);
  // The highlight has to be read here, before the next line resets it.
  if (take) ChooseComboEntry(combo, state, state.highlighted);
  state.highlighted = -1;
  InvalidateRect(combo, nullptr, TRUE);
}

void OpenComboList(HWND combo, ComboState& state) {
  if (state.list || !IsWindowEnabled(combo)) return;
  RECT box;
  GetWindowRect(combo, &box);
  // An empty box still drops one blank row. The height is 18 a row plus 2: no entries give 20,
  // three give 56, and eight or more give 146.
  const int rows = std::clamp(ComboEntryCount(state), 1, kComboShownRows);
  HWND list = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kComboListClass, nullptr, WS_POPUP | WS_BORDER,
                              box.left, box.bottom, box.right - box.left, rows * kComboRowHeight + 2, combo, nullptr,
                              nullptr, nullptr);
  if (!list) return;
  // Until this link and state.list are both set, ComboListProc hands the new window's messages to
  // DefWindowProcW, so they must be in place before the list is shown.
  SetWindowLongPtrW(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(combo));
  state.list = list;
  state.highlighted = state.selected;
  // Shown without activation, so the box keeps the focus. Losing it would close the list through
  // WM_KILLFOCUS.
  ShowWindow(list, SW_SHOWNA);
  // The capture brings presses outside the list to ComboListProc, which closes the list on them.
  SetCapture(list);
  InvalidateRect(combo, nullptr, TRUE);
}

void MoveComboHighlight(ComboState& state, int to) {
  if (state.entries.empty()) return;
  // Clamping stops the highlight at both ends and also handles a start from -1: Up asks for -2 and
  // Down for 0, and both light entry 0.
  state.highlighted = std::clamp(to, 0, ComboEntryCount(state) - 1);
  InvalidateRect(state.list, nullptr, TRUE);
}

// A key on the box: the list's keys while it is down, else the selection's.
void ComboKey(HWND combo, ComboState& state, WPARAM key) {
  // This is -1 for an empty box. The calls below can then pass -1 or 0, and ChooseComboEntry
  // refuses either.
  const int last = ComboEntryCount(state) - 1;
  if (state.list) {
    if (key == VK_RETURN || key == kComboF4) CloseComboList(combo, state, true);
    else if (key == VK_ESCAPE) CloseComboList(combo, state, false);
    else if (key == VK_UP) MoveComboHighlight(state, state.highlighted - 1);
    else if (key == VK_DOWN) MoveComboHighlight(state, state.highlighted + 1);
    else if (key == VK_HOME) MoveComboHighlight(state, 0);
    else if (key == VK_END) MoveComboHighlight(state, last);
    return;
  }
  if (key == kComboF4) OpenComboList(combo, state);
  else if (key == VK_UP) ChooseComboEntry(combo, state, std::max(state.selected - 1, 0));
  else if (key == VK_DOWN) ChooseComboEntry(combo, state, std::min(state.selected + 1, last));
  else if (key == VK_HOME) ChooseComboEntry(combo, state, 0);
  else if (key == VK_END) ChooseComboEntry(combo, state, last);
}

LRESULT ComboFindExact(const ComboState& state, WPARAM start, LPARAM text) {
  const ks::wstring_view wanted = ks::WView(reinterpret_cast<LPCWSTR>(text));
  const int count = ComboEntryCount(state);
  // The search begins after start and wraps, testing start itself last: with 5 entries and start 3
  // the order is 4, 0, 1, 2, 3. A start outside the entries, such as -1, begins at 0. With no
  // entries the loop never runs, so there is no division by zero.
  const int first = IsComboEntry(state, start) ? static_cast<int>(start) + 1 : 0;
  for (int step = 0; step < count; ++step) {
    const int index = (first + step) % count;
    if (ks::WCompareNoCase(state.entries[static_cast<size_t>(index)].text, wanted) == 0) return index;
  }
  return CB_ERR;
}

LRESULT ComboInsert(HWND combo, ComboState& state, LONG_PTR at, LPARAM text) {
  // A negative position appends. One equal to the count also appends, and anything larger is an
  // error.
  if (at < 0) at = ComboEntryCount(state);
  if (at > ComboEntryCount(state)) return CB_ERR;
  state.entries.insert(state.entries.begin() + at, ComboEntry{ks::wstring(ks::WView(reinterpret_cast<LPCWSTR>(text)))});
  // Keeps the same entry selected: with entry 2 selected, an insertion at 1 moves it to 3. A
  // selection of -1 stays, because at is no longer negative here.
  if (state.selected >= at) ++state.selected;
  if (state.list) InvalidateRect(state.list, nullptr, TRUE);
  InvalidateRect(combo, nullptr, TRUE);
  return at;
}

LRESULT ComboDelete(HWND combo, ComboState& state, WPARAM index) {
  if (!IsComboEntry(state, index)) return CB_ERR;
  const int at = static_cast<int>(index);
  state.entries.erase(state.entries.begin() + at);
  // Deleting the selected entry clears the selection and the shown text; deleting an earlier one
  // moves the index down, so 3 becomes 2 and still names the same entry.
  if (state.selected == at) ShowComboSelection(combo, state, -1);
  else if (state.selected > at) --state.selected;
  // Pulls the highlight back inside the list, and to -1 when the last remaining entry has gone.
  if (state.highlighted >= ComboEntryCount(state)) state.highlighted = ComboEntryCount(state) - 1;
  if (state.list) InvalidateRect(state.list, nullptr, TRUE);
  return ComboEntryCount(state);
}

RECT ComboButtonRect(HWND combo) {
  RECT client;
  GetClientRect(combo, &client);
  // In a client 100 wide the button spans 83 to 100. The max keeps it from starting left of a box
  // narrower than the button.
  return RECT{std::max(client.left, client.right - kComboButtonWidth), client.top, client.right, client.bottom};
}

void DrawComboArrow(HDC dc, const RECT& button, bool enabled) {
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  HGDIOBJ old = SelectObject(dc, pen);
  const int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2 - 1;
  for (int row = 0; row < 4; ++row) {
    MoveToEx(dc, cx - 3 + row, cy + row, nullptr);
    // LineTo leaves out its end point, so the four rows are 7, 5, 3 and 1 pixels wide, a triangle
    // pointing down.
    LineTo(dc, cx + 4 - row, cy + row);
  }
  // The pen must be out of the DC before it is deleted, since GDI does not delete a selected pen.
  SelectObject(dc, old);
  DeleteObject(pen);
}

void PaintCombo(HWND combo) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(combo, &ps);
  RECT client;
  GetClientRect(combo, &client);
  const bool enabled = IsWindowEnabled(combo);
  FillRect(dc, &client, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW));
  const RECT button = ComboButtonRect(combo);
  RECT face{button.left, button.top + 1, button.right - 1, button.bottom - 1};
  FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
  DrawComboArrow(dc, face, enabled);
  ComboState* state = ComboStateOf(combo);
  RECT item{client.left + 2, client.top + 2, button.left - 1, client.bottom - 2};
  // The box shows the focus highlight while its list is up; once the list drops, the highlighted
  // row there takes over.
  const bool lit = GetFocus() == combo && state && !state->list && enabled;
  if (lit) FillRect(dc, &item, GetSysColorBrush(COLOR_HIGHLIGHT));
  if (HFONT font = ComboFontOf(combo)) SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : lit ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  if (state && state->selected >= 0) {
    RECT text{item.left + 2, item.top, item.right, item.bottom};
    DrawTextW(dc, state->entries[static_cast<size_t>(state->selected)].text.c_str(), -1, &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  EndPaint(combo, &ps);
}

HWND ComboOfList(HWND list) { return reinterpret_cast<HWND>(GetWindowLongPtrW(list, GWLP_USERDATA)); }

int ComboRowAt(const ComboState& state, int y) {
  const int row = (y - 1) / kComboRowHeight;
  // Rows start one pixel down: y from 1 to 18 is row 0 and 19 is row 1. The test on y is needed
  // because integer division rounds towards zero, which would put y = 0 in row 0 as well.
  return y >= 1 && row < ComboEntryCount(state) ? row : -1;
}

void PaintComboList(HWND list) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(list, &ps);
  RECT client;
  GetClientRect(list, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
  HWND combo = ComboOfList(list);
  ComboState* state = IsWindow(combo) ? ComboStateOf(combo) : nullptr;
  if (state) {
    if (HFONT font = ComboFontOf(combo)) SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < ComboEntryCount(*state); ++i) {
      // Must use the same offset and row height as ComboRowAt, or the row lit would not be the row
      // under the pointer.
      RECT row{client.left + 1, 1 + i * kComboRowHeight, client.right - 1, 1 + (i + 1) * kComboRowHeight};
      const bool lit = i == state->highlighted;
      if (lit) FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(lit ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      RECT text{row.left + 3, row.top, row.right, row.bottom};
      DrawTextW(dc, state->entries[static_cast<size_t>(i)].text.c_str(), -1, &text,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  EndPaint(list, &ps);
}

LRESULT ComboListProc(HWND list, UINT message, WPARAM w, LPARAM l) {
  HWND combo = ComboOfList(list);
  ComboState* state = IsWindow(combo) ? ComboStateOf(combo) : nullptr;
  // Covers messages that arrive while the window is being created, before it is linked to its box,
  // and those sent while CloseComboList is destroying it.
  if (!state || state->list != list) return DefWindowProcW(list, message, w, l);
  RECT client;
  GetClientRect(list, &client);
  const int x = GET_X_LPARAM(l), y = GET_Y_LPARAM(l);
  const bool inside = x >= 0 && y >= 0 && x < client.right && y < client.bottom;
  switch (message) {
    case WM_PAINT:
      PaintComboList(list);
      return 0;
    case WM_ERASEBKGND:
      // PaintComboList fills the whole client area, so erasing first would just add flicker.
      return 1;
    case WM_MOUSEACTIVATE:
      // A click on the list must not take activation, and with it the focus, from the box.
      return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
      if (inside && ComboRowAt(*state, y) >= 0 && ComboRowAt(*state, y) != state->highlighted) MoveComboHighlight(*state, ComboRowAt(*state, y));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      if (!inside) CloseComboList(combo, *state, false);  // a press anywhere else closes it
      return 0;
    case WM_LBUTTONUP:
      if (inside && ComboRowAt(*state, y) >= 0) {
        state->highlighted = ComboRowAt(*state, y);
        CloseComboList(combo, *state, true);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Another window has taken the capture, so outside presses would no longer arrive here. The
      // list closes without changing the selection.
      if (reinterpret_cast<HWND>(l) != list) CloseComboList(combo, *state, false);
      return 0;
    case WM_NCDESTROY:  // destroyed with the window that owns it
      state->list = nullptr;
      state->highlighted = -1;
      break;
    case LB_GETCOUNT:
      // The pop-up stores no entries of its own, so these list-box queries are answered from the
      // box's state.
      return ComboEntryCount(*state);
    case LB_GETCURSEL:
      return state->highlighted;
  }
  return DefWindowProcW(list, message, w, l);
}

void EnsureComboListClass() {
  static std::once_flag once;
  // The window class is registered once per process, however many boxes are created.
  std::call_once(once, [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ComboListProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kComboListClass;
    RegisterClassExW(&wc);
  });
}

}  // namespace

LRESULT ComboBoxProc(HWND combo, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    EnsureComboListClass();
    // Stored before the state is fetched below, so WM_NCCREATE itself already runs with a state.
    SetWindowLongPtrW(combo, kExtraState, reinterpret_cast<LONG_PTR>(new ComboState));
  }
  ComboState* state = ComboStateOf(combo);
  // Messages can arrive before WM_NCCREATE and after the state has been deleted; they get the
  // default handling.
  if (!state) return ControlDefaultProc(combo, message, w, l, PaintCombo, true);
  switch (message) {
    case WM_NCDESTROY: {
      // The list goes first because closing it uses the state. The slot is then cleared before the
      // delete, so a later message finds null and not a dangling pointer.
      CloseComboList(combo, *state, false);
      SetWindowLongPtrW(combo, kExtraState, 0);
      delete state;
      return DefWindowProcW(combo, message, w, l);
    }
    case CB_ADDSTRING:
      return ComboInsert(combo, *state, -1, l);
    case CB_INSERTSTRING:
      // Going through int restores the sign of a 32-bit -1: 0xFFFFFFFF in a 64-bit WPARAM becomes
      // -1 and so appends.
      return ComboInsert(combo, *state, static_cast<LONG_PTR>(static_cast<int>(w)), l);
    case CB_DELETESTRING:
      return ComboDelete(combo, *state, w);
    case CB_RESETCONTENT:
      // Closing before the entries are cleared means no list is left showing rows that have gone.
      CloseComboList(combo, *state, false);
      state->entries.clear();
      ShowComboSelection(combo, *state, -1);
      return CB_OKAY;
    case CB_GETCOUNT:
      return ComboEntryCount(*state);
    case CB_SETCURSEL: {
      // An index outside the entries clears the selection, as -1 does.
      const bool valid = IsComboEntry(*state, static_cast<WPARAM>(static_cast<int>(w)));
      ShowComboSelection(combo, *state, valid ? static_cast<int>(w) : -1);
      return valid ? static_cast<LRESULT>(static_cast<int>(w)) : CB_ERR;
    }
    case CB_GETCURSEL:
      return state->selected;
    case CB_SETITEMDATA:
      if (!IsComboEntry(*state, w)) return CB_ERR;
      state->entries[w].data = l;
      return CB_OKAY;
    case CB_GETITEMDATA:
      return IsComboEntry(*state, w) ? state->entries[w].data : CB_ERR;
    case CB_GETLBTEXTLEN:
      return IsComboEntry(*state, w) ? static_cast<LRESULT>(state->entries[w].text.size()) : CB_ERR;
    case CB_GETLBTEXT: {
      // The caller's buffer holds CB_GETLBTEXTLEN characters and a terminator.
      if (!IsComboEntry(*state, w) || !l) return CB_ERR;
      const ks::wstring& text = state->entries[w].text;
      std::copy(text.begin(), text.end(), reinterpret_cast<LPWSTR>(l));
      reinterpret_cast<LPWSTR>(l)[text.size()] = u'\0';
      return static_cast<LRESULT>(text.size());
    }
    case CB_FINDSTRINGEXACT:
      return ComboFindExact(*state, static_cast<WPARAM>(static_cast<int>(w)), l);
    case CB_SHOWDROPDOWN:
      if (w) OpenComboList(combo, *state);
      else CloseComboList(combo, *state, false);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return state->list ? TRUE : FALSE;
    case WM_GETDLGCODE:
      // While the list is down the box asks for all keys, so that in a dialog Enter and Escape
      // reach ComboKey instead of pressing the dialog's buttons.
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (state->list ? DLGC_WANTALLKEYS : 0);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetFocus(combo);
      // Focus handlers run inside SetFocus and may move the focus elsewhere. A list opened without
      // it would get no keys and no closing WM_KILLFOCUS.
      if (GetFocus() == combo) OpenComboList(combo, *state);
      return 0;
    case WM_KEYDOWN:
      ComboKey(combo, *state, w);
      return 0;
    case WM_SYSKEYDOWN:
      if (w == VK_DOWN || w == VK_UP) {
        // Alt with Up or Down toggles the list, and closing it this way takes the highlighted
        // entry.
        if (state->list) CloseComboList(combo, *state, true);
        else OpenComboList(combo, *state);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      InvalidateRect(combo, nullptr, TRUE);
      NotifyParent(combo, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      CloseComboList(combo, *state, false);
      InvalidateRect(combo, nullptr, TRUE);
      NotifyParent(combo, CBN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      if (!w) CloseComboList(combo, *state, false);
      InvalidateRect(combo, nullptr, TRUE);
      return 0;
  }
  return ControlDefaultProc(combo, message, w, l, PaintCombo, true);
}

}  // namespace ks::ui

// The caller must set cbSize beforehand. The class name is checked before the state is fetched,
// because in a window of another class the kExtraState slot would not hold a ComboState pointer.
BOOL GetComboBoxInfo(HWND combo, COMBOBOXINFO* info) {
  WCHAR name[16] = {};
  if (!info || info->cbSize != sizeof(COMBOBOXINFO) || !GetClassNameW(combo, name, 16) ||
      ks::WView(name) != ks::wstring_view(WC_COMBOBOXW))
    return FALSE;
  const ks::ui::ComboState* state = ks::ui::ComboStateOf(combo);
  if (!state) return FALSE;
  RECT client;
  GetClientRect(combo, &client);
  info->rcButton = ks::ui::ComboButtonRect(combo);
  // The same insets as the item area in PaintCombo; change the two together.
  info->rcItem = RECT{client.left + 2, client.top + 2, info->rcButton.left - 1, client.bottom - 2};
  info->stateButton = 0;
  info->hwndCombo = combo;
  // There is no separate edit window, so the box reports itself as the item. hwndList is null
  // while the list is up.
  info->hwndItem = combo;
  info->hwndList = state->list;
  return TRUE;
}
