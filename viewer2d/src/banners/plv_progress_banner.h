// PlvProgressBanner: the band that shows a title, a step text with its
// percentage and a progress bar while a document is read or saved. The
// reading and saving code sets the title and step text directly and moves
// the progress on; the control's paint draws it while it is visible and no
// error report exists.
//
//   progress.title = u"Save plan.3D";
//   progress.Show(true);              // 13 + 1 redraws
//   progress.stepText = u"Saving ...";
//   progress.SetProgress(0.4f);       // refreshes at each 0.04 step on the way
//   progress.Show(false);
#pragma once

#include <string>

#include "platform/gdiplus/graphics.h"

namespace plover {

class CPlover;

class PlvProgressBanner {
 public:
  static constexpr int kFullHeight = 50;
  static constexpr int kStep = 4;
  static constexpr float kProgressStep = 0.04f;

  PlvProgressBanner();
  PlvProgressBanner(const PlvProgressBanner&) = delete;
  PlvProgressBanner& operator=(const PlvProgressBanner&) = delete;

  void Attach(CPlover* control) { control_ = control; }
  void Show(bool show);
  // Above the current progress, the bar is moved there in steps of 0.04
  // with a refresh at each; then the value is set (and shown once more when
  // visible). A value not above the current one is set at once.
  void SetProgress(float value);
  void AddProgress(float delta) { SetProgress(progress_ + delta); }
  // Slides out when visible; the progress goes back to 0.
  void Reset();
  void Draw(Gdiplus::Graphics& surface) const;

  bool Visible() const { return visible_; }
  int Height() const { return height_; }
  float Progress() const { return progress_; }
  // The second line: the step text with the percentage, "%s (%3.2f%%)".
  std::u16string StepLine() const;

  std::u16string title;
  std::u16string stepText;

 private:
  void Redraw() const;
  void Refresh() const;

  CPlover* control_ = nullptr;
  bool visible_ = false;
  float progress_ = 0;
  int height_ = 0;
  Gdiplus::Font font_;
  Gdiplus::SolidBrush textBrush_{Gdiplus::Color(0xFFFFFF20u)};
  Gdiplus::SolidBrush bandBrush_{Gdiplus::Color(0xB00022FFu)};
  Gdiplus::SolidBrush barBrush_{Gdiplus::Color(0x40FFFF00u)};
  Gdiplus::Pen linePen_{Gdiplus::Color(0xB0A0A0FFu), 1.0f};
};

}  // namespace plover
