/*
 * Drives a tracking tooltip window through messages. The text is stored at once, the window is
 * made by the first Show, and a later text change rebuilds it through CreateTip. ToolOf describes
 * the tool for each message; the parent window and tool id together identify it, so adding,
 * activating and deleting must pass the same pair.
 */
#include "markups/src/ombra_xtext.h"

#include "markups/src/module_state.h"
#include "platform/com/com_guard.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ombra {
namespace {

TTTOOLINFOW ToolOf(HWND parent, int id, LPWSTR text) {
  TTTOOLINFOW info{};
  info.cbSize = static_cast<UINT>(sizeof(TTTOOLINFOW));  // 44 bytes on 32-bit Windows
  info.uFlags = TTF_TRACK | TTF_CENTERTIP;
  info.hwnd = parent;
  info.uId = static_cast<UINT_PTR>(id);
  info.lpszText = text;
  return info;
}

}  // namespace

Ombra_XText::Ombra_XText(HWND parent, ks::wstring_view text)
    : parent_(parent), toolId_(++Module().xtextToolCounter), text_(text) {}

Ombra_XText::~Ombra_XText() { DestroyTip(); }

ks::wstring Ombra_XText::DisplayForm(ks::wstring_view text) {
  // 1023 characters are shown whole; 1024 become the first 1023 plus the five of "(...)", 1028 in
  // all.
  if (text.size() < kShownLimit) return ks::wstring(text);
  return ks::wstring(text.substr(0, kShownLimit - 1)) + u"(...)";
}

// The window waits for the first show (most extra texts are never shown);
// a window already made takes the new text at once.
void Ombra_XText::SetText(ks::wstring_view text) {
  text_ = ks::wstring(text);
  if (!text_.empty() && tooltip_) {
    // CreateTip destroys the old window and clears shown_ on the way, so the state is read first
    // and the balloon is shown again afterwards.
    const bool wasShown = shown_;
    CreateTip(DisplayForm(text_));
    if (wasShown) Show(true);
  }
}

BSTR Ombra_XText::GetText() const { return ks::NewBstr(text_); }

void Ombra_XText::DestroyTip() {
  if (!tooltip_) return;
  TTTOOLINFOW info = ToolOf(parent_, toolId_, nullptr);
  SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  DestroyWindow(tooltip_);
  tooltip_ = nullptr;
  shown_ = false;
}

bool Ombra_XText::CreateTip(const ks::wstring& display) {
  DestroyTip();
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_BALLOON,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent_, nullptr, nullptr,
                             nullptr);
  if (!tooltip_) return false;
  SetWindowPos(tooltip_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  display_ = display;
  TTTOOLINFOW info = ToolOf(parent_, toolId_, display_.data());
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  // A maximum width makes the tooltip break long text into several lines instead of one wide one.
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
  return true;
}

bool Ombra_XText::ShowAt(int x, int y) {
  anchorX_ = x;
  anchorY_ = y;
  Show(true);
  return true;
}

void Ombra_XText::Show(bool show) {
  if (shown_ == show) return;
  // If the window can't be made, shown_ stays false and the next Show(true) tries again.
  if (!tooltip_ && !CreateTip(DisplayForm(text_))) return;
  if (text_.empty()) return;
  POINT at{anchorX_, anchorY_};
  if (parent_) ClientToScreen(parent_, &at);
  // The position is sent before the activation, so the balloon appears at its anchor. Each screen
  // coordinate travels as its low 16 bits: -5 goes as 0xFFFB.
  SendMessageW(tooltip_, TTM_TRACKPOSITION, 0, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
  TTTOOLINFOW info = ToolOf(parent_, toolId_, nullptr);
  SendMessageW(tooltip_, TTM_TRACKACTIVATE, show ? TRUE : FALSE, reinterpret_cast<LPARAM>(&info));
  shown_ = show;
}

}  // namespace ombra
