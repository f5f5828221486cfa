// minizip's file functions over a file descriptor that the package opened
// itself (so the path is resolved once, by the package's own rules). The
// "path" handed to zipOpen2_64 / unzOpen2_64 is a pointer to the int
// descriptor; minizip's stream is a stdio stream over a duplicate of it,
// with 64-bit offsets.
#pragma once

#include <minizip/ioapi.h>

namespace orbis3d {

zlib_filefunc64_def DescriptorFileFunctions();

}  // namespace orbis3d
