/*
 * Prepares the folder a document is handed over in and answers the two paths the caller then
 * writes; no document is saved here. All checks on the name and the path lengths come first, so a
 * refused name touches nothing on disk. After that the folder is made or checked, the files named
 * in the old list are deleted, and the new names are listed. The list is the only link between one
 * hand-over and the next, which is why its entries are checked again when they are read.
 */
#include "viewer3d/src/dialogs/orbis_hand_over.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/base/path.h"
#include "platform/base/winerror.h"
#include "viewer3d/src/dialogs/orbis_file_names.h"

namespace orbis3d {
namespace {

constexpr size_t kLongestExtension = 255;
constexpr size_t kLongestList = 64 * 1024;

// The folder, made when missing; false when it is not a folder of its own
// (a link, a file) or cannot be made.
bool HandOverUsableFolder(const std::string& folder) {
  struct stat info {};
  // lstat reports a link itself, not its target, so a link to a folder fails the S_ISDIR test
  // below. The second lstat, after mkdir, fills info for that same test.
  if (::lstat(folder.c_str(), &info) != 0) {
    if (::mkdir(folder.c_str(), 0700) != 0) return false;
    if (::lstat(folder.c_str(), &info) != 0) return false;
  }
  return S_ISDIR(info.st_mode);
}

// The names the last hand-over wrote, one a line; none when the list is
// missing, a link, not a regular file or too long.
std::vector<std::string> HandOverReadList(const std::string& list) {
  std::vector<std::string> names;
  const int fd = ::open(list.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return names;
  struct stat info {};
  std::string bytes;
  // Type and size are taken from the open descriptor, so they belong to the very file that is
  // read.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<size_t>(info.st_size) <= kLongestList) {
    bytes.resize(static_cast<size_t>(info.st_size));
    const ssize_t n = ::read(fd, bytes.data(), bytes.size());
    bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
  }
  ::close(fd);
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    // A last line without a newline still counts as a name.
    if (end == std::string::npos) end = bytes.size();
    names.push_back(bytes.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

// A name of the folder itself: no separator, not "." or "..".
bool HandOverPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

void HandOverRemovePrevious(const std::string& folder, const std::string& list) {
  for (const std::string& name : HandOverReadList(list)) {
    // The list is a plain file that can be edited, so an entry such as "../outside.3D" is skipped
    // here.
    if (!HandOverPlainName(name)) continue;
    const std::string file = folder + "/" + name;
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(file.c_str());
  }
}

// Replaces the list with `names` (written beside it, renamed over it).
bool HandOverWriteList(const std::string& list, const std::vector<std::string>& names) {
  const std::string temporary = list + ".new";
  ::unlink(temporary.c_str());
  // O_EXCL makes the open fail if the name exists, hence the unlink of a leftover just before.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::string bytes;
  for (const std::string& name : names) bytes += name + "\n";
  const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  const bool closed = ::close(fd) == 0;
  // The rename swaps the list in one step, so a failed write leaves the old list in place.
  if (written && closed && ::rename(temporary.c_str(), list.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace

bool PrepareHandOver(const ks::wstring& documents, ks::wstring_view documentName, ks::wstring* path,
                     ks::wstring* xmlPath) {
  size_t start = documentName.size();
  while (start > 0 && !ks::IsPathSeparator(documentName[start - 1])) --start;
  const ks::wstring_view file = documentName.substr(start);
  const size_t dot = file.rfind(u'.');
  // Only the part before the last dot is decoded; the extension is appended as it came. For ".."
  // the title is ".", which the decoder refuses, and for ".3D" it is empty and refused too.
  const ks::wstring_view title = dot == ks::wstring_view::npos ? file : file.substr(0, dot);
  ks::wstring_view extension = dot == ks::wstring_view::npos ? ks::wstring_view() : file.substr(dot);
  if (extension.size() > kLongestExtension) extension = extension.substr(0, kLongestExtension);
  ks::wstring decoded;
  if (documents.empty() || !DecodeDocumentName(title, &decoded)) return false;

  const ks::wstring folder = ks::PathJoin(documents, kHandOverFolder);
  const ks::wstring base = folder + u"/" + decoded;
  const ks::wstring copy = base + ks::wstring(extension), xml = base + u".xml";
  if (copy.size() > kOrbisLongestPath || xml.size() > kOrbisLongestPath) return false;
  std::string local;
  if (ks::ToLocalPath(folder, local) != ERROR_SUCCESS || !HandOverUsableFolder(local)) return false;
  const std::string list = local + "/" + kHandOverList;
  // Must run before the new list replaces the old one, which holds the only record of these names.
  HandOverRemovePrevious(local, list);
  const ks::wstring copyName = decoded + ks::wstring(extension), xmlName = decoded + u".xml";
  // Listed before the caller saves, so the next hand-over finds the files even if a save stops
  // halfway.
  if (!HandOverWriteList(list, {ks::ToUtf8(copyName), ks::ToUtf8(xmlName)})) return false;
  *path = copy;
  *xmlPath = xml;
  return true;
}

}  // namespace orbis3d
