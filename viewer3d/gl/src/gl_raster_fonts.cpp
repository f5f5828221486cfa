/*
 * Serves two tables of fonts, one with fixed sizes and one following the user's face, size and
 * style, from a single static Tables object. A font is opened on first request and then kept, so
 * the getters return borrowed pointers that last until the entry is replaced or cleared. The
 * setters change only the description used for later openings; a user font already open stays as
 * it is until DeleteAll or a replacement. One lock guards the whole state.
 */
#include "viewer3d/gl/gl_raster_fonts.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

constexpr LONG kLightWeight = 300;
constexpr BYTE kTrueTypeOnlyPrecision = 7;  // OUT_TT_ONLY_PRECIS
constexpr BYTE kStrokeClipPrecision = 2;    // CLIP_STROKE_PRECIS
constexpr BYTE kSwissFamily = 0x20;         // FF_SWISS

struct Tables {
  // Recursive because CreateAll holds it while calling the getters, and GetUserFont holds it while
  // UserFontDescription takes it again. A plain mutex would deadlock there.
  std::recursive_mutex lock;
  std::unique_ptr<ks::gdi::FontFace> fixed[GL_RasterFonts::kCount];
  std::unique_ptr<ks::gdi::FontFace> user[GL_RasterFonts::kCount];
  bool created = false;
  ks::wstring faceName = u"Arial";
  uint16_t baseSize = 10;
  bool bold = false;
  bool italic = false;
};

Tables& TheTables() {
  static Tables tables;
  return tables;
}

bool InRange(int index) { return index >= 0 && index < GL_RasterFonts::kCount; }

LOGFONTW Describe(ks::wstring_view face, LONG height, LONG weight, bool italic) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfItalic = italic ? 1 : 0;
  font.lfOutPrecision = kTrueTypeOnlyPrecision;
  font.lfClipPrecision = kStrokeClipPrecision;
  font.lfPitchAndFamily = kSwissFamily;
  // Cuts the name to leave one character free; the structure was zeroed above, so that last
  // character ends the string.
  const size_t n = std::min<size_t>(face.size(), LF_FACESIZE - 1);
  std::copy(face.begin(), face.begin() + n, font.lfFaceName);
  return font;
}

}  // namespace

LOGFONTW GL_RasterFonts::FixedFontDescription(int index) {
  // A positive height asks GDI for a cell height in pixels: index 0 gives 13, index 3 gives 19.
  return Describe(u"Arial", 13 + 2 * index, kLightWeight, false);
}

LOGFONTW GL_RasterFonts::UserFontDescription(int index, int dotsPerInch) {
  Tables& t = TheTables();
  std::lock_guard guard(t.lock);
  const int points = t.baseSize + 2 * index;
  // Negative means character height rather than cell height. With base size 10 at 96 dots per
  // inch, index 1 is 12 points, and 12 * 96 / 72 gives -16.
  const LONG height = -static_cast<LONG>(std::lround(points * dotsPerInch / 72.0));
  return Describe(t.faceName, height, t.bold ? FW_BOLD : kLightWeight, t.italic);
}

ks::gdi::FontFace* GL_RasterFonts::GetFixedFont(int index) {
  if (!InRange(index)) return nullptr;
  Tables& t = TheTables();
  std::lock_guard guard(t.lock);
  // A null result is not remembered as a failure, so the next request tries to open the font
  // again.
  if (!t.fixed[index]) t.fixed[index] = ks::gdi::FontFace::Open(FixedFontDescription(index), nullptr);
  return t.fixed[index].get();
}

ks::gdi::FontFace* GL_RasterFonts::GetUserFont(int index, HDC) {
  if (!InRange(index)) return nullptr;
  Tables& t = TheTables();
  std::lock_guard guard(t.lock);
  if (!t.user[index]) t.user[index] = ks::gdi::FontFace::Open(UserFontDescription(index, kDotsPerInch), nullptr);
  return t.user[index].get();
}

bool GL_RasterFonts::CreateAll(HDC context) {
  Tables& t = TheTables();
  std::lock_guard guard(t.lock);
  bool all = true;
  for (int i = 0; i < kCount; ++i) {
    // The getter stands before "&& all" so that one failure does not stop the remaining fonts from
    // being opened.
    all = GetFixedFont(i) != nullptr && all;
    all = GetUserFont(i, context) != nullptr && all;
  }
  t.created = true;
  return all;
}

// Takes ownership and destroys the former font, ending pointers handed out for it. A null font
// empties the entry, and the next GetFixedFont opens the standard one again.
void GL_RasterFonts::ReplaceFixedFont(int index, std::unique_ptr<ks::gdi::FontFace> font) {
  if (!InRange(index)) return;
  Tables& t = TheTables();
  std::lock_guard guard(t.lock);
  t.fixed[index] = std::move(font);
}

void GL_RasterFonts::ReplaceUserFont(int index, std::unique_ptr<ks::gdi::FontFace> font) {
  if (!InRange(index)) return;
  Tables& t = TheTables();
  std::lock_guard guard(t.lock);
  t.user[index] = std::move(font);
}

bool GL_RasterFonts::AreCreated() {
  Tables& t = TheTables();
  std::lock_guard guard(t.lock);
  return t.created;
}

// With owned font objects, clearing the entries also releases them, so
// clear and delete-all do the same; both stay for the start-up and
// shut-down sequences that call them.
void GL_RasterFonts::Clear() { DeleteAll(); }

void GL_RasterFonts::DeleteAll() {
  Tables& t = TheTables();
  std::lock_guard guard(t.lock);
  for (auto& f : t.fixed) f.reset();
  for (auto& f : t.user) f.reset();
  t.created = false;
}

void GL_RasterFonts::SetFaceName(ks::wstring_view face) {
  Tables& t = TheTables();
  std::lock_guard guard(t.lock);
  t.faceName = ks::wstring(face.substr(0, LF_FACESIZE - 1));
}

void GL_RasterFonts::SetBaseSize(uint16_t points) {
  Tables& t = TheTables();
  std::lock_guard guard(t.lock);
  t.baseSize = points;
}

void GL_RasterFonts::SetBold(bool bold) {
  Tables& t = TheTables();
  std::lock_guard guard(t.lock);
  t.bold = bold;
}

void GL_RasterFonts::SetItalic(bool italic) {
  Tables& t = TheTables();
  std::lock_guard guard(t.lock);
  t.italic = italic;
}
