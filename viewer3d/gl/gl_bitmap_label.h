// GL_BitmapLabel: a GL_Label with an RGBA pixel buffer (rows bottom-up)
// drawn inside its box; the box grows to fit the pixels.
#pragma once

#include <memory>

#include "viewer3d/gl/gl_label.h"

class GL_BitmapLabel : public GL_Label {
 public:
  GL_BitmapLabel(HDC context, float red, float green, float blue);

  // Copies width x height x 4 bytes; box := width + 4s by
  // max(height + 2s, 18), s the label scale.
  void SetBitmap(const BYTE* pixels, int width, int height);
  void FreeBitmap();

  const BYTE* GetPixels() const { return m_pixels.get(); }
  int GetPixelWidth() const { return m_pixelWidth; }
  int GetPixelHeight() const { return m_pixelHeight; }

 protected:
  std::unique_ptr<BYTE[]> m_pixels;
  int m_pixelWidth = 0;
  int m_pixelHeight = 0;
};
