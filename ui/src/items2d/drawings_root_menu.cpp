/*
 * Registers two state-only commands for the root node and caches its check state just before a
 * popup, so the caption handler reads that copy; the tree pointer is borrowed and may be null.
 */
#include "ui/src/items2d/drawings_root_menu.h"

#include "ui/src/helpers/ui_texts.h"

namespace ksui {

DrawingsRootMenu::DrawingsRootMenu(MenuContext*, IPlover* viewer, const TreeItemQueries* tree, LONG item)
    : CommandMap(u"DRAWINGS"), viewer_(viewer), tree_(tree), item_(item) {
  Register(32845, nullptr, [this] { return CommandState(0, 0, UiText(rootChecked_ != 0 ? 117 : 116).c_str()); });
  Register(32846, nullptr, [this] {
    // Without a tree this counts as having no children, so 32846 is disabled.
    const bool children = tree_ && tree_->ChildCount(item_) >= 1;
    return CommandState(children ? 0 : kCommandDisabled, 0, nullptr);
  });
}

void DrawingsRootMenu::OnBeforePopup() { rootChecked_ = tree_ ? tree_->CellState(item_, 0) : 0; }

}  // namespace ksui
