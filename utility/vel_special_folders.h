// The product's folders, found once per process: the user's documents
// folder and its "My.3D", the per-user and all-users application-data
// folders of the product (with a subfolder per application), the all-users
// folder shared by all applications ("Common"), and the installation root
// from the registry.
//
//   VelInitSpecialFolders(u"Kestrane Professional", true);   // at start
//   if (!VelSpecialFoldersReady()) Show(VelGetSpecialFoldersError());
//   ks::wstring catalogue = ks::wstring(VelGetCommonFolder()) + u"\\KSTarnel.xml";
//   ks::wstring kernel = VelGetRootPath(u"Kernel\\");        // copy at once
//
// Linux locations (XDG):
//   local application data  $XDG_DATA_HOME, else ~/.local/share
//   all-users data          $KESTRANE_COMMON_APPDATA, else the first folder
//                           of $XDG_DATA_DIRS, else /usr/local/share
//   documents               $XDG_DOCUMENTS_DIR, else the XDG_DOCUMENTS_DIR
//                           line of $XDG_CONFIG_HOME/user-dirs.dirs, else
//                           ~/Documents
// under which "Orvane", "Orvane/<application>" and "Orvane/Common" are kept.
// The all-users folders are created for the installing user and its group
// (mode 2775: group members may create, change and delete files, which
// inherit the folder's group); other users may read them but not write.
//
// A folder whose path would reach MAX_PATH characters stays empty and the
// error text says so; no path is ever cut. Problems never raise.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

class VelSpecialFolders {
 public:
  static constexpr const char16_t* kMakerFolder = u"Orvane";
  static constexpr const char16_t* kSharedFolder = u"Common";
  static constexpr const char16_t* kMy3DFolder = u"My.3D";
  static constexpr const char16_t* kOldSystemError =
      u"This is an old system. Alternate directory structure not supported.";
  static constexpr const char16_t* kNoRootError = u"Orvane root folder not defined in the registry";
  static constexpr unsigned kCommonFolderMode = 02775;

  // Runs once; later calls (even with another name) change nothing.
  void Initialize(const WCHAR* applicationName, bool create);

  bool IsInitialized() const { return initialized_; }
  const ks::wstring& ApplicationName() const { return applicationName_; }
  const ks::wstring& UserProductFolder() const { return userProduct_; }
  const ks::wstring& CommonProductFolder() const { return commonProduct_; }
  const ks::wstring& UserAppFolder() const { return userApp_; }
  const ks::wstring& CommonAppFolder() const { return commonApp_; }
  const ks::wstring& DocumentsFolder() const { return documents_; }
  const ks::wstring& My3DFolder() const { return my3D_; }
  const ks::wstring& RootFolder() const { return root_; }
  const ks::wstring& CommonFolder() const { return common_; }
  const ks::wstring& Error() const { return error_; }

  // The root with `relative` appended (one separator between them); the
  // relative path alone when the root is empty. Empty, with the last error
  // ERROR_FILENAME_EXCED_RANGE, when the result would reach MAX_PATH.
  ks::wstring RootPath(const WCHAR* relative) const;

  // The process-wide object.
  static VelSpecialFolders& Instance();

 private:
  void ReadShellFolders();
  void ReadRoot();
  void CreateFolders();
  // `path` when it fits the limit; otherwise empty, with the error noted.
  ks::wstring Fit(ks::wstring path);
  void SetError(ks::wstring_view text);

  bool initialized_ = false;
  ks::wstring applicationName_;
  ks::wstring userProduct_, commonProduct_, userApp_, commonApp_;
  ks::wstring documents_, my3D_, root_, common_;
  ks::wstring error_;
};

void VelInitSpecialFolders(const WCHAR* applicationName, bool create);
bool VelSpecialFoldersReady();
const WCHAR* VelGetSpecialFoldersError();
const WCHAR* VelGetUserAppFolder();
const WCHAR* VelGetCommonAppFolder();
const WCHAR* VelGetCommonFolder();
// Into a caller buffer of MAX_PATH characters or more; false when smaller.
bool VelGetCommonAppFolder(WCHAR* buffer, DWORD length);
// The calling thread's buffer, overwritten by its next call.
const WCHAR* VelGetRootPath(const WCHAR* relative = nullptr);
