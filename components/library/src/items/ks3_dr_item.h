// The Library's item model: every folder of the folder tree and every file
// of the file list is a KS3_DRItem. A KS3_DRFolder owns its subfolders and
// files, lists them from its source (FindFirst, FindNext, FindClose over
// the current entry) into the tree (ExpandInTree) and the list
// (FillFileList), keeps them until it is invalidated or stale (240 s; 20 s
// while a server publication runs) and shows its context menu; a
// KS3_DRFile adds its row to the list and shows its own menu. The kinds
// (linked local folders, local files; server folders and links later)
// supply the virtual operations, in the order below.
//
//   folder->ExpandInTree(tree);            // status 504, the subfolders read and inserted, 406
//   folder->FillFileList(list);            // status 505, the files (again) in the list, 406
//   if (folder->TrackContextMenu(window)) ... the view is refreshed
//
// Items live on the component's thread and are not reference-counted;
// a child never outlives its parent; files are deleted before subfolders.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "components/library/src/items/ks3_dr_item_info.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/window_types.h"
#include "utility/vel_time.h"

class VelRegKey;

namespace ksdrep {

class KS3_DesignRepositoryComponent;
class KS3_DRFile;
class KS3_TaskList;
class VelListControl;
class VelTreeControl;

class KS3_DRItem {
 public:
  explicit KS3_DRItem(ks::wstring_view name);
  virtual ~KS3_DRItem() = default;
  KS3_DRItem(const KS3_DRItem&) = default;
  KS3_DRItem& operator=(const KS3_DRItem&) = delete;

  const WCHAR* GetName() const { return m_name; }
  void SetName(ks::wstring_view name) { SetItemText(m_name, name); }
  KS3_DesignRepositoryComponent* GetOwner() const { return m_owner; }
  void SetOwner(KS3_DesignRepositoryComponent* owner) { m_owner = owner; }

 private:
  WCHAR m_name[kItemTextLength] = {};
  KS3_DesignRepositoryComponent* m_owner = nullptr;
};

class KS3_DRFolder : public KS3_DRItem {
 public:
  // Seconds after which a listing is read again, and while a server
  // publication is pending.
  static constexpr int64_t kStaleSeconds = 240;
  static constexpr int64_t kPendingStaleSeconds = 20;

  KS3_DRFolder(ks::wstring_view name, KS3_DRFolder* parent);
  explicit KS3_DRFolder(const KS3_DRFolderInfo& info);
  ~KS3_DRFolder() override;

  virtual void ShowProperties() = 0;
  virtual bool IsFolderEntry(const WCHAR* location) = 0;
  virtual bool IsFileEntry(const WCHAR* location) = 0;
  // Fill the current entry; true at the end.
  virtual bool FindFirst() = 0;
  virtual bool FindNext() = 0;
  virtual void FindClose() = 0;
  virtual void BuildMenu(HMENU menu) = 0;
  // True when handled and the view must be refreshed.
  virtual bool OnMenuCommand(UINT id) = 0;
  // A new file (null skips the entry) or subfolder of the current entry.
  virtual std::unique_ptr<KS3_DRFile> CreateFileItem(const KS3_DRItemInfo& info) = 0;
  virtual std::unique_ptr<KS3_DRFolder> CreateSubfolder(const KS3_DRItemInfo& info) = 0;
  virtual KS3_DRFolderInfo& Describe(KS3_DRFolderInfo& info) = 0;
  // The connection state; 0 usable.
  virtual int Connect(bool quiet);
  virtual void Invalidate();
  virtual int GetSubfolderCount();
  virtual int GetFileCount();
  virtual void ShowConnectionState(VelTreeControl* tree, bool connected);
  virtual bool InsertInTree(VelTreeControl* tree, HTREEITEM parent, bool showOffline) = 0;
  virtual void SaveToRegistry(VelRegKey& parent) = 0;
  virtual void RemoveFromRegistry(VelRegKey& parent) = 0;
  // True when the subfolders were listed now.
  virtual bool ExpandInTree(VelTreeControl* tree);
  // True when the files were read from the source now.
  virtual bool FillFileList(VelListControl* list);
  virtual void PasteFromClipboard() = 0;

  // The frame of the folder's context menu at the last message's position;
  // true when a command ran that changes the view.
  bool TrackContextMenu(HWND window);
  bool IsStale() const;

  int GetRootKey() const { return m_rootKey; }
  void SetRootKey(int key) { m_rootKey = key; }
  HTREEITEM GetTreeItem() const { return m_treeItem; }
  void SetTreeItem(HTREEITEM item) { m_treeItem = item; }
  KS3_DRFolder* GetParent() const { return m_parent; }
  int GetDepth() const { return m_depth; }
  bool AreFilesListed() const { return m_filesListed; }
  bool AreSubfoldersListed() const { return m_subfoldersListed; }
  const std::vector<std::unique_ptr<KS3_DRFolder>>& GetSubfolders() const { return m_subfolders; }
  const std::vector<std::unique_ptr<KS3_DRFile>>& GetFiles() const { return m_files; }
  const VelTime& GetListingTime() const { return m_listingTime; }
  void SetPendingPublication(bool pending) { m_pendingPublication = pending; }

 protected:
  KS3_DRItemInfo& CurrentEntry() { return m_current; }
  // Deletes the files, then the subfolders.
  void DeleteChildren();

 private:
  // "." and "..".
  static bool IsDotEntry(const WCHAR* name);

  VelTime m_listingTime;
  bool m_pendingPublication = false;
  bool m_filesListed = false;
  bool m_subfoldersListed = false;
  std::vector<std::unique_ptr<KS3_DRFolder>> m_subfolders;
  std::vector<std::unique_ptr<KS3_DRFile>> m_files;
  int m_rootKey = -1;
  HTREEITEM m_treeItem = nullptr;
  KS3_DRItemInfo m_current{};
  KS3_DRFolder* m_parent = nullptr;
  int m_depth = 0;
};

class KS3_DRFile : public KS3_DRItem {
 public:
  KS3_DRFile(ks::wstring_view name, KS3_DRFolder* parent, const WCHAR* typeText, const FILETIME* modified,
             DWORD sizeLow, DWORD sizeHigh);
  KS3_DRFile(const KS3_DRFile& other) = default;

  virtual void ShowProperties() = 0;
  virtual std::unique_ptr<KS3_DRFile> Clone() const = 0;
  virtual void Share(KS3_TaskList* list) = 0;
  virtual void Delete(KS3_TaskList* list, bool confirm) = 0;
  virtual void Open() = 0;
  virtual void BuildMenu(HMENU menu) = 0;
  virtual bool OnMenuCommand(UINT id) = 0;
  // The row: the name with image 0 and this file as data, then the size,
  // type and date cells.
  virtual void AddToList(VelListControl* list);
  // The local path or a server file's address; at least 260 characters.
  virtual void GetLocation(WCHAR* buffer, size_t length) = 0;
  virtual KS3_DRItemInfo& Describe(KS3_DRItemInfo& info) = 0;

  // Builds, tracks and runs the file's context menu (ids 10 to 40 through
  // the component).
  void TrackContextMenu(HWND window);

  bool IsMine() const { return m_mine; }
  bool IsViewed() const { return m_viewed; }
  void SetViewed(bool viewed) { m_viewed = viewed; }
  bool GetAutoPublish() const { return m_autoPublish; }
  uint64_t GetSize() const { return (static_cast<uint64_t>(m_sizeHigh) << 32) | m_sizeLow; }
  const FILETIME& GetModified() const { return m_modified; }
  int GetReferenceCount() const { return m_referenceCount; }
  const WCHAR* GetTypeText() const { return m_typeText; }
  int GetPublishingStatus() const { return m_publishingStatus; }
  KS3_DRFolder* GetParent() const { return m_parent; }
  // The collation key a sort by name or kind compares (made by the sort).
  const std::wstring& GetSortKey() const { return m_sortKey; }
  void SetSortKey(std::wstring key) { m_sortKey = std::move(key); }

 protected:
  bool m_mine = true;
  bool m_viewed = false;
  bool m_autoPublish = false;
  DWORD m_sizeLow = 0;
  DWORD m_sizeHigh = 0;
  FILETIME m_modified{};
  int m_referenceCount = 1;
  WCHAR m_typeText[kItemTextLength] = {};
  int m_publishingStatus = 1;
  KS3_DRFolder* m_parent;

 private:
  // The size and date cells as AddToList made them first.
  bool m_cellsMade = false;
  ks::wstring m_sizeText;
  ks::wstring m_dateText;
  std::wstring m_sortKey;
};

// The date cell of a row: the short date and the time without seconds of
// a local FILETIME; empty for zero.
ks::wstring FileDateText(const FILETIME& modified);

}  // namespace ksdrep
