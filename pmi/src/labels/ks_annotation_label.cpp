#include "pmi/src/labels/ks_annotation_label.h"

#include <cairo.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <utility>

#include "platform/com/comptr.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/surface_dc.h"
#include "pmi/src/pmi_guard.h"

namespace pmi {
namespace {

// The smallest of limit, limit/2, … that is greater than `used`; the limit
// itself once half of it is reached.
int TextureSide(double used, int limit) {
  int side = limit;
  while (side > 1 && side / 2 > used) side /= 2;
  return side;
}

// An opaque 0xAARRGGBB pixel as the word of its R, G, B bytes and the
// colour's mean as alpha, in memory order on a little-endian machine.
// (r + g + b) * 43691 >> 17 is the sum divided by three for every sum up
// to 765, in a form the compiler vectorizes.
uint32_t RgbaWord(uint32_t p) {
  const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return r | g << 8 | b << 16 | ((r + g + b) * 43691u >> 17) << 24;
}

// A row of opaque pixels as RGBA bytes: whole words stored, so the loop
// runs on vectors instead of byte by byte.
void RgbaRow(const uint32_t* row, int width, uint8_t* out) {
  static_assert(std::endian::native == std::endian::little);
  for (int x = 0; x < width; ++x) {
    const uint32_t word = RgbaWord(row[x]);
    std::memcpy(out + 4 * x, &word, 4);
  }
}

// One surface row as RGBA bytes, alpha the colour's mean. The surface
// starts opaque and stays so unless a kind paints with the source operator:
// an opaque row takes the plain loop, which the compiler vectorizes; other
// rows are read back straight.
void CopyRow(const uint32_t* row, int width, uint8_t* out) {
  uint32_t opaque = 0xFF000000u;
  for (int x = 0; x < width; ++x) opaque &= row[x];
  if (opaque == 0xFF000000u) {
    RgbaRow(row, width, out);
    return;
  }
  for (int x = 0; x < width; ++x) {
    const uint32_t p = row[x], a = p >> 24;
    auto straight = [p, a](int shift) {
      const uint32_t c = (p >> shift) & 0xFF;
      return a == 0xFF ? uint8_t(c) : a ? uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a)) : uint8_t(0);
    };
    const uint8_t r = straight(16), g = straight(8), b = straight(0);
    out[4 * x] = r, out[4 * x + 1] = g, out[4 * x + 2] = b, out[4 * x + 3] = uint8_t((r + g + b) / 3);
  }
}

constexpr uint32_t kBackground = 0xFF000000u;  // opaque black, what a cell starts as

// The drawing surface of the last cell finished on this thread, kept for
// the next one: every cell clears its surface first, so one allocation
// serves all the cells a thread draws. When the last look at it came after
// its last drawing, the rows outside those it drew are known to be
// background still, and clearing it is clearing those rows only.
struct DrawnRows {
  bool known = false;
  int top = 0, bottom = -1;
};
struct SpareCellSurface {
  cairo_surface_t* surface = nullptr;
  DrawnRows rows;
  ~SpareCellSurface() {
    if (surface) cairo_surface_destroy(surface);
  }
};
thread_local SpareCellSurface spareCellSurface;

// The spare surface or a new one; `rows` says what is known of its pixels
// (a new surface: nothing).
cairo_surface_t* TakeCellSurface(int width, int height, DrawnRows* rows) {
  if (cairo_surface_t* kept = std::exchange(spareCellSurface.surface, nullptr)) {
    *rows = spareCellSurface.rows;
    return kept;
  }
  *rows = DrawnRows{};
  return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

// Kept only when nothing else holds it (its DC already let it go).
void GiveBackCellSurface(cairo_surface_t* surface, const DrawnRows& rows) {
  if (!spareCellSurface.surface && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
      cairo_surface_get_reference_count(surface) == 1) {
    spareCellSurface.surface = surface;
    spareCellSurface.rows = rows;
    return;
  }
  cairo_surface_destroy(surface);
}

// Rows [top, bottom] of an image surface set to the background, straight
// in its memory.
void ClearRows(cairo_surface_t* surface, int width, int top, int bottom) {
  cairo_surface_flush(surface);
  uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = top; y <= bottom; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    std::fill_n(row, width, kBackground);
  }
  cairo_surface_mark_dirty_rectangle(surface, 0, top, width, bottom - top + 1);
}

}  // namespace

KS_AnnotationLabel::~KS_AnnotationLabel() { ReleaseSurface(); }

void KS_AnnotationLabel::ReleaseSurface() {
  graphics_.reset();
  if (dc_) DeleteDC(dc_);  // drops its reference to the surface
  dc_ = nullptr;
  if (surface_) GiveBackCellSurface(surface_, {surfaceRowsKnown_, dirtyTop_, dirtyBottom_});
  surface_ = nullptr;
  surfaceRowsKnown_ = false;
}

void KS_AnnotationLabel::SetPlacement(const Point& origin, const Vector& xAxis, const Vector& yAxis,
                                      FrameAlignment horizontal, FrameAlignment vertical, double scale) {
  origin_ = origin;
  xAxis_ = NormalizedOrZero(xAxis);
  yAxis_ = NormalizedOrZero(yAxis);
  horizontal_ = horizontal;
  vertical_ = vertical;
  scale_ = scale;
}

void KS_AnnotationLabel::SetPosition(const Point& origin, FrameAlignment horizontal, FrameAlignment vertical) {
  origin_ = origin;
  if (horizontal != 0) horizontal_ = horizontal;
  if (vertical != 0) vertical_ = vertical;
  UpdateGeometry();
}

void KS_AnnotationLabel::Rotate(double degrees, const Vector& axis) {
  xAxis_ = NormalizedOrZero(Turned(xAxis_, axis, degrees * kRadiansPerDegree));
  yAxis_ = NormalizedOrZero(Turned(yAxis_, axis, degrees * kRadiansPerDegree));
  UpdateGeometry();
}

void KS_AnnotationLabel::RotateAbout(double degrees, const Vector& axis, const Point& about) {
  origin_ = about + Turned(origin_ - about, axis, degrees * kRadiansPerDegree);
  Rotate(degrees, axis);
}

KS_AnnotationLabel::AnchorOffsets KS_AnnotationLabel::GetAnchorOffsets(double w, double h) const {
  AnchorOffsets o{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  switch (horizontal_) {
    case PMIAlignCenter: o.right = o.left = xAxis_ * (w / 2); break;
    case PMIAlignLeft: o.right = xAxis_ * w; break;
    case PMIAlignRight: o.left = xAxis_ * w; break;
    default: break;
  }
  switch (vertical_) {
    case PMIAlignCenter: o.above = o.below = yAxis_ * (h / 2); break;
    case PMIAlignTop: o.below = yAxis_ * h; break;
    case PMIAlignBottom: o.above = yAxis_ * h; break;
    default: break;
  }
  return o;
}

std::array<Point, 4> KS_AnnotationLabel::QuadCorners(double w, double h) const {
  const AnchorOffsets o = GetAnchorOffsets(w, h);
  return {origin_ - o.left - o.below, origin_ + o.right - o.below, origin_ + o.right + o.above,
          origin_ - o.left + o.above};
}

void KS_AnnotationLabel::UpdateGeometry() {
  normal_ = NormalizedOrZero(xAxis_.Cross(yAxis_));
  corners_ = QuadCorners(scale_ * ink_.width, scale_ * ink_.height);
  if (multiCell_) usedCorners_ = QuadCorners(scale_ * usedWidth_, scale_ * usedHeight_);
  Vector sum{0, 0, 0};
  for (const Point& c : corners_) sum += c.AsVector();
  centre_ = Point() + sum / 4.0;
  if (imageWidth_ > 0 && imageHeight_ > 0) {
    u0_ = float(double(ink_.left) / imageWidth_);
    u1_ = u0_ + float(double(ink_.width) / imageWidth_);
    v0_ = float(double(ink_.top) / imageHeight_);
    v1_ = v0_ + float(double(ink_.height) / imageHeight_);
  }
}

void KS_AnnotationLabel::GetSize(double* width, double* height) const {
  *width = (corners_[1] - corners_[0]).Length();
  *height = (corners_[2] - corners_[1]).Length();
}

void KS_AnnotationLabel::GetUsedSize(double* width, double* height) const {
  *width = usedWidth_;
  *height = usedHeight_;
}

Point KS_AnnotationLabel::GetAttachPoint(int side, double distance) const {
  const double w = scale_ * ink_.width, h = scale_ * ink_.height;
  switch (side) {
    case 0: {
      const double e = horizontal_ == PMIAlignCenter ? w / 2 : horizontal_ == PMIAlignLeft ? 0 : w;
      return origin_ - xAxis_ * e + xAxis_ * distance;
    }
    case 1: {
      const double e = horizontal_ == PMIAlignCenter ? w / 2 : horizontal_ == PMIAlignRight ? 0 : w;
      return origin_ + xAxis_ * e - xAxis_ * distance;
    }
    default: {
      const double a = horizontal_ == PMIAlignCenter ? 0 : horizontal_ == PMIAlignRight ? -w / 2 : w / 2;
      const double up = (h / 2 - distance) * (side == 2 ? 1 : -1);
      return origin_ + xAxis_ * a + yAxis_ * up;
    }
  }
}

Gdiplus::Graphics* KS_AnnotationLabel::GetDrawingSurface() {
  ReleaseSurface();
  surfaceBoxCached_ = false;
  DrawnRows drawn;
  surface_ = TakeCellSurface(kWidth, kHeight, &drawn);
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return ReleaseSurface(), nullptr;
  // A reused surface whose drawn rows are known needs only those cleared.
  const bool cleared = drawn.known;
  if (cleared && drawn.top <= drawn.bottom) ClearRows(surface_, kWidth, drawn.top, drawn.bottom);
  dc_ = ks::gdi::CreateSurfaceDC(surface_);
  if (!dc_) return ReleaseSurface(), nullptr;
  auto graphics = std::unique_ptr<Gdiplus::Graphics>(new (std::nothrow) Gdiplus::Graphics(dc_));
  if (!graphics || graphics->GetLastStatus() != Gdiplus::Ok) return ReleaseSurface(), nullptr;
  graphics->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  graphics->SetInterpolationMode(Gdiplus::InterpolationModeLowQuality);
  graphics->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
  if (!cleared && graphics->Clear(Gdiplus::Color(255, 0, 0, 0)) != Gdiplus::Ok) return ReleaseSurface(), nullptr;
  graphics_ = std::move(graphics);
  return graphics_.get();
}

InkBox KS_AnnotationLabel::FindInkBoxOfSurface(bool cache) {
  if (cache && surfaceBoxCached_) return surfaceBox_;
  InkBox box{0, 0, 1, 1};
  if (!surface_) return box;
  cairo_surface_flush(surface_);
  const uint8_t* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  int top = -1, bottom = -1, left = kWidth, right = -1;
  int dirtyTop = -1, dirtyBottom = -1;
  for (int y = 0; y < kHeight; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    // Most rows are blank: one branch-free pass tells, then the ends are
    // found. The same pass tells rows of background alone (all words equal
    // to it), which the surface's next use need not clear.
    uint32_t any = 0, all = ~0u;
    for (int x = 0; x < kWidth; ++x) any |= row[x], all &= row[x];
    if (any != kBackground || all != kBackground) {
      if (dirtyTop < 0) dirtyTop = y;
      dirtyBottom = y;
    }
    if (!(any & 0x00FF0000u)) continue;
    if (top < 0) top = y;
    bottom = y;
    // Only ink left of the box so far or right of it can widen the box: the
    // left end is sought up to the box, the right end only when a
    // branch-free pass over the part right of the box finds ink there.
    int first = 0;
    while (first < left && !(row[first] & 0x00FF0000u)) ++first;
    left = std::min(left, first);
    uint32_t beyond = 0;
    for (int x = right + 1; x < kWidth; ++x) beyond |= row[x];
    if (beyond & 0x00FF0000u) {
      int last = kWidth - 1;
      while (!(row[last] & 0x00FF0000u)) --last;
      right = last;
    }
  }
  if (top >= 0) box = {left, top, right - left, bottom - top};
  // True of the surface until something more is drawn: FinishDrawing keeps
  // it only when its own look is the last.
  dirtyTop_ = dirtyTop < 0 ? 0 : dirtyTop;
  dirtyBottom_ = dirtyBottom;
  if (cache) {
    surfaceBox_ = box;
    surfaceInkFound_ = top >= 0;
    surfaceBoxCached_ = true;
  }
  return box;
}

bool KS_AnnotationLabel::FinishDrawing() {
  if (!surface_) return true;
  // Looked at now, after the last drawing, unless a box kept from earlier
  // answers.
  const bool looksNow = !surfaceBoxCached_;
  const InkBox ink = FindInkBoxOfSurface(true);
  graphics_.reset();
  int tw = kWidth, th = kHeight;
  if (!multiCell_) {
    tw = TextureSide(ink.left + ink.width, kWidth);
    th = TextureSide(ink.top + ink.height, kHeight);
  }
  CellPixels pixels(size_t(tw) * th * 4);
  const uint8_t* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < th; ++y)
    CopyRow(reinterpret_cast<const uint32_t*>(data + size_t(y) * stride), tw, pixels.data() + size_t(y) * tw * 4);
  pixels_ = std::move(pixels);
  imageWidth_ = tw;
  imageHeight_ = th;
  SetInk(surfaceInkFound_, ink.left, ink.top, ink.left + ink.width, ink.top + ink.height);
  UpdateGeometry();
  surfaceRowsKnown_ = looksNow;
  ReleaseSurface();
  return true;
}

bool KS_AnnotationLabel::LoadPixels(Gdiplus::Bitmap* bitmap) {
  if (!bitmap) return false;
  const int w = int(bitmap->GetWidth()), h = int(bitmap->GetHeight());
  // A picture larger than a cell is no cell's: refused, not cut.
  if (w == 0 || h == 0 || w > kWidth || h > kHeight) return false;
  const std::vector<Gdiplus::ARGB>& source = bitmap->Pixels();
  if (source.size() != size_t(w) * h) return false;
  CellPixels pixels(size_t(w) * h * 4);
  // The RGBA bytes and the ink box (red set) of each row.
  int top = -1, bottom = -1, left = w, right = -1;
  for (int y = 0; y < h; ++y) {
    const uint32_t* from = source.data() + size_t(y) * w;
    RgbaRow(from, w, pixels.data() + size_t(y) * w * 4);
    // The row's ink: one branch-free pass tells whether any, then the ends.
    uint32_t any = 0;
    for (int x = 0; x < w; ++x) any |= from[x];
    if (!(any & 0x00FF0000u)) continue;
    int first = 0;
    while (!(from[first] & 0x00FF0000u)) ++first;
    int last = w - 1;
    while (!(from[last] & 0x00FF0000u)) --last;
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  pixels_ = std::move(pixels);
  imageWidth_ = w;
  imageHeight_ = h;
  SetInk(top >= 0, left, top, right, bottom);
  UpdateGeometry();
  return true;
}

void KS_AnnotationLabel::SetInk(bool found, int left, int top, int right, int bottom) {
  if (found) {
    ink_ = {left, top, right - left, bottom - top};
    usedWidth_ = right + 2;
    usedHeight_ = bottom + 2;
  }
  // A one-pixel margin around the ink.
  ink_.left -= 1;
  ink_.top -= 1;
  ink_.width += 3;
  ink_.height += 3;
  if (multiCell_) ink_ = {0, 0, kWidth, kHeight};
}

bool KS_AnnotationLabel::LoadFromFile(const ks::wstring& path) {
  std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromFile(path.c_str()));
  return bitmap && LoadPixels(bitmap.get());
}

bool KS_AnnotationLabel::LoadFromStream(IStorage* storage, const ks::wstring& streamName) {
  if (!storage) return false;
  ks::ComPtr<IStream> stream;
  if (FAILED(storage->OpenStream(streamName.c_str(), nullptr, STGM_SHARE_EXCLUSIVE | STGM_READ, 0, stream.Put())) ||
      !stream)
    return false;
  std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromStream(stream.Get()));
  return bitmap && LoadPixels(bitmap.get());
}

float KS_AnnotationLabel::Render(IKSGraphics* renderer, const Point& cameraPosition, const Vector& cameraUp, float r,
                                 float g, float b, float alpha, bool autoRotate, const Transform& node) {
  VARIANT_BOOL valid = VARIANT_FALSE;
  CheckGraphics(renderer->TextureHandleIsValid(texture_, &valid));
  if (valid != VARIANT_TRUE) {
    if (pixels_.empty()) return alpha;
    ULONG handle = 0;
    CheckGraphics(renderer->CreateTextureHandle(texture_, UINT(imageWidth_), UINT(imageHeight_), pixels_.data(), &handle));
    texture_ = handle;
  }
  float u0 = u0_, u1 = u1_, v0 = v0_, v1 = v1_;
  const Vector n = NormalizedOrZero(node.TransformVector(normal_));
  const Vector y = NormalizedOrZero(node.TransformVector(yAxis_));
  const Vector d = NormalizedOrZero(node.TransformPoint(centre_) - cameraPosition);
  const Vector up = NormalizedOrZero(cameraUp);
  flippedH_ = flippedV_ = false;
  if (autoRotate) {
    if (up.Dot(y) < 0) {
      std::swap(v0, v1);
      flippedV_ = true;
      if (d.Dot(n) < 0)
        std::swap(u0, u1);
      else
        flippedH_ = true;
    } else if (d.Dot(n) > 0) {
      std::swap(u0, u1);
      flippedH_ = true;
    }
  }
  CheckGraphics(renderer->LoadTextureHandle(texture_));
  CheckGraphics(renderer->EnableRenderState(KSG_TEXTURE_2D));
  CheckGraphics(renderer->SetPolygonRasterMode(KSG_FRONT_AND_BACK, KSG_FILL));
  CheckGraphics(renderer->EnableRenderState(KSG_BLEND));
  CheckGraphics(renderer->SetBlendFunction(KSG_ONE, KSG_ONE_MINUS_SRC_ALPHA));
  CheckGraphics(renderer->BeginPrimitives(KSG_QUADS));
  const float uv[4][2] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
  const Vector shift = xAxis_ * tileOffsetX_ + yAxis_ * tileOffsetY_;
  for (int i = 0; i < 4; ++i) {
    const Point corner = corners_[i] + shift;
    CheckGraphics(renderer->AddTextureCoordinate(uv[i][0], uv[i][1]));
    CheckGraphics(renderer->SetColor(r * alpha, g * alpha, b * alpha, alpha));
    CheckGraphics(renderer->AddVertex(float(corner.x), float(corner.y), float(corner.z)));
  }
  CheckGraphics(renderer->EndPrimitives());
  CheckGraphics(renderer->DisableRenderState(KSG_BLEND));
  CheckGraphics(renderer->DisableRenderState(KSG_TEXTURE_2D));
  return alpha;
}

double KS_AnnotationLabel::GetAngleFade(const Point& cameraPosition, bool angleFading, const Transform& node) const {
  if (!angleFading) return 1.0;
  const Vector n = NormalizedOrZero(node.TransformVector(normal_));
  const double k = std::fabs(NormalizedOrZero(node.TransformPoint(centre_) - cameraPosition).Dot(n));
  return k < 0.8 ? std::max(0.0, 1.25 * k) : 1.0;
}

std::array<Point, 4> KS_AnnotationLabel::HitQuad() const {
  if (!multiCell_) return corners_;
  std::array<Point, 4> quad = usedCorners_;
  const Vector shift = xAxis_ * tileOffsetX_ + yAxis_ * tileOffsetY_;
  for (Point& p : quad) p += shift;
  auto turn = [&quad](const Vector& axis) {
    Vector sum{0, 0, 0};
    for (const Point& p : quad) sum += p.AsVector();
    const Point centre = Point() + sum / 4.0;
    for (Point& p : quad) p = centre + Turned(p - centre, axis, 3.14159265);
  };
  if (flippedH_) turn(yAxis_);
  if (flippedV_) turn(normal_);
  return quad;
}

bool KS_AnnotationLabel::HitTest(const Point& start, const Point& end, Point* hit, const Transform& node) const {
  const auto crossing = SegmentPlaneIntersection(start, end, node.TransformPoint(origin_),
                                                 NormalizedOrZero(node.TransformVector(normal_)));
  if (!crossing) return false;
  *hit = *crossing;
  const Point local = node.InverseTransformPoint(*crossing);
  const std::array<Point, 4> q = HitQuad();
  return PointInTriangle(local, q[0], q[1], q[2], normal_) || PointInTriangle(local, q[0], q[2], q[3], normal_);
}

void KS_AnnotationLabel::ExtendBox(Point* min, Point* max, const Transform& node) const {
  for (const Point& corner : corners_) {
    const Point p = node.TransformPoint(corner);
    min->x = std::min(min->x, p.x), min->y = std::min(min->y, p.y), min->z = std::min(min->z, p.z);
    max->x = std::max(max->x, p.x), max->y = std::max(max->y, p.y), max->z = std::max(max->z, p.z);
  }
}

void KS_AnnotationLabel::ExtendExtents(const Point& origin, const Vector& planeX, const Vector& planeY, double* minX,
                                       double* minY, double* maxX, double* maxY) const {
  for (const Point& corner : corners_) {
    const double u = (corner - origin).Dot(planeX), w = (corner - origin).Dot(planeY);
    *minX = std::min(*minX, u), *maxX = std::max(*maxX, u);
    *minY = std::min(*minY, w), *maxY = std::max(*maxY, w);
  }
}

}  // namespace pmi
