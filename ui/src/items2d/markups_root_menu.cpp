/*
 * Registers two state-only commands for the root node; the check state is cached before a popup
 * and picks the caption, and a null tree counts as unchecked.
 */
#include "ui/src/items2d/markups_root_menu.h"

#include "ui/src/helpers/ui_texts.h"

namespace ksui {

MarkupsRootMenu::MarkupsRootMenu(MenuContext*, IPlover* viewer, const TreeItemQueries* tree, LONG item)
    : CommandMap(u"2DMARKUPS"), viewer_(viewer), tree_(tree), item_(item) {
  Register(32847, nullptr, [this] { return CommandState(0, 0, UiText(rootState_ == 0 ? 135 : 136).c_str()); });
  Register(32849, nullptr, [this] {
    // The child count is asked whenever the state is read, unlike the cached check state.
    const bool children = tree_ && tree_->ChildCount(item_) >= 1;
    return CommandState(children ? 0 : kCommandDisabled, 0, nullptr);
  });
}

void MarkupsRootMenu::OnBeforePopup() { rootState_ = tree_ ? tree_->CellState(item_, 0) : 0; }

}  // namespace ksui
