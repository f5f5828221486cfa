// PlvErrorBanner: the band that slides up from the bottom of the control's
// window to show the last error report ("Error Report" over the message).
// The control owns one and attaches it at construction; every failure the
// user should see ends here (the control raises no Error event).
//
//   banner.Attach(&control);
//   banner.ReportError(code, text);   // slides in: 17 + 1 redraws, then one more
//   banner.Show(false);               // slides out, the report stays
//   banner.Clear();                   // slides out and forgets the report
//
// Each slide redraws synchronously inside the call, with the camera's
// transition flag set, so the paints in between are overlay paints over the
// cached page image.
#pragma once

#include <string>

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/gdiplus/graphics.h"

namespace plover {

class CPlover;

class PlvErrorBanner {
 public:
  static constexpr int kFullHeight = 50;  // the text area; the band is 5 pixels taller
  static constexpr int kStep = 3;

  PlvErrorBanner();
  PlvErrorBanner(const PlvErrorBanner&) = delete;
  PlvErrorBanner& operator=(const PlvErrorBanner&) = delete;

  void Attach(CPlover* control) { control_ = control; }
  // Keeps the report (the message cut to 4095 characters) and, when
  // attached, slides the band in; a band already shown only changes text.
  void ReportError(HRESULT code, ks::wstring_view message);
  void Show(bool show);
  void Clear();
  bool HasReport() const { return code_ != 0; }
  // Draws the band in window pixels at the bottom of the camera's window;
  // nothing when hidden or without a report.
  void Draw(Gdiplus::Graphics& surface) const;

  bool Visible() const { return visible_; }
  int Height() const { return height_; }
  HRESULT Code() const { return code_; }
  const std::u16string& Message() const { return message_; }

 private:
  void Redraw() const;

  CPlover* control_ = nullptr;
  std::u16string message_;
  HRESULT code_ = 0;
  bool visible_ = false;
  int height_ = 0;
  Gdiplus::Font font_;
  Gdiplus::SolidBrush textBrush_{Gdiplus::Color(0xFFFFFF20u)};
  Gdiplus::SolidBrush bandBrush_{Gdiplus::Color(0x80A02222u)};
  Gdiplus::Pen linePen_{Gdiplus::Color(0xB0FFA0A0u), 1.0f};
};

}  // namespace plover
