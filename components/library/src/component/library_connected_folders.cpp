// The Library's connected folders, the roots of its folder tree: linked
// local folders (root keys 10000 + n, never reused while the component
// lives), the user's "My.3D" folder, restoring them from the stored
// connections at start-up, saving them under
// Design Repository\ConnectedFolder and removing one.
#include "components/library/src/component/ks3_design_repository_component.h"
#include "components/library/src/items/ks3_dr_local_link_folder.h"
#include "components/library/src/library_texts.h"
#include "components/library/src/vel_control.h"
#include <cstdlib>

#include "framework/src/enterprise/ks3_connection_store.h"
#include "platform/base/file.h"
#include "platform/base/find.h"
#include "platform/base/shell_path.h"
#include "platform/base/tempfile.h"
#include "platform/registry/shell_file_info.h"
#include "platform/ui/list_view.h"
#include "platform/ui/tree_view.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/vel_app_management.h"
#include "utility/vel_error.h"
#include "utility/vel_reg_key.h"
#include "utility/vel_special_folders.h"

namespace ksdrep {

namespace {

constexpr int kLocalRootBase = 10000;
constexpr const WCHAR* kConnectionsKey = u"Design Repository\\ConnectedFolder";
constexpr const WCHAR* kMy3DName = u"My.3D";

bool IsLinkPathSeparator(WCHAR c) { return c == u'/' || c == u'\\'; }

// Whether `path` lies in `folder` (compared without case over the folder's
// length, a separator or the end following it).
bool IsInFolder(ks::wstring_view path, ks::wstring folder) {
  while (folder.size() > 1 && IsLinkPathSeparator(folder.back())) folder.pop_back();
  if (folder.empty() || path.size() < folder.size()) return false;
  if (ks::WCompareNoCase(path.substr(0, folder.size()), folder) != 0) return false;
  return path.size() == folder.size() || IsLinkPathSeparator(path[folder.size()]) || folder == u"/";
}

// The temporary folders a link may not lie in: the run's private one and
// the system's ($TMPDIR, else /tmp).
bool IsTemporaryPath(ks::wstring_view path) {
  WCHAR temporary[MAX_PATH] = {};
  if (GetTempPathW(MAX_PATH, temporary) && IsInFolder(path, ks::wstring(ks::WView(temporary)))) return true;
  const char* system = std::getenv("TMPDIR");
  return IsInFolder(path, ks::ToUtf16(system && *system ? system : "/tmp"));
}

// The stored connections' key, opened for writing (created when missing);
// false when the product's key cannot be reached.
bool OpenConnections(VelAppManagement& apps, VelRegKey& key) {
  if (!apps.SelectApplication(kProductName, HKEY_CURRENT_USER, KEY_ALL_ACCESS)) return false;
  return key.Create(apps.ApplicationKey(), kConnectionsKey, KEY_ALL_ACCESS);
}

// Closes the connection store however the enumeration ends.
struct ConnectionsScope {
  ~ConnectionsScope() { KS3_CloseConnections(); }
};

// Every stored local link, in the store's order. An entry of another kind
// is stepped over, so one written by a later version hides no link behind
// it; server logons stay in the store untouched (their folders come with
// the server folders).
template <typename Visit>
void ForEachStoredLink(Visit visit) {
  ConnectionsScope scope;
  for (auto connection = KS3_OpenConnections(); connection || KS3_SkippedConnection();
       connection = KS3_NextConnection()) {
    const auto* link = dynamic_cast<const KS3_LocalConnection*>(connection.get());
    if (!link || link->GetName().empty() || link->GetPath().empty()) continue;
    try {
      visit(*link);
    } catch (const VelError&) {
      // One connection that fails does not stop the others.
    }
  }
}

}  // namespace

KS3_DRFolder* KS3_DesignRepositoryComponent::ConnectedFolderNamed(const WCHAR* name) const {
  const ks::wstring_view wanted = ks::WView(name).substr(0, 260);
  for (const auto& [key, folder] : m_connectedFolders)
    if (ks::WView(folder->GetName()).substr(0, 260) == wanted) return folder.get();
  return nullptr;
}

bool KS3_DesignRepositoryComponent::AddConnectedFolder(std::unique_ptr<KS3_DRFolder> folder) {
  if (!folder || ConnectedFolderNamed(folder->GetName())) return false;
  const int key = folder->GetRootKey();
  m_connectedFolders[key] = std::move(folder);
  return true;
}

int KS3_DesignRepositoryComponent::LinkLocalFolder(const WCHAR* name, const WCHAR* path, bool insert, bool select) {
  try {
    if (!name || !path) return 0;
    if (IsTemporaryPath(ks::WView(path))) throw VelError(LibraryText(kTextFolderError).c_str());
    if (ConnectedFolderNamed(name)) return 0;
    ks::wstring folderPath(ks::WView(path));
    if (folderPath.size() > 1 && IsLinkPathSeparator(folderPath.back())) folderPath.pop_back();
    ks::wstring pattern(ks::WView(path));
    if (pattern.empty() || pattern.back() != u'*') pattern += IsLinkPathSeparator(pattern.back()) ? u"*" : u"/*";
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return -1;
    FindClose(search);
    SetClientMessage(LibraryFormat(kTextLinking, {name}).c_str());
    auto folder = std::make_unique<KS3_DRLocalLinkFolder>(ks::WView(name), folderPath, nullptr);
    folder->SetOwner(this);
    const int key = kLocalRootBase + m_localRootCount++;
    folder->SetRootKey(key);
    KS3_DRFolder* linked = folder.get();
    m_connectedFolders[key] = std::move(folder);
    if (insert && m_folderTree) {
      linked->InsertInTree(m_folderTree.get(), TVI_ROOT, false);
      if (select) {
        linked->ExpandInTree(m_folderTree.get());
        SelectTreeItem(linked->GetTreeItem());
      }
    }
    SetClientMessage(LibraryText(kTextReady).c_str());
    return key;
  } catch (const VelError& error) {
    VelErrorBox(this, nullptr, nullptr, error, MB_ICONHAND);
    return 0;
  }
}

void KS3_DesignRepositoryComponent::CreateMy3DFolder() {
  const ks::wstring& documents = VelSpecialFolders::Instance().DocumentsFolder();
  if (documents.empty()) return;
  const ks::wstring path = documents + u"/" + kMy3DName;
  if (path.size() >= 260) return;
  path.copy(m_my3DPath, path.size());
  m_my3DPath[path.size()] = 0;
  if (!PathFileExistsW(m_my3DPath)) CreateDirectoryW(m_my3DPath, nullptr);
}

void KS3_DesignRepositoryComponent::LinkMy3DFolder() {
  if (m_my3DPath[0] && PathIsDirectoryW(m_my3DPath)) LinkLocalFolder(kMy3DName, m_my3DPath, false, false);
}

void KS3_DesignRepositoryComponent::LoadConnections() {
  ForEachStoredLink([&](const KS3_LocalConnection& link) {
    LinkLocalFolder(link.GetName().c_str(), link.GetPath().c_str(), false, false);
  });
}

void KS3_DesignRepositoryComponent::RestoreConnectionsInTree() {
  SetClientMessage(LibraryText(kTextRestoring).c_str());
  ForEachStoredLink([&](const KS3_LocalConnection& link) {
    for (const auto& [key, folder] : m_connectedFolders) {
      const auto* local = dynamic_cast<const KS3_DRLocalLinkFolder*>(folder.get());
      if (local && ks::WView(local->GetPathText()) == link.GetPath()) return;
    }
    LinkLocalFolder(link.GetName().c_str(), link.GetPath().c_str(), true, false);
  });
  SetClientMessage(LibraryText(kTextReady).c_str());
}

void KS3_DesignRepositoryComponent::SaveConnectedFolders() {
  if (m_connectedFolders.empty()) return;
  VelAppManagement apps;
  VelRegKey connections;
  if (!OpenConnections(apps, connections)) throw VelError(LibraryText(kTextFoldersNotSaved).c_str());
  for (const auto& [key, folder] : m_connectedFolders) folder->SaveToRegistry(connections);
}

bool KS3_DesignRepositoryComponent::RemoveConnectedFolder(KS3_DRFolder* folder) {
  try {
    if (!folder || !folder->GetTreeItem() || !m_folderTree) return false;
    const HWND tree = m_folderTree->GetHwnd();
    if (TreeView_GetSelection(tree) == folder->GetTreeItem()) {
      TreeView_SelectItem(tree, nullptr);
      if (m_fileList) ListView_DeleteAllItems(m_fileList->GetHwnd());
      m_selection.clear();
      m_currentFolder = nullptr;
    }
    // A current folder below it goes with it.
    ForgetFoldersBelow(folder);
    if (!TreeView_DeleteItem(tree, folder->GetTreeItem())) throw VelError(LibraryText(kTextTreeItemNotRemoved).c_str());
    folder->SetTreeItem(nullptr);
    const int key = folder->GetRootKey();
    if (key <= 0) {
      SaveConnectedFolders();
      return false;
    }
    auto found = m_connectedFolders.find(key);
    if (found == m_connectedFolders.end()) throw VelError(LibraryText(kTextFolderKeyMissing).c_str());
    {
      VelAppManagement apps;
      VelRegKey connections;
      if (OpenConnections(apps, connections)) folder->RemoveFromRegistry(connections);
    }
    m_connectedFolders.erase(found);
    SaveConnectedFolders();
    return true;
  } catch (const VelError& error) {
    VelErrorBox(this, nullptr, nullptr, error, MB_ICONHAND);
    return false;
  }
}

}  // namespace ksdrep
