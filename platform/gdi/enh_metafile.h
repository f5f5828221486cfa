// Enhanced-metafile handles: a picture held in memory as its EMF bytes,
// read from a file or from bytes, copied into a file whole or nothing,
// and made from a Windows metafile (SetWinMetaFileBits). Handles are
// checked: a stale or unknown one fails with ERROR_INVALID_HANDLE.
//
//   HENHMETAFILE h = GetEnhMetaFileW(u"/docs/layer.emf");     // null: not read
//   UINT size = GetEnhMetaFileBits(h, 0, nullptr);
//   std::vector<BYTE> bytes(size);
//   GetEnhMetaFileBits(h, size, bytes.data());
//   HENHMETAFILE copy = CopyEnhMetaFileW(h, u"/docs/copy.emf"); // the file written whole
//   DeleteEnhMetaFile(copy); DeleteEnhMetaFile(h);
//
// Bytes taken in must be a whole EMF (ReadEmfRecords); others fail with
// ERROR_INVALID_DATA.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/emf_records.h"
#include "platform/gdi/handles.h"

// The header record of an enhanced metafile (with both extensions).
using ENHMETAHEADER = ks::emf::Header;

// A Windows metafile's picture size (SetWinMetaFileBits).
struct METAFILEPICT {
  LONG mm;
  LONG xExt;
  LONG yExt;
  void* hMF;
};

KS_PLATFORM_API HENHMETAFILE GetEnhMetaFileW(const WCHAR* fileName);
KS_PLATFORM_API HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data);
// The bytes' size with a null buffer; else the bytes copied (0 when the
// buffer is too small).
KS_PLATFORM_API UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, BYTE* buffer);
// A null name copies in memory; a name gets the file, written beside its
// target and renamed over it only when whole, and a handle to its bytes.
KS_PLATFORM_API HENHMETAFILE CopyEnhMetaFileW(HENHMETAFILE metafile, const WCHAR* fileName);
KS_PLATFORM_API BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
// The header's size with a null buffer; else up to `size` bytes of it.
KS_PLATFORM_API UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header);
// The EMF of a WMF (with or without the placeable header): its size from
// the placeable box or from the window the file sets; the reference DC and
// picture size are not used.
KS_PLATFORM_API HENHMETAFILE SetWinMetaFileBits(UINT size, const BYTE* data, HDC reference, const METAFILEPICT* picture);

namespace ks::gdi {
// The bytes behind a handle (valid while it lives), or null.
KS_PLATFORM_API const std::vector<uint8_t>* EnhMetaFileBytes(HENHMETAFILE metafile);
}  // namespace ks::gdi
