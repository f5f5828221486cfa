#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/base/screen_metrics.h"
#include "platform/base/wstr.h"
#include "platform/gdi/emf_writer.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image_attributes.h"
#include "platform/gdiplus/src/emfplus_recording.h"
#include "platform/gdiplus/src/metafile_playback.h"

namespace Gdiplus {

namespace {

// The reference screen of a memory DC made for the screen.
constexpr ks::emf::SizeL kMetafileScreenPixels{1280, 1024};
// Coordinates are scaled into this range of device units, which every
// reader handles (GDI keeps coordinates within 2^27, but readers drop a
// world transform of a small scale, and some coordinates past 2^15).
constexpr double kLogicalRange = 16384.0;  // 2^14

ks::emf::SizeL MetafileScreenMillimeters() {
  const float perMm = ks::ScreenPixelsPerMillimetre();
  return {static_cast<int32_t>(std::lround(kMetafileScreenPixels.cx / perMm)),
          static_cast<int32_t>(std::lround(kMetafileScreenPixels.cy / perMm))};
}

// COLORREF of an ARGB colour (GDI pens have no alpha).
COLORREF MetafileColourRef(const Color& c) { return RGB(c.GetR(), c.GetG(), c.GetB()); }

}  // namespace

// The calls of one recording, kept until its Graphics ends it.
class MetafileRecording {
 public:
  struct Line {
    float x1, y1, x2, y2;
    uint32_t pen;  // index into pens
  };
  struct PenLook {
    COLORREF colour;
    float width;
    bool operator==(const PenLook&) const = default;
  };

  ks::EmfWriter writer;
  std::vector<PenLook> pens;
  std::vector<Line> lines;

  void Add(const Pen& pen, float x1, float y1, float x2, float y2) {
    const PenLook look{MetafileColourRef(pen.GetColor()), pen.GetWidth()};
    if (pens.empty() || !(pens.back() == look)) pens.push_back(look);
    lines.push_back({x1, y1, x2, y2, static_cast<uint32_t>(pens.size() - 1)});
  }

  // The power of two that brings the largest coordinate near the logical range.
  int ScaleExponent() const {
    double largest = 0;
    for (const Line& l : lines)
      largest = std::max({largest, std::fabs(double(l.x1)), std::fabs(double(l.y1)), std::fabs(double(l.x2)),
                          std::fabs(double(l.y2))});
    if (largest == 0) return 0;
    return std::clamp(static_cast<int>(std::floor(std::log2(kLogicalRange / largest))), -100, 100);
  }

  bool Write() {
    const int exponent = ScaleExponent();
    const double scale = std::ldexp(1.0, exponent);
    const auto logical = [&](float v) { return static_cast<int32_t>(std::lround(v * scale)); };
    // The frame keeps the picture's size: one world unit a pixel of the
    // reference screen, whatever the scale of the device units.
    if (!lines.empty()) {
      double x0 = lines[0].x1, y0 = lines[0].y1, x1 = x0, y1 = y0;
      for (const Line& l : lines) {
        x0 = std::min({x0, double(l.x1), double(l.x2)}), x1 = std::max({x1, double(l.x1), double(l.x2)});
        y0 = std::min({y0, double(l.y1), double(l.y2)}), y1 = std::max({y1, double(l.y1), double(l.y2)});
      }
      const double hundredths = 100.0 / ks::ScreenPixelsPerMillimetre();
      const auto at = [&](double v) { return static_cast<int32_t>(std::clamp(std::lround(v * hundredths), -(1L << 30), 1L << 30)); };
      writer.SetFrame({at(x0), at(y0), at(x1), at(y1)});
    }
    uint32_t current = UINT32_MAX, handle = 0;
    for (const Line& l : lines) {
      if (l.pen != current) {
        if (current != UINT32_MAX) {
          writer.SelectObject(ks::emf::kStockBlackPen);
          writer.DeleteObject(handle);
        }
        const PenLook& look = pens[l.pen];
        const double width = std::min(double(look.width) * scale, kLogicalRange);
        handle = writer.CreatePen(ks::emf::kPenSolid, static_cast<int32_t>(std::lround(width)), look.colour);
        writer.SelectObject(handle);
        current = l.pen;
      }
      writer.MoveTo(logical(l.x1), logical(l.y1));
      writer.LineTo(logical(l.x2), logical(l.y2));
    }
    if (current != UINT32_MAX) {
      writer.SelectObject(ks::emf::kStockBlackPen);
      writer.DeleteObject(handle);
    }
    return writer.Close();
  }
};

Metafile::Metafile(const WCHAR* fileName, HDC referenceHdc, EmfType type, const RectF* frameRect,
                   MetafileFrameUnit frameUnit, const WCHAR* description) {
  if (!fileName || !referenceHdc || frameUnit < MetafileFrameUnitPixel || frameUnit > MetafileFrameUnitGdi) {
    status_ = InvalidParameter;
    return;
  }
  if (type == EmfTypeEmfPlusDual || type == EmfTypeEmfPlusOnly) {
    if (frameRect && frameUnit != MetafileFrameUnitGdi) {
      status_ = NotImplemented;
      return;
    }
    const std::string path = ks::ToUtf8(fileName);
    OpenEmfPlus(&path, type, frameRect, description);
    return;
  }
  if (type != EmfTypeEmfOnly || frameRect || (description && *description)) {
    status_ = NotImplemented;
    return;
  }
  recording_ = std::make_unique<MetafileRecording>();
  if (!recording_->writer.Open(ks::ToUtf8(fileName), kMetafileScreenPixels, MetafileScreenMillimeters())) {
    recording_.reset();
    status_ = Win32Error;
  }
}

Metafile::Metafile(HDC referenceHdc, EmfType type, const WCHAR* description) {
  if (!referenceHdc || (type != EmfTypeEmfPlusDual && type != EmfTypeEmfPlusOnly && type != EmfTypeEmfOnly)) {
    status_ = InvalidParameter;
    return;
  }
  if (type == EmfTypeEmfOnly) {
    status_ = NotImplemented;
    return;
  }
  OpenEmfPlus(nullptr, type, nullptr, description);
}

void Metafile::OpenEmfPlus(const std::string* path, EmfType type, const RectF* frameRect, const WCHAR* description) {
  dual_ = std::make_unique<EmfPlusRecording>();
  if (!dual_->Open(path, frameRect, description ? std::u16string_view(ks::WView(description)) : std::u16string_view(),
                   type == EmfTypeEmfPlusOnly)) {
    dual_.reset();
    status_ = path ? Win32Error : OutOfMemory;
  }
}

void Metafile::EndEmfPlus() {
  const bool done = dual_->Close();
  const bool memory = dual_->InMemory();
  std::vector<uint8_t> bytes = memory && done ? dual_->TakeBytes() : std::vector<uint8_t>();
  dual_.reset();
  if (!done) {
    status_ = Win32Error;
    return;
  }
  if (!memory) return;
  // A recording in memory is a picture once it ends, as in GDI+.
  playback_ = std::make_unique<MetafilePlayback>();
  playback_->bytes = std::move(bytes);
  std::string error;
  if (!ks::ReadMetafile(playback_->bytes, playback_->doc, error)) status_ = GenericError;
}

Metafile::Metafile(const WCHAR* fileName) : playback_(std::make_unique<MetafilePlayback>()) {
  status_ = ReadMetafileFile(fileName, *playback_);
}

Metafile::Metafile(const void* bytes, size_t size) : playback_(std::make_unique<MetafilePlayback>()) {
  status_ = ReadMetafileBytes(bytes, size, *playback_);
}

Metafile::Metafile(HENHMETAFILE metafile, BOOL deleteEmf) : playback_(std::make_unique<MetafilePlayback>()) {
  status_ = ReadMetafileHandle(metafile, deleteEmf, *playback_);
}

Metafile::~Metafile() = default;

Graphics::Graphics(Metafile* metafile) {
  if (!metafile) {
    status_ = InvalidParameter;
    return;
  }
  if (metafile->status_ != Ok || (!metafile->recording_ && !metafile->dual_)) {
    status_ = metafile->status_ != Ok ? metafile->status_ : WrongState;
    return;
  }
  if (metafile->recorded_) {
    status_ = WrongState;
    return;
  }
  metafile->recorded_ = true;
  metafile_ = metafile;
}

Graphics::~Graphics() {
  if (bitmap_) EndBitmapTarget();
  if (!metafile_) return;
  if (metafile_->dual_) {
    metafile_->EndEmfPlus();
    return;
  }
  const bool written = metafile_->recording_->Write();
  metafile_->recording_.reset();
  if (!written) metafile_->status_ = Win32Error;
}

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
  if (!metafile_ && !Raster()) return Fail(status_ != Ok ? status_ : WrongState);
  if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias) return Fail(InvalidParameter);
  if (Raster()) {
    smoothing_ = mode;
    return Ok;
  }
  smoothing_ = mode;
  if (metafile_->dual_) metafile_->dual_->SetAntiAlias(mode);
  return Ok;
}

Status Graphics::Usable() {
  if (Raster()) return Fail(NotImplemented);  // raster drawing is not built
  if (!metafile_) return Fail(status_ != Ok ? status_ : WrongState);
  if (!metafile_->dual_) return Fail(NotImplemented);
  return Ok;
}

namespace {
bool Finite(std::initializer_list<REAL> values) {
  for (REAL v : values)
    if (!std::isfinite(v)) return false;
  return true;
}
bool FinitePoints(const PointF* points, INT count) {
  for (INT i = 0; i < count; ++i)
    if (!std::isfinite(points[i].X) || !std::isfinite(points[i].Y)) return false;
  return true;
}
bool UsablePen(const Pen* pen) { return pen && pen->GetLastStatus() == Ok; }
bool UsableBrush(const Brush* brush) { return brush && brush->GetLastStatus() == Ok; }
}  // namespace

// Every recording call turns an allocation failure into OutOfMemory.
#define KS_RECORD(call)                \
  try {                                \
    call;                              \
  } catch (const std::bad_alloc&) {    \
    return Fail(OutOfMemory);          \
  }                                    \
  return Ok

Status Graphics::SetTextRenderingHint(TextRenderingHint hint) {
  if (Raster()) {
    if (hint < TextRenderingHintSystemDefault || hint > TextRenderingHintClearTypeGridFit) return Fail(InvalidParameter);
    hint_ = hint;
    return Ok;
  }
  if (Status s = Usable(); s != Ok) return s;
  if (hint < TextRenderingHintSystemDefault || hint > TextRenderingHintClearTypeGridFit) return Fail(InvalidParameter);
  hint_ = hint;
  KS_RECORD(metafile_->dual_->SetTextHint(hint));
}

Status Graphics::TranslateTransform(REAL dx, REAL dy, MatrixOrder order) {
  if (Raster()) {
    if (!Finite({dx, dy})) return Fail(InvalidParameter);
    return world_.Translate(dx, dy, order);
  }
  if (Status s = Usable(); s != Ok) return s;
  if (!Finite({dx, dy})) return Fail(InvalidParameter);
  KS_RECORD(metafile_->dual_->Translate(dx, dy, order == MatrixOrderAppend));
}

Status Graphics::ScaleTransform(REAL sx, REAL sy, MatrixOrder order) {
  if (Raster()) {
    if (!Finite({sx, sy}) || sx == 0 || sy == 0) return Fail(InvalidParameter);
    return world_.Scale(sx, sy, order);
  }
  if (Status s = Usable(); s != Ok) return s;
  if (!Finite({sx, sy}) || sx == 0 || sy == 0) return Fail(InvalidParameter);
  KS_RECORD(metafile_->dual_->Scale(sx, sy, order == MatrixOrderAppend));
}

Status Graphics::RotateTransform(REAL angle, MatrixOrder order) {
  if (Raster()) {
    if (!Finite({angle})) return Fail(InvalidParameter);
    return world_.Rotate(angle, order);
  }
  if (Status s = Usable(); s != Ok) return s;
  if (!Finite({angle})) return Fail(InvalidParameter);
  KS_RECORD(metafile_->dual_->Rotate(angle, order == MatrixOrderAppend));
}

Status Graphics::ResetTransform() {
  if (Raster()) return world_.Reset();
  if (Status s = Usable(); s != Ok) return s;
  KS_RECORD(metafile_->dual_->Reset());
}

void Graphics::GetTransform(REAL (&elements)[6]) const {
  if (Raster()) {
    world_.GetElements(elements);
    return;
  }
  static const double kIdentity[6] = {1, 0, 0, 1, 0, 0};
  const double* m = metafile_ && metafile_->dual_ ? metafile_->dual_->World() : kIdentity;
  for (int i = 0; i < 6; ++i) elements[i] = static_cast<REAL>(m[i]);
}

Status Graphics::DrawLines(const Pen* pen, const PointF* points, INT count) {
  if (dc_) {
    if (!UsablePen(pen) || !points || count < 2 || !FinitePoints(points, count)) return Fail(InvalidParameter);
    return RasterPoly(pen, nullptr, points, count, false);
  }
  if (Status s = Usable(); s != Ok) return s;
  if (!UsablePen(pen) || !points || count < 2 || !FinitePoints(points, count)) return Fail(InvalidParameter);
  KS_RECORD(metafile_->dual_->Lines(*pen, points, count, false));
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, INT count) {
  if (dc_) {
    if (!UsablePen(pen) || !points || count < 2 || !FinitePoints(points, count)) return Fail(InvalidParameter);
    return RasterPoly(pen, nullptr, points, count, true);
  }
  if (Status s = Usable(); s != Ok) return s;
  if (!UsablePen(pen) || !points || count < 2 || !FinitePoints(points, count)) return Fail(InvalidParameter);
  KS_RECORD(metafile_->dual_->Lines(*pen, points, count, true));
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode) {
  if (dc_) {
    if (!UsableBrush(brush) || !points || count < 3 || !FinitePoints(points, count)) return Fail(InvalidParameter);
    return RasterFill(brush, points, count);
  }
  if (Status s = Usable(); s != Ok) return s;
  if (!UsableBrush(brush) || !points || count < 3 || !FinitePoints(points, count)) return Fail(InvalidParameter);
  KS_RECORD(metafile_->dual_->FillPolygon(*brush, points, count));
}

Status Graphics::DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle) {
  if (dc_) {
    if (!UsablePen(pen) || !Finite({x, y, width, height, startAngle, sweepAngle}) || width <= 0 || height <= 0)
      return Fail(InvalidParameter);
    return RasterArc(pen, nullptr, {x, y, width, height}, startAngle, sweepAngle);
  }
  if (Status s = Usable(); s != Ok) return s;
  if (!UsablePen(pen) || !Finite({x, y, width, height, startAngle, sweepAngle}) || width <= 0 || height <= 0)
    return Fail(InvalidParameter);
  KS_RECORD(metafile_->dual_->Arc(*pen, {x, y, width, height}, startAngle, sweepAngle));
}

Status Graphics::DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height) {
  if (dc_) {
    if (!UsablePen(pen) || !Finite({x, y, width, height})) return Fail(InvalidParameter);
    return RasterArc(pen, nullptr, {x, y, width, height}, 0, 360);
  }
  if (Status s = Usable(); s != Ok) return s;
  if (!UsablePen(pen) || !Finite({x, y, width, height})) return Fail(InvalidParameter);
  KS_RECORD(metafile_->dual_->Ellipse(pen, nullptr, {x, y, width, height}));
}

Status Graphics::FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
  if (dc_) {
    if (!UsableBrush(brush) || !Finite({x, y, width, height})) return Fail(InvalidParameter);
    return RasterArc(nullptr, brush, {x, y, width, height}, 0, 360);
  }
  if (Status s = Usable(); s != Ok) return s;
  if (!UsableBrush(brush) || !Finite({x, y, width, height})) return Fail(InvalidParameter);
  KS_RECORD(metafile_->dual_->Ellipse(nullptr, brush, {x, y, width, height}));
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
  if (dc_) return RasterDrawPath(pen, path);
  if (Status s = Usable(); s != Ok) return s;
  if (!UsablePen(pen) || !path) return Fail(InvalidParameter);
  KS_RECORD(metafile_->dual_->Path(pen, nullptr, *path));
}

namespace {
// Raster targets stroke a curve as its flattened polyline, fine enough that
// no corner shows at the zooms the controls use.
constexpr REAL kCurveRasterFlatness = 0.02f;
}  // namespace

Status Graphics::RasterDrawPath(const Pen* pen, const GraphicsPath* path) {
  if (!UsablePen(pen) || !path || !FinitePoints(path->Points().data(), path->GetPointCount()))
    return Fail(InvalidParameter);
  const auto& types = path->Types();
  const bool curved = std::any_of(types.begin(), types.end(),
                                  [](BYTE t) { return (t & ~PathPointTypeCloseSubpath) == PathPointTypeBezier; });
  if (!curved) return RasterPath(*pen, *path);
  GraphicsPath flat = *path;
  flat.Flatten(kCurveRasterFlatness);
  return RasterPath(*pen, flat);
}

Status Graphics::DrawCurve(const Pen* pen, const PointF* points, INT count, REAL tension) {
  GraphicsPath path;
  if (path.AddCurve(points, count, tension) != Ok) return Fail(InvalidParameter);
  if (!dc_) return DrawPath(pen, &path);
  if (!UsablePen(pen)) return Fail(InvalidParameter);
  path.Flatten(kCurveRasterFlatness);
  return RasterPoly(pen, nullptr, path.Points().data(), path.GetPointCount(), false);
}

Status Graphics::DrawClosedCurve(const Pen* pen, const PointF* points, INT count, REAL tension) {
  GraphicsPath path;
  if (path.AddClosedCurve(points, count, tension) != Ok) return Fail(InvalidParameter);
  if (!dc_) return DrawPath(pen, &path);
  if (!UsablePen(pen)) return Fail(InvalidParameter);
  path.Flatten(kCurveRasterFlatness);
  return RasterPoly(pen, nullptr, path.Points().data(), path.GetPointCount(), true);
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
  if (Status s = Usable(); s != Ok) return s;
  if (!UsableBrush(brush) || !path) return Fail(InvalidParameter);
  KS_RECORD(metafile_->dual_->Path(nullptr, brush, *path));
}

Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height) {
  if (!Finite({x, y, width, height})) return Fail(InvalidParameter);
  const PointF corners[4] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
  return DrawPolygon(pen, corners, 4);
}

Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
  if (!Finite({x, y, width, height})) return Fail(InvalidParameter);
  const PointF corners[4] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
  if (dc_) {
    if (!brush) return Fail(InvalidParameter);
    return RasterFill(brush, corners, 4);
  }
  return FillPolygon(brush, corners, 4);
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                            const StringFormat* format, const Brush* brush) {
  if (dc_) {
    if (!text || !font || font->GetLastStatus() != Ok || !brush || !Finite({layout.X, layout.Y}))
      return Fail(InvalidParameter);
    const std::u16string_view view = length < 0 ? std::u16string_view(ks::WView(text))
                                                : std::u16string_view(text, static_cast<size_t>(length));
    return RasterString(view, *font, layout, format, brush);
  }
  if (Status s = Usable(); s != Ok) return s;
  if (!text || !font || font->GetLastStatus() != Ok || !UsableBrush(brush) ||
      !Finite({layout.X, layout.Y, layout.Width, layout.Height}))
    return Fail(InvalidParameter);
  const std::u16string_view view = length < 0 ? std::u16string_view(ks::WView(text))
                                              : std::u16string_view(text, static_cast<size_t>(length));
  KS_RECORD(metafile_->dual_->String(view, *font, layout, format, *brush));
}

Status Graphics::DrawImage(const Image* image, REAL x, REAL y) {
  if (!image) return Fail(InvalidParameter);
  const double dpiX = image->GetHorizontalResolution() > 0 ? image->GetHorizontalResolution() : 96.0;
  const double dpiY = image->GetVerticalResolution() > 0 ? image->GetVerticalResolution() : 96.0;
  return DrawImage(image, x, y, static_cast<REAL>(image->GetWidth() * 96.0 / dpiX),
                   static_cast<REAL>(image->GetHeight() * 96.0 / dpiY));
}

Status Graphics::DrawImage(const Image* image, REAL x, REAL y, REAL width, REAL height) {
  if (Status s = Usable(); s != Ok) return s;
  if (!image || !Finite({x, y, width, height})) return Fail(InvalidParameter);
  KS_RECORD(metafile_->dual_->Picture(*image, {x, y, width, height}));
}

Status Graphics::RecordBitmap(Bitmap* bitmap, const RectF& dest, REAL srcX, REAL srcY, REAL srcWidth,
                              REAL srcHeight, Unit srcUnit, const ImageAttributes* attributes) {
  if (Status s = Usable(); s != Ok) return s;
  if (!bitmap || bitmap->GetWidth() == 0 || !Finite({dest.X, dest.Y, dest.Width, dest.Height})) return Fail(InvalidParameter);
  // The whole bitmap in its own colours is what a picture record holds.
  if (srcUnit != UnitPixel || srcX != 0 || srcY != 0 || srcWidth != REAL(bitmap->GetWidth()) ||
      srcHeight != REAL(bitmap->GetHeight()) || (attributes && attributes->Adjusts()))
    return Fail(NotImplemented);
  KS_RECORD(metafile_->dual_->Pixels(int(bitmap->GetWidth()), int(bitmap->GetHeight()), bitmap->Pixels(), dest));
}

Status Graphics::RecordMetafile(const Metafile& picture, const RectF& dest) {
  if (Status s = Usable(); s != Ok) return s;
  if (!Finite({dest.X, dest.Y, dest.Width, dest.Height})) return Fail(InvalidParameter);
  const std::vector<uint8_t> emf = picture.GetEmfBytes();
  if (emf.empty()) return Fail(InvalidParameter);
  const bool plus = picture.playback_ && picture.playback_->doc.emfPlus;
  KS_RECORD(metafile_->dual_->EmbeddedMetafile(emf, plus, picture.GetWidth(), picture.GetHeight(), dest));
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  if (dc_) {
    if (!pen || pen->GetLastStatus() != Ok || !Finite({x1, y1, x2, y2})) return Fail(InvalidParameter);
    return RasterLine(*pen, x1, y1, x2, y2);
  }
  if (Raster()) return Fail(NotImplemented);
  if (!metafile_) return Fail(status_ != Ok ? status_ : WrongState);
  if (!pen || pen->GetLastStatus() != Ok) return Fail(InvalidParameter);
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
    return Fail(InvalidParameter);
  if (metafile_->dual_) {
    const PointF points[2] = {{x1, y1}, {x2, y2}};
    KS_RECORD(metafile_->dual_->Lines(*pen, points, 2, false));
  }
  try {
    metafile_->recording_->Add(*pen, x1, y1, x2, y2);
  } catch (const std::bad_alloc&) {
    return Fail(OutOfMemory);
  }
  return Ok;
}

}  // namespace Gdiplus
