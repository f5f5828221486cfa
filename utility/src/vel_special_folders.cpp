#include "utility/vel_special_folders.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/base/lasterror.h"
#include "platform/base/path.h"
#include "platform/base/shell_folder.h"
#include "platform/base/winerror.h"
#include "utility/file_or_folder_exists.h"
#include "utility/vel_path_buffer.h"
#include "utility/vel_reg_key.h"

namespace {

constexpr size_t kMaxError = 259;
constexpr size_t kMaxApplicationName = 255;

ks::wstring Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? ks::ToUtf16(value) : ks::wstring();
}

ks::wstring Home() { return Env("HOME"); }

ks::wstring LocalAppData() {
  ks::wstring data = Env("XDG_DATA_HOME");
  if (!data.empty()) return data;
  const ks::wstring home = Home();
  return home.empty() ? ks::wstring() : ks::PathJoin(home, u".local/share");
}

ks::wstring CommonAppData() {
  ks::wstring data = Env("KESTRANE_COMMON_APPDATA");
  if (!data.empty()) return data;
  const ks::wstring dirs = Env("XDG_DATA_DIRS");
  const ks::wstring first = dirs.substr(0, dirs.find(u':'));
  return first.empty() ? ks::wstring(u"/usr/local/share") : first;
}

// The documents folder as the shell gives it (the XDG rule lives there).
ks::wstring Documents() {
  WCHAR documents[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents))) return {};
  return ks::wstring(documents);
}

void CreatePrivateFolder(const ks::wstring& path) {
  std::string local;
  if (path.empty() || FileOrFolderExists(path.c_str()) || ks::ToLocalPath(path, local) != ERROR_SUCCESS) return;
  ::mkdir(local.c_str(), 0755);
}

// Shared by the installing user's group; mode set past the umask.
void CreateSharedFolder(const ks::wstring& path) {
  std::string local;
  if (path.empty() || FileOrFolderExists(path.c_str()) || ks::ToLocalPath(path, local) != ERROR_SUCCESS) return;
  if (::mkdir(local.c_str(), 0700) == 0) ::chmod(local.c_str(), VelSpecialFolders::kCommonFolderMode);
}

ks::wstring Join(const ks::wstring& folder, ks::wstring_view name) {
  return folder.empty() ? ks::wstring() : ks::PathJoin(folder, name);
}

bool IsSeparator(WCHAR c) { return c == u'\\' || c == u'/'; }

}  // namespace

void VelSpecialFolders::SetError(ks::wstring_view text) { error_ = ks::wstring(text.substr(0, kMaxError)); }

ks::wstring VelSpecialFolders::Fit(ks::wstring path) {
  if (path.size() < MAX_PATH) return path;
  SetError(u"Folder path too long: " + path);
  return {};
}

void VelSpecialFolders::Initialize(const WCHAR* applicationName, bool create) {
  if (initialized_) return;
  applicationName_ = ks::wstring(ks::WView(applicationName).substr(0, kMaxApplicationName));
  ReadShellFolders();
  ReadRoot();
  if (create) CreateFolders();
  my3D_ = Fit(Join(documents_, kMy3DFolder));
  if (!documents_.empty()) CreatePrivateFolder(documents_);
  CreatePrivateFolder(my3D_);
  initialized_ = true;
}

void VelSpecialFolders::ReadShellFolders() {
  documents_ = Fit(Documents());
  const ks::wstring local = LocalAppData();
  if (local.empty() && documents_.empty()) {
    SetError(kOldSystemError);
    return;
  }
  userProduct_ = Fit(Join(local, kMakerFolder));
  userApp_ = Fit(Join(userProduct_, applicationName_));
  const ks::wstring common = CommonAppData();
  commonProduct_ = Fit(Join(common, kMakerFolder));
  commonApp_ = Fit(Join(commonProduct_, applicationName_));
  common_ = Fit(Join(commonProduct_, kSharedFolder));
}

void VelSpecialFolders::ReadRoot() {
  VelRegKey key(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Orvane", KEY_READ);
  if (!key.IsOpen()) {
    SetError(kNoRootError);
    return;
  }
  WCHAR text[MAX_PATH + 1];
  key.QueryString(nullptr, text, MAX_PATH + 1, u"");
  ks::wstring root = text;
  if (!root.empty() && IsSeparator(root.back()) && root.size() > 1) root.pop_back();
  root_ = Fit(root);
}

void VelSpecialFolders::CreateFolders() {
  if (!userProduct_.empty()) {
    // The data folder itself may be missing on a fresh account.
    CreatePrivateFolder(ks::PathFolder(userProduct_));
    CreatePrivateFolder(userProduct_);
  }
  CreatePrivateFolder(userApp_);
  CreateSharedFolder(commonProduct_);
  CreateSharedFolder(commonApp_);
  CreateSharedFolder(common_);
}

ks::wstring VelSpecialFolders::RootPath(const WCHAR* relative) const {
  ks::wstring_view rest = ks::WView(relative);
  ks::wstring path = root_;
  if (!path.empty() && !rest.empty()) {
    while (!rest.empty() && IsSeparator(rest.front())) rest.remove_prefix(1);
    if (!IsSeparator(path.back())) path += u'\\';
  }
  path += rest;
  if (path.size() >= MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return {};
  }
  return path;
}

VelSpecialFolders& VelSpecialFolders::Instance() {
  // A plain static: a server that is unloaded (CoFreeUnusedLibraries) frees
  // it with its module instead of leaking it.
  static VelSpecialFolders folders;
  return folders;
}

void VelInitSpecialFolders(const WCHAR* applicationName, bool create) {
  VelSpecialFolders::Instance().Initialize(applicationName, create);
}

bool VelSpecialFoldersReady() { return VelSpecialFolders::Instance().IsInitialized(); }
const WCHAR* VelGetSpecialFoldersError() { return VelSpecialFolders::Instance().Error().c_str(); }
const WCHAR* VelGetUserAppFolder() { return VelSpecialFolders::Instance().UserAppFolder().c_str(); }
const WCHAR* VelGetCommonAppFolder() { return VelSpecialFolders::Instance().CommonAppFolder().c_str(); }
const WCHAR* VelGetCommonFolder() { return VelSpecialFolders::Instance().CommonFolder().c_str(); }

bool VelGetCommonAppFolder(WCHAR* buffer, DWORD length) {
  VelPathBuffer path;
  if (!buffer || length <= MAX_PATH || !path.Assign(VelSpecialFolders::Instance().CommonAppFolder())) return false;
  std::copy(path.Text(), path.Text() + path.Length() + 1, buffer);
  return true;
}

const WCHAR* VelGetRootPath(const WCHAR* relative) {
  thread_local VelPathBuffer buffer;
  buffer.Assign(VelSpecialFolders::Instance().RootPath(relative));
  return buffer.Text();
}
