// The metafile player: reading a file into the records the enumeration
// hands out, the placement, and the GDI records of EMF (WMF records are
// translated into them first).
#include "platform/gdi/emf_player.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/gdi/cairo_reach.h"
#include "platform/gdi/device_path.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdi/src/emf_player_state.h"

namespace ks {
namespace {

// ReadObject grows its table to index + 1, so the limit keeps a damaged index from asking for a
// huge one.
constexpr size_t kMaxObjects = 65536;


// The EMF records that only set state (or build a path): whatever they do,
// no pixel changes.
bool DrawsNothing(uint32_t type) {
  switch (type) {
    case emf::kHeader: case emf::kEof: case emf::kComment: case emf::kSetMapMode: case emf::kSetWindowExtEx:
    case emf::kSetWindowOrgEx: case emf::kSetViewportExtEx: case emf::kSetViewportOrgEx:
    case emf::kSetWorldTransform: case emf::kModifyWorldTransform: case emf::kSaveDc: case emf::kRestoreDc:
    case emf::kIntersectClipRect: case emf::kExcludeClipRect: case emf::kSetBkMode: case emf::kSetPolyFillMode:
    case emf::kSetTextAlign: case emf::kSetTextColor: case emf::kSetBkColor: case emf::kCreatePen:
    case emf::kExtCreatePen: case emf::kCreateBrushIndirect: case emf::kCreateDibPatternBrushPt:
    case emf::kExtCreateFontIndirectW: case emf::kSelectObject: case emf::kDeleteObject: case emf::kMoveToEx:
    case emf::kBeginPath: case emf::kCloseFigure: case emf::kEndPath:
      return true;
    // A type not listed counts as drawing, the cautious answer: Play then reports soft pixels
    // unless the record was drawn in whole ones.
    default: return false;
  }
}

// Takes the picture's size from the header record, then builds one list in which the EMF+ records
// stand in place of the comments that carried them. It relies on ReadEmfRecords leaving at least
// one record when it succeeds.
bool ReadEmf(std::span<const uint8_t> bytes, MetafileDoc& doc, std::string& error) {
  std::vector<EmfRecord> records;
  if (!ReadEmfRecords(bytes, records, error)) return false;
  std::vector<EmfPlusRecord> plus;
  if (!ReadEmfPlusRecords(records, plus, error)) return false;
  emf::Header h;
  std::memcpy(&h, records[0].bytes.data(), std::min(sizeof h, records[0].bytes.size()));
  doc.left = h.bounds.left, doc.top = h.bounds.top;
  // The bounds include their last pixel: 0 to 99 is 100 wide. Converting to double first keeps the
  // + 1 from overflowing.
  doc.right = double(h.bounds.right) + 1, doc.bottom = double(h.bounds.bottom) + 1;
  // Without usable device sizes the default resolution in doc stays. A device of 1920 pixels over
  // 480 mm gives 4 pixels per mm.
  if (h.millimeters.cx > 0 && h.device.cx > 0) doc.pixelsPerMmX = double(h.device.cx) / h.millimeters.cx;
  if (h.millimeters.cy > 0 && h.device.cy > 0) doc.pixelsPerMmY = double(h.device.cy) / h.millimeters.cy;
  const double frameWidth = double(h.frame.right) - h.frame.left, frameHeight = double(h.frame.bottom) - h.frame.top;
  const bool framed = frameWidth > 0 && frameHeight > 0;
  // The frame is in hundredths of a millimetre and includes its end: 0 to 9999 is 100 mm. An empty
  // or inverted frame falls back to the pixel bounds.
  doc.widthMm = framed ? (frameWidth + 1) / 100 : (doc.right - doc.left) / doc.pixelsPerMmX;
  doc.heightMm = framed ? (frameHeight + 1) / 100 : (doc.bottom - doc.top) / doc.pixelsPerMmY;
  doc.emfPlus = !plus.empty();
  size_t next = 0;
  // In a file with EMF+ records, the plain EMF records are a second copy of the picture, except
  // those after a GetDc record, which belong to it.
  bool afterGetDc = false;
  for (size_t i = 0; i < records.size(); ++i) {
    const EmfRecord& r = records[i];
    if (IsEmfPlusComment(r)) {
      // `next` moves through the EMF+ records in step with the comments, which needs them in order
      // of emfIndex. The last one in a comment decides afterGetDc.
      for (; next < plus.size() && plus[next].emfIndex == i; ++next) {
        doc.records.push_back({plus[next].type, plus[next].flags, plus[next].data, false});
        afterGetDc = plus[next].type == kEmfPlusGetDc;
      }
      continue;
    }
    // The header and the end record are never treated as fallback.
    const bool frame = i == 0 || r.type == emf::kEof;
    // The 8 bytes of type and size are cut off here. Offsets stored in a record count from its
    // start, which is why the readers below add or subtract 8. The data is a view, so the bytes
    // behind it must outlive doc.
    doc.records.push_back({r.type, 0, r.bytes.subspan(8), doc.emfPlus && !frame && !afterGetDc});
  }
  return true;
}

// Gives a WMF the same shape of document as an EMF. Its resolution is the default one in doc,
// since ReadMetafile has just reset it.
bool ReadWmf(std::span<const uint8_t> bytes, MetafileDoc& doc, std::string& error) {
  WmfFile wmf;
  WmfPictureBox box;
  if (!ReadWmfRecords(bytes, wmf, error) || !FindWmfPictureBox(wmf, box, error)) return false;
  doc.wmf = true;
  doc.left = doc.top = 0;
  doc.right = box.pixelWidth, doc.bottom = box.pixelHeight;
  doc.widthMm = doc.right / doc.pixelsPerMmX, doc.heightMm = doc.bottom / doc.pixelsPerMmY;
  doc.wmfLeft = box.left, doc.wmfTop = box.top, doc.wmfWidth = box.width, doc.wmfHeight = box.height;
  // Shifting the function number by kWmfTypeBase lets Play tell WMF records from the EMF and EMF+
  // types.
  for (const auto& r : wmf.records) doc.records.push_back({kWmfTypeBase + r.function, 0, r.params, false});
  return true;
}

}  // namespace

bool ReadMetafile(std::span<const uint8_t> bytes, MetafileDoc& doc, std::string& error) {
  // Starting from an empty document keeps nothing of an earlier file; after a failure doc may be
  // partly filled.
  doc = {};
  uint32_t first = 0;
  ReadAt(bytes, 0, first);
  if (first == emf::kHeader) return ReadEmf(bytes, doc, error);
  uint16_t type = 0;
  ReadAt(bytes, 0, type);
  if (first == kWmfPlaceableKey || type == 1 || type == 2) return ReadWmf(bytes, doc, error);
  error = "neither an enhanced metafile nor a Windows metafile";
  return false;
}

EmfPlayer::EmfPlayer(cairo_t* cr, const MetafileDoc& doc, const MetafileRect& dest, MetafileColourHook hook,
                     int depth)
    : state_(std::make_unique<EmfPlayerState>(*this, cr, doc, dest, std::move(hook), depth)) {}

// Defined here, where EmfPlayerState is a complete type, as the unique_ptr needs in order to
// delete it.
EmfPlayer::~EmfPlayer() = default;

// Sends a record to the WMF, EMF+ or EMF reader by the range its type falls in. A record that
// cannot be played is counted by type and playback goes on.
bool EmfPlayer::Play(uint32_t type, uint16_t flags, std::span<const uint8_t> data) {
  bool played = false;
  if (type >= kWmfTypeBase)
    played = type - kWmfTypeBase <= 0xFFFF && state_->PlayWmf(uint16_t(type - kWmfTypeBase), data);
  else if (type >= 0x4000 && type < 0x5000)
    played = state_->PlayEmfPlus(uint16_t(type), flags, data);
  else
    played = state_->PlayEmf(type, data);
  // A WMF record may stand for several EMF ones: taken as soft.
  const bool whole = state_->TakeWholePixels() && type < kWmfTypeBase;
  // The flag is never cleared here: one drawing record that may have left partly covered pixels
  // marks the whole playback.
  if (!whole && !DrawsNothing(type)) counts_.softPixels = true;
  if (played) {
    ++counts_.played;
  } else {
    ++counts_.skipped;
    ++counts_.skippedTypes[type];
  }
  return played;
}

// Plays the whole document in order on a player of its own. The counts are written only when asked
// for.
void PlayMetafile(cairo_t* cr, const MetafileDoc& doc, const MetafileRect& dest, MetafileColourHook hook,
                  MetafileCounts* counts, int depth) {
  EmfPlayer player(cr, doc, dest, std::move(hook), depth);
  for (const auto& r : doc.records) {
    // Drawing the fallback copy as well would put the picture down twice.
    if (r.fallback)
      player.PassOver();
    else
      player.Play(r.type, r.flags, r.data);
  }
  if (counts) *counts = player.Counts();
}

// ---- placement and shared drawing -----------------------------------------

void SetMatrixSafely(cairo_t* cr, const cairo_matrix_t& m) {
  cairo_matrix_t inverse = m;
  // One infinite or NaN member makes the sum non-finite, so a single test covers all six.
  const bool finite = std::isfinite(m.xx + m.yx + m.xy + m.yy + m.x0 + m.y0);
  if (finite && cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS) {
    cairo_set_matrix(cr, &m);
  } else {
    // A singular mapping draws nowhere (cairo refuses it for good).
    cairo_matrix_t nowhere;
    // Shrinks everything to almost a point near (-10000000, -10000000) while staying invertible,
    // so the context remains usable for later records.
    cairo_matrix_init(&nowhere, 1e-9, 0, 0, 1e-9, -1e7, -1e7);
    cairo_set_matrix(cr, &nowhere);
  }
}

// A finished path is held from kEndPath until a record draws it, and the file may end in between.
EmfPlayerState::~EmfPlayerState() {
  if (path_) cairo_path_destroy(path_);
}

EmfPlayerState::EmfPlayerState(EmfPlayer& owner, cairo_t* cr, const MetafileDoc& doc, const MetafileRect& dest,
                               MetafileColourHook hook, int depth)
    : owner_(owner), cr_(cr), doc_(doc), hook_(std::move(hook)), depth_(depth) {
  const double w = doc.right - doc.left, h = doc.bottom - doc.top;
  // An empty picture takes scale 1 instead of dividing by zero.
  const double sx = w > 0 ? dest.width / w : 1, sy = h > 0 ? dest.height / h : 1;
  cairo_matrix_t place, user;
  // With doc.left 10, doc.right 110 and a destination 200 wide at x 0, the scale is 2 and the
  // shift -20, so 10 goes to 0 and 110 to 200.
  cairo_matrix_init(&place, sx, 0, 0, sy, dest.x - doc.left * sx, dest.y - doc.top * sy);
  cairo_get_matrix(cr, &user);
  // cairo applies the first matrix first: the picture is placed in the destination, then follows
  // whatever matrix the caller had set.
  cairo_matrix_multiply(&base_, &place, &user);
  if (doc.wmf) {
    // The box of the WMF becomes the window and its pixel size the viewport, so Page maps a box
    // 1000 wide shown in 500 pixels at scale 0.5.
    gdi_.mapMode = emf::kMapAnisotropic;
    gdi_.winOrgX = doc.wmfLeft, gdi_.winOrgY = doc.wmfTop, gdi_.winExtX = doc.wmfWidth, gdi_.winExtY = doc.wmfHeight;
    gdi_.vpExtX = doc.right, gdi_.vpExtY = doc.bottom;
  }
  // Starting objects, so that a record drawing before any selection finds a pen, a brush and a
  // font.
  gdi_.pen.kind = GdiObject::kPen;
  gdi_.brush.kind = GdiObject::kBrush;
  gdi_.brush.colour = 0xFFFFFF;
  gdi_.font.kind = GdiObject::kFont;
  gdi_.font.height = -12;
  gdi_.font.face = u"Arial";
}

double EmfPlayerState::Colour(uint32_t argb, double rgba[4]) const {
  // The hook sees the colour before it is split, so callers pass the file's colour and must not
  // apply the hook themselves.
  if (hook_) argb = hook_(argb);
  rgba[0] = ((argb >> 16) & 0xFF) / 255.0, rgba[1] = ((argb >> 8) & 0xFF) / 255.0;
  rgba[2] = (argb & 0xFF) / 255.0, rgba[3] = (argb >> 24) / 255.0;
  return rgba[3];
}

void EmfPlayerState::SetColour(uint32_t argb) {
  double c[4];
  Colour(argb, c);
  cairo_set_source_rgba(cr_, c[0], c[1], c[2], c[3]);
}

// Turns the rectangle into device corners with the matrix now set, so later mapping changes do not
// move the clip.
PlayerClip EmfPlayerState::ClipOf(double x0, double y0, double x1, double y1, bool exclude) const {
  PlayerClip c;
  c.exclude = exclude;
  // All four corners are kept because a rotation makes the rectangle a general quadrilateral.
  const double xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
  for (int k = 0; k < 4; ++k) {
    double x = xs[k], y = ys[k];
    cairo_user_to_device(cr_, &x, &y);
    c.corners[2 * k] = x, c.corners[2 * k + 1] = y;
  }
  return c;
}

// Saves the context and applies the clips; each call needs its End. The matrix is the caller's
// again on return, but with clips the current path is lost, so a path to be drawn must be copied
// beforehand.
void EmfPlayerState::Begin(const std::vector<PlayerClip>& clips) {
  cairo_save(cr_);
  if (clips.empty()) return;
  cairo_matrix_t keep;
  cairo_get_matrix(cr_, &keep);
  cairo_identity_matrix(cr_);
  // A clip's corners far off the surface (a deep zoom, a damaged file's
  // scale) are cut to cairo's reach first: cairo would wrap them, and its
  // clipping crashed on the polygon they made.
  for (const auto& c : clips) {
    cairo_new_path(cr_);
    const gdi::ReachPolygon inside = gdi::CutToCairoReach(c.corners);
    if (c.exclude) {
      if (inside.Empty()) continue;  // nothing within reach to leave out
      // The big rectangle with the clip polygon inside it, under the even-odd rule, keeps
      // everything within reach except the polygon.
      cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_rectangle(cr_, -gdi::kCairoReach, -gdi::kCairoReach, 2 * gdi::kCairoReach,
                      2 * gdi::kCairoReach);
    }
    // An intersecting clip with nothing within reach keeps nothing.
    if (!inside.Empty()) {
      cairo_move_to(cr_, inside.xy[0], inside.xy[1]);
      for (size_t k = 1; k < inside.corners; ++k) cairo_line_to(cr_, inside.xy[2 * k], inside.xy[2 * k + 1]);
      cairo_close_path(cr_);
    }
    cairo_clip(cr_);
  }
  // The rule is part of the context's state, so even-odd would otherwise carry over into the
  // drawing that follows.
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  cairo_set_matrix(cr_, &keep);
}

// The widest pen drawn, in device pixels: wider than any surface, so a pen
// held to it still covers what the pen would near its line. Cairo draws a
// round join or cap with vertices that grow as the root of the width: a
// damaged metafile's pen of 10^14 pixels asked for gigabytes of them.
constexpr double kWidestPenPixels = 1 << 16;

// Sets the line width for a stroke under the logical matrix, which must be current on entry. In
// the thinnest and widest cases it leaves the identity matrix set, and the caller must stroke with
// the matrix it finds.
void EmfPlayerState::LineWidth(double width) {
  double dx = width, dy = 0;
  cairo_user_to_device_distance(cr_, &dx, &dy);
  double ex = 0, ey = width;
  cairo_user_to_device_distance(cr_, &ex, &ey);
  const double across = std::hypot(dx, dy), down = std::hypot(ex, ey);
  // A width of 5 under scales 0.1 and 2 measures 0.5 and 10 device pixels; the thin side decides,
  // so on a screen it becomes a one-pixel line.
  const double thin = std::min(across, down), wide = std::max(across, down);
  const double pixel = gdi::DevicePixelOn(cairo_get_target(cr_));
  if (width <= 0 || thin < pixel) {
    // Thinner than a pixel: one device pixel, whatever the transform (on
    // paper the printer's, far finer than the page's point).
    cairo_identity_matrix(cr_);
    cairo_set_line_width(cr_, pixel);
  } else if (!(wide <= kWidestPenPixels)) {
    // Wider than any surface: round on the device, and no wider than that.
    cairo_identity_matrix(cr_);
    // The thin side is used where it is under the limit: a pen 10 pixels one way and 100000 the
    // other is drawn 10 wide.
    cairo_set_line_width(cr_, std::min(thin, kWidestPenPixels));
  } else {
    cairo_set_line_width(cr_, width);
  }
}

// Takes x, y pairs through the matrix now set, so Logical must come first. An empty list is within
// reach. Testing a Bézier's control points is enough, as the curve stays inside their hull.
bool EmfPlayerState::WithinReach(std::span<const double> xy) const {
  for (size_t i = 0; i + 1 < xy.size(); i += 2)
    if (!gdi::WithinCairoReach(cr_, xy[i], xy[i + 1])) return false;
  return true;
}

bool EmfPlayerState::WithinReach(std::initializer_list<double> xy) const {
  return WithinReach(std::span<const double>(xy.begin(), xy.size()));
}

// ---- EMF -------------------------------------------------------------------

cairo_matrix_t EmfPlayerState::Page() const {
  // Maps page units to the picture's pixels: subtract the window origin, scale, add the viewport
  // origin.
  const GdiState& g = gdi_;
  double sx = 1, sy = 1;
  const double mmX = doc_.pixelsPerMmX, mmY = doc_.pixelsPerMmY;
  switch (g.mapMode) {
    // In the fixed-unit modes y grows upwards, hence the negative scale. At 4 pixels per mm one
    // unit of 0.1 mm is 0.4 pixels.
    case emf::kMapLoMetric: sx = mmX * 0.1, sy = -mmY * 0.1; break;
    case emf::kMapHiMetric: sx = mmX * 0.01, sy = -mmY * 0.01; break;
    case emf::kMapLoEnglish: sx = mmX * 0.254, sy = -mmY * 0.254; break;
    case emf::kMapHiEnglish: sx = mmX * 0.0254, sy = -mmY * 0.0254; break;
    // 1440 twips make an inch of 25.4 mm.
    case emf::kMapTwips: sx = mmX * 25.4 / 1440, sy = -mmY * 25.4 / 1440; break;
    case emf::kMapIsotropic:
    case emf::kMapAnisotropic:
      // A zero window extent takes scale 1 instead of dividing by zero.
      sx = g.winExtX != 0 ? g.vpExtX / g.winExtX : 1;
      sy = g.winExtY != 0 ? g.vpExtY / g.winExtY : 1;
      if (g.mapMode == emf::kMapIsotropic) {
        // Both axes take the smaller scale and keep their own direction: 2 and -3 become 2 and -2.
        const double m = std::min(std::fabs(sx), std::fabs(sy));
        sx = std::copysign(m, sx), sy = std::copysign(m, sy);
      }
      break;
    default: break;
  }
  cairo_matrix_t p;
  // With window origin 100, viewport origin 10 and scale 2 the shift is -190, so 100 lands on 10.
  cairo_matrix_init(&p, sx, 0, 0, sy, g.vpOrgX - g.winOrgX * sx, g.vpOrgY - g.winOrgY * sy);
  return p;
}

// A point goes through the world transform, then the page mapping, then the placement on the
// target.
cairo_matrix_t EmfPlayerState::LogicalMatrix() const {
  const cairo_matrix_t page = Page();
  cairo_matrix_t wp, m;
  cairo_matrix_multiply(&wp, &gdi_.world, &page);
  cairo_matrix_multiply(&m, &wp, &base_);
  return m;
}

// Other steps leave the identity or a text matrix on the context, so drawing records set this one
// again before using logical coordinates.
void EmfPlayerState::Logical() { SetMatrixSafely(cr_, LogicalMatrix()); }

// A negative determinant means the file's own mapping mirrors the picture, as kMapLoMetric does
// with its upward y. The placement in base_ is not considered.
bool EmfPlayerState::GdiFlipped() const {
  const cairo_matrix_t page = Page();
  cairo_matrix_t wp;
  cairo_matrix_multiply(&wp, &gdi_.world, &page);
  return wp.xx * wp.yy - wp.xy * wp.yx < 0;
}

// Replaces the whole object rather than single fields, so that no dash, hatch or pattern of the
// former selection survives. The mask drops the bit that marks a stock object.
bool EmfPlayerState::SelectStock(uint32_t index) {
  switch (index & 0x7FFFFFFF) {
    case 0: case 1: case 2: case 3: case 4: {
      static constexpr uint32_t kGreys[5] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0};
      gdi_.brush = {};
      gdi_.brush.kind = GdiObject::kBrush;
      // The three channels are equal in these greys, so their byte order does not matter.
      gdi_.brush.colour = kGreys[index & 7];
      return true;
    }
    case 5:
      gdi_.brush = {};
      gdi_.brush.kind = GdiObject::kBrush;
      gdi_.brush.brushStyle = emf::kBrushNull;
      return true;
    case 6: case 7: case 8:
      gdi_.pen = {};
      gdi_.pen.kind = GdiObject::kPen;
      gdi_.pen.colour = (index & 0xF) == 6 ? 0xFFFFFF : 0;
      gdi_.pen.penStyle = (index & 0xF) == 8 ? emf::kPenNull : emf::kPenSolid;
      return true;
    case 10: case 11: case 12: case 13: case 14: case 16: case 17:
      gdi_.font = {};
      gdi_.font.kind = GdiObject::kFont;
      gdi_.font.height = -12;
      // Stock fonts 10, 11 and 16 take a fixed-pitch face, the others a proportional one.
      gdi_.font.face = (index & 0x1F) == 10 || (index & 0x1F) == 11 || (index & 0x1F) == 16 ? u"Courier New" : u"Arial";
      return true;
    default: return false;
  }
}

// Decodes an object completely before touching the table, so a damaged record leaves the entry at
// its index as it was.
bool EmfPlayerState::ReadObject(uint32_t type, std::span<const uint8_t> r) {
  uint32_t index = 0;
  if (!ReadAt(r, 0, index) || index == 0 || index >= kMaxObjects) return false;
  GdiObject o;
  switch (type) {
    case emf::kCreatePen: {
      emf::LogPen p;
      if (!ReadAt(r, 4, p)) return false;
      o.kind = GdiObject::kPen;
      o.penStyle = p.style, o.penWidth = p.width.x, o.colour = p.colour;
      break;
    }
    case emf::kExtCreatePen: {
      emf::ExtCreatePen p;
      // The data lacks the record's first 8 bytes, so the struct is filled from its ninth byte on.
      if (r.size() + 8 < sizeof p) return false;
      std::memcpy(reinterpret_cast<uint8_t*>(&p) + 8, r.data(), sizeof p - 8);
      o.kind = GdiObject::kPen;
      // A pen that is not geometric gets width 0, which LineWidth draws as one device pixel.
      o.penStyle = p.style, o.penWidth = (p.style & emf::kPenGeometric) ? p.width : 0, o.colour = p.colour;
      if (p.brushStyle == emf::kBrushNull) o.penStyle = emf::kPenNull;
      if ((p.style & 0xF) == emf::kPenUserStyle) {
        // Compared by division, so a large count cannot overflow; the size test above keeps the
        // subtraction from wrapping.
        if (p.entries > (r.size() - (sizeof p - 8)) / 4) return false;
        for (uint32_t k = 0; k < p.entries; ++k) {
          uint32_t e = 0;
          ReadAt(r, sizeof p - 8 + 4 * k, e);
          o.dashes.push_back(std::max(0.0, double(e)));
        }
      }
      break;
    }
    case emf::kCreateBrushIndirect: {
      emf::LogBrush b;
      if (!ReadAt(r, 4, b)) return false;
      o.kind = GdiObject::kBrush;
      o.brushStyle = b.style, o.colour = b.colour, o.hatch = b.hatch;
      break;
    }
    case emf::kCreateDibPatternBrushPt: {
      emf::CreateDibPatternBrush b;
      if (r.size() + 8 < sizeof b) return false;
      std::memcpy(reinterpret_cast<uint8_t*>(&b) + 8, r.data(), sizeof b - 8);
      const size_t size = r.size() + 8;
      // Both blocks must lie inside the record. Subtracting the offset from the size, once it is
      // known not to exceed it, avoids the overflow that offset + length could have. An offset
      // below 8 would wrap when the missing bytes are taken off.
      if (b.offBmi > size || b.cbBmi > size - b.offBmi || b.offBits > size || b.cbBits > size - b.offBits ||
          b.offBmi < 8 || b.offBits < 8)
        return false;
      SurfacePtr s = DibSurface(r.subspan(b.offBmi - 8, b.cbBmi), r.subspan(b.offBits - 8, b.cbBits));
      if (!s) return false;
      o.kind = GdiObject::kBrush;
      o.brushStyle = emf::kBrushDibPatternPt;
      // Shared ownership: the table, the selected brush and saved states can all hold the same
      // surface, which goes with the last of them.
      o.pattern.reset(s.release(), cairo_surface_destroy);
      break;
    }
    case emf::kExtCreateFontIndirectW: {
      emf::ExtCreateFont f;
      // The 8 missing bytes, the index, 28 bytes of numbers and a name of 32 UTF-16 units. A
      // longer record is copied up to the end of the struct.
      if (r.size() + 8 < 8 + 4 + 28 + 64) return false;  // LOGFONTW at least
      std::memcpy(reinterpret_cast<uint8_t*>(&f) + 8, r.data(), std::min(sizeof f - 8, r.size()));
      o.kind = GdiObject::kFont;
      o.height = f.height, o.weight = f.weight, o.escapement = f.escapement, o.italic = f.italic != 0;
      // The name stops at its first zero, or after 32 units when it has none.
      std::u16string face(f.faceName, std::find(f.faceName, f.faceName + 32, u'\0'));
      o.face = face;
      break;
    }
    default: return false;
  }
  if (objects_.size() <= index) objects_.resize(index + 1);
  objects_[index] = std::move(o);
  return true;
}

// Prepares the context for a stroke and returns false for a null pen, in which case nothing may be
// stroked.
bool EmfPlayerState::SetPen() {
  const GdiObject& p = gdi_.pen;
  if ((p.penStyle & 0xF) == emf::kPenNull) return false;
  Logical();
  SetColour(FromColorRef(p.colour));
  // Any pen wider than 1 follows its cap style, even without the geometric flag; thinner ones get
  // round caps.
  const bool geometric = (p.penStyle & emf::kPenGeometric) != 0 || p.penWidth > 1;
  LineWidth(p.penWidth);
  double scale = 1;
  // The built-in dash patterns count in pen widths: style 1 with width 4 becomes 72 on, 24 off. A
  // user style gives its lengths directly and resets the scale.
  if (geometric && p.penWidth > 1) scale = p.penWidth;
  const uint32_t cap = p.penStyle & 0x0F00;
  cairo_set_line_cap(cr_, !geometric || cap == emf::kPenEndcapRound ? CAIRO_LINE_CAP_ROUND
                          : cap == emf::kPenEndcapSquare              ? CAIRO_LINE_CAP_SQUARE
                                                                      : CAIRO_LINE_CAP_BUTT);
  const uint32_t join = p.penStyle & 0xF000;
  cairo_set_line_join(cr_, join == 0x1000 ? CAIRO_LINE_JOIN_BEVEL : join == 0x2000 ? CAIRO_LINE_JOIN_MITER
                                                                                   : CAIRO_LINE_JOIN_ROUND);
  std::vector<double> d;
  switch (p.penStyle & 0xF) {
    case 1: d = {18, 6}; break;
    case 2: d = {3, 3}; break;
    case 3: d = {9, 6, 3, 6}; break;
    case 4: d = {9, 3, 3, 3, 3, 3}; break;
    case emf::kPenUserStyle: d = p.dashes; scale = 1; break;
    default: break;
  }
  double sum = 0;
  for (double& v : d) sum += (v *= scale);
  // cairo puts the context into a lasting error state when all dashes are zero, so such a pattern
  // is drawn as a solid line.
  if (sum > 0)
    cairo_set_dash(cr_, d.data(), int(d.size()), 0);
  else
    cairo_set_dash(cr_, nullptr, 0, 0);
  return true;
}

// Paints an 8 by 8 tile and sets it as a repeating source. Without a background colour the gaps
// stay transparent.
void EmfPlayerState::HatchSource(uint32_t hatch, uint32_t fore, std::optional<uint32_t> back) {
  SurfacePtr tile(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8));
  cairo_t* t = cairo_create(tile.get());
  if (back) {
    double c[4];
    Colour(*back, c);
    cairo_set_source_rgba(t, c[0], c[1], c[2], c[3]);
    cairo_paint(t);
  }
  double c[4];
  Colour(fore, c);
  cairo_set_source_rgba(t, c[0], c[1], c[2], c[3]);
  // Whole cells only: smoothing would blur the diagonals where tiles meet.
  cairo_set_antialias(t, CAIRO_ANTIALIAS_NONE);
  // Each turn adds one cell of every line the style has, so eight turns complete the tile.
  for (int k = 0; k < 8; ++k) {
    const bool h = hatch == emf::kHatchHorizontal || hatch == emf::kHatchCross;
    const bool v = hatch == emf::kHatchVertical || hatch == emf::kHatchCross;
    const bool f = hatch == emf::kHatchForwardDiagonal || hatch == emf::kHatchDiagonalCross;
    const bool b = hatch == emf::kHatchBackwardDiagonal || hatch == emf::kHatchDiagonalCross;
    // A style beyond the known ones becomes a checkerboard: even rows fill cells 0, 2, 4, 6 and
    // odd rows 1, 3, 5, 7.
    const bool other = hatch > emf::kHatchDiagonalCross;
    if (h) cairo_rectangle(t, k, 0, 1, 1);
    if (v) cairo_rectangle(t, 0, k, 1, 1);
    if (f) cairo_rectangle(t, k, k, 1, 1);
    if (b) cairo_rectangle(t, 7 - k, k, 1, 1);
    if (other)
      for (int j = k % 2; j < 8; j += 2) cairo_rectangle(t, j, k, 1, 1);
  }
  cairo_fill(t);
  cairo_destroy(t);
  PatternSource(tile.get());
}

void EmfPlayerState::PatternSource(cairo_surface_t* pattern) {
  cairo_pattern_t* p = cairo_pattern_create_for_surface(pattern);
  cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);  // the tile in device pixels
  cairo_pattern_set_matrix(p, &m);
  // cairo ties a source to the matrix in force at this call, so FillAndStroke may change to the
  // identity afterwards without moving the tile.
  cairo_set_source(cr_, p);
  cairo_pattern_destroy(p);
}

// Returns false for a brush that paints nothing or has an unknown style; the caller then skips the
// fill.
bool EmfPlayerState::SetBrush() {
  const GdiObject& b = gdi_.brush;
  Logical();
  // Only mode 2 fills by winding; any other value is taken as even-odd.
  cairo_set_fill_rule(cr_, gdi_.polyFill == 2 ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  switch (b.brushStyle) {
    case emf::kBrushSolid: SetColour(FromColorRef(b.colour)); return true;
    case emf::kBrushHatched:
      // The gaps between hatch lines show the background colour unless the background mode is
      // transparent.
      HatchSource(b.hatch, FromColorRef(b.colour),
                  gdi_.bkMode == emf::kBkTransparent ? std::nullopt : std::optional(FromColorRef(gdi_.bkColour)));
      return true;
    case emf::kBrushDibPatternPt:
      if (!b.pattern) return false;
      PatternSource(b.pattern.get());
      return true;
    default: return false;
  }
}

// Fills and strokes the path built in the logical matrix; a stroke of a
// shape cut to cairo's edges (`far`) strokes it cut again with the pen set,
// so that its dashes keep their phase.
void EmfPlayerState::FillAndStroke(bool fill, bool stroke, const std::optional<gdi::DevicePath>& far) {
  // Under the identity the copy holds device coordinates, so it can be laid down again after
  // SetBrush or SetPen has changed the matrix. It is taken before Begin, which may drop the
  // current path.
  cairo_identity_matrix(cr_);
  cairo_path_t* path = cairo_copy_path(cr_);
  Begin(gdi_.clips);
  // The fill comes first, so the outline lies on top of it.
  if (fill && SetBrush()) {
    cairo_identity_matrix(cr_);
    cairo_new_path(cr_);
    cairo_append_path(cr_, path);
    cairo_fill(cr_);
  }
  // A one-pixel pen is tried directly in the pixels first; cairo strokes only what that way
  // declines and a visible pen remains for.
  if (stroke && !StrokeInPixels(path) && SetPen()) {
    cairo_new_path(cr_);
    if (far) {
      far->AppendCut(cr_, false);
    } else {
      // The points go in as device coordinates, then the pen's matrix returns for the stroke, so
      // an uneven scale shapes the pen and not the path a second time.
      cairo_matrix_t m;
      cairo_get_matrix(cr_, &m);
      cairo_identity_matrix(cr_);
      cairo_append_path(cr_, path);
      cairo_set_matrix(cr_, &m);
    }
    cairo_stroke(cr_);
  }
  End();
  cairo_path_destroy(path);
  cairo_new_path(cr_);
}

// Whether the selected pen comes out as a plain line one pixel wide under this matrix. Dashed and
// null pens never qualify.
bool EmfPlayerState::OnePixelPen(const cairo_matrix_t& logical) const {
  const GdiObject& p = gdi_.pen;
  const uint32_t style = p.penStyle & 0xF;
  if (style != emf::kPenSolid && style != emf::kPenInsideFrame) return false;
  if (p.penWidth <= 0) return true;  // cosmetic
  double dx = p.penWidth, dy = 0, ex = 0, ey = p.penWidth;
  cairo_matrix_transform_distance(&logical, &dx, &dy);
  cairo_matrix_transform_distance(&logical, &ex, &ey);
  // LineWidth draws a pen thinner than a pixel one pixel wide.
  const double along = std::hypot(dx, dy), across = std::hypot(ex, ey);
  // Width 3 under scales 0.25 and 0.75 measures 0.75 and 2.25; the thin side is under a pixel, so
  // it qualifies.
  return std::min(along, across) < 1 || std::max(along, across) <= 1;
}

PixelLines* EmfPlayerState::PixelTarget() {
  // Taken again only when the clips change: the target and the clip the
  // caller set stay for the whole playback.
  if (!pixelLines_ || pixelLinesClips_ != gdi_.clips) {
    // PixelLines is created with the clips applied, so that it meets the context as the drawing
    // does.
    Begin(gdi_.clips);
    pixelLines_.emplace(cr_);
    End();
    pixelLinesClips_ = gdi_.clips;
  }
  // An unusable target is remembered too, and is not tried again until the clips change.
  return pixelLines_->Usable() ? &*pixelLines_ : nullptr;
}

// The pixel drawing takes a finished colour and does not pass through SetColour, so the hook is
// applied here.
uint32_t EmfPlayerState::PenColour() const {
  const uint32_t argb = FromColorRef(gdi_.pen.colour);
  return hook_ ? hook_(argb) : argb;
}

// Expects a path in device coordinates and returns false to leave the stroke to cairo. A curved
// path replaces the context's current one while it is flattened.
bool EmfPlayerState::StrokeInPixels(const cairo_path_t* path) {
  if (!OnePixelPen(LogicalMatrix())) return false;
  PixelLines* target = PixelTarget();
  if (!target) return false;
  bool curved = false;
  // A header's length counts the header itself, so adding it steps to the next element.
  for (int i = 0; i < path->num_data && !curved; i += path->data[i].header.length)
    curved = path->data[i].header.type == CAIRO_PATH_CURVE_TO;
  if (!curved) return target->Stroke(path, PenColour());
  // Arcs and Béziers as the short lines GDI draws them with.
  cairo_identity_matrix(cr_);
  cairo_new_path(cr_);
  cairo_append_path(cr_, path);
  cairo_path_t* flat = cairo_copy_path_flat(cr_);
  cairo_new_path(cr_);
  const bool drawn = target->Stroke(flat, PenColour());
  cairo_path_destroy(flat);
  return drawn;
}

// A polyline outside a path with a one-pixel pen, its points taken to the
// device and drawn into the pixels without a cairo path at all: the
// commonest record of a drawing's linework.
bool EmfPlayerState::PolylineInPixels(const std::vector<double>& pts, bool to) {
  const cairo_matrix_t m = LogicalMatrix();
  // A mapping cairo refuses draws nowhere: left to SetMatrixSafely.
  cairo_matrix_t inverse = m;
  if (!std::isfinite(m.xx + m.yx + m.xy + m.yy + m.x0 + m.y0) || cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS ||
      !OnePixelPen(m))
    return false;
  PixelLines* target = PixelTarget();
  if (!target) return false;
  devicePoints_.clear();
  // The current position is in logical units like the points, so it joins them before they are
  // transformed.
  if (to) devicePoints_.insert(devicePoints_.end(), {gdi_.curX, gdi_.curY});
  devicePoints_.insert(devicePoints_.end(), pts.begin(), pts.end());
  for (size_t k = 0; k + 1 < devicePoints_.size(); k += 2)
    cairo_matrix_transform_point(&m, &devicePoints_[k], &devicePoints_[k + 1]);
  const uint32_t colour = PenColour();
  // Nothing in the GDI state has changed by now, so EmfPoly can still draw the record the ordinary
  // way.
  if (!target->Polyline(devicePoints_, colour)) return false;
  // Play reads this to decide on soft pixels. A translucent pen blends with what lies beneath, so
  // it does not count as whole pixels.
  wholePixels_ = (colour >> 24) == 0xFF;
  return true;
}

namespace {

// Within a path bracket a shape goes into cairo's path and into the
// bracket's device path alike.
class BracketPath {
 public:
  BracketPath(cairo_t* cr, gdi::DevicePath& device) : cairo_(cr), device_(device) { device.Follow(cr); }
  void MoveTo(double x, double y) { cairo_.MoveTo(x, y), device_.MoveTo(x, y); }
  void LineTo(double x, double y) { cairo_.LineTo(x, y), device_.LineTo(x, y); }
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    cairo_.CurveTo(x1, y1, x2, y2, x3, y3), device_.CurveTo(x1, y1, x2, y2, x3, y3);
  }
  void Arc(double cx, double cy, double rx, double ry, double a0, double a1) {
    cairo_.Arc(cx, cy, rx, ry, a0, a1), device_.Arc(cx, cy, rx, ry, a0, a1);
  }
  void Rectangle(double x, double y, double w, double h) { cairo_.Rectangle(x, y, w, h), device_.Rectangle(x, y, w, h); }
  void Close() { cairo_.Close(), device_.Close(); }
  void NewSubPath() { cairo_.NewSubPath(), device_.NewSubPath(); }
  // Both paths get the same calls, so cairo's answer holds for the device path as well.
  bool HasCurrentPoint() const { return cairo_.HasCurrentPoint(); }

 private:
  gdi::CairoPath cairo_;
  gdi::DevicePath& device_;
};

}  // namespace

// `build` is run on different path classes and so must be a generic callable. `near` has to be
// found with the logical matrix set. Outside a bracket the result waits in farShape_ for
// FillAndStroke; inside one the shape only joins the bracket.
template <class Build>
void EmfPlayerState::BuildShape(bool near, bool closed, const Build& build) {
  if (!inPath_) {
    cairo_new_path(cr_);
    farShape_ = gdi::BuildPath(cr_, near, closed, build);
    return;
  }
  // The bracket's device path stands for cairo's when the bracket's record
  // draws it, should any of its shapes reach past cairo's edges.
  bracketFar_ = bracketFar_ || !near;
  BracketPath path(cr_, *bracket_);
  build(path);
}

bool EmfPlayerState::EmfPoly(uint32_t type, std::span<const uint8_t> r) {
  // Of the types sent here, those from kPolyBezier16 up store 16-bit points.
  const bool small = type >= emf::kPolyBezier16;
  uint32_t count = 0;
  if (!ReadAt(r, 16, count)) return false;
  const size_t each = small ? 4 : 8;
  // The count sits at byte 16 and the points start at 20; reading it has shown that the
  // subtraction cannot wrap. Data of 28 bytes holds at most two 4-byte points.
  if (count > (r.size() - 20) / each) return false;
  std::vector<double> pts(size_t(count) * 2);
  for (size_t k = 0; k < count; ++k) {
    if (small) {
      emf::PointS p;
      ReadAt(r, 20 + k * 4, p);
      pts[2 * k] = p.x, pts[2 * k + 1] = p.y;
    } else {
      emf::PointL p;
      ReadAt(r, 20 + k * 8, p);
      pts[2 * k] = p.x, pts[2 * k + 1] = p.y;
    }
  }
  // The 16-bit types follow the order of the 32-bit ones, so one shift turns them into their
  // counterparts and the rest handles five kinds only.
  const uint32_t kind = small ? type - (emf::kPolyBezier16 - emf::kPolyBezier) : type;
  const bool to = kind == emf::kPolylineTo || kind == emf::kPolyBezierTo;
  const bool bezier = kind == emf::kPolyBezier || kind == emf::kPolyBezierTo;
  if (count == 0) return true;
  if (!inPath_ && !bezier && kind != emf::kPolygon) {
    if (PolylineInPixels(pts, to)) {
      if (to) gdi_.curX = pts[2 * (count - 1)], gdi_.curY = pts[2 * count - 1];
      return true;
    }
  }
  Logical();
  const bool near = WithinReach(pts) && (!to || WithinReach({gdi_.curX, gdi_.curY}));
  const auto build = [&](auto& path) {
    size_t k = 0;
    if (to) {
      // Inside a bracket the figure under way goes on; otherwise it starts at the current
      // position.
      if (!inPath_ || !path.HasCurrentPoint()) path.MoveTo(gdi_.curX, gdi_.curY);
    } else {
      path.MoveTo(pts[0], pts[1]);
      k = 1;
    }
    if (bezier) {
      // Three points make a curve, and a remainder is dropped: 8 points of a kPolyBezier are a
      // start, two curves and one unused.
      for (; k + 3 <= count; k += 3)
        path.CurveTo(pts[2 * k], pts[2 * k + 1], pts[2 * k + 2], pts[2 * k + 3], pts[2 * k + 4], pts[2 * k + 5]);
    } else {
      for (; k < count; ++k) path.LineTo(pts[2 * k], pts[2 * k + 1]);
    }
    if (kind == emf::kPolygon) path.Close();
  };
  BuildShape(near, kind == emf::kPolygon, build);
  // Updated after the shape is built, because the builder reads the old position.
  if (to) gdi_.curX = pts[2 * (count - 1)], gdi_.curY = pts[2 * count - 1];
  if (!inPath_) FillAndStroke(kind == emf::kPolygon, true, farShape_);
  return true;
}

bool EmfPlayerState::EmfPolyPoly(uint32_t type, std::span<const uint8_t> r) {
  const bool small = type == emf::kPolyPolyline16 || type == emf::kPolyPolygon16;
  const bool polygon = type == emf::kPolyPolygon || type == emf::kPolyPolygon16;
  uint32_t polys = 0, count = 0;
  if (!ReadAt(r, 16, polys) || !ReadAt(r, 20, count)) return false;
  const size_t each = small ? 4 : 8;
  if (polys > (r.size() - 24) / 4) return false;
  // The points follow the list of per-figure counts, so their place depends on how many figures
  // there are.
  const size_t at = 24 + size_t(polys) * 4;
  if (count > (r.size() - at) / each) return false;
  // Summed in 64 bits, since damaged counts could wrap a 32-bit total and pass the test below.
  uint64_t total = 0;
  for (uint32_t i = 0; i < polys; ++i) {
    uint32_t n = 0;
    ReadAt(r, 24 + 4 * i, n);
    total += n;
  }
  // The figures may use fewer points than are stored, never more.
  if (total > count) return false;
  std::vector<double> pts(2 * size_t(total));
  for (size_t k = 0; k < total; ++k) {
    if (small) {
      emf::PointS p;
      ReadAt(r, at + k * 4, p);
      pts[2 * k] = p.x, pts[2 * k + 1] = p.y;
    } else {
      emf::PointL p;
      ReadAt(r, at + k * 8, p);
      pts[2 * k] = p.x, pts[2 * k + 1] = p.y;
    }
  }
  Logical();
  const auto build = [&](auto& path) {
    // `k` runs on across figures: counts 3 and 2 take points 0 to 2 and then 3 and 4.
    size_t k = 0;
    for (uint32_t i = 0; i < polys; ++i) {
      uint32_t n = 0;
      ReadAt(r, 24 + 4 * i, n);
      for (uint32_t j = 0; j < n; ++j, ++k) {
        if (j == 0)
          path.MoveTo(pts[2 * k], pts[2 * k + 1]);
        else
          path.LineTo(pts[2 * k], pts[2 * k + 1]);
      }
      if (polygon && n) path.Close();
    }
  };
  BuildShape(WithinReach(pts), polygon, build);
  // All figures are drawn as one path, so where they overlap the fill mode decides what is a hole.
  if (!inPath_) FillAndStroke(polygon, true, farShape_);
  return true;
}

bool EmfPlayerState::EmfShape(uint32_t type, std::span<const uint8_t> r) {
  emf::RectL b;
  if (!ReadAt(r, 0, b)) return false;
  const double x0 = b.left, y0 = b.top, x1 = b.right, y1 = b.bottom;
  // The sizes are absolute, so a rectangle with swapped corners still gives valid radii.
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, rx = std::fabs(x1 - x0) / 2, ry = std::fabs(y1 - y0) / 2;
  emf::SizeL corner{};
  emf::PointL s{}, e{};
  const bool arc = type != emf::kRectangle && type != emf::kRoundRect && type != emf::kEllipse;
  if ((type == emf::kRoundRect && !ReadAt(r, 16, corner)) || (arc && (!ReadAt(r, 16, s) || !ReadAt(r, 24, e))))
    return false;
  // A flat ellipse has nothing to draw and its radius would divide by zero below; the record still
  // counts as played.
  if ((type == emf::kEllipse || arc) && (rx <= 0 || ry <= 0)) return true;
  Logical();
  const bool near = gdi::RectangleWithinCairoReach(cr_, x0, y0, x1 - x0, y1 - y0) &&
                    (type != emf::kArcTo || WithinReach({gdi_.curX, gdi_.curY}));
  // Arcs, chords and pies run counter-clockwise on the device.
  const bool flipped = GdiFlipped();
  // Dividing by the radii gives the angle on the unit circle that is stretched into the ellipse:
  // with radii 20 and 10 around the origin, the point (20, 10) is at pi / 4.
  const double a0 = arc ? std::atan2((s.y - cy) / ry, (s.x - cx) / rx) : 0;
  const double a1 = arc ? std::atan2((e.y - cy) / ry, (e.x - cx) / rx) : 0;
  // With y downwards, counter-clockwise means falling angles, and rising ones when mirrored, so
  // the end is moved past the start in that direction. Unmirrored, 0 to pi / 2 becomes 0 to -3 pi
  // / 2, and equal angles give the full ellipse.
  const double a1Drawn = flipped ? (a1 <= a0 ? a1 + 2 * std::numbers::pi : a1)
                                 : (a1 >= a0 ? a1 - 2 * std::numbers::pi : a1);
  const auto build = [&](auto& path) {
    switch (type) {
      case emf::kRectangle: path.Rectangle(x0, y0, x1 - x0, y1 - y0); break;
      case emf::kRoundRect: {
        // The record holds the corner ellipse's full width and height; half of each is used, and
        // no more than half the rectangle.
        const double ex = std::min(std::fabs(corner.cx) / 2.0, rx), ey = std::min(std::fabs(corner.cy) / 2.0, ry);
        const double l = std::min(x0, x1), t = std::min(y0, y1), rr = std::max(x0, x1), bb = std::max(y0, y1);
        path.NewSubPath();
        const double corners[4][3] = {{rr - ex, t + ey, -std::numbers::pi / 2}, {rr - ex, bb - ey, 0},
                                      {l + ex, bb - ey, std::numbers::pi / 2}, {l + ex, t + ey, std::numbers::pi}};
        // The tiny minimum keeps square corners from collapsing the arc's scale to zero.
        for (const auto& k : corners)
          path.Arc(k[0], k[1], std::max(ex, 1e-9), std::max(ey, 1e-9), k[2], k[2] + std::numbers::pi / 2);
        path.Close();
        break;
      }
      case emf::kEllipse:
        // Without a fresh subpath, a line would join the ellipse to the figure before it in a
        // bracket.
        path.NewSubPath();
        path.Arc(cx, cy, rx, ry, 0, 2 * std::numbers::pi);
        path.Close();
        break;
      default:
        if (type == emf::kArcTo) {
          if (!inPath_ || !path.HasCurrentPoint()) path.MoveTo(gdi_.curX, gdi_.curY);
        } else if (type != emf::kPie) {
          path.NewSubPath();
        } else {
          // Starting at the centre gives the pie its first straight side, and closing it gives the
          // second.
          path.MoveTo(cx, cy);
        }
        path.Arc(cx, cy, rx, ry, a0, a1Drawn);
        if (type == emf::kChord || type == emf::kPie) path.Close();
        break;
    }
  };
  const bool closed = !arc || type == emf::kChord || type == emf::kPie;
  BuildShape(near, closed, build);
  // This has to happen before FillAndStroke, which clears the path the end point is read from.
  if (type == emf::kArcTo) {
    // The arc's end, where cairo's path holds it unless it was cut.
    double x = cx + rx * std::cos(a1Drawn), y = cy + ry * std::sin(a1Drawn);
    if (near && cairo_has_current_point(cr_)) cairo_get_current_point(cr_, &x, &y);
    gdi_.curX = x, gdi_.curY = y;
  }
  // Open arcs are only stroked; closed shapes are filled as well.
  if (!inPath_) FillAndStroke(closed, true, farShape_);
  return true;
}

// Works out size, direction and anchor in device pixels, then draws the glyph outlines as filled
// shapes, or adds them to an open bracket.
bool EmfPlayerState::EmfText(std::span<const uint8_t> r) {
  emf::ExtTextOutW t;
  if (r.size() + 8 < sizeof t) return false;
  std::memcpy(reinterpret_cast<uint8_t*>(&t) + 8, r.data(), sizeof t - 8);
  const size_t size = r.size() + 8;
  // The length counts UTF-16 units of 2 bytes, hence the halving of the space that remains.
  if (t.offString < 8 || t.offString > size || t.chars > (size - t.offString) / 2) return false;
  std::u16string text(t.chars, u'\0');
  // Copied as bytes because the string's offset need not be aligned.
  std::memcpy(text.data(), r.data() + t.offString - 8, size_t(t.chars) * 2);
  Logical();
  if ((t.options & 0x0002) && !inPath_) {  // ETO_OPAQUE: the rectangle in the background colour
    const double left = t.rectangle.left, top = t.rectangle.top;
    const double width = double(t.rectangle.right) - left, height = double(t.rectangle.bottom) - top;
    Begin(gdi_.clips);
    gdi::BuildPath(cr_, gdi::RectangleWithinCairoReach(cr_, left, top, width, height), true,
                   [&](auto& path) { path.Rectangle(left, top, width, height); });
    SetColour(FromColorRef(gdi_.bkColour));
    cairo_fill(cr_);
    End();
  }
  // Tested after the opaque rectangle, which a record without characters can still ask for.
  if (text.empty()) return true;
  const GdiObject& f = gdi_.font;
  // The lowest alignment bit places text at the current position instead of the record's reference
  // point.
  double ox = (gdi_.textAlign & 1) ? gdi_.curX : t.reference.x, oy = (gdi_.textAlign & 1) ? gdi_.curY : t.reference.y;
  // The font's em in device pixels and the baseline's direction on the device.
  double emx = 0, emy = f.height < 0 ? -f.height : f.height * 0.8;
  // A negative height is the em itself, a positive one a cell of which 0.8 is the em, so -20 gives
  // 20 and 20 gives 16. Zero falls back to 12.
  if (emy == 0) emy = 12;
  double ax = 1, ay = 0;
  cairo_user_to_device_distance(cr_, &emx, &emy);
  cairo_user_to_device_distance(cr_, &ax, &ay);
  cairo_user_to_device(cr_, &ox, &oy);
  const double em = std::hypot(emx, emy);
  // Written so that NaN fails the test too.
  if (!(em >= 0.1 && em < 1e6) || !std::isfinite(ox + oy)) return true;  // nothing to see
  // The escapement is in tenths of a degree, counter-clockwise: 900 turns the baseline by pi / 2.
  double angle = std::atan2(ay, ax) - f.escapement * std::numbers::pi / 1800;
  if (GdiFlipped() && ay == 0 && ax > 0) angle = -f.escapement * std::numbers::pi / 1800;
  const PlayerFont font = PlayerFontFor(f.face, f.weight, f.italic);
  if (!font.face) return false;
  const double advance = PlayerLineAdvance(font, text) * em;
  double x = 0, y = 0;
  // Bits 2 and 4 choose left, right or centre; bits 8 and 16 choose top, bottom or baseline. With
  // an em of 20 and an ascent of 0.9, top alignment puts the baseline 18 pixels down.
  const uint32_t h = gdi_.textAlign & 6, v = gdi_.textAlign & 24;
  if (h == 6) x = -advance / 2;
  if (h == 2) x = -advance;
  if (v == 0) y = font.ascent * em;
  if (v == 8) y = -font.descent * em;
  // Moves the origin to the anchor and lays x along the baseline, one unit being one device pixel.
  // The anchor, em and angle were taken under the logical matrix, so this must follow them.
  const auto place = [&] {
    cairo_identity_matrix(cr_);
    cairo_translate(cr_, ox, oy);
    cairo_rotate(cr_, angle);
  };
  // The text's box, by which it is drawn as a far shape is: cairo would
  // wrap glyphs past its fixed point onto the surface.
  const double top = y - font.ascent * em, bottom = y + font.descent * em;
  // Tests against the matrix in force when it is called, so place has to run before it.
  const auto near = [&] { return gdi::RectangleWithinCairoReach(cr_, x, top, advance, bottom - top); };
  if (inPath_) {
    // Within a path the text's outline joins the path, which its own
    // record then draws.
    cairo_matrix_t keep;
    cairo_get_matrix(cr_, &keep);
    place();
    bracketFar_ = bracketFar_ || !near();
    BracketPath path(cr_, *bracket_);
    PlayerAppendLine(path, font, text, x, y, em);
    cairo_set_matrix(cr_, &keep);
    return true;
  }
  Begin(gdi_.clips);
  place();
  const bool within = near();
  // The box is skipped when the record has already painted its own opaque rectangle.
  if (gdi_.bkMode != emf::kBkTransparent && !(t.options & 0x0002)) {
    SetColour(FromColorRef(gdi_.bkColour));
    gdi::BuildPath(cr_, within, true, [&](auto& path) { path.Rectangle(x, top, advance, bottom - top); });
    cairo_fill(cr_);
  }
  SetColour(FromColorRef(gdi_.textColour));
  cairo_new_path(cr_);
  gdi::BuildPath(cr_, within, true, [&](auto& path) { PlayerAppendLine(path, font, text, x, y, em); });
  // Overlapping parts of glyph outlines stay filled under the winding rule; even-odd would punch
  // holes in them.
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr_);
  End();
  return true;
}

bool EmfPlayerState::EmfStretch(std::span<const uint8_t> r) {
  emf::StretchDiBits s;
  if (r.size() + 8 < sizeof s) return false;
  std::memcpy(reinterpret_cast<uint8_t*>(&s) + 8, r.data(), sizeof s - 8);
  const size_t size = r.size() + 8;
  if (s.offBmi < 8 || s.offBmi > size || s.cbBmi > size - s.offBmi || s.offBits < 8 || s.offBits > size ||
      s.cbBits > size - s.offBits)
    return false;
  SurfacePtr picture = DibSurface(r.subspan(s.offBmi - 8, s.cbBmi), r.subspan(s.offBits - 8, s.cbBits));
  if (!picture) return false;
  emf::BitmapInfoHeader bh;
  std::memcpy(&bh, r.data() + s.offBmi - 8, sizeof bh);
  const double h = std::fabs(double(bh.height));
  // Source rows count from the bottom in a bottom-up DIB.
  const double top = bh.height > 0 ? h - s.ySrc - s.cySrc : s.ySrc;
  // A zero source size would divide by zero and a zero destination would make the matrix singular;
  // neither has anything to show.
  if (s.cxSrc == 0 || s.cySrc == 0 || s.cxDest == 0 || s.cyDest == 0) return true;
  Logical();
  Begin(gdi_.clips);
  cairo_translate(cr_, s.xDest, s.yDest);
  // One unit becomes one source pixel, as Picture expects. With a positive source size, a negative
  // destination size mirrors the picture.
  cairo_scale(cr_, double(s.cxDest) / s.cxSrc, double(s.cyDest) / s.cySrc);
  Picture(picture.get(), s.xSrc, top, s.cxSrc, s.cySrc);
  End();
  return true;
}

bool EmfPlayerState::Picture(cairo_surface_t* picture, double sx, double sy, double sw, double sh) {
  // Shifts the picture so that its source corner lies on the origin, where the rectangle below
  // starts.
  cairo_set_source_surface(cr_, picture, -sx, -sy);
  // Filtering at the border then repeats the edge pixels instead of fading into transparency.
  cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
  // A picture turned by the world transform, its corners past cairo's
  // fixed point, would wrap: built as a far shape.
  gdi::BuildPath(cr_, gdi::RectangleWithinCairoReach(cr_, 0, 0, sw, sh), true,
                 [&](auto& path) { path.Rectangle(0, 0, sw, sh); });
  cairo_fill(cr_);
  return true;
}

// Translates one WMF record into a run of EMF records and plays them. It succeeds only when all of
// them do, but a failed one does not stop those after it.
bool EmfPlayerState::PlayWmf(uint16_t function, std::span<const uint8_t> params) {
  wmfOut_.clear();
  if (!wmf_.Translate(function, params, wmfOut_)) return false;
  bool all = true;
  for (size_t at = 0; at + 8 <= wmfOut_.size();) {
    uint32_t type = 0, size = 0;
    // Each translated record starts with its type and its size, and the size includes these 8
    // bytes.
    std::memcpy(&type, wmfOut_.data() + at, 4);
    std::memcpy(&size, wmfOut_.data() + at + 4, 4);
    all = PlayEmf(type, std::span<const uint8_t>(wmfOut_).subspan(at + 8, size - 8)) && all;
    at += size;
  }
  return all;
}

// Expects the data without the record's type and size. Returning false makes Play count the record
// as skipped.
bool EmfPlayerState::PlayEmf(uint32_t type, std::span<const uint8_t> r) {
  switch (type) {
    case emf::kHeader:
    case emf::kEof:
    case emf::kComment: return true;
    case emf::kSetMapMode: {
      uint32_t v = 0;
      if (!ReadAt(r, 0, v) || v < 1 || v > 8) return false;
      gdi_.mapMode = v;
      return true;
    }
    case emf::kSetWindowExtEx:
    case emf::kSetWindowOrgEx:
    case emf::kSetViewportExtEx:
    case emf::kSetViewportOrgEx: {
      emf::PointL p;
      if (!ReadAt(r, 0, p)) return false;
      if (type == emf::kSetWindowExtEx) {
        // Zero extents are refused and the old ones stay, as Page divides by the window's.
        if (p.x == 0 || p.y == 0) return false;
        gdi_.winExtX = p.x, gdi_.winExtY = p.y;
      } else if (type == emf::kSetWindowOrgEx) {
        gdi_.winOrgX = p.x, gdi_.winOrgY = p.y;
      } else if (type == emf::kSetViewportExtEx) {
        if (p.x == 0 || p.y == 0) return false;
        gdi_.vpExtX = p.x, gdi_.vpExtY = p.y;
      } else {
        gdi_.vpOrgX = p.x, gdi_.vpOrgY = p.y;
      }
      return true;
    }
    case emf::kSetWorldTransform:
    case emf::kModifyWorldTransform: {
      emf::XForm x;
      // A plain set record has no mode; 4, which replaces the transform, stands in for it.
      uint32_t mode = 4;
      if (!ReadAt(r, 0, x) || (type == emf::kModifyWorldTransform && !ReadAt(r, 24, mode))) return false;
      cairo_matrix_t m;
      cairo_matrix_init(&m, x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy);
      if (!std::isfinite(x.eM11 + x.eM12 + x.eM21 + x.eM22 + x.eDx + x.eDy)) return false;
      cairo_matrix_t out = gdi_.world;
      // Mode 2 applies the new transform before the old, mode 3 after it: a scale by 2 joined to a
      // shift by 10 takes 5 to 20 in mode 2 and to 30 in mode 3.
      if (type == emf::kSetWorldTransform || mode == 4) out = m;
      else if (mode == emf::kModifyIdentity) cairo_matrix_init_identity(&out);
      else if (mode == 2) cairo_matrix_multiply(&out, &m, &gdi_.world);  // left multiply
      else if (mode == 3) cairo_matrix_multiply(&out, &gdi_.world, &m);  // right multiply
      else return false;
      gdi_.world = out;
      return true;
    }
    case emf::kSaveDc:
      // The limit stops a file full of save records from using up memory, since each copy includes
      // the clips and the selected objects.
      if (gdiSaved_.size() >= 4096) return false;
      gdiSaved_.push_back(gdi_);
      return true;
    case emf::kRestoreDc: {
      int32_t n = 0;
      if (!ReadAt(r, 0, n)) return false;
      // Negative numbers count back from the newest state, positive ones from 1 at the oldest:
      // with three saved, -1 and 3 both mean index 2. Zero gives -1 and is refused.
      const int64_t target = n < 0 ? int64_t(gdiSaved_.size()) + n : int64_t(n) - 1;
      if (target < 0 || target >= int64_t(gdiSaved_.size())) return false;
      gdi_ = gdiSaved_[size_t(target)];
      // The restored state is dropped along with all saved after it.
      gdiSaved_.resize(size_t(target));
      return true;
    }
    case emf::kIntersectClipRect:
    case emf::kExcludeClipRect: {
      emf::RectL b;
      if (!ReadAt(r, 0, b)) return false;
      // ClipOf reads the matrix on the context, so the logical one has to be set first.
      Logical();
      gdi_.clips.push_back(ClipOf(b.left, b.top, b.right, b.bottom, type == emf::kExcludeClipRect));
      return true;
    }
    case emf::kSetBkMode:
    case emf::kSetPolyFillMode:
    case emf::kSetTextAlign:
    case emf::kSetTextColor:
    case emf::kSetBkColor: {
      uint32_t v = 0;
      if (!ReadAt(r, 0, v)) return false;
      if (type == emf::kSetBkMode) gdi_.bkMode = v;
      if (type == emf::kSetPolyFillMode) gdi_.polyFill = v;
      if (type == emf::kSetTextAlign) gdi_.textAlign = v;
      if (type == emf::kSetTextColor) gdi_.textColour = v;
      if (type == emf::kSetBkColor) gdi_.bkColour = v;
      return true;
    }
    case emf::kCreatePen:
    case emf::kExtCreatePen:
    case emf::kCreateBrushIndirect:
    case emf::kCreateDibPatternBrushPt:
    case emf::kExtCreateFontIndirectW: return ReadObject(type, r);
    case emf::kSelectObject: {
      uint32_t i = 0;
      if (!ReadAt(r, 0, i)) return false;
      if (emf::IsStockObject(i)) return SelectStock(i);
      if (i >= objects_.size() || objects_[i].kind == GdiObject::kNone) return false;
      // The object is copied into the state, so deleting or replacing the table entry later does
      // not change what is selected.
      const GdiObject& o = objects_[i];
      (o.kind == GdiObject::kPen ? gdi_.pen : o.kind == GdiObject::kBrush ? gdi_.brush : gdi_.font) = o;
      return true;
    }
    case emf::kDeleteObject: {
      uint32_t i = 0;
      if (!ReadAt(r, 0, i) || i >= objects_.size() || objects_[i].kind == GdiObject::kNone) return false;
      // The slot is emptied but kept, because the other objects are found by their index.
      objects_[i] = {};
      return true;
    }
    case emf::kMoveToEx:
    case emf::kLineTo: {
      emf::PointL p;
      if (!ReadAt(r, 0, p)) return false;
      Logical();
      if (type == emf::kLineTo) {
        BuildShape(WithinReach({gdi_.curX, gdi_.curY, double(p.x), double(p.y)}), false,
                   [&](auto& path) {
                     if (!inPath_ || !path.HasCurrentPoint()) path.MoveTo(gdi_.curX, gdi_.curY);
                     path.LineTo(p.x, p.y);
                   });
        if (!inPath_) FillAndStroke(false, true, farShape_);
      } else if (inPath_) {
        // Only a bracket needs the move in its path, to start a new figure; elsewhere the current
        // position is enough.
        BuildShape(WithinReach({double(p.x), double(p.y)}), false,
                   [&](auto& path) { path.MoveTo(p.x, p.y); });
      }
      // Comes last because the line above starts from the old position.
      gdi_.curX = p.x, gdi_.curY = p.y;
      return true;
    }
    case emf::kSetPixelV: {
      emf::PointL p;
      uint32_t c = 0;
      if (!ReadAt(r, 0, p) || !ReadAt(r, 8, c)) return false;
      Logical();
      // A pixel past the square of reach is off any surface; cairo would
      // wrap one past its fixed point onto it.
      if (!WithinReach({double(p.x), double(p.y)})) return true;
      // Converted before the identity is set. A device position of 12.7 fills the pixel from 12 to
      // 13, one device pixel at any scale.
      double x = p.x, y = p.y;
      cairo_user_to_device(cr_, &x, &y);
      Begin(gdi_.clips);
      cairo_identity_matrix(cr_);
      cairo_rectangle(cr_, std::floor(x), std::floor(y), 1, 1);
      SetColour(FromColorRef(c));
      cairo_fill(cr_);
      End();
      return true;
    }
    case emf::kPolyBezier: case emf::kPolygon: case emf::kPolyline: case emf::kPolyBezierTo:
    case emf::kPolylineTo: case emf::kPolyBezier16: case emf::kPolygon16: case emf::kPolyline16:
    case emf::kPolyBezierTo16: case emf::kPolylineTo16:
      return EmfPoly(type, r);
    case emf::kPolyPolyline: case emf::kPolyPolygon: case emf::kPolyPolyline16: case emf::kPolyPolygon16:
      return EmfPolyPoly(type, r);
    case emf::kRectangle: case emf::kRoundRect: case emf::kEllipse: case emf::kArc: case emf::kChord:
    case emf::kPie: case emf::kArcTo:
      return EmfShape(type, r);
    case emf::kBeginPath:
      Logical();
      cairo_new_path(cr_);
      // A new bracket discards a finished path that no record has drawn.
      if (path_) cairo_path_destroy(path_), path_ = nullptr;
      farPath_.reset();
      bracket_.emplace(cr_);
      bracketFar_ = false;
      inPath_ = true;
      return true;
    case emf::kCloseFigure:
      if (!inPath_) return false;
      // Closed in both paths, so that they stay alike whichever is drawn later.
      cairo_close_path(cr_);
      bracket_->Close();
      return true;
    case emf::kEndPath:
      if (!inPath_) return false;
      inPath_ = false;
      // The path is kept in device coordinates, so mapping changes between the bracket and its
      // drawing record do not affect it.
      cairo_identity_matrix(cr_);
      if (path_) cairo_path_destroy(path_);
      path_ = cairo_copy_path(cr_);
      cairo_new_path(cr_);
      // The device path is kept only if a shape went past cairo's reach; path_ is set either way
      // and tells the drawing records that a path exists.
      if (bracketFar_) farPath_ = std::move(bracket_);
      bracket_.reset();
      return true;
    case emf::kStrokePath:
    case emf::kFillPath:
    case emf::kStrokeAndFillPath: {
      if (!path_) return false;
      cairo_identity_matrix(cr_);
      cairo_new_path(cr_);
      // A path reaching past cairo's edges is cut to them; filled, its open
      // figures close, as GDI closes them.
      if (farPath_)
        farPath_->AppendCut(cr_, type != emf::kStrokePath);
      else
        cairo_append_path(cr_, path_);
      // Drawing uses the path up: a second drawing record without a new bracket finds none and
      // returns false.
      cairo_path_destroy(path_);
      path_ = nullptr;
      FillAndStroke(type != emf::kStrokePath, type != emf::kFillPath, farPath_);
      // Released only now, since FillAndStroke takes it by reference and cuts it again for the
      // stroke.
      farPath_.reset();
      return true;
    }
    case emf::kExtTextOutW: return EmfText(r);
    case emf::kStretchDiBits: return EmfStretch(r);
    default: return false;
  }
}

}  // namespace ks
