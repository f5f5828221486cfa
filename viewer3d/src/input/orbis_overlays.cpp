// Feedback drawn straight over the shown frame without drawing the scene
// again: the rubber band of the zoom window and its closing animation, the
// splitter bars being dragged and the point markers. Most of it is drawn
// with the exclusive-or colour operation, so drawing a figure a second
// time removes it. Coordinates are the renderer's screen pixels, y up.
#include <algorithm>

#include "platform/ui/window.h"
#include "renderer/iks_graphics.h"
#include "viewer3d/src/control/orbis.h"

namespace orbis3d::overlay_detail {
namespace {

constexpr float kBandLineWidth = 2.0f;
constexpr int kZoomWindowMinimum = 10;
// Tied to the factor 0.1 in FinishZoomWindow: ten steps of a tenth of the gap reach the viewport's
// border, so the two must change together.
constexpr int kZoomWindowSteps = 10;
constexpr float kDepth = -1.0f;

struct OverlayRect {
  double left, right, bottom, top;
};

// A line strip does not close itself, so the first corner is repeated as the fifth vertex. The
// edges come as left, bottom, right, top, unlike the member order of OverlayRect.
void OverlayClosedRect(IKSGraphics& r, double left, double bottom, double right, double top) {
  r.BeginPrimitives(KSG_LINE_STRIP);
  r.AddVertex(static_cast<float>(left), static_cast<float>(bottom), kDepth);
  r.AddVertex(static_cast<float>(right), static_cast<float>(bottom), kDepth);
  r.AddVertex(static_cast<float>(right), static_cast<float>(top), kDepth);
  r.AddVertex(static_cast<float>(left), static_cast<float>(top), kDepth);
  r.AddVertex(static_cast<float>(left), static_cast<float>(bottom), kDepth);
  r.EndPrimitives();
}

// The exclusive-or bracket: a scene on the back buffer in screen space
// with the XOR logic operation, closed by swapping it into the window.
class XorBracket {
 public:
  explicit XorBracket(IKSGraphics& renderer) : r_(renderer) {
    VARIANT_BOOL begun = VARIANT_FALSE;
    r_.BeginScene(VARIANT_TRUE, &begun);
    r_.EnableScreenSpace(VARIANT_FALSE);
    r_.EnableRenderState(KSG_COLOR_LOGIC_OP);
    r_.SetColorLogicOperator(KSG_XOR);
  }
  // Undoes the constructor's steps in reverse. The operator goes back to KSG_SET so that
  // exclusive-or is not left behind for later code that enables logic operations.
  ~XorBracket() {
    r_.SetColorLogicOperator(KSG_SET);
    r_.DisableRenderState(KSG_COLOR_LOGIC_OP);
    r_.DisableScreenSpace();
    r_.EndScene(VARIANT_TRUE);
  }
  XorBracket(const XorBracket&) = delete;
  XorBracket& operator=(const XorBracket&) = delete;

 private:
  IKSGraphics& r_;
};

}  // namespace
}  // namespace orbis3d::overlay_detail

namespace ood = orbis3d::overlay_detail;

int Orbis::RendererHeight() const {
  LONG height = height_;
  if (renderer_) renderer_->GetViewportHeight(&height);
  return static_cast<int>(height);
}

void Orbis::StartRubberBand(short x, short y) {
  // The incoming y counts down from the top: at height 300, y = 40 becomes 260.
  const short fromBottom = static_cast<short>(RendererHeight() - y);
  // Start and last corner coincide, so the first DrawRubberBand removes a rectangle of no size
  // rather than one left from an earlier zoom.
  input_.bandStartX = input_.bandLastX = x;
  input_.bandStartY = input_.bandLastY = fromBottom;
  input_.bandActive = true;
}

void Orbis::DrawRubberBand(short x, short y) {
  if (!renderer_) return;
  IKSGraphics& r = *renderer_.Get();
  const short fromBottom = static_cast<short>(RendererHeight() - y);
  {
    ood::XorBracket bracket(r);
    // White has every colour bit set, so exclusive-or inverts the pixel: a channel of 0 turns to
    // 255, and the second pass turns it back.
    r.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    r.SetLineWidth(ood::kBandLineWidth);
    // The rectangle drawn before goes, then the new one is drawn.
    ood::OverlayClosedRect(r, input_.bandStartX, input_.bandStartY, input_.bandLastX, input_.bandLastY);
    r.FlushBuffers();
    ood::OverlayClosedRect(r, input_.bandStartX, input_.bandStartY, x, fromBottom);
  }
  input_.bandLastX = x;
  input_.bandLastY = fromBottom;
}

void Orbis::StartZoomWindow(short x, short y) { StartRubberBand(x, y); }

void Orbis::DragZoomWindow(short x, short y) { DrawRubberBand(x, y); }

// Ends the drag: builds the box, animates it, zooms the active viewport and leaves zoom mode.
// Without a renderer or an active viewport, only the mode is reset and the capture released.
void Orbis::FinishZoomWindow(short x, short y) {
  const double fromBottom = RendererHeight() - y;
  // The drag may run in any direction; sorting the corners keeps the side lengths below from being
  // negative.
  ood::OverlayRect box{std::min<double>(input_.bandStartX, x), std::max<double>(input_.bandStartX, x),
                       std::min<double>(input_.bandStartY, fromBottom), std::max<double>(input_.bandStartY, fromBottom)};
  // A side of 10 pixels or less becomes 10 pixels about the box's centre.
  const double half = ood::kZoomWindowMinimum / 2.0;
  // A click at x = 100 without a drag gives 95 to 105; a drag from 100 to 104 gives 97 to 107.
  if (box.right - box.left <= ood::kZoomWindowMinimum) {
    const double centre = (box.left + box.right) / 2.0;
    box.left = centre - half;
    box.right = centre + half;
  }
  if (box.top - box.bottom <= ood::kZoomWindowMinimum) {
    const double centre = (box.bottom + box.top) / 2.0;
    box.bottom = centre - half;
    box.top = centre + half;
  }
  OX_Viewport* active = ActiveViewport();
  if (renderer_ && active) {
    IKSGraphics& r = *renderer_.Get();
    const double vx = active->GetX(), vy = active->GetY();
    const double vw = active->GetWidth(), vh = active->GetHeight();
    // Each edge has its own step, a tenth of its distance to the border, so that they all arrive
    // together. With a viewport from 0 to 400 and a box from 100 to 200 the left edge moves by 10
    // and the right by 20. An edge outside the viewport gets a negative step and moves inwards.
    const double stepLeft = (box.left - vx) * 0.1, stepRight = (vx + vw - box.right) * 0.1;
    const double stepBottom = (box.bottom - vy) * 0.1, stepTop = (vy + vh - box.top) * 0.1;
    // The band on the screen goes first; then the box grows step by step
    // to the viewport's border.
    ood::OverlayRect shown{static_cast<double>(std::min(input_.bandStartX, input_.bandLastX)),
                           static_cast<double>(std::max(input_.bandStartX, input_.bandLastX)),
                           static_cast<double>(std::min(input_.bandStartY, input_.bandLastY)),
                           static_cast<double>(std::max(input_.bandStartY, input_.bandLastY))};
    ood::OverlayRect current = box;
    for (int step = 0; step < ood::kZoomWindowSteps; ++step) {
      // Made anew in each pass, so that each step is swapped into the window as its own frame; one
      // bracket around the loop would swap only once, at the end.
      ood::XorBracket bracket(r);
      r.SetLineWidth(ood::kBandLineWidth);
      r.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
      // The first pass removes the band as last dragged, which can differ from box after the
      // enlargement to 10 pixels. Later passes remove the rectangle of the pass before; as remove
      // then refers to current itself, it must be drawn before the edges move.
      const ood::OverlayRect& remove = step == 0 ? shown : current;
      ood::OverlayClosedRect(r, remove.left, remove.bottom, remove.right, remove.top);
      r.FlushBuffers();
      current.left -= stepLeft;
      current.right += stepRight;
      current.bottom -= stepBottom;
      current.top += stepTop;
      ood::OverlayClosedRect(r, current.left, current.bottom, current.right, current.top);
    }
    // Zooms to box, not to current, which the animation has taken to the border. The casts drop
    // fractions: 96.5 becomes 96.
    active->ZoomWindow(static_cast<int>(box.left), static_cast<int>(box.right), static_cast<int>(box.bottom),
                       static_cast<int>(box.top));
    input_.lastZoomBox[0] = static_cast<int>(box.left);
    input_.lastZoomBox[1] = static_cast<int>(box.right);
    input_.lastZoomBox[2] = static_cast<int>(box.bottom);
    input_.lastZoomBox[3] = static_cast<int>(box.top);
  }
  input_.bandActive = false;
  zoomWindowMode_ = false;
  ReleaseCapture();
}

// Returns true only when at least one bar is both shown and being dragged, and so was redrawn.
bool Orbis::DrawSplitterDrag(short x, short y) {
  if (!renderer_) return false;
  IKSGraphics& r = *renderer_.Get();
  LONG width = 0, height = 0;
  r.GetViewportWidth(&width);
  r.GetViewportHeight(&height);
  const bool vertical = verticalBar_.IsShown() && input_.verticalDrag;
  const bool horizontal = horizontalBar_.IsShown() && input_.horizontalDrag;
  if (!vertical && !horizontal) return false;
  input_.splitterDrawingMode = 2;
  {
    ood::XorBracket bracket(r);
    // The bar draws itself at the position it holds, so the removal must come before Drag changes
    // that position. Here y is passed on as received, not turned to count from the bottom as in
    // DrawRubberBand.
    auto moveBar = [&](OX_SplitterBar& bar) {
      bar.Draw(&r);  // the bar at its old place goes
      r.FlushBuffers();
      bar.Drag(x, y, width, height);
      bar.Draw(&r);
      r.FlushBuffers();
    };
    if (vertical) moveBar(verticalBar_);
    if (horizontal) moveBar(horizontalBar_);
    // A horizontal bar alone leaves the back buffer chosen for what follows.
    if (horizontal && !vertical) r.SetColorBuffer(KSG_BACK_BUFFER);
  }
  input_.splitterDrawingMode = 0;
  return true;
}

bool Orbis::SmoothPoints() const {
  VARIANT_BOOL smooth = VARIANT_FALSE;
  if (renderer_) renderer_->SmoothPointSupported(&smooth);
  return smooth != VARIANT_FALSE;
}

// Draws a dark shape and a coloured one over it, which gives the marker an outline. With smooth
// points these are points of 9 and 7 pixels and halfSize has no effect; otherwise the point is
// projected and squares of side 2 * halfSize are drawn in screen space.
void Orbis::DrawMarkerSquare(const GP_Point<double>& point, const GL_Color& colour, int halfSize) {
  if (!renderer_) return;
  IKSGraphics& r = *renderer_.Get();
  const auto x = static_cast<float>(point.x), y = static_cast<float>(point.y), z = static_cast<float>(point.z);
  if (SmoothPoints()) {
    r.SetColor(0.0f, 0.0f, 0.1f, 1.0f);
    r.SetPointSize(9.0f);
    r.BeginPrimitives(KSG_POINTS);
    r.AddVertex(x, y, z);
    r.EndPrimitives();
    r.SetColor(colour.Red(), colour.Green(), colour.Blue(), 1.0f);
    r.SetPointSize(7.0f);
    r.BeginPrimitives(KSG_POINTS);
    r.AddVertex(x, y, z);
    r.EndPrimitives();
    return;
  }
  double sx = 0, sy = 0, sz = 0;
  r.GetScreenCoordinates(point.x, point.y, point.z, &sx, &sy, &sz);
  float nearClip = 0, farClip = 1;
  r.GetNearClip(&nearClip);
  r.GetFarClip(&farClip);
  // Maps sz from the range 0 to 1 onto near to far and negates it: near 1, far 101 and sz 0.5 give
  // -51.
  const auto depth = static_cast<float>(-(nearClip + (farClip - nearClip) * sz));
  const auto square = [&](double dx, double dy) {
    r.BeginPrimitives(KSG_QUADS);
    r.AddVertex(static_cast<float>(sx - halfSize + dx), static_cast<float>(sy - halfSize + dy), depth);
    r.AddVertex(static_cast<float>(sx + halfSize + dx), static_cast<float>(sy - halfSize + dy), depth);
    r.AddVertex(static_cast<float>(sx + halfSize + dx), static_cast<float>(sy + halfSize + dy), depth);
    r.AddVertex(static_cast<float>(sx - halfSize + dx), static_cast<float>(sy + halfSize + dy), depth);
    r.EndPrimitives();
  };
  r.EnableScreenSpace(VARIANT_TRUE);
  r.SetColor(0.0f, 0.0f, 0.1f, 1.0f);
  square(0, 0);
  r.SetColor(colour.Red(), colour.Green(), colour.Blue(), 1.0f);
  // Shifted one pixel left and down, so that the dark square still shows along the right and top
  // edges.
  square(-1, -1);
  r.DisableScreenSpace();
}

// Marks up to two points, each with a diagonal cross and a square. It sets the exclusive-or state
// itself instead of using XorBracket, so it neither begins a scene nor swaps one.
void Orbis::DrawPointMarker(bool showFirst, const GP_Point<double>& first, bool showSecond,
                            const GP_Point<double>& second) {
  if (!renderer_) return;
  IKSGraphics& r = *renderer_.Get();
  double screen[2][3] = {};
  r.GetScreenCoordinates(first.x, first.y, first.z, &screen[0][0], &screen[0][1], &screen[0][2]);
  r.GetScreenCoordinates(second.x, second.y, second.z, &screen[1][0], &screen[1][1], &screen[1][2]);
  r.EnableScreenSpace(VARIANT_FALSE);
  r.EnableRenderState(KSG_COLOR_LOGIC_OP);
  r.SetColorLogicOperator(KSG_XOR);
  r.DisableRenderState(KSG_LIGHTING);
  const bool shown[2] = {showFirst, showSecond};
  for (int i = 0; i < 2; ++i) {
    if (!shown[i]) continue;
    const auto sx = static_cast<float>(screen[i][0]), sy = static_cast<float>(screen[i][1]);
    r.SetLineWidth(1.5f);
    r.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    r.BeginPrimitives(KSG_LINES);
    // Four diagonal strokes with a gap in the middle: for a centre at 100, 50 the arm {1, 1} runs
    // from 108, 58 to 102, 52.
    const float arms[4][2] = {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}};
    for (const auto& arm : arms) {
      r.AddVertex(sx + 8 * arm[0], sy + 8 * arm[1], ood::kDepth);
      r.AddVertex(sx + 2 * arm[0], sy + 2 * arm[1], ood::kDepth);
    }
    r.EndPrimitives();
    DrawMarkerSquare(GP_Point<double>(screen[i][0], screen[i][1], 0.0), GL_Color(1.0f, 1.0f, 1.0f), 10);
  }
  r.SetLineWidth(1.0f);
  r.SetColorLogicOperator(KSG_SET);
  r.DisableRenderState(KSG_COLOR_LOGIC_OP);
  r.DisableScreenSpace();
}

// Draws nothing when smooth points are not supported; there is no fallback to squares as in
// DrawMarkerSquare.
void Orbis::DrawPickedPoint(const GP_Point<double>& point) {
  if (!renderer_ || !SmoothPoints()) return;
  IKSGraphics& r = *renderer_.Get();
  const auto x = static_cast<float>(point.x), y = static_cast<float>(point.y), z = static_cast<float>(point.z);
  // Without the depth test the point shows even when a surface lies in front of it.
  r.DisableRenderState(KSG_DEPTH_TEST);
  r.SetColor(0.0f, 0.0f, 0.1f, 1.0f);
  r.SetPointSize(6.0f);
  r.BeginPrimitives(KSG_POINTS);
  r.AddVertex(x, y, z);
  r.EndPrimitives();
  r.SetColor(input_.pointHighlight.Red(), input_.pointHighlight.Green(), input_.pointHighlight.Blue(), 1.0f);
  r.SetPointSize(4.0f);
  r.BeginPrimitives(KSG_POINTS);
  r.AddVertex(x, y, z);
  r.EndPrimitives();
}
