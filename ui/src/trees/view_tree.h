// Ksui3DViewTree ("Orvane.UI.PanopticTree"): the ActiveX control listing
// the views of a bound 3D control (iksui_view_tree.h), in columns 57
// (170), 21 (80) and 22 (50):
//
//   "Standard Views" (text 23, picture 12, kind 1), expanded
//     the nine standard views 20, 21..26, 10, 9 (kind 4, id the type) by
//     their names (std_view_names.h), pictures 17..22, 25 and 23/24 (the
//     cross-section view, enabled only while the section is on)
//   "User Views" (24, 12, kind 2)
//     a user view (kind 4, picture 26): name, changer, change date; below
//     it its camera (130, 90, kind 5), geometric state (131, 91, kind 6)
//     and cross-section (132, 92, kind 7)
//   "Plane Views" (129, 12, kind 3)
//     a plane view (kind 4, picture 94): its name
//
// The start view ("Panoptic40 Start View") is never listed. Selecting a
// view applies it and sets the left mouse button's operation; standard and
// user views are renamed in place (style "allownamechanges"); the viewer's
// view events add and remove nodes. The menus, the tool bar (layout 1001)
// and the tree's own commands are in view_tree_commands.cpp.
//
// Each item's data is a pointer to a ViewNodeData the tree owns, freed
// when the item goes; nodes are found by (kind, id) through an index kept
// with the items (the first in insertion order, as a walk of the items by
// index would find), so a fill of many views is linear.
#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ui/iksui_view_tree.h"
#include "ui/src/trees/tree_3d_control.h"

namespace ksui {

struct ViewNodeData {
  static constexpr int32_t kStandardFolder = 1, kUserFolder = 2, kPlaneFolder = 3, kView = 4, kCamera = 5,
                           kGeoState = 6, kXSection = 7;
  int32_t kind;
  int32_t id;
};

class Ksui3DViewTree final : public Ksui3DTreeControl<Ksui3DViewTree, IKsui3DViewTree, _IKsui3DViewTreeEvents> {
 public:
  static constexpr int kToolbarId = 1001;
  static constexpr int kToolNewView = 1030, kToolDeleteView = 1031;
  // The tree's own commands.
  static constexpr LONG kNewView = 156, kDeleteAllUserViews = 157, kDeleteView = 382, kEditName = 152;
  static constexpr UINT kTextStandard = 23, kTextUser = 24, kTextPlane = 129, kTextCamera = 130, kTextGeoState = 131,
                        kTextXSection = 132, kTextName = 57, kTextChanger = 21, kTextDate = 22;
  static constexpr int kFolderPicture = 12, kUserViewPicture = 26, kPlaneViewPicture = 94, kXSectionOnPicture = 23,
                       kXSectionOffPicture = 24;
  static constexpr LONG kXSectionView = 9, kHomeView = 20;

  static const CLSID& ClassId();
  Ksui3DViewTree();

  // Called by the base.
  void SetUpColumns();
  void Fill();
  void FreeRecords();
  void Clear() override;

  // The viewer's events.
  void OnMouseAction(ks::wstring_view text);
  void OnViewCameraAdded(LONG id) { AddContentNode(ViewNodeData::kCamera, id); }
  void OnViewGeoStateAdded(LONG id) { AddContentNode(ViewNodeData::kGeoState, id); }
  void OnViewXSectionAdded(LONG id) { AddContentNode(ViewNodeData::kXSection, id); }
  void OnViewCameraRemoved(LONG id) { RemoveNode(ViewNodeData::kCamera, id); }
  void OnViewGeoStateRemoved(LONG id) { RemoveNode(ViewNodeData::kGeoState, id); }
  void OnViewXSectionRemoved(LONG id) { RemoveNode(ViewNodeData::kXSection, id); }
  void OnViewRemoved(LONG id);
  void OnViewGeoStateChanged(LONG) { Rebuild(); }
  void OnUpdateTreeViews() { Rebuild(); }

  // The operations the commands use.
  const ViewNodeData* GetNodeData(TreeItem item) const;
  // The first node of (kind, id); 0 for none.
  TreeItem FindViewItem(int32_t kind, int32_t id) const;
  void ShowNodeMenu(TreeItem item);
  void ActivateView(LONG id);
  // The cross-section view's picture and enabled state.
  void SetXSectionState(bool on);

  // The tree's own commands (view_tree_commands.cpp).
  LONG NewView();
  void DeleteView();
  void DeleteAllUserViews();
  void EditSelectedName();
  bool GetDeleteViewState();
  void RunToolbarCommand(int id);
  bool ToolbarEnabled(int id);
  bool RunTreeCommand(LONG id) { return commands_.Execute(id); }

  // State, for hosts and tests.
  TreeItem StandardFolder() const { return standardFolder_; }
  TreeItem UserFolder() const { return userFolder_; }
  TreeItem PlaneFolder() const { return planeFolder_; }
  TreeItem XSectionItem() const { return xsectionItem_; }
  TreeItem MouseDownItem() const { return mouseDownItem_; }

 private:
  void OnMouseDown(short button, short shift, long x, long y) override;
  void OnMouseUp(short button, short shift, long x, long y) override;
  void OnSelectionChanged() override;
  void OnBeforeEdit(TreeItem item, int column, bool& cancel) override;
  void OnAfterEdit(TreeItem item, int column, const ks::wstring& caption) override;
  void OnItemRemoved(TreeItem item) override;
  void OnToolbarExecute(IDispatch* control) override;
  void OnToolbarUpdate(IDispatch* control) override;

  TreeItem AddNode(TreeItem parent, ks::wstring_view caption, int32_t kind, int32_t id, int picture);
  void AddStandardViews();
  void AddUserView(LONG id);
  void AddPlaneView(LONG id);
  void AddContentNode(int32_t kind, LONG id);
  void RemoveNode(int32_t kind, LONG id);
  void RegisterCommands();

  static uint64_t KeyOf(int32_t kind, int32_t id) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(kind)) << 32) | static_cast<uint32_t>(id);
  }

  TreeItem standardFolder_ = 0;
  TreeItem userFolder_ = 0;
  TreeItem planeFolder_ = 0;
  TreeItem xsectionItem_ = 0;
  std::array<ks::wstring, 3> contentTexts_;  // 130, 131, 132
  TreeItem mouseDownSelection_ = 0;
  TreeItem mouseDownItem_ = 0;
  std::unordered_map<uint64_t, std::vector<TreeItem>> index_;
};

}  // namespace ksui
