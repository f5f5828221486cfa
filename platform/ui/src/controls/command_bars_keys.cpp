// The menu bar's keyboard: F10 or Alt lights the first menu of the menu
// bar and gives the bars window the keys until they are left.
#include "platform/ui/command_bars.h"
#include "platform/ui/messages.h"
#include "platform/ui/src/menus/command_bars_internals.h"
#include "platform/ui/window.h"

namespace ks::ui {
namespace {

// Lets the keyboard walk the visible menu bar. StartCommandBarsMenuKeys finds a suitable window
// below the root, and EnterMenuKeys lights its first usable control and takes the focus. MenuKey
// then moves the light or runs the chosen control, and LeaveMenuKeys clears the mode and returns
// the focus. menuKeys_ marks the mode as active, hot_ is the lit control and menuKeysFocus_ the
// window to go back to.
constexpr WPARAM kMenuKeysF10 = VK_F1 + 9;

CommandBar* ShownMenuBar(CommandBars& bars) {
  for (size_t i = 1; i <= bars.Count(); ++i)
    if (std::shared_ptr<CommandBar> bar = bars.Item(i); bar && bar->Kind() == CommandBarKind::kMenuBar && bar->Visible())
      return bar.get();
  return nullptr;
}

// The controls of the bar a key may light, in order.
std::vector<std::shared_ptr<CommandBarControl>> MenuKeyControls(CommandBar& bar) {
  std::vector<std::shared_ptr<CommandBarControl>> lit;
  for (const auto& control : bar.Controls().All())
    if (control->Shown() && control->Enabled()) lit.push_back(control);
  return lit;
}

struct MenuKeysSearch {
  HWND found = nullptr;
};

BOOL CALLBACK FindMenuKeysWindow(HWND window, LPARAM l) {
  auto* search = reinterpret_cast<MenuKeysSearch*>(l);
  std::shared_ptr<CommandBars> bars = CommandBarsOf(window);
  // Returning TRUE goes on to the next child window; the FALSE below ends the search at the first
  // match.
  if (!bars || !IsWindowVisible(window) || !ShownMenuBar(*bars)) return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

bool CommandBars::EnterMenuKeys() {
  CommandBar* bar = ShownMenuBar(*this);
  if (!bar || !window_) return false;
  const auto lit = MenuKeyControls(*bar);
  if (lit.empty()) return false;
  CommandBarsInternals::CloseDropDownWindow(*this);
  hot_ = lit.front();
  // Entering again while the mode is on relights the first control but keeps the focus window
  // saved the first time.
  if (!menuKeys_) {
    menuKeys_ = true;
    HWND before = SetFocus(window_);
    menuKeysFocus_ = before != window_ ? before : nullptr;
  }
  CommandBarsInternals::Repaint(*this);
  return true;
}

void CommandBars::LeaveMenuKeys() {
  if (!menuKeys_) return;
  menuKeys_ = false;
  hot_.reset();
  HWND back = menuKeysFocus_;
  menuKeysFocus_ = nullptr;
  // The focus goes back only if the bars still hold it, so a window that has taken it meanwhile is
  // left alone.
  if (back && IsWindow(back) && GetFocus() == window_) SetFocus(back);
  CommandBarsInternals::Repaint(*this);
}

bool CommandBarsInternals::MenuKey(CommandBars& bars, WPARAM key) {
  if (!bars.menuKeys_) return false;
  CommandBar* bar = ShownMenuBar(bars);
  std::shared_ptr<CommandBarControl> hot = bars.hot_.lock();
  const auto lit = bar ? MenuKeyControls(*bar) : std::vector<std::shared_ptr<CommandBarControl>>{};
  if (lit.empty()) {
    bars.LeaveMenuKeys();
    return true;
  }
  size_t at = 0;
  while (at < lit.size() && lit[at] != hot) ++at;
  // The lit control may have been destroyed, hidden or disabled since; the first one then stands
  // in for it.
  if (at == lit.size()) at = 0;
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
      // Wraps at both ends. Adding the size before subtracting avoids unsigned underflow: from 0
      // of 5, Left gives (0 + 5 - 1) % 5 = 4.
      at = key == VK_RIGHT ? (at + 1) % lit.size() : (at + lit.size() - 1) % lit.size();
      bars.hot_ = lit[at];
      Repaint(bars);
      return true;
    case VK_RETURN:
    case VK_DOWN:
    case VK_UP: {
      std::shared_ptr<CommandBarControl> chosen = lit[at];
      // The mode ends before the control acts, so the old focus is restored before a menu drops or
      // a command runs.
      bars.LeaveMenuKeys();
      if (HasDropDown(chosen->Type()))
        DropDown(bars, *chosen);
      else
        RaiseExecute(bars, *chosen);
      return true;
    }
    case VK_ESCAPE:
    case kMenuKeysF10:
    case VK_MENU:
      bars.LeaveMenuKeys();
      return true;
    default:
      return true;  // the menu keys take every key while they last
  }
}

bool StartCommandBarsMenuKeys(HWND root) {
  MenuKeysSearch search;
  EnumChildWindows(root, &FindMenuKeysWindow, reinterpret_cast<LPARAM>(&search));
  std::shared_ptr<CommandBars> bars = search.found ? CommandBarsOf(search.found) : nullptr;
  return bars && bars->EnterMenuKeys();
}

}  // namespace ks::ui
