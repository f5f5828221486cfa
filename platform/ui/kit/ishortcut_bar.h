// The shortcut bar and caption strip controls of the kit ("KsShortcutBar",
// "KsShortcutCaption"): the ActiveX faces of the window layer's shortcut
// bar (platform/ui/shortcut_bar.h), the navigation panes of the viewer
// components, and the shortcut bars' global settings.
//
//   hostWindow->CreateControl(kKsShortcutBarName, host, nullptr);       // ax_host_window.h
//   ks::ComPtr<IShortcutBar> bar;  hostWindow->QueryControl(ks::IidOf<IShortcutBar>(), bar.PutVoid());
//   ks::ComPtr<IShortcutBarItem> drawings;
//   bar->AddItem(1, caption, reinterpret_cast<LONGLONG>(treeHost), drawings.Put());
//   bar->putref_Selected(drawings.Get());
//
// Items are objects of their own; one removed from the bar keeps its
// values. Images come from the bar's image list (Icons: pictures by item
// id, a 24-pixel one drawn in the item's row, a 16-pixel one in the strip
// of collapsed items) or from an item's own icon. Events
// (_DShortcutBarEvents): SelectedChanged(item) 1 whenever the selection
// moves (the user's or a program's), ExpandButtonDown(cancelMenu) 2,
// SelectedChanging(item, cancel) 3, MouseUp(button, shift, x, y) -607.
// The caption strip has the standard Caption (-518) and Font (-512)
// properties; a font is any object with the standard font properties
// (Name 0, Size 2 in points, Bold 3, Italic 4, Underline 5, Strikethrough
// 6, Weight 7, Charset 8), and reading Font gives the kit's own.
#pragma once

#include "platform/com/com.h"
#include "platform/com/dispatchtable.h"
#include "platform/ui/kit/icommand_bars.h"

struct IShortcutBarItem;
struct IShortcutBarImages;

enum KsShortcutDispId : DISPID {
  kSbAddItem = 2,
  kSbRemoveItem = 3,
  kSbSelected = 4,
  kSbExpandedLinesCount = 5,
  kSbItemCount = 6,
  kSbItem = 7,
  kSbIcons = 10,
  kSbItemCaption = 1,
  kSbItemId = 2,
  kSbItemSelected = 3,
  kSbItemTooltip = 4,
  kSbItemEnabled = 5,
  kSbItemIcon = 6,
  kSbItemHandle = 7,
  kSbImagesAddBitmap = 8,
  kSbImagesRemoveAll = 9,
  kSbCaptionCaption = -518,  // the standard caption and font properties
  kSbCaptionFont = -512,
  kSbSettingsResourceFile = 100,
  kSbSettingsPaintSettings = 103,
  kSbEventSelectedChanged = 1,
  kSbEventExpandButtonDown = 2,
  kSbEventSelectedChanging = 3,
  kSbEventMouseUp = -607,
  kFontName = 0,
  kFontSize = 2,
  kFontBold = 3,
  kFontItalic = 4,
  kFontUnderline = 5,
  kFontStrikethrough = 6,
  kFontWeight = 7,
  kFontCharset = 8,
};

struct IShortcutBar : IDispatch {
  // A new item, last; `window` is shown in the bar's client area while the
  // item is selected (0: none).
  virtual HRESULT STDMETHODCALLTYPE AddItem(LONG id, BSTR caption, LONGLONG window, IShortcutBarItem** item) = 0;
  // E_INVALIDARG for an item that is not the bar's.
  virtual HRESULT STDMETHODCALLTYPE RemoveItem(IShortcutBarItem* item) = 0;
  // Null when none is selected; setting null clears the selection. A
  // refused change (SelectedChanging) leaves it and answers S_FALSE.
  virtual HRESULT STDMETHODCALLTYPE get_Selected(IShortcutBarItem** item) = 0;
  virtual HRESULT STDMETHODCALLTYPE putref_Selected(IShortcutBarItem* item) = 0;
  // How many items show as rows; the rest go to the strip.
  virtual HRESULT STDMETHODCALLTYPE get_ExpandedLinesCount(LONG* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ExpandedLinesCount(LONG count) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ItemCount(LONG* count) = 0;
  // E_INVALIDARG outside 1..ItemCount.
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IShortcutBarItem** item) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Icons(IShortcutBarImages** images) = 0;
};
KS_DECLARE_IID(IShortcutBar, "{7B1525A3-FE32-4F5F-9EB4-391C2E91E56D}");

struct IShortcutBarItem : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Caption(BSTR* caption) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Caption(BSTR caption) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Id(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Selected(VARIANT_BOOL* selected) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Tooltip(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Tooltip(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL* enabled) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL enabled) = 0;
  // An icon of its own (its picture is copied; the icon stays the
  // caller's), 0 to go back to the bar's images. E_INVALIDARG for a handle
  // that is no icon.
  virtual HRESULT STDMETHODCALLTYPE put_Icon(LONGLONG icon) = 0;
  // The window it shows while selected.
  virtual HRESULT STDMETHODCALLTYPE get_Handle(LONGLONG* window) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Handle(LONGLONG window) = 0;
};
KS_DECLARE_IID(IShortcutBarItem, "{F428621B-9CD0-4DBC-8BDD-91A73D4BB4F6}");

struct IShortcutBarImages : IDispatch {
  // The picture of a bitmap (a GDI bitmap handle, pointer-wide) or an icon
  // (fits in 32 bits) for an item id; state 0 only (disabled items are
  // drawn faded); alpha: whether the picture's alpha counts (false: opaque).
  // E_INVALIDARG for a handle that is neither, another state, or a picture
  // outside 1 to 256 pixels a side.
  virtual HRESULT STDMETHODCALLTYPE AddBitmap(LONGLONG bitmap, VARIANT itemId, LONG state, VARIANT_BOOL alpha) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveAll() = 0;
};
KS_DECLARE_IID(IShortcutBarImages, "{3D8C72F1-A56E-4B09-91D4-E0B35F7A2C68}");

struct IShortcutCaption : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Caption(BSTR* caption) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Caption(BSTR caption) = 0;
  // A copy of the font in the kit's font object.
  virtual HRESULT STDMETHODCALLTYPE get_Font(IDispatch** font) = 0;
  // Read through the standard font properties; E_INVALIDARG for null.
  virtual HRESULT STDMETHODCALLTYPE put_Font(IDispatch* font) = 0;
  virtual HRESULT STDMETHODCALLTYPE putref_Font(IDispatch* font) = 0;
};
KS_DECLARE_IID(IShortcutCaption, "{1890D4AC-F9F8-4F8F-85EF-6D7C6919FC55}");

// The kit's font object: the standard font properties.
struct IKitFont : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR name) = 0;
  // In points.
  virtual HRESULT STDMETHODCALLTYPE get_Size(double* points) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Size(double points) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Bold(VARIANT_BOOL* bold) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Bold(VARIANT_BOOL bold) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Italic(VARIANT_BOOL* italic) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Italic(VARIANT_BOOL italic) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Underline(VARIANT_BOOL* underline) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Underline(VARIANT_BOOL underline) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Strikethrough(VARIANT_BOOL* strike) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Strikethrough(VARIANT_BOOL strike) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Weight(SHORT* weight) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Weight(SHORT weight) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Charset(SHORT* charset) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Charset(SHORT charset) = 0;
};
KS_DECLARE_IID(IKitFont, "{9F4D1B76-2E83-4A5C-B7C0-5E16A8D39F21}");

// The shortcut bars' global settings (made in-process by its class id).
struct IShortcutBarGlobalSettings : IDispatch {
  // The name of a resource file of the kit's texts for a language: kept,
  // never loaded (the kit's few texts are the program's).
  virtual HRESULT STDMETHODCALLTYPE get_ResourceFile(BSTR* file) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ResourceFile(BSTR file) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PaintSettings(ICommandBarsPaintSettings** settings) = 0;
};
KS_DECLARE_IID(IShortcutBarGlobalSettings, "{264C0B8C-9346-47E4-BCAB-DFF58E93F0C9}");

struct _DShortcutBarEvents : IDispatch {};
KS_DECLARE_IID(_DShortcutBarEvents, "{6A0E3C95-1B47-4F8D-A2C6-93D57E04B1F8}");

const ks::DispatchTable& KsDispatchTableOf(IShortcutBar*);
const ks::DispatchTable& KsDispatchTableOf(IShortcutBarItem*);
const ks::DispatchTable& KsDispatchTableOf(IShortcutBarImages*);
const ks::DispatchTable& KsDispatchTableOf(IShortcutCaption*);
const ks::DispatchTable& KsDispatchTableOf(IKitFont*);
const ks::DispatchTable& KsDispatchTableOf(IShortcutBarGlobalSettings*);
