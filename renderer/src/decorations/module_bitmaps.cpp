#include "renderer/src/decorations/module_bitmaps.h"

#include <cmath>

namespace ksg {
namespace {

struct Rgb {
  BYTE r, g, b;
};
constexpr Rgb kTransparent{255, 0, 0};
constexpr Rgb kNavy{28, 52, 104};
constexpr Rgb kAmber{236, 186, 48};
constexpr Rgb kWhite{240, 240, 244};

void Put(GL_Bitmap& bitmap, int x, int y, Rgb c) {
  BYTE* p = bitmap.bits.data() + static_cast<size_t>(bitmap.RowBytes()) * y + x * 3;
  p[0] = c.b;
  p[1] = c.g;
  p[2] = c.r;
}

GL_Bitmap Blank(int width, int height) {
  GL_Bitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.bitsPerPixel = 24;
  bitmap.bits.assign(static_cast<size_t>(bitmap.RowBytes()) * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) Put(bitmap, x, y, kTransparent);
  return bitmap;
}

// Whether (x, y) lies inside the triangle a, b, c (either winding).
bool InTriangle(double x, double y, const double a[2], const double b[2], const double c[2]) {
  auto side = [&](const double p[2], const double q[2]) {
    return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0]);
  };
  const double s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
  return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
}

// A wing: an amber triangle sweeping up to the right, with a white edge.
void Wing(GL_Bitmap& bitmap, double x0, double y0, double size) {
  const double a[2] = {x0, y0}, b[2] = {x0 + size, y0 + size * 0.55}, c[2] = {x0 + size * 0.35, y0 + size * 0.1};
  for (int y = 0; y < bitmap.height; ++y)
    for (int x = 0; x < bitmap.width; ++x)
      if (InTriangle(x + 0.5, y + 0.5, a, b, c)) Put(bitmap, x, y, y < y0 + size * 0.12 ? kWhite : kAmber);
}

// The button logo: a navy disc carrying the wing.
GL_Bitmap ButtonLogo() {
  GL_Bitmap bitmap = Blank(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      if (std::hypot(x - 19.5, y - 19.5) <= 19) Put(bitmap, x, y, kNavy);
  Wing(bitmap, 7, 10, 26);
  return bitmap;
}

// The logo: a navy band with rounded ends carrying three wings.
GL_Bitmap Logo() {
  GL_Bitmap bitmap = Blank(200, 78);
  for (int y = 0; y < 78; ++y)
    for (int x = 0; x < 200; ++x) {
      const double cx = x < 39 ? 39 : (x > 160 ? 160 : x);
      if (std::hypot(x - cx, y - 38.5) <= 37) Put(bitmap, x, y, kNavy);
    }
  for (int i = 0; i < 3; ++i) Wing(bitmap, 30 + i * 50, 18, 44);
  return bitmap;
}

}  // namespace

bool ModuleBitmap(int resourceId, GL_Bitmap& bitmap) {
  if (resourceId == kLogoBitmap) {
    bitmap = Logo();
    return true;
  }
  if (resourceId == kButtonLogoBitmap) {
    bitmap = ButtonLogo();
    return true;
  }
  return false;
}

}  // namespace ksg
