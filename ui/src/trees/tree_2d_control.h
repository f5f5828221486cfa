// Ksui2DTreeControl: what the two 2D trees (the markup tree and the drawing
// tree) share. Each is an ActiveX control over our tree control
// (KsuiTreeHost) bound to one 2D control (IPlover), whose events it
// receives (PloverEventSink, each event under a catch-all):
//
//   class Ksui2DMarkupTree final
//       : public Ksui2DTreeControl<Ksui2DMarkupTree, IKsui2DMarkupTree, _IKsui2DMarkupTreeEvents> {
//     static constexpr const WCHAR* kPickingType = u"markups";
//     static const CLSID& ClassId();
//     void SetUpColumns();                     // after the tree control was made
//     void Rebuild() override;                 // from Viewer()
//   };
//
// Shared here: the stock properties (saved with the extent), SetViewerControl (events moved to the
// new viewer and the tree rebuilt; null or an object without IPlover
// unbinds and keeps the nodes), GetNodes, an ExecuteCommand that runs
// nothing, IKsuiCommonControl, the window's messages (creation makes the
// tree control, its columns and the nodes object; WM_SHOWWINDOW is answered
// 0; reflected notifications from 0x2000 go, less 0x2000, to the default
// procedure), the press and release rule of a right click (the node under
// the pointer at the press selected; a release over another node restores
// the selection from before the press), the bulk flag, the menu context,
// the tree's own command map, and an index of the nodes by item data that
// answers as a walk in insertion order would (first match), so that an
// event finds its node without walking the root's children.
#pragma once

#include <unordered_map>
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
#include "ui/src/helpers/plover_event_sink.h"
#include "ui/src/items2d/tree_item_queries.h"
#include "ui/src/menus/command_map.h"
#include "ui/src/menus/command_state.h"
#include "ui/src/settings/ksui_settings.h"
#include "ui/src/trees/tree_host.h"
#include "utility/vel_com_error.h"
#include "utility/vel_error.h"
#include "viewer2d/iplover.h"

namespace ksui {

// Item data of a tree's root node.
inline constexpr intptr_t kRootData = -1;

template <class Derived, class Itf, class EventsItf>
class Ksui2DTreeControl
    : public ks::ComObject<Derived, ks::Dual<Itf>, ks::Dual<IKsuiCommonControl>, ks::ActiveXControl>,
      public KsuiTreeHost,
      public TreeItemQueries {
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
  HRESULT STDMETHODCALLTYPE putref_Font(IFontDisp* font) override { return this->PutStockFont(font, true, stock_.font); }
  HRESULT STDMETHODCALLTYPE put_Font(IFontDisp* font) override { return this->PutStockFont(font, false, stock_.font); }
  HRESULT STDMETHODCALLTYPE get_Font(IFontDisp** font) override {
    if (!font) return E_POINTER;
    *font = ks::ComPtr<IFontDisp>(stock_.font).Detach();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_hWnd(LONG_PTR* window) override {
    return Get(window, reinterpret_cast<LONG_PTR>(this->ControlWindow()));
  }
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
    events_.Unadvise();
    ks::ComPtr<IPlover> viewer;
    if (object) {
      const HRESULT hr = object->QueryInterface(ks::IidOf<IPlover>(), viewer.PutVoid());
      if (FAILED(hr) && hr != E_NOINTERFACE) return hr;
    }
    viewer_ = viewer;
    if (!viewer_) return S_OK;
    events_.Advise(viewer_.Get());
    Guarded([this] { RebuildTree(); });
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

  // IKsuiCommonControl
  HRESULT STDMETHODCALLTYPE SetViewer(IUnknown* view) override { return SetViewerControl(view); }
  HRESULT STDMETHODCALLTYPE UpdateControl() override {
    if (viewer_) viewer_->PickingType(ks::Bstr(Derived::kPickingType).Get(), nullptr);
    return S_OK;
  }

  // TreeItemQueries, for the root menus.
  int CellState(LONG item, int column) const override { return Items() ? Items()->CellState(item, column) : 0; }
  int ChildCount(LONG item) const override { return Items() ? Items()->ChildCount(item) : 0; }

  // State, for hosts and tests.
  IPlover* Viewer() const { return viewer_.Get(); }
  TreeItem Root() const { return root_; }
  bool BulkUpdate() const { return bulk_; }
  const MenuContext& Context() const { return context_; }
  TreeItem PressedItem() const { return pressedItem_; }
  ks::ui::TreeItems* Items() const {
    ks::ui::TreeControl* tree = Tree();
    return tree ? tree->Items().get() : nullptr;
  }
  // Which nodes a search looks at: all, the root's children, or those below them.
  enum class NodeScope { kAll, kRootChildren, kBelowRootChildren };
  // The first node (in insertion order, as a walk would meet them) of the
  // scope whose item data is `data`; 0 for none.
  TreeItem FindNode(intptr_t data, NodeScope scope) const {
    const auto found = index_.find(data);
    ks::ui::TreeItems* items = Items();
    if (found == index_.end() || !items) return 0;
    for (TreeItem item : found->second) {
      const bool rootChild = root_ && items->ItemParent(item) == root_;
      if (scope == NodeScope::kAll || (scope == NodeScope::kRootChildren) == rootChild) return item;
    }
    return 0;
  }

 protected:
  Ksui2DTreeControl() : KsuiTreeHost(kTreeControlId, 0, &bulk_), events_(*this) {
    this->AddConnectionPoint(ks::IidOf<EventsItf>());
  }
  ~Ksui2DTreeControl() override { events_.Unadvise(); }

  // The viewer's events; each tree hides those it answers.
  void OnMarkupCreateComplete(LONG) {}
  void OnMarkupSelectionChange(LONG) {}
  void OnRClickOnMarkup(LONG) {}
  void OnMarkupDeleted(LONG) {}
  void OnUpdateMarkup(LONG) {}
  void OnDrawingAdded(LONG) {}
  void OnDrawingSelectionChange(LONG) {}
  void OnRClickOnDrawing(LONG) {}
  void OnDrawingDeleted(LONG) {}
  void OnDrawingRenamed(LONG) {}
  void OnUpdateDrawing(LONG) {}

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
        events_.Unadvise();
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
      if (viewer_) static_cast<Derived*>(this)->Fill();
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

  // The node's data, indexed for FindNode.
  void SetNodeData(TreeItem item, intptr_t data) {
    Items()->SetItemData(item, data);
    if (data != 0 && data != kRootData) index_[data].push_back(item);
  }
  void OnItemRemoved(TreeItem item) override {
    ks::ui::TreeItems* items = Items();
    if (!items) return;
    const auto found = index_.find(items->ItemData(item));
    if (found == index_.end()) return;
    std::erase(found->second, item);
    if (found->second.empty()) index_.erase(found);
  }
  intptr_t DataOf(TreeItem item) const { return Items() ? Items()->ItemData(item) : 0; }
  // The item's parent's data; 0 for the root or no item.
  intptr_t ParentDataOf(TreeItem item) const {
    ks::ui::TreeItems* items = Items();
    if (!items || !item || item == root_) return 0;
    const TreeItem parent = items->ItemParent(item);
    return parent ? items->ItemData(parent) : 0;
  }
  TreeItem FirstSelected() const {
    ks::ui::TreeItems* items = Items();
    return items && items->SelectCount() > 0 ? items->SelectedItem(0) : 0;
  }
  // The root's direct children, in order.
  std::vector<TreeItem> RootChildren() const {
    std::vector<TreeItem> children;
    ks::ui::TreeItems* items = Items();
    if (!items || !root_) return children;
    for (TreeItem child = items->ItemChild(root_); child; child = items->NextSiblingItem(child))
      children.push_back(child);
    return children;
  }
  void SelectOnly(TreeItem item) {
    UnselectAll();
    if (item && Items()) Items()->SelectItem(item, true);
  }
  void RefreshViewer() {
    if (viewer_) viewer_->Refresh();
  }
  // The root's check box applied to its children: their boxes and what they
  // show (Derived::SetRootChildVisible) follow, the view redrawn once.
  void ApplyRootCheck(VARIANT_BOOL state) {
    ks::ui::TreeControl* tree = Tree();
    if (!tree) return;
    bulk_ = true;
    tree->BeginUpdate();
    Guarded([&] {
      for (TreeItem child : RootChildren()) Items()->SetCellState(child, 0, state ? 1 : 0);
      for (TreeItem child : RootChildren())
        if (const intptr_t id = DataOf(child))
          Guarded([&] { static_cast<Derived*>(this)->SetRootChildVisible(static_cast<LONG>(id), state, false); });
      RefreshViewer();
    });
    tree->EndUpdate();
    bulk_ = false;
  }
  // A selection the user made goes to the viewer (Derived::HandSelectionToViewer);
  // none while the tree changes itself.
  void OnSelectionChanged() override {
    if (bulk_ || !viewer_) return;
    Guarded([this] { static_cast<Derived*>(this)->HandSelectionToViewer(); });
  }
  static bool RunningMode() {
    VARIANT_BOOL mode = VARIANT_FALSE;
    KsuiSettings::GetInstance().get_RunningMode(&mode);
    return mode == VARIANT_TRUE;
  }
  HWND OwnerWindow() const { return this->ControlWindow(); }
  // Runs a step of an event or command; a failure ends it and leaves the
  // tree as it is at that point.
  template <class Step>
  static void Guarded(Step&& step) {
    try {
      step();
    } catch (...) {
    }
  }

  // The press and release rule of the two trees.
  void OnMouseDown(short button, short, long x, long y) override {
    Guarded([&] {
      pressedSelection_ = FirstSelected();
      pressedItem_ = HitItem(x, y);
      if (button == ks::ui::kTreeButtonRight && pressedItem_) SelectOnly(pressedItem_);
    });
  }
  void OnMouseUp(short button, short, long x, long y) override {
    Guarded([&] {
      const TreeItem item = HitItem(x, y);
      if (item != pressedItem_) {
        SelectOnly(pressedSelection_);
      } else if (item && button == ks::ui::kTreeButtonRight) {
        static_cast<Derived*>(this)->ShowNodeMenu(item);
      }
    });
    pressedSelection_ = pressedItem_ = 0;
  }
  TreeItem HitItem(long x, long y) const {
    ks::ui::TreeControl* tree = Tree();
    return tree ? tree->HitTest(static_cast<int>(x), static_cast<int>(y)).item : 0;
  }

  ks::ComPtr<IPlover> viewer_;
  TreeItem root_ = 0;
  bool bulk_ = false;
  MenuContext context_;
  TreeCommandMap commands_;

 private:
  // Hands the viewer's events to the tree, each under a catch-all.
  class ViewerEvents final : public PloverEventSink {
   public:
    explicit ViewerEvents(Ksui2DTreeControl& owner) : owner_(owner) {}
    void OnMarkupCreateComplete(LONG id) override { Guarded([&] { Tree().OnMarkupCreateComplete(id); }); }
    void OnMarkupSelectionChange(LONG id) override { Guarded([&] { Tree().OnMarkupSelectionChange(id); }); }
    void OnRClickOnMarkup(LONG id, LONG, LONG) override { Guarded([&] { Tree().OnRClickOnMarkup(id); }); }
    void OnMarkupDeleted(LONG id) override { Guarded([&] { Tree().OnMarkupDeleted(id); }); }
    void OnUpdateMarkup(LONG id) override { Guarded([&] { Tree().OnUpdateMarkup(id); }); }
    void OnDrawingAdded(LONG id) override { Guarded([&] { Tree().OnDrawingAdded(id); }); }
    void OnDrawingSelectionChange(LONG id) override { Guarded([&] { Tree().OnDrawingSelectionChange(id); }); }
    void OnRClickOnDrawing(LONG id, LONG, LONG) override { Guarded([&] { Tree().OnRClickOnDrawing(id); }); }
    void OnDrawingDeleted(LONG id) override { Guarded([&] { Tree().OnDrawingDeleted(id); }); }
    void OnDrawingRenamed(LONG id, BSTR) override { Guarded([&] { Tree().OnDrawingRenamed(id); }); }
    void OnUpdateDrawing(LONG id) override { Guarded([&] { Tree().OnUpdateDrawing(id); }); }

   private:
    Derived& Tree() { return static_cast<Derived&>(owner_); }
    Ksui2DTreeControl& owner_;
  };

  template <class T, class V>
  static HRESULT Get(T* out, V value) {
    if (!out) return E_POINTER;
    *out = static_cast<T>(value);
    return S_OK;
  }
  void SetUp(HWND window) {
    context_.owner = window;
    try {
      Create(window);
      static_cast<Derived*>(this)->SetUpColumns();
      CreateNodesObject();
    } catch (const VelError&) {
      // no tree control: the window stays empty
    }
  }

  ks::StockProperties stock_;
  ViewerEvents events_;
  bool filling_ = false;
  TreeItem lastRevealed_ = 0;
  TreeItem pressedSelection_ = 0;
  TreeItem pressedItem_ = 0;
  std::unordered_map<intptr_t, std::vector<TreeItem>> index_;
};

}  // namespace ksui
