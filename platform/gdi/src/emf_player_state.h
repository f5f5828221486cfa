// The state of one metafile playback: the cairo context and the picture's
// placement, the GDI state of the EMF records (emf_player.cpp), the EMF+
// state (emfplus_player.cpp), and what both draw with: colours through the
// hook, clip rectangles kept in device space, DIB pixels (player_pixels.cpp).
#pragma once

#include <cairo.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/emf_player.h"
#include "platform/gdi/emf_reader.h"
#include "platform/gdi/emf_records.h"
#include "platform/gdi/device_path.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/src/pixel_lines.h"
#include "platform/gdi/wmf_reader.h"

namespace ks {

// A clip rectangle as four corners in cairo device space; `exclude` keeps
// what lies outside it.
struct PlayerClip {
  std::array<double, 8> corners{};
  bool exclude = false;
  bool operator==(const PlayerClip&) const = default;
};

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// ---- EMF (and translated WMF) ---------------------------------------------

struct GdiObject {
  enum Kind { kNone, kPen, kBrush, kFont } kind = kNone;
  // pens
  uint32_t penStyle = 0;
  double penWidth = 0;
  std::vector<double> dashes;  // user styles
  // pens and brushes
  uint32_t colour = 0;  // COLORREF
  uint32_t brushStyle = 0;
  uint32_t hatch = 0;
  std::shared_ptr<cairo_surface_t> pattern;  // DIB pattern brushes
  // fonts
  int32_t height = 0, weight = 400, escapement = 0;
  bool italic = false;
  std::u16string face;
};

struct GdiState {
  uint32_t mapMode = emf::kMapText;
  double winOrgX = 0, winOrgY = 0, winExtX = 1, winExtY = 1;
  double vpOrgX = 0, vpOrgY = 0, vpExtX = 1, vpExtY = 1;
  cairo_matrix_t world{1, 0, 0, 1, 0, 0};
  GdiObject pen, brush, font;
  uint32_t textColour = 0, bkColour = 0xFFFFFF, bkMode = 2, polyFill = 1, textAlign = 0;
  double curX = 0, curY = 0;
  std::vector<PlayerClip> clips;
};

// ---- EMF+ ------------------------------------------------------------------

struct PlusObject {
  uint16_t type = 0;
  std::vector<uint8_t> bytes;  // the object's data, joined when continued
  EmfPlusBrush brush;
  EmfPlusPen pen;
  EmfPlusPath path;
  EmfPlusFont font;
  EmfPlusImage image;
  emfplus::StringFormatData format;
};

struct PlusState {
  cairo_matrix_t world{1, 0, 0, 1, 0, 0};
  uint32_t pageUnit = 1;  // display
  double pageScale = 1;
  std::vector<PlayerClip> clips;
};

// A copy of the bytes at `at` as T; false when they do not fit.
template <class T>
bool ReadAt(std::span<const uint8_t> r, size_t at, T& out) {
  if (at > r.size() || r.size() - at < sizeof(T)) return false;
  std::memcpy(&out, r.data() + at, sizeof(T));
  return true;
}

// A font face for text as outlines (player_text.cpp): ascent and descent
// per em. No face: nothing is drawn.
struct PlayerFont {
  std::shared_ptr<const gdi::FontFace> face;
  double ascent = 0.8, descent = 0.2;
};
PlayerFont PlayerFontFor(std::u16string_view face, int weight, bool italic);
// The line's advance in ems.
double PlayerLineAdvance(const PlayerFont& font, std::u16string_view line);
// Appends the line's glyph outlines to a path (gdi::CairoPath or
// gdi::DevicePath): its baseline from (x, y) to the right, `em` user units
// to the em, y down.
template <class Path>
void PlayerAppendLine(Path& path, const PlayerFont& font, std::u16string_view line, double x, double y, double em) {
  if (!font.face) return;
  gdi::GlyphOutline g;
  for (char16_t c : line) {
    if (!font.face->OutlineGlyph(c, 0.002, &g)) continue;
    for (const auto& contour : g.contours) {
      if (contour.empty()) continue;
      path.MoveTo(x + contour[0].x * em, y - contour[0].y * em);
      for (size_t k = 1; k < contour.size(); ++k) path.LineTo(x + contour[k].x * em, y - contour[k].y * em);
      path.Close();
    }
    x += g.advance * em;
  }
}

// Sets the matrix when cairo can use it, else one that draws nowhere.
void SetMatrixSafely(cairo_t* cr, const cairo_matrix_t& m);

class EmfPlayerState {
 public:
  EmfPlayerState(EmfPlayer& owner, cairo_t* cr, const MetafileDoc& doc, const MetafileRect& dest,
                 MetafileColourHook hook, int depth);
  ~EmfPlayerState();
  EmfPlayerState(const EmfPlayerState&) = delete;
  EmfPlayerState& operator=(const EmfPlayerState&) = delete;

  bool PlayEmf(uint32_t type, std::span<const uint8_t> body);
  bool PlayEmfPlus(uint16_t type, uint16_t flags, std::span<const uint8_t> data);
  bool PlayWmf(uint16_t function, std::span<const uint8_t> params);
  // Whether the record just played drew opaque pixels only; cleared.
  bool TakeWholePixels() { return std::exchange(wholePixels_, false); }

 private:
  // Shared drawing.
  double Colour(uint32_t argb, double rgba[4]) const;  // through the hook
  void SetColour(uint32_t argb);
  uint32_t FromColorRef(uint32_t ref) const { return 0xFF000000u | ((ref & 0xFF) << 16) | (ref & 0xFF00) | ((ref >> 16) & 0xFF); }
  // Saves cairo's state and applies the clips (identity matrix meanwhile).
  void Begin(const std::vector<PlayerClip>& clips);
  void End() { cairo_restore(cr_); }
  PlayerClip ClipOf(double x0, double y0, double x1, double y1, bool exclude) const;
  // A 32-bit ARGB surface of a DIB (BITMAPINFO and bits), colours through
  // the hook; null for a format not read.
  SurfacePtr DibSurface(std::span<const uint8_t> info, std::span<const uint8_t> bits) const;
  // An EMF+ bitmap object's data (after its version and type): pixels of
  // 24 or 32 bits, or a PNG file; null for any other or a damaged one.
  SurfacePtr PlusBitmapSurface(std::span<const uint8_t> bitmap) const;
  SurfacePtr ArgbSurface(const uint8_t* pixels, int width, int height, size_t stride, bool alpha,
                         bool premultiplied) const;
  void HatchSource(uint32_t hatch, uint32_t fore, std::optional<uint32_t> back);
  void PatternSource(cairo_surface_t* pattern);
  // Keeps a line at least one device pixel wide.
  void LineWidth(double width);
  // Whether user-space points (x, y pairs) land within cairo's reach under
  // its current matrix (platform/gdi/cairo_reach.h).
  bool WithinReach(std::initializer_list<double> xy) const;
  bool WithinReach(std::span<const double> xy) const;
  bool Picture(cairo_surface_t* picture, double sx, double sy, double sw, double sh);

  // EMF
  cairo_matrix_t LogicalMatrix() const;  // world, page, placement
  void Logical();                         // made cairo's matrix
  cairo_matrix_t Page() const;
  bool ReadObject(uint32_t type, std::span<const uint8_t> r);
  bool SelectStock(uint32_t index);
  // Builds a record's shape (`build` takes a path): inside a path bracket
  // into the bracket, else into cairo's path alone, cut to cairo's edges
  // when it is not `near`.
  template <class Build>
  void BuildShape(bool near, bool closed, const Build& build);
  bool EmfPoly(uint32_t type, std::span<const uint8_t> r);
  bool EmfPolyPoly(uint32_t type, std::span<const uint8_t> r);
  bool EmfShape(uint32_t type, std::span<const uint8_t> r);
  bool EmfText(std::span<const uint8_t> r);
  bool EmfStretch(std::span<const uint8_t> r);
  void FillAndStroke(bool fill, bool stroke, const std::optional<gdi::DevicePath>& far);
  // Strokes the path (device coordinates, inside Begin) straight into the
  // target's pixels when the pen is solid and one device pixel wide, as
  // GDI draws such a pen; false when cairo must stroke it.
  bool StrokeInPixels(const cairo_path_t* path);
  // The same for a polyline's logical points (x, y pairs; `to`: from the
  // current position).
  bool PolylineInPixels(const std::vector<double>& pts, bool to);
  // A solid pen that draws one device pixel wide under the matrix.
  bool OnePixelPen(const cairo_matrix_t& logical) const;
  // The target's pixels under the current clips; null when cairo draws.
  PixelLines* PixelTarget();
  uint32_t PenColour() const;  // through the hook
  bool SetPen();    // false for a null pen
  bool SetBrush();  // false for a null brush
  bool GdiFlipped() const;

  // EMF+
  void PlusMatrix();
  double PlusUnitToWorld(uint32_t unit) const;
  bool PlusObjectRecord(uint16_t flags, std::span<const uint8_t> data);
  bool PlusBrush(uint32_t field, bool isColour);
  bool PlusPen(uint8_t id);
  bool PlusPoints(uint16_t flags, std::span<const uint8_t> data, size_t offset, size_t count,
                  std::vector<emfplus::PointF>& points);
  bool PlusRects(uint16_t flags, std::span<const uint8_t> data, size_t offset, size_t count,
                 std::vector<emfplus::RectF>& rects);
  bool PlusDraw(uint16_t type, uint16_t flags, std::span<const uint8_t> data);
  // The pen's custom caps at the ends of each open figure, each end given
  // as the point before it and the end itself, in world units under cr's
  // matrix; the pen's colour is the source.
  void PlusCustomCaps(const EmfPlusPen& pen, std::span<const std::array<emfplus::PointF, 4>> ends);
  bool PlusString(uint16_t flags, std::span<const uint8_t> data);
  bool PlusImage(uint16_t type, uint16_t flags, std::span<const uint8_t> data);
  bool PlusGraphicsState(uint16_t type, uint16_t flags, std::span<const uint8_t> data);

  EmfPlayer& owner_;
  cairo_t* cr_;
  const MetafileDoc& doc_;
  MetafileColourHook hook_;
  int depth_;
  cairo_matrix_t base_;  // reference device pixels -> cairo device space

  GdiState gdi_;
  std::vector<GdiState> gdiSaved_;
  std::vector<GdiObject> objects_;
  // The target's pixels for thin pens, and the clips they were taken under.
  std::optional<PixelLines> pixelLines_;
  std::vector<PlayerClip> pixelLinesClips_;
  std::vector<double> devicePoints_;  // a polyline's, kept for the next one
  bool wholePixels_ = false;
  bool inPath_ = false;
  cairo_path_t* path_ = nullptr;
  // A path bracket's figures in device space beside cairo's path, and
  // whether any of them reaches past cairo's edges; kept with path_ at the
  // bracket's end when one does (platform/gdi/device_path.h).
  std::optional<gdi::DevicePath> bracket_;
  bool bracketFar_ = false;
  std::optional<gdi::DevicePath> farPath_;
  // The last shape built outside a bracket, when it was cut to cairo's edges.
  std::optional<gdi::DevicePath> farShape_;

  PlusState plus_;
  struct PlusSaved {
    uint32_t index;
    PlusState state;
  };
  std::vector<PlusSaved> plusSaved_;
  std::array<std::optional<PlusObject>, emfplus::kObjectSlots> plusObjects_;
  std::array<std::vector<uint8_t>, emfplus::kObjectSlots> continued_;
  double plusDpiX_ = 96, plusDpiY_ = 96;
  bool antialias_ = true;

  WmfTranslator wmf_;
  std::vector<uint8_t> wmfOut_;
};

}  // namespace ks
