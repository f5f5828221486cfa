/*
 * Scales a picture file down to a fixed-width BMP through GDI+ and then deletes the picture. The
 * encoder is looked up first, so without one the function returns before it touches either file.
 */
#include "convert/quayside/src/quay_thumbnail.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/file.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/image_encoders.h"

namespace quayside {
namespace quay_thumbnail_detail {

std::optional<CLSID> QuayBmpEncoder() {
  UINT count = 0, size = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || count == 0 || size == 0) return std::nullopt;
  // The size is in bytes and exceeds count times the structure, because the strings the entries
  // point to lie behind the array.
  std::vector<uint8_t> buffer(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return std::nullopt;
  for (UINT i = 0; i < count; ++i)
    if (codecs[i].MimeType && ks::WView(codecs[i].MimeType) == u"image/bmp") return codecs[i].Clsid;
  return std::nullopt;
}

}  // namespace quay_thumbnail_detail

bool QuayThumbnailFromPicture(const ks::wstring& picture, const ks::wstring& thumbnail) {
  const std::optional<CLSID> encoder = quay_thumbnail_detail::QuayBmpEncoder();
  if (!encoder) return false;
  bool made = false;
  {
    std::unique_ptr<Gdiplus::Image> source(Gdiplus::Image::FromFile(picture.c_str()));
    if (source && source->GetWidth() > 0) {
      // The product is taken in 64 bits so that a tall picture cannot overflow it. For 800 by 600
      // it gives 600 * 120 / 800 = 90.
      const UINT height = static_cast<UINT>(uint64_t{source->GetHeight()} * kQuayThumbnailWidth / source->GetWidth());
      std::unique_ptr<Gdiplus::Bitmap> small(source->GetThumbnailImage(kQuayThumbnailWidth, height));
      // GDI+ keeps the file open while its Image lives, which would block the deletion below.
      source.reset();
      if (small) small->Save(thumbnail.c_str(), &*encoder);
      made = true;
    }
  }
  DeleteFileW(picture.c_str());
  return made;
}

}  // namespace quayside
