// KsuiTreeControl: what every tree that is an ActiveX control over our tree
// control (KsuiTreeHost) bound to one viewer shares: the 3D markup tree, the
// 2D trees (tree_2d_control.h), the 3D view tree and the PMI tree
// (tree_3d_control.h). Derived is the tree, Itf its interface, EventsItf its
// event interface, ViewerItf the viewer's interface (IPlover, IOrbis). The
// tree provides:
//
//   static const CLSID& ClassId();
//   void SetUpColumns();                // after the tree control was made
//   void Fill();                        // from Viewer(), inside the rebuild's bracket
//   void AdviseViewer(); void UnadviseViewer();   // its receiver of the viewer's events
//   void FreeRecords();                 // optional: before the window and its items go
//
// Shared here: the seven stock properties every tree has (saved with the
// extent; KsuiFontTreeControl adds Font and hWnd for the interfaces that
// declare them), SetViewerControl (events moved to the new viewer and the
// tree rebuilt through Rebuild; null or an object without the viewer's
// interface unbinds and keeps the nodes), GetNodes, an ExecuteCommand that
// runs nothing and an UpdateControl that does nothing (a tree with commands
// or a picking type hides them), IKsuiCommonControl's SetViewer, the
// window's messages (creation makes the tree control, its columns and the
// nodes object; WM_SHOWWINDOW is answered 0; reflected notifications from
// 0x2000 go, less 0x2000, to the default procedure), the rebuild (one
// scroll, to the last node revealed), the bulk flag, the menu context, the
// tree's own command map, the columns of fixed width, the records kept as
// item data freed, and an index of the nodes by item data that answers as a
// walk in insertion order would (first match), so that an event finds its
// node without walking a group's children.
#pragma once

#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/com/activex_control.h"
#include "platform/com/bstr.h"
#include "platform/com/comobject.h"
#include "platform/com/stock_properties.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "ui/iksui_common_control.h"
#include "ui/src/helpers/ui_texts.h"
#include "ui/src/menus/command_map.h"
#include "ui/src/menus/command_state.h"
#include "ui/src/settings/ksui_settings.h"
#include "ui/src/trees/tree_host.h"
#include "utility/vel_com_error.h"
#include "utility/vel_error.h"

namespace ksui {

template <class Derived, class Itf, class EventsItf, class ViewerItf>
class KsuiTreeControl
    : public ks::ComObject<Derived, ks::Dual<Itf>, ks::Dual<IKsuiCommonControl>, ks::ActiveXControl>,
      public KsuiTreeHost {
 public:
  static constexpr bool kApartmentThreaded = true;
  static constexpr DWORD kMiscStatus = 131473;
  static constexpr int kTreeControlId = 1;
  static constexpr UINT kFirstReflected = 0x2000;

  // Itf: the stock properties.
  HRESULT STDMETHODCALLTYPE put_BackColor(OLE_COLOR colour) override {
    return this->PutStockProperty(DISPID_BACKCOLOR, [&] { stock_.backColor = colour; });
  }
  HRESULT STDMETHODCALLTYPE get_BackColor(OLE_COLOR* colour) override { return Get(colour, stock_.backColor); }
  HRESULT STDMETHODCALLTYPE put_BackStyle(LONG style) override {
    return this->PutStockProperty(DISPID_BACKSTYLE, [&] { stock_.backStyle = style; });
  }
  HRESULT STDMETHODCALLTYPE get_BackStyle(LONG* style) override { return Get(style, stock_.backStyle); }
  HRESULT STDMETHODCALLTYPE put_BorderColor(OLE_COLOR colour) override {
    return this->PutStockProperty(DISPID_BORDERCOLOR, [&] { stock_.borderColor = colour; });
  }
  HRESULT STDMETHODCALLTYPE get_BorderColor(OLE_COLOR* colour) override { return Get(colour, stock_.borderColor); }
  HRESULT STDMETHODCALLTYPE put_BorderStyle(LONG style) override {
    return this->PutStockProperty(DISPID_BORDERSTYLE, [&] { stock_.borderStyle = style; });
  }
  HRESULT STDMETHODCALLTYPE get_BorderStyle(LONG* style) override { return Get(style, stock_.borderStyle); }
  HRESULT STDMETHODCALLTYPE put_BorderWidth(LONG width) override {
    return this->PutStockProperty(DISPID_BORDERWIDTH, [&] { stock_.borderWidth = width; });
  }
  HRESULT STDMETHODCALLTYPE get_BorderWidth(LONG* width) override { return Get(width, stock_.borderWidth); }
  HRESULT STDMETHODCALLTYPE put_BorderVisible(VARIANT_BOOL visible) override {
    return this->PutStockProperty(DISPID_BORDERVISIBLE, [&] { stock_.borderVisible = visible; });
  }
  HRESULT STDMETHODCALLTYPE get_BorderVisible(VARIANT_BOOL* visible) override {
    return Get(visible, stock_.borderVisible);
  }
  HRESULT STDMETHODCALLTYPE put_Appearance(SHORT appearance) override {
    return this->PutStockProperty(DISPID_APPEARANCE, [&] { stock_.appearance = appearance; });
  }
  HRESULT STDMETHODCALLTYPE get_Appearance(SHORT* appearance) override { return Get(appearance, stock_.appearance); }

  // Itf: the trees' members.
  HRESULT STDMETHODCALLTYPE SetViewerControl(IUnknown* object) override {
    self().UnadviseViewer();
    ks::ComPtr<ViewerItf> viewer;
    if (object) {
      const HRESULT hr = object->QueryInterface(ks::IidOf<ViewerItf>(), viewer.PutVoid());
      if (FAILED(hr) && hr != E_NOINTERFACE) return hr;
    }
    viewer_ = viewer;
    if (!viewer_) return S_OK;
    self().AdviseViewer();
    Guarded([this] { Rebuild(); });
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetNodes(IKsuiTreeNodes** nodes) override {
    if (!nodes) return E_INVALIDARG;
    if (!Nodes()) CreateNodesObject();
    *nodes = ks::ComPtr<IKsuiTreeNodes>(Nodes()).Detach();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, ULONG, VARIANT_BOOL* result) override {
    if (!result || command == 0) return E_INVALIDARG;
    *result = VARIANT_FALSE;
    return S_OK;
  }

  // IKsuiCommonControl; the tree follows the viewer through its events.
  HRESULT STDMETHODCALLTYPE SetViewer(IUnknown* view) override { return SetViewerControl(view); }
  HRESULT STDMETHODCALLTYPE UpdateControl() override { return S_OK; }

  // State, for hosts and tests.
  ViewerItf* BoundViewer() const { return viewer_.Get(); }
  bool BulkUpdate() const { return bulk_; }
  const MenuContext& Context() const { return context_; }
  ks::ui::TreeItems* Items() const {
    ks::ui::TreeControl* tree = Tree();
    return tree ? tree->Items().get() : nullptr;
  }
  // The first node (in insertion order) with the item data whose parent is
  // `parent`; 0 for none.
  TreeItem FindIndexed(intptr_t data, TreeItem parent) const {
    const auto found = index_.find(data);
    ks::ui::TreeItems* items = Items();
    if (found == index_.end() || !items) return 0;
    for (TreeItem item : found->second)
      if (items->ItemParent(item) == parent) return item;
    return 0;
  }
  // The first node (in insertion order) with the item data; 0 for none.
  TreeItem FindIndexed(intptr_t data) const {
    const auto found = index_.find(data);
    return found == index_.end() || found->second.empty() ? 0 : found->second.front();
  }
  // The nodes with the item data, in insertion order.
  const std::vector<TreeItem>* IndexedNodes(intptr_t data) const {
    const auto found = index_.find(data);
    return found == index_.end() ? nullptr : &found->second;
  }

 protected:
  explicit KsuiTreeControl(int toolbarId = 0)
      : KsuiTreeHost(kTreeControlId, toolbarId, &bulk_), eventsPoint_(&this->AddConnectionPoint(ks::IidOf<EventsItf>())) {}
  // Raises an event without arguments on the tree's event interface.
  void FireEvent(DISPID event) { eventsPoint_->FireDispatch(event); }

  const CLSID& ControlClassId() const override { return Derived::ClassId(); }
  const IID& ControlEventsIid() const override { return ks::IidOf<EventsItf>(); }
  DWORD MiscStatus() const override { return kMiscStatus; }
  std::span<const ks::PersistedProperty> PersistedProperties() const override {
    return ks::kPersistedStockProperties;
  }
  bool SupportsErrorInfo(REFIID riid) const override { return riid == ks::IidOf<Itf>(); }

  bool ProcessWindowMessage(HWND window, UINT message, WPARAM w, LPARAM l, LRESULT* result) override {
    switch (message) {
      case WM_CREATE:
        SetUp(window);
        *result = 0;
        return true;
      case WM_SIZE:
        Layout();
        *result = 0;
        return true;
      case WM_SHOWWINDOW:
        *result = 0;
        return true;
      case WM_ERASEBKGND:
        *result = 1;
        return true;
      case WM_DESTROY:
        self().UnadviseViewer();
        self().FreeRecords();
        Destroy();
        ReleaseNodesObject();
        return false;
      default:
        if (message >= kFirstReflected && message < kFirstReflected + WM_USER) {
          *result = DefWindowProcW(window, message - kFirstReflected, w, l);
          return true;
        }
        return false;
    }
  }
  // The tree control covers the window; only what it leaves is filled.
  HRESULT OnDraw(ks::DrawInfo& info) override {
    const RECT area{info.bounds->left, info.bounds->top, info.bounds->right, info.bounds->bottom};
    FillRect(info.dc, &area, GetSysColorBrush(COLOR_WINDOW));
    return S_OK;
  }

  // Begins an update, removes every node, lets the tree fill itself while
  // bound, ends the update and lays the tree out.
  void RebuildTree() {
    ks::ui::TreeControl* tree = Tree();
    if (!tree) return;
    tree->BeginUpdate();
    filling_ = true;
    lastRevealed_ = 0;
    try {
      Clear();
      if (viewer_) self().Fill();
    } catch (...) {
      filling_ = false;
      tree->EndUpdate();
      throw;
    }
    filling_ = false;
    if (lastRevealed_ && Items()->IsItem(lastRevealed_)) Items()->EnsureVisible(lastRevealed_);
    tree->EndUpdate();
    Layout();
  }
  void Rebuild() override { RebuildTree(); }
  // Scrolls a new node into view; while a rebuild fills the tree only the
  // last one is scrolled to, once the filling is done (where scrolling to
  // each in turn ends), as each scroll lays out every row.
  void Reveal(TreeItem item) {
    if (filling_)
      lastRevealed_ = item;
    else if (Items())
      Items()->EnsureVisible(item);
  }
  void Clear() override {
    index_.clear();
    KsuiTreeHost::Clear();
  }

  // The node's data, indexed for FindIndexed.
  void SetNodeData(TreeItem item, intptr_t data) {
    Unindex(item);
    Items()->SetItemData(item, data);
    index_[data].push_back(item);
  }
  void OnItemRemoved(TreeItem item) override { Unindex(item); }
  // Nothing to free by default; a tree whose item data are records hides it.
  void FreeRecords() {}
  // Deletes every item's data as a Record and zeroes it.
  template <class Record>
  void DeleteRecords() {
    ks::ui::TreeItems* items = Items();
    if (!items) return;
    for (int i = 0; i < items->ItemCount(); ++i) {
      const TreeItem item = items->ItemByIndex(i);
      delete reinterpret_cast<Record*>(items->ItemData(item));
      items->SetItemData(item, 0);
    }
  }
  // Adds the columns (text of the UI module, width), none sizable by the user.
  void AddFixedColumns(std::initializer_list<std::pair<UINT, int>> columns) {
    ks::ui::TreeControl* tree = Tree();
    for (const auto& [text, width] : columns) {
      const int index = tree->Columns().Add(UiText(text));
      if (ks::ui::TreeColumn* column = tree->Columns().Column(index)) {
        column->SetAllowSizing(false);
        column->SetWidth(width);
      }
    }
  }
  intptr_t DataOf(TreeItem item) const { return Items() ? Items()->ItemData(item) : 0; }
  TreeItem ParentOf(TreeItem item) const { return Items() && item ? Items()->ItemParent(item) : 0; }
  TreeItem FirstSelected() const {
    ks::ui::TreeItems* items = Items();
    return items && items->SelectCount() > 0 ? items->SelectedItem(0) : 0;
  }
  // The item's direct children, in order.
  std::vector<TreeItem> ChildrenOf(TreeItem parent) const {
    std::vector<TreeItem> children;
    ks::ui::TreeItems* items = Items();
    if (!items || !parent) return children;
    for (TreeItem child = items->ItemChild(parent); child; child = items->NextSiblingItem(child))
      children.push_back(child);
    return children;
  }
  void SelectOnly(TreeItem item) {
    UnselectAll();
    if (item && Items()) Items()->SelectItem(item, true);
  }
  static bool RunningMode() {
    VARIANT_BOOL mode = VARIANT_FALSE;
    KsuiSettings::GetInstance().get_RunningMode(&mode);
    return mode == VARIANT_TRUE;
  }
  HWND OwnerWindow() const { return this->ControlWindow(); }
  void RefreshViewer() {
    if (viewer_) viewer_->Refresh();
  }
  // Runs a step of an event or command; a failure ends it and leaves the
  // tree as it is at that point.
  template <class Step>
  static void Guarded(Step&& step) {
    try {
      step();
    } catch (...) {
    }
  }
  TreeItem HitItem(long x, long y) const {
    ks::ui::TreeControl* tree = Tree();
    return tree ? tree->HitTest(static_cast<int>(x), static_cast<int>(y)).item : 0;
  }

  ks::ComPtr<ViewerItf> viewer_;
  bool bulk_ = false;
  MenuContext context_;
  TreeCommandMap commands_;
  ks::StockProperties stock_;

  template <class T, class V>
  static HRESULT Get(T* out, V value) {
    if (!out) return E_POINTER;
    *out = static_cast<T>(value);
    return S_OK;
  }

 private:
  Derived& self() { return static_cast<Derived&>(*this); }
  void Unindex(TreeItem item) {
    ks::ui::TreeItems* items = Items();
    if (!items) return;
    const auto found = index_.find(items->ItemData(item));
    if (found == index_.end()) return;
    std::erase(found->second, item);
    if (found->second.empty()) index_.erase(found);
  }
  void SetUp(HWND window) {
    context_.owner = window;
    try {
      Create(window);
      self().SetUpColumns();
      CreateNodesObject();
    } catch (const VelError&) {
      // no tree control: the window stays empty
    }
  }

  ks::ConnectionPoint* eventsPoint_;
  bool filling_ = false;
  TreeItem lastRevealed_ = 0;
  std::unordered_map<intptr_t, std::vector<TreeItem>> index_;
};

// KsuiFontTreeControl: the base with the stock Font and hWnd, for the trees
// whose interfaces declare them (the markup trees and the drawing tree).
template <class Derived, class Itf, class EventsItf, class ViewerItf>
class KsuiFontTreeControl : public KsuiTreeControl<Derived, Itf, EventsItf, ViewerItf> {
 public:
  HRESULT STDMETHODCALLTYPE putref_Font(IFontDisp* font) override {
    return this->PutStockFont(font, true, this->stock_.font);
  }
  HRESULT STDMETHODCALLTYPE put_Font(IFontDisp* font) override {
    return this->PutStockFont(font, false, this->stock_.font);
  }
  HRESULT STDMETHODCALLTYPE get_Font(IFontDisp** font) override {
    if (!font) return E_POINTER;
    *font = ks::ComPtr<IFontDisp>(this->stock_.font).Detach();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_hWnd(LONG_PTR* window) override {
    return this->Get(window, reinterpret_cast<LONG_PTR>(this->ControlWindow()));
  }
};

}  // namespace ksui
