/*
 * Asks GDI+ for the size of its encoder list, reads the list into one buffer of that size and
 * compares the MIME types in order, case included.
 */
#include "viewer3d/src/saving/ox_find_image_encoder.h"

#include <new>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/gdiplus/image_encoders.h"

int OX_FindImageEncoder(const WCHAR* mimeType, CLSID* clsid) {
  UINT count = 0, size = 0;
  if (!mimeType || !clsid || Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return -1;
  std::vector<uint8_t> buffer;
  try {
    buffer.resize(size);  // new's alignment suits the descriptions at its head
  } catch (const std::bad_alloc&) {
    return -1;
  }
  // The strings the descriptions point to lie in the same buffer, which is why it is sized in
  // bytes by GDI+ and not as `count` structures.
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return -1;
  for (UINT i = 0; i < count; ++i) {
    if (codecs[i].MimeType && ks::wstring_view(codecs[i].MimeType) == ks::wstring_view(mimeType)) {
      *clsid = codecs[i].Clsid;
      return static_cast<int>(i);
    }
  }
  return -1;
}
