// KS3_DRLocalLinkFolder: a folder of the file system in the Library, a
// root the user linked under a name of their choice (kept in the registry
// as "Local Folder" with "Name" and "Path") or a folder below one. It lists
// its folder with FindFirstFileW (hidden, system, offline, device and
// temporary entries never become files; dot files are hidden here), names
// the files' kinds from the registry's classes, and offers explore, rename,
// new folder, delete, remove link and properties on its menu.
//
//   auto root = std::make_unique<KS3_DRLocalLinkFolder>(u"Projects", u"/home/a/Projects", nullptr);
//   root->SetOwner(&component);
//   root->InsertInTree(tree, TVI_ROOT, false);
//
// Paths carry no trailing separator; entries are joined with '/'. Entry
// names too long for a path are skipped, never cut.
#pragma once

#include <map>

#include "components/library/src/items/ks3_dr_item.h"
#include "platform/base/file.h"
#include "platform/base/types.h"

namespace ksdrep {

class KS3_DRLocalLinkFolder final : public KS3_DRFolder {
 public:
  // Menu commands.
  enum Command : UINT {
    kExplore = 65,
    kRename = 70,
    kNewFolder = 90,
    kDelete = 100,
    kRemoveLink = 110,
    kProperties = 1050,
  };
  static constexpr const WCHAR* kKindValue = u"Local Folder";

  KS3_DRLocalLinkFolder(ks::wstring_view name, ks::wstring_view path, KS3_DRFolder* parent);
  explicit KS3_DRLocalLinkFolder(const KS3_DRFolderInfo& info);
  ~KS3_DRLocalLinkFolder() override;

  void ShowProperties() override;
  bool IsFolderEntry(const WCHAR* location) override;
  bool IsFileEntry(const WCHAR* location) override;
  bool FindFirst() override;
  bool FindNext() override;
  void FindClose() override;
  void BuildMenu(HMENU menu) override;
  bool OnMenuCommand(UINT id) override;
  std::unique_ptr<KS3_DRFile> CreateFileItem(const KS3_DRItemInfo& info) override;
  std::unique_ptr<KS3_DRFolder> CreateSubfolder(const KS3_DRItemInfo& info) override;
  KS3_DRFolderInfo& Describe(KS3_DRFolderInfo& info) override;
  int GetSubfolderCount() override;
  bool InsertInTree(VelTreeControl* tree, HTREEITEM parent, bool showOffline) override;
  void SaveToRegistry(VelRegKey& parent) override;
  void RemoveFromRegistry(VelRegKey& parent) override;
  void PasteFromClipboard() override;

  // False (nothing changed, the shell's error shown) when the file system
  // refused the new name.
  bool Rename(const WCHAR* newName);
  void RenameWithDialog();
  void CreateFolderWithDialog();
  void DeleteFromDisk();
  void RemoveLink();
  void Explore();
  void GetPath(WCHAR* buffer, size_t length) const;
  const WCHAR* GetPathText() const { return m_path; }
  // The kind's text of a file: the registry's type name, else text 160
  // with the extension in capitals or text 161, cut to 80 characters;
  // texts 157 and 158 read as 159.
  static ks::wstring GetTypeText(const WCHAR* path);
  // The registry subkey a root keeps its link under: its name, with a
  // backslash (a key separator) as '_'.
  static ks::wstring RegistryKeyName(const WCHAR* name);

 private:
  // Fills the current entry from the find data; false when the entry's
  // name does not fit in a path (skipped).
  bool TakeEntry();
  // The attributes of `location`: the current entry's from its find data.
  DWORD AttributesOf(const WCHAR* location);
  // GetTypeText, once per extension in a listing.
  const ks::wstring& CachedTypeText(const WCHAR* path);

  WCHAR m_path[kItemTextLength] = {};
  HANDLE m_search;
  // The find data of the entry reached.
  struct FindState;
  std::unique_ptr<FindState> m_find;
  DWORD m_entryAttributes = INVALID_FILE_ATTRIBUTES;
  std::map<ks::wstring, ks::wstring> m_typeTexts;
};

}  // namespace ksdrep
