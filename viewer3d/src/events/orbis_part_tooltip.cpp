// The part-name tooltip: its window, its one tool and the two timer steps.
#include "viewer3d/src/events/orbis_part_tooltip.h"

#include <algorithm>

#include "platform/ui/common_controls.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace orbis3d {

// Runs the tip as a chain of two timers on the control's window. A mouse move restarts the hover
// step, which picks a name into text_ and arms the show step, which hands that text to the tool
// and activates it. Both steps compare the real pointer with the host's stored position, so a
// timer left over from an earlier rest does nothing once the pointer has moved.
OrbisPartTooltip::OrbisPartTooltip(OrbisPartTooltipHost& host) : host_(host) {}

OrbisPartTooltip::~OrbisPartTooltip() { Destroy(); }

void OrbisPartTooltip::SetEnabled(bool on) {
  enabled_ = on;
  // If no window can be made yet, enabled_ stays set and the steps return early until a later
  // Create succeeds.
  if (on) Create();
}

bool OrbisPartTooltip::Create() {
  if (window_) return true;
  HWND owner = host_.TooltipOwner();
  if (!owner) return false;
  window_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, nullptr,
                            nullptr);
  if (!window_) return false;
  owner_ = owner;
  SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const ks::wstring_view first(kFirstText);
  std::fill(text_.begin(), text_.end(), u'\0');
  std::copy(first.begin(), first.end(), text_.begin());
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // Lets the tooltip subclass the owner and see its mouse messages without the control relaying
  // them.
  tool.uFlags = TTF_SUBCLASS;
  tool.hwnd = owner_;
  // The owner handle and id 0 together identify the tool; Update and Destroy must use the same
  // pair.
  tool.uId = 0;
  GetClientRect(owner_, &tool.rect);
  tool.lpszText = text_.data();
  SendMessageW(window_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(window_, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELONG(kInitialDelayMs, 0));
  SendMessageW(window_, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELONG(kAutoPopDelayMs, 0));
  return true;
}

void OrbisPartTooltip::Destroy() {
  if (!window_) return;
  // Windows destroys owned windows with their owner, so the handle may already be dead; then just
  // the fields are reset.
  if (IsWindow(window_)) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = owner_;
    tool.uId = 0;
    SendMessageW(window_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    DestroyWindow(window_);
  }
  window_ = nullptr;
  owner_ = nullptr;
  shown_ = false;
}

void OrbisPartTooltip::Update() {
  if (!window_) return;
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = owner_;
  tool.uId = 0;
  // Fetching the tool first keeps its flags, since setting it writes the whole structure back.
  if (!SendMessageW(window_, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) return;
  tool.lpszText = text_.data();
  GetClientRect(owner_, &tool.rect);
  SendMessageW(window_, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool));
}

void OrbisPartTooltip::OnMouseMove() {
  KillStep(kHoverOffset);
  if (host_.PointerBusy()) {
    Deactivate();
    return;
  }
  ArmHover();
}

void OrbisPartTooltip::ArmHover(UINT delayMs) {
  HWND owner = host_.TooltipOwner();
  if (owner) SetTimer(owner, host_.TimerBase() + kHoverOffset, delayMs, nullptr);
}

void OrbisPartTooltip::HoverStep() {
  // Windows timers repeat until killed, so each step first ends its own.
  KillStep(kHoverOffset);
  if (!window_ || !enabled_ || !PointerStill() || host_.PointerBusy()) return;
  if (host_.Spinning()) {
    Deactivate();
    return;
  }
  const ks::wstring before(Text());
  std::fill(text_.begin(), text_.end(), u'\0');
  const POINT at = host_.LastMousePosition();
  RECT client{};
  GetClientRect(owner_, &client);
  // Flips y to a lower-left origin: in a client area 600 high, y 100 becomes 500.
  const ks::wstring name = host_.PickPartName(at.x, (client.bottom - client.top) - at.y);
  // At most 50 characters go into the zeroed 51-element array, so a terminator always remains.
  std::copy_n(name.begin(), std::min(name.size(), kMaxName), text_.begin());
  if (text_[0] == u'\0') {
    Deactivate();
    shown_ = false;
    return;
  }
  // The same name while shown_ is set arms nothing.
  if (shown_ && before == Text()) return;
  SetTimer(owner_, host_.TimerBase() + kShowOffset, kShowDelayMs, nullptr);
  shown_ = !shown_;
}

void OrbisPartTooltip::ShowStep() {
  KillStep(kShowOffset);
  if (!window_ || !PointerStill()) return;
  Update();
  SendMessageW(window_, TTM_ACTIVATE, TRUE, 0);
}

void OrbisPartTooltip::Deactivate() {
  if (window_) SendMessageW(window_, TTM_ACTIVATE, FALSE, 0);
}

// Needs an exact match: stored (100, 80) against (101, 80) counts as moved, and so does any failed
// query.
bool OrbisPartTooltip::PointerStill() {
  POINT pointer{};
  if (!owner_ || !GetCursorPos(&pointer) || !ScreenToClient(owner_, &pointer)) return false;
  const POINT stored = host_.LastMousePosition();
  return pointer.x == stored.x && pointer.y == stored.y;
}

void OrbisPartTooltip::KillStep(UINT_PTR offset) {
  HWND owner = host_.TooltipOwner();
  if (owner) KillTimer(owner, host_.TimerBase() + offset);
}

}  // namespace orbis3d
