/*
 * Puts the reason a file could not be opened into a short phrase for a message. The error code
 * picks the phrase, and for some codes the path is looked at again, in its text or on disk, to
 * give a closer reason.
 */
#include "platform/base/open_failure.h"

#include <string>

#include "platform/base/file.h"
#include "platform/base/winerror.h"

namespace ks {
namespace {

constexpr WCHAR kReplacementCharacter = u'\uFFFD';

wstring Number(size_t n) { return ToUtf16(std::to_string(n)); }

bool IsFolder(wstring_view path) {
  const wstring name(path);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

wstring OpenFailureCause(wstring_view path, DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      // Both tests on the name come before the plain answers: ToLocalPath reports an empty path as
      // ERROR_PATH_NOT_FOUND, which would otherwise read as a missing folder.
      if (path.find(kReplacementCharacter) != wstring_view::npos) return u"the name is not valid UTF-8";
      if (path.empty()) return u"the name is empty";
      return error == ERROR_FILE_NOT_FOUND ? u"the file does not exist" : u"a folder on its path does not exist";
    case ERROR_ACCESS_DENIED:
      // The folder test runs after the failure, so it describes the path as it is now.
      return IsFolder(path) ? u"it is a folder, not a file" : u"permission denied";
    case ERROR_FILENAME_EXCED_RANGE:
      return u"the path is " + Number(path.size()) + u" characters long, over the limit of " +
             Number(kMaxPathLength);
    case ERROR_INVALID_NAME:
      return u"the name holds a NUL character";
    default:
      return u"system error " + Number(error);
  }
}

}  // namespace ks
