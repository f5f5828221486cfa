/*
 * Strokes thin lines by writing an image surface's pixels itself. The constructor settles whether
 * that is possible and keeps the clip as boxes of surface pixels. Stroke and Polyline check every
 * point before touching a pixel, so a false result leaves the picture as it was for cairo to draw.
 * After that Start prepares the colour, Segment picks the longer axis, Walk steps through one clip
 * box and Plot blends one pixel. Start also resets the touched extent that Plot widens and Finish
 * reports to cairo, so the three must run in that order.
 */
#include "platform/gdi/src/pixel_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ks {
namespace {

// Device coordinates up to this far out keep every product of the stepping
// inside 64 bits; farther ones are left to cairo.
constexpr double kPixelLinesReach = double(int64_t(1) << 28);

bool Whole(double v) { return v == std::floor(v); }

// c * f / 255 for 8-bit channel values, rounded as pixman rounds.
uint32_t Scaled(uint32_t c, uint32_t f) {
  // The second shift divides by 255 without a division: 200 * 128 + 128 = 25728, plus 100 is
  // 25828, and >> 8 gives 100 (exactly 100.39).
  const uint32_t t = c * f + 0x80;
  return (t + (t >> 8)) >> 8;
}

}  // namespace

PixelLines::PixelLines(cairo_t* cr) {
  cairo_surface_t* s = cairo_get_target(cr);
  if (!s || cairo_get_group_target(cr) != s || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_get_operator(cr) != CAIRO_OPERATOR_OVER)
    return;
  const cairo_format_t format = cairo_image_surface_get_format(s);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return;
  double sx = 0, sy = 0;
  cairo_surface_get_device_scale(s, &sx, &sy);
  cairo_surface_get_device_offset(s, &offsetX_, &offsetY_);
  // PixelX, the clip boxes and Finish all apply the offset; with a fraction in it the integer
  // casts would disagree with the rounding.
  if (sx != 1 || sy != 1 || !Whole(offsetX_) || !Whole(offsetY_)) return;
  cairo_surface_flush(s);
  data_ = cairo_image_surface_get_data(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  if (!data_ || w <= 0 || h <= 0) return;
  // The clip cut to the surface: a clip of whole pixels (or none) comes out
  // as rectangles, any other as not representable.
  cairo_save(cr);
  // Under the identity matrix the rectangle list comes back in device coordinates, whatever
  // transform the caller has set. The list must be copied before the restore, which brings back
  // the caller's clip and matrix.
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, -offsetX_, -offsetY_, w, h);
  cairo_clip(cr);
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
  cairo_restore(cr);
  bool whole = list->status == CAIRO_STATUS_SUCCESS;
  for (int i = 0; whole && i < list->num_rectangles; ++i) {
    const cairo_rectangle_t& r = list->rectangles[i];
    whole = Whole(r.x) && Whole(r.y) && Whole(r.width) && Whole(r.height);
    const Box box{std::max<int64_t>(0, int64_t(r.x + offsetX_)), std::max<int64_t>(0, int64_t(r.y + offsetY_)),
                  std::min<int64_t>(w, int64_t(r.x + offsetX_ + r.width)),
                  std::min<int64_t>(h, int64_t(r.y + offsetY_ + r.height))};
    // Empty boxes are dropped, so an empty clip_ means that everything is clipped away. The object
    // is still usable then, and strokes succeed without drawing.
    if (box.x0 < box.x1 && box.y0 < box.y1) clip_.push_back(box);
  }
  cairo_rectangle_list_destroy(list);
  if (!whole) return;
  surface_ = s;
  stride_ = cairo_image_surface_get_stride(s);
  opaqueFormat_ = format == CAIRO_FORMAT_RGB24;
  usable_ = true;
}

// Offsets below 2^28 keep differences within 2^29, so 2 * first * dm in Walk stays within 2^59. A
// NaN fails the comparison and is refused too.
bool PixelLines::InReach(double x, double y) const {
  return std::fabs(x + offsetX_) < kPixelLinesReach && std::fabs(y + offsetY_) < kPixelLinesReach;
}

bool PixelLines::Start(uint32_t argb) {
  alpha_ = argb >> 24;
  if (alpha_ == 0 || clip_.empty()) return false;
  // Each channel is premultiplied once here, so Plot only adds: 0x80FF0000 becomes 0x80800000.
  pixel_ = (alpha_ << 24) | (Scaled((argb >> 16) & 0xFF, alpha_) << 16) | (Scaled((argb >> 8) & 0xFF, alpha_) << 8) |
           Scaled(argb & 0xFF, alpha_);
  // Cairo may have drawn since the constructor, so pending work is completed before the pixels are
  // touched.
  cairo_surface_flush(surface_);
  dirtyX0_ = dirtyY0_ = INT64_MAX;
  dirtyX1_ = dirtyY1_ = INT64_MIN;
  return true;
}

void PixelLines::Finish() {
  // The extent is still inverted when no pixel was plotted. Otherwise both ends are inclusive,
  // hence the + 1: columns 3 to 7 are 5 wide.
  if (dirtyX0_ > dirtyX1_) return;
  cairo_surface_mark_dirty_rectangle(surface_, int(dirtyX0_ - int64_t(offsetX_)), int(dirtyY0_ - int64_t(offsetY_)),
                                     int(dirtyX1_ - dirtyX0_ + 1), int(dirtyY1_ - dirtyY0_ + 1));
}

bool PixelLines::Stroke(const cairo_path_t* path, uint32_t argb) {
  if (!usable_ || !path || path->status != CAIRO_STATUS_SUCCESS) return false;
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t* d = &path->data[i];
    if (d->header.type == CAIRO_PATH_CURVE_TO) return false;
    if (d->header.type != CAIRO_PATH_CLOSE_PATH && !InReach(d[1].point.x, d[1].point.y)) return false;
  }
  // Nothing to draw counts as success; false would send the caller to cairo for no result.
  if (!Start(argb)) return true;
  int64_t startX = 0, startY = 0, x = 0, y = 0;
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t* d = &path->data[i];
    if (d->header.type == CAIRO_PATH_CLOSE_PATH) {
      // The closing edge supplies the start pixel of the subpath's last side, so a closed outline
      // lights each corner once.
      Segment(x, y, startX, startY);
      x = startX, y = startY;
      continue;
    }
    const int64_t px = PixelX(d[1].point.x), py = PixelY(d[1].point.y);
    if (d->header.type == CAIRO_PATH_MOVE_TO)
      startX = px, startY = py;
    else
      Segment(x, y, px, py);
    x = px, y = py;
  }
  Finish();
  return true;
}

bool PixelLines::Polyline(std::span<const double> xy, uint32_t argb) {
  if (!usable_) return false;
  for (size_t k = 0; k + 1 < xy.size(); k += 2)
    if (!InReach(xy[k], xy[k + 1])) return false;
  if (xy.size() < 4 || !Start(argb)) return true;
  int64_t x = PixelX(xy[0]), y = PixelY(xy[1]);
  for (size_t k = 2; k + 1 < xy.size(); k += 2) {
    const int64_t px = PixelX(xy[k]), py = PixelY(xy[k + 1]);
    Segment(x, y, px, py);
    x = px, y = py;
  }
  Finish();
  return true;
}

void PixelLines::Segment(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  if (x0 == x1 && y0 == y1) return;  // GDI draws nothing for a line to its own start
  const bool steep = std::llabs(y1 - y0) > std::llabs(x1 - x0);
  // Every box gets the unclipped ends, so a line crossing several boxes lights the same pixels as
  // it would without a clip.
  for (const Box& box : clip_) {
    if (steep)
      Walk(box, y0, x0, y1, x1, true);
    else
      Walk(box, x0, y0, x1, y1, false);
  }
}

// Steps along the major axis (a: x, or y when steep) from a0 towards a1,
// the last step left out, each step's minor coordinate m rounded from the
// exact line; only the steps inside the box are visited.
void PixelLines::Walk(const Box& box, int64_t a0, int64_t m0, int64_t a1, int64_t m1, bool steep) {
  const int64_t n = std::llabs(a1 - a0), dm = std::llabs(m1 - m0);
  const int64_t sa = a1 < a0 ? -1 : 1, sm = m1 < m0 ? -1 : 1;
  const int64_t lo = steep ? box.y0 : box.x0, hi = steep ? box.y1 : box.x1;
  const int64_t mlo = steep ? box.x0 : box.y0, mhi = steep ? box.x1 : box.y1;
  // The steps k whose major coordinate lies in [lo, hi). Going down from 10 to 0 through a box of
  // 2 to 8, first is 3 (coordinate 7) and last is 9, so the final step visited is 8 (coordinate
  // 2).
  const int64_t first = std::max<int64_t>(0, sa > 0 ? lo - a0 : a0 - hi + 1);
  const int64_t last = std::min<int64_t>(n, sa > 0 ? hi - a0 : a0 - lo + 1);
  if (first >= last) return;
  if (dm == 0 && (m0 < mlo || m0 >= mhi)) return;
  // m(k) = floor((2 k dm + n) / 2n): the nearest row (column) to the line at step k.
  const int64_t twoN = 2 * n;
  // Starting at `first` gives the state that stepping from 0 would have reached. With n = 4 and dm
  // = 2, m runs 0, 1, 1, 2; entering at step 2 gives start 12, so m = 1 and error = 4. Halves
  // round away from the starting point, so a line drawn in reverse can light other pixels.
  const int64_t start = 2 * first * dm + n;
  int64_t m = start / twoN, error = start % twoN;
  for (int64_t k = first; k < last; ++k) {
    const int64_t minor = m0 + sm * m;
    if (minor >= mlo && minor < mhi) {
      const int64_t major = a0 + sa * k;
      if (steep)
        Plot(minor, major);
      else
        Plot(major, minor);
    } else if (sm > 0 ? minor >= mhi : minor < mlo) {
      break;  // past the box, for good
    }
    error += 2 * dm;
    // dm never exceeds n, so one subtraction is enough and m moves by at most one per step.
    if (error >= twoN) error -= twoN, ++m;
  }
}

// There is no bounds check: Walk passes only pixels inside a clip box, and the boxes were cut to
// the surface.
void PixelLines::Plot(int64_t x, int64_t y) {
  uint32_t* p = reinterpret_cast<uint32_t*>(data_ + y * stride_) + x;
  if (alpha_ == 255) {
    *p = pixel_;
  } else {
    // The top byte of an RGB24 pixel is undefined in cairo, so it is read as opaque.
    // Half-transparent black over white keeps 127 of 255, giving 0xFF7F7F7F.
    const uint32_t keep = 255 - alpha_, under = opaqueFormat_ ? (*p | 0xFF000000u) : *p;
    *p = pixel_ + ((Scaled(under >> 24, keep) << 24) | (Scaled((under >> 16) & 0xFF, keep) << 16) |
                   (Scaled((under >> 8) & 0xFF, keep) << 8) | Scaled(under & 0xFF, keep));
  }
  dirtyX0_ = std::min(dirtyX0_, x), dirtyX1_ = std::max(dirtyX1_, x);
  dirtyY0_ = std::min(dirtyY0_, y), dirtyY1_ = std::max(dirtyY1_, y);
}

}  // namespace ks
