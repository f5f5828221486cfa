// The selected drawing's fast map as it last landed on an overlay frame:
// kept with the cached frame beneath it, copied back while nothing of the
// drawing, the view or the cached frame changed.
#include "viewer2d/src/painting/plv_overlay_imprint.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace plover {

uint64_t PlvNewFastMapSerial() {
  static std::atomic<uint64_t> next{0};
  return ++next;
}

bool PlvOverlayImprint::Key::operator==(const Key& o) const {
  // Bitwise: a transform that differs in its last bit places the map
  // differently.
  return serial == o.serial && background == o.background && size.cx == o.size.cx && size.cy == o.size.cy &&
         std::memcmp(world, o.world, sizeof world) == 0 && std::memcmp(dest, o.dest, sizeof dest) == 0 &&
         interpolation == o.interpolation;
}

void PlvOverlayImprint::Arm(HDC target, SIZE size, unsigned background) {
  target_ = target;
  size_ = size;
  background_ = background;
}

std::optional<PlvOverlayImprint::Key> PlvOverlayImprint::KeyOf(uint64_t serial, const Gdiplus::Graphics& g,
                                                               const Gdiplus::RectF& dest, RECT* region) const {
  if (!target_ || serial == 0) return std::nullopt;
  Key key;
  key.serial = serial;
  key.background = background_;
  key.size = size_;
  g.GetTransform(key.world);
  key.dest[0] = dest.X, key.dest[1] = dest.Y, key.dest[2] = dest.Width, key.dest[3] = dest.Height;
  key.interpolation = static_cast<int>(g.GetInterpolationMode());
  // Only where the pixels touched are known for sure: world units that
  // are pixels, and no turn or shear.
  const Gdiplus::Unit unit = g.GetPageUnit();
  if ((unit != Gdiplus::UnitPixel && unit != Gdiplus::UnitDisplay) || g.GetPageScale() != 1.0f) return std::nullopt;
  const float* m = key.world;
  if (m[1] != 0 || m[2] != 0) return std::nullopt;
  const double xa = double(m[0]) * dest.X + m[4], xb = double(m[0]) * (dest.X + dest.Width) + m[4];
  const double ya = double(m[3]) * dest.Y + m[5], yb = double(m[3]) * (dest.Y + dest.Height) + m[5];
  if (!std::isfinite(xa + xb + ya + yb)) return std::nullopt;
  // Every pixel the edges' coverage reaches, with one to spare.
  const double left = std::max(std::floor(std::min(xa, xb)) - 1, 0.0);
  const double top = std::max(std::floor(std::min(ya, yb)) - 1, 0.0);
  const double right = std::min(std::ceil(std::max(xa, xb)) + 1, double(size_.cx));
  const double bottom = std::min(std::ceil(std::max(ya, yb)) + 1, double(size_.cy));
  if (!(right > left) || !(bottom > top)) return std::nullopt;
  *region = RECT{LONG(left), LONG(top), LONG(right), LONG(bottom)};
  return key;
}

bool PlvOverlayImprint::Paste(uint64_t serial, const Gdiplus::Graphics& g, const Gdiplus::RectF& dest) {
  RECT region{};
  const std::optional<Key> key = KeyOf(serial, g, dest, &region);
  if (!key || !kept_ || !(*key == *kept_)) return false;
  return BitBlt(target_, region_.left, region_.top, region_.right - region_.left, region_.bottom - region_.top, dc_, 0,
                0, SRCCOPY) != FALSE;
}

void PlvOverlayImprint::Keep(uint64_t serial, const Gdiplus::Graphics& g, const Gdiplus::RectF& dest) {
  kept_.reset();
  RECT region{};
  const std::optional<Key> key = KeyOf(serial, g, dest, &region);
  if (!key) return;
  const SIZE need{region.right - region.left, region.bottom - region.top};
  // One bitmap at most, never larger than the window: a smaller imprint
  // reuses it.
  if (!dc_ || bitmapSize_.cx < need.cx || bitmapSize_.cy < need.cy) {
    Clear();
    dc_ = CreateCompatibleDC(target_);
    bitmap_ = dc_ ? CreateCompatibleBitmap(target_, need.cx, need.cy) : nullptr;
    if (!bitmap_) {
      Clear();
      return;
    }
    previous_ = SelectObject(dc_, bitmap_);
    bitmapSize_ = need;
  }
  if (!BitBlt(dc_, 0, 0, need.cx, need.cy, target_, region.left, region.top, SRCCOPY)) return;
  kept_ = key;
  region_ = region;
}

void PlvOverlayImprint::Clear() {
  kept_.reset();
  if (dc_ && previous_) SelectObject(dc_, previous_);
  if (bitmap_) DeleteObject(bitmap_);
  if (dc_) DeleteDC(dc_);
  dc_ = nullptr, bitmap_ = nullptr, previous_ = nullptr;
  bitmapSize_ = SIZE{0, 0};
}

}  // namespace plover
