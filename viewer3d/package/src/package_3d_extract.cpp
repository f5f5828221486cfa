// Package3D: reading entries out of a package, inside the limits and only
// below the target folder (see package_3d.h).
#include <fcntl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/codepage.h"
#include "platform/base/path.h"
#include "viewer3d/package/package_3d.h"
#include "viewer3d/package/src/entry_data.h"
#include "viewer3d/package/src/entry_name.h"
#include "viewer3d/package/src/package_fs.h"

namespace orbis3d {
namespace package_extract_detail {

// Reads entries through minizip's cursor and writes them below a folder held open as a descriptor.
// ExtractAll checks the whole directory with CheckEntries before ExtractTree writes the first
// file, then a second walk hands each entry to ExtractCurrentInto and WriteCurrentEntry.
// ExtractFile instead moves the cursor with LocateEntry and extracts that one entry. The methods
// share the cursor in unzip_ and the block in buffer_, so whatever moves the cursor decides which
// entry the "current" methods see.
std::string Quoted(const std::string& raw) { return QuotedEntryName(raw); }

// Opens (making it when missing) each folder of the path below `rootFd`,
// never through a link; the innermost comes back.
UniqueFd OpenFolders(int rootFd, const std::vector<std::string>& folders, std::string& reason) {
  // A duplicate, so the caller keeps rootFd; with no folders in the path, this duplicate of the
  // root is what comes back.
  UniqueFd current(fcntl(rootFd, F_DUPFD_CLOEXEC, 0));
  for (const std::string& folder : folders) {
    // EEXIST also comes for a file or a link of that name; the openat below sorts those out.
    if (mkdirat(current.get(), folder.c_str(), 0777) != 0 && errno != EEXIST) {
      reason = "cannot create the folder \"" + folder + "\": " + ErrnoText(errno);
      return UniqueFd();
    }
    // Each step opens one name relative to the folder already held, so O_NOFOLLOW covers every
    // part of the path; on a whole path it would guard only the last one.
    UniqueFd next(openat(current.get(), folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.valid()) {
      reason = (errno == ELOOP || errno == ENOTDIR)
                   ? QuotedEntryName(folder).append(" is a link or a file, not a folder")
                   : std::string("cannot open the folder ").append(QuotedEntryName(folder)).append(": ").append(ErrnoText(errno));
      return UniqueFd();
    }
    current = std::move(next);
  }
  return current;
}

// kStopped means the visitor ended the walk, and in the checking and extracting walks it has
// already reported why. kDamaged comes from minizip, so the caller must report it.
enum class Walk { kDone, kStopped, kDamaged };

// Visits every entry in directory order; `visit` answers false to stop. An
// archive without entries has no first one to go to.
template <class Visit>
Walk ForEachEntry(unzFile unzip, Visit visit) {
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(unzip, &global) != UNZ_OK) return Walk::kDamaged;
  uint64_t count = 0;
  int step = unzGoToFirstFile(unzip);
  // Only a failing first step together with a count of zero is an empty archive; the same failure
  // with a nonzero count falls through to kDamaged.
  if (step != UNZ_OK && global.number_entry == 0) return Walk::kDone;
  for (; step == UNZ_OK; step = unzGoToNextFile(unzip)) {
    // Stopping leaves the cursor on the entry just visited, which is how FindEntry hands its match
    // to the methods that read the current entry.
    if (!visit(++count)) return Walk::kStopped;
  }
  return step == UNZ_END_OF_LIST_OF_FILE ? Walk::kDone : Walk::kDamaged;
}

uint64_t FreeBytes(int folderFd) {
  struct statvfs vfs {};
  if (fstatvfs(folderFd, &vfs) != 0) return UINT64_MAX;  // unknown: the writes themselves will tell
  // f_bavail counts blocks open to unprivileged users, in units of f_frsize; the widening comes
  // first so that the product is formed in 64 bits.
  return static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

// " (name)" of the zip compression methods other archivers write.
std::string MethodName(unsigned long method) {
  switch (method) {
    case 9: return " (Deflate64)";
    case 12: return " (BZip2)";
    case 14: return " (LZMA)";
    case 93: return " (Zstandard)";
    case 95: return " (XZ)";
    case 98: return " (PPMd)";
    case 99: return " (AES encryption)";
    default: return "";
  }
}

}  // namespace package_extract_detail
}  // namespace orbis3d

namespace pxd = orbis3d::package_extract_detail;

// Loads the facts of the entry under the cursor and refuses what cannot be unpacked. The name is
// not judged here; callers pass facts.raw to ParseEntryName where it becomes a path.
bool Package3D::ReadCurrentEntry(orbis3d::EntryFacts& facts) {
  std::string failure;
  if (!orbis3d::CurrentEntryFacts(unzip_, packageFd_, facts, failure))
    return Fail(facts.raw.empty() ? failure : "entry " + pxd::Quoted(facts.raw) + ": " + failure);
  const std::string shown = pxd::Quoted(facts.raw);
  // Bit 0 of the zip flags marks an encrypted entry, whatever its method says.
  if (facts.flag & 1) return Fail("entry " + shown + " is encrypted");
  if (facts.method != 0 && facts.method != Z_DEFLATED)
    return Fail("entry " + shown + " uses compression method " + std::to_string(facts.method) +
                pxd::MethodName(facts.method) + ", which is not supported (only stored and Deflate)");
  return true;
}

// Judges sizes before any data are inflated. Packed counts as at least 1, which avoids a division
// by zero. The quotient is rounded down: past the floor and with a maxRatio of 200, 1000 packed
// bytes may declare 199999 but not 200000.
bool Package3D::EntryFits(const std::string& shown, uint64_t bytes, uint64_t packed) {
  if (bytes > limits_.maxEntryBytes)
    return Fail("entry " + shown + " would inflate to " + std::to_string(bytes) + " bytes, more than the limit of " +
                std::to_string(limits_.maxEntryBytes));
  // Past the floor, no model packs tighter than the ratio; a bomb does.
  if (bytes > limits_.ratioFloorBytes && bytes / std::max<uint64_t>(packed, 1) >= limits_.maxRatio)
    return Fail("entry " + shown + " would inflate to " + std::to_string(bytes) + " bytes from " +
                std::to_string(packed) + ", " + std::to_string(limits_.maxRatio) +
                " or more times its packed size (the limit past " + std::to_string(limits_.ratioFloorBytes) +
                " bytes)");
  return true;
}

bool Package3D::RoomFor(int folderFd, uint64_t needed) {
  const uint64_t free = pxd::FreeBytes(folderFd);
  // With less free than the margin the difference would wrap, so usable becomes 0 and only a need
  // of 0 bytes passes. For 500 free and a margin of 200, up to 300 are granted.
  const uint64_t usable = free > limits_.freeMarginBytes ? free - limits_.freeMarginBytes : 0;
  if (needed <= usable) return true;
  return Fail("the entries need " + std::to_string(needed) + " bytes, the disk has " + std::to_string(free) +
              " free and keeps " + std::to_string(limits_.freeMarginBytes) + " of them");
}

// A pass without writing: a bad name, size or method in the last entry stops the extraction before
// the first file is created. The sizes are the declared ones, so WriteCurrentEntry counts the real
// bytes again.
bool Package3D::CheckEntries(int rootFd) {
  auto* unzip = static_cast<unzFile>(unzip_);
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(unzip, &global) != UNZ_OK) return Fail("the zip directory is damaged");
  // Refuses on the stated count first, which spares the walk over a huge directory.
  if (global.number_entry > limits_.maxEntries)
    return TooManyEntries(global.number_entry);
  uint64_t total = 0;
  const pxd::Walk walk = pxd::ForEachEntry(unzip, [&](uint64_t count) {
    // The end record may count fewer than the directory holds.
    if (count > limits_.maxEntries) return TooManyEntries(count);
    std::string reason;
    orbis3d::EntryFacts facts;
    if (!ReadCurrentEntry(facts)) return false;
    orbis3d::EntryPath path;
    if (!orbis3d::ParseEntryName(facts.raw, path, reason)) return Fail("entry " + pxd::Quoted(facts.raw) + " " + reason);
    // A folder entry still had to pass the name check but adds nothing to the total.
    if (path.file.empty()) return true;
    if (!EntryFits(pxd::Quoted(facts.raw), facts.size, facts.packed)) return false;
    total += facts.size;
    if (total > limits_.maxTotalBytes)
      return Fail("the entries would inflate to more than the limit of " + std::to_string(limits_.maxTotalBytes) +
                  " bytes");
    return true;
  });
  if (walk == pxd::Walk::kStopped) return false;
  if (walk == pxd::Walk::kDamaged) return Fail("the zip directory is damaged");
  // Asked once for the sum, as each file alone might fit where all together do not.
  return RoomFor(rootFd, total);
}

bool Package3D::TooManyEntries(uint64_t count) {
  return Fail("the package holds " + std::to_string(count) + " entries, more than the limit of " +
              std::to_string(limits_.maxEntries));
}

bool Package3D::ExtractTree(int rootFd) {
  // Asked before unzip_, so an archive without entries succeeds with nothing written.
  if (emptyArchive_) return Succeed();
  if (!unzip_) return Fail("the package is not open for reading");
  if (!CheckEntries(rootFd)) return false;
  // One sum for the whole walk, passed by reference, so maxTotalBytes holds across the entries and
  // not for each alone.
  uint64_t total = 0;
  const pxd::Walk walk =
      pxd::ForEachEntry(static_cast<unzFile>(unzip_), [&](uint64_t) { return ExtractCurrentInto(rootFd, total); });
  if (walk == pxd::Walk::kStopped) return false;
  if (walk == pxd::Walk::kDamaged) return Fail("the zip directory is damaged");
  return Succeed();
}

bool Package3D::ExtractCurrentInto(int rootFd, uint64_t& total) {
  std::string reason;
  orbis3d::EntryFacts facts;
  if (!ReadCurrentEntry(facts)) return false;
  orbis3d::EntryPath path;
  // Parsed again although CheckEntries did so, because the path is needed here and ExtractFile
  // arrives without that pass.
  if (!orbis3d::ParseEntryName(facts.raw, path, reason)) return Fail("entry " + pxd::Quoted(facts.raw) + " " + reason);
  if (path.file.empty()) return true;  // a folder entry: folders come with their files
  // Skipped without an error, and only at the top level; the same name inside a folder is
  // extracted. AddTree leaves it out by the same rule.
  if (!reserved_.empty() && path.folders.empty() && path.file == reserved_) return true;
  orbis3d::UniqueFd folder = pxd::OpenFolders(rootFd, path.folders, reason);
  if (!folder.valid()) return Fail("entry " + pxd::Quoted(facts.raw) + ": " + reason);
  return WriteCurrentEntry(folder.get(), path.file, facts, total);
}

// Inflates the current entry into a temporary file in the target folder and renames it once size
// and CRC agree. The first failure fills `failure`, and each later step runs only while it is
// empty. A failed entry thus leaves its temporary file removed and its own name not renamed to.
bool Package3D::WriteCurrentEntry(int folderFd, const std::string& name, const orbis3d::EntryFacts& facts,
                                  uint64_t& total) {
  const std::string shown = pxd::Quoted(facts.raw);
  // Repeated for the single-entry calls, which do not go through CheckEntries.
  if (!EntryFits(shown, facts.size, facts.packed)) return false;
  std::string failure;
  orbis3d::EntryData data;
  if (!data.Open(unzip_, packageFd_, facts, failure)) return Fail("cannot read entry " + shown + ": " + failure);
  std::string temp;
  orbis3d::UniqueFd out = orbis3d::CreateTemporaryFile(folderFd, temp);
  if (!out.valid()) return Fail("cannot create a file for entry " + shown + ": " + orbis3d::ErrnoText(errno));
  uint64_t written = 0;
  for (;;) {
    const long n = data.Read(buffer_.data(), buffer_.size(), failure);
    if (n == 0) break;
    if (n < 0) {
      failure = "entry " + shown + " " + failure;
      break;
    }
    written += static_cast<uint64_t>(n);
    total += static_cast<uint64_t>(n);
    // Tested before the block is written: an entry that declares 100 bytes and yields 150 in its
    // first read stops here with nothing written.
    if (written > facts.size || total > limits_.maxTotalBytes) {
      failure = "entry " + shown + " inflates past its declared size or the limits";
      break;
    }
    if (!WriteAll(out.get(), static_cast<size_t>(n))) {
      failure = "cannot write entry " + shown + ": " + orbis3d::ErrnoText(errno);
      break;
    }
  }
  // Larger sizes already ended the loop, so this catches data that end early.
  if (failure.empty() && written != facts.size)
    failure = "entry " + shown + " holds " + std::to_string(written) + " bytes, not the " + std::to_string(facts.size) +
              " it declares";
  if (failure.empty() && data.Crc() != facts.crc) failure = "entry " + shown + " fails its CRC check";
  // Closed before the rename because a delayed write error may surface only in close. release()
  // gives the descriptor up, so the cleanup below does not close it a second time.
  if (failure.empty() && ::close(out.release()) != 0)
    failure = "cannot write entry " + shown + ": " + orbis3d::ErrnoText(errno);
  // The file takes the entry's name only whole; a link in its place is replaced, not followed.
  if (failure.empty() && scratch_) unlinkat(folderFd, name.c_str(), 0);  // a folder stays, and the rename tells
  // Both names lie in one folder, so the rename stays within one file system and the name changes
  // over in one step.
  if (failure.empty() && renameat(folderFd, temp.c_str(), folderFd, name.c_str()) != 0)
    failure = "cannot put entry " + shown + " in place: " + orbis3d::ErrnoText(errno);
  if (!failure.empty()) {
    out.Reset();
    unlinkat(folderFd, temp.c_str(), 0);
    return Fail(failure);
  }
  return true;
}

// Writes the first `bytes` of buffer_, so the count must not exceed its size. A short write goes
// on from where it stopped; a result of 0 counts as failure, or the loop could spin forever.
bool Package3D::WriteAll(int fd, size_t bytes) {
  for (size_t at = 0; at < bytes;) {
    const ssize_t put = write(fd, buffer_.data() + at, bytes - at);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    at += static_cast<size_t>(put);
  }
  return true;
}

bool Package3D::ExtractAll(const WCHAR* folder) {
  std::string local;
  if (!orbis3d::LocalFullPath(folder, local)) return Fail("the target folder path is empty or too long");
  orbis3d::UniqueFd root(open(local.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!root.valid()) return Fail("cannot open the folder " + local + ": " + orbis3d::ErrnoText(errno));
  return ExtractTree(root.get());
}

// Compares raw bytes, so case and the kind of separator matter. On success the cursor rests on the
// match; with duplicate names that is the first one.
bool Package3D::FindEntry(const std::string& wanted) {
  auto* unzip = static_cast<unzFile>(unzip_);
  bool found = false;
  pxd::ForEachEntry(unzip, [&](uint64_t) {
    char name[kMaxEntryName + 1];
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(unzip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    // size_filename is the full length even when the name was cut to the buffer. Comparing lengths
    // first therefore rejects long names and keeps memcmp inside the buffer, provided `wanted` is
    // no longer than kMaxEntryName.
    found = info.size_filename == wanted.size() && std::memcmp(name, wanted.data(), wanted.size()) == 0;
    return !found;
  });
  return found;
}

// Tries the name as UTF-8 and then as code page 1252, since FindEntry matches bytes: "é" is C3 A9
// in the first and E9 in the second. Success leaves the cursor on the entry for
// ExtractCurrentEntry or ExtractFile.
bool Package3D::LocateEntry(const WCHAR* entryName) {
  if (!unzip_ || !entryName) return Fail("the package is not open for reading");
  const ks::wstring_view name = ks::WView(entryName);
  const std::string utf8 = ks::ToUtf8(name);
  if (utf8.size() <= 4095 && utf8.size() <= kMaxEntryName && FindEntry(utf8)) return Succeed();
  char ansi[kMaxEntryName];
  bool lossy = false;
  const size_t n = ks::WideToCp1252(name, ansi, sizeof ansi, '?', &lossy);
  // A lossy conversion has put '?' for some character and could match a different entry, so it is
  // not searched for.
  if (!lossy && FindEntry(std::string(ansi, n))) return Succeed();
  // The failed searches moved the cursor, so it is put back on the first entry.
  unzGoToFirstFile(static_cast<unzFile>(unzip_));
  return Fail("the package has no entry \"" + utf8 + "\"");
}

// Writes the current entry to `destination`, or under its own last name in the working directory
// when none is given. The entry's folders are dropped: "a\b.obj" becomes "./b.obj".
bool Package3D::ExtractCurrentEntry(const WCHAR* destination) {
  if (!unzip_) return Fail("the package is not open for reading");
  std::string reason;
  orbis3d::EntryFacts facts;
  uint64_t total = 0;
  if (!ReadCurrentEntry(facts)) return false;
  const std::string& raw = facts.raw;
  const size_t cut = raw.find_last_of("/\\");
  const std::string filePart = cut == std::string::npos ? raw : raw.substr(cut + 1);
  // Nothing follows the last separator, so there is no data to write and the call succeeds.
  if (raw.empty() || filePart.empty()) return Succeed();  // a folder entry
  std::string folder, name;
  if (destination && *destination) {
    std::string local;
    if (!orbis3d::LocalFullPath(destination, local)) return Fail("the destination path is too long");
    orbis3d::SplitLocalPath(local, folder, name);
    if (name.empty()) return Fail("the destination " + local + " names a folder");
  } else {
    orbis3d::EntryPath path;
    // Only a name taken from the package is parsed; a destination comes from the caller and is
    // used as given.
    if (!orbis3d::ParseEntryName(filePart, path, reason)) return Fail("entry " + pxd::Quoted(raw) + " " + reason);
    folder = ".";
    name = path.file;
  }
  orbis3d::UniqueFd folderFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folderFd.valid() && errno == ENOENT && mkdir(folder.c_str(), 0777) == 0)  // the parent, one level
    folderFd.Reset(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folderFd.valid()) return Fail("cannot open the folder " + folder + ": " + orbis3d::ErrnoText(errno));
  // Stands in for the disk check of CheckEntries, here for this entry alone.
  if (!RoomFor(folderFd.get(), facts.size)) return false;
  return WriteCurrentEntry(folderFd.get(), name, facts, total) && Succeed();
}

bool Package3D::ExtractFile(const WCHAR* entryName, const WCHAR* destination) {
  if (!LocateEntry(entryName)) return false;
  const ks::wstring_view target = ks::WView(destination);
  // A trailing separator decides: for the entry "a\b.obj", the destination "out" writes a file
  // named out, while "out\" writes out/a/b.obj.
  if (target.empty() || !ks::IsPathSeparator(target.back())) return ExtractCurrentEntry(destination);
  // Into a folder: the entry's own path below it, by the same rules as ExtractAll.
  std::string local;
  if (!orbis3d::LocalFullPath(destination, local)) return Fail("the destination path is too long");
  // Makes one level only. EEXIST may also mean a file of that name, which O_DIRECTORY refuses
  // below.
  if (mkdir(local.c_str(), 0777) != 0 && errno != EEXIST)
    return Fail("cannot create the folder " + local + ": " + orbis3d::ErrnoText(errno));
  orbis3d::UniqueFd root(open(local.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!root.valid()) return Fail("cannot open the folder " + local + ": " + orbis3d::ErrnoText(errno));
  uint64_t total = 0;
  return ExtractCurrentInto(root.get(), total) && Succeed();
}

bool Package3D::ListEntries(std::vector<EntryInfo>& entries) {
  entries.clear();
  if (emptyArchive_) return Succeed();
  if (!unzip_) return Fail("the package is not open for reading");
  auto* unzip = static_cast<unzFile>(unzip_);
  const pxd::Walk walk = pxd::ForEachEntry(unzip, [&](uint64_t) {
    orbis3d::EntryFacts facts;
    std::string failure;
    // Calls CurrentEntryFacts directly and not ReadCurrentEntry, so encrypted entries and
    // unsupported methods are listed although they cannot be extracted. Names are not checked as
    // paths either.
    if (!orbis3d::CurrentEntryFacts(unzip_, packageFd_, facts, failure)) return Fail(failure);
    EntryInfo entry;
    entry.name = orbis3d::EntryNameAsUtf8(facts.raw);
    entry.size = facts.size;
    entry.packedSize = facts.packed;
    entry.dosDate = static_cast<WORD>(facts.dosDate >> 16);
    entry.dosTime = static_cast<WORD>(facts.dosDate & 0xFFFF);
    entries.push_back(std::move(entry));
    return true;
  });
  if (walk == pxd::Walk::kStopped && !error_.empty()) return false;
  if (walk != pxd::Walk::kDone) return Fail("the zip directory is damaged");
  return Succeed();
}

// Puts a copy of `source` into the extracted tree under the entry's path; the package file itself
// is not touched. As in extraction, the data go to a temporary file first and take the final name
// by rename.
bool Package3D::ReplaceInWorkFolder(const WCHAR* entryName, const WCHAR* source) {
  if (mode_ != kExtract || workFolder_.empty()) return Fail("only an extracted package has a work folder");
  std::string reason, folder, from;
  orbis3d::EntryPath path;
  const std::string raw = ks::ToUtf8(ks::WView(entryName));
  if (!orbis3d::ParseEntryName(raw, path, reason) || path.file.empty())
    return Fail("entry " + pxd::Quoted(raw) + " " + (reason.empty() ? "names a folder" : reason));
  if (!orbis3d::LocalFullPath(workFolder_.c_str(), folder) || !orbis3d::LocalFullPath(source, from))
    return Fail("a path is too long");
  // Opened before OpenFolders, which may create folders, so a missing source leaves the work
  // folder unchanged.
  orbis3d::UniqueFd in(open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in.valid()) return Fail("cannot open " + from + ": " + orbis3d::ErrnoText(errno));
  orbis3d::UniqueFd root(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  orbis3d::UniqueFd target = root.valid() ? pxd::OpenFolders(root.get(), path.folders, reason) : orbis3d::UniqueFd();
  if (!target.valid()) return Fail("entry " + pxd::Quoted(raw) + ": " + reason);
  std::string temp;
  orbis3d::UniqueFd out = orbis3d::CreateTemporaryFile(target.get(), temp);
  if (!out.valid()) return Fail("cannot create a file in the work folder: " + orbis3d::ErrnoText(errno));
  bool ok = true;
  for (;;) {
    const ssize_t n = read(in.get(), buffer_.data(), buffer_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    if (write(out.get(), buffer_.data(), static_cast<size_t>(n)) != n) {
      ok = false;
      break;
    }
  }
  // The order matters: the rename happens only after all data were copied and close reported no
  // late error.
  ok = ok && ::close(out.release()) == 0 && renameat(target.get(), temp.c_str(), target.get(), path.file.c_str()) == 0;
  if (!ok) {
    out.Reset();
    unlinkat(target.get(), temp.c_str(), 0);
    return Fail("cannot copy " + from + " into the work folder: " + orbis3d::ErrnoText(errno));
  }
  return Succeed();
}
