// MarkupsRootMenu: the menu "2DMARKUPS" of the 2D markup tree's root node.
// It has states only: 32847 captioned by the root's check state (string
// 135 while unchecked, 136 otherwise, read before each popup) and 32849
// disabled while the root has no children. The tree runs both commands
// itself; Execute reaches only the host.
//
//   ksui::MarkupsRootMenu menu(&treeContext, plover, &treeQueries, rootItem);
//   const int chosen = menu.TrackPopup();
#pragma once

#include "platform/com/comptr.h"
#include "ui/src/items2d/tree_item_queries.h"
#include "ui/src/menus/command_map.h"
#include "viewer2d/iplover.h"

namespace ksui {

class MarkupsRootMenu final : public CommandMap {
 public:
  MarkupsRootMenu(MenuContext* context, IPlover* viewer, const TreeItemQueries* tree, LONG item);

  void OnBeforePopup() override;
  int RootState() const { return rootState_; }

 private:
  ks::ComPtr<IPlover> viewer_;
  const TreeItemQueries* tree_;
  LONG item_;
  int rootState_ = 0;
};

}  // namespace ksui
