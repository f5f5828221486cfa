/*
 * Answers capability queries for a DC and does rounded integer scaling. GetDeviceCaps sorts the DC
 * into one of three cases, tested in a fixed order: a printer job, a metafile recording, then a DC
 * judged by its surface. Each case has its own switch, and an index that a switch does not list
 * yields 0, as does an unknown handle.
 */
#include "platform/gdi/device_caps.h"

#include <climits>
#include <cstdint>

#include "platform/gdi/src/gdi_table.h"
#include "platform/gdi/src/printer_job.h"

namespace {
constexpr int kDotsPerInch = 96;

int PrinterCaps(const ks::gdi::PrinterJob& job, int index) {
  switch (index) {
    case TECHNOLOGY: return DT_RASPRINTER;
    case RASTERCAPS: return kRasterCaps;
    case LOGPIXELSX:
    case LOGPIXELSY: return job.dpi;
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case PHYSICALWIDTH: return job.physicalWidth;
    case PHYSICALHEIGHT: return job.physicalHeight;
    case PHYSICALOFFSETX: return job.offsetX;
    case PHYSICALOFFSETY: return job.offsetY;
    // The printable width takes the offset off both sides: 5100 wide with an offset of 150 gives
    // 4800.
    case HORZRES: return job.physicalWidth - 2 * job.offsetX;
    case VERTRES: return job.physicalHeight - 2 * job.offsetY;
    default: return 0;
  }
}

// A metafile DC: the reference device's size, the screen's resolution.
int MetafileCaps(ks::gdi::MetafileRecording& recording, int index) {
  switch (index) {
    case TECHNOLOGY: return DT_METAFILE;
    case RASTERCAPS: return kRasterCaps;
    case LOGPIXELSX:
    case LOGPIXELSY: return kDotsPerInch;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case HORZRES: return recording.devicePixels.cx;
    case VERTRES: return recording.devicePixels.cy;
    default: return 0;
  }
}

}  // namespace

int GetDeviceCaps(HDC dc, int index) {
  ks::gdi::DcObject* found = ks::gdi::FindDc(dc);
  if (!found) return 0;
  if (found->printer) return PrinterCaps(*found->printer, index);
  if (found->metafile) return MetafileCaps(*found->metafile, index);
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
    case RASTERCAPS:
      return kRasterCaps;
    case HORZRES:
      // A vector surface has no pixel grid to measure, so it reports 0, as does a DC without a
      // surface.
      return surface && !ks::gdi::IsVectorSurface(surface) ? cairo_image_surface_get_width(surface) : 0;
    case VERTRES:
      return surface && !ks::gdi::IsVectorSurface(surface) ? cairo_image_surface_get_height(surface) : 0;
    default:
      return 0;
  }
}

// Rounds to nearest, halves away from zero, by working on magnitudes and putting the sign back
// last: 7 * 1 / 2 is (7 + 1) / 2 = 4, and -7 gives -4. The product of two ints fits in 64 bits. A
// zero denominator and a result beyond int both return -1, which is also a possible true result.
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
