// The shortcut bar and its caption strip: items, selection, the expand
// button's menu, images, and the two windows' procedures.
#include <algorithm>

#include "platform/ui/cursor_icon.h"
#include "platform/ui/input_state.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/src/controls/controls.h"
#include "platform/ui/src/controls/shortcut_bar_internals.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui {

// Models a bar of items on top of a window and keeps the two in step. The window procedure creates
// the model at WM_NCCREATE and stores a shared pointer to it in the window's extra bytes;
// ShortcutBarOf hands out further owners, so a model can outlive its window. Adding, removing,
// selecting or resizing runs LayOut, which computes the rectangles that hit testing and painting
// read and puts the selected item's client window in place. Changes of look alone just call for a
// repaint. Clicks go through HitTest to Select, or through the expand button to a menu that ends
// in Select too.
ShortcutBarEvents::~ShortcutBarEvents() = default;
// The default handlers leave the cancel flag as the callers set it, false, so a selection or the
// expand menu goes ahead unless an override stops it.
void ShortcutBarEvents::OnSelectedChanging(ShortcutBarItem&, bool&) {}
void ShortcutBarEvents::OnSelectedChanged(ShortcutBarItem&) {}
void ShortcutBarEvents::OnExpandButtonDown(bool&) {}
void ShortcutBarEvents::OnMouseUp(int, int, int, int) {}

// ---- items

ShortcutBarItem::ShortcutBarItem(Passkey, ShortcutBar& bar, int id, ks::wstring caption, HWND client)
    : bar_(&bar), id_(id), caption_(std::move(caption)) {
  // Goes through the setter so the window is hidden and its parent recorded. The item is not in
  // the bar's list yet, which is why Add lays out again after storing it.
  SetClientWindow(client);
}

void ShortcutBarItem::SetCaption(ks::wstring caption) {
  caption_ = std::move(caption);
  if (bar_) ShortcutBarInternals::Repaint(*bar_);
}

// The previous window is hidden and given back to the parent it had when it was attached. A handle
// that is no longer a window counts as null and leaves the item without a client.
void ShortcutBarItem::SetClientWindow(HWND window) {
  if (window == client_) return;
  if (client_ && IsWindow(client_)) {
    ShowWindow(client_, SW_HIDE);
    SetParent(client_, clientParent_);
  }
  client_ = window && IsWindow(window) ? window : nullptr;
  // Read before LayOut can move the window under the bar; read later, it would name the bar itself
  // and the original parent would be lost.
  clientParent_ = client_ ? GetParent(client_) : nullptr;
  if (client_) ShowWindow(client_, SW_HIDE);
  if (bar_) ShortcutBarInternals::LayOut(*bar_);
}

void ShortcutBarItem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (bar_) ShortcutBarInternals::Repaint(*bar_);
}

bool ShortcutBarItem::Selected() const { return bar_ && bar_->Selected().get() == this; }

// Keeps a copy of the icon's pixels, so painting does not need the handle again. A null icon
// clears them, and painting falls back to the bar's image for the item's id. If no picture is
// found, the old icon stays and the result is false.
bool ShortcutBarItem::SetIcon(HICON icon) {
  if (!icon) {
    iconPixels_.clear();
  } else {
    const CursorPicture* picture = CursorPictureOf(icon);
    if (!picture) return false;
    iconWidth_ = picture->width;
    iconHeight_ = picture->height;
    iconPixels_ = picture->pixels;
  }
  if (bar_) ShortcutBarInternals::Repaint(*bar_);
  return true;
}

// Counts from 1, matching ShortcutBar::Item; 0 means the item is in no bar.
int ShortcutBarItem::Index() const {
  if (!bar_) return 0;
  const auto& items = bar_->Items();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].get() == this) return static_cast<int>(i + 1);
  return 0;
}

// ---- the bar

std::shared_ptr<ShortcutBar> ShortcutBarInternals::CreateBar(HWND window) {
  return std::make_shared<ShortcutBar>(ShortcutBar::Passkey{}, window);
}

ShortcutBar::ShortcutBar(Passkey, HWND window) : window_(window), images_(std::make_unique<Images>()) {}

ShortcutBar::~ShortcutBar() { ShortcutBarInternals::Detach(*this); }

std::shared_ptr<ShortcutBarItem> ShortcutBar::Add(int id, ks::wstring caption, HWND client) {
  auto item = std::make_shared<ShortcutBarItem>(ShortcutBarItem::Passkey{}, *this, id, std::move(caption), client);
  items_.push_back(item);
  ShortcutBarInternals::LayOut(*this);
  return item;
}

// Does nothing for an item that is not in this bar.
void ShortcutBar::Remove(const ShortcutBarItem& item) {
  auto found = std::find_if(items_.begin(), items_.end(), [&](const auto& i) { return i.get() == &item; });
  if (found == items_.end()) return;
  // This extra reference keeps the item alive past the erase, since the list may have held the
  // last one and the steps below still use it.
  std::shared_ptr<ShortcutBarItem> removed = *found;
  items_.erase(found);
  // Must run before the bar pointer and the item are let go: it hides the client window and
  // returns it to its former parent.
  removed->SetClientWindow(nullptr);
  removed->bar_ = nullptr;
  removed->bounds_ = {0, 0, 0, 0};
  ShortcutBarInternals::LayOut(*this);
}

std::shared_ptr<ShortcutBarItem> ShortcutBar::Item(size_t index) const {
  return index >= 1 && index <= items_.size() ? items_[index - 1] : nullptr;
}

std::shared_ptr<ShortcutBarItem> ShortcutBar::Find(int id) const {
  for (const auto& item : items_)
    if (item->Id() == id) return item;
  return nullptr;
}

// Null clears the selection without raising events. An item of another bar is refused, and
// choosing the current item again succeeds silently. Otherwise the changing event may veto, and
// the changed event comes after the layout, so its handler finds the new client window already
// shown.
bool ShortcutBar::Select(const std::shared_ptr<ShortcutBarItem>& item) {
  if (item && item->Bar() != this) return false;
  std::shared_ptr<ShortcutBarItem> current = selected_.lock();
  if (item == current) return true;
  // An event handler may drop the last outside reference to the bar; this one keeps it alive to
  // the end of the call. It requires the bar to be owned by a shared_ptr, as CreateBar arranges.
  std::shared_ptr<ShortcutBar> keep = shared_from_this();
  if (item && events_) {
    bool cancel = false;
    events_->OnSelectedChanging(*item, cancel);
    if (cancel) return false;
  }
  selected_ = item;
  ShortcutBarInternals::LayOut(*this);
  if (item && events_) events_->OnSelectedChanged(*item);
  return true;
}

void ShortcutBar::SetExpandedCount(int count) {
  // Just the lower bound is applied here. LayOut limits the count to the items present, so a count
  // of 5 set on a bar with 2 items takes full effect once more are added.
  expandedCount_ = std::max(0, count);
  ShortcutBarInternals::LayOut(*this);
}

bool ShortcutBar::SetImage(int itemId, int width, int height, const uint32_t* argb) {
  cairo_surface_t* surface = ImageSurfaceFromArgb(width, height, argb);
  if (!surface) return false;
  images_->Put(itemId, surface);
  ShortcutBarInternals::Repaint(*this);
  return true;
}

bool ShortcutBar::HasImage(int itemId, bool large) const { return images_->Has(itemId, large); }

void ShortcutBar::ClearImages() {
  images_->Clear();
  ShortcutBarInternals::Repaint(*this);
}

// Right and bottom edges are exclusive, so adjoining items never both match, and the empty
// rectangle given to items without room matches no point.
std::shared_ptr<ShortcutBarItem> ShortcutBar::HitTest(POINT at) const {
  for (const auto& item : items_) {
    const RECT& r = item->bounds_;
    if (at.x >= r.left && at.x < r.right && at.y >= r.top && at.y < r.bottom) return item;
  }
  return nullptr;
}

void ShortcutBarInternals::Repaint(ShortcutBar& bar) {
  if (bar.window_) InvalidateRect(bar.window_, nullptr, FALSE);
}

// The first items get full-width rows stacked directly above the strip and the rest get slots in
// it. With 5 items and an expanded count of 3, indexes 0 to 2 become rows, while 3 and 4 start at
// x = 2 and x = 2 + kShortcutStripSlot. What remains above the rows is the client area.
void ShortcutBarInternals::LayOut(ShortcutBar& bar) {
  RECT client{0, 0, 0, 0};
  if (bar.window_) GetClientRect(bar.window_, &client);
  const int width = client.right, height = client.bottom;
  const int expanded = std::min<int>(bar.expandedCount_, static_cast<int>(bar.items_.size()));
  const int stripTop = height - kShortcutStripHeight;
  const int rowsTop = stripTop - expanded * kShortcutItemHeight;
  // In a window too short for its rows, rowsTop goes negative; the client area then has height 0
  // rather than a negative one.
  bar.client_ = RECT{0, 0, width, std::max(0, rowsTop)};
  bar.expand_ = RECT{width - kShortcutExpandWidth - 2, stripTop + 4, width - 2, height - 4};
  for (size_t i = 0; i < bar.items_.size(); ++i) {
    ShortcutBarItem& item = *bar.items_[i];
    const int index = static_cast<int>(i);
    item.expanded_ = index < expanded;
    if (item.expanded_) {
      const int top = rowsTop + index * kShortcutItemHeight;
      item.bounds_ = RECT{0, top, width, top + kShortcutItemHeight};
    } else {
      const int left = 2 + (index - expanded) * kShortcutStripSlot;
      // A slot that would run into the expand button gets an empty rectangle. The item is then
      // neither painted nor hit, but the expand menu still lists it.
      const bool fits = left + kShortcutStripSlot <= bar.expand_.left;
      item.bounds_ = fits ? RECT{left, stripTop + 1, left + kShortcutStripSlot, height - 1} : RECT{0, 0, 0, 0};
    }
  }
  std::shared_ptr<ShortcutBarItem> selected = bar.selected_.lock();
  for (const auto& item : bar.items_) {
    HWND shown = item->ClientWindow();
    if (!shown || !IsWindow(shown)) continue;
    // With the bar's window gone there is nothing to host a client, so even the selected item's
    // window is hidden.
    if (item != selected || !bar.window_) {
      ShowWindow(shown, SW_HIDE);
      continue;
    }
    // The window is moved under the bar on first showing. The parent check spares a needless
    // SetParent on later layouts.
    if (GetParent(shown) != bar.window_) SetParent(shown, bar.window_);
    MoveWindow(shown, bar.client_.left, bar.client_.top, bar.client_.right - bar.client_.left,
               bar.client_.bottom - bar.client_.top, TRUE);
    ShowWindow(shown, SW_SHOWNA);
  }
  Repaint(bar);
}

// Separates the model from its window: client windows are hidden and handed back to their earlier
// parents, and rectangles are emptied. The items stay in the list, and with window_ null later
// calls skip repainting.
void ShortcutBarInternals::Detach(ShortcutBar& bar) {
  for (const auto& item : bar.items_) {
    HWND shown = item->ClientWindow();
    if (shown && IsWindow(shown)) {
      ShowWindow(shown, SW_HIDE);
      SetParent(shown, item->clientParent_);
    }
    item->bounds_ = {0, 0, 0, 0};
  }
  bar.window_ = nullptr;
}

void ShortcutBarInternals::ExpandButtonDown(ShortcutBar& bar) {
  std::shared_ptr<ShortcutBar> keep = bar.shared_from_this();
  bool cancel = false;
  if (bar.events_) bar.events_->OnExpandButtonDown(cancel);
  if (cancel) return;
  // Holds references rather than indexes, because the bar's list may change while the menu is
  // open. An item removed meanwhile has no bar any more, and Select refuses it.
  std::vector<std::shared_ptr<ShortcutBarItem>> collapsed;
  for (const auto& item : bar.items_)
    if (!item->Expanded()) collapsed.push_back(item);
  if (collapsed.empty()) return;
  HMENU menu = CreatePopupMenu();
  // Command ids are the position plus 1, since TrackPopupMenu with TPM_RETURNCMD returns 0 when
  // nothing is chosen. Of 5 items with 3 expanded, the last two get ids 1 and 2, and a result of 2
  // selects collapsed[1].
  for (size_t i = 0; i < collapsed.size(); ++i)
    AppendMenuW(menu, MF_STRING | (collapsed[i]->Enabled() ? MF_ENABLED : MF_GRAYED) |
                          (collapsed[i]->Selected() ? MF_CHECKED : 0),
                static_cast<UINT_PTR>(i + 1), collapsed[i]->Caption().c_str());
  POINT at{bar.expand_.left, bar.expand_.top};
  if (bar.window_) ClientToScreen(bar.window_, &at);
  const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD, at.x, at.y, 0, bar.window_, nullptr);
  DestroyMenu(menu);
  if (chosen > 0 && static_cast<size_t>(chosen) <= collapsed.size()) bar.Select(collapsed[chosen - 1]);
}

namespace {

constexpr int kShortcutHolderExtra = 0;

// A window's extra bytes can hold a plain pointer but not a shared_ptr, so the shared_ptr sits in
// this heap object. The window owns it from WM_NCCREATE to WM_NCDESTROY.
template <class Model>
struct ShortcutHolder {
  std::shared_ptr<Model> model;
};

// Trusts the caller on Model: the slot has no type of its own, so the window must belong to the
// matching class. Gives null before WM_NCCREATE and after WM_NCDESTROY.
template <class Model>
ShortcutHolder<Model>* ShortcutHolderOf(HWND window) {
  return reinterpret_cast<ShortcutHolder<Model>*>(GetWindowLongPtrW(window, kShortcutHolderExtra));
}

bool IsWindowOfClass(HWND window, ks::wstring_view name) {
  WCHAR found[32] = {};
  return IsWindow(window) && GetClassNameW(window, found, 32) && ks::wstring_view(found) == name;
}

// Adds 1 for Shift, 2 for Control and 4 for Alt, so Control with Shift gives 3. GetKeyState is
// negative while a key is down.
int ShortcutShiftState() {
  return (GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
         (GetKeyState(VK_MENU) < 0 ? 4 : 0);
}

}  // namespace

LRESULT ShortcutBarInternals::BarProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  using Holder = ShortcutHolder<ShortcutBar>;
  if (message == WM_NCCREATE) {
    SetWindowLongPtrW(window, kShortcutHolderExtra, reinterpret_cast<LONG_PTR>(new Holder{CreateBar(window)}));
    return DefWindowProcW(window, message, w, l);
  }
  Holder* holder = ShortcutHolderOf<ShortcutBar>(window);
  // Messages can arrive before WM_NCCREATE and after the holder is deleted; they get the default
  // handling.
  if (!holder) return DefWindowProcW(window, message, w, l);
  if (message == WM_NCDESTROY) {
    // The slot is cleared first, so a message sent while Detach moves child windows finds no
    // holder instead of a deleted one. The model is moved out beforehand and may live on with
    // other owners.
    SetWindowLongPtrW(window, kShortcutHolderExtra, 0);
    std::shared_ptr<ShortcutBar> bar = std::move(holder->model);
    delete holder;
    Detach(*bar);
    return DefWindowProcW(window, message, w, l);
  }
  // A handler run below may destroy the window and with it the holder; this reference keeps the
  // model valid until the message is done.
  std::shared_ptr<ShortcutBar> keep = holder->model;
  ShortcutBar& bar = *keep;
  // Decoded for every message, but meaningful just for the mouse ones, where it is a point in
  // client coordinates.
  const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  auto mouseUp = [&](int button) {
    if (bar.events_) bar.events_->OnMouseUp(button, ShortcutShiftState(), at.x, at.y);
    return 0;
  };
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      PaintBar(bar, dc);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      // Claims the background as erased, since PaintBar fills the whole client area; erasing first
      // would add flicker.
      return 1;
    case WM_SIZE:
      LayOut(bar);
      return 0;
    case WM_MOUSEMOVE:
      // Repaints just when the item under the pointer changes. Two points off the items both give
      // null, so moving between them costs nothing.
      if (bar.HitTest(at) != bar.hot_.lock()) {
        bar.hot_ = bar.HitTest(at);
        Repaint(bar);
      }
      return 0;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click; handling it alike keeps fast
    // clicking from losing every other press.
    case WM_LBUTTONDBLCLK: {
      const RECT& e = bar.expand_;
      if (at.x >= e.left && at.x < e.right && at.y >= e.top && at.y < e.bottom) {
        ExpandButtonDown(bar);
        return 0;
      }
      std::shared_ptr<ShortcutBarItem> hit = bar.HitTest(at);
      if (hit && hit->Enabled()) bar.Select(hit);
      return 0;
    }
    case WM_LBUTTONUP:
      return mouseUp(1);
    case WM_RBUTTONUP:
      return mouseUp(2);
    case WM_MBUTTONUP:
      return mouseUp(4);
  }
  return DefWindowProcW(window, message, w, l);
}

// The class check comes first because another class may keep something quite different in the same
// extra bytes.
std::shared_ptr<ShortcutBar> ShortcutBarOf(HWND window) {
  if (!IsWindowOfClass(window, kShortcutBarClass)) return nullptr;
  auto* holder = ShortcutHolderOf<ShortcutBar>(window);
  return holder ? holder->model : nullptr;
}

// ---- the caption strip

std::shared_ptr<ShortcutCaption> ShortcutBarInternals::CreateCaption(HWND window) {
  return std::make_shared<ShortcutCaption>(ShortcutCaption::Passkey{}, window);
}

ShortcutCaption::ShortcutCaption(Passkey, HWND window) : window_(window) {
  // A negative height asks for the character height, without internal leading.
  font_.lfHeight = -16;  // 12 points at 96 dots per inch
  font_.lfWeight = 700;
  const char16_t face[] = u"MS Shell Dlg";
  // The array's end includes the terminating zero, so the face name is copied complete with its
  // terminator.
  std::copy(std::begin(face), std::end(face), font_.lfFaceName);
}

void ShortcutCaption::SetText(ks::wstring text) {
  text_ = std::move(text);
  if (window_) InvalidateRect(window_, nullptr, FALSE);
}

void ShortcutCaption::SetFont(const LOGFONTW& font) {
  font_ = font;
  if (window_) InvalidateRect(window_, nullptr, FALSE);
}

LRESULT ShortcutBarInternals::CaptionProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  using Holder = ShortcutHolder<ShortcutCaption>;
  if (message == WM_NCCREATE) {
    SetWindowLongPtrW(window, kShortcutHolderExtra, reinterpret_cast<LONG_PTR>(new Holder{CreateCaption(window)}));
    return DefWindowProcW(window, message, w, l);
  }
  Holder* holder = ShortcutHolderOf<ShortcutCaption>(window);
  if (!holder) return DefWindowProcW(window, message, w, l);
  switch (message) {
    case WM_NCDESTROY:
      SetWindowLongPtrW(window, kShortcutHolderExtra, 0);
      // Other owners may still hold the model; with a null window, SetText and SetFont just store
      // their values.
      holder->model->window_ = nullptr;
      delete holder;
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      PaintCaption(*holder->model, dc);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
  }
  return DefWindowProcW(window, message, w, l);
}

std::shared_ptr<ShortcutCaption> ShortcutCaptionOf(HWND window) {
  if (!IsWindowOfClass(window, kShortcutCaptionClass)) return nullptr;
  auto* holder = ShortcutHolderOf<ShortcutCaption>(window);
  return holder ? holder->model : nullptr;
}

LRESULT ShortcutBarProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  return ShortcutBarInternals::BarProc(window, message, w, l);
}

LRESULT ShortcutCaptionProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  return ShortcutBarInternals::CaptionProc(window, message, w, l);
}

}  // namespace ks::ui
