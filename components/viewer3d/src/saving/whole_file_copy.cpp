/*
 * Copies a file by way of a uniquely named neighbour of the target that is then renamed over it.
 */
#include "components/viewer3d/src/saving/whole_file_copy.h"

#include <filesystem>
#include <system_error>

#include "platform/base/file.h"
#include "platform/base/lasterror.h"
#include "platform/com/guid.h"

namespace ksviewer {
namespace {

ks::wstring FreshName() {
  GUID guid{};
  CoCreateGuid(&guid);
  // The GUID text with its braces is 38 characters plus the terminator, so 40 is enough.
  WCHAR text[40] = {};
  StringFromGUID2(guid, text, 40);
  return text;
}

}  // namespace

bool IsSameFile(const ks::wstring& first, const ks::wstring& second) {
  // With the error_code overload a missing file yields false instead of an exception, so a first
  // copy to a new target goes ahead.
  std::error_code error;
  return std::filesystem::equivalent(std::filesystem::path(ks::ToUtf8(first)),
                                     std::filesystem::path(ks::ToUtf8(second)), error) &&
         !error;
}

DWORD CopyFileWhole(const ks::wstring& from, const ks::wstring& to) {
  if (IsSameFile(from, to)) return ERROR_SUCCESS;
  // A name no other writer picks: the target's own with a fresh GUID.
  const ks::wstring part = to + u"." + FreshName() + u".part";
  if (!CopyFileW(from.c_str(), part.c_str(), TRUE)) {
    // Read before DeleteFileW, which can overwrite the last error. A code of 0 is replaced below,
    // so a failure never looks like ERROR_SUCCESS.
    const DWORD error = GetLastError();
    DeleteFileW(part.c_str());
    return error ? error : ERROR_WRITE_FAULT;
  }
  if (!MoveFileExW(part.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    const DWORD error = GetLastError();
    DeleteFileW(part.c_str());
    return error ? error : ERROR_WRITE_FAULT;
  }
  return ERROR_SUCCESS;
}

}  // namespace ksviewer
