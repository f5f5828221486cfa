#include "components/library/src/items/ks3_dr_local_link_folder.h"

#include "components/library/src/component/ks3_design_repository_component.h"
#include "components/library/src/items/ks3_dr_local_file.h"
#include "components/library/src/ks3_dr_naming_dialogs.h"
#include "components/library/src/library_texts.h"
#include "components/library/src/vel_control.h"
#include "platform/base/file.h"
#include "platform/base/find.h"
#include "platform/base/lasterror.h"
#include "platform/base/shell_execute.h"
#include "platform/base/shell_path.h"
#include "platform/base/wintime.h"
#include "platform/registry/shell_file_info.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/shell_file_operation.h"
#include "platform/ui/shell_properties.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/vel_error.h"
#include "utility/vel_reg_key.h"
#include "utility/vel_system_error.h"

namespace ksdrep {

namespace {

constexpr DWORD kNotListed = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_HIDDEN |
                             FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_TEMPORARY;

bool IsSeparator(WCHAR c) { return c == u'/' || c == u'\\'; }

// The path without one trailing separator (the root "/" stays).
ks::wstring WithoutTrailingSeparator(ks::wstring_view path) {
  ks::wstring text(path);
  if (text.size() > 1 && IsSeparator(text.back())) text.pop_back();
  return text;
}

// The folder part of a path, its separator included.
ks::wstring FolderOf(ks::wstring_view path) {
  const size_t slash = path.find_last_of(u"/\\");
  return slash == ks::wstring_view::npos ? ks::wstring() : ks::wstring(path.substr(0, slash + 1));
}

// "<path>/<name>", or empty when it does not fit in a path.
ks::wstring Joined(const WCHAR* path, const WCHAR* name) {
  ks::wstring joined(ks::WView(path));
  if (joined.empty() || !IsSeparator(joined.back())) joined += u'/';
  joined += ks::WView(name);
  return joined.size() < kItemTextLength ? joined : ks::wstring();
}

ks::wstring SystemErrorText(DWORD code) { return ks::wstring(ks::WView(VelSystemErrorText(code))); }

// A new name is one part of a path.
bool IsPlainName(const WCHAR* name) {
  const ks::wstring_view text = ks::WView(name);
  return !text.empty() && text != u"." && text != u".." && text.find_first_of(u"/\\") == ks::wstring_view::npos;
}

}  // namespace

struct KS3_DRLocalLinkFolder::FindState {
  WIN32_FIND_DATAW data{};
};

KS3_DRLocalLinkFolder::KS3_DRLocalLinkFolder(ks::wstring_view name, ks::wstring_view path, KS3_DRFolder* parent)
    : KS3_DRFolder(name, parent), m_search(INVALID_HANDLE_VALUE), m_find(std::make_unique<FindState>()) {
  SetItemText(m_path, WithoutTrailingSeparator(path));
}

KS3_DRLocalLinkFolder::KS3_DRLocalLinkFolder(const KS3_DRFolderInfo& info)
    : KS3_DRFolder(info), m_search(INVALID_HANDLE_VALUE), m_find(std::make_unique<FindState>()) {
  if (info.kind == KS3_DRFolderInfo::kLocalFolder) SetItemText(m_path, ks::WView(info.path));
}

KS3_DRLocalLinkFolder::~KS3_DRLocalLinkFolder() { FindClose(); }

void KS3_DRLocalLinkFolder::GetPath(WCHAR* buffer, size_t length) const {
  if (!buffer || length == 0) return;
  const ks::wstring_view path = ks::WView(m_path);
  const size_t n = path.size() < length - 1 ? path.size() : length - 1;
  path.copy(buffer, n);
  for (size_t i = n; i < length; ++i) buffer[i] = 0;
}

// --- enumeration ---

DWORD KS3_DRLocalLinkFolder::AttributesOf(const WCHAR* location) {
  // The search read the current entry's attributes already (of what a link names).
  if (location == CurrentEntry().location && m_entryAttributes != INVALID_FILE_ATTRIBUTES) return m_entryAttributes;
  return GetFileAttributesW(location);
}

bool KS3_DRLocalLinkFolder::IsFolderEntry(const WCHAR* location) {
  const DWORD attributes = AttributesOf(location);
  return attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool KS3_DRLocalLinkFolder::IsFileEntry(const WCHAR* location) {
  const DWORD attributes = AttributesOf(location);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & kNotListed) == 0;
}

const ks::wstring& KS3_DRLocalLinkFolder::CachedTypeText(const WCHAR* path) {
  const ks::wstring extension = ks::WToLower(ks::WView(PathFindExtensionW(path)));
  auto found = m_typeTexts.find(extension);
  if (found == m_typeTexts.end()) found = m_typeTexts.emplace(extension, GetTypeText(path)).first;
  return found->second;
}

bool KS3_DRLocalLinkFolder::TakeEntry() {
  KS3_DRItemInfo& entry = CurrentEntry();
  entry.Reset();
  m_entryAttributes = INVALID_FILE_ATTRIBUTES;
  const ks::wstring location = Joined(m_path, m_find->data.cFileName);
  if (location.empty()) return false;
  // A link is asked about what it names; any other entry keeps what the search read.
  if (!(m_find->data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) m_entryAttributes = m_find->data.dwFileAttributes;
  SetItemText(entry.name, ks::WView(m_find->data.cFileName));
  SetItemText(entry.location, location);
  if (IsFolderEntry(entry.location)) return true;
  entry.sizeLow = m_find->data.nFileSizeLow;
  entry.sizeHigh = m_find->data.nFileSizeHigh;
  SetItemText(entry.typeText, CachedTypeText(entry.location));
  FileTimeToLocalFileTime(&m_find->data.ftLastWriteTime, &entry.modified);
  entry.viewed = 1;
  entry.serverItem = 0;
  return true;
}

bool KS3_DRLocalLinkFolder::FindFirst() {
  SetPendingPublication(false);
  FindClose();
  m_typeTexts.clear();
  const ks::wstring pattern = ks::wstring(ks::WView(m_path)) + u"/*.*";
  m_search = FindFirstFileW(pattern.c_str(), &m_find->data);
  if (m_search == INVALID_HANDLE_VALUE) return true;
  return TakeEntry() ? false : FindNext();
}

bool KS3_DRLocalLinkFolder::FindNext() {
  while (m_search != INVALID_HANDLE_VALUE && FindNextFileW(m_search, &m_find->data))
    if (TakeEntry()) return false;
  return true;
}

void KS3_DRLocalLinkFolder::FindClose() {
  if (m_search != INVALID_HANDLE_VALUE) ::FindClose(m_search);
  m_search = INVALID_HANDLE_VALUE;
}

ks::wstring KS3_DRLocalLinkFolder::GetTypeText(const WCHAR* path) {
  SHFILEINFOW info{};
  ks::wstring type;
  if (SHGetFileInfoW(path, 0, &info, sizeof info, SHGFI_TYPENAME)) type = ks::WView(info.szTypeName);
  if (type.empty()) {
    const ks::wstring_view extension = ks::WView(PathFindExtensionW(path));
    if (extension.size() > 1) {
      const ks::wstring upper = ks::WToUpper(extension.substr(1, 256));
      type = LibraryFormat(kTextExtensionType, {upper.c_str()});
    } else {
      type = LibraryText(kTextPlainFileType);
    }
    type = type.substr(0, 80);
  }
  if (type == LibraryText(kTextShellTypeOne) || type == LibraryText(kTextShellTypeTwo))
    type = LibraryText(kTextShellTypeShown);
  return type;
}

// --- children ---

std::unique_ptr<KS3_DRFile> KS3_DRLocalLinkFolder::CreateFileItem(const KS3_DRItemInfo& info) {
  auto file = std::make_unique<KS3_DRlocalFile>(info, this);
  file->SetOwner(GetOwner());
  return file;
}

std::unique_ptr<KS3_DRFolder> KS3_DRLocalLinkFolder::CreateSubfolder(const KS3_DRItemInfo& info) {
  auto folder = std::make_unique<KS3_DRLocalLinkFolder>(ks::WView(info.name), ks::WView(info.location), this);
  folder->SetOwner(GetOwner());
  return folder;
}

KS3_DRFolderInfo& KS3_DRLocalLinkFolder::Describe(KS3_DRFolderInfo& info) {
  info.Reset();
  info.kind = KS3_DRFolderInfo::kLocalFolder;
  SetItemText(info.folderName, ks::WView(GetName()));
  info.rootKey = GetRootKey();
  SetItemText(info.path, ks::WView(m_path));
  return info;
}

int KS3_DRLocalLinkFolder::GetSubfolderCount() {
  if (AreSubfoldersListed()) return KS3_DRFolder::GetSubfolderCount();
  const ks::wstring pattern = ks::wstring(ks::WView(m_path)) + u"/*.*";
  WIN32_FIND_DATAW data{};
  HANDLE search = FindFirstFileW(pattern.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int count = 0;
  do {
    const ks::wstring_view name = ks::WView(data.cFileName);
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != u"." && name != u"..") ++count;
  } while (FindNextFileW(search, &data));
  ::FindClose(search);
  return count;
}

bool KS3_DRLocalLinkFolder::InsertInTree(VelTreeControl* tree, HTREEITEM parent, bool) {
  if (!tree) return false;
  SetTreeItem(tree->InsertItem(GetName(), parent, 0, 3, reinterpret_cast<LPARAM>(static_cast<KS3_DRFolder*>(this))));
  const int subfolders = GetSubfolderCount();
  if (subfolders != 0) tree->SetHasChildren(GetTreeItem(), true);
  return subfolders != 0;
}

// --- the registry ---

ks::wstring KS3_DRLocalLinkFolder::RegistryKeyName(const WCHAR* name) {
  ks::wstring key(ks::WView(name));
  for (WCHAR& c : key)
    if (c == u'\\') c = u'_';
  return key;
}

void KS3_DRLocalLinkFolder::SaveToRegistry(VelRegKey& parent) {
  VelRegKey key;
  if (!key.Create(parent, RegistryKeyName(GetName()).c_str(), KEY_READ | KEY_WRITE))
    throw VelError(LibraryFormat(kTextLinkNotSaved, {GetName()}).c_str());
  key.SetString(nullptr, kKindValue);
  key.SetString(u"Name", GetName());
  key.SetString(u"Path", m_path);
}

void KS3_DRLocalLinkFolder::RemoveFromRegistry(VelRegKey& parent) {
  SHDeleteKeyW(parent.Handle(), RegistryKeyName(GetName()).c_str());
}

// --- the menu ---

void KS3_DRLocalLinkFolder::BuildMenu(HMENU menu) {
  ks::wstring title = LibraryFormat(kTextFolderMenuTitle, {GetName()});
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE;
  info.wID = 0;
  info.fState = MFS_DEFAULT;
  info.dwTypeData = title.data();
  InsertMenuItemW(menu, 0, TRUE, &info);
  InsertMenuW(menu, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  const bool root = GetParent() == nullptr;
  AppendMenuW(menu, MF_STRING, kExplore, LibraryText(kTextExploreItem).c_str());
  if (!root) AppendMenuW(menu, MF_STRING, kRename, LibraryText(kTextRenameItem).c_str());
  AppendMenuW(menu, MF_STRING, kNewFolder, LibraryText(kTextNewFolderItem).c_str());
  if (root) AppendMenuW(menu, MF_STRING, kRemoveLink, LibraryText(kTextRemoveLinkItem).c_str());
  else AppendMenuW(menu, MF_STRING, kDelete, LibraryText(kTextDeleteItem).c_str());
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, kProperties, LibraryText(kTextPropertiesItem).c_str());
}

bool KS3_DRLocalLinkFolder::OnMenuCommand(UINT id) {
  switch (id) {
    case kExplore: Explore(); break;
    case kRename: RenameWithDialog(); break;
    case kNewFolder: CreateFolderWithDialog(); break;
    case kDelete: DeleteFromDisk(); break;
    case kRemoveLink: RemoveLink(); break;
    case kProperties: ShowProperties(); break;
    default: break;
  }
  return false;
}

void KS3_DRLocalLinkFolder::ShowProperties() {
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_INVOKEIDLIST | SEE_MASK_FLAG_NO_UI | SEE_MASK_UNICODE;
  info.lpVerb = u"properties";
  info.lpFile = m_path;
  if (ShellExecuteExW(&info) && reinterpret_cast<INT_PTR>(info.hInstApp) > 32) return;
  if (KS3_DesignRepositoryComponent* owner = GetOwner())
    owner->ShowBox(LibraryText(kTextNoProperties).c_str(), LibraryText(kTextPropertiesCaption).c_str(),
                   SystemErrorText(GetLastError()).c_str(), MB_ICONINFORMATION);
}

void KS3_DRLocalLinkFolder::Explore() {
  KS3_DesignRepositoryComponent* owner = GetOwner();
  ShellExecuteW(owner ? owner->GetHwnd() : nullptr, u"explore", m_path, u"", u"", SW_SHOWDEFAULT);
}

bool KS3_DRLocalLinkFolder::Rename(const WCHAR* newName) {
  KS3_DesignRepositoryComponent* owner = GetOwner();
  if (!IsPlainName(newName)) {
    if (owner) owner->ShowBox(LibraryFormat(kTextBadName, {newName}).c_str(), nullptr, nullptr, MB_ICONHAND);
    return false;
  }
  const ks::wstring target = FolderOf(ks::WView(m_path)) + ks::wstring(ks::WView(newName));
  if (target.size() >= kItemTextLength) return false;
  ks::wstring from = ks::wstring(ks::WView(m_path)) + u'\0';
  ks::wstring to = target + u'\0';
  SHFILEOPSTRUCTW op{};
  op.wFunc = FO_RENAME;
  op.pFrom = from.c_str();
  op.pTo = to.c_str();
  // The shell shows its own errors; a refused rename changes nothing here.
  if (SHFileOperationW(&op) != 0 || op.fAnyOperationsAborted) return false;
  SetItemText(m_path, target);
  SetName(ks::WView(newName));
  if (owner) {
    if (GetTreeItem()) owner->SetTreeItemText(GetTreeItem(), GetName());
    owner->ClearSelection();
  }
  return true;
}

void KS3_DRLocalLinkFolder::RenameWithDialog() {
  KS3_DesignRepositoryComponent* owner = GetOwner();
  KS3_DRRenameDlg dialog(LibraryResources(), owner);
  CopyName(dialog.m_oldName, PathFindFileNameW(m_path));
  if (dialog.DoModal() != IDOK) return;
  Rename(dialog.m_newName);
}

void KS3_DRLocalLinkFolder::CreateFolderWithDialog() {
  KS3_DesignRepositoryComponent* owner = GetOwner();
  KS3_DRNewNameDlg dialog(LibraryResources(), owner);
  if (dialog.DoModal() != IDOK) return;
  const ks::wstring path = Joined(m_path, dialog.m_name);
  if (!IsPlainName(dialog.m_name) || path.empty()) {
    if (owner) owner->ShowBox(LibraryFormat(kTextBadName, {dialog.m_name}).c_str(), nullptr, nullptr, MB_ICONHAND);
    return;
  }
  if (!CreateDirectoryW(path.c_str(), nullptr)) {
    // Nothing changes when the folder could not be made: the reason is shown.
    if (owner)
      owner->ShowBox(LibraryFormat(kTextFolderNotMade, {path.c_str()}).c_str(), nullptr,
                     SystemErrorText(GetLastError()).c_str(), MB_ICONHAND);
    return;
  }
  Invalidate();
  if (owner) {
    owner->ExpandTreeItem(GetTreeItem(), TVE_EXPAND);
    owner->ClearSelection();
  }
}

void KS3_DRLocalLinkFolder::DeleteFromDisk() {
  KS3_DesignRepositoryComponent* owner = GetOwner();
  try {
    ks::wstring from = ks::wstring(ks::WView(m_path)) + u'\0';
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    if (SHFileOperationW(&op) != 0 || op.fAnyOperationsAborted)
      throw VelError(LibraryFormat(kTextFolderNotDeleted, {m_path}).c_str());
  } catch (const VelError& error) {
    if (owner) VelErrorBox(owner, nullptr, nullptr, error, MB_ICONHAND);
    return;
  }
  KS3_DRFolder* parent = GetParent();
  if (!parent || !owner) return;
  // This folder goes with its parent's listing: nothing of it is used after.
  parent->Invalidate();
  owner->ClearSelection();
  owner->SelectTreeItem(parent->GetTreeItem());
  owner->RefreshCurrentItem();
  owner->ExpandTreeItem(parent->GetTreeItem(), TVE_EXPAND);
}

void KS3_DRLocalLinkFolder::RemoveLink() {
  KS3_DesignRepositoryComponent* owner = GetOwner();
  if (!owner || GetParent()) return;
  if (owner->ShowBox(LibraryFormat(kTextConfirmRemoveLink, {GetName()}).c_str(),
                     LibraryText(kTextRemoveLinkCaption).c_str(), nullptr,
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  owner->ClearSelection();
  owner->RemoveConnectedFolder(this);
}

void KS3_DRLocalLinkFolder::PasteFromClipboard() {
  if (KS3_DesignRepositoryComponent* owner = GetOwner()) owner->PasteClipboardInto(this);
}

}  // namespace ksdrep
