#include "platform/gdi/font_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/base/wstr.h"

namespace ks::gdi {

struct FontFace::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int underlinePosition = 0;   // pixels below the baseline
  int underlineThickness = 1;  // pixels
  ~Impl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

namespace {

constexpr int kDefaultEmPixels = 12;

// fontconfig keeps one process-wide configuration; FcInit is idempotent
// but not safe to race. It is released at exit so that the process ends
// with no memory left behind.
bool InitFontconfig() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] {
    ok = FcInit() == FcTrue;
    if (ok) std::atexit(FcFini);
  });
  return ok;
}

// The code points of a UTF-16 text; unpaired surrogates become U+FFFD.
std::vector<char32_t> CodePoints(std::u16string_view text) {
  std::vector<char32_t> points;
  points.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      points.push_back(0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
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
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::u16string FaceName(const LOGFONTW& font) {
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
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, font.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
    if (match) FcPatternDestroy(match);
    *error = "no font file matches the face \"" + family + "\"";
    return false;
  }
  *path = reinterpret_cast<const char*>(file);
  *index = 0;
  FcPatternGetInteger(match, FC_INDEX, 0, index);
  FcPatternDestroy(match);
  return true;
}

FT_Error SetSize(FT_Face face, LONG height) {
  FT_Size_RequestRec request{};
  if (height > 0) {
    request.type = FT_SIZE_REQUEST_TYPE_CELL;
    request.height = static_cast<FT_Long>(height) * 64;
  } else {
    request.type = FT_SIZE_REQUEST_TYPE_NOMINAL;
    request.height = static_cast<FT_Long>(height < 0 ? -static_cast<int64_t>(height) : kDefaultEmPixels) * 64;
  }
  return FT_Request_Size(face, &request);
}

int Round26Dot6(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(const LOGFONTW& font, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  std::string path;
  int index = 0;
  if (!MatchFontFile(font, &path, &index, error)) return nullptr;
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
  const double scale = static_cast<double>(metrics.y_scale) / 65536.0 / 64.0;
  impl->underlinePosition = std::max(1, static_cast<int>(std::lround(-impl->face->underline_position * scale)));
  impl->underlineThickness = std::max(1, static_cast<int>(std::lround(impl->face->underline_thickness * scale)));
  std::unique_ptr<FontFace> result(new FontFace(std::move(impl)));
  result->m_ascent = Round26Dot6(metrics.ascender);
  result->m_descent = Round26Dot6(-metrics.descender);
  result->m_underline = font.lfUnderline != 0;
  result->m_path = path;
  return result;
}

FontFace::FontFace(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

FontFace::~FontFace() = default;

int FontFace::LineWidth(std::u16string_view line) const {
  int width = 0;
  for (char32_t point : CodePoints(line)) {
    if (FT_Load_Char(m_impl->face, point, FT_LOAD_DEFAULT) != 0) continue;
    width += Round26Dot6(m_impl->face->glyph->advance.x);
  }
  return width;
}

TextExtent FontFace::Measure(std::u16string_view text) const {
  TextExtent extent;
  if (text.empty()) return extent;
  const auto lines = Lines(text);
  for (auto line : lines) extent.width = std::max(extent.width, LineWidth(line));
  extent.height = static_cast<int>(lines.size()) * Height();
  return extent;
}

void FontFace::DrawLine(std::u16string_view line, uint8_t* mask, int width, int height, int x,
                        int baseline) const {
  const int startX = x;
  for (char32_t point : CodePoints(line)) {
    if (FT_Load_Char(m_impl->face, point, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot glyph = m_impl->face->glyph;
    const FT_Bitmap& bitmap = glyph->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      const int py = baseline - glyph->bitmap_top + static_cast<int>(row);
      if (py < 0 || py >= height) continue;
      for (unsigned col = 0; col < bitmap.width; ++col) {
        const int px = x + glyph->bitmap_left + static_cast<int>(col);
        if (px < 0 || px >= width) continue;
        const int value = mask[py * width + px] + bitmap.buffer[row * bitmap.pitch + col];
        mask[py * width + px] = static_cast<uint8_t>(std::min(value, 255));
      }
    }
    x += Round26Dot6(glyph->advance.x);
  }
  if (!m_underline) return;
  for (int t = 0; t < m_impl->underlineThickness; ++t) {
    const int py = baseline + m_impl->underlinePosition + t;
    if (py < 0 || py >= height) continue;
    for (int px = std::max(startX, 0); px < std::min(x, width); ++px) mask[py * width + px] = 255;
  }
}

void FontFace::Draw(std::u16string_view text, uint8_t* mask, int width, int height, int x,
                    int y) const {
  if (!mask || width <= 0 || height <= 0) return;
  int top = y;
  for (auto line : Lines(text)) {
    DrawLine(line, mask, width, height, x, top + m_ascent);
    top += Height();
  }
}

}  // namespace ks::gdi
