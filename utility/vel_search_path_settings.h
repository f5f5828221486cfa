// Where the scene reader looks for a geometry file that a scene names but
// that is not where the scene says: three environment variables, read
// when asked.
//
//   ORVANE_SEARCH_PATH     folders to search, separated by ";" (at most 259 characters)
//   ORVANE_DEFAULT_SEARCH  "NO" (exactly) leaves out the document's own folder
//   ORVANE_SUB_FOLDERS     "NO" (exactly) leaves out the folders' sub-folders
//
//   VelSearchPathSettings settings;
//   bool inDocumentFolder = settings.ReadDefaultSearch();
//   bool below = settings.ReadSubFolders();
//   ks::wstring folders = settings.ReadSearchPath();   // split at ';'
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

class VelSearchPathSettings {
 public:
  static constexpr DWORD kBufferLength = 260;

  // Both flags on, the search path empty.
  VelSearchPathSettings() = default;

  // The variable's value, or empty when it is unset or 260 characters or
  // longer; kept and returned.
  ks::wstring ReadSearchPath();
  // False only for the value "NO"; kept and returned.
  bool ReadDefaultSearch();
  bool ReadSubFolders();

  const ks::wstring& SearchPath() const { return searchPath_; }
  bool DefaultSearch() const { return defaultSearch_; }
  bool SubFolders() const { return subFolders_; }

 private:
  ks::wstring searchPath_;
  bool defaultSearch_ = true;
  bool subFolders_ = true;
};
