// FontFace: a screen font described by a LOGFONTW, found through fontconfig
// and rasterised with FreeType. It measures text the way GDI's DrawText does
// in calculate-rectangle mode (lines split at CR, LF or CR LF; width of the
// widest line; height = lines x cell height) and draws text into an 8-bit
// coverage mask, so callers can build label bitmaps and bitmap fonts
// without a window system.
//
//   LOGFONTW lf{}; lf.lfHeight = 14; lf.lfWeight = 700;
//   std::u16string_view face = u"Arial";
//   std::copy(face.begin(), face.end(), lf.lfFaceName);
//   std::string error;
//   auto font = ks::gdi::FontFace::Open(lf, &error);   // null + error text on failure
//   ks::gdi::TextExtent e = font->Measure(u"Line 1\r\nLine 2");
//
// Heights follow LOGFONTW: negative = character (em) height in pixels,
// positive = cell height (ascent + descent), 0 = a 12-pixel em.
// "Arial" is matched to a metric-compatible font such as Liberation Sans.
// A character the face lacks is measured and drawn from another installed
// face that fontconfig finds with it, at the same em size (outlines and
// monochrome glyphs keep the face's own missing-glyph box).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

constexpr int LF_FACESIZE = 32;

// Point types of a path (GetPath): a figure starts with PT_MOVETO, goes on
// with PT_LINETO (or PT_BEZIERTO before flattening), and its last point may
// carry PT_CLOSEFIGURE, which closes the figure back to its start.
constexpr BYTE PT_CLOSEFIGURE = 0x01;
constexpr BYTE PT_LINETO = 0x02;
constexpr BYTE PT_BEZIERTO = 0x04;
constexpr BYTE PT_MOVETO = 0x06;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;

// The logical font of GDI, with its Windows layout (92 bytes).
struct LOGFONTW {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};
static_assert(sizeof(LOGFONTW) == 92);

namespace ks::gdi {

struct TextExtent {
  int width = 0;
  int height = 0;
};

// One glyph as a 1-bit image: rows top-down, (width + 7) / 8 bytes a row,
// the most significant bit leftmost. `left` and `top` place the image's
// top-left corner from the pen position on the baseline (y up); `advance`
// is the pen step in whole pixels, the same step Measure adds.
struct MonoGlyph {
  int width = 0;
  int rows = 0;
  int left = 0;
  int top = 0;
  int advance = 0;
  std::vector<uint8_t> bits;
};

// One glyph's outline in em units (the em square is 1.0, y up): closed
// contours (the first point is not repeated at the end), outer contours
// counter-clockwise and holes clockwise, curves flattened to lines.
struct GlyphOutline {
  struct Point {
    double x;
    double y;
  };
  std::vector<std::vector<Point>> contours;
  double advance = 0.0;
};

// The flattened path of a text, as GDI records DrawTextW between BeginPath
// and EndPath in opaque background mode and hands it out after FlattenPath:
// first the text's cell rectangle as a closed four-point figure (left top,
// right top, right bottom, left bottom), then one closed figure per glyph
// contour. Coordinates are pixels, y downward, the cell's top-left corner
// at (0, 0) and the first line's baseline at the ascent; the pen moves by
// the whole-pixel advances that Measure adds (no kerning). Points are
// floats, so small text keeps its shape.
struct TextPath {
  struct Point {
    float x;
    float y;
  };
  std::vector<Point> points;
  std::vector<BYTE> types;  // PT_MOVETO, PT_LINETO, PT_CLOSEFIGURE
};

class FontFace {
 public:
  // Null with a reason in `error` when no font file matches or FreeType
  // cannot open it.
  static std::unique_ptr<FontFace> Open(const LOGFONTW& font, std::string* error);
  // The process's face for a logical font, opened on first use and kept
  // in a small cache (equal LOGFONTW values share one face). The face
  // stays valid while the caller holds it, even after the cache drops it.
  static std::shared_ptr<const FontFace> Shared(const LOGFONTW& font, std::string* error);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Ascent and descent in whole pixels, from the OS/2 table's winAscent and
  // winDescent at this size as GDI's text metrics give them (the
  // horizontal header's values for fonts without that table).
  int Ascent() const { return m_ascent; }
  int Descent() const { return m_descent; }
  // Cell height of one line (ascent + descent).
  int Height() const { return m_ascent + m_descent; }
  const std::string& FilePath() const { return m_path; }

  TextExtent Measure(std::u16string_view text) const;
  // Draws the text with its top-left corner at (x, y) of a mask of
  // width x height bytes, rows top-down; coverage is added and saturates
  // at 255. Pixels outside the mask are clipped.
  void Draw(std::u16string_view text, uint8_t* mask, int width, int height, int x, int y) const;

  // The glyph of a character at this font's size; false when FreeType
  // cannot load it (a character the font lacks gives its missing-glyph
  // image, as Measure counts it).
  bool RenderMonoGlyph(char32_t character, MonoGlyph* out) const;
  // The unhinted outline of a character, each curve split until no chord
  // lies further than `deviation` em from it (0: one design unit).
  bool OutlineGlyph(char32_t character, double deviation, GlyphOutline* out) const;
  // The text's path (see TextPath), its lines split as Measure splits
  // them and stacked one cell height apart. Curves are flattened until no
  // chord lies further than a fifth of a pixel from its curve. False with
  // `out` empty when a glyph cannot be loaded. Calls on one face from
  // several threads take turns; each call fills only its own `out`.
  bool OutlineText(std::u16string_view text, TextPath* out) const;
  // Names the font file, face and size: equal keys give equal glyphs.
  const std::string& Key() const { return m_key; }

 private:
  struct Impl;
  explicit FontFace(std::unique_ptr<Impl> impl);
  int LineWidth(std::u16string_view line) const;
  int Advance(char32_t character) const;
  void DrawLine(std::u16string_view line, uint8_t* mask, int width, int height, int x,
                int baseline) const;

  std::unique_ptr<Impl> m_impl;
  int m_ascent = 0;
  int m_descent = 0;
  bool m_underline = false;
  std::string m_path;
  std::string m_key;
};

}  // namespace ks::gdi
