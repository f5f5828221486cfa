#include "utility/vel_temp_file_name.h"

#include <string>

#include "platform/base/file.h"
#include "platform/base/handle.h"
#include "platform/base/lasterror.h"
#include "platform/base/path.h"
#include "platform/base/tempfile.h"

namespace {

constexpr int kMostTempNameTries = 100000;

enum class TempFileMade { kMade, kTaken, kFailed };

TempFileMade CreateNewTempFile(const ks::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? TempFileMade::kTaken : TempFileMade::kFailed;
  }
  CloseHandle(file);
  return TempFileMade::kMade;
}

}  // namespace

bool VelMakeTempFileName(ks::wstring& path, const WCHAR* templateName) {
  path.clear();
  WCHAR folder[MAX_PATH] = {};
  const DWORD length = GetTempPathW(257, folder);
  if (length == 0 || length > 256 || !templateName || !*templateName) return false;
  const ks::wstring name(ks::WView(templateName));
  const ks::wstring extension = ks::PathExtension(name);
  const ks::wstring stem = name.substr(0, name.size() - extension.size());
  ks::wstring candidate = ks::wstring(ks::WView(folder)) + name;
  for (int n = 1;; ++n) {
    const TempFileMade made = CreateNewTempFile(candidate);
    if (made == TempFileMade::kMade) break;
    // Only a name in use is worth another try.
    if (made == TempFileMade::kFailed || n > kMostTempNameTries) return false;
    candidate = ks::wstring(ks::WView(folder)) + stem + u"(" + ks::ToUtf16(std::to_string(n)) + u")" + extension;
  }
  path = candidate;
  return true;
}
