/*
 * Gives minizip its file callbacks, each mapped onto stdio. OpenDescriptor turns the int behind
 * minizip's path pointer into a FILE, and minizip hands that FILE back as the stream of the other
 * callbacks until CloseStream ends it.
 */
#include "viewer3d/package/src/zip_file_functions.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdint>

namespace orbis3d {
namespace zip_file_functions_detail {

voidpf ZCALLBACK OpenDescriptor(voidpf, const void* descriptor, int mode) {
  if (!descriptor) return nullptr;
  // Closing the stream closes only this duplicate, so the caller still owns and closes its own
  // descriptor. Both share one file offset, so reads and seeks here move the caller's position
  // too.
  const int fd = fcntl(*static_cast<const int*>(descriptor), F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  const bool writing = (mode & ZLIB_FILEFUNC_MODE_CREATE) != 0;
  // Unlike fopen, fdopen with "wb" does not truncate the file.
  FILE* stream = fdopen(fd, writing ? "wb" : "rb");
  // A failed fdopen leaves the duplicate open, so it is closed here.
  if (!stream) close(fd);
  return stream;
}

uLong ZCALLBACK ReadStream(voidpf, voidpf stream, void* buffer, uLong size) {
  return static_cast<uLong>(fread(buffer, 1, size, static_cast<FILE*>(stream)));
}

uLong ZCALLBACK WriteStream(voidpf, voidpf stream, const void* buffer, uLong size) {
  return static_cast<uLong>(fwrite(buffer, 1, size, static_cast<FILE*>(stream)));
}

ZPOS64_T ZCALLBACK TellStream(voidpf, voidpf stream) {
  const off_t at = ftello(static_cast<FILE*>(stream));
  return at < 0 ? static_cast<ZPOS64_T>(-1) : static_cast<ZPOS64_T>(at);
}

long ZCALLBACK SeekStream(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  int whence = SEEK_SET;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) whence = SEEK_CUR;
  if (origin == ZLIB_FILEFUNC_SEEK_END) whence = SEEK_END;
  // off_t is signed: an offset of 2^63 would turn negative in the cast below.
  if (offset > static_cast<ZPOS64_T>(INT64_MAX)) return -1;
  return fseeko(static_cast<FILE*>(stream), static_cast<off_t>(offset), whence) == 0 ? 0 : -1;
}

int ZCALLBACK CloseStream(voidpf, voidpf stream) { return fclose(static_cast<FILE*>(stream)); }

int ZCALLBACK StreamError(voidpf, voidpf stream) { return ferror(static_cast<FILE*>(stream)); }

}  // namespace zip_file_functions_detail

zlib_filefunc64_def DescriptorFileFunctions() {
  namespace d = zip_file_functions_detail;
  zlib_filefunc64_def functions{};
  functions.zopen64_file = d::OpenDescriptor;
  functions.zread_file = d::ReadStream;
  functions.zwrite_file = d::WriteStream;
  functions.ztell64_file = d::TellStream;
  functions.zseek64_file = d::SeekStream;
  functions.zclose_file = d::CloseStream;
  functions.zerror_file = d::StreamError;
  functions.opaque = nullptr;
  return functions;
}

}  // namespace orbis3d
