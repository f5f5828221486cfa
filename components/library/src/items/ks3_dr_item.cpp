#include "components/library/src/items/ks3_dr_item.h"

#include <algorithm>

#include "components/library/src/component/ks3_design_repository_component.h"
#include "components/library/src/library_texts.h"
#include "components/library/src/vel_control.h"
#include "platform/base/date_format.h"
#include "platform/base/locale_strings.h"
#include "platform/base/wintime.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/vel_error.h"

namespace ksdrep {

namespace {

// The frame's own commands of the folder menu and the file menu.
enum FrameCommand : UINT {
  kAddToWorkspace = 10,
  kOpenFile = 20,
  kRefreshFolder = 30,
  kImportFiles = 30,
  kPasteIntoFolder = 40,
  kCopyFiles = 40,
};

// The menu at the position of the last message; the chosen command or 0.
UINT TrackAtLastMessage(HMENU menu, HWND window) {
  const DWORD at = GetMessagePos();
  return static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, static_cast<short>(LOWORD(at)),
                                          static_cast<short>(HIWORD(at)), 0, window, nullptr));
}

}  // namespace

KS3_DRItem::KS3_DRItem(ks::wstring_view name) { SetName(name); }

// --- folders ---

KS3_DRFolder::KS3_DRFolder(ks::wstring_view name, KS3_DRFolder* parent)
    : KS3_DRItem(name), m_parent(parent), m_depth(parent ? parent->m_depth + 1 : 0) {
  m_current.Reset();
}

KS3_DRFolder::KS3_DRFolder(const KS3_DRFolderInfo& info)
    : KS3_DRItem(ks::WView(info.folderName)), m_rootKey(info.rootKey) {
  m_current.Reset();
}

KS3_DRFolder::~KS3_DRFolder() { DeleteChildren(); }

void KS3_DRFolder::DeleteChildren() {
  m_files.clear();
  m_subfolders.clear();
}

int KS3_DRFolder::Connect(bool) { return 0; }

void KS3_DRFolder::Invalidate() { m_filesListed = m_subfoldersListed = false; }

int KS3_DRFolder::GetSubfolderCount() { return static_cast<int>(m_subfolders.size()); }

int KS3_DRFolder::GetFileCount() { return static_cast<int>(m_files.size()); }

void KS3_DRFolder::ShowConnectionState(VelTreeControl*, bool) {}

bool KS3_DRFolder::IsDotEntry(const WCHAR* name) {
  const ks::wstring_view text = ks::WView(name);
  return text == u"." || text == u"..";
}

bool KS3_DRFolder::IsStale() const {
  const int64_t elapsed = VelTime::Now().Difference(m_listingTime);
  return m_pendingPublication ? elapsed > kPendingStaleSeconds : elapsed / 60 >= kStaleSeconds / 60;
}

bool KS3_DRFolder::ExpandInTree(VelTreeControl* tree) {
  if (m_subfoldersListed) return false;
  KS3_DesignRepositoryComponent* owner = GetOwner();
  if (owner) owner->SetClientMessage(LibraryFormat(kTextListingFolders, {GetName()}).c_str());
  if (tree && m_treeItem) {
    TreeView_Expand(tree->GetHwnd(), m_treeItem, TVE_COLLAPSE | TVE_COLLAPSERESET);
    tree->DeleteChildren(m_treeItem);
  }
  // The component lets go of a current folder among them first.
  if (owner) owner->ForgetFoldersBelow(this);
  m_subfolders.clear();
  struct Close {
    KS3_DRFolder* folder;
    ~Close() { folder->FindClose(); }
  } close{this};
  for (bool end = FindFirst(); !end; end = FindNext()) {
    if (IsDotEntry(m_current.name) || !IsFolderEntry(m_current.location)) continue;
    std::unique_ptr<KS3_DRFolder> folder = CreateSubfolder(m_current);
    if (!folder) continue;
    folder->SetOwner(owner);
    KS3_DRFolder* added = m_subfolders.emplace_back(std::move(folder)).get();
    if (tree) added->InsertInTree(tree, m_treeItem, false);
  }
  m_subfoldersListed = true;
  if (owner) owner->SetClientMessage(LibraryText(kTextReady).c_str());
  return true;
}

bool KS3_DRFolder::FillFileList(VelListControl* list) {
  KS3_DesignRepositoryComponent* owner = GetOwner();
  try {
    if (owner) owner->SetClientMessage(LibraryFormat(kTextListingFiles, {GetName()}).c_str());
    if (IsStale()) Invalidate();
    m_pendingPublication = false;
    // The selection points at the files: it goes before the rows and files.
    if (owner) owner->ClearSelection();
    VelListControl::HeldRedraw held(list);
    if (list) ListView_DeleteAllItems(list->GetHwnd());
    if (!m_filesListed) m_files.clear();
    if (m_filesListed) {
      if (list) ListView_SetItemCount(list->GetHwnd(), static_cast<int>(m_files.size()));
      for (const auto& file : m_files) file->AddToList(list);
      if (owner) owner->SetClientMessage(LibraryText(kTextReady).c_str());
      return false;
    }
    struct Close {
      KS3_DRFolder* folder;
      ~Close() { folder->FindClose(); }
    } close{this};
    for (bool end = FindFirst(); !end; end = FindNext()) {
      if (IsDotEntry(m_current.name) || !IsFileEntry(m_current.location)) continue;
      std::unique_ptr<KS3_DRFile> file = CreateFileItem(m_current);
      if (!file) continue;
      file->SetOwner(owner);
      m_files.emplace_back(std::move(file));
    }
    // In the list's own order (by name without case), so that each row
    // lands at its end; a folder shown again adds them in the same order.
    std::stable_sort(m_files.begin(), m_files.end(), [](const auto& a, const auto& b) {
      return ks::WCompareNoCase(ks::WView(a->GetName()), ks::WView(b->GetName())) < 0;
    });
    if (list) ListView_SetItemCount(list->GetHwnd(), static_cast<int>(m_files.size()));
    for (const auto& file : m_files) file->AddToList(list);
    m_filesListed = true;
    if (owner) owner->SetClientMessage(LibraryText(kTextReady).c_str());
    m_listingTime = VelTime::Now();
    return true;
  } catch (const VelError& error) {
    m_filesListed = false;
    if (owner)
      VelMessageBox(owner, LibraryFormat(kTextListingFailed, {GetName()}).c_str(), error.GetMessage(),
                    error.GetDetails(), MB_ICONHAND);
    return false;
  }
}

bool KS3_DRFolder::TrackContextMenu(HWND window) {
  KS3_DesignRepositoryComponent* owner = GetOwner();
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, kRefreshFolder, LibraryText(kTextRefreshItem).c_str());
  const bool canPaste = owner && owner->ClipboardHoldsLibraryItems();
  AppendMenuW(menu, MF_STRING | (canPaste ? MF_ENABLED : MF_GRAYED), kPasteIntoFolder,
              LibraryText(kTextPasteItem).c_str());
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  BuildMenu(menu);
  const UINT chosen = TrackAtLastMessage(menu, window);
  DestroyMenu(menu);
  switch (chosen) {
    case 0: return false;
    case kRefreshFolder:
      if (owner) owner->ClearSelection();
      Invalidate();
      return true;
    case kPasteIntoFolder: PasteFromClipboard(); return true;
    default: return OnMenuCommand(chosen);
  }
}

// --- files ---

KS3_DRFile::KS3_DRFile(ks::wstring_view name, KS3_DRFolder* parent, const WCHAR* typeText, const FILETIME* modified,
                       DWORD sizeLow, DWORD sizeHigh)
    : KS3_DRItem(name), m_sizeLow(sizeLow), m_sizeHigh(sizeHigh), m_parent(parent) {
  if (typeText) SetItemText(m_typeText, ks::WView(typeText));
  if (modified) m_modified = *modified;
}

ks::wstring FileDateText(const FILETIME& modified) {
  if (modified.dwLowDateTime == 0 && modified.dwHighDateTime == 0) return {};
  SYSTEMTIME when{};
  if (!FileTimeToSystemTime(&modified, &when)) return {};
  WCHAR date[64] = {}, time[64] = {};
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &when, nullptr, date, 64);
  GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &when, nullptr, time, 64);
  return ks::wstring(ks::WView(date)) + u" " + ks::wstring(ks::WView(time));
}

void KS3_DRFile::AddToList(VelListControl* list) {
  if (!list) return;
  const int row = list->InsertRow(GetName(), reinterpret_cast<LPARAM>(this), 0);
  // The cells' texts are made once: a folder shown again only adds rows.
  if (!m_cellsMade) {
    WCHAR size[64] = {};
    StrFormatKBSizeW(static_cast<LONGLONG>(GetSize()), size, 64);
    m_sizeText = ks::WView(size);
    m_dateText = FileDateText(m_modified);
    m_cellsMade = true;
  }
  list->SetCell(row, 1, m_sizeText.c_str());
  list->SetCell(row, 2, m_typeText);
  list->SetCell(row, 3, m_dateText.c_str());
}

void KS3_DRFile::TrackContextMenu(HWND window) {
  HMENU menu = CreatePopupMenu();
  BuildMenu(menu);
  const UINT chosen = TrackAtLastMessage(menu, window);
  DestroyMenu(menu);
  KS3_DesignRepositoryComponent* owner = GetOwner();
  if (chosen == 0 || !owner) return;
  switch (chosen) {
    case kAddToWorkspace: owner->AddSelectionToWorkspace(); break;
    case kOpenFile: owner->OpenFile(*this); break;
    case kImportFiles: owner->ImportSelection(); break;
    case kCopyFiles: owner->CopySelectionToClipboard(); break;
    default: OnMenuCommand(chosen); break;
  }
}

}  // namespace ksdrep
