// A host drawing the control into a printer or metafile DC (a web page
// printed, the control copied as a picture). The live control that shows
// the document at the natural size draws it: with vector output chosen,
// its viewports' scans go through a vector printing engine into the DC
// (the kernel's world-space lines projected onto the host's rectangle);
// otherwise it renders its view off screen and stretches it over the
// host's rectangle at the zoom, with the product's notice at its lower
// left.
#include <algorithm>

#include "platform/gdi/device_context.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/printing/orbis_projecting_sink.h"
#include "viewer3d/src/printing/vel_vec_printing_engine.h"
#include "viewer3d/src/saving/orbis_snapshot_image.h"

namespace {

constexpr WCHAR kHostNotice[] = u"Kestrane  2026 Kestrane";

RECT HostBounds(const ks::DrawInfo& info) {
  if (!info.bounds) return RECT{0, 0, info.zoomNum.cx, info.zoomNum.cy};
  return RECT{info.bounds->left, info.bounds->top, info.bounds->right, info.bounds->bottom};
}

// The zoom as a whole factor: the mean of the two axes' integer ratios.
int ZoomScale(const ks::DrawInfo& info) {
  const LONG x = info.zoomDen.cx > 0 ? info.zoomNum.cx / info.zoomDen.cx : 1;
  const LONG y = info.zoomDen.cy > 0 ? info.zoomNum.cy / info.zoomDen.cy : 1;
  return std::max(1, static_cast<int>((x + y) * 0.5));
}

// The host's pixels for one of the control's window pixels along an axis:
// the host's rectangle over the window's size, as the raster picture is
// stretched. The extent the host was told may lag behind the window's
// size, so it counts only while the window has none.
double AxisZoom(LONG hostSize, LONG windowSize, LONG extent) {
  const LONG natural = windowSize > 0 ? windowSize : extent;
  return natural > 0 ? static_cast<double>(hostSize) / natural : 1.0;
}

}  // namespace

void Orbis::PaintForHost(const ks::DrawInfo& info) {
  ks::ComPtr<Orbis> drawing = FindLiveControl(info.zoomDen.cx, info.zoomDen.cy);
  const RECT bounds = HostBounds(info);
  if (UseVectorOutput(nullptr)) {
    if (drawing && drawing->renderer_) drawing->DrawVectorsForHost(info, bounds, print_.host);
    return;
  }
  if (!drawing || !drawing->IsReady() || !drawing->DrawPictureForHost(info, bounds)) PaintPrinterNotice(info);
}

void Orbis::DrawVectorsForHost(const ks::DrawInfo& info, const RECT& bounds,
                               const orbis3d::PrintHostSettings& settings) {
  ks::ComPtr<Vel_VecPrintingEngine> engine = ks::MakeComObject<Vel_VecPrintingEngine>();
  engine->SetTargetDC(info.dc);
  engine->SetBlackAndWhite(settings.blackAndWhite);
  // Window y turned downwards as the control's GetScreenCoordinates does,
  // over the renderer's viewport height.
  LONG windowHeight = height_;
  renderer_->GetViewportHeight(&windowHeight);
  const orbis3d::HostMapping mapping{static_cast<double>(windowHeight), static_cast<double>(bounds.left),
                                     static_cast<double>(bounds.top),
                                     AxisZoom(info.zoomNum.cx, width_, info.zoomDen.cx),
                                     AxisZoom(info.zoomNum.cy, height_, info.zoomDen.cy)};
  ks::ComPtr<OrbisProjectingSink> scene = ks::MakeComObject<OrbisProjectingSink>(
      renderer_.Get(), static_cast<IVel_VectorCallback*>(engine.Get()), mapping);
  IUnknown* sink = static_cast<IVel_VectorCallback*>(engine.Get());
  IUnknown* projected = static_cast<IVel_VectorCallback*>(scene.Get());
  VARIANT_BOOL begun = VARIANT_FALSE;
  renderer_->BeginScene(VARIANT_TRUE, &begun);
  for (auto& viewport : viewports_) {
    const GL_Camera* camera = viewport->GetCamera();
    const bool visible = viewport->Record().GetClientWidth() > 0 && viewport->Record().GetClientHeight() > 0;
    if (visible && !(camera && camera->GetViewType() == GL_Camera::kCrossSection) &&
        BeginViewportWorld(*viewport, useSavedPicture_)) {
      DrawViewportOverlays(viewport.get(), kOverlayMarkupsBehind, sink);
      DrawViewportScene(viewport.get(), projected);
      DrawViewportOverlays(viewport.get(), kOverlaysAfterScene, sink);
      EndViewportWorld(*viewport, false, true);
      if (viewportOutline_) renderer_->DrawViewportOutline(viewport->RecordHandle(), VARIANT_FALSE, 1);
    }
    renderer_->EndScene(VARIANT_TRUE);
  }
  engine->SetScale(settings.scale);
  engine->Flush(nullptr);
}

bool Orbis::DrawPictureForHost(const ks::DrawInfo& info, const RECT& bounds) {
  if (width_ <= 0 || height_ <= 0) return false;
  orbis3d::OrbisSnapshotImage image;
  if (!DrawSnapshot(image, static_cast<ULONG>(width_), static_cast<ULONG>(height_))) return false;
  HDC memory = CreateCompatibleDC(info.dc);
  HBITMAP picture = CreateCompatibleBitmap(info.dc, width_, height_);
  const BITMAPINFO header = image.Header(0);
  bool drawn = picture && SetDIBits(memory, picture, 0, static_cast<UINT>(height_), image.Pixels().data(), &header,
                                    DIB_RGB_COLORS) == height_;
  if (drawn) {
    HGDIOBJ oldPicture = SelectObject(memory, picture);
    HGDIOBJ oldPen = SelectObject(info.dc, GetStockObject(BLACK_PEN));
    drawn = StretchBlt(info.dc, bounds.left, bounds.top, info.zoomNum.cx, info.zoomNum.cy, memory, 0, 0, width_,
                       height_, SRCCOPY) != FALSE;
    SelectObject(info.dc, oldPen);
    SelectObject(memory, oldPicture);
  }
  if (picture) DeleteObject(picture);
  DeleteDC(memory);
  if (drawn && print_.notice) DrawHostNotice(info, bounds);
  return drawn;
}

void Orbis::DrawHostNotice(const ks::DrawInfo& info, const RECT& bounds) const {
  const int s = ZoomScale(info);
  HFONT font = CreateFontW(10 * s, 0, 0, 0, 300, FALSE, FALSE, FALSE, 1 /* DEFAULT_CHARSET */,
                           7 /* OUT_TT_ONLY_PRECIS */, 2 /* CLIP_STROKE_PRECIS */, 0, 0x20 /* FF_SWISS */, u"MS Sans");
  if (!font) return;
  HGDIOBJ old = SelectObject(info.dc, font);
  const double grey = 0.4 * background_.Red() + 0.4 * background_.Green() + 0.2 * background_.Blue();
  SetTextColor(info.dc, grey < 0.7 ? RGB(255, 255, 255) : RGB(0, 0, 0));
  SetBkMode(info.dc, TRANSPARENT);
  TextOutW(info.dc, bounds.left + 10 * s, bounds.top + info.zoomNum.cy - 15 * s, kHostNotice, -1);
  SelectObject(info.dc, old);
  DeleteObject(font);
}
