// Metafiles read for playback, drawn whole or enumerated record by record
// onto a device context through the suite's metafile player.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/base/path.h"
#include "platform/gdi/enh_metafile.h"
#include "platform/gdi/wmf_reader.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image_attributes.h"
#include "platform/gdiplus/src/emfplus_recording.h"
#include "platform/gdiplus/src/metafile_playback.h"

namespace Gdiplus {

namespace raster_detail {
// The callers below test Begin's result for null before drawing, and hand the context back through
// End when they are done.
cairo_t* Begin(HDC dc, const Matrix& world, Unit unit, REAL scale);
void End(cairo_t* cr);
}  // namespace raster_detail

namespace {

// Shared ceiling of the file and memory readers: 1 << 30 is 1,073,741,824 bytes, and a metafile of
// exactly that size still passes.
constexpr size_t kMaxMetafileBytes = size_t(1) << 30;

// The bytes move into the playback before they are parsed, so p.bytes is filled even when parsing
// fails. The parser's error text is dropped; callers see only UnknownImageFormat.
Status Read(std::vector<uint8_t> bytes, MetafilePlayback& p) {
  p.bytes = std::move(bytes);
  std::string error;
  return ks::ReadMetafile(p.bytes, p.doc, error) ? Ok : UnknownImageFormat;
}

}  // namespace

Status ReadMetafileFile(const WCHAR* fileName, MetafilePlayback& p) {
  std::string local;
  if (!fileName || !ks::ToLocalPathOrFail(fileName, local)) return InvalidParameter;
  // The smart pointer closes the file on each way out, including the early return for an oversized
  // file.
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(local.c_str(), "rb"), std::fclose);
  if (!f) return Win32Error;
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  // The cap is tested after each append, so the buffer passes it by less than one 64 KiB chunk
  // before the read is abandoned.
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0;) {
    bytes.insert(bytes.end(), chunk, chunk + n);
    if (bytes.size() > kMaxMetafileBytes) return OutOfMemory;
  }
  return Read(std::move(bytes), p);
}

Status ReadMetafileBytes(const void* bytes, size_t size, MetafilePlayback& p) {
  if (!bytes || size == 0 || size > kMaxMetafileBytes) return InvalidParameter;
  const auto* b = static_cast<const uint8_t*>(bytes);
  return Read(std::vector<uint8_t>(b, b + size), p);
}

// Read gets its own copy of the handle's bytes, which is why the handle can be deleted right
// after. With deleteEmf set it is deleted even if parsing failed, but not when no bytes were found
// for it.
Status ReadMetafileHandle(HENHMETAFILE metafile, BOOL deleteEmf, MetafilePlayback& p) {
  const std::vector<uint8_t>* bytes = ks::gdi::EnhMetaFileBytes(metafile);
  if (!bytes) return InvalidParameter;
  const Status s = Read(*bytes, p);
  if (deleteEmf) DeleteEnhMetaFile(metafile);
  return s;
}

// Succeeds once: the status becomes WrongState, after which the size getters, Clone and drawing
// refuse this object. If no handle could be made, the status stays Ok and the metafile remains
// usable.
HENHMETAFILE Metafile::GetHENHMETAFILE() {
  if (!playback_ || status_ != Ok) return nullptr;
  const std::vector<uint8_t> emf = GetEmfBytes();
  HENHMETAFILE h = emf.empty() ? nullptr : SetEnhMetaFileBits(UINT(emf.size()), emf.data());
  if (h) status_ = WrongState;  // detached from its picture
  return h;
}

UINT Metafile::GetWidth() const {
  if (!playback_ || status_ != Ok) return 0;
  // Inverted bounds count as empty: left 10 and right 4 give 0, where converting -6 to unsigned
  // would not.
  return UINT(std::fmax(0, playback_->doc.right - playback_->doc.left));
}

UINT Metafile::GetHeight() const {
  if (!playback_ || status_ != Ok) return 0;
  return UINT(std::fmax(0, playback_->doc.bottom - playback_->doc.top));
}

Status Metafile::GetPhysicalDimension(SizeF* size) const {
  if (!size) return InvalidParameter;
  if (!playback_ || status_ != Ok) return WrongState;
  // Reported in hundredths of a millimetre, so a width of 210 mm becomes 21000.
  size->Width = REAL(playback_->doc.widthMm * 100), size->Height = REAL(playback_->doc.heightMm * 100);
  return Ok;
}

// Built again from the raw bytes instead of copying the playback, so a running player's pointer
// and the last counts do not carry over. The caller owns the result.
Metafile* Metafile::Clone() const {
  if (!playback_ || status_ != Ok) return nullptr;
  return new Metafile(playback_->bytes.data(), playback_->bytes.size());
}

// The span borrows the playback's buffer and must not outlive it. Status is not consulted, so the
// bytes can still be read after GetHENHMETAFILE.
std::span<const uint8_t> Metafile::GetBytes() const {
  return playback_ ? std::span<const uint8_t>(playback_->bytes) : std::span<const uint8_t>();
}

// Returns a copy of the bytes as they are unless the document came from a WMF, which is converted
// on each call. An empty vector means failure, and GetHENHMETAFILE turns it into null.
std::vector<uint8_t> Metafile::GetEmfBytes() const {
  if (!playback_ || status_ != Ok) return {};
  if (!playback_->doc.wmf) return playback_->bytes;
  std::vector<uint8_t> emf;
  std::string error;
  return ks::WmfToEmf(playback_->bytes, emf, error) ? emf : std::vector<uint8_t>{};
}

ks::MetafileCounts Metafile::GetPlayCounts() const { return playback_ ? playback_->counts : ks::MetafileCounts{}; }

// Works only while EnumerateMetafile has a player set, in practice from inside its callback; at
// other times the answer is WrongState.
Status Metafile::PlayRecord(EmfPlusRecordType type, UINT flags, UINT dataSize, const BYTE* data) const {
  if (!playback_ || !playback_->player) return WrongState;
  if (!data && dataSize) return InvalidParameter;
  const bool played = playback_->player->Play(uint32_t(type), uint16_t(flags), std::span<const uint8_t>(data, dataSize));
  return played ? Ok : NotImplemented;
}

Status Graphics::EnumerateMetafile(const Metafile* metafile, const RectF& dest, EnumerateMetafileProc callback,
                                   void* callbackData, const ImageAttributes* attributes) {
  if (!metafile || !metafile->playback_ || metafile->GetLastStatus() != Ok || !callback)
    return Fail(InvalidParameter);
  if (!dc_) return Fail(metafile_ || bitmap_ ? NotImplemented : WrongState);
  // One test covers four values, because a NaN or infinity in any of them makes the sum
  // non-finite.
  if (!std::isfinite(dest.X + dest.Y + dest.Width + dest.Height)) return Fail(InvalidParameter);
  // The player pointer doubles as the busy flag. Without this test, a callback enumerating the
  // same metafile would replace the outer player and then leave the pointer null for the outer
  // loop.
  if (metafile->playback_->player) return Fail(ObjectBusy);  // one enumeration at a time
  cairo_t* cr = raster_detail::Begin(dc_, world_, pageUnit_, pageScale_);
  if (!cr) return Fail(InvalidParameter);
  ks::MetafileColourHook hook;
  if (attributes && attributes->Adjusts()) hook = [attributes](uint32_t c) { return attributes->Apply(c); };
  MetafilePlayback& p = *metafile->playback_;
  {
    // Scoped so that the player is destroyed before End receives the cairo context it draws on.
    ks::EmfPlayer player(cr, p.doc, {dest.X, dest.Y, dest.Width, dest.Height}, std::move(hook));
    p.player = &player;
    for (const auto& r : p.doc.records) {
      // Fallback records are not offered to the callback; the player is told of each one instead.
      if (r.fallback) {
        player.PassOver();
        continue;
      }
      // Nothing is drawn here: a record is played only if the callback passes it to PlayRecord. A
      // false return stops the loop early, yet the enumeration still reports Ok.
      if (!callback(EmfPlusRecordType(r.type), r.flags, UINT(r.data.size()), r.data.data(), callbackData)) break;
    }
    // Cleared while the player still exists, so that a later PlayRecord finds null and not a
    // dangling pointer.
    p.player = nullptr;
    p.counts = player.Counts();
  }
  if (p.counts.softPixels) softPixels_ = true;
  raster_detail::End(cr);
  return Ok;
}

Status Graphics::DrawImage(const Metafile* metafile, const RectF& dest) {
  if (!metafile || !metafile->playback_ || metafile->GetLastStatus() != Ok) return Fail(InvalidParameter);
  // Without a device context the picture is recorded, not played.
  if (!dc_) return RecordMetafile(*metafile, dest);
  if (!std::isfinite(dest.X + dest.Y + dest.Width + dest.Height)) return Fail(InvalidParameter);
  cairo_t* cr = raster_detail::Begin(dc_, world_, pageUnit_, pageScale_);
  if (!cr) return Fail(InvalidParameter);
  ks::PlayMetafile(cr, metafile->playback_->doc, {dest.X, dest.Y, dest.Width, dest.Height}, {},
                   &metafile->playback_->counts);
  if (metafile->playback_->counts.softPixels) softPixels_ = true;
  raster_detail::End(cr);
  return Ok;
}

Status Graphics::DrawImage(const Metafile* metafile, const RectF& dest, REAL srcX, REAL srcY, REAL srcWidth,
                           REAL srcHeight, Unit srcUnit, const ImageAttributes* attributes) {
  if (!metafile || !metafile->playback_ || metafile->GetLastStatus() != Ok) return Fail(InvalidParameter);
  if (!std::isfinite(dest.X + dest.Y + dest.Width + dest.Height) || !std::isfinite(srcX + srcY + srcWidth + srcHeight))
    return Fail(InvalidParameter);
  if (srcUnit != UnitPixel) return Fail(NotImplemented);
  const REAL width = REAL(metafile->GetWidth()), height = REAL(metafile->GetHeight());
  const bool whole = srcX == 0 && srcY == 0 && srcWidth == width && srcHeight == height;
  const bool adjusts = attributes && attributes->Adjusts();
  // Must precede the scale computation, which divides by the source size. An empty source or
  // destination is a successful no-op.
  if (dest.Width == 0 || dest.Height == 0 || srcWidth == 0 || srcHeight == 0) return Ok;
  if (!dc_)
    return whole && !adjusts ? RecordMetafile(*metafile, dest)
                             : RecordPlayedMetafile(*metafile, dest, {srcX, srcY, srcWidth, srcHeight}, attributes);
  cairo_t* cr = raster_detail::Begin(dc_, world_, pageUnit_, pageScale_);
  if (!cr) return Fail(InvalidParameter);
  // The whole picture placed so that the source rectangle lands on the
  // destination, cut to the destination.
  const double sx = dest.Width / srcWidth, sy = dest.Height / srcHeight;
  // Source (50, 0, 50, 50) of a 100 by 50 picture drawn to (10, 10, 100, 100) has scale 2, so the
  // picture is placed at (-90, 10) with size 200 by 100. Source x 50 then lands at -90 + 100 = 10,
  // the destination's left edge.
  const ks::MetafileRect picture{dest.X - srcX * sx, dest.Y - srcY * sy, width * sx, height * sy};
  if (!whole) {
    cairo_rectangle(cr, dest.X, dest.Y, dest.Width, dest.Height);
    cairo_clip(cr);
  }
  ks::MetafileColourHook hook;
  // The hook holds only the pointer, so the attributes must stay alive until playback ends; it is
  // used within this call.
  if (adjusts) hook = [attributes](uint32_t c) { return attributes->Apply(c); };
  ks::PlayMetafile(cr, metafile->playback_->doc, picture, std::move(hook), &metafile->playback_->counts);
  // A cut makes soft edges where the clip is not whole pixels.
  if (metafile->playback_->counts.softPixels || !whole) softPixels_ = true;
  raster_detail::End(cr);
  return Ok;
}

// A picture record keeps no colour adjustments or cut: the metafile is
// played through them into pixels, which are recorded.
Status Graphics::RecordPlayedMetafile(const Metafile& picture, const RectF& dest, const RectF& source,
                                      const ImageAttributes* attributes) {
  if (Status s = Usable(); s != Ok) return s;
  // A modest size: a dual file holds the pixels twice (EMF+ and fallback).
  constexpr double kLongSide = 256;
  const double longer = std::fmax(std::fabs(source.Width), std::fabs(source.Height));
  // The longer side becomes 256 pixels: 200 by 100 gives 256 by 128, and smaller sources are
  // scaled up. The minimum of 1 matters for thin ones, as 1000 by 1 would round to a height of 0.
  // The caller has already ruled out zero sizes.
  const int w = std::max(1, int(std::lround(kLongSide * std::fabs(source.Width) / longer)));
  const int h = std::max(1, int(std::lround(kLongSide * std::fabs(source.Height) / longer)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // Cairo reports failure through an error surface, not null, and that surface is released too.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return Fail(OutOfMemory);
  }
  cairo_t* cr = cairo_create(surface);
  // The sign is kept here, unlike in the pixel size, so a negative source width gives a negative
  // horizontal scale.
  const double sx = w / source.Width, sy = h / source.Height;
  const ks::MetafileRect placed{-source.X * sx, -source.Y * sy, picture.GetWidth() * sx, picture.GetHeight() * sy};
  ks::MetafileColourHook hook;
  if (attributes && attributes->Adjusts()) hook = [attributes](uint32_t c) { return attributes->Apply(c); };
  ks::PlayMetafile(cr, picture.playback_->doc, placed, std::move(hook), &picture.playback_->counts);
  cairo_destroy(cr);
  // Cairo requires a flush before the surface's memory is read directly.
  cairo_surface_flush(surface);
  // Cairo's premultiplied pixels as the straight ARGB a picture record holds.
  std::vector<uint32_t> pixels(size_t(w) * size_t(h));
  const uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t p;
      // Rows are stepped by cairo's stride, which may exceed 4 * w. Reading whole native 32-bit
      // values makes the shifts below independent of byte order.
      std::memcpy(&p, data + size_t(y) * stride + 4 * size_t(x), 4);
      const uint32_t a = p >> 24;
      // Undoes the premultiplication with rounding: alpha 128 and stored 64 give (16320 + 64) /
      // 128 = 128. Alpha 0 yields 0 to avoid dividing by zero.
      auto straight = [a](uint32_t c) { return a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0; };
      pixels[size_t(y) * w + x] =
          (a << 24) | (straight((p >> 16) & 0xFF) << 16) | (straight((p >> 8) & 0xFF) << 8) | straight(p & 0xFF);
    }
  cairo_surface_destroy(surface);
  try {
    metafile_->dual_->Pixels(w, h, pixels, dest);
  } catch (const std::bad_alloc&) {
    return Fail(OutOfMemory);
  }
  return Ok;
}

}  // namespace Gdiplus
