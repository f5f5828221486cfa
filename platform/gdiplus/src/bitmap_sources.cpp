// Bitmaps decoded from image files and from streams: the image readers
// (image.h) decode, and the picture is copied into a 32-bit ARGB bitmap.
#include <memory>
#include <new>
#include <vector>

#include "platform/com/storage.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image.h"

namespace Gdiplus {
namespace {

// Streams larger than this hold no picture a reader would take.
constexpr size_t kMaxStreamBytes = size_t(1) << 30;

Bitmap* FromDecoded(Image* decoded) {
  return Bitmap::FromImage(std::unique_ptr<Image>(decoded));
}

}  // namespace

Bitmap* Bitmap::FromFile(const WCHAR* fileName) {
  if (!fileName) return nullptr;
  return FromDecoded(Image::FromFile(fileName));
}

Bitmap* Bitmap::FromStream(IStream* stream) {
  if (!stream) return nullptr;
  std::vector<uint8_t> bytes;
  try {
    constexpr ULONG kChunk = 64 * 1024;
    for (;;) {
      const size_t had = bytes.size();
      if (had >= kMaxStreamBytes) return nullptr;
      bytes.resize(had + kChunk);
      ULONG read = 0;
      const HRESULT hr = stream->Read(bytes.data() + had, kChunk, &read);
      if (FAILED(hr) || read > kChunk) return nullptr;
      bytes.resize(had + read);
      if (read == 0 || hr == S_FALSE) break;
    }
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return FromDecoded(Image::FromMemory(bytes.data(), bytes.size()));
}

}  // namespace Gdiplus
