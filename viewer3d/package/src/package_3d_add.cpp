// Package3D: adding files, one or a folder tree, to a package being
// written (see package_3d.h for the entries' form).
#include <dirent.h>
#include <fcntl.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <new>

#include "viewer3d/package/package_3d.h"
#include "viewer3d/package/src/entry_name.h"
#include "viewer3d/package/src/package_fs.h"

namespace orbis3d {
namespace package_add_detail {

// Writes files from disk into the open zip as entries of raw Deflate data. AddFile and AddTree
// open a file, take its size and time from the open handle and build its entry name from prefix_.
// Both end in AddOpenFile, which starts the entry in minizip, lets DeflateInto read, checksum and
// compress the data, and closes the entry. prefix_ carries the current folder through AddTree's
// recursion, while buffer_, packed_ and the deflate_ stream are reused from entry to entry.
constexpr uint64_t kZip64Size = 0xFFFFFFFFull;  // this size and beyond need zip64

// zlib's blocks go through operator new, so a program's heap figures see them.
voidpf AllocateForZlib(voidpf, uInt items, uInt size) {
  // The nothrow form returns null when memory runs out, which zlib reports as an error code; an
  // exception would have to pass through its C code.
  return ::operator new(static_cast<size_t>(items) * size, std::nothrow);
}
void FreeForZlib(voidpf, voidpf block) { ::operator delete(block); }

// Reads until the block is full or the file ends; -1 on an error.
ssize_t ReadBlock(int fd, char* block, size_t size) {
  // DeflateInto takes a block shorter than asked for as the end of the file, so short reads are
  // topped up here: for a size of 100, reads of 60 and 40 return 100, while 60 and then 0 return
  // 60.
  size_t got = 0;
  while (got < size) {
    const ssize_t n = read(fd, block + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

void StampOf(const struct stat& st, WORD& dosDate, WORD& dosTime) {
  DosStampOf(FileTimeOfUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec), dosDate, dosTime);
}

}  // namespace package_add_detail
}  // namespace orbis3d

namespace pad = orbis3d::package_add_detail;

bool Package3D::AddFile(const WCHAR* path) {
  if (!zip_) return Fail("the package is not open for writing");
  std::string local, folder, name;
  if (!orbis3d::LocalFullPath(path, local)) return Fail("the file path is empty or too long");
  orbis3d::SplitLocalPath(local, folder, name);
  // O_NONBLOCK keeps open from waiting on a FIFO that has no writer; the fstat below then refuses
  // it.
  orbis3d::UniqueFd fd(open(local.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) return Fail("cannot open " + local + ": " + orbis3d::ErrnoText(errno));
  struct stat st {};
  if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return Fail(local + " is not a regular file");
  WORD dosDate = 0, dosTime = 0;
  pad::StampOf(st, dosDate, dosTime);
  const std::string entry = prefix_.empty() ? name : prefix_ + "\\" + name;
  return AddOpenFile(fd.get(), entry, static_cast<uint64_t>(st.st_size), dosDate, dosTime) && Succeed();
}

// Stores the file under its bare name by emptying prefix_ for one AddFile call. The old prefix
// comes back whether or not the file was added.
bool Package3D::AddFileByName(const WCHAR* path) {
  const std::string kept = std::move(prefix_);
  prefix_.clear();
  const bool added = AddFile(path);
  prefix_ = kept;
  return added;
}

bool Package3D::AddFolder(const WCHAR* folder) {
  if (!zip_) return Fail("the package is not open for writing");
  std::string local;
  if (!orbis3d::LocalFullPath(folder, local)) return Fail("the folder path is empty or too long");
  orbis3d::UniqueFd fd(open(local.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return Fail("cannot open the folder " + local + ": " + orbis3d::ErrnoText(errno));
  // Marks the level at which AddTree compares names with reserved_, so it must be set before the
  // walk lengthens prefix_.
  topPrefix_ = prefix_.size();
  return AddTree(fd.get(), local) && Succeed();
}

// Only files get entries, so an empty folder leaves no trace in the package. The first failure
// ends the walk at all levels; entries already written stay in the zip.
bool Package3D::AddTree(int folderFd, const std::string& where) {
  // closedir closes the descriptor it was given, so the listing runs on a duplicate and folderFd
  // stays open for its owner and for the fstatat and openat calls below.
  const int listFd = fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
  DIR* dir = listFd >= 0 ? fdopendir(listFd) : nullptr;
  if (!dir) {
    if (listFd >= 0) close(listFd);
    return Fail("cannot list the folder " + where + ": " + orbis3d::ErrnoText(errno));
  }
  bool ok = true;
  // In the order the file system lists them.
  while (ok) {
    // readdir returns null both at the end and on an error; only errno tells them apart, so it is
    // cleared before each call.
    errno = 0;
    const dirent* item = readdir(dir);
    if (!item) {
      if (errno != 0) ok = Fail("cannot list the folder " + where + ": " + orbis3d::ErrnoText(errno));
      break;
    }
    const std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    // Only the top level skips the reserved name: with prefix_ "model" topPrefix_ is 5, and inside
    // "model\textures" the size is 14, so a file of that name there is packed.
    if (!reserved_.empty() && prefix_.size() == topPrefix_ && name == reserved_) continue;
    const std::string shown = where + "/" + name;
    struct stat st {};
    if (fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      ok = Fail("cannot read " + shown + ": " + orbis3d::ErrnoText(errno));
    } else if (S_ISLNK(st.st_mode)) {
      ok = Fail(shown + " is a link; links are not packed");
    } else if (S_ISDIR(st.st_mode)) {
      orbis3d::UniqueFd sub(openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (!sub.valid()) {
        ok = Fail("cannot open the folder " + shown + ": " + orbis3d::ErrnoText(errno));
      } else {
        // The length is enough to undo the append, and it is restored after a failure too.
        const size_t kept = prefix_.size();
        prefix_ += "\\" + name;
        ok = AddTree(sub.get(), shown);
        prefix_.resize(kept);
      }
    } else if (!S_ISREG(st.st_mode)) {
      ok = Fail(shown + " is not a regular file");
    } else {
      orbis3d::UniqueFd file(openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
      // The second fstat overwrites st, so type, size and time belong to the file actually opened,
      // even if the name was given to another one since fstatat.
      if (!file.valid() || fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        ok = Fail("cannot open " + shown + ": " + orbis3d::ErrnoText(errno));
      } else {
        WORD dosDate = 0, dosTime = 0;
        pad::StampOf(st, dosDate, dosTime);
        const std::string entry = prefix_.empty() ? name : prefix_ + "\\" + name;
        ok = AddOpenFile(file.get(), entry, static_cast<uint64_t>(st.st_size), dosDate, dosTime);
      }
    }
  }
  closedir(dir);
  return ok;
}

bool Package3D::AddOpenFile(int fd, const std::string& entryName, uint64_t size, WORD dosDate, WORD dosTime) {
  const std::string shown = orbis3d::QuotedEntryName(entryName);
  // Bounded here, before minizip copies the name into its headers.
  if (entryName.size() > kMaxEntryName)
    return Fail("entry " + shown + " would be " + std::to_string(entryName.size()) + " bytes long, more than 259");
  // minizip writes no zip64 end records for more entries, and its reader
  // would then take the directory for damaged.
  if (entriesWritten_ >= 65534) return Fail("a package holds at most 65534 entries; " + shown + " is one more");
  auto* zip = static_cast<zipFile>(zip_);
  zip_fileinfo info{};  // attributes 0
  // The date fills the high 16 bits and the time the low 16, the layout of a zip header;
  // ListEntries splits them the same way.
  info.dosDate = (static_cast<uLong>(dosDate) << 16) | dosTime;
  // Chosen before any data are written, because the local header must reserve room for 64-bit
  // sizes: 0xFFFFFFFE bytes go without, 0xFFFFFFFF with.
  const int zip64 = size >= pad::kZip64Size ? 1 : 0;
  // Raw: the data are deflated here, so minizip never marks text entries
  // (its own deflate would set internal attribute 1 for them).
  if (zipOpenNewFileInZip4_64(zip, entryName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0, 0,
                              zip64) != ZIP_OK)
    return Fail("cannot start entry " + shown);
  bool readFailed = false;
  uint64_t bytes = 0;
  unsigned long crc = 0;
  bool ok = DeflateInto(fd, readFailed, bytes, crc);
  if (ok && !zip64 && bytes >= pad::kZip64Size) ok = false;  // grew past 4 GiB while packed
  // Closed even after a failure, so that minizip is not left with an open entry. In raw mode it
  // cannot know the plain size and CRC, so they are handed over here.
  const int closed = zipCloseFileInZipRaw64(zip, bytes, crc);
  if (readFailed) return Fail("cannot read the file of entry " + shown + ": " + orbis3d::ErrnoText(errno));
  if (!ok || closed != ZIP_OK) return Fail("cannot write entry " + shown);
  ++entriesWritten_;
  return true;
}

bool Package3D::DeflateInto(int fd, bool& readFailed, uint64_t& bytes, unsigned long& crc) {
  auto* stream = static_cast<z_stream*>(deflate_);
  // The stream is set up on first use and afterwards only reset, which keeps its memory and
  // settings. deflate_ is assigned only after a successful setup, so a failed one is tried afresh
  // next time.
  if (!stream) {
    stream = new z_stream{};
    stream->zalloc = pad::AllocateForZlib;
    stream->zfree = pad::FreeForZlib;
    if (deflateInit2(stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      delete stream;
      return false;
    }
    deflate_ = stream;
  } else if (deflateReset(stream) != Z_OK) {
    return false;
  }
  auto* zip = static_cast<zipFile>(zip_);
  crc = crc32(0L, Z_NULL, 0);
  bool ended = false;
  while (!ended) {
    const ssize_t n = pad::ReadBlock(fd, buffer_.data(), buffer_.size());
    if (n < 0) {
      readFailed = true;
      return false;
    }
    // A file that exactly fills its blocks needs one more, empty read: with a buffer of 1000, a
    // file of 2000 bytes reads 1000, 1000, 0, and the last round only finishes the stream. An
    // empty file finishes in its first round.
    ended = static_cast<size_t>(n) < buffer_.size();
    bytes += static_cast<uint64_t>(n);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer_.data()), static_cast<uInt>(n));
    stream->next_in = reinterpret_cast<Bytef*>(buffer_.data());
    stream->avail_in = static_cast<uInt>(n);
    int status = Z_OK;
    // A full output buffer may mean that more is pending, so deflate runs again. After the last
    // block it also runs until Z_STREAM_END, or the entry would lack its tail.
    do {
      stream->next_out = reinterpret_cast<Bytef*>(packed_.data());
      stream->avail_out = static_cast<uInt>(packed_.size());
      status = deflate(stream, ended ? Z_FINISH : Z_NO_FLUSH);
      // Z_BUF_ERROR is let through: it only says that this call had nothing left to do, as after
      // output that exactly filled the buffer.
      if (status == Z_STREAM_ERROR) return false;
      const unsigned produced = static_cast<unsigned>(packed_.size() - stream->avail_out);
      if (produced && zipWriteInFileInZip(zip, packed_.data(), produced) != ZIP_OK) return false;
    } while (stream->avail_out == 0 || (ended && status != Z_STREAM_END));
  }
  return true;
}
