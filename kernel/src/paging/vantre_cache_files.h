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
// A record goes out and comes back as a list of pieces (counts and arrays
// as they lie in memory), each moved by the system straight between the
// caller's storage and the file: no staging copy, a few calls per record.
//
//   VantreCacheFile file;
//   if (file.Create()) { ...meshes append... ; if (file.Close() >= 2) list.Add(file.name()); else file.Delete(); }
//
//   uint64_t at; file.Append({std::as_bytes(std::span(counts)), std::as_bytes(std::span(points))}, at);
//   VantreCacheReader in(file.name());
//   in.Holds(at, bytes) && in.ReadAt(at, {std::as_writable_bytes(std::span(counts)), ...});
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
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
  bool IsOpen() const { return fd_ >= 0; }
  const ks::wstring& name() const { return name_; }
  // Writes the pieces in order as one record after the last one appended
  // and answers its offset. False when the record did not reach the file
  // whole: the next record then goes where this one was to start.
  bool Append(std::span<const std::span<const std::byte>> pieces, uint64_t& offset);
  // The next record goes at offset 0 again, over what the file holds (a
  // scene never does this: it is how a benchmark times page-outs on file
  // pages written before).
  void Rewind() { end_ = 0; }
  // The file's size now; 0 when unknown.
  uint64_t Size() const;
  // Closes the file and answers its final size.
  uint64_t Close();
  // Closes and removes the file.
  void Delete();

 private:
  int fd_ = -1;
  uint64_t end_ = 0;
  ks::wstring name_;
};

// Reads records back from a cache file by name, never past its end.
class VantreCacheReader {
 public:
  explicit VantreCacheReader(const ks::wstring& name);
  ~VantreCacheReader();
  VantreCacheReader(const VantreCacheReader&) = delete;
  VantreCacheReader& operator=(const VantreCacheReader&) = delete;

  // The file opened and holds bytes bytes from offset on.
  bool Holds(uint64_t offset, uint64_t bytes) const;
  // Fills the pieces in order from the file's bytes at offset; false when
  // the file is not open or ends first.
  bool ReadAt(uint64_t offset, std::span<const std::span<std::byte>> pieces);

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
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
