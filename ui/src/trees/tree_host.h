// KsuiTreeHost: what every tree of the library stands on. It makes our
// tree control ("KsTreeControl") as a child of the tree's window, checks
// its version and configures it, hands its events to the virtual handlers
// below, keeps the bound viewer and the nodes object, and offers the item
// helpers all trees use. A tree derives from it, calls Create on its
// window, then CreateNodesObject, and SetViewer to bind and rebuild:
//
//   class AssemblyTree : public ksui::KsuiTreeHost {
//     AssemblyTree() : KsuiTreeHost(1, 1002, &updating_) {}
//     void Rebuild() override;                     // fill the tree from Viewer()
//     void OnCheckChanged(TreeItem item, int column) override;
//   };
//   tree.Create(window);                           // throws VelError with a text of the UI module
//   tree.CreateNodesObject();
//   tree.SetViewer(orbis);                         // updating set while Rebuild runs
//
// The tree control is configured as the trees expect: members 58 = -1,
// 64 = 0, 26 = 0, 9 = 0, 44 = -1, 37 = -1, 88 = 2, 41 = -1, 28 = 1, 11 = 0
// (kept by number), the node pictures (bitmap 201 of the library: 100
// pictures of 16 x 16 on magenta, ui/res/make_node_pictures.py), check
// states 0, 1, 2 drawn by pictures 2, 3, 4, the columns cleared, member
// 60 = 12 and the default GUI font as an OLE font, inside one update.
//
// A tree with a tool bar id gets the kit's command bars in a host window
// over the band at the top of its window, the layout of that id loaded
// from the UI module (its first bar a hidden menu bar, the second the tool
// bar); the bars' execute and update events reach OnToolbarExecute and
// OnToolbarUpdate with the control. Any failure leaves the tree without a
// tool bar. Layout keeps the band while the tool bar's window is shown.
#pragma once

#include <functional>

#include "platform/com/comptr.h"
#include "platform/com/connectionpoint.h"
#include "platform/com/ole_font.h"
#include "platform/ui/tree_control.h"
#include "ui/src/trees/tree_nodes.h"

namespace ksui {

using TreeItem = ks::ui::TreeItem;

// Throws VelError with text 1081 (the version as its insert) for a version
// before 1.0.5.5 and with text 1073 for one without "UNICODE".
void CheckTreeControlVersion(ks::wstring_view version);

class KsuiTreeHost : public ks::ui::TreeEvents {
 public:
  static constexpr int kToolbarBand = 27;
  static constexpr int kNodePicturesBitmap = 201;

  KsuiTreeHost(int controlId, int toolbarId, bool* updating);
  ~KsuiTreeHost() override;
  KsuiTreeHost(const KsuiTreeHost&) = delete;
  KsuiTreeHost& operator=(const KsuiTreeHost&) = delete;

  // Fills the tree from the viewer; every tree provides it.
  virtual void Rebuild() = 0;
  // The tree control fills the parent's client area below the tool bar band.
  virtual void Layout();
  virtual void Clear();
  // Unselects the items selected now (collected first).
  virtual void UnselectAll();
  // Removes the item's subtree, children before their parents.
  virtual void RemoveItemTree(TreeItem item);

  // The fifteen tree events, in the trees' order; by default nothing.
  virtual void OnMouseUp(short button, short shift, long x, long y);
  virtual void OnMouseDown(short button, short shift, long x, long y);
  virtual void OnCheckChanged(TreeItem item, int column);
  virtual void OnDblClick(short shift, long x, long y);
  virtual void OnSelectionChanged();
  virtual void OnStartDrag(ks::ui::TreeDragData& data, long& allowedEffects);
  virtual void OnDragOver(ks::ui::TreeDragData& data, long& effect, short button, short shift, long x, long y,
                          short state);
  virtual void OnDrop(ks::ui::TreeDragData& data, long& effect, short button, short shift, long x, long y);
  virtual void OnEvent33(TreeItem item);
  virtual void OnEvent34(TreeItem item, long value);
  virtual void OnEvent35(TreeItem item, short value);
  // May the cell be edited: `cancel` starts false.
  virtual void OnBeforeEdit(TreeItem item, int column, bool& cancel);
  virtual void OnAfterEdit(TreeItem item, int column, const ks::wstring& caption);
  virtual void OnItemRemoved(TreeItem item);
  virtual void OnExpandItem(TreeItem item);
  // The tool bar's events, with its control; by default nothing.
  virtual void OnToolbarExecute(IDispatch* control);
  virtual void OnToolbarUpdate(IDispatch* control);

  // CreateTreeControl, then CreateToolbar.
  void Create(HWND parent);
  void CreateTreeControl(HWND parent);
  void CreateToolbar(HWND parent);
  void Destroy();
  // Keeps the viewer and rebuilds, with the updating flag set meanwhile.
  void SetViewer(IUnknown* viewer);
  IUnknown* Viewer() const { return viewer_.Get(); }
  // Lets the viewer go without rebuilding: the tree keeps its items.
  void ReleaseViewer() { viewer_.Reset(); }

  void UnselectItem(TreeItem item);
  // The first child (and, when recursive, descendant, each child before
  // its own children) whose item data is `value`; 0 for none or parent 0.
  TreeItem FindChildItemByData(TreeItem parent, intptr_t value, bool recursive);
  // The caption itself, else "caption (1)", "caption (2)"... the first
  // that names no child of `parent` (0: the top level).
  ks::wstring MakeUniqueName(TreeItem parent, ks::wstring_view caption);
  // Calls `action` for each item selected now (collected first).
  void ForEachSelectedItem(const std::function<void(TreeItem)>& action);
  int SelectedCount() const;
  int ItemCount() const;

  void CreateNodesObject();
  void ReleaseNodesObject() { nodes_.Reset(); }
  KsuiTreeNodes* Nodes() const { return nodes_.Get(); }

  bool HasToolbar() const { return toolbarId_ != 0; }
  // Asks OnToolbarUpdate for every control of the shown tool bar again (the
  // bars ask on their own only after their own activity).
  void RefreshToolbarStates();
  // The tool bar's host window and command bars; null without a tool bar.
  HWND ToolbarWindow() const { return toolbarWindow_; }
  IDispatch* ToolbarBars() const { return bars_.Get(); }
  int ToolbarId() const { return toolbarId_; }
  ks::ui::TreeControl* Tree() const;
  HWND TreeWindow() const { return treeWindow_; }
  HWND ParentWindow() const { return parent_; }
  IFontDisp* Font() const { return font_.Get(); }
  HIMAGELIST NodePictures() const { return images_; }

 protected:
  // The tree control's font: the default GUI font (the system font when
  // there is none) as an OLE font of its point size.
  void ApplyFont();

 private:
  // ks::ui::TreeEvents, handed to the handlers above.
  void MouseDown(short button, short shift, long x, long y) override;
  void MouseUp(short button, short shift, long x, long y) override;
  void DblClick(short shift, long x, long y) override;
  void CellStateChanged(TreeItem item, int column) override;
  void SelectionChanged() override;
  void StartDrag(ks::ui::TreeDragData& data, long& allowedEffects) override;
  void DragOver(ks::ui::TreeDragData& data, long& effect, short button, short shift, long x, long y,
                short state) override;
  void Drop(ks::ui::TreeDragData& data, long& effect, short button, short shift, long x, long y) override;
  void BeforeEdit(TreeItem item, int column, bool& cancel) override;
  void AfterEdit(TreeItem item, int column, const ks::wstring& caption) override;
  void ItemRemoved(TreeItem item) override;
  void ExpandItem(TreeItem item) override;

  ks::ComPtr<KsuiTreeNodes> nodes_;
  HWND treeWindow_ = nullptr;
  int controlId_;
  ks::ComPtr<IFontDisp> font_;
  class ToolbarEvents;
  HRESULT SetUpToolbar(HWND parent);
  void UnhookToolbar();

  HWND toolbarWindow_ = nullptr;
  ks::ComPtr<IDispatch> bars_;
  ks::ComPtr<ToolbarEvents> toolbarEvents_;
  ks::ComPtr<IConnectionPoint> toolbarPoint_;
  DWORD toolbarCookie_ = 0;
  int toolbarId_;
  ks::ComPtr<IUnknown> viewer_;
  HWND parent_ = nullptr;
  bool* updating_;
  int toolbarBand_;
  HIMAGELIST images_ = nullptr;
  bool inSetViewer_ = false;  // SetViewer does not nest
};

}  // namespace ksui
