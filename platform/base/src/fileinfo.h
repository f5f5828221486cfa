// What the attribute and find calls report about a file, from its stat.
#pragma once

#include <sys/stat.h>

#include <string_view>

#include "platform/base/file.h"
#include "platform/base/find.h"
#include "platform/base/src/unixtime.h"

namespace ks {

inline DWORD AttributesFromStat(const struct stat& st, std::string_view name) {
  DWORD attributes = 0;
  if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))
    attributes |= FILE_ATTRIBUTE_DEVICE;
  if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
  if (!name.empty() && name.front() == '.' && name != "." && name != "..") attributes |= FILE_ATTRIBUTE_HIDDEN;
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

inline WIN32_FILE_ATTRIBUTE_DATA AttributeDataFromStat(const struct stat& st, std::string_view name) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  data.dwFileAttributes = AttributesFromStat(st, name);
  data.ftCreationTime = FileTimeFromUnix(st.st_mtim);
  data.ftLastAccessTime = FileTimeFromUnix(st.st_atim);
  data.ftLastWriteTime = FileTimeFromUnix(st.st_mtim);
  if (!S_ISDIR(st.st_mode)) {
    const auto size = static_cast<uint64_t>(st.st_size);
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size);
  }
  return data;
}

// The name part of a local path, for the hidden attribute.
inline std::string_view LocalName(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace ks
