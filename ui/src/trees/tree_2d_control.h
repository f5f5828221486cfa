// Ksui2DTreeControl: what the two 2D trees (the markup tree and the drawing
// tree) share on top of the trees' control base (tree_control_base.h):
// the 2D control (IPlover) as the viewer, whose events the tree receives
// (PloverEventSink, each event under a catch-all):
//
//   class Ksui2DMarkupTree final
//       : public Ksui2DTreeControl<Ksui2DMarkupTree, IKsui2DMarkupTree, _IKsui2DMarkupTreeEvents> {
//     static constexpr const WCHAR* kPickingType = u"markups";
//     static const CLSID& ClassId();
//     void SetUpColumns();                     // after the tree control was made
//     void Fill();                             // from Viewer()
//   };
//
// Shared here: the stock Font and hWnd, UpdateControl (the viewer's picking
// type), the root and its check box applied to its
// children, the selection handed to the viewer, the press and release rule
// of a right click (the node under the pointer at the press selected; a
// release over another node restores the selection from before the press),
// and the searches by item data among the root's children or below them.
#pragma once

#include <vector>

#include "ui/src/helpers/plover_event_sink.h"
#include "ui/src/items2d/tree_item_queries.h"
#include "ui/src/trees/tree_control_base.h"
#include "viewer2d/iplover.h"

namespace ksui {

// Item data of a tree's root node.
inline constexpr intptr_t kRootData = -1;

template <class Derived, class Itf, class EventsItf>
class Ksui2DTreeControl : public KsuiFontTreeControl<Derived, Itf, EventsItf, IPlover>, public TreeItemQueries {
  using Base = KsuiFontTreeControl<Derived, Itf, EventsItf, IPlover>;

 public:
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
  TreeItem PressedItem() const { return pressedItem_; }
  using Base::Items;
  using Base::Tree;
  using Base::UnselectAll;
  // Which nodes a search looks at: all, the root's children, or those below them.
  enum class NodeScope { kAll, kRootChildren, kBelowRootChildren };
  // The first node (in insertion order, as a walk would meet them) of the
  // scope whose item data is `data`; 0 for none.
  TreeItem FindNode(intptr_t data, NodeScope scope) const {
    const std::vector<TreeItem>* nodes = this->IndexedNodes(data);
    ks::ui::TreeItems* items = Items();
    if (!nodes || !items) return 0;
    for (TreeItem item : *nodes) {
      const bool rootChild = root_ && items->ItemParent(item) == root_;
      if (scope == NodeScope::kAll || (scope == NodeScope::kRootChildren) == rootChild) return item;
    }
    return 0;
  }

  // The viewer's receiver, for the base.
  void AdviseViewer() { events_.Advise(viewer_.Get()); }
  void UnadviseViewer() { events_.Unadvise(); }

 protected:
  using Base::bulk_;
  using Base::commands_;
  using Base::context_;
  using Base::viewer_;
  using Base::DataOf;
  using Base::FirstSelected;
  using Base::Guarded;
  using Base::HitItem;
  using Base::SelectOnly;

  Ksui2DTreeControl() : events_(*this) {}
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

  // The item's parent's data; 0 for the root or no item.
  intptr_t ParentDataOf(TreeItem item) const {
    ks::ui::TreeItems* items = Items();
    if (!items || !item || item == root_) return 0;
    const TreeItem parent = items->ItemParent(item);
    return parent ? items->ItemData(parent) : 0;
  }
  // The root's direct children, in order.
  std::vector<TreeItem> RootChildren() const { return this->ChildrenOf(root_); }
  using Base::RefreshViewer;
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

  TreeItem root_ = 0;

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

  ViewerEvents events_;
  TreeItem pressedSelection_ = 0;
  TreeItem pressedItem_ = 0;
};

}  // namespace ksui
