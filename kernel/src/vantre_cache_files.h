// The temporary files that hold paged-out mesh geometry.
//
// One page-out pass of a scene's memory watcher creates one file
// (VantreCacheFile) and hands it to every mesh of the tree; each mesh that
// pages out appends its record at the end and keeps the file's name and the
// record's 64-bit offset. The files belong to the scene's list
// (VantreCacheFileList), which deletes them when the scene is reset,
// emptied or destroyed; a mesh only forgets the name, since other meshes may
// still need the same file.
//
//   VantreCacheFile file;
//   if (file.Create()) { ...meshes append... ; if (file.Close() >= 2) list.Add(file.name()); else file.Delete(); }
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/wstr.h"

class VantreCacheFile {
 public:
  VantreCacheFile() = default;
  ~VantreCacheFile();
  VantreCacheFile(const VantreCacheFile&) = delete;
  VantreCacheFile& operator=(const VantreCacheFile&) = delete;

  // A new "SG" file in the private temporary folder, open for writing;
  // false (and no file left behind) when it cannot be made.
  bool Create();
  HANDLE handle() const { return handle_; }
  const ks::wstring& name() const { return name_; }
  // The file's size now (the offset of the next record); 0 when unknown.
  uint64_t Size() const;
  // Closes the file and answers its final size.
  uint64_t Close();
  // Closes and removes the file.
  void Delete();

 private:
  HANDLE handle_ = nullptr;
  ks::wstring name_;
};

// The scene's cache files, shared between the interface thread and the
// memory watcher (a mutex guards the names).
class VantreCacheFileList {
 public:
  void Add(const ks::wstring& name);
  // Adds every non-empty piece of a ';'-ended list.
  void AddJoined(ks::wstring_view joined);
  // Every name followed by ';'; the list is left empty and the files stay.
  ks::wstring TakeJoined();
  // Removes every file (a failing delete is ignored) and empties the list.
  void DeleteAll();
  std::vector<ks::wstring> Names() const;

 private:
  mutable std::mutex mutex_;
  std::vector<ks::wstring> names_;
};
