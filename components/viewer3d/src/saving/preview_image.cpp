/*
 * Shrinks an image file to a fixed width and saves it as a BMP through GDI+. WritePreviewImage
 * loads the image, takes the size from PreviewSizeOf and the encoder from EncoderOf, and touches
 * the target only once all of these have succeeded.
 */
#include "components/viewer3d/src/saving/preview_image.h"

#include <memory>
#include <vector>

#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/image_encoders.h"

namespace ksviewer {
namespace {

// The CLSID of the installed encoder of `mime`, found by walking them.
bool EncoderOf(ks::wstring_view mime, CLSID* clsid) {
  UINT count = 0, size = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
  // Sized by the byte count, not count * sizeof(ImageCodecInfo): the strings the entries point to
  // lie in the same buffer. The CLSID is copied out by value, so it outlives the buffer.
  std::vector<uint8_t> buffer(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i)
    if (codecs[i].MimeType && ks::WView(codecs[i].MimeType) == mime) {
      *clsid = codecs[i].Clsid;
      return true;
    }
  return false;
}

}  // namespace

PreviewSize PreviewSizeOf(UINT width, UINT height) {
  if (width == 0) return {0, 0};
  return {kPreviewWidth, height * kPreviewWidth / width};
}

bool WritePreviewImage(const ks::wstring& fullImage, const ks::wstring& target) {
  const std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(fullImage.c_str()));
  if (!image) return false;
  const PreviewSize size = PreviewSizeOf(image->GetWidth(), image->GetHeight());
  // Catches very flat images too: 1000 x 5 scales to a height of 600 / 1000, which truncates to 0.
  if (size.width == 0 || size.height == 0) return false;
  const std::unique_ptr<Gdiplus::Bitmap> thumbnail(image->GetThumbnailImage(size.width, size.height));
  CLSID bmp{};
  if (!thumbnail || !EncoderOf(u"image/bmp", &bmp)) return false;
  return thumbnail->Save(target.c_str(), &bmp) == Gdiplus::Ok;
}

}  // namespace ksviewer
