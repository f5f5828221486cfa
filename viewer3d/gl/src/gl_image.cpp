/*
 * Builds pixel images for drawing, either from a finished three-byte buffer or from a bitmap
 * fetched through a process-wide loader. SetFromBitmap checks a bitmap and converts it to four
 * bytes per pixel, with PixelAlpha supplying the alpha; a converted image counts as ready only
 * once that succeeds.
 */
#include "viewer3d/gl/gl_image.h"


namespace {

// A function-local static exists from its first use, so other static initialisers can install a
// loader.
GL_BitmapLoader& Loader() {
  static GL_BitmapLoader loader;
  return loader;
}

constexpr int64_t kMaxPixels = int64_t{1} << 28;  // far above any screen image

}  // namespace

void GL_SetBitmapLoader(GL_BitmapLoader loader) { Loader() = std::move(loader); }

GL_Image::GL_Image() : GL_Drawable(-1.0) {}

// Takes over the buffer rather than copying it.
GL_Image::GL_Image(BYTE* pixels, int width, int height)
    : GL_Drawable(-1.0),
      m_ready(1),
      m_pixels(pixels),
      m_dataSize(width * height * 3),
      m_width(width),
      m_height(height),
      m_bytesPerPixel(3) {}

GL_Image::GL_Image(int resourceId, const WCHAR* module, float opacity) : GL_Drawable(-1.0) {
  GL_Bitmap bitmap;
  const WCHAR* name = module ? module : u"Orbis3D.dll";
  if (!Loader() || !Loader()(resourceId, name, bitmap)) return;
  if (bitmap.width < 0 || bitmap.height < 0) return;
  m_width = bitmap.width;
  m_height = bitmap.height;
  SetFromBitmap(bitmap, opacity);
}

BYTE GL_Image::PixelAlpha(BYTE red, BYTE green, BYTE blue, float opacity) {
  if (opacity > 0.99f) return 255;
  const int a = static_cast<int>(opacity * 255.0f);
  if (green < 180 && blue < 180) {
    if (red > 200) return 0;
    // Fades reddish pixels out: at opacity 0.5 a is 127, so red 180 gives 20 * 127 * 0.02, cut to
    // 50.
    if (red > 150) return static_cast<BYTE>(static_cast<int>((200 - red) * a * 0.02));
  }
  return static_cast<BYTE>(a);
}

void GL_Image::SetFromBitmap(const GL_Bitmap& bitmap, float opacity) {
  m_ready = 0;
  // Multiplied in 64 bits so the size check itself cannot overflow; the cap also keeps pixels * 3
  // within an int.
  const int64_t pixels = int64_t{bitmap.width} * bitmap.height;
  if (bitmap.width < 0 || bitmap.height < 0 || pixels > kMaxPixels) return;
  if (bitmap.bitsPerPixel != 24 && bitmap.bitsPerPixel != 32) return;
  const size_t rowBytes = static_cast<size_t>(bitmap.RowBytes());
  if (bitmap.bits.size() < rowBytes * bitmap.height) return;
  m_width = bitmap.width;
  m_height = bitmap.height;
  m_dataSize = static_cast<int>(pixels * 3);
  m_pixels.reset(new BYTE[pixels * 4 + 1]());
  const int step = bitmap.bitsPerPixel / 8;
  BYTE* out = m_pixels.get();
  for (int row = 0; row < bitmap.height; ++row) {
    const BYTE* in = bitmap.bits.data() + rowBytes * row;
    for (int col = 0; col < bitmap.width; ++col, in += step, out += 4) {
      // The source holds blue first; the output starts with red.
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      out[3] = PixelAlpha(in[2], in[1], in[0], opacity);
    }
  }
  m_bytesPerPixel = 4;
  m_ready = 1;
}
