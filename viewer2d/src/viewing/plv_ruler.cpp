// PlvRuler: the control's rulers.
#include "viewer2d/src/viewing/plv_ruler.h"

#include <cmath>
#include <cstdio>

#include "platform/ui/window.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/painting/plv_stroke_batch.h"

namespace plover {

namespace {

Gdiplus::RectF PlvMeasure(const std::u16string& text, const Gdiplus::Font& font, const Gdiplus::StringFormat& format) {
  Gdiplus::RectF box;
  // An empty layout rectangle sets no limit, so the text is measured on one line without wrapping.
  Gdiplus::MeasureString(text.c_str(), static_cast<INT>(text.size()), &font, Gdiplus::RectF{}, &format, &box);
  return box;
}

}  // namespace

// Has to run before Draw shows anything. The ruler keeps plain pointers to the control and its
// camera, so the control must outlive its use. Attaching again drops the old pens, font and brush
// first.
void PlvRuler::Attach(CPlover& control) {
  control_ = &control;
  camera_ = &control.Camera();
  ReleaseResources();
  dark_ = std::make_unique<Gdiplus::Pen>(WithAlpha(0x555555), 1.0f);
  light_ = std::make_unique<Gdiplus::Pen>(WithAlpha(0xF0F0F0), 1.5f);
  bevel_ = std::make_unique<Gdiplus::Pen>(WithAlpha(0x444444), 1.5f);
  cursor_ = std::make_unique<Gdiplus::Pen>(WithAlpha(0x555555), 1.0f);
  // The pattern counts in pen widths: three drawn, two left out.
  const Gdiplus::REAL dashes[] = {3, 2};
  cursor_->SetDashStyle(Gdiplus::DashStyleDash);
  cursor_->SetDashPattern(dashes, 2);
  font_ = std::make_unique<Gdiplus::Font>(Gdiplus::FontFamily::GenericSansSerif(), 10.0f, Gdiplus::FontStyleRegular,
                                          Gdiplus::UnitPixel);
  text_ = std::make_unique<Gdiplus::SolidBrush>(WithAlpha(0x000000));
  // Used with an empty rectangle, this format centres a label on x and rests its bottom on y. The
  // status format below ends the text at x and centres it on y.
  labelFormat_.SetAlignment(Gdiplus::StringAlignmentCenter);
  labelFormat_.SetLineAlignment(Gdiplus::StringAlignmentFar);
  statusFormat_.SetAlignment(Gdiplus::StringAlignmentFar);
  statusFormat_.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  // Stands for a wide label and is measured once; DrawTicks spaces its labels by it.
  labelWidth_ = PlvMeasure(u"-8888", *font_, labelFormat_).Width;
}

// After this Draw returns early, because it takes a missing font as the sign that nothing is
// attached.
void PlvRuler::ReleaseResources() {
  dark_.reset(), light_.reset(), bevel_.reset(), cursor_.reset();
  font_.reset();
  text_.reset();
}

// The rectangle has no size, so (x, y) is an anchor point and the format decides on which side of
// it the text lies.
void PlvRuler::DrawAligned(Gdiplus::Graphics& g, const std::u16string& text, float x, float y,
                        const Gdiplus::StringFormat& format) {
  g.DrawString(text.c_str(), static_cast<INT>(text.size()), font_.get(), Gdiplus::RectF{x, y, 0, 0}, &format,
               text_.get());
}

void PlvRuler::Draw() {
  Gdiplus::Graphics* g = control_ ? control_->GetGraphics() : nullptr;
  if (!visible || !camera_ || !g || !font_) return;
  const float angle = camera_->Angle();
  // The rulers show for these four angles and disappear while the page stands askew. The exact
  // comparison relies on the snapping in PlvCamera::NormaliseAngle.
  if (angle != -90 && angle != 0 && angle != 90 && angle != 180) return;
  RECT client{};
  GetClientRect(control_->ControlWindow(), &client);
  width_ = static_cast<float>(client.right), height_ = static_cast<float>(client.bottom);
  const float t = thickness_, W = width_, H = height_;
  Gdiplus::Matrix saved;
  g->GetTransform(&saved);
  const Gdiplus::SmoothingMode smoothing = g->GetSmoothingMode();
  const Gdiplus::CompositingQuality compositing = g->GetCompositingQuality();
  // The rulers are drawn in window pixels, so the page's view transform is set aside and put back
  // at the end.
  g->ResetTransform();
  g->SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
  g->SetCompositingQuality(Gdiplus::CompositingQualityHighSpeed);
  g->SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);

  Gdiplus::SolidBrush back{WithAlpha(0xCFCFDD)};
  g->FillRectangle(&back, 0.0f, 0.0f, std::floor(W), std::floor(t));
  g->FillRectangle(&back, 0.0f, std::floor(t), std::floor(t), std::floor(H));
  const uint32_t inner[3] = {0xE0E0E0, 0xA0A0A0, 0x404040};
  for (int i = 0; i < 3; ++i) {
    const float at = t + static_cast<float>(i);
    bevel_->SetColor(WithAlpha(inner[i]));
    g->DrawLine(bevel_.get(), at, H, at, at);
    g->DrawLine(bevel_.get(), at, at, W, at);
  }
  // The outer edge takes the three colours in reverse: 0x404040 lies at pixel 0, while the inner
  // edge has it at t + 2.
  for (int i = 0; i < 3; ++i) {
    const auto at = static_cast<float>(i);
    bevel_->SetColor(WithAlpha(inner[2 - i]));
    g->DrawLine(bevel_.get(), at, H, at, 0);
    g->DrawLine(bevel_.get(), 0, at, W, at);
  }
  // Has to come before the ticks: it stores statusWidth_, which DrawTick uses to keep the top
  // ruler clear of the status box.
  DrawStatus(*g);

  const double u = camera_->unitMultiplier;
  const float z = camera_->Dpm();
  const Gdiplus::PointF centre = camera_->GetPosition();
  const double a = angle * 3.14159265358979323846 / 180.0;
  // Turns the page point at the window centre by the view angle, giving its place along the
  // window's axes, still in millimetres.
  const double X = centre.X * std::cos(a) - centre.Y * std::sin(a);
  const double Y = centre.X * std::sin(a) + centre.Y * std::cos(a);
  // The distance in pixels from the page origin to the window's left and top edges. With z 2, X
  // 100 and W 400, ox is 0: the origin lies on the left edge.
  double ox = z * X - W / 2, oy = z * Y - H / 2;
  float pw = 0, ph = 0;
  control_->get_PageWidth(&pw);
  control_->get_PageHeight(&ph);
  pw = static_cast<float>(pw * u), ph = static_cast<float>(ph * u);
  // A turned page reaches to the negative side of its origin. At 90 degrees it spans -ph to 0
  // across the window, so adding z * ph puts the ruler's zero on the page's left edge as seen; the
  // other angles work alike.
  if (angle == 180) ox += z * pw, oy += z * ph;
  if (angle == 90) ox += z * ph;
  if (angle == -90) oy += z * pw;
  // Converts pixels to page units at pixel t, where the ruler begins past the corner. The end
  // value covers the remaining W - t pixels.
  const auto startX = static_cast<float>((ox + t) / z / u);
  DrawTicks(*g, true, startX, startX + static_cast<float>((W - t) / z / u));
  const auto startY = static_cast<float>((oy + t) / z / u);
  DrawTicks(*g, false, startY, startY + static_cast<float>((H - t) / z / u));
  DrawCursorMarks(*g);
  g->SetTransform(&saved);
  g->SetSmoothingMode(smoothing);
  g->SetCompositingQuality(compositing);
}

void PlvRuler::DrawStatus(Gdiplus::Graphics& g) {
  float pw = 0, ph = 0;
  control_->get_PageWidth(&pw);
  control_->get_PageHeight(&ph);
  WCHAR unit[48] = {};
  control_->GetPageUnitAbbreviation(unit, 48);
  char text[128];
  // The size goes out with one decimal, and a text longer than the buffer is cut short.
  std::snprintf(text, sizeof text, "%.1f x %.1f %s ", pw, ph, ks::ToUtf8(unit).c_str());
  statusText_ = ks::ToUtf16(text);
  const Gdiplus::RectF box = PlvMeasure(statusText_, *font_, labelFormat_);
  const float w = box.Width, t = thickness_, W = width_;
  // Kept for DrawTick, which runs later in the same Draw.
  statusWidth_ = w;
  const Gdiplus::PointF corners[4] = {{W - w - 2, 3}, {W - 2, 3}, {W - 2, t - 1}, {W - w - 2, t - 1}};
  Gdiplus::SolidBrush fill{Gdiplus::Color(0xFFFAFAD2u)};
  g.FillPolygon(&fill, corners, 4);
  g.DrawPolygon(dark_.get(), corners, 4);
  DrawAligned(g, statusText_, W - 1, t / 2, statusFormat_);
}

void PlvRuler::DrawTicks(Gdiplus::Graphics& g, bool horizontal, float start, float end) {
  if (width_ < 0.0001f || height_ < 0.0001f) return;
  const float length = horizontal ? width_ : height_;
  const float span = std::fabs(end - start);
  if (!(span > 0) || !std::isfinite(span)) return;
  // Room for twice a label's width per label; the step stays finite.
  double step = 1;
  while (length < (span / step) * labelWidth_ * 2 && step < 1e30) step *= 2;
  // The step doubles until the labels fit: a length of 800, a label width of 30 and a span of 100
  // end at step 8. A ruler from 5 to 105 then runs from 0.625 to 13.125 steps.
  const double m = start / step, n = end / step;
  // Rounds outward, here to 0 and 14, so that the small ticks before the first visible label and
  // after the last are drawn too. DrawTick drops what falls outside.
  const auto first = static_cast<long long>(m < 0 ? std::trunc(m) - 1 : std::trunc(m));
  const auto last = static_cast<long long>(n < 0 ? std::trunc(n) : std::trunc(n) + 1);
  if (last < first || n == m) return;
  const int k = SubdivisionsFor(camera_->unitMultiplier);
  // Hundreds of ticks: each pen's lines stroked together between labels.
  PlvStrokeBatch lines(g, {light_.get(), dark_.get()});
  for (long long i = first; i <= last; ++i) {
    // The place along the ruler, 0 at start and 1 at end: step 1 in the example lies at 0.375 /
    // 12.5 = 0.03.
    const auto f = static_cast<float>((static_cast<double>(i) - m) / (n - m));
    DrawTick(g, lines, horizontal, f, kTickLength, static_cast<int>(static_cast<double>(i) * step));
    const auto next = static_cast<float>((static_cast<double>(i + 1) - m) / (n - m));
    // Splits the gap to the next label into k parts. With k = 10 the fifth tick gets 0.75 of the
    // full length and the others 0.3; with k = 1 there are none.
    for (int j = 1; j < k; ++j)
      DrawTick(g, lines, horizontal, f + static_cast<float>(j) * (next - f) / static_cast<float>(k),
               j == k / 2 ? 0.75f * kTickLength : 0.3f * kTickLength, std::nullopt);
  }
}

void PlvRuler::DrawTick(Gdiplus::Graphics& g, PlvStrokeBatch& lines, bool horizontal, float f, float length,
                        std::optional<int> label) {
  if (f < 0 || f > 1) return;
  const float t = thickness_;
  const float L = horizontal ? width_ : height_;
  // The ruler begins after the corner square: with t 20, L 820 and f 0.25 the tick stands at pixel
  // 220.
  const float p = t + f * (L - t);
  if (horizontal) {
    // Leaves 9 pixels free before the status box. With a width of 800 and a status width of 100
    // the box starts at 698, and ticks past 689 are left out, along with their labels.
    if (p > width_ - statusWidth_ - 11) return;
    // The numbers 0 and 1 pick the pens in the order DrawTicks listed them: a light line one pixel
    // beside the dark one.
    lines.Line(0, p + 1, t, p + 1, t - length);
    lines.Line(1, p, t + 2, p, t - length);
    if (!label) return;
    lines.Flush();
    DrawAligned(g, ks::ToUtf16(std::to_string(*label)), p, t - length, labelFormat_);
    return;
  }
  lines.Line(0, t, p - 1, t - length, p - 1);
  lines.Line(1, t + 2, p, t - length, p);
  if (!label) return;
  // The waiting lines are in plain window pixels, so they have to be stroked before the transform
  // changes for the label.
  lines.Flush();
  Gdiplus::Matrix saved;
  g.GetTransform(&saved);
  g.ResetTransform();
  // Moves the origin to the label's anchor and then turns, so the text rotates about that point
  // and reads from bottom to top.
  g.TranslateTransform(t - length, p);
  g.RotateTransform(-90);
  DrawAligned(g, ks::ToUtf16(std::to_string(*label)), 0, 0, labelFormat_);
  g.SetTransform(&saved);
}

void PlvRuler::DrawCursorMarks(Gdiplus::Graphics& g) {
  const float t = thickness_;
  // The marks appear while the left button is down and the cursor is past both ruler strips; a
  // cursor exactly at t counts as past.
  if (!leftButtonDown || cursorX < t || cursorY < t) return;
  g.DrawLine(cursor_.get(), cursorX, 0, cursorX, t);
  g.DrawLine(cursor_.get(), 0, cursorY, t, cursorY);
}

}  // namespace plover
