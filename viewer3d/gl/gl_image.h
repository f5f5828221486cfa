// GL_Image: a pixel image the renderer draws at the current raster
// position: RGB from memory, or RGBA from a bitmap resource with a
// colour-key transparency (reddish pixels become transparent).
//
//   GL_Image background(pixels, width, height);   // takes a new[] RGB array
//   GL_Image icon(IDB_MARK, u"Orbis3D.dll", 1.0f); // through the resource loader
//
// Bitmap resources come through a module-wide loader (GL_SetBitmapLoader),
// which the control installs over its resource modules; without one a
// resource image stays empty and not ready.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/types.h"
#include "platform/gdi/handles.h"
#include "viewer3d/gl/gl_drawable.h"

// A device-independent bitmap: rows bottom-up, each padded to 4 bytes,
// BGR (24 bits) or BGRA (32 bits) pixels.
struct GL_Bitmap {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 24;
  std::vector<BYTE> bits;

  int RowBytes() const { return ((width * bitsPerPixel + 31) / 32) * 4; }
};

// Loads bitmap resource `id` of the named module; false when it has none.
using GL_BitmapLoader = std::function<bool(int id, const WCHAR* module, GL_Bitmap& bitmap)>;
void GL_SetBitmapLoader(GL_BitmapLoader loader);

class GL_Image : public GL_Drawable {
 public:
  GL_Image();
  // Takes ownership of width x height x 3 RGB bytes allocated with new[].
  GL_Image(BYTE* pixels, int width, int height);
  // Module null: "Orbis3D.dll".
  GL_Image(int resourceId, const WCHAR* module, float opacity);
  GL_Image(const GL_Image&) = delete;
  GL_Image& operator=(const GL_Image&) = delete;

  // Converts a 24- or 32-bit bitmap into RGBA with alpha from the opacity
  // and the colour key; other depths or a bitmap whose bits are too short
  // leave the image not ready.
  void SetFromBitmap(const GL_Bitmap& bitmap, float opacity);

  bool IsReady() const { return m_ready != 0; }
  const BYTE* GetPixels() const { return m_pixels.get(); }
  int GetDataSize() const { return m_dataSize; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  int GetBytesPerPixel() const { return m_bytesPerPixel; }

  // Alpha of one pixel at the given opacity (255 above 0.99).
  static BYTE PixelAlpha(BYTE red, BYTE green, BYTE blue, float opacity);

 private:
  int m_ready = 0;
  std::unique_ptr<BYTE[]> m_pixels;
  int m_dataSize = 0;
  int m_width = 0;
  int m_height = 0;
  int m_bytesPerPixel = 4;
};
