// PlvRuler: the pair of rulers along the top and left edges of the
// control's window, in window pixels: a bevelled strip each, labelled ticks
// in the environment unit measured from the page corner shown at the top
// left (eighths between labels for inches, tenths otherwise), a status box
// with the page size and, while the left button is down, the cursor's
// marks. Drawn only at the camera angles -90, 0, 90 and 180.
//
//   ruler.Attach(control);   // when the window is made
//   ruler.Draw();            // on the control's current surface
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/pen.h"
#include "platform/gdiplus/text.h"

namespace plover {

class CPlover;
class PlvCamera;
class PlvStrokeBatch;

class PlvRuler {
 public:
  static constexpr float kThickness = 22.0f;
  static constexpr float kTickLength = 8.0f;

  void Attach(CPlover& control);
  void Draw();
  void ReleaseResources();

  // The input routing keeps these.
  float cursorX = 0, cursorY = 0;
  bool leftButtonDown = false;
  bool visible = true;

  // Read by the tests.
  float LabelWidth() const { return labelWidth_; }
  float StatusWidth() const { return statusWidth_; }
  const std::u16string& StatusText() const { return statusText_; }
  // The sub-ticks between two labels for a unit of `millimetres` mm.
  static int SubdivisionsFor(double millimetres) { return millimetres == 25.4 ? 8 : 10; }

 private:
  void DrawTicks(Gdiplus::Graphics& g, bool horizontal, float start, float end);
  void DrawTick(Gdiplus::Graphics& g, PlvStrokeBatch& lines, bool horizontal, float f, float length, std::optional<int> label);
  void DrawCursorMarks(Gdiplus::Graphics& g);
  void DrawStatus(Gdiplus::Graphics& g);
  // Text at the point (x, y) as `format` places it.
  void DrawAligned(Gdiplus::Graphics& g, const std::u16string& text, float x, float y,
                const Gdiplus::StringFormat& format);
  Gdiplus::Color WithAlpha(uint32_t rgb) const { return Gdiplus::Color((uint32_t{alpha_} << 24) | rgb); }

  static constexpr INT kTextFlags =
      Gdiplus::StringFormatFlagsLineLimit | Gdiplus::StringFormatFlagsMeasureTrailingSpaces;

  CPlover* control_ = nullptr;
  PlvCamera* camera_ = nullptr;
  float thickness_ = kThickness;
  uint8_t alpha_ = 255;
  float labelWidth_ = 0;
  float statusWidth_ = 0;
  std::u16string statusText_;
  float width_ = 0, height_ = 0;
  std::unique_ptr<Gdiplus::Pen> dark_, light_, bevel_, cursor_;
  std::unique_ptr<Gdiplus::Font> font_;
  std::unique_ptr<Gdiplus::SolidBrush> text_;
  // Labels centred on their tick and ending at its top; the status text
  // against the window's right edge, centred on the strip.
  Gdiplus::StringFormat labelFormat_{kTextFlags};
  Gdiplus::StringFormat statusFormat_{kTextFlags};
};

}  // namespace plover
