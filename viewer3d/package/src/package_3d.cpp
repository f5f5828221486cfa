// Package3D: opening in each mode, closing, the work folder and writing it
// back. Reading entries is package_3d_extract.cpp, adding them
// package_3d_add.cpp.
#include "viewer3d/package/package_3d.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>

#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/tempfile.h"
#include "platform/base/wintime.h"
#include "viewer3d/package/safe_folder.h"
#include "viewer3d/package/src/package_fs.h"
#include "viewer3d/package/src/zip_file_functions.h"

// The result of Open is dropped here, so a caller learns of a failure from IsOpen or LastError.
// IsOpen is false in extract mode even after success.
Package3D::Package3D(const WCHAR* path, int mode) : mode_(mode) { Open(path, mode); }

Package3D::~Package3D() {
  // Destroying a writer finishes its package just as Close does; there is no implicit discard.
  if (open_ || zip_ || unzip_) Close();
  RemoveWorkFolder();
  if (deflate_) {
    // The stream's own memory has to go before the object that points to it.
    deflateEnd(static_cast<z_stream*>(deflate_));
    delete static_cast<z_stream*>(deflate_);
  }
}

// Returns false so that a caller can record the reason and leave, or clear its ok flag, in one
// statement.
bool Package3D::Fail(std::string reason) {
  error_ = ks::ToUtf16(reason);
  return false;
}

bool Package3D::Succeed() {
  error_.clear();
  return true;
}

bool Package3D::IsOpen() const {
  if (mode_ == kCreate) return zip_ != nullptr;
  // An archive without entries has no minizip handle, yet it counts as open.
  if (mode_ == kRead) return unzip_ != nullptr || emptyArchive_;
  return false;
}

bool Package3D::Open(const WCHAR* path, int mode) {
  // Reusing the object first completes the previous job, so a package still being written is moved
  // into place here. Its work folder goes too.
  if (open_ || zip_ || unzip_ || emptyArchive_) Close();
  RemoveWorkFolder();
  mode_ = mode;
  prefix_.clear();
  std::string local;
  if (!orbis3d::LocalFullPath(path, local)) return Fail("the package path is empty or too long");
  switch (mode) {
    case kCreate:
      if (!OpenWriter(local)) return false;
      break;
    case kRead:
      if (!OpenReader(local)) return false;
      break;
    case kAppend: {
      if (!MakeWorkFolder()) return false;
      // An archive that is there must come over whole; one that does not
      // open as a zip is replaced, as a new package would be.
      if (access(local.c_str(), F_OK) == 0 && OpenReader(local)) {
        std::string folder;
        if (!orbis3d::LocalFullPath(workFolder_.c_str(), folder)) return Fail("the work folder path is too long");
        orbis3d::UniqueFd root(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        const bool extracted = root.valid() && ExtractTree(root.get());
        // Reader and writer both keep their descriptor in packageFd_, so the reader has to be
        // closed before OpenWriter runs.
        CloseReader();
        if (!extracted) {
          const ks::wstring why = error_;
          RemoveWorkFolder();
          error_ = u"cannot carry the package's entries over: " + why;
          return false;
        }
      }
      // The old package stays as it is under its name: the new archive grows in a temporary file
      // until FinishWriter renames it.
      if (!OpenWriter(local)) {
        RemoveWorkFolder();
        return false;
      }
      // From here on the object acts as in create mode: IsOpen looks at zip_, and later additions
      // follow the entries carried over.
      mode_ = kCreate;
      std::string folder;
      orbis3d::LocalFullPath(workFolder_.c_str(), folder);
      orbis3d::UniqueFd root(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      const bool added = root.valid() && AddTree(root.get(), folder);
      // The carried files are in the new archive by now, so the work folder is dropped at once and
      // WorkFolder() is empty after an append.
      RemoveWorkFolder();
      if (!added) {
        const ks::wstring why = error_;
        AbandonWriter();
        error_ = u"cannot carry the package's entries over: " + why;
        return false;
      }
      break;
    }
    case kExtract: {
      // Kept for WriteBack, which needs the target long after the reader is closed.
      packagePath_ = ks::ToUtf16(local);
      if (!MakeWorkFolder()) return false;
      // Unlike append mode, a package that is missing or does not open is a failure here.
      if (!OpenReader(local)) {
        RemoveWorkFolder();
        return false;
      }
      std::string folder;
      orbis3d::LocalFullPath(workFolder_.c_str(), folder);
      orbis3d::UniqueFd root(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      const bool extracted = root.valid() && ExtractTree(root.get());
      // The extracted tree is all that extract mode works on afterwards, so the package file is
      // not held open.
      CloseReader();
      if (!extracted) {
        RemoveWorkFolder();
        return false;
      }
      break;
    }
    default:
      return Fail("unknown package mode " + std::to_string(mode));
  }
  // Reached only when every step of the chosen mode succeeded.
  open_ = true;
  return Succeed();
}

void Package3D::Close() {
  // The result is not returned: a package that could not be put in place shows only in
  // LastError().
  if (zip_) FinishWriter(kComment);
  if (unzip_ || emptyArchive_) CloseReader();
  open_ = false;
}

bool Package3D::OpenWriter(const std::string& localPath) {
  std::string folder, name;
  orbis3d::SplitLocalPath(localPath, folder, name);
  if (name.empty()) return Fail("the package path names a folder");
  // The folder is held open so that creating, renaming and removing the temporary file all happen
  // in the same folder, even if its path changes meanwhile. A rename also needs both names on one
  // file system.
  orbis3d::UniqueFd folderFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folderFd.valid()) return Fail("cannot open the folder " + folder + ": " + orbis3d::ErrnoText(errno));
  std::string temp;
  orbis3d::UniqueFd fd = orbis3d::CreateTemporaryFile(folderFd.get(), temp);
  if (!fd.valid()) return Fail("cannot create a file in " + folder + ": " + orbis3d::ErrnoText(errno));
  zlib_filefunc64_def functions = orbis3d::DescriptorFileFunctions();
  const int descriptor = fd.get();
  // Minizip passes its path argument through to the open callback, so the address of the
  // descriptor travels in place of a file name.
  zipFile zip = zipOpen2_64(&descriptor, APPEND_STATUS_CREATE, nullptr, &functions);
  if (!zip) {
    unlinkat(folderFd.get(), temp.c_str(), 0);
    return Fail("cannot start a zip archive in " + folder);
  }
  zip_ = zip;
  entriesWritten_ = 0;
  // The descriptors change owner only after everything has succeeded; an earlier return leaves
  // them to their UniqueFd.
  packageFd_ = fd.release();
  targetFolderFd_ = folderFd.release();
  tempName_ = temp;
  targetName_ = name;
  return true;
}

bool Package3D::FinishWriter(const char* comment) {
  // Writes the central directory, so it comes before the fsync. The handle is gone afterwards even
  // when this fails.
  const int closed = zipClose(static_cast<zipFile>(zip_), comment);
  zip_ = nullptr;
  bool ok = closed == ZIP_OK;
  if (!ok) Fail("cannot write the zip directory of " + targetName_);
  // The data reach the disk before the name: a crash leaves the old package or the new one.
  if (ok && fsync(packageFd_) != 0) ok = Fail("cannot write " + targetName_ + ": " + orbis3d::ErrnoText(errno));
  close(packageFd_);
  packageFd_ = -1;
  if (ok && renameat(targetFolderFd_, tempName_.c_str(), targetFolderFd_, targetName_.c_str()) != 0)
    ok = Fail("cannot put " + targetName_ + " in place: " + orbis3d::ErrnoText(errno));
  // After a failure at any step, only the temporary file is removed; whatever stood under the
  // target name is still there.
  if (!ok) unlinkat(targetFolderFd_, tempName_.c_str(), 0);
  close(targetFolderFd_);
  targetFolderFd_ = -1;
  return ok;
}

void Package3D::AbandonWriter() {
  // Called to free minizip's state. What it still writes lands in the temporary file, which is
  // unlinked below.
  if (zip_) zipClose(static_cast<zipFile>(zip_), nullptr);
  zip_ = nullptr;
  if (packageFd_ >= 0) close(packageFd_);
  packageFd_ = -1;
  if (targetFolderFd_ >= 0) {
    unlinkat(targetFolderFd_, tempName_.c_str(), 0);
    close(targetFolderFd_);
  }
  targetFolderFd_ = -1;
}

bool Package3D::OpenReader(const std::string& localPath) {
  orbis3d::UniqueFd fd(open(localPath.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return Fail("cannot open " + localPath + ": " + orbis3d::ErrnoText(errno));
  struct stat st {};
  // Asks the open descriptor, not the path, so the file checked is the one that will be read.
  if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return Fail(localPath + " is not a file");
  zlib_filefunc64_def functions = orbis3d::DescriptorFileFunctions();
  const int descriptor = fd.get();
  unzFile unzip = unzOpen2_64(&descriptor, &functions);
  // Tried only after minizip has refused the file. No descriptor is kept in this case: packageFd_
  // stays -1 and emptyArchive_ alone marks the reader as open.
  if (!unzip && orbis3d::IsEmptyZip(fd.get(), static_cast<uint64_t>(st.st_size))) {
    emptyArchive_ = true;
    return true;
  }
  if (!unzip) return Fail(localPath + " is not a zip archive (or its directory is damaged)");
  unzip_ = unzip;
  packageFd_ = fd.release();
  return true;
}

void Package3D::CloseReader() {
  emptyArchive_ = false;
  // Minizip's handle works on the descriptor, so it is closed first.
  if (unzip_) unzClose(static_cast<unzFile>(unzip_));
  unzip_ = nullptr;
  if (packageFd_ >= 0) close(packageFd_);
  packageFd_ = -1;
}

bool Package3D::MakeWorkFolder() {
  std::string pattern = ks::TempFolder();
  if (pattern.empty()) return Fail("no temporary folder");
  pattern += "Temp3D-XXXXXX";
  // mkdtemp replaces the six X in the string itself, so pattern holds the real name afterwards.
  // The folder is accessible to its owner only.
  if (!mkdtemp(pattern.data())) return Fail("cannot create a work folder: " + orbis3d::ErrnoText(errno));
  workFolder_ = ks::ToUtf16(pattern + "/");
  return true;
}

void Package3D::RemoveWorkFolder() {
  // An empty path means there is no work folder, which makes repeated calls harmless.
  if (workFolder_.empty()) return;
  orbis3d::DeleteFolderTree(workFolder_);
  workFolder_.clear();
}

void Package3D::ClearWorkFolder(const WCHAR* folder) {
  if (folder) orbis3d::DeleteTopFiles(ks::WView(folder));
}

void Package3D::ExtractAllToWorkFolder() {
  // Without a work folder nothing happens, and LastError() keeps what an earlier call left.
  if (!workFolder_.empty()) ExtractAll(workFolder_.c_str());
}

void Package3D::AddWorkFolder() {
  if (!workFolder_.empty()) AddFolder(workFolder_.c_str());
}

bool Package3D::WriteBack() {
  if (mode_ != kExtract || workFolder_.empty()) return Fail("only an extracted package is written back");
  std::string package = ks::ToUtf8(packagePath_), folder;
  if (!OpenWriter(package)) return false;
  if (!orbis3d::LocalFullPath(workFolder_.c_str(), folder)) return Fail("the work folder path is too long");
  orbis3d::UniqueFd root(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Entry names have to start at the package's top, whatever an earlier addition left in the
  // prefix.
  prefix_.clear();
  if (!root.valid() || !AddTree(root.get(), folder)) {
    const ks::wstring why = error_.empty() ? u"cannot open the work folder" : error_;
    AbandonWriter();
    error_ = why;
    return false;
  }
  root.Reset();
  ClearWorkFolder(workFolder_.c_str());
  const bool written = FinishWriter(kWriteBackComment);
  open_ = false;
  return written && Succeed();
}

bool Package3D::GetFileDosTime(const WCHAR* path, WORD* dosDate, WORD* dosTime) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // A null output pointer gives false, as a missing file does, and neither output is written.
  if (!dosDate || !dosTime || !GetFileAttributesExW(path, GetFileExInfoStandard, &data)) return false;
  orbis3d::DosStampOf(ks::FileTimeValue(data.ftLastWriteTime), *dosDate, *dosTime);
  return true;
}
