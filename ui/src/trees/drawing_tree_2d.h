// Ksui2DDrawingTree ("Orvane.UI.2DDrawingTree"): the ActiveX control listing
// the drawings of a bound 2D control's first page and their layers
// (iksui_2d_trees.h).
//
//   root "Drawings" (text 5109, picture 53, checked, data -1; there from
//   window creation on)
//     one node per drawing (picture 54, data: its id), its visibility in
//     the box
//       under a drawing of two or more layers, one node per layer
//       (picture 55, data: the layer's id)
//
// One column (text 57) as wide as the window less 6. A box shows or hides
// its drawing or layer (the root's, every listed drawing with one refresh;
// layers keep theirs); the selection goes to the viewer (the root
// deselects everything; a drawing or a layer's drawing is selected only
// with the style "allowdrawingselection"); captions are edited in place
// with the style "allownamechanges", renaming the drawing or layer; the
// viewer's drawing events keep the nodes in step. A right click opens the
// root's menu "DRAWINGS", the drawing's "DRAWING" or the layer's "LAYER"; a
// command goes to the host, the menu, then the tree's map (32845 show or
// hide all, 32846 delete all after one question, 42875 nothing, 42876
// delete the selected drawing or layer after a question, 42934 show only
// the pressed node among its siblings).
#pragma once

#include "ui/iksui_2d_trees.h"
#include "ui/src/trees/tree_2d_control.h"
#include "viewer2d/iplv_drawing.h"
#include "viewer2d/iplv_layer.h"

namespace ksui {

class Ksui2DDrawingTree final
    : public Ksui2DTreeControl<Ksui2DDrawingTree, IKsui2DDrawingTree, _IKsui2DDrawingTreeEvents> {
 public:
  static constexpr const WCHAR* kPickingType = u"drawings";
  static constexpr int kRootPicture = 53, kDrawingPicture = 54, kLayerPicture = 55;
  static constexpr UINT kTextRoot = 5109, kTextColumn = 57;
  static constexpr int kColumnWidth = 230, kColumnMargin = 6;
  static constexpr LONG kToggleAll = 32845, kDeleteAll = 32846, kNothing = 42875, kDeleteSelected = 42876,
                        kShowOnlyThis = 42934;

  static const CLSID& ClassId();

  Ksui2DDrawingTree();

  // Called by the base.
  void SetUpColumns();
  void Fill();
  void ShowNodeMenu(TreeItem item);

  // The viewer's events.
  void OnDrawingAdded(LONG id);
  void OnDrawingSelectionChange(LONG id) { SelectDrawingNode(id); }
  void OnRClickOnDrawing(LONG id) { SelectDrawingNode(id); }
  void OnDrawingDeleted(LONG id);
  void OnUpdateDrawing(LONG id) { RefreshDrawingNode(id); }
  void OnDrawingRenamed(LONG id) { RefreshDrawingNode(id); }

  // A drawing's node with its layers, appended under `parent`.
  TreeItem AddDrawingNode(IPlvDrawing* drawing, TreeItem parent);
  void RefreshDrawingNode(LONG id);
  void RefreshLayerNode(LONG id);
  void SelectDrawingNode(LONG id);
  // The tree base's hooks: a root child's element shown or hidden, and the
  // selection handed to the viewer.
  void SetRootChildVisible(LONG id, VARIANT_BOOL state, bool refresh) { SetDrawingVisible(id, state, refresh); }
  void HandSelectionToViewer();
  void Layout() override;

  // The tree's own commands.
  void ToggleAllDrawings();
  void DeleteAllDrawings();
  void DeleteSelected();
  void ShowOnlyThis();

 private:
  void OnCheckChanged(TreeItem item, int column) override;
  void OnBeforeEdit(TreeItem item, int column, bool& cancel) override;
  void OnAfterEdit(TreeItem item, int column, const ks::wstring& caption) override;

  void AddRootNode();
  void AddLayerNode(IPlvLayer* layer, TreeItem drawingNode);
  // Whether the node stands for a drawing (a child of the root).
  bool IsDrawingNode(TreeItem item) const { return item && item != root_ && ParentDataOf(item) == kRootData; }
  void ApplyNodeCheck(TreeItem item, VARIANT_BOOL state, bool refresh);
  void SetDrawingVisible(LONG id, VARIANT_BOOL state, bool refresh);
  void SetLayerVisible(LONG id, VARIANT_BOOL state, bool refresh);
  // The menus; each answers whether the chosen command was handled.
  bool ShowRootMenu();
  bool ShowDrawingMenu(LONG id);
  bool ShowLayerMenu(LONG id);
};

}  // namespace ksui
