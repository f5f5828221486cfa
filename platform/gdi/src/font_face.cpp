/*
 * Turns a LOGFONTW into a sized FreeType face, located through fontconfig, and uses it to measure,
 * rasterise and outline text. Open builds a face, while Shared hands out recently used ones under
 * its own lock. Text is split into lines and then code points, and each character goes through
 * Impl, which caches advances, rendered glyphs and substitute faces. Loading a glyph overwrites
 * the face's single glyph slot, so that work and those caches are guarded by glyphSlot; DrawLine
 * takes no lock itself and relies on Draw holding it.
 */
#include "platform/gdi/font_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <list>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/gdi/src/fontconfig_init.h"

namespace ks::gdi {

struct FontFace::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int underlinePosition = 0;   // pixels below the baseline
  int underlineThickness = 1;  // pixels
  // FreeType's glyph slot is the face's own, and faces are shared between
  // threads (a load thread measures and draws while the window thread
  // paints): every member that loads glyphs takes turns on it. Recursive,
  // since outlining a text measures it and outlines its glyphs.
  mutable std::recursive_mutex glyphSlot;
  // Advances by code point, under glyphSlot: measuring loads each glyph
  // hinted, which costs more than drawing it; the face's size never changes.
  mutable std::unordered_map<char32_t, int> advances;
  // Rendered glyphs by code point, under glyphSlot: labels draw the same
  // few dozen characters again and again, and FreeType renders each anew.
  struct Glyph {
    int left = 0, top = 0, width = 0, rows = 0, advance = 0;
    std::vector<uint8_t> coverage;  // rows x width, top row first
  };
  // Once this many glyphs are stored, further ones are rendered anew on each use; nothing is
  // evicted, so pointers into the map stay good.
  static constexpr size_t kMaxCachedGlyphs = 1024;
  mutable std::unordered_map<char32_t, Glyph> glyphs;
  // The rendered glyph, cached; `scratch` holds it once the cache is
  // full. Null when FreeType cannot render it. Under glyphSlot.
  const Glyph* Rendered(char32_t character, Glyph& scratch) const;
  // The face that has the character: this one, or another installed face
  // fontconfig finds with it, at this face's em size (this one when none
  // has it: its missing-glyph box). Under glyphSlot.
  FT_Face FaceFor(char32_t character) const;
  // Borrowed pointers: an entry is either the main face, recorded when no substitute was found, or
  // one owned by fallbackFaces.
  mutable std::unordered_map<char32_t, FT_Face> fallbackFor;
  mutable std::unordered_map<std::string, FT_Face> fallbackFaces;  // by file and index
  // Faces go before the library, because FT_Done_FreeType destroys the faces still attached to it
  // and a later FT_Done_Face would touch freed memory. The null checks let a half-built Impl from
  // a failed Open be destroyed.
  ~Impl() {
    for (auto& [key, other] : fallbackFaces) FT_Done_Face(other);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

// fontconfig keeps one process-wide configuration; FcInit is idempotent
// but not safe to race. It is released at exit so that the process ends
// with no memory left behind.
bool InitFontconfig() {
  static std::once_flag once;
  static bool ok = false;
  // Callers that arrive during the first call wait for it, so they read the final ok. A failure is
  // remembered too and not retried.
  std::call_once(once, [] {
    ok = FcInit() == FcTrue;
    if (ok) std::atexit(FcFini);
  });
  return ok;
}

namespace {

// Em size used when lfHeight is zero.
constexpr int kDefaultEmPixels = 12;

// The code points of a UTF-16 text; unpaired surrogates become U+FFFD.
std::vector<char32_t> CodePoints(std::u16string_view text) {
  std::vector<char32_t> points;
  points.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The
      // extra increment then skips the low half.
      points.push_back(0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // Reached by a low surrogate with no high one before it, and by a high one at the end of the
      // text or before anything but a low one.
      points.push_back(0xFFFD);
    } else {
      points.push_back(c);
    }
  }
  return points;
}

// Splits at CR LF, CR or LF, as DrawText breaks lines.
std::vector<std::u16string_view> Lines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines.push_back(text.substr(start, i - start));
    // Steps over the LF of a CR LF pair, which would otherwise add an empty line.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // The rest is added even when empty, so there is at least one line: "a\r\nb\n" gives "a", "b"
  // and "", and an empty text gives one empty line.
  lines.push_back(text.substr(start));
  return lines;
}

std::u16string FaceName(const LOGFONTW& font) {
  // The search stops at LF_FACESIZE, so a name that fills the array without a terminator is still
  // read within bounds.
  const WCHAR* end = std::find(font.lfFaceName, font.lfFaceName + LF_FACESIZE, u'\0');
  return std::u16string(font.lfFaceName, end);
}

bool MatchFontFile(const LOGFONTW& font, std::string* path, int* index, std::string* error) {
  if (!InitFontconfig()) {
    *error = "fontconfig cannot be initialised";
    return false;
  }
  std::u16string name = FaceName(font);
  if (name.empty()) name = u"Arial";
  FcPattern* pattern = FcPatternCreate();
  const std::string family = ToUtf8(name);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  const int weight = font.lfWeight > 0 ? font.lfWeight : FW_NORMAL;
  // LOGFONT weights run on the OpenType scale and fontconfig has its own: 400 becomes 80 and 700
  // becomes 200.
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, font.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // FcFontMatch expects both substitutions to have run: the first applies the configured aliases
  // and rules, the second fills in properties still unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  FcChar8* file = nullptr;
  // The file string belongs to the match, so it is copied into path before the match is destroyed.
  if (!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
    if (match) FcPatternDestroy(match);
    *error = "no font file matches the face \"" + family + "\"";
    return false;
  }
  *path = reinterpret_cast<const char*>(file);
  *index = 0;
  // A match without an index leaves the 0 set above, the first face in the file.
  FcPatternGetInteger(match, FC_INDEX, 0, index);
  FcPatternDestroy(match);
  return true;
}

// Sizes the face by the LOGFONT convention: a positive height is the whole cell, a negative one
// the em, zero the default em. FreeType takes 26.6 fixed point, so -16 requests 16 * 64 = 1024.
FT_Error SetSize(FT_Face face, LONG height) {
  FT_Size_RequestRec request{};
  if (height > 0) {
    request.type = FT_SIZE_REQUEST_TYPE_CELL;
    request.height = static_cast<FT_Long>(height) * 64;
  } else {
    request.type = FT_SIZE_REQUEST_TYPE_NOMINAL;
    // Widening before the negation matters for the lowest LONG, whose negative does not fit in a
    // LONG.
    request.height = static_cast<FT_Long>(height < 0 ? -static_cast<int64_t>(height) : kDefaultEmPixels) * 64;
  }
  return FT_Request_Size(face, &request);
}

// Rounds 26.6 fixed point to the nearest pixel, halves upward: 100 (1.56 pixels) gives 132 >> 6 =
// 2, and 95 (1.48) gives 127 >> 6 = 1.
int Round26Dot6(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

// GDI's ascent and descent: the OS/2 table's winAscent and winDescent,
// scaled and rounded up to whole pixels as FreeType rounds its own.
void WindowsMetrics(FT_Face face, int* ascent, int* descent) {
  const FT_Size_Metrics& metrics = face->size->metrics;
  *ascent = Round26Dot6(metrics.ascender);
  *descent = Round26Dot6(-metrics.descender);
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // Without a usable OS/2 table the rounded FreeType metrics set above stand. Version 0xFFFF is
  // FreeType's mark for a missing table, and two zero values would give lines no height.
  if (!os2 || os2->version == 0xFFFF || os2->usWinAscent + os2->usWinDescent == 0) return;
  auto pixels = [&](FT_UShort units) {
    // y_scale takes design units to 26.6 pixels, and adding 63 rounds up: 833 (13.02 pixels) gives
    // 896 >> 6 = 14.
    const FT_Pos scaled = FT_MulFix(units, metrics.y_scale);
    return static_cast<int>((scaled + 63) >> 6);
  };
  *ascent = pixels(os2->usWinAscent);
  *descent = pixels(os2->usWinDescent);
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(const LOGFONTW& font, std::string* error) {
  std::string ignored;
  // Gives the code below a string to write to, so it needs no null check when the caller wants no
  // message.
  if (!error) error = &ignored;
  std::string path;
  int index = 0;
  if (!MatchFontFile(font, &path, &index, error)) return nullptr;
  // Impl owns the library and the face from here on, so each early return below releases whatever
  // has been opened.
  auto impl = std::make_unique<Impl>();
  if (FT_Init_FreeType(&impl->library) != 0) {
    *error = "FreeType cannot be initialised";
    return nullptr;
  }
  if (FT_New_Face(impl->library, path.c_str(), index, &impl->face) != 0) {
    *error = "FreeType cannot open the font file " + path;
    return nullptr;
  }
  if (SetSize(impl->face, font.lfHeight) != 0) {
    *error = "the font " + path + " has no size " + std::to_string(font.lfHeight);
    return nullptr;
  }
  const FT_Size_Metrics& metrics = impl->face->size->metrics;
  // y_scale is 16.16 fixed point yielding 26.6 pixels; dividing by both factors leaves plain
  // pixels per design unit.
  const double scale = static_cast<double>(metrics.y_scale) / 65536.0 / 64.0;
  // The font gives a negative position for a line below the baseline, hence the sign change. A
  // position of -217 in a 2048-unit em at 16 pixels is 1.7, rounded to 2. The minimum of 1 keeps
  // the line off the baseline at small sizes.
  impl->underlinePosition = std::max(1, static_cast<int>(std::lround(-impl->face->underline_position * scale)));
  impl->underlineThickness = std::max(1, static_cast<int>(std::lround(impl->face->underline_thickness * scale)));
  std::unique_ptr<FontFace> result(new FontFace(std::move(impl)));
  WindowsMetrics(result->m_impl->face, &result->m_ascent, &result->m_descent);
  result->m_underline = font.lfUnderline != 0;
  result->m_path = path;
  // Height and weight go in as requested, so two weights that fontconfig answers with the same
  // file still get different keys.
  result->m_key = path + "#" + std::to_string(index) + "@" + std::to_string(font.lfHeight) + "/" +
                  std::to_string(font.lfWeight) + (font.lfItalic ? "i" : "");
  return result;
}

FontFace::FontFace(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
FontFace::~FontFace() = default;

int FontFace::Advance(char32_t character) const {
  std::lock_guard lock(m_impl->glyphSlot);
  if (auto known = m_impl->advances.find(character); known != m_impl->advances.end()) return known->second;
  FT_Face owner = m_impl->FaceFor(character);
  // Takes the advance from whichever face supplies the character. A glyph that fails to load
  // counts as 0 wide, and that 0 is cached as well, so the load is not tried again.
  const int advance = FT_Load_Char(owner, character, FT_LOAD_DEFAULT) != 0 ? 0 : Round26Dot6(owner->glyph->advance.x);
  m_impl->advances.emplace(character, advance);
  return advance;
}

// Adds up whole-pixel advances without kerning, so a line is exactly the sum of its characters.
int FontFace::LineWidth(std::u16string_view line) const {
  int width = 0;
  for (char32_t point : CodePoints(line)) width += Advance(point);
  return width;
}

bool FontFace::RenderMonoGlyph(char32_t character, MonoGlyph* out) const {
  std::lock_guard lock(m_impl->glyphSlot);
  // The advance comes from the same load as Measure's, so a run of glyph
  // images is exactly as wide as the measured text.
  if (FT_Load_Char(m_impl->face, character, FT_LOAD_DEFAULT) != 0) return false;
  out->advance = Round26Dot6(m_impl->face->glyph->advance.x);
  // This load overwrites the glyph slot, which is why the advance was read first.
  if (FT_Load_Char(m_impl->face, character, FT_LOAD_RENDER | FT_LOAD_MONOCHROME) != 0) return false;
  const FT_GlyphSlot glyph = m_impl->face->glyph;
  const FT_Bitmap& bitmap = glyph->bitmap;
  out->width = static_cast<int>(bitmap.width);
  out->rows = static_cast<int>(bitmap.rows);
  out->left = glyph->bitmap_left;
  out->top = glyph->bitmap_top;
  // One bit per pixel, padded to a whole byte: a width of 10 takes 2 bytes. FreeType's own rows
  // may be longer, so they are copied one by one using its pitch.
  const int rowBytes = (out->width + 7) / 8;
  out->bits.assign(static_cast<size_t>(rowBytes) * out->rows, 0);
  // A bitmap that is not one bit deep is accepted only if it has no pixels, as a blank glyph may;
  // its advance is still valid.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return out->bits.empty();
  for (int row = 0; row < out->rows; ++row)
    std::copy_n(bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, rowBytes,
                out->bits.begin() + static_cast<ptrdiff_t>(row) * rowBytes);
  return true;
}

namespace {

// Collects FreeType's outline segments as flattened contours, scaled from
// design units to em units.
struct OutlineSink {
  GlyphOutline* out;
  double scale;      // em per design unit
  double deviation;  // em
  // FreeType's callbacks pass only the new points, so the curve code takes its starting point from
  // here.
  GlyphOutline::Point pen{0, 0};

  GlyphOutline::Point At(const FT_Vector* v) const { return {v->x * scale, v->y * scale}; }
  void Add(GlyphOutline::Point p) {
    // Needs a contour to append to, which MoveTo opens at the start of each one.
    out->contours.back().push_back(p);
    pen = p;
  }
  // Uniform pieces whose chords stay within the deviation: a curve's
  // distance from its chord shrinks with the square of the piece count.
  int Pieces(double secondDifference, double factor) const {
    // With a second difference of 1, a factor of 0.25 and a deviation of 0.05, sqrt(5) = 2.24
    // gives 3 pieces. A straight curve gives 0, raised to 1 so that its end point is still added;
    // 64 bounds the work for tiny deviations.
    const double n = std::ceil(std::sqrt(factor * secondDifference / deviation));
    return std::clamp(static_cast<int>(n), 1, 64);
  }
  void Conic(GlyphOutline::Point c, GlyphOutline::Point to) {
    const GlyphOutline::Point p0 = pen;
    // A quadratic's midpoint lies a quarter of its second difference from the chord, hence 0.25.
    const int n = Pieces(std::hypot(p0.x - 2 * c.x + to.x, p0.y - 2 * c.y + to.y), 0.25);
    // Starts at 1 because the pen's point is already in the contour. The last step has t = 1 and u
    // = 0, so it lands exactly on the end point, which TidyContours' equality test depends on.
    for (int i = 1; i <= n; ++i) {
      const double t = double(i) / n, u = 1 - t;
      Add({u * u * p0.x + 2 * u * t * c.x + t * t * to.x, u * u * p0.y + 2 * u * t * c.y + t * t * to.y});
    }
  }
  void Cubic(GlyphOutline::Point c1, GlyphOutline::Point c2, GlyphOutline::Point to) {
    const GlyphOutline::Point p0 = pen;
    const double d = std::max(std::hypot(p0.x - 2 * c1.x + c2.x, p0.y - 2 * c1.y + c2.y),
                              std::hypot(c1.x - 2 * c2.x + to.x, c1.y - 2 * c2.y + to.y));
    // A cubic's second derivative is at most 6 times the larger second difference d, and chord
    // error is at most an eighth of it over the squared piece count: 6 / 8 = 0.75.
    const int n = Pieces(d, 0.75);
    for (int i = 1; i <= n; ++i) {
      const double t = double(i) / n, u = 1 - t;
      const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, e = t * t * t;
      Add({a * p0.x + b * c1.x + c * c2.x + e * to.x, a * p0.y + b * c1.y + c * c2.y + e * to.y});
    }
  }
};

// The four callbacks below receive the sink through FreeType's user pointer. Returning 0 tells the
// decomposition to carry on; another value would stop it.
int MoveTo(const FT_Vector* to, void* user) {
  auto* sink = static_cast<OutlineSink*>(user);
  sink->out->contours.emplace_back();
  sink->Add(sink->At(to));
  return 0;
}
int LineTo(const FT_Vector* to, void* user) {
  auto* sink = static_cast<OutlineSink*>(user);
  sink->Add(sink->At(to));
  return 0;
}
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* sink = static_cast<OutlineSink*>(user);
  sink->Conic(sink->At(control), sink->At(to));
  return 0;
}
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* sink = static_cast<OutlineSink*>(user);
  sink->Cubic(sink->At(c1), sink->At(c2), sink->At(to));
  return 0;
}

// Drops the closing point that repeats the start and contours that enclose
// nothing.
void TidyContours(std::vector<std::vector<GlyphOutline::Point>>& contours) {
  for (auto& contour : contours) {
    // Exact comparison of doubles works here, as a closing point comes from the same integer
    // coordinates and scale as the start.
    if (contour.size() > 1 && contour.front().x == contour.back().x && contour.front().y == contour.back().y)
      contour.pop_back();
  }
  std::erase_if(contours, [](const auto& contour) { return contour.size() < 3; });
}

}  // namespace

// Works on unscaled, unhinted outlines, so the result is in em units and independent of the face's
// pixel size.
bool FontFace::OutlineGlyph(char32_t character, double deviation, GlyphOutline* out) const {
  std::lock_guard lock(m_impl->glyphSlot);
  FT_Face face = m_impl->face;
  out->contours.clear();
  if (FT_Load_Char(face, character, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) return false;
  const FT_GlyphSlot glyph = face->glyph;
  const double scale = 1.0 / face->units_per_EM;
  // Without scaling the metrics are in design units too: 1139 in a 2048-unit em is 0.556.
  out->advance = glyph->metrics.horiAdvance * scale;
  // A glyph in another format has no contours to give, but its advance is set, so this counts as
  // success.
  if (glyph->format != FT_GLYPH_FORMAT_OUTLINE) return true;
  // A deviation of zero or less would break the division in Pieces; one design unit replaces it.
  OutlineSink sink{out, scale, deviation > 0 ? deviation : scale};
  const FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
  if (FT_Outline_Decompose(&glyph->outline, &funcs, &sink) != 0) return false;
  TidyContours(out->contours);
  // TrueType draws outer contours clockwise; the outline is handed out
  // with outer contours counter-clockwise.
  if (FT_Outline_Get_Orientation(&glyph->outline) == FT_ORIENTATION_TRUETYPE)
    for (auto& contour : out->contours) std::reverse(contour.begin(), contour.end());
  return true;
}

namespace {

// Compares field by field and the name only up to its terminator, so leftover characters behind
// the name do not make equal fonts differ.
bool SameFont(const LOGFONTW& a, const LOGFONTW& b) {
  return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
         a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
         a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
         a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
         a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
         FaceName(a) == FaceName(b);
}

}  // namespace

std::shared_ptr<const FontFace> FontFace::Shared(const LOGFONTW& font, std::string* error) {
  // Most recently used first; a few dozen faces cover any import, and a
  // face dropped here lives on with the callers that hold it.
  constexpr size_t kCachedFaces = 32;
  static std::mutex mutex;
  static std::list<std::pair<LOGFONTW, std::shared_ptr<const FontFace>>> cache;
  // Held across Open as well, so two threads asking for the same new font do not both load it.
  std::lock_guard lock(mutex);
  for (auto it = cache.begin(); it != cache.end(); ++it) {
    if (!SameFont(it->first, font)) continue;
    // Splicing relinks the list node in place, so the entry moves to the front without being
    // copied.
    cache.splice(cache.begin(), cache, it);
    return cache.front().second;
  }
  std::shared_ptr<const FontFace> face = Open(font, error);
  // Failures are not stored; the next request for that font tries again.
  if (!face) return nullptr;
  cache.emplace_front(font, face);
  if (cache.size() > kCachedFaces) cache.pop_back();
  return face;
}

// Builds a path in pixels with y growing downward from the top of the first line: first a
// rectangle around the text, then every glyph contour as a closed figure.
bool FontFace::OutlineText(std::u16string_view text, TextPath* out) const {
  out->points.clear();
  out->types.clear();
  // Measure, OutlineGlyph and Advance lock again on this thread, which the recursive mutex
  // permits.
  std::lock_guard lock(m_impl->glyphSlot);
  FT_Face face = m_impl->face;
  const FT_Size_Metrics& metrics = face->size->metrics;
  // Pixels per em: the unhinted outline scaled as the face was sized.
  const double xScale = static_cast<double>(metrics.x_scale) / 65536.0 / 64.0 * face->units_per_EM;
  const double yScale = static_cast<double>(metrics.y_scale) / 65536.0 / 64.0 * face->units_per_EM;
  constexpr double kDeviationPixels = 0.2;
  // Converts the pixel tolerance to em units: at 16 pixels per em, 0.2 becomes 0.0125. The floor
  // of 1 limits the tolerance to 0.2 em at very small sizes.
  const double deviation = kDeviationPixels / std::max(1.0, yScale);

  const TextExtent extent = Measure(text);
  const float right = static_cast<float>(extent.width);
  // Empty text measures as nothing, so the rectangle is kept at least one line high.
  const float bottom = static_cast<float>(std::max(extent.height, Height()));
  out->points = {{0, 0}, {right, 0}, {right, bottom}, {0, bottom}};
  out->types = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};

  GlyphOutline glyph;
  int baseline = m_ascent;
  for (auto line : Lines(text)) {
    int pen = 0;
    for (char32_t point : CodePoints(line)) {
      if (!OutlineGlyph(point, deviation, &glyph)) {
        // Clears what was gathered so far, so that a failure leaves no partial path.
        out->points.clear();
        out->types.clear();
        return false;
      }
      for (const auto& contour : glyph.contours) {
        for (size_t i = 0; i < contour.size(); ++i) {
          // Outline y grows upward from the baseline and the path's grows downward, hence the
          // subtraction.
          out->points.push_back({static_cast<float>(pen + contour[i].x * xScale),
                                 static_cast<float>(baseline - contour[i].y * yScale)});
          // TidyContours leaves at least three points in a contour, so the opening point and the
          // closing one are never the same.
          out->types.push_back(i == 0 ? PT_MOVETO : i + 1 == contour.size() ? PT_LINETO | PT_CLOSEFIGURE : PT_LINETO);
        }
      }
      // Moves by the rounded advance that Measure adds up, not by the outline's own, so the glyphs
      // keep to the rectangle's width.
      pen += Advance(point);
    }
    baseline += Height();
  }
  return true;
}

TextExtent FontFace::Measure(std::u16string_view text) const {
  TextExtent extent;
  if (text.empty()) return extent;
  std::lock_guard lock(m_impl->glyphSlot);
  const auto lines = Lines(text);
  for (auto line : lines) extent.width = std::max(extent.width, LineWidth(line));
  // A trailing line break counts as one more line: "a\n" is two lines high.
  extent.height = static_cast<int>(lines.size()) * Height();
  return extent;
}

namespace {

// The file and face index of an installed scalable face that has the
// character; false when fontconfig knows none.
bool FindFaceWithCharacter(char32_t character, std::string* path, int* index) {
  if (!InitFontconfig()) return false;
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, character);
  FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  // The pattern holds its own reference to the set, so this one has to be released as well.
  FcCharSetDestroy(wanted);
  if (!match) return false;
  FcCharSet* has = nullptr;
  FcChar8* file = nullptr;
  // The best match need not have the character when no face does.
  const bool found = FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
                     FcCharSetHasChar(has, character) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
  if (found) {
    *path = reinterpret_cast<const char*>(file);
    *index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, index);
  }
  FcPatternDestroy(match);
  return found;
}

}  // namespace

FT_Face FontFace::Impl::FaceFor(char32_t character) const {
  // Glyph index 0 is the missing-glyph box, so any other index means this face can draw the
  // character itself.
  if (FT_Get_Char_Index(face, character) != 0) return face;
  if (auto known = fallbackFor.find(character); known != fallbackFor.end()) return known->second;
  FT_Face chosen = face;
  std::string path;
  int index = 0;
  if (FindFaceWithCharacter(character, &path, &index)) {
    const std::string key = path + "#" + std::to_string(index);
    // Substitutes are shared by file and index, so many characters from one font open it once.
    if (auto open = fallbackFaces.find(key); open != fallbackFaces.end()) {
      chosen = open->second;
    } else {
      FT_Face other = nullptr;
      if (FT_New_Face(library, path.c_str(), index, &other) == 0) {
        FT_Size_RequestRec request{};
        request.type = FT_SIZE_REQUEST_TYPE_NOMINAL;
        // Asks for the main face's pixels per em, so that substituted characters match the size of
        // their neighbours.
        request.height = static_cast<FT_Long>(face->size->metrics.y_ppem) * 64;
        if (FT_Request_Size(other, &request) == 0) {
          fallbackFaces.emplace(key, other);
          chosen = other;
        } else {
          // A face that cannot take the size is closed here, since it has not entered the map that
          // would release it.
          FT_Done_Face(other);
        }
      }
    }
    // fontconfig's answer is checked against the opened face's own character map; without the
    // character there, the main face's box is used.
    if (FT_Get_Char_Index(chosen, character) == 0) chosen = face;
  }
  // Recorded even when nothing was found, so the costly fontconfig search runs once for each
  // character.
  fallbackFor.emplace(character, chosen);
  return chosen;
}

const FontFace::Impl::Glyph* FontFace::Impl::Rendered(char32_t character, Glyph& scratch) const {
  auto& cache = glyphs;
  if (auto known = cache.find(character); known != cache.end()) return &known->second;
  FT_Face owner = FaceFor(character);
  if (FT_Load_Char(owner, character, FT_LOAD_RENDER) != 0) return nullptr;
  const FT_GlyphSlot slot = owner->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  scratch.left = slot->bitmap_left;
  scratch.top = slot->bitmap_top;
  scratch.advance = Round26Dot6(slot->advance.x);
  // Other pixel formats are stored as 0 by 0, so nothing is drawn for them but the advance still
  // moves the pen.
  const bool grey = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
  scratch.width = grey ? static_cast<int>(bitmap.width) : 0;
  scratch.rows = grey ? static_cast<int>(bitmap.rows) : 0;
  scratch.coverage.resize(static_cast<size_t>(scratch.width) * scratch.rows);
  for (int row = 0; row < scratch.rows; ++row)
    std::copy_n(bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, scratch.width,
                scratch.coverage.begin() + static_cast<ptrdiff_t>(row) * scratch.width);
  // The caller must finish with this result before passing the same scratch again, since the next
  // render may overwrite it.
  if (cache.size() >= kMaxCachedGlyphs) return &scratch;
  // Map elements stay in place when the table grows, so the returned pointer survives later
  // insertions.
  return &cache.emplace(character, std::move(scratch)).first->second;
}

// Adds one line's coverage to the mask, one byte per pixel with width as the row stride. The
// caller must hold glyphSlot, because Rendered uses the slot and the caches.
void FontFace::DrawLine(std::u16string_view line, uint8_t* mask, int width, int height, int x,
                        int baseline) const {
  const int startX = x;
  Impl::Glyph scratch;
  for (char32_t point : CodePoints(line)) {
    const Impl::Glyph* glyph = m_impl->Rendered(point, scratch);
    if (!glyph) continue;
    const int left = x + glyph->left;
    // Clips columns to the mask: a 10-wide glyph at left = -3 draws columns 3 to 9. One wholly
    // outside gets an empty range.
    const int firstCol = std::max(0, -left), lastCol = std::min(glyph->width, width - left);
    for (int row = 0; row < glyph->rows; ++row) {
      const int py = baseline - glyph->top + row;
      if (py < 0 || py >= height) continue;
      const uint8_t* from = glyph->coverage.data() + static_cast<size_t>(row) * glyph->width;
      // Offset by left, so the same col indexes both the glyph row and the mask row.
      uint8_t* to = mask + static_cast<size_t>(py) * width + left;
      for (int col = firstCol; col < lastCol; ++col) {
        // Neighbouring glyphs may overlap, so coverage is added and capped: 200 + 100 becomes 255
        // instead of wrapping to 44.
        const int value = to[col] + from[col];
        to[col] = static_cast<uint8_t>(value > 255 ? 255 : value);
      }
    }
    x += glyph->advance;
  }
  if (!m_underline) return;
  for (int t = 0; t < m_impl->underlineThickness; ++t) {
    const int py = baseline + m_impl->underlinePosition + t;
    if (py < 0 || py >= height) continue;
    // Runs from the line's start to the pen's final position as one solid bar, so spaces are
    // underlined too.
    for (int px = std::max(startX, 0); px < std::min(x, width); ++px) mask[py * width + px] = 255;
  }
}

void FontFace::Draw(std::u16string_view text, uint8_t* mask, int width, int height, int x,
                    int y) const {
  // What the mask already holds is kept and added to, so a caller wanting only this text must pass
  // it zeroed.
  if (!mask || width <= 0 || height <= 0) return;
  std::lock_guard lock(m_impl->glyphSlot);
  int top = y;
  for (auto line : Lines(text)) {
    // y is the top of the text; adding the ascent gives the baseline that glyph positions are
    // measured from.
    DrawLine(line, mask, width, height, x, top + m_ascent);
    top += Height();
  }
}

}  // namespace ks::gdi
