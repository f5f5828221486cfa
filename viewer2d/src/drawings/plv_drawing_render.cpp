// PlvDrawing on the control's surface: the import position applied once,
// the turn about the box centre, its fast map or its layers, the selection
// and picked frames with the pin; the editing handles and their hit test.
#include <cmath>

#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/pen.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/documents/plv_owner.h"
#include "viewer2d/src/drawings/plv_drawing.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/src/painting/plv_overlay_imprint.h"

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

// Only the first layer that asks for an offset supplies one, and the layers after it are not
// asked. The flag is set last, so each later Render returns at the first line and the drawing is
// not shifted again. LoadXML can set the flag beforehand, in which case a saved drawing never
// moves here.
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
  // The import position and the layer's offset share one unit, and Unit() brings both into the one
  // MoveBy takes. With a Unit of 10, importX_ at 50 and ox at 20, the drawing moves by 5 + 2 = 7.
  const float u = Unit();
  MoveBy(importX_ / u + static_cast<float>(ox) / u, importY_ / u + static_cast<float>(oy) / u);
  importPositioned_ = true;
}

bool PlvDrawing::DrawsFastMap(CPlover& control, float* ratio) {
  *ratio = 1.5f;
  // The ratio stays at 1.5 in output mode, without a fast map or with a map of zero width, so the
  // closing test then fails. At 4 pixels per unit a box 200 wide covers 800 pixels: a map 1000
  // wide gives 0.8 and is used, one 500 wide gives 1.6 and the layers are drawn instead.
  const bool output = control.InOutputMode();
  const float w = box_->MaxX() - box_->MinX();
  // Window pixels per fast-map pixel.
  if (fastMap_ && !output && fastMap_->GetWidth() > 0)
    *ratio = control.Camera().Dpm() * w / static_cast<float>(fastMap_->GetWidth());
  if (!control.FastMapsAllowed() || !fastMap_) return false;
  PlvCamera& camera = control.Camera();
  // While the view or the drawing is moving and the camera counts as slow, the map is taken
  // whatever its ratio, so a stretched picture is accepted for speed.
  if ((camera.transition || recentlyMoved_) && camera.IsSlow()) return true;
  return *ratio < 1.05f && !output;
}

void PlvDrawing::DrawFastMap(CPlover& control, Gdiplus::Graphics& g, float ratio) {
  // A view that moves while the drawing was just dragged keeps the
  // surface's settings: such frames must be quick.
  const bool keep = control.Camera().transition && recentlyMoved_;
  if (!keep) {
    g.SetCompositingQuality(Gdiplus::CompositingQualityHighSpeed);
    // Below 0.8 the map is shrunk noticeably and gets the finer bicubic filter; nearer to its own
    // size bilinear is enough.
    g.SetInterpolationMode(ratio < 0.8f ? Gdiplus::InterpolationModeHighQualityBicubic
                                        : Gdiplus::InterpolationModeBilinear);
  }
  const Gdiplus::RectF dest{box_->MinX(), box_->MinY(), box_->MaxX() - box_->MinX(), box_->MaxY() - box_->MinY()};
  PlvOverlayImprint& imprint = control.OverlayImprint();
  // The serial names the map's content and dest its place. When Paste answers false the map is
  // drawn in full and then offered to the imprint under the same key.
  if (!imprint.Paste(fastMapSerial_, g, dest)) {
    g.DrawImage(fastMap_.get(), dest.X, dest.Y, dest.Width, dest.Height);
    imprint.Keep(fastMapSerial_, g, dest);
  }
  if (!keep) {
    g.SetCompositingQuality(Gdiplus::CompositingQualityHighQuality);
    g.SetInterpolationMode(Gdiplus::InterpolationModeBilinear);
  }
}

HRESULT PlvDrawing::Render() {
  if (!IsReady()) return kPlvNotReady;
  if (!visible_) return S_OK;
  CPlover* control = LiveControl();
  Gdiplus::Graphics* g = control->GetGraphics();
  if (!g) return S_OK;
  EnsureBox();
  VARIANT_BOOL need = VARIANT_FALSE;
  if (SUCCEEDED(NeedFastMap(&need)) && need == VARIANT_TRUE) CreateFastMap();
  // This must come before the centre is read below, since it may move the box that the turn, the
  // map and the frames are all placed by.
  ApplyImportPositionOnce();
  const Gdiplus::GraphicsState saved = g->Save();
  float cx = 0, cy = 0;
  box_->GetCenterPoint(&cx, &cy);
  // GDI+ prepends each transform, so a point meets them in reverse: to the centre, turned, and
  // back. With the centre at (50, 20) and an angle of 90, the point (60, 20) becomes (10, 0), then
  // (0, 10), then (50, 30).
  g->TranslateTransform(cx, cy);
  g->RotateTransform(angle_);
  g->TranslateTransform(-cx, -cy);
  float ratio = 1.5f;
  if (DrawsFastMap(*control, &ratio))
    DrawFastMap(*control, *g, ratio);
  else
    ForEachLayer([](IPlvLayer* layer) { layer->Render(); });
  // Dividing by d turns window pixels into paper units, which keeps the frames and the pin the
  // same size at every zoom. The fallback of 1 guards the divisions against a zero scale.
  const float d = control->Camera().Dpm() > 0 ? control->Camera().Dpm() : 1.0f;
  const float x0 = box_->MinX(), y0 = box_->MinY(), w = box_->MaxX() - x0, h = box_->MaxY() - y0;
  const bool output = control->InOutputMode();
  if (control->SelectionMode() == 1 && !output) {
    PlvDashedFrame(*g, 0xFF909090u, 1.0f / d, x0, y0, w, h);
    // The pin keeps its pixel size, over the box's top-right corner.
    if (locked_ && pin_.Bitmap()) {
      const float iw = static_cast<float>(pin_.Bitmap()->GetWidth()) / d;
      const float ih = static_cast<float>(pin_.Bitmap()->GetHeight()) / d;
      g->DrawImage(pin_.Bitmap(), x0 + w - 1.5f * iw, y0 - iw / 2, iw, ih);
    }
  }
  if (picked_ && visible_ && !output) PlvDashedFrame(*g, 0xFF000000u, 1.2f / d, x0 - 1, y0 - 1, w + 2, h + 2);
  g->Restore(saved);
  return S_OK;
}

// The index is the handle's identity for RenderEdit and PickingHandle: 0 to 3 are corners, 4 and 5
// the left and right middles, 6 and 7 the top and bottom middles, and 8 floats 20 pixels above the
// top. Reordering the table changes what activeHandle_ means.
void PlvDrawing::UpdateHandles(float d) {
  EnsureBox();
  const float x0 = box_->MinX(), y0 = box_->MinY(), x1 = box_->MaxX(), y1 = box_->MaxY();
  const float mx = (x0 + x1) * 0.5f, my = (y0 + y1) * 0.5f;
  const Gdiplus::PointF at[kHandles] = {{x0, y0}, {x1, y1}, {x1, y0}, {x0, y1}, {x0, my},
                                        {x1, my}, {mx, y0}, {mx, y1}, {mx, y0 - 20 / d}};
  float cx = 0, cy = 0;
  box_->GetCenterPoint(&cx, &cy);
  // The places are stored already turned, so RenderEdit draws them without a transform and
  // PickingHandle only has to map them to the screen.
  const double r = angle_ * 3.14159265358979323846 / 180.0;
  for (int i = 0; i < kHandles; ++i) {
    const double dx = at[i].X - cx, dy = at[i].Y - cy;
    handles_[i] = {static_cast<float>(cx + dx * std::cos(r) - dy * std::sin(r)),
                   static_cast<float>(cy + dx * std::sin(r) + dy * std::cos(r))};
  }
}

HRESULT PlvDrawing::RenderEdit() {
  if (!IsReady()) return kPlvNotReady;
  if (!visible_) return S_OK;
  CPlover* control = LiveControl();
  Gdiplus::Graphics* g = control->GetGraphics();
  if (!g) return S_OK;
  const float d = control->Camera().Dpm() > 0 ? control->Camera().Dpm() : 1.0f;
  UpdateHandles(d);
  Gdiplus::Pen black(Gdiplus::Color(0xFF000000u), 1.0f / d);
  for (int i = 0; i < kHandles; ++i) {
    // Red for the active handle wins over yellow for handle 8; the others are white.
    const uint32_t fill = i == activeHandle_ ? 0xFFFF0000u : i == 8 ? 0xFFFFFF00u : 0xFFFFFFFFu;
    Gdiplus::SolidBrush brush{Gdiplus::Color(fill)};
    const float x = handles_[i].X - 4 / d, y = handles_[i].Y - 4 / d, side = 9 / d;
    g->FillEllipse(&brush, x, y, side, side);
    g->DrawArc(&black, x, y, side, side, 0, 360);
  }
  return S_OK;
}

// The answer is a handle index from 0 to 8, 1000 for the inside of the box, or -1 for a miss. Each
// call also resets activeHandle_, which RenderEdit colours by. Handles are tested where
// UpdateHandles last put them.
HRESULT PlvDrawing::PickingHandle(float x, float y, int* res) {
  if (!res) return E_POINTER;
  *res = activeHandle_ = -1;
  if (!IsReady() || !visible_) return kPlvNotReady;
  const PlvCamera& camera = LiveControl()->Camera();
  for (int i = 0; i < kHandles; ++i) {
    const Gdiplus::PointF h = camera.PaperToScreen(handles_[i]);
    // The test is made in screen pixels, so the target stays equally large at every zoom. Where
    // handles overlap, the lowest index wins.
    if (std::fabs(h.X - x) < 4 && std::fabs(h.Y - y) < 4) {
      *res = activeHandle_ = i;
      return S_OK;
    }
  }
  Gdiplus::PointF p = camera.ScreenToPaper({x, y});
  EnsureBox();
  float cx = 0, cy = 0;
  box_->GetCenterPoint(&cx, &cy);
  // The point is turned back by the negative angle instead of turning the box, so a plain range
  // test will do. With the centre at (50, 20) and an angle of 90, a click at (50, 30) becomes (60,
  // 20).
  const double r = -angle_ * 3.14159265358979323846 / 180.0, dx = p.X - cx, dy = p.Y - cy;
  const float qx = static_cast<float>(cx + dx * std::cos(r) - dy * std::sin(r));
  const float qy = static_cast<float>(cy + dx * std::sin(r) + dy * std::cos(r));
  if (qx >= box_->MinX() && qx <= box_->MaxX() && qy >= box_->MinY() && qy <= box_->MaxY()) *res = 1000;
  return S_OK;
}

}  // namespace plover
