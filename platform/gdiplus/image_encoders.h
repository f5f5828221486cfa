// GDI+ image encoders: the installed encoders' descriptions (BMP, JPEG, PNG)
// and Bitmap::Save through one of them, with the JPEG quality parameter.
//
//   UINT count = 0, size = 0;
//   Gdiplus::GetImageEncodersSize(&count, &size);
//   std::vector<uint8_t> buffer(size);
//   auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
//   Gdiplus::GetImageEncoders(count, size, codecs);   // codecs[i].MimeType == u"image/jpeg" ...
//
//   Gdiplus::EncoderParameters params{1, {{Gdiplus::EncoderQuality, 1, Gdiplus::EncoderParameterValueTypeLong, &q}}};
//   bitmap.Save(u"/tmp/a.jpg", &codecs[i].Clsid, &params);
//
// Save writes the file beside its target and renames it into place, so a
// file is there whole or not at all (not flushed to disk: ks::WriteFileWhole); pixels are blended onto white for the
// formats without alpha (JPEG) and kept with alpha in 32-bit BMP and in PNG.
// A bitmap without alpha is written as 24-bit BMP or RGB PNG; both record
// its resolution (SetResolution; 96 dpi when it has none); a JPEG records
// it in its JFIF header when one was set.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/dib.h"
#include "platform/gdiplus/status.h"

namespace Gdiplus {

using REAL = float;

struct ImageCodecInfo {
  CLSID Clsid;
  GUID FormatID;
  const WCHAR* CodecName;
  const WCHAR* DllName;
  const WCHAR* FormatDescription;
  const WCHAR* FilenameExtension;
  const WCHAR* MimeType;
  DWORD Flags;
  DWORD Version;
  DWORD SigCount;
  DWORD SigSize;
  const BYTE* SigPattern;
  const BYTE* SigMask;
};

enum EncoderParameterValueType { EncoderParameterValueTypeLong = 4 };

struct EncoderParameter {
  GUID Guid;
  ULONG NumberOfValues;
  ULONG Type;
  void* Value;
};

struct EncoderParameters {
  UINT Count;
  EncoderParameter Parameter[1];
};

// The quality of a JPEG, one long from 0 to 100 (75 when not given).
inline constexpr GUID EncoderQuality = {0x1D5BE4B5, 0xFA4A, 0x452D, {0x9C, 0xDD, 0x5D, 0xB3, 0x51, 0x05, 0xE7, 0xEB}};

// The encoders' class ids.
inline constexpr CLSID kBmpEncoderClsid = {0x557CF400, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr CLSID kJpegEncoderClsid = {0x557CF401, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr CLSID kPngEncoderClsid = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// How many encoders there are and the bytes their descriptions take.
KS_PLATFORM_API Status GetImageEncodersSize(UINT* numEncoders, UINT* size);
// The descriptions into a buffer of `size` bytes (the texts inside it);
// InvalidParameter when the count or the size differ from the above.
KS_PLATFORM_API Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders);

// The rows of a device-independent bitmap (24 or 32 bits, padded, either
// row order: a DIB section's bits after GdiFlush) written as the BMP
// encoder writes a bitmap of them (24 bits, the resolution given, 0: 96
// dpi), whole or not at all, without a bitmap copy of the pixels between
// nor the whole file in memory (a batch of rows at a time). InvalidParameter
// for another header, FileNotFound for a name that cannot be written,
// OutOfMemory for a file past 4 GiB.
KS_PLATFORM_API Status SaveDibAsBmp(const BITMAPINFO* info, const void* bits, REAL xdpi, REAL ydpi,
                                    const WCHAR* fileName);

}  // namespace Gdiplus
