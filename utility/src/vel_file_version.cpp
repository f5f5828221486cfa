#include "utility/vel_file_version.h"

#include "platform/base/file.h"
#include "platform/base/lasterror.h"
#include "platform/base/winerror.h"
#include "utility/file_or_folder_exists.h"

HRESULT VelGetFileVersionInfo(const WCHAR* path, std::vector<BYTE>& block) {
  block.clear();
  if (!path) return E_INVALIDARG;
  if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return HRESULT_FROM_WIN32(GetLastError());
  return E_FAIL;
}

bool VelGetFileVersion(const WCHAR* path, WORD& major, WORD& minor, WORD& build, WORD& revision) {
  major = minor = build = revision = 0;
  if (!FileOrFolderExists(path)) return false;
  std::vector<BYTE> block;
  VelGetFileVersionInfo(path, block);  // this platform's files carry no version resource
  return false;
}
