// PlvDrawing's layers exported as an enhanced metafile: EMF+ with its plain
// fallback, recorded in memory against the window's DC, in 96-dpi pixels,
// unrotated and without fast map, frames or pin.
#include "platform/gdiplus/graphics.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/documents/plv_owner.h"
#include "viewer2d/src/drawings/plv_drawing.h"
#include "viewer2d/src/painting/plv_reference_dc.h"

namespace plover {

namespace {

constexpr float kPixelsPerMillimetre = 3.7795277f;  // 96 / 25.4

}  // namespace

HRESULT PlvDrawing::GetMetafile(HENHMETAFILE* phMetafile) {
  if (!phMetafile) return E_POINTER;
  *phMetafile = nullptr;
  CPlover* control = LiveControl();
  if (!IsReady() || !control) return kPlvNotReady;
  PlvReferenceDc reference(*control);
  if (!reference.Get()) return E_FAIL;
  Gdiplus::Metafile picture(reference.Get(), Gdiplus::EmfTypeEmfPlusDual);
  if (picture.GetLastStatus() != Gdiplus::Ok) return E_OUTOFMEMORY;
  {
    Gdiplus::Graphics g(&picture);
    g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    g.ScaleTransform(kPixelsPerMillimetre, kPixelsPerMillimetre);
    // The surface and flag of an export or print under way come back after.
    Gdiplus::Graphics* before = control->GraphicsOverride();
    const bool offscreen = control->OffscreenExport();
    control->SetOffscreenExport(true);
    control->SetGraphicsOverride(&g);
    ForEachLayer([](IPlvLayer* layer) { layer->Render(); });
    control->SetGraphicsOverride(before);
    control->SetOffscreenExport(offscreen);
  }
  if (picture.GetLastStatus() != Gdiplus::Ok) return E_FAIL;
  *phMetafile = picture.GetHENHMETAFILE();
  return *phMetafile ? S_OK : E_FAIL;
}

}  // namespace plover
