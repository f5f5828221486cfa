// Metafile DCs: the recording behind each drawing call, the DC's life from
// CreateEnhMetaFileW to CloseEnhMetaFile, and playback onto a DC.
#include "platform/gdi/metafile_dc.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/base/lasterror.h"
#include "platform/base/path.h"
#include "platform/base/winerror.h"
#include "platform/base/wstr.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/enh_metafile.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/src/gdi_table.h"
#include "platform/gdi/src/printer_job.h"

namespace ks::gdi {
namespace {

constexpr double kScreenDpi = 96.0;
// The size assumed when there is no usable reference DC, or when it reports no positive
// resolution.
constexpr emf::SizeL kScreenPixels{1920, 1080};

emf::RectL BoxOf(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }

// The reference device's size in pixels and millimetres.
void ReferenceSize(HDC reference, emf::SizeL& pixels, emf::SizeL& millimetres) {
  pixels = kScreenPixels;
  double dpiX = kScreenDpi, dpiY = kScreenDpi;
  if (reference && FindDc(reference)) {
    const int w = GetDeviceCaps(reference, HORZRES), h = GetDeviceCaps(reference, VERTRES);
    if (w > 0 && h > 0) pixels = {w, h};
    // At least 1, because the values are divisors below.
    dpiX = std::max(1, GetDeviceCaps(reference, LOGPIXELSX));
    dpiY = std::max(1, GetDeviceCaps(reference, LOGPIXELSY));
  }
  // Pixels over dots per inch gives inches, at 25.4 mm each: the default 1920 x 1080 at 96 dpi
  // comes to 508 x 286 mm.
  millimetres = {static_cast<int32_t>(std::lround(pixels.cx * 25.4 / dpiX)),
                 static_cast<int32_t>(std::lround(pixels.cy * 25.4 / dpiY))};
}

// A description ends at its double terminator; the writer adds it back.
std::u16string_view DescriptionOf(LPCWSTR description) {
  // The text may hold single zeros between its parts: "App\0Pic\0\0" gives the 7 characters
  // "App\0Pic". The scan stops only at two zeros in a row, so the caller must supply both.
  if (!description) return {};
  size_t n = 0;
  while (description[n] || description[n + 1]) ++n;
  return {description, n + (description[n] ? 1 : 0)};
}

uint32_t ArgbOf(const uint8_t* pixel, bool alpha) {
  uint32_t value = 0;
  std::memcpy(&value, pixel, 4);
  // Without an alpha channel the top byte carries no meaning, so the pixel is made opaque.
  if (!alpha) return value | 0xFF000000u;
  const uint32_t a = value >> 24;
  if (a == 0) return 0xFFFFFFFFu;  // nothing there: white paper
  // Premultiplied to plain, over white: the picture is opaque.
  auto channel = [a](uint32_t v) { return std::min<uint32_t>(255, v + (255 - a)); };
  return 0xFF000000u | channel((value >> 16) & 0xFF) << 16 | channel((value >> 8) & 0xFF) << 8 | channel(value & 0xFF);
}

}  // namespace

// Null for a null DC as well as for one that records nothing, so the result doubles as the test
// for a metafile DC.
MetafileRecording* RecordingOf(DcObject* dc) { return dc ? dc->metafile.get() : nullptr; }

// The new object is selected before the old one is deleted, so the records never delete an object
// that is still selected at playback. Stock objects are not deleted, and index 0 means nothing has
// been selected yet.
void MetafileRecording::Replace(uint32_t& current, uint32_t index) {
  writer_.SelectObject(index);
  if (!emf::IsStockObject(current) && current != 0) writer_.DeleteObject(current);
  current = index;
}

void MetafileRecording::UsePen(const PenObject& pen) {
  const PenValue value{pen.style, pen.width, pen.color};
  // An unchanged pen writes no records. The comparison is by value, so two pen objects with equal
  // style, width and colour share one record.
  if (pen_ == value) return;
  pen_ = value;
  Replace(penIndex_, pen.style == PS_NULL ? emf::kStockNullPen
                                          : writer_.CreatePen(static_cast<uint32_t>(pen.style), pen.width, pen.color));
}

void MetafileRecording::UseNullPen() {
  // A PS_NULL pen from MakePen has a width of at least 1 and so differs from this value. Going
  // from one to the other selects the stock pen again, which is harmless because Replace does not
  // delete stock objects.
  const PenValue value{PS_NULL, 0, 0};
  if (pen_ == value) return;
  pen_ = value;
  Replace(penIndex_, emf::kStockNullPen);
}

void MetafileRecording::UseBrush(const BrushObject& brush) {
  // A hollow brush's colour is ignored, so hollow brushes compare equal to each other. A patterned
  // brush is recorded as a solid one in its `color`.
  const BrushValue value{brush.hollow, brush.hollow ? 0 : brush.color};
  if (brush_ == value) return;
  brush_ = value;
  Replace(brushIndex_, brush.hollow ? emf::kStockNullBrush : writer_.CreateBrush({emf::kBrushSolid, brush.color, 0}));
}

void MetafileRecording::UseFont(const LOGFONTW& font) {
  // Compares the whole struct, including characters behind the face name's terminator; a
  // difference there only costs an extra font record.
  if (font_ && std::memcmp(&*font_, &font, sizeof font) == 0) return;
  font_ = font;
  emf::ExtCreateFont record;
  record.height = font.lfHeight;
  record.width = font.lfWidth;
  record.escapement = font.lfEscapement;
  record.orientation = font.lfOrientation;
  record.weight = font.lfWeight;
  record.italic = font.lfItalic;
  record.underline = font.lfUnderline;
  record.strikeOut = font.lfStrikeOut;
  record.charSet = font.lfCharSet;
  record.outPrecision = font.lfOutPrecision;
  record.clipPrecision = font.lfClipPrecision;
  record.quality = font.lfQuality;
  record.pitchAndFamily = font.lfPitchAndFamily;
  std::copy_n(font.lfFaceName, LF_FACESIZE, record.faceName);
  // Terminates the recorded name even when all LF_FACESIZE characters were in use.
  record.faceName[LF_FACESIZE - 1] = 0;
  Replace(fontIndex_, writer_.CreateFont(record));
}

// Writes only the settings that differ from the last ones recorded, which keeps a run of text
// calls from repeating them.
void MetafileRecording::UseTextColours(const DcObject& dc) {
  if (textColour_ != dc.textColor) writer_.Value(emf::kSetTextColor, dc.textColor);
  if (bkMode_ != dc.bkMode) writer_.Value(emf::kSetBkMode, static_cast<uint32_t>(dc.bkMode));
  // The background colour matters only in opaque mode. In transparent mode a change is neither
  // written nor noted in `bkColour_`, so it is still seen as new once the mode turns opaque.
  if (dc.bkMode == OPAQUE && bkColour_ != dc.bkColor) {
    writer_.Value(emf::kSetBkColor, dc.bkColor);
    bkColour_ = dc.bkColor;
  }
  textColour_ = dc.textColor;
  bkMode_ = dc.bkMode;
}

// The DC must have a metafile, a pen and a brush; none of them is tested here.
void RecordRectangle(DcObject& dc, int left, int top, int right, int bottom) {
  MetafileRecording& r = *dc.metafile;
  r.UsePen(*dc.pen);
  r.UseBrush(*dc.brush);
  r.Writer().Rectangle(BoxOf(left, top, right, bottom));
}

void RecordFill(DcObject& dc, const BrushObject& brush, int left, int top, int right, int bottom) {
  // An empty or reversed box records nothing, and neither does a hollow brush.
  if (brush.hollow || right <= left || bottom <= top) return;
  MetafileRecording& r = *dc.metafile;
  // A fill has no outline, so the DC's own pen is put aside. The next UsePen notices the different
  // value and selects its pen again.
  r.UseNullPen();
  r.UseBrush(brush);
  r.Writer().Rectangle(BoxOf(left, top, right, bottom));
}

void RecordLineTo(DcObject& dc, POINT from, POINT to) {
  MetafileRecording& r = *dc.metafile;
  r.UsePen(*dc.pen);
  // The start point is written for each line, so the result does not depend on where earlier
  // records left the position.
  r.Writer().MoveTo(from.x, from.y);
  r.Writer().LineTo(to.x, to.y);
}

void RecordPolyline(DcObject& dc, const POINT* points, int count) {
  MetafileRecording& r = *dc.metafile;
  r.UsePen(*dc.pen);
  // `count` must not be negative: the cast would turn it into a huge size.
  std::vector<emf::PointL> line(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) line[static_cast<size_t>(i)] = {points[i].x, points[i].y};
  r.Writer().Poly(emf::kPolyline, line);
}

// Splits the text at line ends and writes one record for each line that has characters,
// `lineHeight` apart. An empty line writes nothing but still moves the next one down: in "A\n\nB",
// B lands at y + 2 * lineHeight.
void RecordText(DcObject& dc, std::u16string_view text, int x, int y, int lineHeight) {
  MetafileRecording& r = *dc.metafile;
  // With no font selected in the DC, the metafile's current font stays as it is.
  if (dc.font) r.UseFont(dc.font->logFont);
  r.UseTextColours(dc);
  int line = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) end = text.size();
    const std::u16string_view piece = text.substr(start, end - start);
    if (!piece.empty()) r.Writer().TextOut({x, y + line * lineHeight}, piece);
    // Reached when no line end is left, including for empty text, where `start` and `end` are both
    // 0.
    if (end == text.size()) break;
    // CR LF is one line end.
    start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    ++line;
  }
}

// Copies a block of the source DC's pixels into the metafile as an opaque picture. The destination
// box may differ in size from the block; the record then stretches it. Returns false when the
// source has no readable pixels or the block is empty.
bool RecordPixels(DcObject& dc, DcObject& source, int x, int y, int width, int height, int sourceX, int sourceY,
                  int sourceWidth, int sourceHeight) {
  cairo_surface_t* from = source.Surface();
  if (!from || IsVectorSurface(from) || sourceWidth <= 0 || sourceHeight <= 0) return false;
  cairo_surface_flush(from);
  const int surfaceWidth = cairo_image_surface_get_width(from), surfaceHeight = cairo_image_surface_get_height(from);
  const int stride = cairo_image_surface_get_stride(from);
  const bool alpha = cairo_image_surface_get_format(from) == CAIRO_FORMAT_ARGB32;
  const unsigned char* data = cairo_image_surface_get_data(from);
  if (!data) return false;
  std::vector<uint32_t> pixels;
  try {
    // Widened before multiplying, so that a large block does not overflow int. White is the
    // starting value, and it remains wherever the block reaches outside the source surface.
    pixels.assign(static_cast<size_t>(sourceWidth) * static_cast<size_t>(sourceHeight), 0xFFFFFFFFu);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  for (int row = 0; row < sourceHeight; ++row) {
    const int sy = sourceY + row;
    if (sy < 0 || sy >= surfaceHeight) continue;
    for (int column = 0; column < sourceWidth; ++column) {
      const int sx = sourceX + column;
      // With sourceX at -2, columns 0 and 1 are skipped and stay white, and column 2 reads the
      // surface's column 0.
      if (sx < 0 || sx >= surfaceWidth) continue;
      pixels[static_cast<size_t>(row) * sourceWidth + column] =
          ArgbOf(data + static_cast<size_t>(sy) * stride + static_cast<size_t>(sx) * 4, alpha);
    }
  }
  dc.metafile->Writer().StretchPixels(BoxOf(x, y, x + width, y + height), sourceWidth, sourceHeight, pixels);
  return true;
}

// Everything that can be refused is checked before any drawing, so a bad handle, missing rectangle
// or unreadable metafile leaves the target untouched. `counts` may be null and is filled only on
// success.
BOOL PlayEnhMetaFileCounted(HDC dc, HENHMETAFILE metafile, const RECT* rect, MetafileCounts* counts) {
  DcObject* target = FindDc(dc);
  const std::vector<uint8_t>* bytes = EnhMetaFileBytes(metafile);
  if (!target || !bytes) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  MetafileDoc doc;
  std::string error;
  if (!ReadMetafile(*bytes, doc, error)) {
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  // Comes after the parsing so that no earlier return has a context to release. A metafile DC has
  // no surface, so playing onto one ends here with ERROR_NOT_SUPPORTED.
  cairo_t* cr = BeginDraw(target);
  if (!cr) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  // The player draws smooth vectors; the DC's own calls draw pixel-exact.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  // The player takes a corner and a size, not two corners: left 10 and right 110 give a width of
  // 100.
  const MetafileRect dest{static_cast<double>(rect->left), static_cast<double>(rect->top),
                          static_cast<double>(rect->right - rect->left), static_cast<double>(rect->bottom - rect->top)};
  EmfPlayer player(cr, doc, dest);
  for (const MetafileRecordRef& r : doc.records) {
    // GDI plays the EMF drawing; EMF+ records are for GDI+.
    if (r.type >= 0x4000 && r.type < 0x5000)
      player.PassOver();
    else
      player.Play(r.type, r.flags, r.data);
  }
  cairo_destroy(cr);
  if (counts) *counts = player.Counts();
  return TRUE;
}

}  // namespace ks::gdi

using namespace ks::gdi;

HDC CreateEnhMetaFileW(HDC reference, LPCWSTR fileName, const RECT* frame, LPCWSTR description) {
  // Held locally until the DC is ready, so the early returns below release it.
  auto recording = std::make_unique<MetafileRecording>();
  ks::emf::SizeL pixels, millimetres;
  ReferenceSize(reference, pixels, millimetres);
  recording->devicePixels = pixels;
  ks::emf::RectL frameBox;
  if (frame) frameBox = {frame->left, frame->top, frame->right, frame->bottom};
  const std::u16string_view text = DescriptionOf(description);
  bool started = false;
  // A null or empty file name means the metafile is recorded in memory.
  if (fileName && *fileName) {
    if (!ks::ToLocalPathOrFail(fileName, recording->path)) return nullptr;
    recording->toFile = true;
    // A null frame is passed on as null, since `frameBox` has been given no values in that case.
    started = recording->Writer().Open(recording->path, pixels, millimetres, frame ? &frameBox : nullptr, text);
  } else {
    started = recording->Writer().OpenMemory(pixels, millimetres, frame ? &frameBox : nullptr, text);
  }
  if (!started) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return nullptr;
  }
  HDC dc = CreateCompatibleDC(nullptr);
  DcObject* found = FindDc(dc);
  // A metafile DC draws into no bitmap of its own.
  found->memory = false;
  if (found->ownBitmap) {
    // The DC's destructor lowers the count of whatever `bitmap` points to, so the pointer must be
    // cleared once the bitmap is freed. Unregister does not look at the selection count; lowering
    // it here just keeps it true until then.
    --found->ownBitmap->selections;
    Unregister(std::exchange(found->ownBitmap, nullptr));
    found->bitmap = nullptr;
  }
  // From here on RecordingOf returns the recording for this DC, which owns it until
  // CloseEnhMetaFile takes it away.
  found->metafile = std::move(recording);
  return dc;
}

HENHMETAFILE CloseEnhMetaFile(HDC dc) {
  DcObject* found = FindDc(dc);
  if (!found || !found->metafile) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Taken out first, because the DC owns the recording and deleting the DC would destroy it.
  std::unique_ptr<MetafileRecording> recording = std::move(found->metafile);
  // The DC is gone whether or not the writer closes successfully, so the caller must not use or
  // delete the handle after a write error.
  DeleteDC(dc);
  if (!recording->Writer().Close()) {
    SetLastError(ERROR_WRITE_FAULT);
    return nullptr;
  }
  // The file is opened again by its path, which is why the writer has to be closed first.
  if (recording->toFile) return GetEnhMetaFileW(ks::ToUtf16(recording->path).c_str());
  // An in-memory recording has no path to reopen, so its bytes are taken from the writer and
  // turned into a handle.
  const std::vector<uint8_t> bytes = recording->Writer().TakeBytes();
  return SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
}

BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect) {
  return PlayEnhMetaFileCounted(dc, metafile, rect, nullptr);
}
