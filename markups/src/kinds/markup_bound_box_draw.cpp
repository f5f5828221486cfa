// The bounding box on screen (in the frame's orientation) and on paper
// (axis-aligned between the two world corners).
#include "markups/src/kinds/markup_bound_box.h"
#include "markups/src/markup_draw_points.h"
#include "viewer3d/ivel_vector_callback.h"

namespace ombra {

// Shown is tested before BeginDraw, so the early return leaves no drawing state open. The force
// flag overrides drawable_ alone: a box that is not computed, is hidden or has an opacity below
// 0.01 stays undrawn even when forced.
void KS_MarkupBoundBox::DrawMarkup(IKSGraphics* renderer, bool force, LONG, LONG, LONG, LONG) {
  if (!Shown(force)) return;
  BeginDraw(renderer);
  MarkFrames();
  GP_Point<double> p[2][2][2];
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 2; ++k) p[i][j][k] = Corner(i, j, k);
  auto vertex = [&](const GP_Point<double>& v) { AddModelVertex(renderer, v); };
  const GL_Color& wide = wideLineColor_;
  renderer->SetColor(wide.Red(), wide.Green(), wide.Blue(), 0.5f);
  renderer->BeginPrimitives(KSG_LINE_STRIP);
  // The strip runs round the face i = 0, crosses from p000 to p100 and runs round the face i = 1,
  // which gives 4 + 1 + 4 = 9 edges. The KSG_LINES pairs below add the three crossings still open,
  // so that no edge is drawn twice at half opacity.
  for (const GP_Point<double>* v : {&p[0][0][0], &p[0][1][0], &p[0][1][1], &p[0][0][1], &p[0][0][0], &p[1][0][0],
                                    &p[1][1][0], &p[1][1][1], &p[1][0][1], &p[1][0][0]})
    vertex(*v);
  renderer->EndPrimitives();
  renderer->BeginPrimitives(KSG_LINES);
  for (const GP_Point<double>* v : {&p[0][1][0], &p[1][1][0], &p[0][1][1], &p[1][1][1], &p[0][0][1], &p[1][0][1]})
    vertex(*v);
  renderer->EndPrimitives();

  renderer->SetColor(wide.Red(), wide.Green(), wide.Blue(), 1.0f);
  for (int axis = 0; axis < 3; ++axis) {
    GP_Point<double> s, t;
    AxisEdge(axis, s, t);
    const GP_Vector<double>& v = offset_[axis];
    renderer->BeginPrimitives(KSG_LINES);
    // The extension lines overshoot the dimension line by 5 percent: with an offset of length 2
    // the dimension line lies 2 from the edge and the extension lines end at 2.1.
    vertex(s), vertex(s + v * 1.05);
    vertex(s + v), vertex(t + v);
    vertex(t + v * 1.05), vertex(t);
    renderer->EndPrimitives();
  }
  for (const GP_Point<double>* v : {&p[0][0][0], &p[1][0][0], &p[1][1][0], &p[0][0][1]})
    DrawPointMarker(renderer, *v, lineColor_);
  renderer->SetColor(alertColor_.Red(), alertColor_.Green(), alertColor_.Blue(), opacity_);
  for (int axis = 0; axis < 3; ++axis) {
    GP_Point<double> s, t;
    AxisEdge(axis, s, t);
    // Two tapers with swapped ends put an arrow in each direction along the dimension line.
    DrawTaper(renderer, s + offset_[axis], t + offset_[axis], kArrowSize, nullptr);
    DrawTaper(renderer, t + offset_[axis], s + offset_[axis], kArrowSize, nullptr);
  }
  renderer->BeginDrawLabel();
  // The static_cast comes first because it moves the pointer to the GL_TextLabel part of the
  // label; reinterpret_cast alone would keep the address of the whole object.
  for (auto& label : axisLabel_)
    if (label) renderer->DrawTextLabel(reinterpret_cast<LONG*>(static_cast<GL_TextLabel*>(label.get())), 1.0f);
  renderer->EndDrawLabel();
  EndDraw(renderer);
}

void KS_MarkupBoundBox::ScanMarkup(IKSGraphics*, bool force, LONG, LONG, LONG, LONG, IUnknown* printEngine) {
  if (!printEngine) return;
  ks::ComPtr<IVel_VectorCallback> sink;
  if (FAILED(printEngine->QueryInterface(IID_IVel_VectorCallback, sink.PutVoid())) || !sink) return;
  if (!Shown(force)) return;
  auto q = [&](int i, int j, int k) {
    return GP_Point<double>(i ? worldMax_.x : worldMin_.x, j ? worldMax_.y : worldMin_.y, k ? worldMax_.z : worldMin_.z);
  };
  auto polyline = [&](std::initializer_list<GP_Point<double>> points) { AddBlackPolyline(sink.Get(), points); };
  // One stroke covers nine edges: round the face j = 0, across from q(1, 0, 0) to q(1, 1, 0), then
  // round the face j = 1. The three short polylines add the other crossings.
  polyline({q(1, 0, 0), q(1, 0, 1), q(0, 0, 1), q(0, 0, 0), q(1, 0, 0), q(1, 1, 0), q(1, 1, 1), q(0, 1, 1), q(0, 1, 0),
            q(1, 1, 0)});
  polyline({q(1, 0, 1), q(1, 1, 1)});
  polyline({q(0, 0, 1), q(0, 1, 1)});
  polyline({q(0, 0, 0), q(0, 1, 0)});
  const GP_Point<double> edges[3][2] = {{q(0, 0, 0), q(1, 0, 0)}, {q(1, 0, 0), q(1, 1, 0)}, {q(0, 0, 0), q(0, 0, 1)}};
  for (int axis = 0; axis < 3; ++axis) {
    const GP_Point<double>& s = edges[axis][0];
    const GP_Point<double>& t = edges[axis][1];
    const GP_Vector<double>& v = offset_[axis];
    // A single stroke draws both extension lines and the dimension line, going out to 1.05 of the
    // offset and back to 1.0 at each end.
    polyline({s, s + v * 1.05, s + v, t + v, t + v * 1.05, t});
    DrawTaper(nullptr, s + v, t + v, kArrowSize, printEngine);
    DrawTaper(nullptr, t + v, s + v, kArrowSize, printEngine);
  }
}

}  // namespace ombra
