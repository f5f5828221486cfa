// DrawingsRootMenu: the menu "DRAWINGS" of the 2D drawing tree's root node.
// States only: 32845 captioned by the root's check state (string 116 while
// unchecked, 117 otherwise, read before each popup), 32846 disabled while
// the root has no children. The tree runs both itself.
//
//   ksui::DrawingsRootMenu menu(&treeContext, plover, &treeQueries, rootItem);
//   const int chosen = menu.TrackPopup();
#pragma once

#include "platform/com/comptr.h"
#include "ui/src/items2d/tree_item_queries.h"
#include "ui/src/menus/command_map.h"
#include "viewer2d/iplover.h"

namespace ksui {

class DrawingsRootMenu final : public CommandMap {
 public:
  DrawingsRootMenu(MenuContext* context, IPlover* viewer, const TreeItemQueries* tree, LONG item);

  void OnBeforePopup() override;
  int RootChecked() const { return rootChecked_; }

 private:
  ks::ComPtr<IPlover> viewer_;
  const TreeItemQueries* tree_;
  LONG item_;
  int rootChecked_ = 0;
};

}  // namespace ksui
