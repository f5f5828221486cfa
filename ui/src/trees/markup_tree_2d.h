// Ksui2DMarkupTree ("Orvane.UI.2DMarkupTree"): the ActiveX control listing
// the 2D markups of a bound 2D control's first page (iksui_2d_trees.h).
//
//   root "Markups" (text 38, picture 10, checked, data -1)
//     one node per editable markup (data: its id): the kind's caption and
//     picture, its visibility in the box, "..." as the cell's tooltip;
//     column 1 the last changer, column 2 the change date and time in the
//     user's locale
//
// Columns 57, 21, 37 at 140, 80, 80. A box shows or hides its markup (the
// root's all listed markups, with one refresh); the selection goes to the
// viewer (the root deselects everything; a markup is selected only with the
// style "allowmarkupselection"); the viewer's markup events keep the nodes
// in step; captions are never edited in place. A right click opens the
// root's menu "2DMARKUPS" or the markup's menu by kind; a chosen command
// goes to the host, the menu, then the tree's own map (32847 show or hide
// all, 32849 delete all after one question, 158 nothing, 298 delete the
// selected markup after a question); after a handled one the markup's node
// is refreshed and the viewer redrawn. No menu opens while RunningMode is on.
#pragma once

#include <array>

#include "ui/iksui_2d_trees.h"
#include "ui/src/trees/tree_2d_control.h"
#include "viewer2d/iplv_markup.h"

namespace ksui {

class Ksui2DMarkupTree final
    : public Ksui2DTreeControl<Ksui2DMarkupTree, IKsui2DMarkupTree, _IKsui2DMarkupTreeEvents> {
 public:
  static constexpr const WCHAR* kPickingType = u"markups";
  static constexpr int kRootPicture = 10;
  static constexpr UINT kTextRoot = 38, kTextKind = 57, kTextAuthor = 21, kTextDate = 37;
  static constexpr int kKindWidth = 140, kAuthorWidth = 80, kDateWidth = 80;
  static constexpr LONG kToggleAll = 32847, kDeleteAll = 32849, kCopy = 158, kDeleteSelected = 298;

  // The caption text and picture of a 2D markup kind (1 to 27); {0, -1} for another.
  struct KindLook {
    UINT caption;
    int picture;
  };
  static KindLook LookOf(int kind);
  static const CLSID& ClassId();

  Ksui2DMarkupTree();

  // Called by the base.
  void SetUpColumns();
  void Fill();
  void ShowNodeMenu(TreeItem item);

  // The viewer's events.
  void OnRClickOnMarkup(LONG id);
  void OnMarkupCreateComplete(LONG id);
  void OnMarkupDeleted(LONG id);
  void OnUpdateMarkup(LONG id);
  void OnMarkupSelectionChange(LONG id);

  // The node of a markup: appended under the root; 0 when its kind has none.
  TreeItem AddMarkupNode(IPlvMarkup* markup);
  // Re-reads the cells of a drawn markup's node; measurements keep theirs.
  void RefreshMarkupNode(LONG id);
  void SelectMarkupNode(LONG id, bool reveal);
  void RemoveMarkupNode(LONG id);
  // The tree base's hooks: a root child's element shown or hidden, and the
  // selection handed to the viewer.
  void SetRootChildVisible(LONG id, VARIANT_BOOL state, bool refresh) { SetMarkupVisible(id, state, refresh); }
  void HandSelectionToViewer();

  // The tree base's clearing: the root handle is forgotten first.
  void Clear() override;
  // The tree base's question about an item: yes for every item.
  HRESULT QueryItem(TreeItem item, LONG flag, const VARIANT& value, VARIANT* answer);

  // The tree's own commands.
  void ToggleAllMarkups();
  void DeleteAllMarkups();
  void DeleteSelectedMarkup();

 private:
  void OnCheckChanged(TreeItem item, int column) override;
  void OnBeforeEdit(TreeItem item, int column, bool& cancel) override;

  const ks::wstring& KindCaption(int kind);
  void FillMarkupNodeCells(IPlvMarkup* markup, TreeItem node);
  void ApplyNodeCheck(TreeItem item, VARIANT_BOOL state, bool refresh);
  void SetMarkupVisible(LONG id, VARIANT_BOOL state, bool refresh);
  void ShowRootMenu();
  void ShowMarkupMenu(LONG id);

  std::array<ks::wstring, 27> kindCaptions_;
};

}  // namespace ksui
