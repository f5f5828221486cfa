// The view members on the camera: steps, fits and animated transitions.
#include <algorithm>
#include <cmath>

#include "viewer2d/iplv_bound_box_2d.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer3d/gl/gl_interp_engine.h"

namespace plover {

// A positive step zooms out: at Dpm 3 a step of 1 gives 2. Nothing is redrawn here; the flag makes
// the next frame a fast one, as in Rotate and Pan.
HRESULT CPlover::Zoom(float zf) {
  if (ViewLocked()) return S_OK;  // an edit is under way
  camera_.StepZoom(zf);
  camera_.transition = true;
  return S_OK;
}

HRESULT CPlover::Rotate(float angle) {
  if (ViewLocked()) return S_OK;
  camera_.RotateBy(angle);
  camera_.transition = true;
  return S_OK;
}

HRESULT CPlover::Pan(float x, float y) {
  if (ViewLocked()) return S_OK;
  // Fractions are cut toward zero, so -3.7 moves by -3. NaN and infinity count as 0, because
  // converting them to int is undefined.
  const int toX = std::isfinite(x) ? static_cast<int>(std::trunc(x)) : 0;
  const int toY = std::isfinite(y) ? static_cast<int>(std::trunc(y)) : 0;
  // A drag that starts at the window origin moves the page by (toX, toY) window pixels, whatever
  // the zoom and angle.
  camera_.PanByDrag(0, 0, toX, toY);
  camera_.transition = true;
  return S_OK;
}

HRESULT CPlover::ZoomFitPage() {
  FitBox(0, 0, pageWidth_, pageHeight_);
  return S_OK;
}

HRESULT CPlover::ZoomFit() {
  IPlvDocPage* page = GetCurrentPage();
  if (!page) return S_OK;
  // The page's content, widened to hold the page itself.
  float x0 = 0, y0 = 0, x1 = pageWidth_, y1 = pageHeight_;
  // Takes the drawings first, then the markups. A missing or empty box is skipped, so a blank page
  // fits like ZoomFitPage.
  for (bool drawings : {true, false}) {
    ks::ComPtr<IKS_BoundingBox2D> box;
    if (drawings) page->GetDrawingBoundingBox(box.Put());
    else page->GetMarkupBoundingBox(box.Put());
    ks::ComPtr<IPlvBoundBox2D> own = PlvQuery<IPlvBoundBox2D>(box.Get());
    VARIANT_BOOL empty = VARIANT_TRUE;
    if (!own || FAILED(own->get_Empty(&empty)) || empty == VARIANT_TRUE) continue;
    float a = 0, b = 0, c = 0, d = 0;
    own->GetMinPoint(&a, &b);
    own->GetMaxPoint(&c, &d);
    // A page of 210 x 297 with a markup reaching x = -10 gives the box (-10, 0)-(210, 297).
    x0 = std::min(x0, a), y0 = std::min(y0, b), x1 = std::max(x1, c), y1 = std::max(y1, d);
  }
  FitBox(x0, y0, x1, y1);
  return S_OK;
}

HRESULT CPlover::ScreenToPaper(LONG xScreen, LONG yScreen, float* xPage, float* yPage) {
  if (!xPage || !yPage) return E_POINTER;
  const Gdiplus::PointF p =
      camera_.ScreenToPaper({static_cast<float>(xScreen), static_cast<float>(yScreen)});
  *xPage = static_cast<float>(p.X / PageUnit());
  *yPage = static_cast<float>(p.Y / PageUnit());
  return S_OK;
}

void CPlover::ZoomToRectangle(float x0, float y0, float x1, float y1) {
  const float W = camera_.WindowWidth();
  const float R = RulerThickness();
  // The corners may come in either order.
  const float width = std::fabs(x1 - x0);
  // Under one window pixel at the present zoom there is nothing to fit.
  if (!(width * camera_.Dpm() >= 1.0f)) return;
  // The width alone sets the zoom, and the y values just set the centre. With W 800, R 20 and a
  // width of 78 the zoom is 10.
  const float zoom = PlvCamera::ClampDpm((W - R) / width);
  TransitionTo({zoom, (x0 + x1) / 2, (y0 + y1) / 2});
}

void CPlover::FitBox(float x0, float y0, float x1, float y1) {
  const float W = camera_.WindowWidth(), H = camera_.WindowHeight();
  const float R = RulerThickness();
  const float bw = x1 - x0, bh = y1 - y0;
  // A box with one zero side fits by the other; with both zero there is
  // nothing to show.
  if (!(bw > 0) && !(bh > 0)) return;
  const float dpm = camera_.Dpm();
  float zoom;
  // The factor 0.9 keeps a tenth of the free length as margin. A flat box 78 wide with W 800 and R
  // 20 gets 0.9 * 780 / 78 = 9.
  if (!(bh > 0)) zoom = 0.9f * (W - R) / bw;
  else if (!(bw > 0)) zoom = 0.9f * (H - R) / bh;
  else zoom = dpm * bw - W > dpm * bh - H ? 0.9f * (W - R) / bw : 0.9f * (H - R) / bh;
  // Clamped before the next line divides by it: the result is above zero, and the offset matches
  // the zoom that will be set.
  zoom = PlvCamera::ClampDpm(zoom);
  // The position is the page point shown at the window centre. Taking R / zoom off it moves the
  // box R pixels right and down, away from the rulers.
  TransitionTo({zoom, (x0 + x1) / 2 - R / zoom, (y0 + y1) / 2 - R / zoom});
}

void CPlover::TransitionTo(const PlvTarget& target) {
  if (animateTransitions_) {
    // The start values are read once, since the loop overwrites the camera. Each frame blends from
    // them: zoom 2 to 6 at t = 0.25 gives 3.
    const Gdiplus::PointF start = camera_.GetPosition();
    const float startZoom = camera_.Dpm(), startAngle = camera_.Angle();
    GL_InterpEngine interpolator(0, 1);
    interpolator.SetTransitionSpeed(3);
    for (double t = 0; t < 1;) {
      t = interpolator.Next();
      const float f = static_cast<float>(t);
      camera_.SetPosition(start.X + f * (target.x - start.X), start.Y + f * (target.y - start.Y));
      camera_.SetDpm(startZoom + f * (target.zoom - startZoom));
      camera_.SetAngle(startAngle + f * (0 - startAngle));
      camera_.transition = true;
      RedrawNow();
    }
  }
  // Cleared before the last redraw, so the final frame isn't a fast one. The exact target is set
  // again because the last step may not land on it, and because without animation the loop doesn't
  // run.
  camera_.transition = false;
  camera_.SetPosition(target.x, target.y);
  camera_.SetDpm(target.zoom);
  camera_.SetAngle(0);
  RedrawNow();
}

}  // namespace plover
