/*
 * Copies a caller's four-byte pixels into a label and sizes the label's box from them, at the
 * label scale in force at that moment.
 */
#include "viewer3d/gl/gl_bitmap_label.h"

#include <algorithm>

GL_BitmapLabel::GL_BitmapLabel(HDC context, float red, float green, float blue)
    : GL_Label(context, red, green, blue) {}

// A null or empty buffer leaves the label without pixels.
void GL_BitmapLabel::SetBitmap(const BYTE* pixels, int width, int height) {
  m_pixels.reset();
  m_pixelWidth = m_pixelHeight = 0;
  if (!pixels || width <= 0 || height <= 0) return;
  const size_t size = static_cast<size_t>(width) * height * 4;
  m_pixels.reset(new BYTE[size]);
  std::copy(pixels, pixels + size, m_pixels.get());
  m_pixelWidth = width;
  m_pixelHeight = height;
  const float s = GL_GetLabelScale();
  // At scale 1 a 100 x 20 bitmap gets a box 104 wide and 22 high, or kMinimumBoxHeight if that is
  // more.
  m_boxWidth = static_cast<int>(width + 4 * s);
  m_boxHeight = std::max(static_cast<int>(height + 2 * s), kMinimumBoxHeight);
}

void GL_BitmapLabel::FreeBitmap() { m_pixels.reset(); }
