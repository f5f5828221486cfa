#include "viewer2d/src/banners/plv_progress_banner.h"

#include <cmath>
#include <cstdio>

#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/control/plv_messages.h"

namespace plover {

namespace {
// The slides are animated on every system the control runs on (the older
// systems that showed the band at once are not among them).
constexpr bool kPlvAnimatedSlides = true;
}  // namespace

PlvProgressBanner::PlvProgressBanner()
    : font_(Gdiplus::FontFamily::GenericSansSerif(), 12.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel) {}

// The band's own redraws always paint: each step of a slide or of the bar
// is a frame, even one that looks as the last.
void PlvProgressBanner::Redraw() const {
  if (!control_) return;
  control_->ForgetBannerFrame();
  control_->RedrawNow();
}

void PlvProgressBanner::Refresh() const {
  if (!control_) return;
  control_->ForgetBannerFrame();
  control_->Refresh();
}

void PlvProgressBanner::Show(bool show) {
  if (show && !visible_) {
    if (control_) control_->HideBanners();
    visible_ = true;
    if (kPlvAnimatedSlides) {
      height_ = 0;
      do {
        Redraw();
        height_ += kStep;
      } while (height_ < kFullHeight);
    }
    height_ = kFullHeight;
    Redraw();
  } else if (!show && visible_) {
    if (kPlvAnimatedSlides) {
      height_ = kFullHeight;
      do {
        Redraw();
        height_ -= kStep;
      } while (height_ > -10);
    }
    visible_ = false;
    Redraw();
  }
}

void PlvProgressBanner::SetProgress(float value) {
  if (value > progress_ && kPlvAnimatedSlides) {
    PlvCamera* camera = control_ ? &control_->Camera() : nullptr;
    if (camera) camera->transition = true;
    // In single precision, as the bar has always stepped.
    for (float c = progress_; c < value; c += kProgressStep) {
      progress_ = c;
      Refresh();
    }
    if (camera) camera->transition = false;
  }
  progress_ = value;
  if (visible_) Refresh();
}

void PlvProgressBanner::Reset() {
  if (visible_) Show(false);
  progress_ = 0;
}

std::u16string PlvProgressBanner::StepLine() const {
  char percent[32];
  std::snprintf(percent, sizeof percent, "%3.2f", static_cast<double>(progress_) * 100.0);
  return PlvFillText(u"%s (%s%%)", {stepText, ks::ToUtf16(percent)}, 255);
}

void PlvProgressBanner::Draw(Gdiplus::Graphics& surface) const {
  if (!control_) return;
  const float W = control_->Camera().WindowWidth();
  const float H = control_->Camera().WindowHeight();
  const float h = static_cast<float>(height_);
  const float top = std::trunc(H) - h - 5.0f;
  Gdiplus::Matrix saved;
  surface.GetTransform(&saved);
  surface.ResetTransform();
  surface.FillRectangle(&bandBrush_, 0.0f, top, std::trunc(W), h + 5.0f);
  surface.DrawString(title.c_str(), static_cast<INT>(title.size()), &font_, Gdiplus::RectF{10.0f, H - h, 0, 0},
                     nullptr, &textBrush_);
  surface.FillRectangle(&barBrush_, 10.0f, std::trunc(H) - h + 15.0f, std::trunc((W - 20.0f) * progress_), 20.0f);
  surface.DrawLine(&linePen_, 0.0f, top, std::trunc(W), top);
  if (!stepText.empty()) {
    const std::u16string line = StepLine();
    surface.DrawString(line.c_str(), static_cast<INT>(line.size()), &font_,
                       Gdiplus::RectF{10.0f, H - h + 16.0f, 0, 0}, nullptr, &textBrush_);
  }
  surface.SetTransform(&saved);
}

}  // namespace plover
