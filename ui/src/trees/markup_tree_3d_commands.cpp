// The 3D markup tree's menus and commands: which handler a right click or
// ExecuteCommand builds for the selection, and the tree's own commands.
#include <memory>

#include "ui/ksui_cmdid.h"
#include "ui/src/helpers/confirmations.h"
#include "ui/src/helpers/markup_clipboard.h"
#include "ui/src/helpers/views_and_frames.h"
#include "ui/src/items/markup3d_menu.h"
#include "ui/src/items/markup_folder_menus.h"
#include "ui/src/items/ref_frame_commands.h"
#include "ui/src/trees/markup_tree_3d.h"
#include "utility/vel_com_error.h"

namespace ksui {

namespace {

// The chosen command of a handler's popup run by the handler, else by the
// tree's own map; whether either took it.
bool TrackAndRun(CommandMap& menu, TreeCommandMap& tree) {
  // TrackPopup gives 0 when nothing was chosen, and then neither map runs. Otherwise the handler
  // is asked first and the tree's own map gets the command only if the handler declines it.
  const int chosen = menu.TrackPopup();
  if (!chosen) return false;
  return menu.Execute(chosen) || tree.Execute(chosen);
}

}  // namespace

// Right click: the clicked node joins the selection (alone, unless Ctrl is
// held); one selected node shows its own menu, two or more the selection's.
void Ksui3DMarkupTree::ShowMenuForClick(TreeItem item, short shift) {
  if (!viewer_) return;
  ks::ui::TreeItems& items = *Items();
  // Drawing is held back so that clearing the old selection and selecting the clicked node appear
  // as one change. Both steps run under Guarded, so a failure in them still reaches the call below
  // that turns drawing on again.
  VelCheck(viewer_->put_SuspendDrawing(VARIANT_TRUE), ks::IidOf<IOrbis>());
  Guarded([&] {
    // A node that is already selected leaves the selection as it is, so a right click on one of
    // three selected nodes keeps all three for the menu.
    if (!items.IsSelected(item)) {
      if (!(shift & ks::ui::kTreeShiftCtrl)) {
        // The flag marks the clearing as the tree's own change. The inner Guarded swallows a
        // failure of UnselectAll, so the flag is reset either way.
        bulk_ = true;
        Guarded([&] { UnselectAll(); });
        bulk_ = false;
        RefreshViewer();
      }
      items.SelectItem(item, true);
    }
  });
  MarkupMultiSelMenu selection(&context_, viewer_.Get());
  viewer_->put_SuspendDrawing(VARIANT_FALSE);
  // The menu is filled from the tree's selection as it stands after the click; nodes whose first
  // cell cannot be selected are left out.
  for (int i = 0; i < items.SelectCount(); ++i) {
    const TreeItem selected = items.SelectedItem(i);
    if (!items.CellSelectable(selected, 0)) continue;
    if (IsFrameNode(selected))
      selection.AddFrame(static_cast<LONG>(DataOf(selected)));
    else
      selection.AddMarkup(static_cast<LONG>(DataOf(selected)));
  }
  bool handled = false;
  // ShowNodeMenu checks the running mode itself, so only the branch for several nodes has to test
  // it here.
  if (selection.Count() == 1)
    handled = ShowNodeMenu(item);
  else if (selection.Count() > 1 && !RunningMode())
    handled = TrackAndRun(selection, commands_);
  if (handled) {
    UnselectAll();
    RefreshViewer();
  }
}

bool Ksui3DMarkupTree::ShowNodeMenu(TreeItem item) {
  if (RunningMode()) return false;
  // This shared pointer keeps the nodes collection alive while the popup is open and its command
  // runs.
  std::shared_ptr<ks::ui::TreeItems> items = Tree()->Items();
  bool handled = false;
  if (item == frames_) {
    if (!editingLevel_) return false;
    RefFramesCommands menu(&context_, viewer_.Get(), items, frames_);
    handled = TrackAndRun(menu, commands_);
  } else if (item == dimensions_ || item == notes_) {
    MarkupFolderMenu menu(item == notes_ ? MarkupFolder::kNotes : MarkupFolder::kDimensions, &context_,
                          viewer_.Get(), items, item);
    handled = TrackAndRun(menu, commands_);
  } else if (IsMarkupNode(item)) {
    // The id is read before the menu opens, because the chosen command may remove the node.
    const LONG id = static_cast<LONG>(DataOf(item));
    ks::ComPtr<IKS_Markup> markup = MarkupOf(id);
    std::unique_ptr<Markup3DMenu> menu = markup ? CreateMarkup3DMenu(&context_, viewer_.Get(), markup.Get()) : nullptr;
    if (!menu || !TrackAndRun(*menu, commands_)) return false;
    // The markup is looked up again by id, since the command may have deleted it. Only one that
    // still exists is updated and has its node's columns renewed; in both cases the command counts
    // as handled.
    if (ks::ComPtr<IKS_Markup> still = MarkupOf(id)) {
      VelCheck(still->Update(), ks::IidOf<IKS_Markup>());
      UpdateNode(id, false);
    }
    handled = true;
  } else if (IsFrameNode(item)) {
    ks::ComPtr<IKS_ReferenceFrame> frame = FrameOf(static_cast<LONG>(DataOf(item)));
    if (!editingLevel_ || !frame) return false;
    RefFrameCommands menu(&context_, viewer_.Get(), frame.Get());
    handled = TrackAndRun(menu, commands_);
  }
  if (handled) RefreshViewer();
  return handled;
}

HRESULT Ksui3DMarkupTree::ExecuteCommand(CMDID command, ULONG selFlags, VARIANT_BOOL* result) {
  if (!result || command == 0) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  try {
    // The selection's menu has precedence: with the flag set, the tree's own map sees the command
    // only when that menu returns false. Without the flag the selection's menu is not asked at
    // all.
    bool handled = (selFlags & ExecuteSelFlags_Selection) != 0 && RunSelectionCommand(command);
    if (!handled) handled = commands_.Execute(command);
    if (handled) RefreshViewer();
    *result = handled ? VARIANT_TRUE : VARIANT_FALSE;
    // An unhandled command also ends in S_OK; the caller learns of it from the result.
    // TellModified runs on the failure paths too, as a command may have set the modified flag
    // before it threw.
    TellModified();
    return S_OK;
  } catch (const VelComError& error) {
    TellModified();
    return error.Error();
  } catch (...) {
    TellModified();
    return E_FAIL;
  }
}

// The command on the first selected node's menu; whether it took it.
bool Ksui3DMarkupTree::RunSelectionCommand(LONG command) {
  // Only the first selected node decides which menu is built, however many are selected. No popup
  // opens; the command goes straight to the menu's Execute.
  const TreeItem item = FirstSelected();
  if (!item || !viewer_) return false;
  std::shared_ptr<ks::ui::TreeItems> items = Tree()->Items();
  if (item == frames_) return RefFramesCommands(&context_, viewer_.Get(), items, frames_).Execute(command);
  if (item == dimensions_ || item == notes_)
    return MarkupFolderMenu(item == notes_ ? MarkupFolder::kNotes : MarkupFolder::kDimensions, &context_,
                            viewer_.Get(), items, item)
        .Execute(command);
  const LONG id = static_cast<LONG>(DataOf(item));
  if (IsMarkupNode(item)) {
    ks::ComPtr<IKS_Markup> markup = MarkupOf(id);
    std::unique_ptr<Markup3DMenu> menu = markup ? CreateMarkup3DMenu(&context_, viewer_.Get(), markup.Get()) : nullptr;
    if (!menu || !menu->Execute(command)) return false;
    // The command may have changed what the columns show, so the node is renewed; the viewer's
    // refresh is left to ExecuteCommand.
    UpdateNode(id, false);
    return true;
  }
  if (IsFrameNode(item)) {
    ks::ComPtr<IKS_ReferenceFrame> frame = FrameOf(id);
    if (!RefFrameCommands(&context_, viewer_.Get(), frame.Get()).Execute(command)) return false;
    UpdateNode(id, true);
    return true;
  }
  return false;
}

void Ksui3DMarkupTree::ToggleCheck() {
  const TreeItem item = FirstSelected();
  if (!item) return;
  // A state other than 0 counts as checked, so both 1 and 2 become 0, and only 0 becomes 1.
  Items()->SetCellState(item, 0, Items()->CellState(item, 0) ? 0 : 1);
}

void Ksui3DMarkupTree::CopySelected() {
  const TreeItem item = FirstSelected();
  if (!item || !IsMarkupNode(item)) return;
  if (ks::ComPtr<IKS_Markup> markup = MarkupOf(static_cast<LONG>(DataOf(item))))
    CopyItemToClipboard(&context_, markup.Get());
}

void Ksui3DMarkupTree::RenameSelected() {
  if (const TreeItem item = FirstSelected()) Items()->Edit(item, 0);
}

// A markup after one question; a frame (never the world frame) after one
// question, the world frame made active when the active one goes. The node
// goes with the viewer's event.
void Ksui3DMarkupTree::DeleteSelected() {
  const TreeItem item = FirstSelected();
  if (!item || !viewer_) return;
  const LONG id = static_cast<LONG>(DataOf(item));
  if (IsMarkupNode(item)) {
    if (!ConfirmDeleteMarkup(OwnerWindow(), id)) return;
    // Starts at -1 so that an id the viewer did not report is not taken for a deletion. The
    // modified flag is set only when the reported id is the one asked for.
    LONG deleted = -1;
    VelCheck(viewer_->SceneDeleteMarkup(id, &deleted), ks::IidOf<IOrbis>());
    if (deleted != id) return;
    context_.modified = true;
    RefreshViewer();
  } else if (IsFrameNode(item) && editingLevel_) {
    if (!ConfirmDeleteReferenceFrame(OwnerWindow(), id)) return;
    ks::ComPtr<IKS_ReferenceFrames> frames;
    VelCheck(viewer_->get_ReferenceFrames(frames.Put()), ks::IidOf<IOrbis>());
    VARIANT_BOOL active = VARIANT_FALSE;
    // Whether the frame is active must be read before RemoveByID, while it can still be found by
    // its id. If the read fails, the preset value makes it count as not active.
    if (ks::ComPtr<IKS_ReferenceFrame> frame = FrameOf(id)) frame->get_Active(&active);
    VelCheck(frames->RemoveByID(id), ks::IidOf<IKS_ReferenceFrames>());
    if (active == VARIANT_TRUE)
      if (ks::ComPtr<IKS_ReferenceFrame> world = FrameOf(0)) VelCheck(world->put_Active(VARIANT_TRUE), ks::IidOf<IKS_ReferenceFrame>());
    // The flag set here is what TellModified looks at when ExecuteCommand ends.
    context_.modified = true;
    RefreshViewer();
  }
}

}  // namespace ksui
