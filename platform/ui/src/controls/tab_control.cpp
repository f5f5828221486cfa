// The tab control: its items kept per window, laid out left to right in a
// header row as wide as their captions; clicks, arrows and Ctrl+Tab select,
// with TCN_SELCHANGING and TCN_SELCHANGE told to the parent.
#include "platform/ui/tab_control.h"

#include <algorithm>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/src/controls/controls.h"
#include "platform/ui/window.h"

namespace ks::ui {
namespace tab_control_detail {

// Keeps a TabsState for each window, from WM_CREATE to WM_NCDESTROY, and derives the tab
// rectangles from it afresh whenever painting, hit testing or a message needs them. User input
// passes through Choose, which asks the parent before the selection changes and tells it
// afterwards. Selection changes made by messages are silent. Messages that alter the items also
// adjust the selected index, so it stays either -1 or a valid position.
constexpr int kExtraTabs = kExtraState;  // the TabsState
constexpr int kTabPadding = 6;
constexpr int kBorder = 2;

struct TabItem {
  ks::wstring text;
  int image = -1;
  LPARAM data = 0;
};

struct TabsState {
  std::vector<TabItem> items;
  // An index into items, or -1 for no selection.
  int selected = -1;
};

TabsState* StateOf(HWND tabs) { return reinterpret_cast<TabsState*>(GetWindowLongPtrW(tabs, kExtraTabs)); }

HFONT FontOf(HWND tabs) {
  auto font = reinterpret_cast<HFONT>(GetWindowLongPtrW(tabs, kExtraFont));
  return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The header row's height and each tab's rectangle, in order.
struct Layout {
  // Also the y coordinate where the page below the tabs begins.
  int header = 0;
  std::vector<RECT> tabs;
};

// Needs the window's TabsState to exist. With text 13 high the header is 13 + 6 + 2 = 21; a first
// caption 30 wide gives a tab from x = 2 to 44, and the next tab starts at 44.
Layout LayOut(HWND tabs) {
  Layout layout;
  HDC dc = GetDC(tabs);
  SelectObject(dc, FontOf(tabs));
  SIZE size{};
  GetTextExtentPoint32W(dc, u"M", 1, &size);
  layout.header = size.cy + kTabPadding + kBorder;
  int x = kBorder;
  for (const TabItem& item : StateOf(tabs)->items) {
    GetTextExtentPoint32W(dc, item.text.c_str(), static_cast<int>(item.text.size()), &size);
    const int width = size.cx + 2 * kTabPadding;
    layout.tabs.push_back({x, kBorder, x + width, layout.header});
    x += width;
  }
  ReleaseDC(tabs, dc);
  return layout;
}

// Fields outside the mask keep their values, or their defaults in a new item. A null text pointer
// with TCIF_TEXT empties the caption.
void SetFromItem(TabItem& item, const TCITEMW& from) {
  if (from.mask & TCIF_TEXT) item.text = from.pszText ? ks::wstring(ks::WView(from.pszText)) : ks::wstring();
  if (from.mask & TCIF_IMAGE) item.image = from.iImage;
  if (from.mask & TCIF_PARAM) item.data = from.lParam;
}

void CopyToItem(const TabItem& item, TCITEMW& to) {
  if ((to.mask & TCIF_TEXT) && to.pszText && to.cchTextMax > 0) {
    // Leaves room for the terminator: with cchTextMax 5, "Document" is returned as "Docu".
    const size_t count = std::min(item.text.size(), static_cast<size_t>(to.cchTextMax - 1));
    std::copy_n(item.text.begin(), count, to.pszText);
    to.pszText[count] = 0;
  }
  if (to.mask & TCIF_IMAGE) to.iImage = item.image;
  if (to.mask & TCIF_PARAM) to.lParam = item.data;
}

LRESULT Notify(HWND tabs, UINT code) {
  HWND parent = GetParent(tabs);
  // Without a parent the answer is 0, which Choose takes as consent.
  if (!parent) return 0;
  NMHDR header{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), code};
  return SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// The user's choice of tab `index`, which the parent may refuse.
void Choose(HWND tabs, int index) {
  TabsState& s = *StateOf(tabs);
  // Indexes beyond either end are ignored, so the arrow keys stop at the first and last tab
  // instead of wrapping.
  if (index < 0 || index >= static_cast<int>(s.items.size()) || index == s.selected) return;
  // Sent while the old index is still stored, and TCN_SELCHANGE after the new one is, so a parent
  // asking for the selection sees the old tab first and then the new one. A nonzero answer refuses
  // the change.
  if (Notify(tabs, TCN_SELCHANGING)) return;
  s.selected = index;
  InvalidateRect(tabs, nullptr, TRUE);
  Notify(tabs, TCN_SELCHANGE);
}

void Cycle(HWND tabs, int step) {
  const TabsState& s = *StateOf(tabs);
  const int count = static_cast<int>(s.items.size());
  // Adding count before the second remainder wraps backwards too: with 3 tabs, index 0 and step -1
  // the remainder is -1, and (-1 + 3) % 3 gives 2. No selection counts as tab 0.
  if (count > 0) Choose(tabs, ((std::max(s.selected, 0) + step) % count + count) % count);
}

bool CtrlHeld() { return (GetKeyState(static_cast<int>(VK_CONTROL)) & 0x8000) != 0; }
bool ShiftHeld() { return (GetKeyState(static_cast<int>(VK_SHIFT)) & 0x8000) != 0; }

void PaintTabs(HWND tabs) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(tabs, &ps);
  RECT client;
  GetClientRect(tabs, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  const Layout layout = LayOut(tabs);
  RECT page{client.left, layout.header, client.right, client.bottom};
  // Drawn before the tabs, because the selected tab reaches one pixel down over its top line.
  FrameRect(dc, &page, GetSysColorBrush(COLOR_BTNSHADOW));
  SelectObject(dc, FontOf(tabs));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  const TabsState& s = *StateOf(tabs);
  for (size_t i = 0; i < s.items.size(); ++i) {
    RECT tab = layout.tabs[i];
    const bool selected = static_cast<int>(i) == s.selected;
    if (selected) {
      tab.top -= kBorder;
      tab.bottom += 1;  // joins the page
      FillRect(dc, &tab, GetSysColorBrush(COLOR_WINDOW));
    }
    FrameRect(dc, &tab, GetSysColorBrush(COLOR_BTNSHADOW));
    DrawTextW(dc, s.items[i].text.c_str(), -1, &tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  EndPaint(tabs, &ps);
}

}  // namespace tab_control_detail

LRESULT TabControlProc(HWND tabs, UINT message, WPARAM w, LPARAM l) {
  using namespace tab_control_detail;
  // LayOut and the cases below use the state without checking it, so messages outside its lifetime
  // are diverted here, with a painter that does nothing.
  if (message != WM_CREATE && !StateOf(tabs))
    return ControlDefaultProc(tabs, message, w, l, [](HWND) {}, false);
  switch (message) {
    case WM_CREATE:
      SetWindowLongPtrW(tabs, kExtraTabs, reinterpret_cast<LONG_PTR>(new TabsState));
      return 0;
    case WM_NCDESTROY:
      delete StateOf(tabs);
      SetWindowLongPtrW(tabs, kExtraTabs, 0);
      break;
    case WM_GETDLGCODE:
      // Tab is claimed just while Control is held, which leaves the plain key to move the focus
      // between a dialog's controls.
      return DLGC_WANTARROWS | (CtrlHeld() ? DLGC_WANTTAB : 0);
    case TCM_GETITEMCOUNT:
      return static_cast<LRESULT>(StateOf(tabs)->items.size());
    case TCM_INSERTITEMW: {
      if (!l) return -1;
      TabsState& s = *StateOf(tabs);
      // A position past the end appends; the position actually used is returned.
      const size_t at = std::min(static_cast<size_t>(w), s.items.size());
      TabItem item;
      SetFromItem(item, *reinterpret_cast<const TCITEMW*>(l));
      s.items.insert(s.items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
      // Keeps the same tab selected: with index 1 selected, an insertion at 0 makes it 2. If
      // nothing was selected, the first tab becomes so, without a notification.
      if (s.selected < 0)
        s.selected = 0;
      else if (static_cast<int>(at) <= s.selected)
        ++s.selected;  // the selected item moved along
      InvalidateRect(tabs, nullptr, TRUE);
      return static_cast<LRESULT>(at);
    }
    case TCM_SETITEMW:
    case TCM_GETITEMW: {
      TabsState& s = *StateOf(tabs);
      // The index is unsigned, so a negative one sent by a caller turns into a huge value and
      // fails here.
      if (!l || w >= s.items.size()) return FALSE;
      if (message == TCM_SETITEMW) {
        SetFromItem(s.items[w], *reinterpret_cast<const TCITEMW*>(l));
        InvalidateRect(tabs, nullptr, TRUE);
      } else {
        CopyToItem(s.items[w], *reinterpret_cast<TCITEMW*>(l));
      }
      return TRUE;
    }
    case TCM_DELETEITEM: {
      TabsState& s = *StateOf(tabs);
      if (w >= s.items.size()) return FALSE;
      s.items.erase(s.items.begin() + static_cast<std::ptrdiff_t>(w));
      // Deleting the selected tab leaves none selected. Deleting an earlier one shifts the index:
      // with 3 selected, removing 1 makes it 2.
      if (static_cast<int>(w) == s.selected)
        s.selected = -1;
      else if (static_cast<int>(w) < s.selected)
        --s.selected;
      InvalidateRect(tabs, nullptr, TRUE);
      return TRUE;
    }
    case TCM_DELETEALLITEMS:
      StateOf(tabs)->items.clear();
      StateOf(tabs)->selected = -1;
      InvalidateRect(tabs, nullptr, TRUE);
      return TRUE;
    case TCM_GETITEMRECT: {
      const Layout layout = LayOut(tabs);
      if (!l || w >= layout.tabs.size()) return FALSE;
      *reinterpret_cast<RECT*>(l) = layout.tabs[w];
      return TRUE;
    }
    case TCM_GETCURSEL:
      return StateOf(tabs)->selected;
    // Returns the previous index, which is also -1 when nothing was selected. The parent is
    // neither asked nor told.
    case TCM_SETCURSEL: {
      TabsState& s = *StateOf(tabs);
      if (w >= s.items.size()) return -1;
      const int previous = s.selected;
      s.selected = static_cast<int>(w);
      InvalidateRect(tabs, nullptr, TRUE);
      return previous;
    }
    case TCM_ADJUSTRECT: {
      if (!l) return 0;
      auto& rect = *reinterpret_cast<RECT*>(l);
      const int header = LayOut(tabs).header;
      // A zero wParam shrinks a window rectangle to the page area, and nonzero does the reverse.
      // With a header of 21, (0, 0, 200, 100) becomes (2, 23, 198, 98), and the other direction
      // restores it.
      const int sign = w ? -1 : 1;
      rect.left += sign * kBorder;
      rect.right -= sign * kBorder;
      rect.top += sign * (header + kBorder);
      rect.bottom -= sign * kBorder;
      return 0;
    }
    case WM_LBUTTONDOWN: {
      // Takes the focus so that the arrow keys and Ctrl+Tab arrive here afterwards.
      SetFocus(tabs);
      const Layout layout = LayOut(tabs);
      const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
      for (size_t i = 0; i < layout.tabs.size(); ++i) {
        const RECT& r = layout.tabs[i];
        // The test reaches kBorder above each rectangle, since the selected tab is painted that
        // much taller. The exclusive right edge keeps neighbours from both matching.
        if (at.x >= r.left && at.x < r.right && at.y >= r.top - kBorder && at.y < r.bottom)
          Choose(tabs, static_cast<int>(i));
      }
      return 0;
    }
    // With nothing selected, Right goes from -1 to tab 0, while Left asks for -2, which Choose
    // ignores.
    case WM_KEYDOWN:
      if (w == VK_TAB && CtrlHeld())
        Cycle(tabs, ShiftHeld() ? -1 : 1);
      else if (w == VK_LEFT)
        Choose(tabs, StateOf(tabs)->selected - 1);
      else if (w == VK_RIGHT)
        Choose(tabs, StateOf(tabs)->selected + 1);
      return 0;
  }
  return ControlDefaultProc(tabs, message, w, l, PaintTabs, true);
}

}  // namespace ks::ui
