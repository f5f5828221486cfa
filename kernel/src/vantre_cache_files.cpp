/*
 * Creates temporary files for writing and keeps lists of file names to delete later. Create sets
 * handle and name, Close gives up only the handle, and Delete gives up both. The name list does
 * its work under a mutex.
 */
#include "kernel/src/vantre_cache_files.h"

#include "platform/base/file.h"
#include "platform/base/handle.h"
#include "platform/base/tempfile.h"

// The file stays on disk; only the handle goes.
VantreCacheFile::~VantreCacheFile() { Close(); }

bool VantreCacheFile::Create() {
  WCHAR folder[MAX_PATH];
  WCHAR name[MAX_PATH];
  const DWORD n = GetTempPathW(MAX_PATH, folder);
  if (n == 0 || n >= MAX_PATH || GetTempFileNameW(folder, u"SG", 0, name) == 0) return false;
  // The file exists by now, so CREATE_NEW would fail here.
  handle_ = CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle_ == INVALID_HANDLE_VALUE) {
    handle_ = nullptr;
    // GetTempFileNameW made the empty file already.
    DeleteFileW(name);
    return false;
  }
  name_ = name;
  return true;
}

uint64_t VantreCacheFile::Size() const {
  LARGE_INTEGER size{};
  if (!handle_ || !GetFileSizeEx(handle_, &size) || size.QuadPart < 0) return 0;
  return static_cast<uint64_t>(size.QuadPart);
}

uint64_t VantreCacheFile::Close() {
  if (!handle_) return 0;
  // The size needs the open handle, so it is read first.
  const uint64_t size = Size();
  CloseHandle(handle_);
  handle_ = nullptr;
  return size;
}

void VantreCacheFile::Delete() {
  Close();
  if (!name_.empty()) DeleteFileW(name_.c_str());
  name_.clear();
}

void VantreCacheFileList::Add(const ks::wstring& name) {
  std::lock_guard hold(mutex_);
  names_.push_back(name);
}

// Empty pieces are skipped: "a;;b;" adds "a" and "b".
void VantreCacheFileList::AddJoined(ks::wstring_view joined) {
  std::lock_guard hold(mutex_);
  size_t start = 0;
  while (start < joined.size()) {
    size_t end = joined.find(u';', start);
    if (end == ks::wstring_view::npos) end = joined.size();
    if (end > start) names_.emplace_back(joined.substr(start, end - start));
    start = end + 1;
  }
}

ks::wstring VantreCacheFileList::TakeJoined() {
  std::lock_guard hold(mutex_);
  ks::wstring joined;
  for (const ks::wstring& name : names_) joined += name + u";";
  names_.clear();
  return joined;
}

void VantreCacheFileList::DeleteAll() {
  std::vector<ks::wstring> names;
  {
    // Swapping the names out keeps the lock from being held during file deletion.
    std::lock_guard hold(mutex_);
    names.swap(names_);
  }
  for (const ks::wstring& name : names) DeleteFileW(name.c_str());
}

std::vector<ks::wstring> VantreCacheFileList::Names() const {
  std::lock_guard hold(mutex_);
  return names_;
}
