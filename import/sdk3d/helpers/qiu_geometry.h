// The values of the importer line-work helpers: points with the helpers'
// own equality, colours that carry a line style, polylines, the pieces the
// polyline maker stitches, and texts as lists of contours.
//
//   Qiu_PolyLine line;
//   line.AddPoint(Qiu_Point(0, 0, 0));
//   line.AddPoint(Qiu_Point(1, 0, 0));
//   Qiu_PolyElement piece(line);     // start (0, 0, 0), end (1, 0, 0)
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "utility/gp_point.h"
#include "utility/vel_pointer.h"

// A point of line work (w = 1). Two points are the same when each of x, y
// and z differs by less than 1e-6.
class Qiu_Point : public GP_Point<double> {
 public:
  static constexpr double kTolerance = 1e-6;

  Qiu_Point() = default;
  Qiu_Point(double x_, double y_, double z_) : GP_Point<double>(x_, y_, z_) {}

  bool operator==(const Qiu_Point& o) const {
    return Near(x, o.x) && Near(y, o.y) && Near(z, o.z);
  }
  bool operator!=(const Qiu_Point& o) const { return !(*this == o); }

 private:
  static bool Near(double a, double b) { return a - b < kTolerance && b - a < kTolerance; }
};

// A colour (0 to 1 a channel) and the line-style code of its source. Two
// colours are one colour only when every channel and the style are equal.
struct Qiu_Color {
  float r = 0;
  float g = 0;
  float b = 0;
  int32_t style = 0;

  bool operator==(const Qiu_Color& o) const { return r == o.r && g == o.g && b == o.b && style == o.style; }
};

// The order of the maker's colours: by red, green, blue, then style. A
// channel that is not a number sorts after every number, so any colour
// value keeps the order strict.
struct Qiu_ColorLess {
  bool operator()(const Qiu_Color& a, const Qiu_Color& b) const;
};

// An ordered list of points with a cursor for First / Next.
class Qiu_PolyLine {
 public:
  void AddPoint(const Qiu_Point& p) { points_.push_back(p); }
  size_t Count() const { return points_.size(); }
  const std::vector<Qiu_Point>& Points() const { return points_; }
  void Reserve(size_t n) { points_.reserve(n); }

  // The first point (null when empty), then each following one (null at the end).
  const Qiu_Point* First() const {
    cursor_ = 0;
    return Next();
  }
  const Qiu_Point* Next() const { return cursor_ < points_.size() ? &points_[cursor_++] : nullptr; }

 private:
  std::vector<Qiu_Point> points_;
  mutable size_t cursor_ = 0;
};

// One piece of a polyline: all its points, start and end included.
struct Qiu_PolyElement {
  Qiu_PolyElement() = default;
  explicit Qiu_PolyElement(const Qiu_PolyLine& line);
  explicit Qiu_PolyElement(std::vector<Qiu_Point> pts);

  int32_t Count() const { return static_cast<int32_t>(points.size()); }
  // Swaps start and end and reverses the points.
  void Reverse();

  Qiu_Point start;
  Qiu_Point end;
  std::vector<Qiu_Point> points;
};

// A text as closed contours, each a polyline, with First / Next iteration.
class Qiu_Text {
 public:
  virtual ~Qiu_Text() = default;

  struct BoundingBox {
    double left = 0, bottom = 0, right = 0, top = 0;
  };

  void AddContour(Qiu_PolyLine* contour) { contours_.emplace_back(contour); }
  size_t Count() const { return contours_.size(); }
  const Qiu_PolyLine* First() const {
    cursor_ = 0;
    return Next();
  }
  const Qiu_PolyLine* Next() const { return cursor_ < contours_.size() ? contours_[cursor_++].get() : nullptr; }
  const BoundingBox& Bounds() const { return bounds_; }

 protected:
  void ClearContours() { contours_.clear(); }

 private:
  std::vector<VelPointer<Qiu_PolyLine>> contours_;
  mutable size_t cursor_ = 0;
  BoundingBox bounds_;
};
