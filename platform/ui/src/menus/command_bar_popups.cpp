// Drop-downs of the command bars: a popup's bar and a combo box's list as
// screen menus (TrackPopupMenu, answered by the modal answerer when
// headless), and a drop-down window for popups that hold custom controls,
// whose windows cannot live in a menu.
#include <algorithm>

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/src/menus/command_bars_internals.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui {
namespace {

// Shows what a command-bar control drops down and turns the user's choice into an execute event.
// DropDown is the entry: it closes a drop-down window left open, then tracks a combo box's items
// or a popup's bar as a modal menu, or opens a window when a visible custom control hosts a
// window. The menu path gets its answer before DropDown returns, while the window path returns at
// once and the choice arrives later through DropDownProc. Both paths share dropped_ and
// dropDownWindow_ of the bars, which CloseDropDownWindow clears together.
constexpr WCHAR kDropDownClass[] = u"KsCommandBarsDropDown";
constexpr int kDropDownRowHeight = 22;
constexpr int kDropDownBorder = 2;

// Recurses into drop-downs, one menu per level, starting from depth 1 in TrackBar. Combo boxes and
// custom controls are left out, and so is a drop-down at the depth limit, which bounds the
// recursion even if bars nest very deeply.
void FillPopupMenu(HMENU menu, const CommandBar& bar, int depth) {
  bool groupPending = false;
  for (const auto& control : bar.Controls().All()) {
    if (!control->Visible()) continue;
    const CommandBarControlType type = control->Type();
    if (type == CommandBarControlType::kComboBox || type == CommandBarControlType::kCustom) continue;
    // A separator needs something above it: with controls A and B that both begin a group, the
    // menu reads A, separator, B, and nothing precedes A.
    if ((control->BeginGroup() || groupPending) && GetMenuItemCount(menu) > 0)
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    groupPending = false;
    UINT flags = MF_STRING | (control->Enabled() ? MF_ENABLED : MF_GRAYED) | (control->Checked() ? MF_CHECKED : 0);
    if (control->DropDown() && depth < kMaxCommandBarDepth) {
      HMENU sub = CreatePopupMenu();
      FillPopupMenu(sub, *control->DropDown(), depth + 1);
      // The parent menu owns the submenu from here on, so the single DestroyMenu on the top menu
      // frees the whole tree.
      AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), control->Caption().c_str());
    } else if (!control->DropDown()) {
      // A control without a positive id gets 0, which TrackPopupMenu's return value cannot tell
      // from a cancelled menu, so picking it yields no command.
      const UINT id = control->Id() > 0 ? static_cast<UINT>(control->Id()) : 0;
      AppendMenuW(menu, flags, id, control->Caption().c_str());
      if (control->DefaultItem() && id) SetMenuDefaultItem(menu, id, FALSE);
    }
  }
}

// The first enabled, visible control of the bar's menu with the id, depth first.
std::shared_ptr<CommandBarControl> ChosenControl(const CommandBar& bar, int id) {
  for (const auto& control : bar.Controls().All()) {
    // A hidden or disabled popup hides its whole subtree from the search, just as its submenu
    // could not have been opened.
    if (!control->Visible() || !control->Enabled()) continue;
    if (control->DropDown()) {
      if (auto found = ChosenControl(*control->DropDown(), id)) return found;
    } else if (control->Id() == id && control->Type() != CommandBarControlType::kComboBox &&
               control->Type() != CommandBarControlType::kCustom) {
      return control;
    }
  }
  return nullptr;
}

// Looks at the bar's own controls and not into nested drop-downs. A custom control without a
// hosted window does not count, so such a bar still opens as a menu.
bool HoldsCustomControl(const CommandBar& bar) {
  return std::any_of(bar.Controls().All().begin(), bar.Controls().All().end(), [](const auto& control) {
    return control->Visible() && control->Type() == CommandBarControlType::kCustom && control->HostedWindow();
  });
}

// Bounds are in client coordinates of the bars' window, while menus and popup windows are placed
// in screen coordinates. Without a window the point stays unconverted.
POINT BelowControl(CommandBars& bars, const CommandBarControl& control) {
  const RECT r = control.Bounds();
  POINT at{r.left, r.bottom};
  if (bars.Window()) ClientToScreen(bars.Window(), &at);
  return at;
}

// ---- the drop-down window of popups with custom controls

struct CommandBarDropDown {
  // Weak, so an open window does not keep the bars alive; the window procedure locks it before
  // each use.
  std::weak_ptr<CommandBars> bars;
  std::shared_ptr<CommandBarControl> popup;
  // Rows of the controls that are no windows: the control and its row.
  std::vector<std::pair<std::shared_ptr<CommandBarControl>, RECT>> rows;
  // Controls whose windows were moved into the drop-down. CloseDropDownWindow walks this list to
  // give them back.
  std::vector<std::shared_ptr<CommandBarControl>> hosted;
};

// Null until OpenDropDownWindow attaches the state and again after WM_NCDESTROY. Messages sent
// during window creation therefore find no state, and callers must test for it.
CommandBarDropDown* DropDownOf(HWND window) {
  return reinterpret_cast<CommandBarDropDown*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Draws the text rows; hosted controls are child windows and paint themselves. The background is
// filled here in full because WM_ERASEBKGND is answered without erasing.
void PaintDropDown(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
  if (CommandBarDropDown* state = DropDownOf(window)) {
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (const auto& [control, row] : state->rows) {
      SetTextColor(dc, GetSysColor(control->Enabled() ? COLOR_MENUTEXT : COLOR_GRAYTEXT));
      RECT text = row;
      text.left += 24;
      DrawTextW(dc, control->Caption().c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
  }
  EndPaint(window, &ps);
}

LRESULT DropDownProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_PAINT:
      PaintDropDown(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONUP: {
      CommandBarDropDown* state = DropDownOf(window);
      std::shared_ptr<CommandBars> bars = state ? state->bars.lock() : nullptr;
      if (!bars) return 0;
      const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
      for (const auto& [control, row] : state->rows)
        if (CommandBarsPointIn(row, at) && control->Enabled()) {
          // Closing destroys the window and with it the state that control and row refer to, so
          // the chosen control is copied first and the state is not touched afterwards. Closing
          // before the event also lets the handler run with the hosted windows back in place.
          std::shared_ptr<CommandBarControl> chosen = control;
          CommandBarsInternals::CloseDropDownWindow(*bars);
          CommandBarsInternals::RaiseExecute(*bars, *chosen);
          return 0;
        }
      return 0;
    }
    case WM_KEYDOWN:
      if (w == VK_ESCAPE)
        if (CommandBarDropDown* state = DropDownOf(window))
          if (std::shared_ptr<CommandBars> bars = state->bars.lock()) CommandBarsInternals::CloseDropDownWindow(*bars);
      return 0;
    case WM_NCDESTROY:
      // WM_NCDESTROY is the last message a window gets, so no later one can need the state.
      // Deleting a null pointer is harmless if none was attached.
      delete DropDownOf(window);
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      break;
  }
  return DefWindowProcW(window, message, w, l);
}

void EnsureDropDownClass() {
  // The static's initializer runs once per process, so later calls do not register the class
  // again.
  static bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DropDownProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kDropDownClass;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
}

// Measures and places everything before creating the window, because the window's size depends on
// it. The new handle goes to slot, which stays unchanged if creation fails; the caller reads that
// as not opened.
void OpenDropDownWindow(CommandBars& bars, CommandBarControl& popup, HWND& slot) {
  EnsureDropDownClass();
  auto state = std::make_unique<CommandBarDropDown>();
  state->bars = bars.weak_from_this();
  state->popup = popup.shared_from_this();
  // The width starts at a minimum of 120 and grows to the widest hosted window; y is the top of
  // the next entry. One text row takes y from 2 to 24.
  int width = 120, y = kDropDownBorder;
  struct Placed {
    HWND window;
    int y, width, height;
  };
  std::vector<Placed> placed;
  for (const auto& control : popup.DropDown()->Controls().All()) {
    if (!control->Visible()) continue;
    if (control->Type() == CommandBarControlType::kCustom) {
      HWND hosted = control->HostedWindow();
      if (!hosted || !IsWindow(hosted)) continue;
      RECT r;
      GetWindowRect(hosted, &r);
      placed.push_back({hosted, y, r.right - r.left, r.bottom - r.top});
      width = std::max<int>(width, r.right - r.left);
      y += r.bottom - r.top;
      state->hosted.push_back(control);
    } else if (!control->DropDown() && control->Type() != CommandBarControlType::kComboBox) {
      state->rows.push_back({control, RECT{kDropDownBorder, y, 0, y + kDropDownRowHeight}});
      y += kDropDownRowHeight;
    }
  }
  // The final width is known after the loop, so the right edges are filled in late: a width of 120
  // gives 122.
  for (auto& [control, row] : state->rows) row.right = kDropDownBorder + width;
  const POINT at = BelowControl(bars, popup);
  // The extra 2 makes room for the one-pixel WS_BORDER on both sides. With one row and width 120
  // the window is 126 by 28, leaving a client area of 124 by 26.
  HWND window = CreateWindowExW(0, kDropDownClass, nullptr, WS_POPUP | WS_BORDER, at.x, at.y,
                                width + 2 * kDropDownBorder + 2, y + kDropDownBorder + 2, bars.Window(), nullptr,
                                nullptr, nullptr);
  if (!window) return;
  // Ownership passes to the window here. On the failure path above, the unique_ptr still holds the
  // state and frees it.
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state.release()));
  for (const Placed& p : placed) {
    SetParent(p.window, window);
    MoveWindow(p.window, kDropDownBorder, p.y, p.width, p.height, TRUE);
    ShowWindow(p.window, SW_SHOWNA);
  }
  // Shown without activation, so the window that was active stays active.
  ShowWindow(window, SW_SHOWNA);
  slot = window;
}

}  // namespace

void CommandBarsInternals::CloseDropDownWindow(CommandBars& bars) {
  HWND window = bars.dropDownWindow_;
  if (!window) return;
  // Both members are cleared before any window call, so a nested call to this function returns at
  // the test above.
  bars.dropDownWindow_ = nullptr;
  bars.dropped_.reset();
  if (CommandBarDropDown* state = DropDownOf(window))
    for (const auto& control : state->hosted) {
      HWND hosted = control->HostedWindow();
      if (!hosted || !IsWindow(hosted)) continue;
      ShowWindow(hosted, SW_HIDE);
      // Must come before DestroyWindow, which destroys child windows too and would take the hosted
      // windows with it.
      SetParent(hosted, control->hostedParent_);
    }
  if (IsWindow(window)) DestroyWindow(window);
  Repaint(bars);
}

// Updates and OnInitPopup run before the menu is built, so changes made by the handlers appear in
// it. The choice is looked up in the bar's controls after the menu closes. Callers must keep the
// bar alive throughout.
std::shared_ptr<CommandBarControl> CommandBarsInternals::TrackBar(CommandBars& bars, CommandBar& bar, POINT at) {
  RaiseUpdate(bars, bar, true);
  if (CommandBarsEvents* events = bars.events_) events->OnInitPopup(bar);
  HMENU menu = CreatePopupMenu();
  FillPopupMenu(menu, bar, 1);
  const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, 0, bars.window_, nullptr);
  DestroyMenu(menu);
  NoteActivity(bars);
  return chosen > 0 ? ChosenControl(bar, chosen) : nullptr;
}

void CommandBarsInternals::DropDown(CommandBars& bars, CommandBarControl& control) {
  std::shared_ptr<CommandBars> keepBars = bars.shared_from_this();
  std::shared_ptr<CommandBarControl> keep = control.shared_from_this();
  // Has to be read before CloseDropDownWindow, which clears both members it depends on.
  const bool wasOpen = bars.dropped_.lock().get() == &control && bars.dropDownWindow_;
  CloseDropDownWindow(bars);
  if (wasOpen) return;  // a second click on an open drop-down closes it
  bars.dropped_ = keep;
  Repaint(bars);
  // Paints the invalidated window now, before the menu's modal loop takes over.
  if (bars.window_) UpdateWindow(bars.window_);
  if (control.Type() == CommandBarControlType::kComboBox) {
    HMENU menu = CreatePopupMenu();
    // Command ids are one-based like ListIndex, leaving 0 to mean that the menu was cancelled. The
    // third item has id 3.
    for (size_t i = 0; i < control.Items().size(); ++i)
      AppendMenuW(menu, MF_STRING | (static_cast<int>(i + 1) == control.ListIndex() ? MF_CHECKED : 0),
                  static_cast<UINT_PTR>(i + 1), control.Items()[i].c_str());
    const POINT at = BelowControl(bars, control);
    const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, 0, bars.window_, nullptr);
    DestroyMenu(menu);
    bars.dropped_.reset();
    Repaint(bars);
    // Choosing the item already selected raises the event as well, since SetListIndex accepts any
    // index in range.
    if (chosen > 0 && control.SetListIndex(chosen)) RaiseExecute(bars, control);
    else NoteActivity(bars);
    return;
  }
  CommandBar* dropDown = control.DropDown();
  if (!dropDown) return;
  if (HoldsCustomControl(*dropDown)) {
    RaiseUpdate(bars, *dropDown, true);
    if (CommandBarsEvents* events = bars.events_) events->OnInitPopup(*dropDown);
    // The handlers just called could have changed the control, so its drop-down is asked for
    // again. Commands from this window come through DropDownProc, not from here.
    if (control.DropDown()) OpenDropDownWindow(bars, control, bars.dropDownWindow_);
    if (!bars.dropDownWindow_) bars.dropped_.reset();
    Repaint(bars);
    return;
  }
  // Holds the bar while handlers and the modal menu run, in case one of them deletes the popup
  // control.
  std::shared_ptr<CommandBar> keepBar = control.DropDownShared();
  std::shared_ptr<CommandBarControl> chosen = TrackBar(bars, *dropDown, BelowControl(bars, control));
  bars.dropped_.reset();
  Repaint(bars);
  if (chosen) RaiseExecute(bars, *chosen);
}

}  // namespace ks::ui
