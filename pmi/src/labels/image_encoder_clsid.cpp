/*
 * Finds an installed GDI+ encoder by fetching the whole codec list into one buffer and comparing
 * MIME types exactly, case included.
 */
#include "pmi/src/labels/image_encoder_clsid.h"

#include <new>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/gdiplus/image_encoders.h"

namespace pmi {

int GetEncoderClsid(std::u16string_view mime, CLSID* clsid) {
  UINT count = 0, size = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || count == 0 || size == 0) return -1;
  // Sized in bytes as GDI+ asks, not as count structures: the strings the entries point to lie in
  // the same block.
  std::vector<uint8_t> buffer;
  try {
    buffer.resize(size);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return -1;
  for (UINT i = 0; i < count; ++i)
    if (codecs[i].MimeType && ks::WView(codecs[i].MimeType) == mime) {
      if (clsid) *clsid = codecs[i].Clsid;
      return int(i);
    }
  return -1;
}

}  // namespace pmi
