// Copying a block of pixel rows between two images, as a plain BitBlt
// does. A block of many megabytes (a whole window's frame) is more than
// the caches keep for its destination, which is written whole and not
// read back soon: from 4 MB on its stores bypass the caches, so no
// destination line is read only to be overwritten, about half the time of
// copying it row by row with memcpy, which sees one row at a time and
// never takes that path itself. Smaller blocks go through memcpy.
//
//   ks::gdi::CopyRows(to, toStride, from, fromStride, width * 4, height);
#pragma once

#include <cstddef>
#include <cstdint>

namespace ks::gdi {

// Copies `rows` rows of `rowBytes` bytes; the blocks do not overlap.
void CopyRows(uint8_t* to, size_t toStride, const uint8_t* from, size_t fromStride, size_t rowBytes, size_t rows);

}  // namespace ks::gdi
