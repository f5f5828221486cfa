// KS_Dimension's lines: the layout derived once from the leaders when the
// rendering is set up (extension lines, dimension line or arc, outer
// points, where the text and the arrows sit, the text leader), the turn
// and place of the text, and the drawing through the renderer at every
// frame.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "pmi/src/annotations/annotation_geometry.h"
#include "pmi/src/kinds/ks_dimension.h"
#include "pmi/src/pmi_guard.h"

namespace pmi {
namespace {

constexpr double kFarCoordinate = 10000;
constexpr double kDegreesPerRadian = 57.2957795;

bool IsFar(const Point& p) {
  return std::fabs(p.x) > kFarCoordinate || std::fabs(p.y) > kFarCoordinate || std::fabs(p.z) > kFarCoordinate;
}

bool SamePoint(const Point& p, const Point& q) { return p.x == q.x && p.y == q.y && p.z == q.z; }

Vector Negated(const Vector& v) { return {-v.x, -v.y, -v.z}; }

// The points of the first `count` leaders (fewer when there are fewer).
std::vector<std::vector<Point>> LeaderPoints(IKS_Leaders* leaders, LONG count) {
  std::vector<std::vector<Point>> result;
  LONG held = 0;
  if (!leaders || FAILED(leaders->get_Count(&held))) return result;
  for (LONG k = 1; k <= std::min(count, held); ++k) {
    ks::ComPtr<IKS_Leader> leader;
    _KS_PointStruct* points = nullptr;
    int n = 0;
    std::vector<Point>& out = result.emplace_back();
    if (FAILED(leaders->get_Item(k, leader.Put())) || !leader || FAILED(leader->GetLeader(&points, &n)) || !points)
      continue;
    for (int i = 0; i < n; ++i) out.push_back(ToPoint(points[i]));
  }
  return result;
}

bool TwoParts(DimLineGraphRep representation) {
  return representation == GraphRepTwoParts || representation == GraphRepLeaderTwoParts;
}

}  // namespace

void KS_Dimension::PlaceLabels(const Point&, const Vector& xVector, const Vector&) {
  if (layout_.geometryInvalid) return;
  if (type_ == DimTypeAngle)
    AngleLayout();
  else
    LinearLayout(xVector);
}

void KS_Dimension::LinearLayout(const Vector& planeX) {
  ks::ComPtr<IKS_Leaders> leaders;
  get_Leaders(leaders.Put());
  const auto points = LeaderPoints(leaders.Get(), 2);
  // A leader without points gives no extension line to start from.
  if (points.size() < 2 || points[0].empty() || points[1].empty()) {
    layout_.geometryInvalid = true;
    return;
  }
  DimensionLayout& L = layout_;
  auto ends = [](const std::vector<Point>& p, Point* start, Point* end) {
    *end = p[0];
    *start = p.size() >= 2 ? p[1] : p[0];
  };
  ends(points[0], &L.d, &L.e);
  ends(points[1], &L.g, &L.h);
  if (IsFar(L.d)) L.d = L.e;
  if (IsFar(L.e)) L.e = L.d;
  if (IsFar(L.g)) L.g = L.h;
  if (IsFar(L.h)) L.h = L.g;
  const bool degenerate1 = SamePoint(L.d, L.e), degenerate2 = SamePoint(L.g, L.h);
  if (!degenerate1) L.v1 = NormalizedOrZero(L.e - L.d);
  if (!degenerate2) L.v2 = NormalizedOrZero(L.h - L.g);
  if (!degenerate1) L.d = L.d + L.v1 * extremity1_.m_Blanking;
  if (!degenerate2) L.g = L.g + L.v2 * extremity2_.m_Blanking;
  L.a = L.e;
  L.b = L.h;
  if (!degenerate1) L.e = L.e + L.v1 * extremity1_.m_Overrun;
  if (!degenerate2) L.h = L.h + L.v2 * extremity2_.m_Overrun;
  L.v3 = NormalizedOrZero(L.a - L.b);
  L.n = Negated(L.v3);
  if (degenerate1 && degenerate2) L.v1 = L.v2 = L.v3;
  SetOuterPoints();
  PlaceText(planeX);
  EndLayout(false);
}

void KS_Dimension::AngleLayout() {
  ks::ComPtr<IKS_Leaders> leaders;
  get_Leaders(leaders.Put());
  const auto points = LeaderPoints(leaders.Get(), 3);
  // The far ends are point 1 of leaders 2 and 3.
  if (points.size() < 3 || points[0].empty() || points[1].size() < 2 || points[2].size() < 2) {
    layout_.geometryInvalid = true;
    return;
  }
  DimensionLayout& L = layout_;
  L.e = points[1][1];
  L.h = points[2][1];
  L.d = L.g = L.c = points[0][0];
  L.v1 = NormalizedOrZero(L.e - L.d);
  L.v2 = NormalizedOrZero(L.h - L.g);
  L.d = L.e - L.v1 * extremity1_.m_Blanking;
  L.a = L.e;
  L.g = L.h - L.v2 * extremity2_.m_Blanking;
  L.b = L.h;
  L.e = L.e + L.v1 * extremity1_.m_Overrun;
  L.h = L.h + L.v2 * extremity2_.m_Overrun;
  L.v3 = NormalizedOrZero(L.a - L.b);
  L.n = Negated(L.v3);
  if (SamePoint(L.d, L.e)) L.v1 = L.v2 = L.v3;
  SetOuterPoints();
  EndLayout(true);
}

void KS_Dimension::SetOuterPoints() {
  DimensionLayout& L = layout_;
  L.arrowWidthFactor = kArrowWidth;
  L.arrowLengthFactor = kArrowLength;
  const double reach = 2 * kArrowLength * GetPlaneScaleInverse();
  L.t1 = L.a + L.v3 * reach;
  L.t2 = L.b - L.v3 * reach;
}

void KS_Dimension::PlaceText(const Vector& planeX) {
  const DimensionLayout& L = layout_;
  double e = 0;
  Vector w{1, 0, 0};
  const bool twoParts = TwoParts(lineData_.m_eGraphRepresentation);
  switch (orientation_) {
    case DimParallel:
    case DimPerpendicular: {
      w = L.v3;
      const double c = NormalizedOrZero(planeX).Dot(L.v3);
      // Rounding may take the cosine just past ±1, where acos gives NaN.
      double a = std::fabs(c - 1) < 1e-7 ? 0 : std::acos(std::clamp(c, -1.0, 1.0)) * kDegreesPerRadian;
      if (std::fabs(a - 180) < 0.0001) a = 0;
      e = a;
      if (orientation_ == (twoParts ? DimParallel : DimPerpendicular)) e -= 90;
      break;
    }
    case DimViewHorizontal:
    case DimViewVertical:
      if (orientation_ == (twoParts ? DimViewHorizontal : DimViewVertical)) e -= 90;
      break;
    case DimScreenHorizontal:
    case DimScreenVertical:
      if (orientation_ == (twoParts ? DimScreenHorizontal : DimScreenVertical)) e -= 90;
      break;
    default:
      break;
  }
  KS_AnnotationLabel* cell = FirstCell();
  if (!cell) return;
  // Without an axis (the extension line along the text's direction, or no
  // extension line) the text keeps its turn.
  const Vector axis = NormalizedOrZero(w.Cross(NormalizedOrZero(L.d - L.e)));
  if (axis.Length() > 0) cell->Rotate(-e, axis);
  const Vector up = NormalAxis().Length() > 0 ? Turned(UpAxis(), NormalAxis(), e * -kRadiansPerDegree) : UpAxis();
  cell->SetPosition(Position() + up * (1.5 * offset_), PMIAlignAuto, PMIAlignAuto);
}

void KS_Dimension::EndLayout(bool angle) {
  DimensionLayout& L = layout_;
  KS_AnnotationLabel* cell = FirstCell();
  double width = 0, height = 0;
  if (cell) cell->GetSize(&width, &height);
  if (orientation_ == DimPerpendicular) std::swap(width, height);
  L.labelWidth = width;
  L.labelHeight = height;
  const double dist = (L.a - L.b).Length();
  const Point q = cell ? cell->Centre() : Position();
  L.textInside = !((q - L.d).Dot(L.n) > dist || (q - L.g).Dot(L.v3) > dist);
  const double arrowRoom = 3 * kArrowLength;
  if (lineData_.m_usReversal == 3) {
    L.arrowsInside = true;
  } else if (lineData_.m_usReversal == 4) {
    L.arrowsInside = false;
  } else {
    L.arrowsInside = dist >= arrowRoom;
    if (L.arrowsInside && L.textInside && textBoxMode_ == Show && arrowRoom + L.labelWidth > dist)
      L.arrowsInside = false;
  }
  if (!L.textInside) PlaceTextLeader(angle);
}

void KS_Dimension::PlaceTextLeader(bool angle) {
  DimensionLayout& L = layout_;
  double margin = GetTextHeight() * GetPlaneScaleInverse() * 0.4;
  if (Frame() == PMINoFrame) margin = -margin;
  const Point e1 = L.arrowsInside ? L.a : L.t1, e2 = L.arrowsInside ? L.b : L.t2;
  L.textLeaderStart = e1;
  L.textLeaderEnd = Position();
  if (KS_AnnotationLabel* cell = FirstCell()) {
    const int sides = angle ? 2 : 4;
    L.textLeaderEnd = cell->GetAttachPoint(0, margin);
    double best = (L.textLeaderEnd - e1).Length();
    // Equal distances keep the earlier choice.
    auto consider = [&](const Point& end, int first) {
      for (int i = first; i < sides; ++i) {
        const Point k = cell->GetAttachPoint(i, margin);
        if ((k - end).Length() < best) {
          best = (k - end).Length();
          L.textLeaderStart = end;
          L.textLeaderEnd = k;
        }
      }
    };
    consider(e1, 1);
    consider(e2, 0);
  }
  if (!angle && std::fabs(offset_) > 0.1) L.textLeaderEnd = Position();
}

void KS_Dimension::RenderLeaderLines(IKSGraphics* renderer, const Point& cameraPosition) {
  if (layout_.geometryInvalid) return;
  if (type_ == DimTypeAngle)
    AngleDrawing(renderer);
  else
    LinearDrawing(renderer, float(LabelFade(cameraPosition)));
}

void KS_Dimension::DrawLine(IKSGraphics* renderer, const Point& from, const Point& to) {
  CheckGraphics(renderer->BeginPrimitives(KSG_LINE_STRIP));
  CheckGraphics(renderer->AddVertex(float(from.x), float(from.y), float(from.z)));
  CheckGraphics(renderer->AddVertex(float(to.x), float(to.y), float(to.z)));
  CheckGraphics(renderer->EndPrimitives());
}

void KS_Dimension::DrawTextLeader(IKSGraphics* renderer) {
  if (layout_.textInside || textBoxMode_ != Show) return;
  CheckGraphics(renderer->SetLineWidth(1.0f));
  CheckGraphics(renderer->SetBlendFunction(KSG_SRC_ALPHA, KSG_ONE_MINUS_SRC_ALPHA));
  CheckGraphics(renderer->EnableRenderState(KSG_BLEND));
  CheckGraphics(renderer->EnableRenderState(KSG_LINE_SMOOTH));
  DrawLine(renderer, layout_.textLeaderStart, layout_.textLeaderEnd);
}

void KS_Dimension::LinearDrawing(IKSGraphics* renderer, float fade) {
  const DimensionLayout& L = layout_;
  DrawLine(renderer, L.d, L.e);
  DrawLine(renderer, L.g, L.h);
  const bool symbol1 = lineData_.m_Symbol1 != LineSymbNone, symbol2 = lineData_.m_Symbol2 != LineSymbNone;
  if (L.arrowsInside) {
    if (L.textInside && textBoxMode_ == Show && std::fabs(offset_) <= 0.1) {
      // The line parts around the text.
      const double half = L.labelWidth * 0.5;
      double gap = GetTextHeight() * GetPlaneScaleInverse() * 0.4;
      if (Frame() != PMINoFrame) gap = -gap;
      const KS_AnnotationLabel* cell = FirstCell();
      const double p = ((cell ? cell->Centre() : Position()) - L.d).Dot(L.v3);
      DrawLine(renderer, L.a, L.a + L.v3 * (p + gap + half));
      DrawLine(renderer, L.a + L.v3 * (p - half - gap), L.b);
    } else {
      DrawLine(renderer, L.a, L.b);
    }
    if (symbol2) DrawArrowHead(renderer, L.a, L.v3, kArrowLength, kArrowWidth, fade);
    if (symbol1) DrawArrowHead(renderer, L.b, L.n, kArrowLength, kArrowWidth, fade);
  } else {
    DrawLine(renderer, L.t1, L.a);
    DrawLine(renderer, L.t2, L.b);
    if (symbol2) DrawArrowHead(renderer, L.a, L.n, kArrowLength, kArrowWidth, fade);
    if (symbol1) DrawArrowHead(renderer, L.b, L.v3, kArrowLength, kArrowWidth, fade);
  }
  DrawTextLeader(renderer);
}

void KS_Dimension::AngleDrawing(IKSGraphics* renderer) {
  const DimensionLayout& L = layout_;
  DrawLine(renderer, L.d, L.e);
  DrawLine(renderer, L.g, L.h);
  DrawArc(renderer, L.c, L.a, L.b, kArcSegments);
  DrawTextLeader(renderer);
}

}  // namespace pmi
