/*
 * Runs a popup menu in its own nested message loop and hands back the chosen command's id, or 0.
 * TrackMenuOnScreen puts a tracker on its stack; Run opens the first level, gives it the focus and
 * the capture, and pumps messages until running_ falls. Input arrives through Handle or TakeInput,
 * is turned into screen points and matched against levels_, the stack of open menus whose last
 * entry is the deepest submenu. Run needs Open to have pushed the first level before it uses
 * levels_[0]; that level then stays until the destructor, as the closing paths in between keep one
 * level.
 */
#include "platform/ui/x11/src/screen_menu.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui::x11 {
namespace {

constexpr WCHAR kScreenMenuClass[] = u"KsScreenMenu";
constexpr int kItemPadding = 6;  // above and below the text together
constexpr int kCheckRoom = 20;   // left of the text: the check mark
constexpr int kArrowRoom = 20;   // right of the text: a popup's arrow
constexpr int kMinimumTextWidth = 60;
// A release this close to where the menu opened is the release of the
// press that opened it.
constexpr int kOpeningSlack = 2;
// The input messages the menu takes whatever window they were posted to.
constexpr UINT kFirstKeyMessage = WM_KEYDOWN, kLastKeyMessage = WM_SYSCHAR;
constexpr UINT kFirstMouseMessage = WM_MOUSEMOVE, kLastMouseMessage = WM_MOUSEWHEEL;

// A snapshot of one menu item, taken when its level opens, with its place already worked out.
// Painting and hit testing read this copy, so a change to the HMENU afterwards does not show in an
// open level.
struct ShownItem {
  UINT id = 0;
  HMENU submenu = nullptr;
  ks::wstring text;
  bool separator = false;
  bool enabled = true;
  bool checked = false;
  bool isDefault = false;
  // Counted from the top of the level's window, border included, so the first item's top is
  // kMenuBorder.
  int top = 0;
  int height = 0;
  bool Choosable() const { return !separator && !submenu && enabled; }
};

struct Level {
  HMENU menu = nullptr;
  HWND window = nullptr;
  std::vector<ShownItem> items;
  RECT screen{};  // the window's place on the screen
  // Index of the lit item, or -1 for none. A greyed item can be hot, but PaintItem does not light
  // it.
  int hot = -1;
  int openFor = -1;  // the item whose submenu is the next level
};

class ScreenMenuTracker {
 public:
  ScreenMenuTracker(HWND owner, POINT at) : owner_(owner), start_(at) {}
  // Closes from the deepest level up, then deletes the bold font. normal_ is a stock object and is
  // not the tracker's to delete.
  ~ScreenMenuTracker() {
    while (!levels_.empty()) CloseDeepest();
    if (bold_) DeleteObject(bold_);
  }

  int Run(HMENU menu) {
    PrepareFonts();
    if (!Open(menu, start_.x, start_.y)) return 0;
    // Open shows the level without activating it, so this still reads the window that had the
    // focus before the menu, to be given back at the end.
    HWND focus = GetFocus();
    SetFocus(levels_[0].window);
    SetCapture(levels_[0].window);
    // Set only after SetCapture, so that a capture change caused by the menu's own start is not
    // taken for another window grabbing the pointer.
    running_ = true;
    MSG msg;
    while (running_) {
      const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
      if (got <= 0) {
        // WM_QUIT has been taken off the queue by this inner loop, so it is posted again with its
        // exit code; chosen_ is still 0 and the menu answers nothing.
        if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));  // the outer loop ends too
        break;
      }
      // Input while the menu runs is the menu's, whichever window it was
      // posted to (a release queued for the owner before the menu opened).
      if (IsInput(msg.message) && !IsLevel(msg.hwnd)) {
        TakeInput(msg);
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // A break leaves the loop with running_ still set. It is cleared before ReleaseCapture, whose
    // WM_CAPTURECHANGED would otherwise lead to Dismiss.
    running_ = false;
    if (GetCapture() == levels_[0].window) ReleaseCapture();
    if (focus && IsWindow(focus)) SetFocus(focus);
    return chosen_;
  }

  // Serves every level's window. Capture and focus sit on the first level, so a point over a
  // submenu may arrive relative to another window; ScreenPoint makes them comparable.
  LRESULT Handle(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message >= kFirstMouseMessage && message <= kLastMouseMessage) {
      Mouse(message, ScreenPoint(window, l));
      return 0;
    }
    switch (message) {
      case WM_PAINT:
        Paint(window);
        return 0;
      case WM_ERASEBKGND:
        // Claims the erasing is done: Paint fills the whole client area itself, and a separate
        // erase would only flicker.
        return 1;
      case WM_KEYDOWN:
        Key(w);
        return 0;
      case WM_CAPTURECHANGED:
        // Another window took the pointer: the menu goes.
        if (running_ && reinterpret_cast<HWND>(l) != levels_[0].window) Dismiss();
        return 0;
      default:
        return DefWindowProcW(window, message, w, l);
    }
  }

 private:
  static bool IsInput(UINT message) {
    return (message >= kFirstKeyMessage && message <= kLastKeyMessage) ||
           (message >= kFirstMouseMessage && message <= kLastMouseMessage);
  }
  bool IsLevel(HWND window) const {
    for (const Level& level : levels_)
      if (level.window == window) return true;
    return false;
  }
  // Acts on WM_KEYDOWN and on mouse messages that have a window; the other key messages end here
  // without reaching the window they were posted to. A mouse message without a window is dropped,
  // as there is no client area to convert its point from.
  void TakeInput(const MSG& msg) {
    if (msg.message == WM_KEYDOWN) {
      Key(msg.wParam);
    } else if (msg.message >= kFirstMouseMessage && msg.message <= kLastMouseMessage && msg.hwnd) {
      Mouse(msg.message, ScreenPoint(msg.hwnd, msg.lParam));
    }
  }
  void Mouse(UINT message, POINT at) {
    switch (message) {
      case WM_MOUSEMOVE:
        Moved(at);
        break;
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
        Pressed(at);
        break;
      // Left and right releases can both choose an item; a middle release falls through to the
      // default and does nothing.
      case WM_LBUTTONUP:
      case WM_RBUTTONUP:
        Released(at);
        break;
      default:
        break;
    }
  }

  void PrepareFonts() {
    normal_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTW font{};
    GetObjectW(normal_, sizeof font, &font);
    // Same face and size as the normal menu font, with only the weight changed, for default items.
    font.lfWeight = FW_BOLD;
    bold_ = CreateFontIndirectW(&font);
  }

  // Measures the menu's items, places its window at (x, y) (moved on to
  // the screen) and shows it without taking the activation.
  bool Open(HMENU menu, int x, int y) {
    const int count = GetMenuItemCount(menu);
    if (count <= 0) return false;
    Level level;
    level.menu = menu;
    HDC dc = CreateCompatibleDC(nullptr);
    TEXTMETRICW metrics{};
    // Measured in the bold font where there is one, so a default item fits as well as a plain one.
    HGDIOBJ old = SelectObject(dc, bold_ ? bold_ : normal_);
    GetTextMetricsW(dc, &metrics);
    const int itemHeight = static_cast<int>(metrics.tmHeight) + kItemPadding;
    // top runs down the window as items are added. With a text height of 13, a command is 19 high,
    // so command, separator, command get tops 2, 21 and 28; top ends at 47 and the window is 49
    // high.
    int textWidth = kMinimumTextWidth, top = kMenuBorder;
    for (int i = 0; i < count; ++i) {
      ShownItem item;
      const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
      item.submenu = GetSubMenu(menu, i);
      // In Win32 the state of a popup item carries its item count in the high byte, where eight
      // items would read as MF_SEPARATOR (0x800), so an item with a submenu is ruled out first.
      item.separator = !item.submenu && (state & MF_SEPARATOR);
      item.id = item.submenu ? 0 : GetMenuItemID(menu, i);
      item.enabled = !(state & (MF_GRAYED | MF_DISABLED));
      item.checked = !item.submenu && (state & MF_CHECKED);
      item.isDefault = state & MFS_DEFAULT;
      // Zeroed, so an item without text gives an empty string; longer texts are cut at 255
      // characters.
      WCHAR text[256] = {};
      GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
      item.text = text;
      item.top = top;
      item.height = item.separator ? kMenuSeparatorHeight : itemHeight;
      top += item.height;
      SIZE size{};
      GetTextExtentPoint32W(dc, item.text.c_str(), static_cast<int>(item.text.size()), &size);
      textWidth = std::max(textWidth, static_cast<int>(size.cx));
      level.items.push_back(std::move(item));
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    const int width = 2 * kMenuBorder + kCheckRoom + textWidth + kArrowRoom;
    const int height = top + kMenuBorder;
    // Kept on the screen: flipped to the left or up where it would leave it.
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // On a screen 1920 wide, a menu 150 wide asked for at 1850 moves to 1770. One wider than the
    // screen starts at 0 and runs off the right edge.
    if (screenWidth > 0 && x + width > screenWidth) x = std::max(0, screenWidth - width);
    if (screenHeight > 0 && y + height > screenHeight) y = std::max(0, screenHeight - height);
    level.screen = RECT{x, y, x + width, y + height};
    level.window = CreateWindowExW(WS_EX_TOPMOST, kScreenMenuClass, u"", WS_POPUP, x, y, width, height, owner_, nullptr,
                                   nullptr, nullptr);
    if (!level.window) return false;
    // Until this is set, ScreenMenuProc hands the window's messages to DefWindowProcW, so those
    // sent during creation do not reach the tracker.
    SetWindowLongPtrW(level.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Pushed before the window is shown, because Paint looks the level up in levels_. The push may
    // move the vector's storage, so references to a Level held by a caller are dead after Open.
    levels_.push_back(std::move(level));
    ShowWindow(levels_.back().window, SW_SHOWNOACTIVATE);
    UpdateWindow(levels_.back().window);
    return true;
  }

  void CloseDeepest() {
    DestroyWindow(levels_.back().window);
    levels_.pop_back();
    // The parent no longer has a submenu hanging from it; with openFor left set, Moved would not
    // open that submenu again.
    if (!levels_.empty()) levels_.back().openFor = -1;
  }

  // Leaves levels 0 to keep open, so at least the first one survives.
  void CloseBelow(size_t keep) {
    while (levels_.size() > keep + 1) CloseDeepest();
  }

  // The submenu of item `index` of the deepest level, beside the item.
  void OpenSubmenu(size_t at, int index) {
    CloseBelow(at);
    Level& level = levels_[at];
    const ShownItem& item = level.items[static_cast<size_t>(index)];
    // Overlaps the parent by one border width, and lifts the submenu by its own border so that its
    // first item lines up with the parent's item.
    const int x = level.screen.right - kMenuBorder, y = level.screen.top + item.top - kMenuBorder;
    // Goes through levels_[at] again, since Open may have moved the vector and left `level` and
    // `item` dangling. An empty submenu opens nothing and openFor stays -1.
    if (Open(item.submenu, x, y)) levels_[at].openFor = index;
  }

  POINT ScreenPoint(HWND window, LPARAM l) const {
    POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    ClientToScreen(window, &at);
    return at;
  }

  // The deepest level under the point and its item there (-1 on its border).
  bool HitTest(POINT at, size_t* level, int* item) const {
    // Searched from the deepest level, because submenus overlap their parents and lie on top.
    // Right and bottom edges are exclusive. Only y picks the item, so the side borders count as
    // part of the row.
    for (size_t i = levels_.size(); i-- > 0;) {
      const RECT& r = levels_[i].screen;
      if (at.x < r.left || at.x >= r.right || at.y < r.top || at.y >= r.bottom) continue;
      *level = i;
      *item = -1;
      const int y = at.y - r.top;
      for (size_t k = 0; k < levels_[i].items.size(); ++k) {
        const ShownItem& shown = levels_[i].items[k];
        if (y >= shown.top && y < shown.top + shown.height) *item = static_cast<int>(k);
      }
      return true;
    }
    return false;
  }

  void SetHot(size_t at, int item) {
    Level& level = levels_[at];
    // A separator counts as no item, so passing over one puts the light out.
    if (item >= 0 && level.items[static_cast<size_t>(item)].separator) item = -1;
    if (level.hot == item) return;
    level.hot = item;
    InvalidateRect(level.window, nullptr, FALSE);
  }

  void Moved(POINT at) {
    // Until armed_ is set, Released ignores button releases. For a menu opened at (100, 100), a
    // move to (102, 98) is within the slack, while (103, 100) arms it; once set it stays set.
    if (std::abs(at.x - start_.x) > kOpeningSlack || std::abs(at.y - start_.y) > kOpeningSlack) armed_ = true;
    size_t level = 0;
    int item = -1;
    if (!HitTest(at, &level, &item)) {
      // Off the menu: the deepest level lights nothing unless a submenu hangs from it.
      if (levels_.back().openFor < 0) SetHot(levels_.size() - 1, -1);
      return;
    }
    // Touches only the level under the pointer, so the parent items leading to an open submenu
    // stay lit.
    SetHot(level, item);
    const ShownItem* shown = item >= 0 ? &levels_[level].items[static_cast<size_t>(item)] : nullptr;
    if (shown && shown->submenu && shown->enabled) {
      if (levels_[level].openFor != item) OpenSubmenu(level, item);
    } else if (item >= 0) {
      // A command, a separator or a greyed popup closes the submenus hanging from this level; the
      // top and bottom borders (-1) leave them open.
      CloseBelow(level);
    }
  }

  void Pressed(POINT at) {
    armed_ = true;
    size_t level = 0;
    int item = -1;
    if (!HitTest(at, &level, &item)) Dismiss();
  }

  void Released(POINT at) {
    if (!armed_) return;
    size_t level = 0;
    int item = -1;
    // A release off the menu or on a border changes nothing, and neither does one on an item that
    // is not Choosable: the menu stays open.
    if (!HitTest(at, &level, &item) || item < 0) return;
    const ShownItem& shown = levels_[level].items[static_cast<size_t>(item)];
    if (shown.Choosable()) Choose(shown.id);
  }

  // Works on the deepest level, whichever window the key came to, as submenus do not take the
  // focus when they open.
  void Key(WPARAM key) {
    Level& level = levels_.back();
    switch (key) {
      case VK_ESCAPE:
        if (levels_.size() > 1) {
          CloseDeepest();
        } else {
          Dismiss();
        }
        break;
      case VK_LEFT:
        if (levels_.size() > 1) CloseDeepest();
        break;
      case VK_UP:
      case VK_DOWN:
        StepHot(key == VK_DOWN ? 1 : -1);
        break;
      case VK_RIGHT:
      case VK_RETURN:
        if (level.hot < 0) break;
        if (const ShownItem item = level.items[static_cast<size_t>(level.hot)]; item.submenu && item.enabled) {
          OpenSubmenu(levels_.size() - 1, level.hot);  // `level` may move: only the copy is read after
          // Lights the new level's first item that is not a separator. The comparison skips this
          // when Open failed and the deepest level is still the old one.
          if (levels_.back().menu == item.submenu) StepHot(1);
        } else if (key == VK_RETURN && item.Choosable()) {
          Choose(item.id);
        }
        break;
      default:
        break;
    }
  }

  // The next item that is not a separator, round the deepest level.
  void StepHot(int step) {
    Level& level = levels_.back();
    const int count = static_cast<int>(level.items.size());
    int at = level.hot;
    for (int tries = 0; tries < count; ++tries) {
      // With nothing lit, Down starts at the first item and Up at the last. Adding count keeps the
      // remainder from going negative: of 5 items, Up from 0 gives (0 - 1 + 5) % 5 = 4, and Down
      // from 4 gives 0.
      at = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
      if (!level.items[static_cast<size_t>(at)].separator) {
        SetHot(levels_.size() - 1, at);
        return;
      }
    }
  }

  // Only records the id and lets the loop in Run end; the windows close later, in the destructor.
  // With running_ down, a capture change no longer calls Dismiss, which would overwrite the choice
  // with 0.
  void Choose(UINT id) {
    chosen_ = static_cast<int>(id);
    running_ = false;
  }
  void Dismiss() {
    chosen_ = 0;
    running_ = false;
  }

  void Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const Level* level = nullptr;
    for (const Level& l : levels_)
      if (l.window == window) level = &l;
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
    FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW));
    if (level) {
      SetBkMode(dc, TRANSPARENT);
      for (size_t i = 0; i < level->items.size(); ++i) PaintItem(dc, client, level->items[i], level->hot == int(i));
    }
    EndPaint(window, &paint);
  }

  void PaintItem(HDC dc, const RECT& client, const ShownItem& item, bool hot) {
    // Item tops are already in client coordinates, so the row needs only the side borders taken
    // off.
    RECT row{client.left + kMenuBorder, item.top, client.right - kMenuBorder, item.top + item.height};
    if (item.separator) {
      RECT line{row.left + 2, row.top + item.height / 2, row.right - 2, row.top + item.height / 2 + 1};
      FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
      return;
    }
    const bool lit = hot && item.enabled;
    if (lit) FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
    const COLORREF ink = !item.enabled ? GetSysColor(COLOR_GRAYTEXT)
                         : lit         ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                       : GetSysColor(COLOR_MENUTEXT);
    SetTextColor(dc, ink);
    HGDIOBJ old = SelectObject(dc, item.isDefault && bold_ ? bold_ : normal_);
    RECT text{row.left + kCheckRoom, row.top, row.right - kArrowRoom, row.bottom};
    // DT_NOPREFIX draws an ampersand as it stands, in keeping with Open, which measured the raw
    // text.
    DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    HPEN pen = CreatePen(PS_SOLID, 2, ink);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    const int middle = (row.top + row.bottom) / 2;
    if (item.checked) {
      // The tick lies within the kCheckRoom pixels left of the text, and the arrow below within
      // the kArrowRoom pixels right of it; strokes moved past those widths would run into the
      // text.
      const POINT tick[] = {{row.left + 5, middle}, {row.left + 8, middle + 3}, {row.left + 14, middle - 4}};
      Polyline(dc, tick, 3);
    }
    if (item.submenu) {
      const POINT arrow[] = {{row.right - 12, middle - 4}, {row.right - 8, middle}, {row.right - 12, middle + 4}};
      Polyline(dc, arrow, 3);
    }
    // The pen has to be out of the device context before it is deleted.
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }

  HWND owner_;
  POINT start_;
  std::vector<Level> levels_;
  HFONT normal_ = nullptr;
  HFONT bold_ = nullptr;
  bool running_ = false;
  bool armed_ = false;
  int chosen_ = 0;
};

// The tracker lives on the stack of TrackMenuOnScreen, and its destructor destroys the windows, so
// the stored pointer does not outlast it.
LRESULT CALLBACK ScreenMenuProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* tracker = reinterpret_cast<ScreenMenuTracker*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return tracker ? tracker->Handle(window, message, w, l) : DefWindowProcW(window, message, w, l);
}

void RegisterScreenMenuClass() {
  // The class is registered once per process, even if menus are first opened from several threads
  // together.
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ScreenMenuProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kScreenMenuClass;
    RegisterClassExW(&wc);
  });
}

}  // namespace

// Blocks until the menu is chosen from or dismissed. The 0 for a dismissed menu is also the answer
// for an invalid handle or an empty menu.
int TrackMenuOnScreen(HMENU menu, int x, int y, HWND owner) {
  if (!IsMenu(menu)) return 0;
  RegisterScreenMenuClass();
  ScreenMenuTracker tracker(owner, POINT{x, y});
  return tracker.Run(menu);
}

}  // namespace ks::ui::x11
