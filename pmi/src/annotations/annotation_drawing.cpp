// KS_Annotation's drawing operations for the kinds: text runs and frame
// shapes into a label cell with GDI+, and circles, arcs and arrow heads in
// the 3D view through the renderer.
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/com/bstr.h"
#include "pmi/src/annotations/ks_annotation.h"
#include "pmi/src/pmi_guard.h"

namespace pmi {
namespace {

// Draws the parts of an annotation by two separate routes. Text and frames go into a label cell in
// pixels through GDI+, in white, with the horizontal pen position shared between runs through PenX
// and SetPenX: each run starts where the one before it ended. Circles, arcs and arrow heads go to
// the renderer as vertices in model space, built from the annotation's X axis and normal. The
// colour of a cell is supplied later, when the cell is rendered, while an arrow head takes
// DrawColour at once and so needs that colour set beforehand.
const Gdiplus::Color kWhite(255, 255, 255, 255);

// The comparison is case-sensitive, and a text shorter than the prefix does not match. "P22 GDT
// Frames" matches the prefix "P22 GDT".
bool StartsWith(const std::u16string& text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && std::u16string_view(text).substr(0, prefix.size()) == prefix;
}

struct Run {
  std::u16string text;
  std::u16string font;
  bool endOfLine = false;
};

// Run i of a text; false when it cannot be read.
bool ReadRun(IKS_PMIText* text, int index, Run* run) {
  ks::Bstr body, font;
  double height = 0;
  if (FAILED(text->GetTextProperties(index, body.Out(), font.Out(), &height))) return false;
  // Preset to false and the call's result is not tested, so a failure that writes nothing leaves
  // the run without a line break instead of losing its text.
  VARIANT_BOOL eol = VARIANT_FALSE;
  text->get_EndOfLine(index, &eol);
  run->text = std::u16string(ks::BstrView(body.Get()));
  run->font = std::u16string(ks::BstrView(font.Get()));
  run->endOfLine = eol == VARIANT_TRUE;
  return true;
}

// A null text, a failed call and a negative count all give 0, so callers can loop on the result
// without checks of their own.
int RunCount(IKS_PMIText* text) {
  int count = 0;
  if (!text || FAILED(text->Count(&count))) return 0;
  return std::max(count, 0);
}

}  // namespace

// Looks at run 0 alone. A text that is empty, unreadable or of no positive height gives 1.0, so
// the result is never zero or negative; a height of 10 gives about 3.15.
double KS_Annotation::GetFirstFragmentHeight(IKS_PMIText* text) {
  if (RunCount(text) == 0) return 1.0;
  ks::Bstr body, font;
  double height = 0;
  if (FAILED(text->GetTextProperties(0, body.Out(), font.Out(), &height))) return 1.0;
  return height > 0 ? height * 0.31503008537315313 : 1.0;
}

// Returns 95 percent of the measured box width, so a box 100 pixels wide moves the pen by 95. A
// failed measurement gives 0 and the pen stays where it is. The graphics argument is not used,
// which is why AdvanceOverRun can pass null.
float KS_Annotation::MeasureTextAdvance(Gdiplus::Graphics*, const Gdiplus::FontFamily& family, int style,
                                        float fontSize, const std::u16string& text) {
  Gdiplus::Font font(&family, fontSize, style, Gdiplus::UnitPixel);
  Gdiplus::StringFormat format;
  Gdiplus::RectF box{};
  if (Gdiplus::MeasureString(text.c_str(), -1, &font, Gdiplus::RectF{}, &format, &box) != Gdiplus::Ok) return 0;
  return box.Width * 0.95f;
}

void KS_Annotation::DrawTextRun(Gdiplus::Graphics* graphics, const std::u16string& fontName, float fontSize, float y,
                                const std::u16string& text, bool advance) {
  // Without a graphics object the pen does not move either. To move it without drawing, call
  // AdvanceOverRun.
  if (!graphics) return;
  WithRunFace(fontName, [&](const Gdiplus::FontFamily& family, int style) {
    Gdiplus::StringFormat format(0, Gdiplus::LANG_NEUTRAL);
    Gdiplus::SolidBrush white(kWhite);
    // Fonts of this family are raised by 0.65 of their size, as y grows downwards: at size 100 and
    // y 80 the text is drawn at y 15. The shift is vertical and does not affect the advance.
    const float offset = StartsWith(fontName, u"P22 GDT") ? fontSize * 0.65f : 0.0f;
    Gdiplus::Font font(&family, fontSize, style, Gdiplus::UnitPixel);
    // A layout box of zero width and height sets no limit in GDI+, so the text is neither wrapped
    // nor clipped to it.
    graphics->DrawString(text.c_str(), -1, &font, Gdiplus::RectF{PenX(), y - offset, 0, 0}, &format, &white);
    if (advance) SetPenX(PenX() + MeasureTextAdvance(graphics, family, style, fontSize, text));
  });
}

void KS_Annotation::AdvanceOverRun(const std::u16string& fontName, float fontSize, const std::u16string& text) {
  WithRunFace(fontName, [&](const Gdiplus::FontFamily& family, int style) {
    SetPenX(PenX() + MeasureTextAdvance(nullptr, family, style, fontSize, text));
  });
}

// The font family lives on this function's stack, so the callback must use it at once and not keep
// the reference. Drawing and measuring both come through here, which keeps the advance in step
// with the face really drawn.
void KS_Annotation::WithRunFace(const std::u16string& fontName,
                                const std::function<void(const Gdiplus::FontFamily&, int)>& use) {
  Gdiplus::FontFamily named(fontName.empty() ? u"Arial" : fontName.c_str());
  // An uninstalled font shows up as a bad status of the family object. The name GenericMonospace
  // takes the fallback even if such a family exists.
  const bool useUnicode = fontName == u"GenericMonospace" || named.GetLastStatus() != Gdiplus::Ok;
  const int style = StartsWith(fontName, u"Symbol") ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular;
  if (!useUnicode) return use(named, style);
  Gdiplus::FontFamily unicode(u"Arial Unicode MS");
  use(unicode, style);
}

// Lays runs side by side from the current pen position, which is also the left edge every new line
// returns to. A run that cannot be read is skipped together with its line break. y is a local
// copy, so the caller does not learn how far down the text went.
void KS_Annotation::DrawTextFragments(Gdiplus::Graphics* graphics, float fontSize, float y, IKS_PMIText* text,
                                      bool markers) {
  const float startX = PenX();
  const int count = RunCount(text);
  for (int i = 0; i < count; ++i) {
    Run run;
    if (!ReadRun(text, i, &run)) continue;
    if (!markers) {
      DrawTextRun(graphics, run.font, fontSize, y, run.text, true);
    } else {
      std::u16string rest = run.text;
      // Each marker splits the run: "a", marker, "b" is drawn as "a" in the run's font, ")" in the
      // frame font, then "b". Erasing up to and including the marker is what ends the loop.
      for (size_t marker; (marker = rest.find(u'\uF056')) != std::u16string::npos;) {
        DrawTextRun(graphics, run.font, fontSize, y, rest.substr(0, marker), true);
        DrawTextRun(graphics, u"P22 GDT Frames", fontSize, y, u")", true);
        rest.erase(0, marker + 1);
      }
      // A lone diameter sign in this font is enlarged upwards: at size 100 and y 40 it is drawn at
      // size 150 and y -10, so its box still ends at 140 like its neighbours.
      if (rest == u"\u2300" && run.font == u"Monospac821 BT (TrueType)")
        DrawTextRun(graphics, run.font, fontSize * 1.5f, y - fontSize * 0.5f, rest, true);
      else if (!rest.empty())
        DrawTextRun(graphics, run.font, fontSize, y, rest, true);
    }
    if (run.endOfLine) {
      SetPenX(startX);
      // Lines are one pixel closer than the font size: size 100 steps down by 99.
      y += fontSize - 1;
    }
  }
}

void KS_Annotation::DrawFrameShape(Gdiplus::Graphics* graphics, int marginX, int marginY, int x, int y, int width,
                                   int height) {
  if (!graphics || Frame() == PMINoFrame) return;
  Gdiplus::Pen pen(kWhite, 1.75f);
  const int left = x - marginX, top = y - marginY;
  const int W = width + 2 * marginX, H = height + 2 * marginY;
  if (Frame() == PMITriangleFrame) {
    // The base sits at 80 percent of the height and sticks out an eighth of the width on both
    // sides. With W 80 and H 50 it runs from left - 10 to left + 90 at top + 40.
    const Gdiplus::PointF a{left - W / 8.0f, top + 0.8f * H}, b{left + W + W / 8.0f, top + 0.8f * H},
        c{left + W / 2.0f, float(top)};
    const Gdiplus::PointF lines[] = {a, b, c, a};
    graphics->DrawLines(&pen, lines, 4);
  } else if (Frame() == PMIRightFlagFrame) {
    // The flag's point is a fifth of the width, held between 10 and 15 pixels: W 40 gives 10, W 60
    // gives 12, W 100 gives 15.
    const float k = std::clamp(0.2f * W, 10.0f, 15.0f);
    const Gdiplus::PointF lines[] = {{float(left), float(top)},
                                     {float(left), float(top + H)},
                                     {float(left + W), float(top + H)},
                                     {left + W + k, float(top + H - H / 2)},
                                     {float(left + W), float(top)},
                                     {float(left), float(top)}};
    graphics->DrawLines(&pen, lines, 6);
  } else {
    graphics->DrawRectangle(&pen, float(left), float(top), float(W), float(H));
  }
}

void KS_Annotation::DrawCircle(IKSGraphics* renderer, const Point& centre, float scale, int segments) {
  CheckGraphics(renderer->BeginPrimitives(KSG_LINE_STRIP));
  Vector radius = XAxis() * scale;
  // Twelve segments give steps of 30 degrees, about 0.5236 radians. The lower bound of 1 avoids a
  // division by zero when no segments are asked for.
  const double step = float(360.0 / std::max(segments, 1) * 0.017453292f);
  for (int i = 0; i < segments; ++i) {
    const Point p = centre + radius;
    CheckGraphics(renderer->AddVertex(float(p.x), float(p.y), float(p.z)));
    radius = Turned(radius, NormalAxis(), step);
  }
  // The last vertex is computed afresh from the X axis, not from the repeatedly turned radius, so
  // accumulated rounding cannot leave a gap.
  const Point closing = centre + XAxis() * scale;
  CheckGraphics(renderer->AddVertex(float(closing.x), float(closing.y), float(closing.z)));
  CheckGraphics(renderer->EndPrimitives());
}

// Follows the shorter way round, at most half a turn. A 90 degree arc in 3 segments has vertices
// at 0, 30 and 60 degrees and then the exact end point, which is joined by a straight line even if
// it lies at another distance from the centre.
void KS_Annotation::DrawArc(IKSGraphics* renderer, const Point& centre, const Point& start, const Point& end,
                            int segments) {
  const Vector d1 = NormalizedOrZero(start - centre), d2 = NormalizedOrZero(end - centre);
  const double angle = AngleBetween(d1, d2);
  // Turning about d1 × d2 (rotations here turn counter-clockwise about
  // their axis) sweeps from the start towards the end; for opposite or
  // equal directions, which give no axis, about the annotation's normal.
  Vector axis = NormalizedOrZero(d1.Cross(d2));
  if (!(axis.Length() > 0)) axis = NormalAxis();
  Vector radius = start - centre;
  CheckGraphics(renderer->BeginPrimitives(KSG_LINE_STRIP));
  for (int i = 0; i < segments; ++i) {
    const Point p = centre + radius;
    CheckGraphics(renderer->AddVertex(float(p.x), float(p.y), float(p.z)));
    radius = Turned(radius, axis, angle / segments);
  }
  CheckGraphics(renderer->AddVertex(float(end.x), float(end.y), float(end.z)));
  CheckGraphics(renderer->EndPrimitives());
}

void KS_Annotation::DrawArrowHead(IKSGraphics* renderer, const Point& tip, const Vector& direction, double length,
                                  double width, float intensity) {
  // Length and width arrive as multiples of the text height. With size 2, length 1.5 and width 0.5
  // the base lies 3 behind the tip and its corners 0.5 to either side. The direction is not
  // normalised for the length, so it should be a unit vector.
  const double size = GetTextHeight() * GetPlaneScaleInverse();
  length *= size;
  width *= size;
  const Vector p = NormalizedOrZero(Turned(direction, NormalAxis(), 1.570796325));
  const Point b1 = tip - direction * length - p * (width / 2), b2 = tip - direction * length + p * (width / 2);
  CheckGraphics(renderer->DisableRenderState(KSG_TEXTURE_2D));
  CheckGraphics(renderer->SetPolygonRasterMode(KSG_FRONT_AND_BACK, KSG_FILL));
  CheckGraphics(renderer->EnableRenderState(KSG_BLEND));
  // This blend function adds the source colour unscaled, so the colour must already be multiplied
  // by its opacity. That is why intensity scales all four components below: white at 0.5 becomes
  // 0.5 throughout.
  CheckGraphics(renderer->SetBlendFunction(KSG_ONE, KSG_ONE_MINUS_SRC_ALPHA));
  CheckGraphics(renderer->BeginPrimitives(KSG_TRIANGLES));
  const float* c = DrawColour();
  for (const Point& v : {tip, b1, b2}) {
    CheckGraphics(renderer->SetColor(intensity * c[0], intensity * c[1], intensity * c[2], intensity * c[3]));
    CheckGraphics(renderer->AddVertex(float(v.x), float(v.y), float(v.z)));
  }
  CheckGraphics(renderer->EndPrimitives());
}

}  // namespace pmi
