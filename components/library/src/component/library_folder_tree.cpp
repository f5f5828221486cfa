// The Library's folder tree: selecting a folder shows its files, expanding
// an item lists its subfolders, a right click runs the folder's menu, and
// the helpers the folders call to rename, select, expand and refresh their
// items.
#include "components/library/src/component/ks3_design_repository_component.h"
#include "components/library/src/items/ks3_dr_item.h"
#include "components/library/src/library_texts.h"
#include "components/library/src/vel_control.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/list_view.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/vel_error.h"

namespace ksdrep {

namespace {

class TreeWait {
 public:
  // The replaced cursor is kept and comes back when the scope ends, also after an early return or
  // an exception.
  TreeWait() : m_previous(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
  ~TreeWait() { SetCursor(m_previous); }

 private:
  HCURSOR m_previous;
};

}  // namespace

namespace {

// Each tree item carries its folder in the item data. The answer is null for a missing tree or
// item, a failed query or an item without a folder, and the pointer passes no ownership.
KS3_DRFolder* FolderOfItem(VelTreeControl* tree, HTREEITEM item) {
  TVITEMW info{};
  if (!tree || !item || !tree->GetItem(item, &info)) return nullptr;
  return reinterpret_cast<KS3_DRFolder*>(info.lParam);
}

}  // namespace

void KS3_DesignRepositoryComponent::OnTreeSelChanged(LPARAM) {
  TreeWait wait;
  try {
    const HWND tree = m_folderTree->GetHwnd();
    HTREEITEM item = TreeView_GetSelection(tree);
    if (!item) return;
    // Takes away a drop highlight that would otherwise remain beside the real selection.
    SendMessageW(tree, TVM_SELECTITEM, TVGN_DROPHILITE, 0);
    if (KS3_DRFolder* folder = FolderOfItem(m_folderTree.get(), item)) {
      // The selected files belong to the folder being left, so they are dropped before the current
      // folder changes.
      if (folder != m_currentFolder) m_selection.clear();
      // Set before the call, because ShowCurrentFolder and the error handler below both work on
      // m_currentFolder.
      m_currentFolder = folder;
      ShowCurrentFolder();
    }
  } catch (const VelError& error) {
    // An exception skips the release at the end of ShowCurrentFolder, so the host is freed here
    // before the message box waits for the user.
    HostSetBusy(false);
    VelMessageBox(this, LibraryText(kTextFolderError).c_str(), nullptr, error.GetMessage(), MB_ICONHAND);
    if (m_currentFolder && m_currentFolder->GetDepth() == 0)
      m_currentFolder->ShowConnectionState(m_folderTree.get(), false);
  }
}

void KS3_DesignRepositoryComponent::OnTreeItemExpanding(LPARAM data) {
  const auto* change = reinterpret_cast<const NMTREEVIEWW*>(data);
  // Collapsing needs no listing.
  if (!change || change->action != TVE_EXPAND) return;
  TreeWait wait;
  ExpandFolderItem(change->itemNew.hItem);
}

void KS3_DesignRepositoryComponent::ExpandFolderItem(HTREEITEM item) {
  KS3_DRFolder* folder = FolderOfItem(m_folderTree.get(), item);
  try {
    if (folder) {
      folder->ExpandInTree(m_folderTree.get());
      // Once the subfolders are listed their number is known, and an item without any loses its
      // expand button.
      m_folderTree->SetHasChildren(item, folder->GetSubfolderCount() != 0);
      return;
    }
  } catch (const VelError& error) {
    VelMessageBox(this, LibraryText(kTextFolderError).c_str(), nullptr, error.GetMessage(), MB_ICONHAND);
  }
  // Reached after a failed listing, or without a folder. For a folder at depth 0 the connection is
  // tried again: 0 shows it as connected, 2 and 4 as not connected, and other answers leave the
  // display alone.
  if (folder && folder->GetDepth() == 0) {
    const int state = folder->Connect(true);
    if (state == 0) folder->ShowConnectionState(m_folderTree.get(), true);
    else if (state == 2 || state == 4) folder->ShowConnectionState(m_folderTree.get(), false);
  }
}

void KS3_DesignRepositoryComponent::ExpandTreeItem(HTREEITEM item, UINT code) {
  if (!item || !m_folderTree) return;
  // The subfolders are listed first, since the tree can open only an item that has children.
  ExpandFolderItem(item);
  TreeView_Expand(m_folderTree->GetHwnd(), item, code);
}

void KS3_DesignRepositoryComponent::RefreshCurrentItem() {
  if (!m_folderTree) return;
  const HWND tree = m_folderTree->GetHwnd();
  HTREEITEM item = TreeView_GetSelection(tree);
  if (!item) return;
  SendMessageW(tree, TVM_SELECTITEM, TVGN_DROPHILITE, 0);
  TreeWait wait;
  try {
    // The refresh follows the tree's selected item, which need not be m_currentFolder yet.
    KS3_DRFolder* folder = FolderOfItem(m_folderTree.get(), item);
    if (!folder) return;
    // The pointers to the old files are dropped before the folder is invalidated and filled again.
    m_selection.clear();
    folder->Invalidate();
    folder->FillFileList(m_fileList.get());
    folder->ExpandInTree(m_folderTree.get());
    m_folderTree->SetHasChildren(item, folder->GetSubfolderCount() != 0);
    // Comes last, so a refresh that throws leaves the former current folder in place.
    m_currentFolder = folder;
    UpdateCommandStates();
  } catch (const VelError& error) {
    ShowBox(LibraryFormat(kTextRefreshFailed, {error.GetMessage()}).c_str(), nullptr, nullptr, MB_ICONHAND);
  }
}

void KS3_DesignRepositoryComponent::OnTreeRightClick(LPARAM) {
  try {
    HTREEITEM item = m_folderTree->ItemAtCursor();
    // The file list also calls this for clicks beside its rows; no tree item is under the cursor
    // then, and the current folder's menu is shown.
    KS3_DRFolder* folder = item ? FolderOfItem(m_folderTree.get(), item) : m_currentFolder;
    if (!folder) return;
    if (!ReleaseProgressDialog()) throw VelError(LibraryText(kTextReleaseFailed).c_str());
    // A command may remove the folder (a link removed): it is asked for nothing after that.
    const bool changed = folder->TrackContextMenu(GetHwnd());
    // The folder is listed again only if its menu reports a change.
    if (changed) {
      if (folder->FillFileList(m_fileList.get())) folder->ExpandInTree(m_folderTree.get());
      SendMessageW(m_folderTree->GetHwnd(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
      if (folder->GetDepth() == 0) {
        const int state = folder->Connect(true);
        if (state == 0) folder->ShowConnectionState(m_folderTree.get(), true);
        else if (state == 2 || state == 4) folder->ShowConnectionState(m_folderTree.get(), false);
      }
    }
    // A command of the menu may have made a task list; the timer starts it once this handler is
    // done.
    if (m_pendingTaskList) {
      HostSetBusy(true);
      StartPendingTaskList(true);
    }
  } catch (const VelError& error) {
    VelMessageBox(this, LibraryText(kTextFolderError).c_str(), nullptr, error.GetMessage(), MB_ICONHAND);
  }
}

void KS3_DesignRepositoryComponent::ForgetFoldersBelow(KS3_DRFolder* folder) {
  // The walk begins at the parent, so only folders below the given one count. With A/B/C current,
  // forgetting below A or B clears the list, while forgetting below C changes nothing. Call it
  // while the folders still exist, as the walk reads their parents.
  for (KS3_DRFolder* up = m_currentFolder ? m_currentFolder->GetParent() : nullptr; up; up = up->GetParent()) {
    if (up != folder) continue;
    m_selection.clear();
    if (m_fileList) ListView_DeleteAllItems(m_fileList->GetHwnd());
    m_currentFolder = nullptr;
    return;
  }
}

void KS3_DesignRepositoryComponent::SetTreeItemText(HTREEITEM item, const WCHAR* text) {
  if (!m_folderTree || !item) return;
  TVITEMW change{};
  // Only the text is marked as valid, so the item's folder pointer and other settings stay.
  change.mask = TVIF_TEXT;
  change.hItem = item;
  // The cast only satisfies the structure's type: setting an item reads the text and does not
  // write to it.
  change.pszText = const_cast<LPWSTR>(text);
  TreeView_SetItem(m_folderTree->GetHwnd(), &change);
}

void KS3_DesignRepositoryComponent::SelectTreeItem(HTREEITEM item) {
  if (!m_folderTree) return;
  try {
    // A changed selection notifies the window before this returns, so the folder's files are shown
    // before the focus moves. A null item clears the selection.
    TreeView_SelectItem(m_folderTree->GetHwnd(), item);
    if (GetHwnd()) SetFocus(GetHwnd());
  } catch (const VelError& error) {
    VelErrorBox(this, nullptr, nullptr, error, MB_ICONHAND);
  }
}

}  // namespace ksdrep
