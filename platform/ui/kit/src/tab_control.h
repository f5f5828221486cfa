// The kit's tab strip control: an ActiveX control whose window holds one
// tab strip of the window layer (platform/ui/tab_strip.h) filling it; the
// strip's items carry their TabItem objects as their tags.
#pragma once

#include <map>
#include <vector>

#include "platform/com/activex_control.h"
#include "platform/com/comobject.h"
#include "platform/ui/kit/itab_control.h"
#include "platform/ui/kit/src/tab_item.h"

namespace ks::ui::kit {

class TabControl final : public ComObject<TabControl, Dual<IKsTabControl>, ActiveXControl> {
 public:
  TabControl();
  ~TabControl();

  HRESULT STDMETHODCALLTYPE InsertItem(LONG index, BSTR caption, LONGLONG window, LONG image,
                                       IKsTabItem** item) override;
  HRESULT STDMETHODCALLTYPE RemoveItem(LONG index) override;
  HRESULT STDMETHODCALLTYPE RemoveAllItems() override;
  HRESULT STDMETHODCALLTYPE get_ItemCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IKsTabItem** item) override;
  HRESULT STDMETHODCALLTYPE get_SelectedItem(IKsTabItem** item) override;
  HRESULT STDMETHODCALLTYPE HitTest(LONG x, LONG y, IKsTabItem** item) override;
  HRESULT STDMETHODCALLTYPE MoveItem(LONG from, LONG to) override;
  HRESULT STDMETHODCALLTYPE AddIcon(LONGLONG icon, LONG imageIndex) override;
  HRESULT STDMETHODCALLTYPE get_hWnd(LONGLONG* window) override;
  HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL* enabled) override;
  HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL enabled) override;
  HRESULT STDMETHODCALLTYPE get_Margin(LONG set, LONG side, LONG* pixels) override;
  HRESULT STDMETHODCALLTYPE put_Margin(LONG set, LONG side, LONG pixels) override;
  HRESULT STDMETHODCALLTYPE get_HeaderHeight(LONG* pixels) override;

  // For the items: their position (-1 when not in the strip), the
  // selection, and the strip's copy of an item's values.
  int IndexOf(const TabItem* item) const;
  int Selected() const;
  void Select(int index);
  void Refresh(const TabItem* item);

 protected:
  const CLSID& ControlClassId() const override;
  const IID& ControlEventsIid() const override;
  bool ProcessWindowMessage(HWND window, UINT message, WPARAM w, LPARAM l, LRESULT* result) override;

 private:
  TabItem* ItemAt(int index) const;
  HICON IconOf(LONG image) const;
  void OnNotify(const NMHDR& header);
  void DetachAll();

  ConnectionPoint& events_;
  HWND strip_ = nullptr;
  bool enabled_ = true;
  std::vector<ComPtr<TabItem>> items_;  // in no order: the strip keeps the order
  std::map<LONG, HICON> images_;
};

}  // namespace ks::ui::kit
