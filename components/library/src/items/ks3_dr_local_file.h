// KS3_DRlocalFile: a file of the file system in a linked folder's file
// list. It opens through the component, deletes itself (to the Trash,
// directly or as an "LDelete" task), renames itself through the rename
// dialog and shows its properties; uploading and sharing it to a server
// come with the share wizard and fail plainly until then (text 1124, no
// task added).
//
//   auto file = std::make_unique<KS3_DRlocalFile>(entry, folder);   // from the folder's current entry
//   file->Delete(&list, false);                                     // an "LDelete" task: path, "false"
#pragma once

#include "components/library/src/items/ks3_dr_item.h"

namespace ksdrep {

class KS3_DRlocalFile final : public KS3_DRFile {
 public:
  enum Command : UINT {
    kShare = 60,
    kUpload = 70,
    kRename = 90,
    kDelete = 100,
    kProperties = 1050,
  };

  KS3_DRlocalFile(ks::wstring_view name, KS3_DRFolder* parent, ks::wstring_view path, const WCHAR* typeText,
                  const FILETIME* modified, DWORD sizeLow, DWORD sizeHigh);
  KS3_DRlocalFile(const KS3_DRItemInfo& info, KS3_DRFolder* parent);
  KS3_DRlocalFile(const KS3_DRlocalFile& other) = default;

  void ShowProperties() override;
  std::unique_ptr<KS3_DRFile> Clone() const override;
  void Share(KS3_TaskList* list) override;
  void Delete(KS3_TaskList* list, bool confirm) override;
  void Open() override;
  void BuildMenu(HMENU menu) override;
  bool OnMenuCommand(UINT id) override;
  void GetLocation(WCHAR* buffer, size_t length) override;
  KS3_DRItemInfo& Describe(KS3_DRItemInfo& info) override;

  void Upload(KS3_TaskList* list);
  void RenameWithDialog();
  // False (nothing changed) when the file system refused the new name.
  bool Rename(const WCHAR* newName);
  const WCHAR* GetPath() const { return m_path; }

 private:
  WCHAR m_path[kItemTextLength] = {};
};

}  // namespace ksdrep
