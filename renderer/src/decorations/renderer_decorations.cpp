// Viewport decorations in window pixels: the outline of the active
// viewport, the bevelled border, and the ruler along the top and left
// edges of plan views (band, corner button, ticks and labels, tracking
// marker).
#include <cmath>

#include "platform/com/bstr.h"
#include "platform/com/com_guard.h"
#include "renderer/src/decorations/overlay_geometry.h"
#include "renderer/src/decorations/ruler_format.h"
#include "renderer/src/frames/gl_band.h"
#include "renderer/src/renderer.h"
#include "renderer/src/text/gl_stroke_text.h"
#include "viewer3d/gl/gl_raster_text.h"
#include "viewer3d/gl/gl_viewport.h"

// OpenGL comes last: it keeps the calling-convention markers the platform
// headers define.
#include <GL/gl.h>

namespace {

// DecorationVertex adds this to both coordinates, so a whole-number position lands just past the
// pixel boundary instead of exactly on it, where rounding could pick either neighbour.
constexpr double kDecorationPixelBias = 0.001;
// Tick loops end here whatever the layout says (a degenerate window).
constexpr int kMostTicks = 100000;

// Alpha is fixed at 1, so the decorations stay opaque whatever alpha the colour carries.
void DecorationColour(const GL_Color& c) { glColor4f(c.Red(), c.Green(), c.Blue(), 1.0f); }
void DecorationVertex(double x, double y) { glVertex3d(x + kDecorationPixelBias, y + kDecorationPixelBias, 0); }

// The corner button's two strips: raised (highlight on the upper left) or
// sunken (the colours exchanged).
void CornerStrips(const GL_Ruler& ruler, bool sunken) {
  // Window y grows upwards, so the top edge is y + height and the button is the t by t square
  // below it. With x = 0, t = 20 and top = 600, the first strip runs (14, 594), (5, 594), (5,
  // 586).
  const double x = ruler.GetX(), t = ruler.GetThickness(), top = ruler.GetY() + ruler.GetHeight();
  DecorationColour(sunken ? ruler.GetShadowColor() : ruler.GetHighlightColor());
  glBegin(GL_LINE_STRIP);
  DecorationVertex(x + t - 6, top - 6);
  DecorationVertex(x + 5, top - 6);
  DecorationVertex(x + 5, top - t + 6);
  glEnd();
  DecorationColour(sunken ? ruler.GetHighlightColor() : ruler.GetShadowColor());
  glBegin(GL_LINE_STRIP);
  // Starts where the first strip ended and finishes where it began, so the two strips close into
  // one outline.
  DecorationVertex(x + 5, top - t + 6);
  DecorationVertex(x + t - 5, top - t + 6);
  DecorationVertex(x + t - 6, top - 6);
  glEnd();
}

// Emits the corners in order round the rectangle; call it between glBegin(GL_QUADS) and glEnd.
void Quad(double x0, double y0, double x1, double y1) {
  glVertex2d(x0, y0);
  glVertex2d(x1, y0);
  glVertex2d(x1, y1);
  glVertex2d(x0, y1);
}

// For bands whose viewport and scissor rectangle coincide. The vertical band sets the two
// separately, since its scissor rectangle starts 2 pixels higher.
void SetViewportAndScissor(int x, int y, int w, int h) {
  ksg::BandViewport(x, y, w, h);
  ksg::BandScissor(x, y, w, h);
}

// The two texts of ruler labels: raster texts in the text colour over the
// shadow colour, stroke texts upright along the vertical band.
struct RulerTexts {
  // Colours and rotation are set once here; the drawing loops then change just the position and
  // text of the same two objects for each label.
  explicit RulerTexts(const GL_Ruler& ruler) {
    raster.SetColors(ruler.GetTextColor(), ruler.GetShadowColor());
    stroke.SetColors(ruler.GetFaceColor(), ksg::Darkened(ruler.GetFaceColor()));
    stroke.SetRotation(90.0f);
  }
  GL_RasterText raster;
  GL_StrokeText stroke;
};

}  // namespace

// Draws four separate lines in window pixels, red for the active viewport and in its face colour
// otherwise. A null viewport or a world that is not ready draws nothing and still answers S_OK.
HRESULT Renderer::DrawViewportOutline(LONG* vp, VARIANT_BOOL viewportActive, int width) {
  const GL_MatrixChange change(matrices);
  const auto* viewport = reinterpret_cast<const GL_Viewport*>(vp);
  if (!viewport) return S_OK;
  if (!ReadyWorld()) return S_OK;
  // Both early returns come before this call, so each EnterScreenSpace is matched by the
  // LeaveScreenSpace at the end.
  world->EnterScreenSpace(false);
  // Without the depth test the outline covers whatever the scene has drawn, and with depth writes
  // off it leaves no depth values of its own.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  if (IsTrue(viewportActive))
    glColor4f(1, 0, 0, 1);
  else
    DecorationColour(viewport->GetFaceColor());
  glLineWidth(static_cast<float>(width));
  const double x = viewport->GetX(), y = viewport->GetY(), w = viewport->GetWidth(), h = viewport->GetHeight();
  // The far edges sit one pixel inside: a viewport at x = 0 with width 100 has its right edge at
  // 99, its last pixel column.
  glBegin(GL_LINES);
  DecorationVertex(x, y), DecorationVertex(x, y + h);
  DecorationVertex(x, y + h - 1), DecorationVertex(x + w, y + h - 1);
  DecorationVertex(x + w - 1, y + h - 1), DecorationVertex(x + w - 1, y);
  DecorationVertex(x + w - 1, y), DecorationVertex(x, y);
  glEnd();
  glLineWidth(1);
  world->LeaveScreenSpace();
  return S_OK;
}

HRESULT Renderer::DrawViewportBorder(LONG* vp, int width) {
  const GL_MatrixChange change(matrices);
  const auto* viewport = reinterpret_cast<const GL_Viewport*>(vp);
  if (!viewport) return S_OK;
  if (!ReadyWorld()) return S_OK;
  // A width of 3 gives an inset of 2 and a line width of 4.
  const ksg::BorderGeometry border = ksg::ViewportBorder(width);
  const double b = border.inset;
  const double x = viewport->GetX(), y = viewport->GetY(), w = viewport->GetWidth(), h = viewport->GetHeight();
  world->EnterScreenSpace(false);
  glDisable(GL_SCISSOR_TEST);  // the border may cover the viewport's edge pixels
  glLineWidth(border.lineWidth);
  // One strip carries both colours, as the colour may change between vertices. For a 100 by 50
  // viewport at the origin with b = 2, the shadow part runs (2, 0), (2, 50), (2, 48), (100, 48)
  // and the highlight part (98, 46), (98, 0), (100, 2), (4, 2).
  glBegin(GL_LINE_STRIP);
  DecorationColour(viewport->GetShadowColor());
  glVertex2d(x + b, y);
  glVertex2d(x + b, y + h);
  glVertex2d(x + b, y + h - b);
  glVertex2d(x + w, y + h - b);
  DecorationColour(viewport->GetHighlightColor());
  glVertex2d(x + w - b, y + h - 2 * b);
  glVertex2d(x + w - b, y);
  glVertex2d(x + w, y + b);
  glVertex2d(x + 2 * b, y + b);
  glEnd();
  // The line width is global OpenGL state, so it goes back to 1 for whatever is drawn next.
  glLineWidth(1);
  world->LeaveScreenSpace();
  return S_OK;
}

// Draws from the back forwards: band, then ticks, then the tracking marker. A collapsed ruler
// shows just its sunken corner button.
HRESULT Renderer::DrawRuler(LONG* rlr, float alpha) {
  const GL_MatrixChange change(matrices);
  return ks::Guarded([&]() -> HRESULT {
    const auto* ruler = reinterpret_cast<const GL_Ruler*>(rlr);
    if (!ruler) return S_OK;
    if (!ReadyWorld()) return S_OK;
    // Saves the state changed below and by the three drawing methods; the glPopAttrib at the end
    // must stay paired with it.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    if (ruler->IsExpanded()) {
      DrawRulerBand(*ruler);
      // Ticks and marker both take their positions from the ruler's layout, so neither is drawn
      // until that is ready; the band needs window pixels alone.
      if (ruler->AreTicksReady()) {
        DrawRulerTicks(*ruler, alpha);
        if (ruler->IsTracking()) DrawRulerTracker(*ruler, alpha);
      }
    } else {
      world->EnterScreenSpace(false);
      CornerStrips(*ruler, true);
      world->LeaveScreenSpace();
    }
    glPopAttrib();
    // The pop has just restored the depth mask found on entry; this turns depth writes on even if
    // they were off then.
    glDepthMask(GL_TRUE);
    return S_OK;
  });
}

// Paints the L-shaped background in window pixels. It must come before the ticks, which are drawn
// on top of it.
void Renderer::DrawRulerBand(const GL_Ruler& ruler) {
  const double x = ruler.GetX(), y = ruler.GetY(), w = ruler.GetWidth(), h = ruler.GetHeight();
  const double t = ruler.GetThickness();
  world->EnterScreenSpace(false);
  glDisable(GL_SCISSOR_TEST);
  glLineWidth(1);
  DecorationColour(ruler.GetFaceColor());
  glBegin(GL_QUADS);
  // The left strip stops at y + h - t, where the top strip begins, so they meet without
  // overlapping; the top strip includes the corner square.
  Quad(x, y - 1, x + t, y + h - t);
  Quad(x, y + h - t, x + w, y + h);
  glEnd();
  glLineWidth(2);
  DecorationColour(ruler.GetShadowColor());
  // A two-pixel line along the inner edge of the L, separating the band from the drawing area.
  glBegin(GL_LINE_STRIP);
  glVertex2d(x + t - 1, y);
  glVertex2d(x + t - 1, y + h - t + 1);
  glVertex2d(x + w - 1, y + h - t + 1);
  glEnd();
  glLineWidth(1);
  CornerStrips(ruler, false);
  glLineWidth(1);
  world->LeaveScreenSpace();
}

// Places ticks in the ruler's own coordinate range instead of window pixels, each band in its own
// viewport. In both bands the minor ticks come first and the longer label ticks after them, so
// where the two coincide the text colour is painted last.
void Renderer::DrawRulerTicks(const GL_Ruler& ruler, float alpha) {
  const int x = ruler.GetX(), y = ruler.GetY(), w = ruler.GetWidth(), h = ruler.GetHeight();
  const int t = ruler.GetThickness();
  const int border = ruler.GetViewport() ? ruler.GetViewport()->GetBorder() : 0;
  const double xmin = ruler.GetLeft(), xmax = ruler.GetRight(), ymin = ruler.GetBottom(), ymax = ruler.GetTop();
  const double z = ruler.GetMiddleDepth(), bw = ruler.GetBandWidthX(), bh = ruler.GetBandWidthY();
  const ksg::RulerSteps steps = ksg::RulerStepsOf(ruler.GetStep(0), ruler.GetStep(1), ruler.GetDensity(1));
  const double m = steps.minor, L = steps.label;
  // Written as !(m > 0) so that NaN is refused along with zero and negative steps; such a step
  // would break the divisions or keep the loops from advancing. Returning here precedes
  // glPushMatrix, so nothing is left to undo.
  if (!(m > 0) || !(L > 0)) return;
  RulerTexts texts(ruler);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glTranslatef(ruler.GetOffsetX(), ruler.GetOffsetY(), 0);
  GLint saved[4];
  // The bands below replace the viewport; this copy puts it back at the end.
  ksg::ReadBandViewport(saved);
  // Label-tick values v = first, first + L, ... up to last.
  auto labelTicks = [&](double low, double high, auto&& each) {
    // Both ends are rounded inwards to multiples of L: a range of -12 to 23 with L = 5 gives ticks
    // from -10 to 20.
    const double last = std::floor(high / L) * L;
    int n = 0;
    for (double v = std::ceil(low / L) * L; v <= last && n < kMostTicks; v += L, ++n) each(v);
  };

  // Horizontal ruler along the top.
  SetViewportAndScissor(x + t, y, w - t - 2, h);
  DecorationColour(ruler.GetShadowColor());
  glBegin(GL_LINES);
  int n = 0;
  for (double v = std::ceil(xmin / m) * m; v <= ruler.GetLastX(0) && n < kMostTicks; v += m, ++n) {
    // Minor ticks cover the lowest 30% of the band height, label ticks the lowest 40%.
    glVertex3d(v, ymax - 0.7f * bh, z);
    glVertex3d(v, ymax - bh, z);
  }
  glEnd();
  DecorationColour(ruler.GetTextColor());
  glBegin(GL_LINES);
  labelTicks(xmin, xmax, [&](double v) {
    glVertex3d(v, ymax - bh, z);
    glVertex3d(v, ymax - 0.6f * bh, z);
  });
  glEnd();
  // A band of 15 pixels or less keeps its ticks but gets no labels.
  if (t > 15) {
    StartMarkupTextRendering(VARIANT_FALSE);
    labelTicks(xmin, xmax, [&](double v) {
      // Leaves out labels too close to the ends, with more room kept on the right because the text
      // is anchored at its tick. For a range of 0 to 100 and bw = 4, labels appear for 1.2 < v <=
      // 96.
      if (!(xmin + 0.3 * bw < v && v <= xmax - bw)) return;
      texts.raster.SetPositionAndText(GP_Point<double>(v, ymax - 0.6 * bh, z),
                                      ks::Bstr(ksg::RulerLabel(v, L, false).c_str()));
      // DrawRasterText takes the text object's address as a LONG pointer, so the object must
      // outlive the call; it belongs to texts, which lasts for the whole method.
      DrawRasterText(reinterpret_cast<LONG*>(&texts.raster), alpha);
    });
    EndMarkupTextRendering();
  }

  // Vertical ruler along the left.
  ksg::BandViewport(x, y + border, w + t, h - t - 2);
  ksg::BandScissor(x, y + border + 2, w + t, h - t - 2);
  DecorationColour(ruler.GetShadowColor());
  glBegin(GL_LINES);
  // The counter is shared with the horizontal loop, so it restarts to give this band the full tick
  // limit.
  n = 0;
  for (double v = std::ceil(ymin / m) * m; v <= ruler.GetHighestY(0) && n < kMostTicks; v += m, ++n) {
    glVertex3d(xmin + 0.7f * bw, v, z);
    glVertex3d(xmin + bw, v, z);
  }
  glEnd();
  DecorationColour(ruler.GetTextColor());
  glBegin(GL_LINES);
  labelTicks(ymin, ymax, [&](double v) {
    glVertex3d(xmin + 0.6f * bw, v, z);
    glVertex3d(xmin + bw, v, z);
  });
  glEnd();
  if (t > 15) {
    // The labels are anchored through this ruler's own viewport.
    StartMarkupTextRendering(VARIANT_FALSE);
    labelTicks(ymin, ymax, [&](double v) {
      if (!(ymin + 0.3 * bh < v && v < ymax - bh)) return;
      texts.stroke.SetPositionAndText(GP_Point<double>(xmin + 0.7f * bw, v, z),
                                      ks::Bstr(ksg::RulerLabel(v, L, true).c_str()));
      DrawStrokeText(reinterpret_cast<LONG*>(&texts.stroke));
    });
    EndMarkupTextRendering();
  }
  // Restores the viewport saved before the first band and drops the matrix pushed with it.
  ksg::BandViewport(saved[0], saved[1], saved[2], saved[3]);
  glPopMatrix();
}

// Converts the last mouse position into the ruler's coordinates and draws a raised box with a
// pointer in each band. The two bands are tested separately, so one marker may show without the
// other.
void Renderer::DrawRulerTracker(const GL_Ruler& ruler, float alpha) {
  const int x = ruler.GetX(), y = ruler.GetY(), w = ruler.GetWidth(), h = ruler.GetHeight();
  const int t = ruler.GetThickness();
  const int border = ruler.GetViewport() ? ruler.GetViewport()->GetBorder() : 0;
  const double xmin = ruler.GetLeft(), xmax = ruler.GetRight(), ymin = ruler.GetBottom(), ymax = ruler.GetTop();
  const double z = ruler.GetMiddleDepth(), bw = ruler.GetBandWidthX(), bh = ruler.GetBandWidthY();
  // Half the base of the pointer triangle, used in both bands.
  const double pointer = bw / 3;
  // Guards the two divisions below, and returns before any OpenGL state has been pushed.
  if (w == t || h == t) return;
  // The first t pixels belong to the vertical band and are taken off. With a range of 0 to 100, w
  // = 220, t = 20 and the mouse at 120, cx = 100 * 100 / 200 = 50.
  const double cx = xmin + (xmax - xmin) * (ruler.GetLastMouseX() - t) / (w - t);
  // No offset is taken off here, since the horizontal band lies at the top, beyond the measured h
  // - t pixels.
  const double cy = ymin + (ymax - ymin) * ruler.GetLastMouseY() / (h - t);
  const double L = ksg::RulerStepsOf(ruler.GetStep(0), ruler.GetStep(1), ruler.GetDensity(1)).label;
  RulerTexts texts(ruler);
  GLint saved[4];
  ksg::ReadBandViewport(saved);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glTranslatef(ruler.GetOffsetX(), ruler.GetOffsetY(), 0);

  // The box needs 0.3 of a band width free at either end, while its text needs a whole one. For a
  // range of 0 to 100 and bw = 4, the box shows for 1.2 < cx <= 98.8 and the text for 4 < cx <=
  // 96.
  if (xmin + 0.3 * bw < cx && cx <= xmax - 0.3 * bw) {
    const double hw = 1.7 * bw, y1 = ymax - 0.1 * bh, y75 = ymax - 0.75 * bh, y8 = ymax - 0.8 * bh;
    SetViewportAndScissor(x + t + 2, y, w - t - 4, h);
    DecorationColour(ruler.GetHighlightColor());
    glBegin(GL_QUADS);
    glVertex3d(cx - hw, y75, z), glVertex3d(cx - hw, y1, z), glVertex3d(cx + hw, y1, z), glVertex3d(cx + hw, y75, z);
    glEnd();
    // White along the left and top and the shadow colour along the right and bottom make the box
    // look raised.
    glColor4f(1, 1, 1, 1);
    glBegin(GL_LINE_STRIP);
    glVertex3d(cx - hw, y75, z), glVertex3d(cx - hw, y1, z), glVertex3d(cx + hw, y1, z);
    glEnd();
    DecorationColour(ruler.GetShadowColor());
    glBegin(GL_LINE_STRIP);
    glVertex3d(cx + hw, y1, z), glVertex3d(cx + hw, y75, z), glVertex3d(cx - hw, y75, z);
    glEnd();
    DecorationColour(ruler.GetTextColor());
    glBegin(GL_TRIANGLES);
    glVertex3d(cx - pointer, ymax - bh, z), glVertex3d(cx, y8, z), glVertex3d(cx + pointer, ymax - bh, z);
    glEnd();
    if (xmin + bw < cx && cx <= xmax - bw) {
      StartMarkupTextRendering(VARIANT_FALSE);
      // The text starts 1.3 band widths left of the pointer, inside the box's half width of 1.7.
      texts.raster.SetPositionAndText(GP_Point<double>(cx - 1.3 * bw, ymax - 0.6 * bh, z),
                                      ks::Bstr(ksg::RulerTrackingLabel(cx, L).c_str()));
      DrawRasterText(reinterpret_cast<LONG*>(&texts.raster), alpha);
      EndMarkupTextRendering();
    }
  }
  if (ymin + 0.3 * bh < cy && cy < ymax - 0.3 * bh) {
    const double hh = 1.7 * bh, x1 = xmin + 0.1 * bw, x75 = xmin + 0.75 * bw;
    ksg::BandViewport(x, y + border, w + t, h - t - 4);
    ksg::BandScissor(x, y + border + 2, w + t, h - t - 4);
    DecorationColour(ruler.GetHighlightColor());
    glBegin(GL_QUADS);
    glVertex3d(x75, cy - hh, z), glVertex3d(x1, cy - hh, z), glVertex3d(x1, cy + hh, z), glVertex3d(x75, cy + hh, z);
    glEnd();
    glColor4f(1, 1, 1, 1);
    glBegin(GL_LINE_STRIP);
    glVertex3d(x1, cy - hh, z), glVertex3d(x1, cy + hh, z), glVertex3d(x75, cy + hh, z);
    glEnd();
    DecorationColour(ruler.GetTextColor());
    glBegin(GL_LINE_STRIP);
    glVertex3d(x1, cy - hh, z), glVertex3d(x75, cy - hh, z), glVertex3d(x75, cy + hh, z);
    glEnd();
    glBegin(GL_TRIANGLES);
    glVertex3d(xmin + bw, cy - pointer, z), glVertex3d(x75, cy, z), glVertex3d(xmin + bw, cy + pointer, z);
    glEnd();
    if (ymin + bh < cy && cy < ymax - bh) {
      StartMarkupTextRendering(VARIANT_FALSE);
      texts.stroke.SetPositionAndText(GP_Point<double>(xmin + 0.6 * bw, cy - 1.3 * bh, z),
                                      ks::Bstr(ksg::RulerTrackingLabel(cy, L).c_str()));
      DrawStrokeText(reinterpret_cast<LONG*>(&texts.stroke));
      EndMarkupTextRendering();
    }
  }
  // The matrix is popped first, while the modelview stack is selected; glPopAttrib can bring back
  // another matrix mode, and glPopMatrix would then act on the wrong stack.
  glPopMatrix();
  glPopAttrib();
  ksg::BandViewport(saved[0], saved[1], saved[2], saved[3]);
}
