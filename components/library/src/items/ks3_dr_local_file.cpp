#include "components/library/src/items/ks3_dr_local_file.h"

#include "components/library/src/component/ks3_design_repository_component.h"
#include "components/library/src/ks3_dr_naming_dialogs.h"
#include "components/library/src/ks3_task_list.h"
#include "components/library/src/library_texts.h"
#include "platform/base/lasterror.h"
#include "platform/base/shell_path.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/shell_file_operation.h"
#include "platform/ui/shell_properties.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/vel_error.h"
#include "utility/vel_system_error.h"

namespace ksdrep {

KS3_DRlocalFile::KS3_DRlocalFile(ks::wstring_view name, KS3_DRFolder* parent, ks::wstring_view path,
                                 const WCHAR* typeText, const FILETIME* modified, DWORD sizeLow, DWORD sizeHigh)
    : KS3_DRFile(name, parent, typeText, modified, sizeLow, sizeHigh) {
  SetItemText(m_path, path);
  m_viewed = true;
}

KS3_DRlocalFile::KS3_DRlocalFile(const KS3_DRItemInfo& info, KS3_DRFolder* parent)
    : KS3_DRlocalFile(ks::WView(info.name), parent, ks::WView(info.location), info.typeText, &info.modified,
                      info.sizeLow, info.sizeHigh) {}

std::unique_ptr<KS3_DRFile> KS3_DRlocalFile::Clone() const { return std::make_unique<KS3_DRlocalFile>(*this); }

void KS3_DRlocalFile::GetLocation(WCHAR* buffer, size_t length) {
  if (!buffer || length == 0) return;
  const ks::wstring_view path = ks::WView(m_path);
  const size_t n = path.size() < length - 1 ? path.size() : length - 1;
  path.copy(buffer, n);
  for (size_t i = n; i < length; ++i) buffer[i] = 0;
}

KS3_DRItemInfo& KS3_DRlocalFile::Describe(KS3_DRItemInfo& info) {
  info.Reset();
  SetItemText(info.name, ks::WView(GetName()));
  SetItemText(info.location, ks::WView(m_path));
  info.autoPublish = m_autoPublish ? 1 : 0;
  info.viewed = m_viewed ? 1 : 0;
  info.objectId = -1;
  info.modified = m_modified;
  info.ownerEmail[0] = 0;
  info.publishingStatus = m_publishingStatus;
  info.referenceCount = -1;
  info.sizeLow = m_sizeLow;
  info.sizeHigh = m_sizeHigh;
  SetItemText(info.typeText, ks::WView(m_typeText));
  info.serverItem = 0;
  return info;
}

void KS3_DRlocalFile::ShowProperties() {
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_INVOKEIDLIST | SEE_MASK_FLAG_NO_UI | SEE_MASK_UNICODE;
  info.lpVerb = u"properties";
  info.lpFile = m_path;
  if (ShellExecuteExW(&info) && reinterpret_cast<INT_PTR>(info.hInstApp) > 32) return;
  const ks::wstring details(ks::WView(VelSystemErrorText(GetLastError())));
  if (KS3_DesignRepositoryComponent* owner = GetOwner())
    owner->ShowBox(LibraryText(kTextNoProperties).c_str(), LibraryText(kTextPropertiesCaption).c_str(), details.c_str(),
                   MB_ICONINFORMATION);
}

void KS3_DRlocalFile::Open() {
  if (KS3_DesignRepositoryComponent* owner = GetOwner()) owner->OpenFile(*this);
}

void KS3_DRlocalFile::Delete(KS3_TaskList* list, bool confirm) {
  KS3_DesignRepositoryComponent* owner = GetOwner();
  if (list) {
    KS3_Task task;
    task.SetVerb(u"LDelete");
    task.SetCaption(LibraryText(kTextDeleteTaskTitle).c_str());
    task.SetDescription(LibraryFormat(kTextDeleteTaskDescription, {GetName()}).c_str());
    task.AddParameter(ks::WView(m_path));
    task.AddParameter(confirm ? u"true" : u"false");
    list->Add(task);
    return;
  }
  ks::wstring from = ks::wstring(ks::WView(m_path)) + u'\0';
  SHFILEOPSTRUCTW op{};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = FOF_ALLOWUNDO | FOF_NORECURSION | (confirm ? 0 : FOF_NOCONFIRMATION);
  const bool failed = SHFileOperationW(&op) != 0 || op.fAnyOperationsAborted;
  if (!owner) return;
  if (failed) owner->ShowBox(LibraryFormat(kTextDeleteFailed, {m_path}).c_str(), nullptr, nullptr, MB_ICONHAND);
  // The view is refreshed, which deletes this file: nothing of it is used after.
  owner->ClearSelection();
  owner->RefreshCurrentItem();
}

void KS3_DRlocalFile::Upload(KS3_TaskList*) {
  // Uploading goes through the share wizard, which comes with sharing.
  throw VelError(LibraryFormat(kTextVerbNotHandled, {u"Upload"}).c_str());
}

void KS3_DRlocalFile::Share(KS3_TaskList*) {
  throw VelError(LibraryFormat(kTextVerbNotHandled, {u"Share"}).c_str());
}

bool KS3_DRlocalFile::Rename(const WCHAR* newName) {
  KS3_DesignRepositoryComponent* owner = GetOwner();
  const ks::wstring_view name = ks::WView(newName);
  if (name.empty() || name == u"." || name == u".." || name.find_first_of(u"/\\") != ks::wstring_view::npos) {
    if (owner) owner->ShowBox(LibraryFormat(kTextBadName, {newName}).c_str(), nullptr, nullptr, MB_ICONHAND);
    return false;
  }
  const ks::wstring_view path = ks::WView(m_path);
  const size_t slash = path.find_last_of(u"/\\");
  const ks::wstring target = ks::wstring(slash == ks::wstring_view::npos ? ks::wstring_view() : path.substr(0, slash + 1)) +
                             ks::wstring(name);
  if (target.size() >= kItemTextLength) return false;
  ks::wstring from = ks::wstring(path) + u'\0';
  ks::wstring to = target + u'\0';
  SHFILEOPSTRUCTW op{};
  op.wFunc = FO_RENAME;
  op.pFrom = from.c_str();
  op.pTo = to.c_str();
  if (SHFileOperationW(&op) != 0 || op.fAnyOperationsAborted) {
    if (owner)
      owner->ShowBox(LibraryFormat(kTextRenameFailed, {m_path}).c_str(), nullptr, nullptr, MB_ICONHAND);
    return false;
  }
  SetItemText(m_path, target);
  SetName(name);
  if (owner) {
    owner->ClearSelection();
    owner->RefreshCurrentItem();
  }
  return true;
}

void KS3_DRlocalFile::RenameWithDialog() {
  KS3_DRRenameDlg dialog(LibraryResources(), GetOwner());
  CopyName(dialog.m_oldName, PathFindFileNameW(m_path));
  if (dialog.DoModal() == IDOK) Rename(dialog.m_newName);
}

void KS3_DRlocalFile::BuildMenu(HMENU menu) {
  KS3_DesignRepositoryComponent* owner = GetOwner();
  const bool single = owner && owner->GetSelection().size() == 1;
  const struct {
    UINT id;
    UINT text;
    bool enabled;
  } kItems[] = {{20, kTextOpenItem, single},   {30, kTextImportItem, true},    {10, kTextAddToWorkspaceItem, true},
                {40, kTextCopyItem, true},     {0, 0, false},                  {kRename, kTextRenameItem, single},
                {kDelete, kTextDeleteItem, true}, {0, 0, false},               {kProperties, kTextPropertiesItem, single}};
  for (const auto& item : kItems) {
    if (item.id == 0) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    AppendMenuW(menu, MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED), item.id, LibraryText(item.text).c_str());
  }
}

bool KS3_DRlocalFile::OnMenuCommand(UINT id) {
  KS3_DesignRepositoryComponent* owner = GetOwner();
  if (!owner) return false;
  const bool multi = owner->GetSelection().size() != 1;
  try {
    switch (id) {
      case kShare:
        if (multi) owner->ShareSelection();
        else Share(nullptr);
        break;
      case kUpload:
        if (!multi) Upload(nullptr);
        break;
      case kRename: RenameWithDialog(); break;
      case kDelete:
        if (multi) owner->DeleteSelection();
        else Delete(nullptr, true);
        break;
      case kProperties: ShowProperties(); break;
      default: break;
    }
  } catch (const VelError& error) {
    VelErrorBox(owner, LibraryText(kTextFileCommandFailed).c_str(), nullptr, error, MB_ICONHAND);
    return false;
  }
  return true;
}

}  // namespace ksdrep
