/*
 * Records drawing calls into an EMF+ dual metafile, from Begin, which opens the recording, to End,
 * which closes it; setters and drawing calls answer false while no recording is open. The setters
 * store their values and have ApplyParameters rebuild the GDI+ objects that depend on them, and
 * the drawing calls use whatever was built last. While a path is open, lines, polygons, arcs and
 * ellipses are gathered in it, and the outermost EndPath paints them together; text and images are
 * drawn at once even then. DrawArc, DrawEllipse and DrawText take y upwards and flip it with the
 * height Begin stored, while the other drawing calls use y as passed.
 */
#include "import/sdkapp/src/model/metafile_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "platform/base/path.h"
#include "platform/base/wstr.h"
#include "platform/gdi/device_context.h"

namespace sdkapp {

namespace {

using namespace Gdiplus;

constexpr float kInchPerMillimetre = 0.39370078f;
constexpr size_t kMaxFileName = 260;
constexpr size_t kMaxDashValues = 32;
constexpr size_t kMaxDashChars = 31;
constexpr int kCustomDashPattern = 12;
constexpr int kHidden = 5;

// The tolerance is absolute. Neighbouring floats from about 0.016 up lie more than 1e-9 apart, so
// for float coordinates of that size this amounts to exact equality.
bool Same(double a, double b) { return std::fabs(a - b) <= 1e-9; }

// The dash arrays of the named line styles, in multiples of the width.
std::vector<float> StyleDashes(int style) {
  // Styles without an entry, 0 and the hidden style 5 among them, give no dashes and so a solid
  // pen; ApplyParameters hides style 5 through its colour instead.
  switch (style) {
    case 1: return {10, 10};
    case 2: return {2, 2};
    case 3: return {10, 3, 2, 3};
    case 4: return {10, 3, 2, 3, 2, 3};
    case 6: return {10, 3, 2, 3, 2, 3, 2, 3};
    case 7: return {30, 6, 10, 6};
    case 8: return {30, 6, 2, 6, 2, 6, 2, 6};
    case 9: return {30, 6, 2, 6, 2, 6};
    case 10: return {10, 3, 10, 3, 2, 3};
    case 11: return {30, 6, 10, 6, 10, 6};
    default: return {};
  }
}

}  // namespace

// An empty piece still takes its place in the pattern: "4,,x,2.5" gives 4, 1, 1, 2.5, and "3,"
// gives 3, 1, because the empty piece after the last comma is read too.
std::vector<float> ParseDashText(std::u16string_view text) {
  std::vector<float> values;
  if (text.empty()) return values;
  size_t at = 0;
  while (values.size() < kMaxDashValues) {
    size_t end = text.find(u',', at);
    if (end == std::u16string_view::npos) end = text.size();
    const std::u16string_view piece = text.substr(at, std::min(end - at, kMaxDashChars));
    char narrow[kMaxDashChars + 1] = {};
    // The buffer is one longer than the longest piece, so it stays zero-terminated. A character
    // outside ASCII becomes '?', which ends the number there, and what was read before it still
    // counts.
    for (size_t i = 0; i < piece.size(); ++i) narrow[i] = piece[i] < 0x80 ? static_cast<char>(piece[i]) : '?';
    char* stop = nullptr;
    const float v = std::strtof(narrow, &stop);
    // A dash of no length (or one that does not read) would make no
    // pattern at all: it counts 1.
    values.push_back(stop != narrow && std::isfinite(v) && v > 0 ? v : 1.0f);
    if (end >= text.size()) break;
    at = end + 1;
  }
  return values;
}

int EMFGenerator::HatchOf(int style) {
  switch (style) {
    case 3: case 38: return HatchStyleDashedUpwardDiagonal;
    case 4: case 13: return HatchStyle05Percent;
    case 5: case 37: return HatchStyleDashedDownwardDiagonal;
    case 6: return HatchStyleHorizontal;
    case 7: return HatchStyleVertical;
    case 8: return HatchStyleForwardDiagonal;
    case 10: case 11: return HatchStyleCross;
    case 12: return HatchStyleDiagonalCross;
    default:
      // From 13 up the GDI+ value is the style less 7, so 14 gives 7 and 59 gives 52; the cases
      // for 13, 37 and 38 above agree with that. What is left, such as 2, 9 or 60, falls back to
      // the backward diagonal.
      if ((style >= 14 && style <= 36) || (style >= 39 && style <= 59)) return style - 7;
      return HatchStyleBackwardDiagonal;
  }
}

// Flipping y turns a counter-clockwise arc from S to E into a clockwise one from E to S, and GDI+
// sweeps clockwise; hence the start is E's direction. With C (0,0), S (1,0) and E (0,1) the result
// is start 270, sweep 90. With S and E exchanged it is start 0, sweep 270.
EMFGenerator::ArcAngles EMFGenerator::Angles(double cx, double cy, double sx, double sy, double ex, double ey) {
  const double sl = std::hypot(sx - cx, sy - cy), el = std::hypot(ex - cx, ey - cy);
  // A point lying on the centre has no direction; it is taken to point along +x, which avoids a
  // division by zero.
  const double usx = sl > 0 ? (sx - cx) / sl : 1, usy = sl > 0 ? (sy - cy) / sl : 0;
  const double uex = el > 0 ? (ex - cx) / el : 1, uey = el > 0 ? (ey - cy) / el : 0;
  const double deg = 180.0 / std::numbers::pi;
  const double d = usx * uex + usy * uey;
  double sweep;
  // Rounding can push the dot product slightly past 1 or -1, where acos gives NaN, so both ends
  // are settled before acos is called. Coinciding points get sweep 0 here; DrawArc and DrawEllipse
  // compare the points themselves and draw a whole figure in that case.
  if (d > 0.99999999) {
    sweep = 0;
  } else if (d < -0.99999999) {
    sweep = 180;
  } else {
    // acos gives the angle between the directions but not which way round it goes. S is therefore
    // turned counter-clockwise by theta: if it lands on E the sweep is theta, otherwise it is the
    // rest of the circle.
    const double theta = std::acos(d);
    const double rx = usx * std::cos(theta) - usy * std::sin(theta), ry = usx * std::sin(theta) + usy * std::cos(theta);
    sweep = std::fabs(rx - uex) < 0.1 && std::fabs(ry - uey) < 0.1 ? theta * deg : 360 - theta * deg;
  }
  double alpha;
  if (uex > 0.999999999) {
    alpha = 0;
  } else if (uex < -0.9999999999) {
    alpha = 180;
  } else {
    alpha = std::acos(uex) * deg;
    // acos covers just the upper half, so an E below the centre is corrected by its side. Both
    // corrections end at the same start: E at lower right has alpha 45, then -45, then start 405,
    // folded to 45; E at lower left has alpha 135, then 225, then start 135.
    if (cy > ey && cx < ex)
      alpha = -alpha;
    else if (cy > ey && cx > ex)
      alpha = 360 - alpha;
    else if (std::fabs(uex) < 0.001)
      alpha = uey < 0 ? 270 : 90;
  }
  double start = 360 - alpha;
  if (start >= 360) start -= 360;
  return {start, sweep};
}

EMFGenerator::~EMFGenerator() { ReleaseAll(); }

// The order matters: the graphics must go before the metafile's status is read, since its release
// finishes the file, and the metafile and reference DC go after that. The appearance settings are
// kept, and only the GDI+ objects built from them are dropped.
bool EMFGenerator::ReleaseAll() {
  path_.reset();
  font_.reset();
  family_.reset();
  brush_.reset();
  pen_.reset();
  const bool recording = graphics_ != nullptr;
  graphics_.reset();  // ends the recording: the file takes its place when whole
  const bool whole = recording && metafile_ && metafile_->GetLastStatus() == Ok;
  metafile_.reset();
  if (referenceDc_) DeleteDC(referenceDc_);
  referenceDc_ = nullptr;
  return !recording || whole;
}

// Answers false so that a failing call can return it directly; Succeed is the counterpart for
// true.
bool EMFGenerator::Record(const Error& e) {
  lastError_ = e.message;
  lastCode_ = e.code;
  return false;
}

bool EMFGenerator::Succeed() {
  lastError_ = u"No Error";
  lastCode_ = 0;
  return true;
}

bool EMFGenerator::Begin(double left, double top, double right, double bottom, const OLECHAR* fileName) {
  left_ = static_cast<float>(left);
  top_ = static_cast<float>(top);
  width_ = static_cast<float>(right - left);
  height_ = static_cast<float>(bottom - top);
  // A recording still open is finished here before the new one starts, and whether its file was
  // written is not reported.
  if (referenceDc_) ReleaseAll();
  fileName_ = fileName ? std::u16string(ks::WView(fileName)).substr(0, kMaxFileName) : std::u16string();
  referenceDc_ = CreateCompatibleDC(nullptr);
  if (!referenceDc_) return false;
  // Without a positive width and height the metafile gets neither a frame nor a description. The
  // frame runs from 0,0 to right and bottom, not over width and height, so left and top do not
  // shift it.
  const bool page = width_ > 0 && height_ > 0;
  const RectF frame{0, 0, std::trunc(static_cast<float>(right * 100)), std::trunc(static_cast<float>(bottom * 100))};
  metafile_ = std::make_unique<Metafile>(fileName_.c_str(), referenceDc_, EmfTypeEmfPlusDual, page ? &frame : nullptr,
                                         MetafileFrameUnitGdi, page ? u"EMFGenerator" : nullptr);
  graphics_ = std::make_unique<Graphics>(metafile_.get());
  if (graphics_->GetLastStatus() != Ok) {
    graphics_.reset();
    return Record({u"Could not create Graphics object", 13});
  }
  graphics_->SetSmoothingMode(SmoothingModeAntiAlias);
  graphics_->SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
  // Corner marks: nearly invisible dots that make the bounds cover the page.
  {
    const Pen mark(Color(2, 255, 255, 255), 0.0f);
    // On a page under 10 in either direction the marks move 15 outwards. Otherwise they sit on the
    // corners, with a size of 0.021 for a 210 x 297 page.
    const float m = width_ < 10 || height_ < 10 ? 15.0f : 0.0f;
    const float s = std::min(width_, height_) * 0.0001f;
    graphics_->DrawEllipse(&mark, -m, -m, s, s);
    graphics_->DrawEllipse(&mark, width_ + m, -m, s, s);
    graphics_->DrawEllipse(&mark, width_ + m, height_ + m, s, s);
    graphics_->DrawEllipse(&mark, -m, height_ + m, s, s);
  }
  try {
    // Everything is rebuilt because ReleaseAll dropped the pen, brush and font while the settings
    // stayed. The setters skip values equal to the stored ones, so without this a second recording
    // with the same pen would have no pen at all, and its lines would fail.
    ApplyParameters(true, true, true, true);
  } catch (const Error&) {
    return Record({u"Could not set drawing parameters", 23});
  }
  return Succeed();
}

bool EMFGenerator::End() {
  const bool written = ReleaseAll();
  // No real colour equals -1, so the first SetColor of the next recording is always applied. Until
  // then the casts to BYTE make the colour 255, 255, 255.
  red_ = green_ = blue_ = -1;
  pathDepth_ = 0;
  return written ? Succeed() : Record({u"Could not write the metafile", 24});
}

bool EMFGenerator::SetColor(int red, int green, int blue) {
  if (!graphics_) return false;
  if (red == red_ && green == green_ && blue == blue_) return true;
  red_ = red, green_ = green, blue_ = blue;
  try {
    // The colour flag alone is enough: ApplyParameters rebuilds the pen and the brush along with
    // it, as both hold the colour.
    ApplyParameters(true, false, false, false);
  } catch (const Error&) {
    return Record({u"Could not set drawing parameters", 23});
  }
  return Succeed();
}

bool EMFGenerator::SetPen(int lineStyle, float width, int startCap, int endCap, const OLECHAR* dashText) {
  if (!graphics_) return false;
  // The stored width is the converted one, and the comparison below uses it: a width of 0.5 is
  // kept as about 0.197.
  const float w = width * kInchPerMillimetre;
  if (lineStyle == lineStyle_ && std::fabs(w - penWidth_) < 0.001f && startCap == startCap_ && endCap == endCap_)
    return true;
  lineStyle_ = lineStyle;
  penWidth_ = w;
  startCap_ = startCap;
  endCap_ = endCap;
  // Line appearances always hand out a text, mostly an empty one: only a
  // pattern that says something replaces the style.
  if (dashText && *dashText) {
    // LineStyle() then reports 12 instead of the style passed in, and a later call with a named
    // style counts as a change and replaces the pattern.
    lineStyle_ = kCustomDashPattern;
    dashText_ = std::u16string(ks::WView(dashText));
  }
  try {
    ApplyParameters(false, true, false, false);
  } catch (const Error&) {
    return Record({u"Could not set drawing parameters", 23});
  }
  return Succeed();
}

bool EMFGenerator::SetFillStyle(int fillStyle) {
  if (!graphics_) return false;
  if (fillStyle == fillStyle_) return true;
  fillStyle_ = fillStyle;
  try {
    ApplyParameters(false, false, true, false);
  } catch (const Error&) {
    return Record({u"Could not set drawing parameters", 23});
  }
  return Succeed();
}

bool EMFGenerator::SetFont(const OLECHAR* fontName, double pointHeight, double angle, double widthScale) {
  if (!graphics_) return false;
  const std::u16string name = fontName ? std::u16string(ks::WView(fontName)) : std::u16string();
  if (name == fontName_ && pointHeight == pointHeight_ && angle == textAngle_) return true;
  fontName_ = name;
  pointHeight_ = pointHeight;
  textAngle_ = angle;
  widthScale_ = widthScale;
  try {
    ApplyParameters(false, false, false, true);
  } catch (const Error&) {
    return Record({u"Could not set drawing parameters", 23});
  }
  return Succeed();
}

// The colour comes first, since the pen and brush are made from it. A new pen or brush is built
// aside and moved in only once its creation has succeeded, so a throw leaves the previous one in
// place. A font that cannot be made does not throw; DrawText reports it later.
void EMFGenerator::ApplyParameters(bool colour, bool pen, bool fill, bool font) {
  if (colour) colour_ = Color(255, static_cast<BYTE>(red_), static_cast<BYTE>(green_), static_cast<BYTE>(blue_));
  if (pen || colour) {
    auto p = std::make_unique<Pen>(colour_, penWidth_);
    if (p->GetLastStatus() != Ok) throw Error{u"Could not create Pen object", 15};
    std::vector<float> dashes =
        lineStyle_ == kCustomDashPattern ? ParseDashText(dashText_) : StyleDashes(lineStyle_);
    // A hidden line still needs a pen, because the drawing calls fail without one; it gets a fully
    // transparent colour instead.
    if (lineStyle_ == kHidden) p->SetColor(Color(0, 255, 255, 255));
    if (!dashes.empty()) p->SetDashPattern(dashes.data(), static_cast<INT>(dashes.size()));
    // The pen is new, so a cap value that sets nothing (0 at the end, or an unknown number) leaves
    // the GDI+ default.
    const auto cap = [&](int value, bool start) {
      const auto set = [&](LineCap c) { start ? p->SetStartCap(c) : p->SetEndCap(c); };
      switch (value) {
        case 0:
          if (start) p->SetStartCap(LineCapNoAnchor);
          break;
        case 1: set(LineCapSquareAnchor); break;
        case 2: set(LineCapRoundAnchor); break;
        case 3: set(LineCapDiamondAnchor); break;
        case 4: {
          // The converted width decides: a width of 5 is about 1.97 and gets the larger arrow head
          // of 4, while 6 is about 2.36 and gets 2.5.
          const float size = penWidth_ < 2 ? 4.0f : 2.5f;
          const AdjustableArrowCap arrow(size, size, TRUE);
          start ? p->SetCustomStartCap(&arrow) : p->SetCustomEndCap(&arrow);
          break;
        }
        default: break;
      }
    };
    cap(startCap_, true);
    cap(endCap_, false);
    pen_ = std::move(p);
  }
  if (fill || colour) {
    // Style 0 means no fill, 1 a solid one, and other values a hatch whose background is
    // transparent, so what was drawn beneath shows between its lines.
    if (fillStyle_ == 0) {
      brush_.reset();
      fillEnabled_ = false;
    } else {
      std::unique_ptr<Brush> b;
      if (fillStyle_ == 1)
        b = std::make_unique<SolidBrush>(colour_);
      else
        b = std::make_unique<HatchBrush>(static_cast<HatchStyle>(HatchOf(fillStyle_)), colour_, Color(0, 255, 255, 255));
      if (b->GetLastStatus() != Ok) throw Error{u"Could not create Brush object", 18};
      brush_ = std::move(b);
      fillEnabled_ = true;
    }
  }
  if (font) {
    // Family and font are replaced together and only when both work, because DrawText combines the
    // metrics of the two.
    const auto make = [&](const std::u16string& name) -> bool {
      auto family = std::make_unique<FontFamily>(name.c_str());
      if (family->GetLastStatus() != Ok) return false;
      const double ascent = family->GetCellAscent(FontStyleRegular), descent = family->GetCellDescent(FontStyleRegular);
      const double spacing = family->GetLineSpacing(FontStyleRegular);
      if (ascent + descent <= 0) return false;
      // The height is scaled by line spacing over ascent plus descent, then turned from dots into
      // millimetres. With spacing 2400, ascent plus descent 2000 and height 10 the size is 12,
      // which at 96 dpi makes 3.175 mm. A negative height counts as its absolute value.
      const double size = std::fabs(spacing / (ascent + descent) * pointHeight_);
      const double mm = size * 25.4 / graphics_->GetDpiY();
      auto f = std::make_unique<Font>(family.get(), static_cast<REAL>(mm), FontStyleRegular, UnitMillimeter);
      if (f->GetLastStatus() != Ok) return false;
      family_ = std::move(family);
      font_ = std::move(f);
      return true;
    };
    // If Arial fails too, both are cleared, and DrawText answers false with code 4.
    if (!make(fontName_) && !make(u"Arial")) {
      font_.reset();
      family_.reset();
    }
  }
}

// Calls nest: an inner one starts a new figure in the same path, and only the outermost EndPath
// paints. Two BeginPath calls give depth 1; the first EndPath closes the figure and returns to 0,
// the second draws.
bool EMFGenerator::BeginPath() {
  if (!graphics_) return false;
  if (path_) {
    ++pathDepth_;
    path_->StartFigure();
  } else {
    // Alternate filling leaves areas covered twice empty, so a circle inside a square becomes a
    // hole.
    path_ = std::make_unique<GraphicsPath>(FillModeAlternate);
    pathDepth_ = 0;
  }
  return true;
}

bool EMFGenerator::EndPath() {
  if (!graphics_ || !path_) return false;
  if (pathDepth_ > 0) {
    --pathDepth_;
    path_->CloseFigure();
    return true;
  }
  // The whole composite as one figure set: filled first, so the fill does
  // not cover half of the outline.
  if (fillEnabled_ && brush_) graphics_->FillPath(brush_.get(), path_.get());
  if (pen_) graphics_->DrawPath(pen_.get(), path_.get());
  path_.reset();
  return true;
}

bool EMFGenerator::DrawLine(float x1, float y1, float x2, float y2) {
  if (!graphics_ || !pen_) return false;
  // GDI+ joins a line added to an open figure to that figure's last point, so consecutive lines
  // form one outline.
  if (path_) return path_->AddLine(x1, y1, x2, y2) == Ok;
  return graphics_->DrawLine(pen_.get(), x1, y1, x2, y2) == Ok;
}

bool EMFGenerator::DrawPolyline(const GenPoint* points, int count) {
  if (!graphics_ || !pen_) return false;
  // The points are handed over without copying. The assertion compares only the sizes, so GenPoint
  // must also keep x and y in PointF's order and type.
  static_assert(sizeof(GenPoint) == sizeof(PointF));
  const auto* p = reinterpret_cast<const PointF*>(points);
  const Status s = path_ ? path_->AddLines(p, count) : graphics_->DrawLines(pen_.get(), p, count);
  if (s != Ok) return Record({u"Could not draw Ployline", 17});
  return Succeed();
}

bool EMFGenerator::DrawPolygon(const GenPoint* points, int count) {
  if (!graphics_ || !pen_) return false;
  const auto* p = reinterpret_cast<const PointF*>(points);
  Status s;
  if (path_) {
    s = path_->AddPolygon(p, count);
  } else {
    // The fill goes first so that it does not cover the inner half of the outline; if it fails,
    // the outline is not drawn.
    s = Ok;
    if (fillEnabled_ && brush_) s = graphics_->FillPolygon(brush_.get(), p, count, FillModeAlternate);
    if (s == Ok) s = graphics_->DrawPolygon(pen_.get(), p, count);
  }
  if (s != Ok) return Record({u"Could not draw Polygon", 17});
  return Succeed();
}

bool EMFGenerator::DrawArc(float cx, float cy, double radius, float sx, float sy, float ex, float ey) {
  if (!graphics_ || !pen_) return false;
  // Equal end points mean a full circle. It goes through DrawEllipse and is filled when a fill is
  // set, whereas a partial arc outside a path is only stroked.
  if (Same(sx, ex) && Same(height_ - sy, height_ - ey)) return DrawEllipse(cx, cy, radius, radius, 0, sx, sy, ex, ey);
  const ArcAngles a = Angles(cx, cy, sx, sy, ex, ey);
  const float r = static_cast<float>(radius);
  // GDI+ wants the top left corner of the box with y down: with height 297, cy 100 and radius 10,
  // y is 187. Angles gets the unflipped points because it does the flip itself.
  const float x = cx - r, y = (height_ - cy) - r;
  const Status s = path_ ? path_->AddArc(x, y, 2 * r, 2 * r, float(a.start), float(a.sweep))
                         : graphics_->DrawArc(pen_.get(), x, y, 2 * r, 2 * r, float(a.start), float(a.sweep));
  return s == Ok;
}

bool EMFGenerator::DrawEllipse(float cx, float cy, double majorRadius, double minorRadius, double majorAxisAngle,
                               float sx, float sy, float ex, float ey) {
  if (!graphics_ || !pen_) return false;
  const float yc = height_ - cy;
  const ArcAngles a = Angles(cx, cy, sx, sy, ex, ey);
  // The axis angle counts counter-clockwise and GDI+ turns clockwise, so 30 degrees becomes 330.
  const float turn = static_cast<float>(360 - majorAxisAngle);
  const float ma = static_cast<float>(majorRadius), mi = static_cast<float>(minorRadius);
  const float x = cx - ma, y = yc - mi, w = 2 * ma, h = 2 * mi;
  const bool whole = Same(sx, ex) && Same(height_ - sy, height_ - ey);
  Status s = Ok;
  if (path_) {
    // A path keeps world coordinates: the turn goes into the points.
    GraphicsPath piece;
    s = whole ? piece.AddEllipse(x, y, w, h) : piece.AddArc(x, y, w, h, float(a.start), float(a.sweep));
    const double r = turn * std::numbers::pi / 180.0, c = std::cos(r), sn = std::sin(r);
    // A rotation about the centre written as one matrix: the last two entries are chosen so that
    // (cx, yc) maps to itself.
    const REAL m[6] = {REAL(c), REAL(sn), REAL(-sn), REAL(c), REAL(cx - cx * c + yc * sn), REAL(yc - cx * sn - yc * c)};
    if (s == Ok) piece.Transform(m);
    // A whole ellipse stays a figure of its own, while an arc is connected to the figure already
    // open, so that it continues a composite's outline.
    if (s == Ok) s = path_->AddPath(&piece, whole ? FALSE : TRUE);
  } else {
    // With append order the steps run as written: centre to the origin, turn, and back again.
    s = graphics_->TranslateTransform(-cx, -yc, MatrixOrderAppend);
    if (s == Ok) s = graphics_->RotateTransform(turn, MatrixOrderAppend);
    if (s == Ok) s = graphics_->TranslateTransform(cx, yc, MatrixOrderAppend);
    if (s == Ok) {
      if (whole) {
        if (fillEnabled_ && brush_) s = graphics_->FillEllipse(brush_.get(), x, y, w, h);
        if (s == Ok) s = graphics_->DrawEllipse(pen_.get(), x, y, w, h);
      } else {
        s = graphics_->DrawArc(pen_.get(), x, y, w, h, float(a.start), float(a.sweep));
      }
    }
    // Runs after a failure as well; otherwise the turn would carry over into later drawing calls.
    graphics_->ResetTransform();
  }
  if (s != Ok) return Record({u"Could not draw Ellipse", 22});
  return Succeed();
}

bool EMFGenerator::DrawText(float x, float y, const OLECHAR* text) {
  if (!graphics_) return false;
  if (!font_ || !family_ || !text) return Record({u"Could not draw Text", 4});
  const float yb = height_ - y;
  const REAL dpi = graphics_->GetDpiY();
  const double fontHeight = font_->GetHeight(dpi);
  const double ascent = family_->GetCellAscent(FontStyleRegular), spacing = family_->GetLineSpacing(FontStyleRegular);
  // The passed y is the baseline, but DrawString places the top of the line, so the ascent is
  // taken off. With height 297, y 100, a font height of 4 and ascent 1800 of spacing 2400, the
  // baseline is at 197 and the top at 194.
  const float top = static_cast<float>(yb - (spacing > 0 ? ascent * fontHeight / spacing : 0));
  const StringFormat format(StringFormatFlagsNoWrap | StringFormatFlagsNoClip | StringFormatFlagsNoFitBlackBox,
                            LANG_NEUTRAL);
  // Text has its own solid brush, so it shows even when the fill style is 0.
  const SolidBrush brush(colour_);
  Status s = graphics_->TranslateTransform(-x, -yb, MatrixOrderAppend);
  // The stretch comes before the turn, so it acts along the text's own direction whatever the
  // angle.
  if (s == Ok) s = graphics_->ScaleTransform(static_cast<REAL>(widthScale_), 1, MatrixOrderAppend);
  if (s == Ok) s = graphics_->RotateTransform(static_cast<REAL>(360 - textAngle_), MatrixOrderAppend);
  if (s == Ok) s = graphics_->TranslateTransform(x, yb, MatrixOrderAppend);
  // The empty rectangle sets no limits to the layout; it only gives the position.
  if (s == Ok) s = graphics_->DrawString(text, -1, font_.get(), RectF{x, top, 0, 0}, &format, &brush);
  graphics_->ResetTransform();
  if (s != Ok) return Record({u"Could not draw Text", 4});
  return Succeed();
}

bool EMFGenerator::DrawImage(const OLECHAR* fileName, float x, float y, double height, double width,
                             double rotationAngle, bool naturalSize) {
  if (!graphics_ || !fileName) return false;
  // Bitmaps and metafiles alike: a metafile is embedded as an EMF+ image at
  // its place, so what the layer drew before it stays.
  std::unique_ptr<Image> image(Image::FromFile(fileName));
  // An image that gives no object is skipped and counts as success, so the rest of the layer can
  // still be drawn.
  if (!image) return true;
  // The image turns about (x, y), its top left corner before the turn.
  graphics_->TranslateTransform(-x, -y, MatrixOrderAppend);
  graphics_->RotateTransform(static_cast<REAL>(360 - rotationAngle), MatrixOrderAppend);
  graphics_->TranslateTransform(x, y, MatrixOrderAppend);
  if (naturalSize)
    graphics_->DrawImage(image.get(), x, y);
  else
    graphics_->DrawImage(image.get(), x, y, static_cast<REAL>(width), static_cast<REAL>(height));
  graphics_->ResetTransform();
  return true;
}

ks::ComPtr<IKS_EmfGenerator> MakeMetafileGenerator() {
  ks::ComPtr<EMFGenerator> g = ks::MakeComObject<EMFGenerator>();
  return ks::ComPtr<IKS_EmfGenerator>(static_cast<IKS_EmfGenerator*>(g.Get()));
}

}  // namespace sdkapp
