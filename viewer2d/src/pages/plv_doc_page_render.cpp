// PlvDocPage on the control's surface: the paper, the drawings and markups
// back to front, the frame (crop marks on screen, a drop shadow in output)
// and the grid every fourth step strictly inside the margins.
#include "platform/com/com_guard.h"
#include "platform/ui/window.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/documents/plv_owner.h"
#include "viewer2d/src/pages/plv_doc_page.h"

namespace plover {

// Paints one page through the Graphics the control supplies, in page coordinates from 0 to width_
// and height_. Render runs the full sequence of paper, content and frame, while RenderContent and
// RenderPageFrame run its two parts for callers that paint them separately. The order is what
// layers the page: the paper comes first because it would cover the content, and the frame and
// grid lie over the drawings. All three entry points answer kPlvNotReady without a bound control,
// and S_OK with nothing drawn when there is no Graphics.
void PlvDocPage::DrawPaper(CPlover& control, Gdiplus::Graphics& g) {
  if (drawPage_) {
    if (control.Printing() && control.PrintBlackAndWhite()) {
      Gdiplus::SolidBrush white{Gdiplus::Color(0xFFFFFFFFu)};
      g.FillPolygon(&white, corners_, 4);
    } else {
      g.FillPolygon(&paper_, corners_, 4);
    }
    return;
  }
  // Without a page the whole window takes the paper colour.
  RECT client{};
  GetClientRect(control.ControlWindow(), &client);
  const auto w = static_cast<float>(client.right - client.left), h = static_cast<float>(client.bottom - client.top);
  // The window's corners are client pixels, so this fill needs the identity transform. The saved
  // one goes back because the content drawn next uses page coordinates.
  Gdiplus::Matrix saved;
  g.GetTransform(&saved);
  g.ResetTransform();
  const Gdiplus::PointF window[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  g.FillPolygon(&paper_, window, 4);
  g.SetTransform(&saved);
}

void PlvDocPage::DrawFrame(CPlover& control, Gdiplus::Graphics& g) {
  // Dividing by the camera's scale keeps the lines equally thick on screen at any zoom: at a Dpm
  // of 4, the widths 0.25 and 0.75 come out 1 and 3 pixels wide.
  const float d = control.Camera().Dpm();
  thinPen_.SetWidth(1 / d);
  thickPen_.SetWidth(3 / d);
  shadowPen_.SetWidth(3 / d);
  if (drawPage_) {
    const float w = width_, h = height_, L = left_, R = right_, T = top_, B = bottom_;
    if (control.InOutputMode()) {
      g.DrawLine(&thinPen_, 0, h, 0, 0);
      g.DrawLine(&thinPen_, 0, 0, w, 0);
      g.DrawLine(&thinPen_, w, 0, w, h);
      g.DrawLine(&thinPen_, w, h, 0, h);
      // Half the shadow's width, so that the stroke starts at the page edge and lies outside it:
      // at a Dpm of 4, s is 0.375 and the right shadow covers w to w + 0.75.
      const float s = (3 / d) / 2;
      g.DrawLine(&shadowPen_, w + s, 0 + s, w + s, h + s);
      g.DrawLine(&shadowPen_, w + s, h + s, 0 + s, h + s);
    } else {
      // Two crop marks at each corner of the margins, from 4 mm inside the
      // page edge to 2 mm beyond the margin line.
      const float marks[8][4] = {
          {L, 4, L, T + 2},          {4, T, L + 2, T},          {w - R, 4, w - R, T + 2},
          {w - 4, T, w - R - 2, T},  {L, h - B - 2, L, h - 4},  {4, h - B, L + 2, h - B},
          {w - R, h - B - 2, w - R, h - 4}, {w - 4, h - B, w - R - 2, h - B},
      };
      // With L and T both 10, the first two marks run from (10, 4) to (10, 12) and from (4, 10) to
      // (12, 10), crossing at the margins' corner.
      for (const auto& m : marks) g.DrawLine(&thinPen_, m[0], m[1], m[2], m[3]);
      g.DrawLine(&thinPen_, 0, h, 0, 0);
      g.DrawLine(&thinPen_, 0, 0, w, 0);
      g.DrawLine(&thickPen_, w, 0, w, h);
      g.DrawLine(&thickPen_, w, h, 0, h);
    }
  }
  DrawGrid(control, g);
}

void PlvDocPage::DrawGrid(CPlover& control, Gdiplus::Graphics& g) {
  if (control.Camera().transition || !control.GridShown()) return;
  gridPen_.SetWidth(0.4f / control.Camera().Dpm());
  const float gx = control.GridStepX(), gy = control.GridStepY();
  const float w = width_, h = height_;
  // Counted in whole steps, so that tiny steps cannot stall on rounding.
  if (gx > 0 && w > 0)
    for (int i = 0; static_cast<float>(i) * 4 * gx < w; ++i) {
      const float x = static_cast<float>(i) * 4 * gx;
      // Lines count from the page's origin, not from the margin. With a step of 5, a width of 100
      // and margins of 20, the candidates are 0, 20, 40, 60 and 80, and only 40 and 60 are drawn.
      if (x > left_ && x < w - right_) g.DrawLine(&gridPen_, x, top_, x, h - bottom_);
    }
  if (gy > 0 && h > 0)
    for (int i = 0; static_cast<float>(i) * 4 * gy < h; ++i) {
      const float y = static_cast<float>(i) * 4 * gy;
      if (y > top_ && y < h - bottom_) g.DrawLine(&gridPen_, left_, y, w - right_, y);
    }
}

// Works on snapshots, whose references keep the items alive even if a list changes during the
// loop. Markups end up above the drawings, whatever the order of adding.
void PlvDocPage::DrawContent() {
  for (const ks::ComPtr<IPlvDrawing>& d : drawings_.Snapshot()) d->Render();
  for (const ks::ComPtr<IPlvMarkup>& m : markups_.Snapshot()) m->Render();
}

HRESULT PlvDocPage::Render(int) {
  CPlover* control = BoundControl();
  if (!control) return kPlvNotReady;
  return ks::Guarded([&] {
    // An offscreen export leaves fastMapsDue_ as it is, so a later Render still does this work.
    if (fastMapsDue_ && !control->OffscreenExport()) ComputeFastMaps();
    Gdiplus::Graphics* g = control->GetGraphics();
    if (!g) return S_OK;
    DrawPaper(*control, *g);
    DrawContent();
    DrawFrame(*control, *g);
    return S_OK;
  });
}

HRESULT PlvDocPage::RenderContent(int) {
  CPlover* control = BoundControl();
  if (!control) return kPlvNotReady;
  return ks::Guarded([&] {
    Gdiplus::Graphics* g = control->GetGraphics();
    if (!g) return S_OK;
    DrawPaper(*control, *g);
    DrawContent();
    return S_OK;
  });
}

HRESULT PlvDocPage::RenderPageFrame(int) {
  CPlover* control = BoundControl();
  if (!control) return kPlvNotReady;
  return ks::Guarded([&] {
    if (Gdiplus::Graphics* g = control->GetGraphics()) DrawFrame(*control, *g);
    return S_OK;
  });
}

}  // namespace plover
