#include "platform/base/find.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/handle.h"
#include "platform/base/lasterror.h"
#include "platform/base/path.h"
#include "platform/base/src/fileinfo.h"

namespace ks {
namespace {

class FindObject : public KernelObject {
 public:
  explicit FindObject(std::vector<WIN32_FIND_DATAW> matches) : matches_(std::move(matches)) {}
  bool ClosableByCloseHandle() const override { return false; }
  bool Next(WIN32_FIND_DATAW& data) {
    if (next_ >= matches_.size()) return false;
    data = matches_[next_++];
    return true;
  }

 private:
  std::vector<WIN32_FIND_DATAW> matches_;
  size_t next_ = 0;
};

// Classic backtracking match over UTF-16 units with case folding; the last
// `*` seen is the only one retried, which keeps it linear-ish and bounded.
bool MatchFolded(wstring_view pattern, wstring_view name) {
  size_t p = 0, n = 0, starP = wstring_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == u'?' || WCharToUpper(pattern[p]) == WCharToUpper(name[n]))) {
      ++p, ++n;
    } else if (starP != wstring_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

bool FillFindData(const std::string& folder, const char* name, WIN32_FIND_DATAW& data) {
  const wstring wide = ToUtf16(name);
  if (wide.size() >= MAX_PATH) return false;
  const std::string full = folder + "/" + name;
  struct stat st {};
  if (::stat(full.c_str(), &st) != 0 && ::lstat(full.c_str(), &st) != 0) return false;
  const WIN32_FILE_ATTRIBUTE_DATA info = AttributeDataFromStat(st, name);
  data = WIN32_FIND_DATAW{};
  data.dwFileAttributes = info.dwFileAttributes;
  // A symbolic link lists with the attributes of what it names, marked as
  // a reparse point as Windows marks its links, so walkers can keep out.
  struct stat link {};
  if (::lstat(full.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) data.dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
  data.ftCreationTime = info.ftCreationTime;
  data.ftLastAccessTime = info.ftLastAccessTime;
  data.ftLastWriteTime = info.ftLastWriteTime;
  data.nFileSizeHigh = info.nFileSizeHigh;
  data.nFileSizeLow = info.nFileSizeLow;
  std::memcpy(data.cFileName, wide.data(), wide.size() * sizeof(WCHAR));
  return true;
}

}  // namespace

bool WildcardMatch(wstring_view pattern, wstring_view name) {
  if (pattern == u"*.*") return true;
  if (MatchFolded(pattern, name)) return true;
  // "name.*" also matches a name without extension, as on Windows.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == u".*" && name.find(u'.') == wstring_view::npos)
    return MatchFolded(pattern.substr(0, pattern.size() - 2), name);
  return false;
}

}  // namespace ks

using namespace ks;

HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data) {
  std::string local;
  if (!data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  if (!ToLocalPathOrFail(pattern, local)) return INVALID_HANDLE_VALUE;
  const wstring wide(WView(pattern));
  const wstring namePattern = PathName(wide);
  if (namePattern.empty()) {  // "folder\" names no entry
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  const wstring folderText = PathFolder(wide);
  std::string folder(folderText.empty() ? 1 : 0, '.');
  if (!folderText.empty()) ToLocalPath(folderText, folder);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : Win32FromErrno(errno));
    return INVALID_HANDLE_VALUE;
  }
  std::vector<WIN32_FIND_DATAW> matches;
  while (const dirent* entry = ::readdir(dir)) {
    WIN32_FIND_DATAW found;
    if (WildcardMatch(namePattern, ToUtf16(entry->d_name)) && FillFindData(folder, entry->d_name, found))
      matches.push_back(found);
  }
  ::closedir(dir);
  // Directory order is arbitrary on Linux; list by name as NTFS does.
  std::sort(matches.begin(), matches.end(), [](const WIN32_FIND_DATAW& a, const WIN32_FIND_DATAW& b) {
    return WCompareNoCase(WView(a.cFileName), WView(b.cFileName)) < 0;
  });
  if (matches.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto search = std::make_shared<FindObject>(std::move(matches));
  search->Next(*data);
  SetLastError(ERROR_SUCCESS);
  return AddHandle(std::move(search));
}

BOOL FindNextFileW(HANDLE search, LPWIN32_FIND_DATAW data) {
  const auto object = HandleAs<FindObject>(search);
  if (!object) return FALSE;
  if (!data) return Fail(ERROR_INVALID_PARAMETER);
  return object->Next(*data) ? TRUE : Fail(ERROR_NO_MORE_FILES);
}

BOOL FindClose(HANDLE search) {
  return RemoveHandle(search, [](const KernelObject& o) { return dynamic_cast<const FindObject*>(&o) != nullptr; })
             ? TRUE
             : FALSE;
}
