// The view transform, its conversions and the frame-rate ring.
#include "viewer2d/src/viewing/plv_camera.h"

#include <algorithm>
#include <cmath>

namespace plover {

// Window and extent both start at 100 x 100, so the fit gives Dpm 1.
PlvCamera::PlvCamera() { FitExtent(); }

PlvCamera::~PlvCamera() = default;

float PlvCamera::ClampDpm(double zoom) {
  if (!(zoom >= kMinDpm)) return kMinDpm;  // also a NaN
  if (zoom > kMaxDpm) return kMaxDpm;
  return static_cast<float>(zoom);
}

// Turns 89 into 90 and 1.5 into 0, exactly, which PlvRuler::Draw needs because it compares the
// angle with ==. At most one turn is added or taken off: 200 becomes -160. The bounds are open, so
// 182 itself stays.
float PlvCamera::NormaliseAngle(float a) {
  if (a > 88 && a < 92) a = 90;
  if (a > -2 && a < 2) a = 0;
  if (a > -92 && a < -88) a = -90;
  if (a > 178 && a < 182) a = 180;
  if (a > -182 && a < -178) a = -180;
  if (a > 182) a -= 360;
  if (a < -182) a += 360;
  return a;
}

void PlvCamera::RefreshExtent() {
  // The extent is the visible part of the page in millimetres: 800 pixels at Dpm 2 show 400.
  extentWidth_ = windowWidth_ / view_state_.dpm;
  extentHeight_ = windowHeight_ / view_state_.dpm;
}

void PlvCamera::ComputeViewMatrix(const Gdiplus::Matrix& world) {
  auto view = std::make_unique<Gdiplus::Matrix>(world);
  // GDI+ puts each new step in front of those before it, so a point goes through these calls from
  // last to first: moved by the position, rotated, scaled, then shifted to the window centre. In
  // another order the page would turn about a different point.
  view->Translate(windowWidth_ / 2, windowHeight_ / 2);
  // The load scale goes into this one matrix; Dpm itself keeps its value.
  const float scale = loadScale ? 20.0f : view_state_.dpm;
  loadScale = false;
  view->Scale(scale, scale);
  view->Rotate(view_state_.angle);
  view->Translate(-view_state_.posX, -view_state_.posY);
  auto inverse = std::make_unique<Gdiplus::Matrix>(*view);
  inverse->Invert();  // a singular matrix stays; its status is kept in the holder
  // Both members are replaced together, so the inverse belongs to the kept view.
  view_ = std::move(view);
  inverse_ = std::move(inverse);
}

void PlvCamera::ComputeViewMatrix(Gdiplus::Graphics& surface) {
  Gdiplus::Matrix world;
  surface.GetTransform(&world);
  // The surface's present transform becomes the base. A second call on the same surface without a
  // reset would apply the view twice.
  ComputeViewMatrix(world);
  surface.SetTransform(view_.get());  // a singular view leaves the surface as it was
  surface.SetPageScale(1.0f);
}

void PlvCamera::ApplyView(Gdiplus::Graphics& surface) {
  if (!view_) {
    ComputeViewMatrix(surface);
    return;
  }
  // This is the matrix of the last computation; changes to zoom, angle or position since then
  // don't show in it.
  surface.SetTransform(view_.get());
}

Gdiplus::PointF PlvCamera::PaperToScreen(Gdiplus::PointF page) const {
  if (view_) view_->TransformPoints(&page, 1);
  return page;
}

Gdiplus::PointF PlvCamera::ScreenToPaper(Gdiplus::PointF window) const {
  if (!view_) return window;
  Gdiplus::Matrix inverse(*view_);
  // With a matrix that can't be inverted the window point comes back unchanged.
  if (inverse.Invert() == Gdiplus::Ok) inverse.TransformPoints(&window, 1);
  return window;
}

void PlvCamera::SetDpm(float zoom) {
  view_state_.dpm = ClampDpm(zoom);
  RefreshExtent();
}

void PlvCamera::StepZoom(float step) {
  const double dpm = view_state_.dpm;
  // Below Dpm 1 the step shrinks with the square: at 0.5 a step of 1 gives 0.25. Both formulas
  // yield 1 at Dpm 1, so there is no jump between them.
  const double c = dpm > 1 ? 1.0 : dpm * dpm;
  SetDpm(ClampDpm(dpm - c * step));
}

void PlvCamera::ScaleZoom(float fraction) {
  const double dpm = view_state_.dpm;
  SetDpm(ClampDpm(dpm - dpm * fraction));
}

void PlvCamera::SetAngle(float degrees) { view_state_.angle = NormaliseAngle(degrees); }

void PlvCamera::RotateBy(float degrees) { view_state_.angle = NormaliseAngle(view_state_.angle - degrees); }

void PlvCamera::SetPosition(float x, float y) {
  view_state_.posX = x;
  view_state_.posY = y;
}

void PlvCamera::PanByDrag(int fromX, int fromY, int toX, int toY) {
  // Both points go through the same kept matrix, so its translation cancels out and two drags
  // before the next frame add up. At Dpm 2 and angle 0, 10 pixels to the right lower posX by 5.
  const Gdiplus::PointF a = ScreenToPaper({static_cast<float>(fromX), static_cast<float>(fromY)});
  const Gdiplus::PointF b = ScreenToPaper({static_cast<float>(toX), static_cast<float>(toY)});
  view_state_.posX += -(b.X - a.X);
  view_state_.posY += -(b.Y - a.Y);
}

void PlvCamera::Resize(float width, float height) {
  if (!(width > 0) || !(height > 0)) return;  // a zero side: nothing to adapt to
  // The old size can't be zero here: it starts at 100, and the check above lets no zero side
  // through.
  const double rw = (width - windowWidth_) / windowWidth_;
  const double rh = (height - windowHeight_) / windowHeight_;
  // From 100 x 100 to 200 x 150 the changes are 1 and 0.5; the width wins and Dpm doubles.
  const double r = std::fabs(rh) < std::fabs(rw) ? rw : rh;
  const double dpm = view_state_.dpm;
  view_state_.dpm = ClampDpm(dpm + dpm * r);
  windowWidth_ = width;
  windowHeight_ = height;
}

void PlvCamera::FitExtent() {
  const float w = extentWidth_, h = extentHeight_;
  const float W = windowWidth_, H = windowHeight_;
  // An extent of 320 x 244 in an 800 x 600 window gives 2.5, 2.46, 1.875 and 3.28. The smallest,
  // 1.875, fits it upright or turned by 90 degrees. SetDpm then replaces the extent with what is
  // visible, about 427 x 320.
  const float z = std::min({W / w, H / h, H / w, W / h});
  SetDpm(z);
}

void PlvCamera::SetExtentAndFit(float width, float height) {
  extentWidth_ = width;
  extentHeight_ = height;
  FitExtent();
}

void PlvCamera::CopyViewState(const PlvViewState& view) {
  view_state_.CopyFrom(view);
  RefreshExtent();
}

void PlvCamera::RecordFrameRate(double framesPerSecond) {
  if (slow_) return;
  ring_[ringIndex_] = framesPerSecond;
  // After the last slot the index returns to 0, so a new sample replaces the oldest.
  ringIndex_ = (ringIndex_ + 1) % static_cast<int>(ring_.size());
}

bool PlvCamera::IsSlow() {
  slow_ = false;
  double sum = 0;
  int count = 0;
  for (double sample : ring_) {
    // Slots not filled yet hold 0 and are left out. Samples of 8 and 12 average 10, which isn't
    // slow, as the limit itself doesn't count.
    if (sample != 0 && std::isfinite(sample)) {
      sum += sample;
      ++count;
    }
  }
  averageFrameRate_ = count ? sum / count : -1.0;
  if (averageFrameRate_ < kSlowFramesPerSecond) slow_ = true;
  return slow_;
}

}  // namespace plover
