// Package3D: the one reader and writer of `.3D` packages, the zip archives
// in which the 3D control, the 2D control, the workspace and the thumbnail
// extractor keep a document's files. It knows nothing of what the entries
// mean; it packs a folder tree, unpacks one, or takes one entry out.
//
//   Package3D pack(u"/home/u/model.3D", Package3D::kCreate);
//   if (!pack.IsOpen() || !pack.AddFolder(u"/tmp/work/")) report(pack.LastError());
//   pack.Close();                         // the package appears here, whole
//
//   Package3D read(u"/home/u/model.3D", Package3D::kRead);
//   if (!read.IsOpen() || !read.ExtractAll(u"/tmp/work/")) report(read.LastError());
//
// The archive: deflate at zlib's default level, names in UTF-8 with flag
// bit 11 clear, a file of a sub-folder named "\sub\file" (leading
// backslash, backslashes between), at most 259 bytes; the file's local
// last-write time as DOS time (times before 1980 as 1980-01-01 00:00);
// no folder entries, encryption, entry comments or extra fields (only a
// file of 4 GiB or more carries its zip64 field); attributes 0; at most
// 65,534 entries (minizip records more only in archives past 4 GiB). The
// archive comment is "3Dv1.0", or "Kestrane .3D" after WriteBack.
//
// Safety, everywhere a package is read:
// - An entry name becomes a path only inside the target folder: both
//   separators split it, leading ones mean the target's top; "..", ".", a
//   colon (drive or stream form), NUL or an empty component refuses the
//   whole archive before anything is written. Missing folders are made one
//   component at a time inside the target; a link met on the way, or left
//   where a file goes, is never followed or written through (a file
//   replaces the link), and no entry becomes a link.
// - Limits (SetLimits; 100,000 entries, 8 GiB an entry, 16 GiB in all, an
//   entry past 64 MiB inflating less than 1000 times its packed size, and
//   never more than the target's free space less 64 MiB) are checked on the
//   declared sizes first (a zip64 field's sizes included) and enforced on
//   the bytes inflated; a refusal names the entry. Each file is written under a
//   temporary name and renamed into place only when its data, its size and
//   its CRC check out, so a failed entry leaves no damaged file.
// - A name over 259 bytes is refused, on the way in and out; a name that is
//   not UTF-8 reads as Windows-1252.
// Create mode writes a temporary file beside the target and renames it over
// the target at Close, so an interrupted pack never breaks a good package.
// Append and extract modes work in a folder of their own (mkdtemp under the
// temporary folder), and keep the entries of sub-folders.
//
// Every operation reports by its bool result and LastError(); nothing is
// thrown. One thread at a time per object.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace orbis3d {
struct EntryFacts;
}  // namespace orbis3d

class Package3D {
 public:
  enum Mode : int { kCreate = 0, kRead = 1, kAppend = 2, kExtract = 3 };
  static constexpr size_t kBufferSize = 16384;
  static constexpr size_t kMaxEntryName = 259;
  static constexpr const char* kComment = "3Dv1.0";
  static constexpr const char* kWriteBackComment = "Kestrane .3D";

  // What a read may write.
  struct Limits {
    uint64_t maxEntries = 100000;
    uint64_t maxEntryBytes = 8ull << 30;
    uint64_t maxTotalBytes = 16ull << 30;
    // An entry past the floor may inflate to less than this many times its
    // packed size: deflate packs a model's meshes and text a few to a few
    // hundred times; only runs of one byte (a bomb) reach 1000.
    uint64_t maxRatio = 1000;
    uint64_t ratioFloorBytes = 64ull << 20;
    // What a read leaves free on the target's file system.
    uint64_t freeMarginBytes = 64ull << 20;
  };

  // One entry as the central directory declares it (for listings).
  struct EntryInfo {
    std::string name;  // UTF-8 (a Windows-1252 name converted)
    uint64_t size = 0;
    uint64_t packedSize = 0;
    WORD dosDate = 0;
    WORD dosTime = 0;
  };

  Package3D(const WCHAR* path, int mode);
  Package3D(const Package3D&) = delete;
  Package3D& operator=(const Package3D&) = delete;

  bool Open(const WCHAR* path, int mode);
  // Create mode: a writer exists; read mode: a reader exists; append and
  // extract mode: false.
  bool IsOpen() const;
  // Create mode: writes the central directory with "3Dv1.0" and moves the
  // package into place; read mode: closes the reader.
  void Close();
  // Closes as Close does; removes the folder of extract mode.
  virtual ~Package3D();

  bool ExtractAll(const WCHAR* folder);
  // Destination ending in a separator: the entry's path inside that folder;
  // another destination: that file; none: the entry's file name in the
  // current folder.
  bool ExtractFile(const WCHAR* entryName, const WCHAR* destination);
  // Case-sensitive, by the UTF-8 form of the name, then by its
  // Windows-1252 form.
  bool LocateEntry(const WCHAR* entryName);
  bool ExtractCurrentEntry(const WCHAR* destination);
  bool AddFolder(const WCHAR* folder);
  bool AddFile(const WCHAR* path);
  // Adds under the file name alone, whatever the current prefix.
  bool AddFileByName(const WCHAR* path);
  void ExtractAllToWorkFolder();
  void AddWorkFolder();
  // Deletes the files at the top of the folder (a link as a link);
  // sub-folders stay.
  void ClearWorkFolder(const WCHAR* folder);
  // Extract mode: the source file's content replaces the work folder's file
  // at the entry's path.
  bool ReplaceInWorkFolder(const WCHAR* entryName, const WCHAR* source);
  // Extract mode: packs the work folder (its whole tree) back over the
  // package, with "Kestrane .3D"; false, and the package untouched, when
  // any file could not be added.
  bool WriteBack();
  // The file's last-write time as local DOS date and time, clamped to the
  // years the format holds; false when the file is missing.
  static bool GetFileDosTime(const WCHAR* path, WORD* dosDate, WORD* dosTime);

  void SetLimits(const Limits& limits) { limits_ = limits; }
  const Limits& GetLimits() const { return limits_; }
  // A file name kept out of the package at the top of an added folder, and
  // never written at the top of an extraction (an owner's lock file in the
  // folder it packs or fills); empty (the default) reserves nothing.
  void SetReservedName(ks::wstring_view name) { reserved_ = ks::ToUtf8(name); }
  // A target that is scratch space (an owner's work folder): a file or
  // link already at an entry's name is removed just before the entry's
  // checked file takes the name. Renaming over a file would have ext4
  // write the new data out at once (its guard for files replaced by
  // rename), which a folder thrown away with its owner does not need.
  // Off by default.
  void SetScratchTarget(bool scratch) { scratch_ = scratch; }
  // The reason of the last failure, one line; empty after success.
  const ks::wstring& LastError() const { return error_; }
  // Append and extract mode: the object's own folder ("" before or after).
  const ks::wstring& WorkFolder() const { return workFolder_; }
  int GetMode() const { return mode_; }
  // Read mode: every entry as declared.
  bool ListEntries(std::vector<EntryInfo>& entries);

 private:
  bool OpenWriter(const std::string& localPath);
  bool FinishWriter(const char* comment);
  void AbandonWriter();
  bool OpenReader(const std::string& localPath);
  void CloseReader();
  bool MakeWorkFolder();
  void RemoveWorkFolder();
  bool ExtractTree(int rootFd);
  bool CheckEntries(int rootFd);
  bool TooManyEntries(uint64_t count);
  bool ExtractCurrentInto(int rootFd, uint64_t& total);
  bool WriteCurrentEntry(int folderFd, const std::string& name, const orbis3d::EntryFacts& facts, uint64_t& total);
  bool WriteAll(int fd, size_t bytes);
  bool ReadCurrentEntry(orbis3d::EntryFacts& facts);
  // False, with the reason, for an entry past the limits or a read past the
  // free space less its margin.
  bool EntryFits(const std::string& shown, uint64_t bytes, uint64_t packed);
  bool RoomFor(int folderFd, uint64_t needed);
  bool FindEntry(const std::string& raw);
  bool AddTree(int folderFd, const std::string& where);
  bool AddOpenFile(int fd, const std::string& entryName, uint64_t size, WORD dosDate, WORD dosTime);
  bool DeflateInto(int fd, bool& readFailed, uint64_t& bytes, unsigned long& crc);
  bool Fail(std::string reason);
  bool Succeed();

  // In the order of the format's object.
  bool open_ = false;
  int mode_ = kCreate;
  std::string prefix_;
  void* zip_ = nullptr;
  void* unzip_ = nullptr;
  std::array<char, kBufferSize> buffer_{};
  ks::wstring workFolder_;
  ks::wstring packagePath_;

  // Ours: the open package file, the folder that receives it in create
  // mode, the temporary name it is written under, the deflate stream.
  int packageFd_ = -1;
  int targetFolderFd_ = -1;
  std::string tempName_;
  std::string targetName_;
  void* deflate_ = nullptr;
  std::array<char, kBufferSize> packed_{};
  uint64_t entriesWritten_ = 0;
  // Read mode on an archive without entries, which minizip cannot open
  // (it never looks for the end record at the file's first byte).
  bool emptyArchive_ = false;
  Limits limits_;
  std::string reserved_;
  bool scratch_ = false;
  size_t topPrefix_ = 0;  // prefix_'s length at the top of AddFolder
  ks::wstring error_;
};
