// The tooltip control, a headless model: tools, delays and activation kept
// per window; an explicit activation shows the text of the first tool that
// has one.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/src/controls/controls.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui {
// Named, not anonymous: the names stay apart from the other controls' in a unity build.
namespace tooltip_detail {

constexpr int kExtraTooltip = kExtraState;  // the TooltipState
// Everything before lParam, so a caller whose structure stops there is still accepted. Store and
// Fill must compare cbSize with this offset before they touch lParam.
constexpr UINT kOldestToolInfoSize = offsetof(TTTOOLINFOW, lParam);
constexpr size_t kToolTextLimit = 80;  // what TTM_GETTOOLINFOW writes, terminator included
constexpr UINT kDefaultInitialDelay = 500;

// A tool is identified by its window and id together; the same id under another window is a
// different tool.
struct Tool {
  UINT flags = 0;
  HWND window = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE instance = nullptr;
  ks::wstring text;
  LPARAM data = 0;
};

// One per tooltip window, created in WM_NCCREATE and deleted in WM_NCDESTROY. The order of the
// tools matters: Refresh takes the first one that has a text.
struct TooltipState {
  std::vector<Tool> tools;
  UINT initial = kDefaultInitialDelay;
  UINT autoPop = kDefaultInitialDelay * 10;
  UINT reshow = kDefaultInitialDelay / 5;
  bool active = true;
  // Separate from active: a new tip is active but not shown, so adding tools displays nothing
  // until TTM_ACTIVATE sets this.
  bool shown = false;
  // Tracking: the active tracking tool (window and id), where it shows.
  bool tracking = false;
  // The tracked tool is kept as a key, not as a pointer, because adding or erasing tools can move
  // the vector's elements.
  HWND trackWindow = nullptr;
  UINT_PTR trackId = 0;
  POINT trackPosition{};
  int maxWidth = -1;
  // Counts the TTM_TRACKACTIVATE messages that named a tracking tool, repeated ones included;
  // deactivation does not lower it.
  int trackActivations = 0;
};

// Null before WM_NCCREATE has stored the state and after WM_NCDESTROY has cleared the slot, so
// callers from outside must test it.
TooltipState* StateOf(HWND tip) { return reinterpret_cast<TooltipState*>(GetWindowLongPtrW(tip, kExtraTooltip)); }

// Null for a missing structure or one too short to hold the fields that FindTool and Store read.
const TTTOOLINFOW* ToolInfo(LPARAM l) {
  auto* info = reinterpret_cast<const TTTOOLINFOW*>(l);
  return info && info->cbSize >= kOldestToolInfoSize ? info : nullptr;
}

// The pointer leads into the vector, so it holds only until a tool is added or erased.
Tool* FindTool(TooltipState& state, const TTTOOLINFOW& info) {
  for (Tool& tool : state.tools)
    if (tool.window == info.hwnd && tool.id == info.uId) return &tool;
  return nullptr;
}

// A text pointer may be a callback marker or a resource id; the model keeps
// only real texts (the others read as empty).
ks::wstring TextOf(LPCWSTR text) {
  // The marker and the resource ids are numbers in a pointer's place; they must be ruled out
  // before the text is read.
  if (!text || IS_INTRESOURCE(text) || text == reinterpret_cast<LPCWSTR>(static_cast<intptr_t>(-1))) return {};
  return ks::wstring(ks::WView(text));
}

void Store(Tool& tool, const TTTOOLINFOW& info) {
  tool.flags = info.uFlags;
  tool.window = info.hwnd;
  tool.id = info.uId;
  tool.rect = info.rect;
  tool.instance = info.hinst;
  tool.text = TextOf(info.lpszText);
  // A shorter structure has no lParam to read; the tool then keeps the data it had, or 0 if it is
  // new.
  if (info.cbSize > offsetof(TTTOOLINFOW, lParam)) tool.data = info.lParam;
}

// The reverse of Store. The window and id are not written back, since they are what the caller's
// structure was matched by.
void Fill(const Tool& tool, TTTOOLINFOW* info) {
  info->uFlags = tool.flags;
  info->rect = tool.rect;
  info->hinst = tool.instance;
  if (info->lpszText && !IS_INTRESOURCE(info->lpszText)) {
    // At most 79 characters are copied, which leaves the last of the 80 places for the terminator.
    // The caller's buffer must have that room.
    const size_t count = std::min(tool.text.size(), kToolTextLimit - 1);
    std::copy_n(tool.text.data(), count, info->lpszText);
    info->lpszText[count] = 0;
  }
  if (info->cbSize > offsetof(TTTOOLINFOW, lParam)) info->lParam = tool.data;
}

// Looks the tool up afresh and checks TTF_TRACK again, so a tool that lost the flag through
// TTM_SETTOOLINFOW is no longer tracked, even while state.tracking is still set.
const Tool* TrackedTool(const TooltipState& state) {
  if (!state.tracking) return nullptr;
  for (const Tool& tool : state.tools)
    if (tool.window == state.trackWindow && tool.id == state.trackId && (tool.flags & TTF_TRACK)) return &tool;
  return nullptr;
}

// Seven pixels a character, in lines no wider than the maximum width.
SIZE TipSize(const TooltipState& state, const ks::wstring& text) {
  const int natural = 8 + 7 * static_cast<int>(text.size());
  if (state.maxWidth <= 0 || natural <= state.maxWidth) return SIZE{natural, 20};
  // Rounded up: 20 characters are 148 pixels wide, which at a maximum width of 100 makes 2 lines
  // and a tip of 100 by 36.
  const int lines = (natural + state.maxWidth - 1) / state.maxWidth;
  return SIZE{state.maxWidth, 4 + 16 * lines};
}

// Shows the active tracking tool at its position, else the first tool with
// a text below its rectangle, or hides the tip.
void Refresh(HWND tip, TooltipState& state) {
  // Tested before shown and active, so a tracked tip appears without TTM_ACTIVATE and stays after
  // TTM_POP. A tracked tool with an empty text falls through to the ordinary choice.
  if (const Tool* tracked = TrackedTool(state); tracked && !tracked->text.empty()) {
    SetWindowTextW(tip, tracked->text.c_str());
    const SIZE size = TipSize(state, tracked->text);
    SetWindowPos(tip, HWND_TOPMOST, state.trackPosition.x, state.trackPosition.y, size.cx, size.cy, SWP_NOACTIVATE);
    if (!IsWindowVisible(tip)) ShowWindow(tip, SW_SHOWNOACTIVATE);
    return;
  }
  const Tool* showing = nullptr;
  if (state.shown && state.active)
    for (const Tool& tool : state.tools)
      if (!tool.text.empty()) {
        showing = &tool;
        break;
      }
  if (!showing) {
    if (IsWindowVisible(tip)) ShowWindow(tip, SW_HIDE);
    return;
  }
  SetWindowTextW(tip, showing->text.c_str());
  // The rectangle is in the client coordinates of the tool's window; a tool without a window has
  // its rectangle taken as screen coordinates.
  POINT at{showing->rect.left, showing->rect.bottom + 2};
  if (showing->window) ClientToScreen(showing->window, &at);
  const SIZE size = TipSize(state, showing->text);
  SetWindowPos(tip, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE);
  if (!IsWindowVisible(tip)) ShowWindow(tip, SW_SHOWNOACTIVATE);
}

// A negative time restores the default of the delay named. The automatic case derives all three
// from one base: 1000 gives an initial delay of 1000, an auto-pop of 10000 and a reshow of 200.
void SetDelay(TooltipState& state, WPARAM which, int time) {
  const bool reset = time < 0;
  const UINT value = static_cast<UINT>(std::max(time, 0));
  switch (which) {
    case TTDT_AUTOMATIC: {
      const UINT base = reset ? kDefaultInitialDelay : value;
      state.initial = base;
      state.autoPop = base * 10;
      state.reshow = base / 5;
      break;
    }
    case TTDT_INITIAL: state.initial = reset ? kDefaultInitialDelay : value; break;
    case TTDT_AUTOPOP: state.autoPop = reset ? kDefaultInitialDelay * 10 : value; break;
    case TTDT_RESHOW: state.reshow = reset ? kDefaultInitialDelay / 5 : value; break;
  }
}

// The tip's text in the system font, on the info colours.
void PaintTip(HWND tip) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(tip, &paint);
  RECT client{};
  GetClientRect(tip, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_INFOBK));
  WCHAR text[kToolTextLimit] = {};
  const int length = GetWindowTextW(tip, text, static_cast<int>(kToolTextLimit));
  // The old font goes back before EndPaint, so that the device context is not returned with this
  // one still selected.
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  RECT inside{client.left + 3, client.top + 1, client.right - 3, client.bottom - 1};
  // DT_NOPREFIX keeps an ampersand in the text as a character instead of turning it into an
  // underline.
  DrawTextW(dc, text, length, &inside, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  EndPaint(tip, &paint);
}

// Works in two steps: the messages in the first switch need no tool, those in the second carry a
// TTTOOLINFOW in lParam, which is checked and looked up once for them all.
LRESULT HandleTooltip(HWND tip, TooltipState& state, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case TTM_ACTIVATE:
      state.active = w != FALSE;
      state.shown = state.active;
      Refresh(tip, state);
      return 0;
    case TTM_POP:
      // Leaves active alone; the tip returns only with the next TTM_ACTIVATE, or through tracking.
      state.shown = false;
      Refresh(tip, state);
      return 0;
    case TTM_SETDELAYTIME:
      // The low word is read as signed, so 0xFFFF arrives as -1 and means a reset.
      SetDelay(state, w, static_cast<short>(LOWORD(l)));
      return 0;
    case TTM_GETDELAYTIME:
      return w == TTDT_INITIAL ? state.initial : w == TTDT_AUTOPOP ? state.autoPop : w == TTDT_RESHOW ? state.reshow : 0;
    case TTM_GETTOOLCOUNT:
      return static_cast<LRESULT>(state.tools.size());
    case TTM_TRACKPOSITION:
      // Signed words, because screen coordinates left of or above the primary monitor are
      // negative.
      state.trackPosition = POINT{static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
      Refresh(tip, state);
      return 0;
    case TTM_SETMAXTIPWIDTH: {
      const int before = state.maxWidth;
      // Zero and negative widths are all stored as -1, no limit; the answer is the width before
      // the change.
      state.maxWidth = static_cast<int>(l) > 0 ? static_cast<int>(l) : -1;
      Refresh(tip, state);
      return before;
    }
    case TTM_GETMAXTIPWIDTH:
      return state.maxWidth;
  }
  const TTTOOLINFOW* info = ToolInfo(l);
  if (!info) return FALSE;
  Tool* tool = FindTool(state, *info);
  switch (message) {
    case TTM_ADDTOOLW:
      // Adding a tool that is already there overwrites it instead of making a duplicate, so the
      // window and id stay unique.
      if (!tool) tool = &state.tools.emplace_back();
      Store(*tool, *info);
      Refresh(tip, state);
      return TRUE;
    case TTM_TRACKACTIVATE:
      if (w != FALSE) {
        if (!tool || !(tool->flags & TTF_TRACK)) return 0;
        ++state.trackActivations;
        state.tracking = true;
        state.trackWindow = tool->window;
        state.trackId = tool->id;
      } else if (state.tracking && info->hwnd == state.trackWindow && info->uId == state.trackId) {
        // Only the tool being tracked can end the tracking; a deactivation that names another one
        // changes nothing.
        state.tracking = false;
      }
      Refresh(tip, state);
      return 0;
    case TTM_DELTOOLW:
      // Must come before the erase, while tool still points at the entry. Without it, a tool added
      // later with the same window and id would be tracked at once.
      if (tool && state.tracking && tool->window == state.trackWindow && tool->id == state.trackId)
        state.tracking = false;
      if (tool) std::erase_if(state.tools, [&](const Tool& t) { return &t == tool; });
      Refresh(tip, state);
      return 0;
    case TTM_GETTOOLINFOW:
      if (!tool) return FALSE;
      // The same structure is question and answer, so the const that ToolInfo put on it is taken
      // off here.
      Fill(*tool, const_cast<TTTOOLINFOW*>(info));
      return TRUE;
    case TTM_SETTOOLINFOW:
      if (tool) Store(*tool, *info);
      Refresh(tip, state);
      return 0;
    case TTM_NEWTOOLRECTW:
      if (tool) tool->rect = info->rect;
      return 0;
    case TTM_UPDATETIPTEXTW:
      // Only the text changes. If it becomes empty, Refresh moves on to the next tool that has
      // one, or hides the tip.
      if (tool) tool->text = TextOf(info->lpszText);
      Refresh(tip, state);
      return 0;
  }
  return FALSE;
}

}  // namespace tooltip_detail
}  // namespace ks::ui

// Answers FALSE and leaves the output untouched for a null pointer, a dead window, a window of
// another class or a tooltip without state.
BOOL GetTooltipTrackState(HWND tip, TooltipTrackState* out) {
  if (!out || !IsWindow(tip)) return FALSE;
  WCHAR name[32] = {};
  GetClassNameW(tip, name, 32);
  // The class is checked before StateOf, since in another class the same slot would not hold a
  // TooltipState.
  if (ks::WView(name) != ks::wstring_view(TOOLTIPS_CLASSW)) return FALSE;
  const ks::ui::tooltip_detail::TooltipState* state = ks::ui::tooltip_detail::StateOf(tip);
  if (!state) return FALSE;
  const ks::ui::tooltip_detail::Tool* tracked = ks::ui::tooltip_detail::TrackedTool(*state);
  // True only if the tracked tool exists and has a text, the same test Refresh makes. The fields
  // below are filled in either way and may describe an earlier tracking.
  out->tracking = tracked && !tracked->text.empty() ? TRUE : FALSE;
  out->toolId = state->trackId;
  out->position = state->trackPosition;
  out->maxWidth = state->maxWidth;
  out->activations = state->trackActivations;
  return TRUE;
}

namespace ks::ui {

LRESULT TooltipProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  using namespace tooltip_detail;
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(window, kExtraTooltip, reinterpret_cast<LONG_PTR>(new TooltipState));
      return TRUE;
    case WM_NCDESTROY:
      delete StateOf(window);
      // Cleared after the delete, so that a later message finds null and goes to DefWindowProcW
      // rather than to freed memory.
      SetWindowLongPtrW(window, kExtraTooltip, 0);
      return 0;
    case WM_MOUSEACTIVATE:
      // A click on the tip must not take the activation from the window the user works in.
      return MA_NOACTIVATE;
    case WM_PAINT:
      PaintTip(window);
      return 0;
  }
  // Only the tooltip's own message range reaches HandleTooltip; with no state, these messages fall
  // to the default too.
  if (message >= WM_USER && message <= TTM_UPDATETIPTEXTW)
    if (TooltipState* state = StateOf(window)) return HandleTooltip(window, *state, message, w, l);
  return DefWindowProcW(window, message, w, l);
}

}  // namespace ks::ui
