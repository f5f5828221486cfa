#include "platform/gdi/device_caps.h"

#include <climits>
#include <cstdint>

#include "platform/gdi/src/gdi_table.h"

namespace {
constexpr int kDotsPerInch = 96;
}  // namespace

int GetDeviceCaps(HDC dc, int index) {
  ks::gdi::DcObject* found = ks::gdi::FindDc(dc);
  if (!found) return 0;
  cairo_surface_t* surface = found->Surface();
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
      return kDotsPerInch;
    case BITSPIXEL:
      return 32;
    case PLANES:
      return 1;
    case TECHNOLOGY:
      return DT_RASDISPLAY;
    case HORZRES:
      return surface ? cairo_image_surface_get_width(surface) : 0;
    case VERTRES:
      return surface ? cairo_image_surface_get_height(surface) : 0;
    default:
      return 0;
  }
}

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const int64_t product = static_cast<int64_t>(number) * numerator;
  const int64_t magnitude = (product < 0 ? -product : product);
  const int64_t divisor = denominator < 0 ? -static_cast<int64_t>(denominator) : denominator;
  int64_t quotient = (magnitude + divisor / 2) / divisor;
  if ((product < 0) != (denominator < 0)) quotient = -quotient;
  if (quotient > INT_MAX || quotient < INT_MIN) return -1;
  return static_cast<int>(quotient);
}
