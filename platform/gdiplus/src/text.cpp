/*
 * Turns a family name into a measured face with design metrics, and uses both to size fonts and
 * strings. LoadFamily builds one FamilyData per lower-cased name and keeps it for the life of the
 * process; FontFamily and Font share that object. Metrics are in design units, so pixel sizes come
 * from multiplying by the em in pixels and dividing by emHeight. MeasureString takes widths from
 * the shared face under its lock and heights from the metrics. Failures are kept as a status in
 * the family and passed on by the font.
 */
#include "platform/gdiplus/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include "platform/base/wstr.h"
#include "platform/gdi/font_face.h"
#include "platform/gdiplus/font_stand_ins.h"
#include "platform/gdiplus/gdt_frames.h"

namespace Gdiplus {

// A family's regular face, measured at kReferenceEm pixels, and its design
// metrics.
struct FamilyData {
  // Widths measured at this size scale linearly: a width of 500 here is 8 pixels at an em of 16.
  static constexpr int kReferenceEm = 1000;
  std::unique_ptr<ks::gdi::FontFace> face;
  // Mutable because the data is shared as const, yet measuring must still lock it.
  mutable std::mutex measuring;  // one FreeType face, shared between threads
  UINT16 emHeight = 0, ascent = 0, descent = 0, lineSpacing = 0;
};

namespace {

// Negative values become 0 and large ones 65535, instead of wrapping round in the 16-bit fields.
UINT16 Clamp16(long v) { return static_cast<UINT16>(std::clamp<long>(v, 0, 65535)); }

// The design metrics from the face's own file (GDI+ reads the OS/2 Windows
// metrics; fonts without an OS/2 table give the hhea ones).
bool ReadDesignMetrics(const ks::gdi::FontFace& face, FamilyData* data) {
  const std::string& key = face.Key();
  const size_t hash = key.rfind('#');
  // The digits after the last '#' in the key pick the face within the file: a key ending in "#2"
  // gives 2, one without '#' gives 0.
  const long index = hash == std::string::npos ? 0 : std::strtol(key.c_str() + hash + 1, nullptr, 10);
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face ft = nullptr;
  bool ok = FT_New_Face(library, face.FilePath().c_str(), index, &ft) == 0;
  if (ok) {
    data->emHeight = Clamp16(ft->units_per_EM);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    // FreeType gives the descender as negative below the baseline; the metrics here hold it as a
    // positive distance.
    long ascent = ft->ascender, descent = -ft->descender;
    // FreeType marks a missing OS/2 table with version 0xFFFF. A table whose two Windows metrics
    // are both 0 is passed over as well.
    if (os2 && os2->version != 0xFFFF && (os2->usWinAscent || os2->usWinDescent)) {
      ascent = os2->usWinAscent;
      descent = os2->usWinDescent;
    }
    data->ascent = Clamp16(ascent);
    data->descent = Clamp16(descent);
    // The line is at least as high as the cell: ascent 1854, descent 434 and height 2355 give
    // 2355, while a height of 2000 would give 2288.
    data->lineSpacing = Clamp16(std::max<long>(ascent + descent, ft->height));
    // GetHeight and MeasureString divide by emHeight, so a face with 0 is refused here.
    ok = data->emHeight > 0;
    FT_Done_Face(ft);
  }
  FT_Done_FreeType(library);
  return ok;
}

// Gives the shared data of a family, or null. The lock is held through the load, so two threads
// asking for a new family open it once, and names differing only in case share an entry.
std::shared_ptr<const FamilyData> LoadFamily(std::u16string_view name) {
  static std::mutex mutex;
  static std::map<std::u16string, std::shared_ptr<const FamilyData>> cache;
  const std::u16string key = ks::WToLower(name);
  std::lock_guard<std::mutex> hold(mutex);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // An outside family is read from the face standing in for it; one with
  // no stand-in face cannot be made.
  const std::u16string face = FaceForFamily(name);
  if (face.empty()) return cache.emplace(key, nullptr).first->second;
  LOGFONTW lf{};
  // A negative height asks for the em size rather than the cell height, which keeps the reference
  // at 1000 pixels per em.
  lf.lfHeight = -FamilyData::kReferenceEm;
  lf.lfWeight = FW_NORMAL;
  // One place is left for the terminator, which the zeroed LOGFONTW already holds.
  const size_t n = std::min<size_t>(face.size(), LF_FACESIZE - 1);
  std::copy_n(face.begin(), n, lf.lfFaceName);
  std::string error;
  auto data = std::make_shared<FamilyData>();
  data->face = ks::gdi::FontFace::Open(lf, &error);
  std::shared_ptr<const FamilyData> result;
  // A face that opens but gives no usable metrics leaves the result null, just like one that does
  // not open.
  if (data->face && ReadDesignMetrics(*data->face, data.get())) result = data;
  cache.emplace(key, result);  // a family not found stays not found
  return result;
}

}  // namespace

FontFamily::FontFamily(const WCHAR* name) {
  if (!name || !*name) {
    status_ = InvalidParameter;
    return;
  }
  name_ = std::u16string(ks::WView(name));
  data_ = LoadFamily(ks::WView(name));
  if (!data_) status_ = FontFamilyNotFound;
}

FontFamily::~FontFamily() = default;

// Created once and never destroyed, so the pointer stays valid until the process ends; callers
// must not delete it.
const FontFamily* FontFamily::GenericSansSerif() {
  static const FontFamily* const family = new FontFamily(u"sans-serif");
  return family;
}

UINT16 FontFamily::GetEmHeight(INT) const { return data_ ? data_->emHeight : 0; }
UINT16 FontFamily::GetCellAscent(INT) const { return data_ ? data_->ascent : 0; }
UINT16 FontFamily::GetCellDescent(INT) const { return data_ ? data_->descent : 0; }
UINT16 FontFamily::GetLineSpacing(INT) const { return data_ ? data_->lineSpacing : 0; }

// The comparison is written as a negation so that a NaN size is refused along with zero and
// negative ones. The font takes a share of the family's data, so it does not need the FontFamily
// object afterwards.
Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit) : size_(emSize), style_(style), unit_(unit) {
  if (!family || !(emSize > 0)) {
    status_ = InvalidParameter;
    return;
  }
  data_ = family->Shared();
  family_ = family->Name();
  if (!data_) status_ = family->GetLastStatus();
}

// For an em of 16 pixels, line spacing 2355 and em height 2048 this gives about 18.4.
REAL Font::GetHeight(REAL dpi) const {
  if (!data_ || data_->emHeight == 0) return 0;
  return static_cast<REAL>(EmPixels(dpi) * data_->lineSpacing / data_->emHeight);
}

UINT16 Font::EmHeight() const { return data_ ? data_->emHeight : 0; }
UINT16 Font::CellAscent() const { return data_ ? data_->ascent : 0; }
UINT16 Font::LineSpacing() const { return data_ ? data_->lineSpacing : 0; }

Font::~Font() = default;

// The em in pixels: 12 points at 96 dpi are 12 * 96 / 72 = 16. Pixel, world and display sizes
// ignore the dpi.
double Font::EmPixels(REAL dpi) const {
  switch (unit_) {
    case UnitPixel:
    case UnitWorld:
    case UnitDisplay:
      return size_;
    case UnitPoint:
      return size_ * dpi / 72.0;
    case UnitInch:
      return size_ * dpi;
    case UnitDocument:
      return size_ * dpi / 300.0;
    case UnitMillimeter:
      return size_ * dpi / 25.4;
  }
  return size_;
}

// Measures unwrapped lines: the layout only places the box, it never breaks or cuts the text. A
// length of -1 reads up to the terminator; other lengths are taken as given.
Status MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                     const StringFormat* format, RectF* boundingBox, REAL dpiY) {
  if (!text || !font || !boundingBox || length < -1) return InvalidParameter;
  if (font->GetLastStatus() != Ok || !font->Data()) return font->GetLastStatus() == Ok ? InvalidParameter
                                                                                      : font->GetLastStatus();
  const FamilyData& data = *font->Data();
  const std::u16string_view given =
      length < 0 ? ks::WView(text) : std::u16string_view(text, static_cast<size_t>(length));
  // A framed family lays its codes out as DrawString draws them; the others
  // measure the signs their codes show.
  const bool framed = IsFramedFamily(font->FamilyName());
  const std::u16string shown = framed ? std::u16string(given) : TextForFamily(font->FamilyName(), given);
  const std::u16string_view s = shown;
  const double em = font->EmPixels(dpiY);
  const double scale = em / FamilyData::kReferenceEm;
  // The face is shared, so this may run only while data.measuring is held; the lock is taken
  // before the loop that calls it.
  const auto advance = [&](std::u16string_view signs) { return data.face->Measure(signs).width * scale; };
  const auto lineWidth = [&](std::u16string_view line) {
    return framed ? LayOutFramedLine(line, em, em * data.ascent / data.emHeight, advance).width : advance(line);
  };
  double width = 0;
  size_t lines = s.empty() ? 0 : 1;
  size_t begin = 0;
  std::lock_guard<std::mutex> hold(data.measuring);
  // Runs one step past the end so that the last line is measured too. A break at the end adds an
  // empty line: "a\r\n" counts 2 lines, and an empty string 0.
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i < s.size() && s[i] != u'\r' && s[i] != u'\n') continue;
    width = std::max(width, lineWidth(s.substr(begin, i - begin)));
    if (i < s.size()) {
      // CR LF is one break; without the skip the LF would count as another line.
      if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') ++i;
      ++lines;
    }
    begin = i + 1;
  }
  const double lineHeight = em * data.lineSpacing / data.emHeight;
  const double height = lineHeight * static_cast<double>(lines);
  // Placed as DrawString places it: the alignments share out the room the
  // layout leaves (an empty layout is its corner point).
  const double align = format ? static_cast<int>(format->GetAlignment()) * 0.5 : 0.0;
  const double lineAlign = format ? static_cast<int>(format->GetLineAlignment()) * 0.5 : 0.0;
  // An infinite or NaN extent counts as no room, so it cannot spread into the box's position.
  const double roomX = std::isfinite(layout.Width) ? layout.Width : 0.0;
  const double roomY = std::isfinite(layout.Height) ? layout.Height : 0.0;
  *boundingBox = RectF{static_cast<REAL>(layout.X + (roomX - width) * align),
                       static_cast<REAL>(layout.Y + (roomY - height) * lineAlign), static_cast<REAL>(width),
                       static_cast<REAL>(height)};
  return Ok;
}

// A value outside the range is refused and the earlier setting stays. MeasureString relies on the
// range when it turns the value into a factor.
Status StringFormat::SetAlignment(StringAlignment align) {
  if (align < StringAlignmentNear || align > StringAlignmentFar) return InvalidParameter;
  align_ = align;
  return Ok;
}

Status StringFormat::SetLineAlignment(StringAlignment align) {
  if (align < StringAlignmentNear || align > StringAlignmentFar) return InvalidParameter;
  lineAlign_ = align;
  return Ok;
}

Status StringFormat::SetTrimming(StringTrimming trimming) {
  if (trimming < StringTrimmingNone || trimming > StringTrimmingEllipsisPath) return InvalidParameter;
  trimming_ = trimming;
  return Ok;
}

}  // namespace Gdiplus
