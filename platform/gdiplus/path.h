// A GDI+ path: figures of lines and Bezier curves in world units, with the
// fill mode its fill uses. Arcs and ellipses are added as Bezier curves
// (at most a quarter turn each); a figure ends where the next one starts
// or where it is closed.
//
//   Gdiplus::GraphicsPath path;                       // alternate fill
//   path.AddLine(0, 0, 10, 0);
//   path.AddArc(0, -5, 10, 10, 0, 180);               // joined to the line
//   path.CloseFigure();
//   path.StartFigure();
//   path.AddEllipse(20, 0, 4, 4);
#pragma once

#include <vector>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdiplus/metafile.h"
#include "platform/gdiplus/status.h"

namespace Gdiplus {

enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };

// Point types: the low bits the kind, 0x80 closes the figure.
enum PathPointType : BYTE {
  PathPointTypeStart = 0,
  PathPointTypeLine = 1,
  PathPointTypeBezier = 3,
  PathPointTypeCloseSubpath = 0x80,
};

class KS_PLATFORM_API GraphicsPath {
 public:
  explicit GraphicsPath(FillMode mode = FillModeAlternate) : mode_(mode) {}

  FillMode GetFillMode() const { return mode_; }
  // The next point added starts a new figure.
  Status StartFigure();
  // Closes the current figure; the next point starts a new one.
  Status CloseFigure();
  Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
  Status AddLines(const PointF* points, INT count);
  // A closed figure of its own.
  Status AddPolygon(const PointF* points, INT count);
  // The arc of the ellipse in the rectangle, from startAngle clockwise (on
  // the page) through sweepAngle degrees; joined to the current figure.
  Status AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
  // A closed figure of its own.
  Status AddEllipse(REAL x, REAL y, REAL width, REAL height);
  // The cardinal spline through the points (at least two) as Bezier
  // segments: each segment's inner control points lie tension / 3 of the
  // neighbours' chord from its ends (GDI+'s default tension is 0.5). The
  // open curve joins the current figure; the closed one is a figure of its
  // own that runs back to the first point.
  Status AddCurve(const PointF* points, INT count, REAL tension = 0.5f);
  Status AddClosedCurve(const PointF* points, INT count, REAL tension = 0.5f);

  // The figures as polylines: each Bezier replaced by lines that stay
  // within `flatness` of it (the world units of the points).
  Status Flatten(REAL flatness = 0.25f);
  // Whether the point lies on the outline as a pen of that width strokes it
  // (within half the width of a flattened figure, closing segments
  // included): the hit test of a widened path.
  BOOL IsOutlineVisible(REAL x, REAL y, REAL penWidth) const;

  // Maps every point by (m11, m12, m21, m22, dx, dy).
  Status Transform(const REAL (&m)[6]);
  // The other path's figures; `connect` joins its first figure to the
  // current one.
  Status AddPath(const GraphicsPath* other, BOOL connect);

  INT GetPointCount() const { return static_cast<INT>(points_.size()); }
  const std::vector<PointF>& Points() const { return points_; }
  const std::vector<BYTE>& Types() const { return types_; }

 private:
  void Add(PointF p, BYTE type);
  // Adds the arc's Bezier points; `join` draws a line from the current point.
  void AddArcPoints(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
  // The Bezier segments of a cardinal spline; `closed` wraps around.
  void AddCardinal(const PointF* points, INT count, REAL tension, bool closed);

  FillMode mode_;
  std::vector<PointF> points_;
  std::vector<BYTE> types_;
  bool newFigure_ = true;
};

}  // namespace Gdiplus
