// PlvDrawing on the control's surface: the import position applied once,
// the turn about the box centre, the layers, the selection and picked
// frames. Fast maps, the pin and the metafile export are not built yet.
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/pen.h"
#include "viewer2d/src/drawings/plv_drawing.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/src/plover.h"
#include "viewer2d/src/plv_owner.h"

namespace plover {

namespace {

// The dashed outline of a rectangle, `width` wide.
void PlvDashedFrame(Gdiplus::Graphics& g, uint32_t argb, float width, float x, float y, float w, float h) {
  Gdiplus::Pen pen(Gdiplus::Color(argb), width);
  pen.SetDashStyle(Gdiplus::DashStyleDash);
  const Gdiplus::PointF corners[] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  g.DrawPolygon(&pen, corners, 4);
}

}  // namespace

void PlvDrawing::ApplyImportPositionOnce() {
  if (importPositioned_) return;
  int ox = 0, oy = 0;
  for (const ks::ComPtr<IKS_Layer>& layer : list_.Snapshot()) {
    ks::ComPtr<IPlvLayer> working = PlvQuery<IPlvLayer>(layer.Get());
    int lx = 0, ly = 0;
    VARIANT_BOOL needs = VARIANT_FALSE;
    if (working && SUCCEEDED(working->RequiresOffset(&lx, &ly, &needs)) && needs == VARIANT_TRUE) {
      ox = lx, oy = ly;
      break;
    }
  }
  const float u = Unit();
  MoveBy(importX_ / u + static_cast<float>(ox) / u, importY_ / u + static_cast<float>(oy) / u);
  importPositioned_ = true;
}

HRESULT PlvDrawing::Render() {
  if (!IsReady()) return kPlvNotReady;
  CPlover* control = LiveControl();
  Gdiplus::Graphics* g = control->GetGraphics();
  if (!g) return S_OK;
  EnsureBox();
  ApplyImportPositionOnce();
  const Gdiplus::GraphicsState saved = g->Save();
  float cx = 0, cy = 0;
  box_->GetCenterPoint(&cx, &cy);
  g->TranslateTransform(cx, cy);
  g->RotateTransform(angle_);
  g->TranslateTransform(-cx, -cy);
  ForEachLayer([](IPlvLayer* layer) { layer->Render(); });
  const float d = control->Camera().Dpm() > 0 ? control->Camera().Dpm() : 1.0f;
  const float x0 = box_->MinX(), y0 = box_->MinY(), w = box_->MaxX() - x0, h = box_->MaxY() - y0;
  if (control->SelectionMode() == 1) PlvDashedFrame(*g, 0xFF909090u, 1.0f / d, x0, y0, w, h);
  if (picked_ && visible_) PlvDashedFrame(*g, 0xFF000000u, 1.2f / d, x0 - 1, y0 - 1, w + 2, h + 2);
  g->Restore(saved);
  return S_OK;
}

}  // namespace plover
