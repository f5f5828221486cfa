// The tab strip control of the kit ("KsTabStrip"): the ActiveX face of
// the window layer's tab strip (platform/ui/tab_strip.h), for hosts that
// drive it through automation, and the kit's global settings.
//
//   hostWindow->CreateControl(kKsTabStripName, host, nullptr);    // ax_host_window.h
//   ks::ComPtr<IKsTabControl> tabs;  hostWindow->QueryControl(ks::IidOf<IKsTabControl>(), tabs.PutVoid());
//   ks::ComPtr<IKsTabItem> item;
//   tabs->InsertItem(0, caption, reinterpret_cast<LONGLONG>(pane), -1, item.Put());
//   item->put_Tag(ks::Variant(15L));
//   item->put_Selected(VARIANT_TRUE);     // shows `pane` in the strip's client area
//
// Window and icon handles travel as 64-bit integers. Items are objects of
// their own: an item removed from the strip keeps its values and answers
// -1 for its Index, and its Selected stays false. Images are icons the
// host adds to the control's image list under an index of its choice
// (AddIcon); an item's Image names one (-1: none). SelectedChanged is
// raised when the user selects a tab, not when a program does; MouseUp
// when a mouse button is released over the strip (Button 1 left, 2 right,
// 4 middle; Shift 1 Shift, 2 Ctrl; x and y in the control's pixels).
// Members that need the strip answer E_UNEXPECTED while the control is not
// active in place (it has no window).
#pragma once

#include "platform/com/com.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/ole_control.h"

struct IKsTabItem;

enum KsTabDispId : DISPID {
  kKsTabInsertItem = 1,
  kKsTabRemoveItem = 2,
  kKsTabRemoveAllItems = 3,
  kKsTabItemCount = 4,
  kKsTabItem = 5,
  kKsTabSelectedItem = 6,
  kKsTabHitTest = 7,
  kKsTabMoveItem = 8,
  kKsTabAddIcon = 9,
  kKsTabHwnd = 10,
  kKsTabEnabled = 11,
  kKsTabMargin = 12,
  kKsTabHeaderHeight = 13,

  kKsTabItemCaption = 1,
  kKsTabItemTag = 2,
  kKsTabItemImage = 3,
  kKsTabItemSelected = 4,
  kKsTabItemClosable = 5,
  kKsTabItemHandle = 6,
  kKsTabItemIndex = 7,

  kKsTabSettingsColor = 1,

  kKsTabEventSelectedChanged = 1,
  kKsTabEventMouseUp = -607,
};

// The margin sets of Margin (as the strip's TSMARGIN_ values) and their sides.
enum KsTabMarginSet : LONG { kKsTabMarginHeader = 0, kKsTabMarginButton = 1, kKsTabMarginClient = 2 };
enum KsTabMarginSide : LONG { kKsTabSideLeft = 0, kKsTabSideTop = 1, kKsTabSideRight = 2, kKsTabSideBottom = 3 };

struct IKsTabControl : IDispatch {
  // A new item at `index` (past the end: last), not selected.
  virtual HRESULT STDMETHODCALLTYPE InsertItem(LONG index, BSTR caption, LONGLONG window, LONG image,
                                               IKsTabItem** item) = 0;
  // E_INVALIDARG for a position that holds no item.
  virtual HRESULT STDMETHODCALLTYPE RemoveItem(LONG index) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveAllItems() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ItemCount(LONG* count) = 0;
  // E_INVALIDARG for a position that holds no item.
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IKsTabItem** item) = 0;
  // Null when none is selected.
  virtual HRESULT STDMETHODCALLTYPE get_SelectedItem(IKsTabItem** item) = 0;
  // The item at (x, y) of the control; null over none.
  virtual HRESULT STDMETHODCALLTYPE HitTest(LONG x, LONG y, IKsTabItem** item) = 0;
  // `to` past the end: last. E_INVALIDARG for a position that holds no item.
  virtual HRESULT STDMETHODCALLTYPE MoveItem(LONG from, LONG to) = 0;
  // The icon (kept by the caller while shown) under `imageIndex`.
  virtual HRESULT STDMETHODCALLTYPE AddIcon(LONGLONG icon, LONG imageIndex) = 0;
  // The strip's window, parent of the items' windows.
  virtual HRESULT STDMETHODCALLTYPE get_hWnd(LONGLONG* window) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL* enabled) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL enabled) = 0;
  // One side of one margin set, in pixels (not negative).
  virtual HRESULT STDMETHODCALLTYPE get_Margin(LONG set, LONG side, LONG* pixels) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Margin(LONG set, LONG side, LONG pixels) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HeaderHeight(LONG* pixels) = 0;
};
KS_DECLARE_IID(IKsTabControl, "{E83051C4-AAEB-4FB4-8988-90FF15DC3B1C}");

struct IKsTabItem : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Caption(BSTR* caption) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Caption(BSTR caption) = 0;
  // Any value the host keeps with the item (empty at first).
  virtual HRESULT STDMETHODCALLTYPE get_Tag(VARIANT* tag) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Tag(VARIANT tag) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Image(LONG* image) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Image(LONG image) = 0;
  // Setting it true selects the item (without SelectedChanged); false
  // leaves the strip with no selection when the item was the selected one.
  virtual HRESULT STDMETHODCALLTYPE get_Selected(VARIANT_BOOL* selected) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Selected(VARIANT_BOOL selected) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Closable(VARIANT_BOOL* closable) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Closable(VARIANT_BOOL closable) = 0;
  // The window shown in the strip's client area while the item is selected.
  virtual HRESULT STDMETHODCALLTYPE get_Handle(LONGLONG* window) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Handle(LONGLONG window) = 0;
  // The position in the strip; -1 once removed.
  virtual HRESULT STDMETHODCALLTYPE get_Index(LONG* index) = 0;
};
KS_DECLARE_IID(IKsTabItem, "{6FFB47BC-59BC-44B8-B8A8-F83328272614}");

// The kit's global settings: a table of colours (OLE_COLOR) by index, as
// the system colours number them; the kit's controls paint their face
// with entry 15 (the system's button face until set).
struct IKsTabGlobalSettings : IDispatch {
  // E_INVALIDARG for an index outside 0..31.
  virtual HRESULT STDMETHODCALLTYPE get_Color(LONG index, OLE_COLOR* colour) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Color(LONG index, OLE_COLOR colour) = 0;
};
KS_DECLARE_IID(IKsTabGlobalSettings, "{2090C310-9225-407C-B949-9AED3AE3064E}");

// Events (dispinterface): SelectedChanged(IDispatch* item) 1,
// MouseUp(short button, short shift, long x, long y) -607.
struct _DKsTabControlEvents : IDispatch {};
KS_DECLARE_IID(_DKsTabControlEvents, "{685D5EE2-526F-4CEF-86F4-F768F14340EE}");

KS_DISPATCH_TABLE(IKsTabControl,
  ks::DispMethod<&IKsTabControl::InsertItem>(u"InsertItem", kKsTabInsertItem),
  ks::DispMethod<&IKsTabControl::RemoveItem>(u"RemoveItem", kKsTabRemoveItem),
  ks::DispMethod<&IKsTabControl::RemoveAllItems>(u"RemoveAllItems", kKsTabRemoveAllItems),
  ks::DispPropGet<&IKsTabControl::get_ItemCount>(u"ItemCount", kKsTabItemCount),
  ks::DispPropGet<&IKsTabControl::get_Item>(u"Item", kKsTabItem),
  ks::DispPropGet<&IKsTabControl::get_SelectedItem>(u"SelectedItem", kKsTabSelectedItem),
  ks::DispMethod<&IKsTabControl::HitTest>(u"HitTest", kKsTabHitTest),
  ks::DispMethod<&IKsTabControl::MoveItem>(u"MoveItem", kKsTabMoveItem),
  ks::DispMethod<&IKsTabControl::AddIcon>(u"AddIcon", kKsTabAddIcon),
  ks::DispPropGet<&IKsTabControl::get_hWnd>(u"hWnd", kKsTabHwnd),
  ks::DispPropGet<&IKsTabControl::get_Enabled>(u"Enabled", kKsTabEnabled),
  ks::DispPropPut<&IKsTabControl::put_Enabled>(u"Enabled", kKsTabEnabled),
  ks::DispPropGet<&IKsTabControl::get_Margin>(u"Margin", kKsTabMargin),
  ks::DispPropPut<&IKsTabControl::put_Margin>(u"Margin", kKsTabMargin),
  ks::DispPropGet<&IKsTabControl::get_HeaderHeight>(u"HeaderHeight", kKsTabHeaderHeight))

KS_DISPATCH_TABLE(IKsTabItem,
  ks::DispPropGet<&IKsTabItem::get_Caption>(u"Caption", kKsTabItemCaption),
  ks::DispPropPut<&IKsTabItem::put_Caption>(u"Caption", kKsTabItemCaption),
  ks::DispPropGet<&IKsTabItem::get_Tag>(u"Tag", kKsTabItemTag),
  ks::DispPropPut<&IKsTabItem::put_Tag>(u"Tag", kKsTabItemTag),
  ks::DispPropGet<&IKsTabItem::get_Image>(u"Image", kKsTabItemImage),
  ks::DispPropPut<&IKsTabItem::put_Image>(u"Image", kKsTabItemImage),
  ks::DispPropGet<&IKsTabItem::get_Selected>(u"Selected", kKsTabItemSelected),
  ks::DispPropPut<&IKsTabItem::put_Selected>(u"Selected", kKsTabItemSelected),
  ks::DispPropGet<&IKsTabItem::get_Closable>(u"Closable", kKsTabItemClosable),
  ks::DispPropPut<&IKsTabItem::put_Closable>(u"Closable", kKsTabItemClosable),
  ks::DispPropGet<&IKsTabItem::get_Handle>(u"Handle", kKsTabItemHandle),
  ks::DispPropPut<&IKsTabItem::put_Handle>(u"Handle", kKsTabItemHandle),
  ks::DispPropGet<&IKsTabItem::get_Index>(u"Index", kKsTabItemIndex))

KS_DISPATCH_TABLE(IKsTabGlobalSettings,
  ks::DispPropGet<&IKsTabGlobalSettings::get_Color>(u"Color", kKsTabSettingsColor),
  ks::DispPropPut<&IKsTabGlobalSettings::put_Color>(u"Color", kKsTabSettingsColor))
