// The tree control's hover tips: a cell's tooltip in a tooltip window
// after the pointer rests on the cell, gone when it leaves.
#include <algorithm>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/tree_control.h"
#include "platform/ui/window.h"

namespace ks::ui {
namespace tree_tip_detail {

// Shows one tooltip at a time for the cell under the pointer, driven by two timers. HoverTip
// remembers the cell and starts the delay, ShowTip then places the tip, and WatchTip polls the
// pointer until the tip has to go. HideTip ends any of these stages and clears the remembered
// cell, so it must run before a new cell is stored. The tooltip window is made at the first tip
// and reused afterwards.
constexpr UINT kRestDelay = 500;     // the tooltip's initial delay
constexpr UINT kWatchPeriod = 200;   // how often a shown tip looks where the pointer is
// 5000 / 200 gives 25; WatchTip counts before it compares, so the tip goes at the 25th tick at the
// latest.
constexpr int kShownTicks = 5000 / kWatchPeriod;
// The tooltip window finds its tool by window and id, so the messages below must all carry this
// same pair.
constexpr UINT_PTR kToolId = 1;

}  // namespace tree_tip_detail

// A tooltip of three dots is a marker: it shows the caption, and just when the cell cuts it off.
// Other texts, empty ones included, are returned unchanged.
ks::wstring TreeControl::TipText(TreeItem item, int column) {
  const ks::wstring tip = items_->CellToolTip(item, column);
  if (tip != u"...") return tip;
  const TreeItems::Node* node = items_->Find(item);
  if (!node || column >= node->CellCount()) return {};
  const ks::wstring& caption = node->At(column).caption;
  // These offsets must match where Paint starts the text, or the fit is judged wrongly.
  int left = ColumnLeft(column) + 4;
  if (column == 0)
    left = CheckLeft(*node) + (node->first.check ? kTreeIndent : 0) + (images_ && node->first.image >= 0 ? kTreeIndent : 0) + 2;
  // With a column right of 200, a content right of 150 and left 24, the room is 150 - 2 - 24 = 124
  // pixels, so a caption 130 wide counts as cut off.
  const int room = std::min(ColumnRight(column), static_cast<int>(ContentRect().right)) - 2 - left;
  HDC dc = GetDC(window_);
  // Measured in the font that Paint uses.
  HGDIOBJ old = SelectObject(dc, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(window_, dc);
  // A negative left means that the start of the text is outside the window, so the caption is
  // shown even if it would fit.
  return size.cx > room || left < 0 ? caption : ks::wstring();
}

// A move onto another cell hides the tip and waits for the pointer to rest.
void TreeControl::HoverTip(POINT at) {
  const TreeHit hit = HitTest(at.x, at.y);
  // The test of hit.item matters because an empty area can match the cleared tipItem_ of 0. Until
  // the tip is shown, moves within the cell just update where it will appear.
  if (hit.item == tipItem_ && hit.column == tipColumn_ && hit.item) {
    if (!tipShown_) tipAt_ = at;
    return;
  }
  HideTip();
  if (!hit.item || items_->CellToolTip(hit.item, hit.column).empty()) return;
  tipItem_ = hit.item;
  tipColumn_ = hit.column;
  tipAt_ = at;
  SetTimer(window_, kTreeTipTimer, tree_tip_detail::kRestDelay, nullptr);
}

void TreeControl::ShowTip() {
  // A window timer repeats until it is killed, and this one must fire once.
  KillTimer(window_, kTreeTipTimer);
  // The item may have been removed or moved during the delay, so both its handle and its place are
  // checked again.
  if (!items_->IsItem(tipItem_) || HitTest(tipAt_.x, tipAt_.y).item != tipItem_) return HideTip();
  ks::wstring text = TipText(tipItem_, tipColumn_);
  // The cell stays remembered, so further moves inside it do not start the delay again.
  if (text.empty()) return;
  if (!tip_) {
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0,
                           window_, nullptr, nullptr, nullptr);
    if (!tip_) return;
    // With tracking, the tip appears and moves on the messages sent below, and the absolute flag
    // makes it use the given position as it is.
    TTTOOLINFOW tool{sizeof tool, TTF_TRACK | TTF_ABSOLUTE, window_, tree_tip_detail::kToolId, RECT{}, nullptr, nullptr, 0, nullptr};
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  TTTOOLINFOW tool{sizeof tool, 0, window_, tree_tip_detail::kToolId, RECT{}, nullptr, text.data(), 0, nullptr};
  SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  // Placed 20 pixels lower to clear the pointer, then converted, since the track position is in
  // screen coordinates.
  POINT below{tipAt_.x, tipAt_.y + 20};
  ClientToScreen(window_, &below);
  SendMessageW(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(below.x, below.y));
  SendMessageW(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  tipShown_ = true;
  tipTicks_ = 0;
  SetTimer(window_, kTreeTipWatchTimer, tree_tip_detail::kWatchPeriod, nullptr);
}

// The pointer gone from the cell (or the window), or the tip shown long enough.
void TreeControl::WatchTip() {
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(window_, &at);
  const TreeHit hit = HitTest(at.x, at.y);
  if (++tipTicks_ >= tree_tip_detail::kShownTicks || hit.item != tipItem_ || hit.column != tipColumn_) HideTip();
}

// Also cancels a delay that is still running. The tooltip window is kept, and with the cell
// forgotten a later move over it starts afresh.
void TreeControl::HideTip() {
  if (!window_) return;
  KillTimer(window_, kTreeTipTimer);
  KillTimer(window_, kTreeTipWatchTimer);
  if (tip_ && tipShown_) {
    TTTOOLINFOW tool{sizeof tool, 0, window_, tree_tip_detail::kToolId, RECT{}, nullptr, nullptr, 0, nullptr};
    SendMessageW(tip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  }
  tipShown_ = false;
  tipItem_ = 0;
  tipColumn_ = -1;
}

}  // namespace ks::ui
