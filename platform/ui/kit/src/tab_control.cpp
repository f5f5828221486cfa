/*
 * Runs a tab strip window inside the control's window and offers it to COM clients. The strip
 * lives from WM_CREATE to WM_DESTROY, and methods that can't work without it answer E_UNEXPECTED
 * outside that span. The strip decides order and selection and carries bare TabItem pointers,
 * while items_ holds the references that keep those pointers valid, so both must change together.
 * A changed item comes back through Refresh to update the strip, and the strip's notifications go
 * out to the sinks as events.
 */
#include "platform/ui/kit/src/tab_control.h"

#include <algorithm>

#include "platform/com/com_guard.h"
#include "platform/ui/kit/kit_ids.h"
#include "platform/ui/kit/src/kit_colors.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/tab_strip.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace ks::ui::kit {

TabControl::TabControl() : events_(AddConnectionPoint(IidOf<_DKsTabControlEvents>())) {}

// Callers may still hold items, and each would keep a pointer to a dead control. After WM_DESTROY
// the list is already empty and this does nothing.
TabControl::~TabControl() { DetachAll(); }

const CLSID& TabControl::ControlClassId() const { return CLSID_KsTabStrip; }

const IID& TabControl::ControlEventsIid() const { return IidOf<_DKsTabControlEvents>(); }

bool TabControl::ProcessWindowMessage(HWND window, UINT message, WPARAM, LPARAM l, LRESULT* result) {
  switch (message) {
    case WM_CREATE: {
      RECT client{};
      GetClientRect(window, &client);
      strip_ = CreateWindowExW(0, KS_TABSTRIP_CLASS, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                               client.right, client.bottom, window, nullptr, nullptr, nullptr);
      // A result of -1 from WM_CREATE makes the creation of the control's window fail.
      if (!strip_) {
        *result = -1;
        return true;
      }
      // Enabled may have been set before there was a window; the kept flag is applied here.
      EnableWindow(strip_, enabled_ ? TRUE : FALSE);
      AddKitStrip(strip_);
      *result = 0;
      return true;
    }
    case WM_SIZE:
      // WM_SIZE packs the new client width in the low word and the height in the high word.
      if (strip_) MoveWindow(strip_, 0, 0, LOWORD(l), HIWORD(l), TRUE);
      *result = 0;
      return true;
    case WM_NOTIFY:
      if (const auto* header = reinterpret_cast<const NMHDR*>(l); header && header->hwndFrom == strip_) {
        OnNotify(*header);
        *result = 0;
        return true;
      }
      return false;
    case WM_DESTROY:
      // A parent gets WM_DESTROY before its children are destroyed, so the handle is still good
      // here; it must be used before it is cleared below.
      if (strip_) RemoveKitStrip(strip_);
      // The strip goes with the window: its items leave the control.
      DetachAll();
      strip_ = nullptr;
      return false;
  }
  return false;
}

void TabControl::OnNotify(const NMHDR& header) {
  const auto& note = reinterpret_cast<const NMTABSTRIP&>(header);
  ComPtr<TabControl> keep(this);  // a sink may let the control go
  if (header.code == TSN_SELCHANGE) {
    // An index without an item, such as -1 for no selection, gives null here and raises no event.
    if (TabItem* item = ItemAt(note.item))
      events_.FireDispatch(kKsTabEventSelectedChanged, {Variant(static_cast<IDispatch*>(item))});
  } else if (header.code == TSN_MOUSEUP) {
    events_.FireDispatch(kKsTabEventMouseUp, {Variant(static_cast<int16_t>(note.button)),
                                              Variant(static_cast<int16_t>(note.shift)),
                                              Variant(static_cast<int32_t>(note.point.x)),
                                              Variant(static_cast<int32_t>(note.point.y))});
  }
}

// Detaching comes before clearing because an item that a caller still holds outlives the list, and
// its owner pointer would otherwise dangle.
void TabControl::DetachAll() {
  for (const ComPtr<TabItem>& item : items_) item->Detach();
  items_.clear();
}

// Finds the item by asking the strip for its tag. The pointer carries no reference of its own:
// items_ keeps the object alive, so callers that hand it out must AddRef it.
TabItem* TabControl::ItemAt(int index) const {
  KSTABITEM read{};
  read.mask = TSIF_TAG;
  if (!strip_ || index < 0 || !SendMessageW(strip_, TSM_GETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&read)))
    return nullptr;
  return reinterpret_cast<TabItem*>(read.tag);
}

// Searches by position because items_ has no order to go by. It sends one message per item, and
// gives -1 for an item that isn't in the strip.
int TabControl::IndexOf(const TabItem* item) const {
  if (!strip_) return -1;
  const int count = static_cast<int>(SendMessageW(strip_, TSM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if (ItemAt(i) == item) return i;
  return -1;
}

int TabControl::Selected() const {
  return strip_ ? static_cast<int>(SendMessageW(strip_, TSM_GETCURSEL, 0, 0)) : -1;
}

void TabControl::Select(int index) {
  // An index of -1 clears the selection; TabItem::put_Selected relies on this.
  if (strip_) SendMessageW(strip_, TSM_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(index)), 0);
}

HICON TabControl::IconOf(LONG image) const {
  auto found = images_.find(image);
  // An image index with no icon added yet gives null; AddIcon refreshes the items using it once
  // the icon comes.
  return found != images_.end() ? found->second : nullptr;
}

// Sends all the shown values again, whichever changed. The tag is left out of the mask so that the
// strip keeps its link to the item.
void TabControl::Refresh(const TabItem* item) {
  const int index = IndexOf(item);
  if (index < 0) return;
  KSTABITEM values{};
  values.mask = TSIF_TEXT | TSIF_ICON | TSIF_WINDOW | TSIF_CLOSABLE;
  // The strip gets a pointer to the item's own text, which stays valid for the length of the call.
  values.text = const_cast<LPWSTR>(item->Caption().c_str());
  values.icon = IconOf(item->Image());
  values.window = item->Window();
  values.closable = item->IsClosable() ? TRUE : FALSE;
  SendMessageW(strip_, TSM_SETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&values));
}

HRESULT TabControl::InsertItem(LONG index, BSTR caption, LONGLONG window, LONG image, IKsTabItem** item) {
  if (item) *item = nullptr;
  if (!strip_) return E_UNEXPECTED;
  return Guarded([&] {
    ComPtr<TabItem> made = MakeComObject<TabItem>();
    made->Set(wstring(BstrView(caption)), reinterpret_cast<HWND>(window), image);
    KSTABITEM values{};
    // Closable isn't sent, since a new item starts out not closable; put_Closable sends it later
    // through Refresh.
    values.mask = TSIF_TEXT | TSIF_ICON | TSIF_WINDOW | TSIF_TAG;
    values.text = const_cast<LPWSTR>(made->Caption().c_str());
    values.icon = IconOf(image);
    values.window = made->Window();
    values.tag = reinterpret_cast<LPARAM>(made.Get());
    // A negative index inserts at the front: -1 becomes 0.
    const WPARAM at = index < 0 ? 0 : static_cast<WPARAM>(index);
    if (SendMessageW(strip_, TSM_INSERTITEM, at, reinterpret_cast<LPARAM>(&values)) < 0) return E_FAIL;
    // The owner is set only once the strip has taken the item, so a refused item never points at
    // this control.
    made->Attach(this);
    items_.push_back(made);
    // The list holds its own reference by now, so this one can pass to the caller; without an out
    // parameter it is released on return.
    if (item) *item = made.Detach();
    return S_OK;
  });
}

HRESULT TabControl::RemoveItem(LONG index) {
  if (!strip_) return E_UNEXPECTED;
  // The item must be looked up before the deletion, as its tag goes with the strip's entry. The
  // list still holds it until the erase, which may free it.
  TabItem* item = ItemAt(index);
  if (!item) return E_INVALIDARG;
  SendMessageW(strip_, TSM_DELETEITEM, static_cast<WPARAM>(index), 0);
  item->Detach();
  std::erase_if(items_, [item](const ComPtr<TabItem>& held) { return held.Get() == item; });
  return S_OK;
}

HRESULT TabControl::RemoveAllItems() {
  if (!strip_) return E_UNEXPECTED;
  SendMessageW(strip_, TSM_DELETEALLITEMS, 0, 0);
  DetachAll();
  return S_OK;
}

HRESULT TabControl::get_ItemCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = strip_ ? static_cast<LONG>(SendMessageW(strip_, TSM_GETITEMCOUNT, 0, 0)) : 0;
  return S_OK;
}

HRESULT TabControl::get_Item(LONG index, IKsTabItem** item) {
  if (!item) return E_POINTER;
  *item = nullptr;
  if (!strip_) return E_UNEXPECTED;
  TabItem* found = ItemAt(index);
  if (!found) return E_INVALIDARG;
  found->AddRef();
  *item = found;
  return S_OK;
}

HRESULT TabControl::get_SelectedItem(IKsTabItem** item) {
  if (!item) return E_POINTER;
  *item = nullptr;
  if (!strip_) return E_UNEXPECTED;
  // No selection is not an error: Selected gives -1, ItemAt gives null, and the caller gets S_OK
  // with a null item. get_Item instead refuses an index without an item.
  if (TabItem* found = ItemAt(Selected())) {
    found->AddRef();
    *item = found;
  }
  return S_OK;
}

HRESULT TabControl::HitTest(LONG x, LONG y, IKsTabItem** item) {
  if (!item) return E_POINTER;
  *item = nullptr;
  if (!strip_) return E_UNEXPECTED;
  POINT point{x, y};
  // A point that hits no item ends as S_OK with a null item.
  const int index = static_cast<int>(SendMessageW(strip_, TSM_HITTEST, 0, reinterpret_cast<LPARAM>(&point)));
  if (TabItem* found = ItemAt(index)) {
    found->AddRef();
    *item = found;
  }
  return S_OK;
}

HRESULT TabControl::MoveItem(LONG from, LONG to) {
  if (!strip_) return E_UNEXPECTED;
  if (!ItemAt(from)) return E_INVALIDARG;
  // A negative target means the front. Only the strip's order changes, so items_ needs no update.
  SendMessageW(strip_, TSM_MOVEITEM, static_cast<WPARAM>(from), to < 0 ? 0 : to);
  return S_OK;
}

HRESULT TabControl::AddIcon(LONGLONG icon, LONG imageIndex) {
  // Stores the handle itself, not a copy, so the icon must stay alive while the control uses it.
  // Adding the same index again replaces the icon and updates the items that show it.
  images_[imageIndex] = reinterpret_cast<HICON>(icon);
  if (strip_)
    for (const ComPtr<TabItem>& item : items_)
      if (item->Image() == imageIndex) Refresh(item.Get());
  return S_OK;
}

HRESULT TabControl::get_hWnd(LONGLONG* window) {
  // Gives the inner strip's window, not the control's own, and 0 while there is no strip.
  if (!window) return E_POINTER;
  *window = reinterpret_cast<LONGLONG>(strip_);
  return S_OK;
}

HRESULT TabControl::get_Enabled(VARIANT_BOOL* enabled) {
  if (!enabled) return E_POINTER;
  *enabled = ToVariantBool(enabled_);
  return S_OK;
}

HRESULT TabControl::put_Enabled(VARIANT_BOOL enabled) {
  enabled_ = enabled != VARIANT_FALSE;
  if (strip_) EnableWindow(strip_, enabled_ ? TRUE : FALSE);
  return S_OK;
}

HRESULT TabControl::get_Margin(LONG set, LONG side, LONG* pixels) {
  if (!pixels) return E_POINTER;
  if (!strip_) return E_UNEXPECTED;
  RECT margins{};
  // The check on side keeps the array index below in range; the side constants must run from 0 to
  // 3 in the order left, top, right, bottom.
  if (side < kKsTabSideLeft || side > kKsTabSideBottom ||
      !SendMessageW(strip_, TSM_GETMARGINS, static_cast<WPARAM>(set), reinterpret_cast<LPARAM>(&margins)))
    return E_INVALIDARG;
  const LONG sides[] = {margins.left, margins.top, margins.right, margins.bottom};
  *pixels = sides[side];
  return S_OK;
}

HRESULT TabControl::put_Margin(LONG set, LONG side, LONG pixels) {
  if (!strip_) return E_UNEXPECTED;
  RECT margins{};
  if (side < kKsTabSideLeft || side > kKsTabSideBottom || pixels < 0 ||
      !SendMessageW(strip_, TSM_GETMARGINS, static_cast<WPARAM>(set), reinterpret_cast<LPARAM>(&margins)))
    return E_INVALIDARG;
  // All four margins are read, one is changed through its pointer and the whole set is written
  // back, so the other three keep their values.
  LONG* sides[] = {&margins.left, &margins.top, &margins.right, &margins.bottom};
  *sides[side] = pixels;
  SendMessageW(strip_, TSM_SETMARGINS, static_cast<WPARAM>(set), reinterpret_cast<LPARAM>(&margins));
  return S_OK;
}

HRESULT TabControl::get_HeaderHeight(LONG* pixels) {
  if (!pixels) return E_POINTER;
  if (!strip_) return E_UNEXPECTED;
  *pixels = static_cast<LONG>(SendMessageW(strip_, TSM_GETHEADERHEIGHT, 0, 0));
  return S_OK;
}

}  // namespace ks::ui::kit
