/*
 * Keeps the last failure and animates a band for it inside the call: each step changes height_ and
 * has the control redraw at once, and Draw places the band by that height. Message and code are
 * stored before the slide starts, since Draw reads both on the way. Without an attached control a
 * report is stored and nothing slides.
 */
#include "viewer2d/src/banners/plv_error_banner.h"

#include <cmath>

#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/control/plv_messages.h"

namespace plover {

PlvErrorBanner::PlvErrorBanner()
    : font_(Gdiplus::FontFamily::GenericSansSerif(), 12.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel) {}

void PlvErrorBanner::Redraw() const {
  if (control_) control_->RedrawNow();
}

void PlvErrorBanner::ReportError(HRESULT code, ks::wstring_view message) {
  message_ = std::u16string(message.substr(0, kPlvMaxMessage));
  code_ = code;
  if (control_) Show(true);
}

void PlvErrorBanner::Show(bool show) {
  PlvCamera* camera = control_ ? &control_->Camera() : nullptr;
  if (camera) camera->transition = true;
  if (show && !visible_) {
    if (control_) control_->HideBanners();
    visible_ = true;
    height_ = 0;
    do {
      Redraw();
      height_ += kStep;
    } while (height_ < kFullHeight);
    height_ = kFullHeight;
    Redraw();
  } else if (!show && visible_) {
    height_ = kFullHeight;
    do {
      Redraw();
      // Going below zero takes the band's 5 extra pixels out as well: the heights drawn run 50,
      // 47, ... -4, -7, which is 20 redraws, and -10 ends the loop.
      height_ -= kStep;
    } while (height_ > -10);
    visible_ = false;
    Redraw();
  }
  if (camera) camera->transition = false;
  Redraw();
}

void PlvErrorBanner::Clear() {
  // Slides out before code_ is reset, since Draw paints nothing for a code of 0.
  if (code_ != 0) Show(false);
  code_ = 0;
  visible_ = false;
}

void PlvErrorBanner::Draw(Gdiplus::Graphics& surface) const {
  if (!visible_ || code_ == 0 || !control_) return;
  const float W = control_->Camera().WindowWidth();
  const float H = control_->Camera().WindowHeight();
  const float top = std::trunc(H) - static_cast<float>(height_) - 5.0f;
  Gdiplus::Matrix saved;
  surface.GetTransform(&saved);
  surface.ResetTransform();
  const std::u16string text = PlvFillText(u"Error Report\n%s", {message_}, 255);
  surface.FillRectangle(&bandBrush_, 0.0f, top, std::trunc(W), static_cast<float>(height_ + 5));
  surface.DrawString(text.c_str(), static_cast<INT>(text.size()), &font_,
                     Gdiplus::RectF{10.0f, H - static_cast<float>(height_), 0.0f, 0.0f}, nullptr, &textBrush_);
  surface.DrawLine(&linePen_, 0.0f, top, std::trunc(W), top);
  surface.SetTransform(&saved);
}

}  // namespace plover
