// The "KsCommandBars" window: it holds the model, lays the docked bars out
// in rows at its top, places the windows of custom controls, and turns
// input into clicks, drop-downs, tool tips and Update passes.
#include <algorithm>

#include "platform/ui/common_controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/src/controls/controls.h"
#include "platform/ui/src/menus/command_bars_internals.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui {
namespace {

constexpr int kCommandBarsHolderExtra = 0;
constexpr int kCommandBarsGripperWidth = 8;
constexpr int kCommandBarsSeparatorWidth = 6;
constexpr int kCommandBarsTipTool = 1;

struct CommandBarsHolder {
  std::shared_ptr<CommandBars> bars;
};

CommandBarsHolder* HolderOf(HWND window) {
  return reinterpret_cast<CommandBarsHolder*>(GetWindowLongPtrW(window, kCommandBarsHolderExtra));
}

int ToolBarRowHeight(const CommandBars& bars) {
  return bars.Options().largeIcons ? kLargeToolBarHeight : kSmallToolBarHeight;
}

}  // namespace

int CommandBarsInternals::ArrowWidth(const CommandBarControl& control) {
  switch (control.Type()) {
    case CommandBarControlType::kPopup:
    case CommandBarControlType::kButtonPopup:
      return 10;
    case CommandBarControlType::kSplitButtonPopup:
      return 12;
    default:
      return 0;
  }
}

SIZE CommandBarsInternals::Measure(CommandBars& bars, const CommandBarControl& control, CommandBarKind kind) {
  const SIZE text{CaptionImage(control).width, 0};
  if (kind == CommandBarKind::kPopup) return SIZE{24 + text.cx + 24, 22};
  if (kind == CommandBarKind::kMenuBar) return SIZE{text.cx + 14, kMenuBarHeight - 4};
  const int row = ToolBarRowHeight(bars);
  const int icon = bars.Options().largeIcons ? kLargeIconSize : kSmallIconSize;
  switch (control.Type()) {
    case CommandBarControlType::kComboBox:
      return SIZE{control.Width() ? control.Width() : kDefaultComboWidth, std::min(22, row - 4)};
    case CommandBarControlType::kCustom: {
      HWND hosted = control.HostedWindow();
      if (!hosted || !IsWindow(hosted)) return SIZE{0, 0};
      RECT r;
      GetWindowRect(hosted, &r);
      return SIZE{control.Width() ? control.Width() : r.right - r.left,
                  std::min<LONG>(r.bottom - r.top, row - 2)};
    }
    default:
      break;
  }
  const bool hasImage = bars.images_->Find(control.ImageId(), bars.Options().largeIcons) != nullptr;
  bool showIcon = control.Style() == 2 || control.Style() == 3 || (control.Style() == 0 && hasImage);
  bool showCaption = control.Style() == 1 || control.Style() == 3 || (control.Style() == 0 && !hasImage);
  if (!showIcon && !showCaption) showCaption = true;
  if (text.cx == 0) showCaption = false;
  int width = 4 + (showIcon ? icon : 0) + (showIcon && showCaption ? 4 : 0) + (showCaption ? text.cx + 4 : 0) + 4;
  width = std::max(width, icon + 8);
  return SIZE{width + ArrowWidth(control), row - 4};
}

void CommandBarsInternals::LayOut(CommandBars& bars) {
  int y = 0;
  for (const auto& bar : bars.bars_) {
    for (const auto& control : bar->Controls().All()) control->bounds_ = {0, 0, 0, 0};
    if (bar->Kind() == CommandBarKind::kPopup || !bar->Visible()) continue;
    const int row = bar->Kind() == CommandBarKind::kMenuBar ? kMenuBarHeight : ToolBarRowHeight(bars);
    int x = 2 + (bar->ShowGripper() ? kCommandBarsGripperWidth : 0);
    bool first = true;
    for (const auto& control : bar->Controls().All()) {
      if (!control->Visible()) continue;
      if (control->BeginGroup() && !first) x += kCommandBarsSeparatorWidth;
      const SIZE size = Measure(bars, *control, bar->Kind());
      const int top = y + (row - size.cy) / 2;
      control->bounds_ = RECT{x, top, x + size.cx, top + size.cy};
      x += size.cx + 1;
      first = false;
    }
    y += row;
  }
  bars.dockedHeight_ = y;
  bars.layoutValid_ = true;
  // Custom controls of docked bars show their windows in their places.
  for (const auto& bar : bars.bars_) {
    if (bar->Kind() == CommandBarKind::kPopup) continue;
    for (const auto& control : bar->Controls().All()) {
      HWND hosted = control->HostedWindow();
      if (control->Type() != CommandBarControlType::kCustom || !hosted || !IsWindow(hosted)) continue;
      if (!control->Shown() || !bars.window_) {
        ShowWindow(hosted, SW_HIDE);
        continue;
      }
      if (GetParent(hosted) != bars.window_) SetParent(hosted, bars.window_);
      const RECT r = control->Bounds();
      MoveWindow(hosted, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
      ShowWindow(hosted, SW_SHOWNA);
    }
  }
}

namespace {

void HideCommandBarsTip(CommandBars& bars, HWND tip) {
  if (!tip) return;
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = bars.Window();
  tool.uId = kCommandBarsTipTool;
  SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

HWND MakeCommandBarsTip(HWND owner) {
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0,
                             0, 0, owner, nullptr, nullptr, nullptr);
  if (!tip) return nullptr;
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  tool.hwnd = owner;
  tool.uId = kCommandBarsTipTool;
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  return tip;
}

}  // namespace

LRESULT CommandBarsInternals::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* holder = new CommandBarsHolder{Create(window)};
    SetWindowLongPtrW(window, kCommandBarsHolderExtra, reinterpret_cast<LONG_PTR>(holder));
    return DefWindowProcW(window, message, w, l);
  }
  CommandBarsHolder* holder = HolderOf(window);
  if (!holder) return DefWindowProcW(window, message, w, l);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, kCommandBarsHolderExtra, 0);
    std::shared_ptr<CommandBars> bars = std::move(holder->bars);
    delete holder;
    Detach(*bars);
    return DefWindowProcW(window, message, w, l);
  }
  std::shared_ptr<CommandBars> keep = holder->bars;
  CommandBars& bars = *keep;
  const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      Paint(bars, dc);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      Relayout(bars);
      return 0;
    case WM_MOUSEMOVE: {
      std::shared_ptr<CommandBarControl> hit = bars.HitTest(at);
      if (hit != bars.hot_.lock()) {
        bars.hot_ = hit;
        HideCommandBarsTip(bars, bars.tooltip_);
        bars.tipped_.reset();
        if (hit && bars.Options().toolTips) SetTimer(window, kCommandBarsTipTimer, kCommandBarsTipDelay, nullptr);
        Repaint(bars);
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      bars.LeaveMenuKeys();
      HideCommandBarsTip(bars, bars.tooltip_);
      std::shared_ptr<CommandBarControl> hit = bars.HitTest(at);
      NoteActivity(bars);
      if (!hit || !hit->Enabled()) {
        CloseDropDownWindow(bars);
        return 0;
      }
      const bool onArrow = hit->Type() == CommandBarControlType::kSplitButtonPopup &&
                           at.x >= hit->Bounds().right - ArrowWidth(*hit);
      const bool drops = hit->Type() == CommandBarControlType::kPopup ||
                         hit->Type() == CommandBarControlType::kButtonPopup ||
                         hit->Type() == CommandBarControlType::kComboBox || onArrow;
      if (drops) {
        DropDown(bars, *hit);
        return 0;
      }
      CloseDropDownWindow(bars);
      bars.pressed_ = hit;
      bars.pressedOnArrow_ = false;
      SetCapture(window);
      Repaint(bars);
      return 0;
    }
    case WM_LBUTTONUP: {
      std::shared_ptr<CommandBarControl> pressed = bars.pressed_.lock();
      bars.pressed_.reset();
      if (GetCapture() == window) ReleaseCapture();
      Repaint(bars);
      NoteActivity(bars);
      if (pressed && bars.HitTest(at) == pressed && pressed->Enabled()) RaiseExecute(bars, *pressed);
      return 0;
    }
    case WM_RBUTTONUP:
      if (std::shared_ptr<CommandBarControl> hit = bars.HitTest(at))
        if (CommandBarsEvents* events = bars.events_) events->OnControlRightClick(*hit);
      NoteActivity(bars);
      return 0;
    case WM_CAPTURECHANGED:
      if (bars.pressed_.lock()) {
        bars.pressed_.reset();
        Repaint(bars);
      }
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (MenuKey(bars, w)) return 0;
      if (message == WM_SYSKEYDOWN) break;
      if (w == VK_ESCAPE) CloseDropDownWindow(bars);
      NoteActivity(bars);
      return 0;
    case WM_SYSKEYUP:
      if (bars.InMenuKeys() || w == VK_MENU) return 0;  // the Alt that left the menu keys starts nothing
      break;
    case WM_KILLFOCUS:
      bars.menuKeysFocus_ = nullptr;
      bars.LeaveMenuKeys();
      break;
    case WM_TIMER:
      if (w == kCommandBarsUpdateTimer) {
        bars.UpdateShownControls();
        return 0;
      }
      if (w == kCommandBarsTipTimer) {
        KillTimer(window, kCommandBarsTipTimer);
        std::shared_ptr<CommandBarControl> hot = bars.hot_.lock();
        if (!hot || !bars.Options().toolTips || bars.pressed_.lock() || bars.dropped_.lock()) return 0;
        ks::wstring text = hot->TooltipText().empty() ? CommandBarPlainCaption(hot->Caption()) : hot->TooltipText();
        if (bars.Options().tipDescriptions && !hot->DescriptionText().empty())
          text += (text.empty() ? u"" : u"\n") + hot->DescriptionText();
        if (text.empty()) return 0;
        if (!bars.tooltip_) bars.tooltip_ = MakeCommandBarsTip(window);
        if (!bars.tooltip_) return 0;
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = window;
        tool.uId = kCommandBarsTipTool;
        tool.lpszText = text.data();
        SendMessageW(bars.tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
        POINT below{hot->Bounds().left, hot->Bounds().bottom + 2};
        ClientToScreen(window, &below);
        SendMessageW(bars.tooltip_, TTM_TRACKPOSITION, 0, MAKELPARAM(below.x, below.y));
        SendMessageW(bars.tooltip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
        bars.tipped_ = hot;
        return 0;
      }
      break;
  }
  return DefWindowProcW(window, message, w, l);
}

std::shared_ptr<CommandBars> CommandBarsOf(HWND window) {
  WCHAR name[32] = {};
  if (!IsWindow(window) || !GetClassNameW(window, name, 32) || ks::wstring_view(name) != kCommandBarsClass)
    return nullptr;
  CommandBarsHolder* holder = HolderOf(window);
  return holder ? holder->bars : nullptr;
}

LRESULT CommandBarsProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  return CommandBarsInternals::WindowProc(window, message, w, l);
}

}  // namespace ks::ui
