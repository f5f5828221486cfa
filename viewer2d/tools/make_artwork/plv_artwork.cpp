#include "viewer2d/tools/make_artwork/plv_artwork.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <span>
#include <string_view>

#include "platform/gdi/emf_writer.h"

namespace plover {

namespace {

// What the markup recolours: areas and lines (COLORREF, red in the low byte).
constexpr COLORREF kAreaRed = 0x0000FF;
constexpr COLORREF kLineBlack = 0x000000;
constexpr int32_t kLineWidth = 6;

// Pictures of 400 by 300 logical units (stamps 600 by 200).
constexpr int32_t kWidth = 400, kHeight = 300;
constexpr int32_t kStampWidth = 600, kStampHeight = 200;

struct Stamp {
  uint16_t id;
  std::u16string_view text;
  COLORREF colour;
};

constexpr COLORREF kGreen = 0x208020, kRed = 0x2020D0, kBlue = 0xC04020, kOrange = 0x0080E0;
constexpr Stamp kStamps[] = {
    {500, u"ACCEPTED", kGreen}, {501, u"APPROVED", kGreen},   {502, u"REJECTED", kRed},
    {503, u"CONFIDENTIAL", kRed}, {504, u"FOR REVIEW", kBlue}, {505, u"RECEIVED", kBlue},
    {506, u"DRAFT", kOrange},   {507, u"PRELIMINARY", kOrange}, {508, u"FINAL", kGreen},
};

struct Point {
  double x, y;
};

// A writer in memory whose bounds are the whole picture: an invisible
// rectangle over it, so the picture maps onto a markup's box exactly.
class Picture {
 public:
  Picture(int32_t width, int32_t height) {
    out_.OpenMemory({1920, 1080}, {508, 286});
    out_.SelectObject(ks::emf::kStockNullPen);
    out_.SelectObject(ks::emf::kStockNullBrush);
    out_.Rectangle({0, 0, width, height});
  }
  ks::EmfWriter& out() { return out_; }
  // Red inside, black outline.
  void AreaPen() {
    pen_ = out_.CreatePen(ks::emf::kPenSolid, kLineWidth, kLineBlack);
    ks::emf::LogBrush red;
    red.colour = kAreaRed;
    brush_ = out_.CreateBrush(red);
    out_.SelectObject(pen_);
    out_.SelectObject(brush_);
  }
  // A closed outline of cubic Bezier pieces: a start point and three points
  // per piece, stroked and filled as one path.
  void BezierArea(std::span<const Point> points) {
    out_.PathMark(ks::emf::kBeginPath);
    out_.MoveTo(Logical(points[0]).x, Logical(points[0]).y);
    std::vector<ks::emf::PointL> rest;
    for (size_t i = 1; i < points.size(); ++i) rest.push_back(Logical(points[i]));
    out_.Poly(ks::emf::kPolyBezierTo, rest);
    out_.PathMark(ks::emf::kCloseFigure);
    out_.PathMark(ks::emf::kEndPath);
    out_.DrawPath(ks::emf::kStrokeAndFillPath);
  }
  std::vector<uint8_t> Finish() {
    out_.SelectObject(ks::emf::kStockBlackPen);
    out_.SelectObject(ks::emf::kStockWhiteBrush);
    if (pen_) out_.DeleteObject(pen_);
    if (brush_) out_.DeleteObject(brush_);
    return out_.Close() ? out_.TakeBytes() : std::vector<uint8_t>{};
  }

 private:
  static ks::emf::PointL Logical(Point p) {
    return {static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y))};
  }
  ks::EmfWriter out_;
  uint32_t pen_ = 0, brush_ = 0;
};

// Bezier points of a bumpy ring around the ellipse (cx, cy, rx, ry): `bumps`
// arcs bulging outwards, scaled to fill the box (x0, y0)-(x1, y1).
std::vector<Point> CloudOutline(int bumps, Point box0, Point box1) {
  std::vector<Point> points;
  const double pi = std::acos(-1.0);
  auto on = [](double a) { return Point{std::cos(a), 0.75 * std::sin(a)}; };
  for (int k = 0; k <= bumps; ++k) {
    const double a0 = 2 * pi * k / bumps, a1 = 2 * pi * (k + 1) / bumps, mid = (a0 + a1) / 2;
    const Point p0 = on(a0), p1 = on(a1);
    const double chord = std::hypot(p1.x - p0.x, p1.y - p0.y), bulge = 0.7 * chord;
    const Point out{std::cos(mid), std::sin(mid)};
    if (k == 0) points.push_back(p0);
    if (k == bumps) break;
    points.push_back({p0.x + out.x * bulge, p0.y + out.y * bulge});
    points.push_back({p1.x + out.x * bulge, p1.y + out.y * bulge});
    points.push_back(p1);
  }
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  for (const Point& p : points) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  for (Point& p : points)
    p = {box0.x + (p.x - minX) / (maxX - minX) * (box1.x - box0.x),
         box0.y + (p.y - minY) / (maxY - minY) * (box1.y - box0.y)};
  return points;
}

std::vector<uint8_t> Cloud() {
  Picture p(kWidth, kHeight);
  p.AreaPen();
  const double m = kLineWidth;
  p.BezierArea(CloudOutline(11, {m, m}, {kWidth - m, kHeight - m}));
  return p.Finish();
}

// The Bezier points of the elliptic arc from angle a0 to a1 (radians, y
// down), split at the quadrants so that no control point leaves the
// ellipse's box.
void AddArc(std::vector<Point>& out, Point c, double rx, double ry, double a0, double a1) {
  const double quarter = std::acos(-1.0) / 2;
  double from = a0;
  while (from < a1 - 1e-9) {
    const double to = std::min(a1, (std::floor(from / quarter + 1e-9) + 1) * quarter);
    const double k = 4.0 / 3.0 * std::tan((to - from) / 4);
    const Point p0{c.x + rx * std::cos(from), c.y + ry * std::sin(from)};
    const Point p1{c.x + rx * std::cos(to), c.y + ry * std::sin(to)};
    out.push_back({p0.x - k * rx * std::sin(from), p0.y + k * ry * std::cos(from)});
    out.push_back({p1.x + k * rx * std::sin(to), p1.y - k * ry * std::cos(to)});
    out.push_back(p1);
    from = to;
  }
}

// A bubble over the upper 80 % with its tail down to the bottom, on the
// left or on the right: one outline, so that no line crosses the area.
std::vector<uint8_t> Callout(bool left) {
  Picture p(kWidth, kHeight);
  p.AreaPen();
  const double m = kLineWidth, pi = std::acos(-1.0);
  const double rx = kWidth / 2.0 - m, ry = kHeight * 0.4 - m;
  const Point centre{kWidth / 2.0, m + ry};
  // The tail leaves the bubble between two angles of its lower half.
  const double base0 = left ? 0.60 * pi : 0.25 * pi, base1 = left ? 0.75 * pi : 0.40 * pi;
  const Point tip{left ? m + 30 : kWidth - m - 30, kHeight - m};
  std::vector<Point> arc{{centre.x + rx * std::cos(base1), centre.y + ry * std::sin(base1)}};
  AddArc(arc, centre, rx, ry, base1, base0 + 2 * pi);
  ks::EmfWriter& out = p.out();
  auto logical = [](Point q) { return ks::emf::PointL{int32_t(std::lround(q.x)), int32_t(std::lround(q.y))}; };
  out.PathMark(ks::emf::kBeginPath);
  out.MoveTo(logical(arc[0]).x, logical(arc[0]).y);
  std::vector<ks::emf::PointL> curve;
  for (size_t i = 1; i < arc.size(); ++i) curve.push_back(logical(arc[i]));
  out.Poly(ks::emf::kPolyBezierTo, curve);
  out.LineTo(logical(tip).x, logical(tip).y);
  out.PathMark(ks::emf::kCloseFigure);
  out.PathMark(ks::emf::kEndPath);
  out.DrawPath(ks::emf::kStrokeAndFillPath);
  return p.Finish();
}

std::vector<uint8_t> StampPicture(const Stamp& stamp) {
  Picture p(kStampWidth, kStampHeight);
  ks::EmfWriter& out = p.out();
  const uint32_t frame = out.CreatePen(ks::emf::kPenSolid, 14, stamp.colour);
  out.SelectObject(frame);
  out.Rectangle({10, 10, kStampWidth - 10, kStampHeight - 10});
  const uint32_t inner = out.CreatePen(ks::emf::kPenSolid, 4, stamp.colour);
  out.SelectObject(inner);
  out.Rectangle({28, 28, kStampWidth - 28, kStampHeight - 28});
  ks::emf::ExtCreateFont font;
  // Wide words get a smaller face, so that every word fits the frame.
  font.height = -static_cast<int32_t>(std::min(100.0, 760.0 / static_cast<double>(stamp.text.size())));
  font.weight = 700;
  const std::u16string_view face = u"Arial";
  std::copy(face.begin(), face.end(), font.faceName);
  const uint32_t f = out.CreateFont(font);
  out.SelectObject(f);
  out.Value(ks::emf::kSetBkMode, ks::emf::kBkTransparent);
  out.Value(ks::emf::kSetTextColor, stamp.colour);
  out.Value(ks::emf::kSetTextAlign, 6 | ks::emf::kTextAlignBaseline);  // centred on its baseline
  out.TextOut({kStampWidth / 2, kStampHeight / 2 - font.height * 36 / 100}, stamp.text);
  out.SelectObject(ks::emf::kStockBlackPen);
  out.DeleteObject(frame);
  out.DeleteObject(inner);
  out.DeleteObject(f);
  return p.Finish();
}

}  // namespace

const std::vector<uint16_t>& PlvArtworkIds() {
  static const std::vector<uint16_t> ids = {105, 106, 107, 500, 501, 502, 503, 504, 505, 506, 507, 508};
  return ids;
}

std::vector<uint8_t> PlvArtworkBytes(uint16_t id) {
  switch (id) {
    case 105: return Cloud();
    case 106: return Callout(true);
    case 107: return Callout(false);
    default:
      for (const Stamp& s : kStamps)
        if (s.id == id) return StampPicture(s);
      return {};
  }
}

bool PlvWriteArtwork(const std::string& folder, std::string& error) {
  for (uint16_t id : PlvArtworkIds()) {
    const std::string path = folder + "/artwork_" + std::to_string(id) + ".emf";
    const std::vector<uint8_t> bytes = PlvArtworkBytes(id);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (bytes.empty() || !out) {
      error = "cannot write " + path;
      return false;
    }
  }
  return true;
}

}  // namespace plover
