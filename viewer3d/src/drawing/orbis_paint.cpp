// The control's paint (OnDraw): the screen through the renderer, with the
// active viewport alone while the view moves; a printer or metafile DC the
// notice that printing is not available; and RedrawAllViewports, every
// viewport into the current context for snapshots.
#include <cstdio>

#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "utility/vel_critical_lock.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"

namespace {

constexpr WCHAR kOrbisProductName[] = u"Kestrane ";
constexpr WCHAR kOrbisBuildLine[] = u"Build 1.0 - Copyright Kestrane. All rights reserved.";

COLORREF OrbisColorRef(const GL_Color& c) {
  return RGB(static_cast<int>(c.Red() * 255), static_cast<int>(c.Green() * 255), static_cast<int>(c.Blue() * 255));
}

// A viewport without a camera counts as an ordinary one.
bool OrbisIsCrossSectionView(const OX_Viewport& viewport) {
  return viewport.GetCamera() && viewport.GetCamera()->GetViewType() == GL_Camera::kCrossSection;
}

bool OrbisHasDrawingArea(const OX_Viewport& viewport) {
  return viewport.Record().GetClientWidth() > 0 && viewport.Record().GetClientHeight() > 0;
}

// A raster printer or a metafile rather than the screen.
bool OrbisIsPrintTarget(HDC dc) {
  const DWORD kind = GetObjectType(dc);
  return GetDeviceCaps(dc, TECHNOLOGY) == DT_RASPRINTER || kind == OBJ_METADC || kind == OBJ_ENHMETADC;
}

// Without a host rectangle the area starts at the origin and takes its size from zoomNum: 200 by
// 100 gives {0, 0, 200, 100}.
RECT OrbisBoundsOf(const ks::DrawInfo& info) {
  if (!info.bounds) return RECT{0, 0, info.zoomNum.cx, info.zoomNum.cy};
  return RECT{info.bounds->left, info.bounds->top, info.bounds->right, info.bounds->bottom};
}

}  // namespace

// Chooses one of three ways to paint: the notice for print targets, the placeholder while the
// control is not ready, or the scene. A draw that is skipped still answers S_OK, so the host sees
// no failure.
HRESULT Orbis::OnDraw(ks::DrawInfo& info) {
  if (!renderer_) return S_OK;
  // Held until the call returns, so the flags tested below and the whole paint stay under the same
  // lock.
  VelCriticalLock hold(loadDrawSection_);
  if (shutDown_ || !info.dc || drawingSuspended_) return S_OK;
  if (extentsStale_) UpdateSceneExtents(63);
  if (OrbisIsPrintTarget(info.dc)) {
    PaintForHost(info);
    return S_OK;
  }
  if (!IsReady()) {
    PaintNotReady(info);
    return S_OK;
  }
  // Kept even when painting is switched off, so the last draw's data is current once the call
  // returns.
  lastDrawInfo_ = info;
  lastDrawInfo_.bounds = nullptr;  // the host's rectangle does not outlive the call
  lastDrawInfo_.windowBounds = nullptr;
  if (paintingEnabled_) PaintScreen();
  // A frame-only request covers one draw. It is dropped here even if PaintScreen was skipped or
  // could not begin, so the next draw shows the scene's passes again.
  frameOnly_ = false;
  return S_OK;
}

// Fills the host's area with the background colour and writes the product name over it. The pen
// has the brush's colour, so the rectangle shows no border.
void Orbis::PaintNotReady(const ks::DrawInfo& info) {
  RECT bounds = OrbisBoundsOf(info);
  const COLORREF colour = OrbisColorRef(background_);
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ oldPen = SelectObject(info.dc, pen);
  HGDIOBJ oldBrush = SelectObject(info.dc, brush);
  Rectangle(info.dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
  SetBkMode(info.dc, TRANSPARENT);
  DrawTextW(info.dc, kOrbisProductName, -1, &bounds, DT_SINGLELINE | DT_VCENTER);
  // The DC gets its old objects back first, because GDI does not delete a pen or brush that is
  // still selected.
  SelectObject(info.dc, oldPen);
  SelectObject(info.dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

void Orbis::PaintPrinterNotice(const ks::DrawInfo& info) {
  // No live control can draw the host's picture.
  RECT bounds = OrbisBoundsOf(info);
  // copy() writes no terminator. The zeroed array and the limit of 511 characters guarantee one
  // for DrawTextW, which is given -1 as the length.
  WCHAR text[512] = {};
  const ks::wstring line = ks::wstring(kOrbisProductName) + u"\n" + kOrbisBuildLine + u"\nPrinting is not available";
  line.copy(text, sizeof text / sizeof text[0] - 1);
  DrawTextW(info.dc, text, -1, &bounds, DT_CENTER | DT_VCENTER);
}

// Draws one frame between BeginScene and EndScene: viewports first, then bars, the front
// viewport's outline, the skin and the messages. A full redraw goes through the viewports,
// otherwise the front one alone is drawn.
void Orbis::PaintScreen() {
  VARIANT_BOOL begun = VARIANT_FALSE;
  renderer_->BeginScene(VARIANT_TRUE, &begun);
  // fullRedraw_ is still set on this way out, so the next paint tries the full redraw again.
  if (begun != VARIANT_TRUE) return;
  // The cross-section viewport joins here with the cross-section widget.
  if (fullRedraw_) {
    for (auto& viewport : viewports_) {
      if (!OrbisHasDrawingArea(*viewport) || OrbisIsCrossSectionView(*viewport)) continue;
      // The passes and EndViewportWorld run only if the viewport's world could be begun; the
      // outline below does not depend on it.
      if (BeginViewportWorld(*viewport, PuttingPictureBack())) {
        DrawViewportPasses(*viewport, kOverlaysBeforeScene, kOverlaysAfterSceneOnScreen);
        EndViewportWorld(*viewport, false, true);
      }
      if (viewportOutline_) renderer_->DrawViewportOutline(viewport->RecordHandle(), VARIANT_FALSE, 1);
    }
    fullRedraw_ = false;
  } else if (!viewports_.empty()) {
    // Only the front viewport is drawn on this path, so the second one's outline is drawn here on
    // its own, with VARIANT_FALSE where the front one gets VARIANT_TRUE further down.
    if (viewportOutline_ && viewports_.size() >= 2)
      renderer_->DrawViewportOutline(viewports_[1]->RecordHandle(), VARIANT_FALSE, 1);
    OX_Viewport& active = *viewports_.front();
    if (!OrbisIsCrossSectionView(active) && BeginViewportWorld(active, frameOnly_ || PuttingPictureBack())) {
      // During a frame-only draw or a load the world is still begun and ended, but the scene and
      // its overlays are left out.
      if (!frameOnly_ && !loadFlags_.Loading())
        DrawViewportPasses(active, kOverlaysBeforeScene, kOverlaysAfterSceneOnScreen);
      EndViewportWorld(active, frameOnly_, true);
    }
  }
  LONG width = 0, height = 0;
  renderer_->GetViewportWidth(&width);
  renderer_->GetViewportHeight(&height);
  // Bars, skin and messages belong to the whole control, so viewport and scissor box go back to
  // the renderer's full size before they are drawn.
  renderer_->SetViewport(0, 0, static_cast<UINT>(width), static_cast<UINT>(height));
  renderer_->SetScissorBox(0, 0, static_cast<UINT>(width), static_cast<UINT>(height));
  if (layout_ != kSingleViewportLayout) {
    horizontalBar_.Draw(renderer_.Get());
    verticalBar_.Draw(renderer_.Get());
  }
  if (viewportOutline_ && viewports_.size() > 1)
    renderer_->DrawViewportOutline(viewports_.front()->RecordHandle(), VARIANT_TRUE, 1);
  DrawActiveSkin();
  DrawOverlayMessages();
  renderer_->EndScene(VARIANT_TRUE);
}

// The error title and text are handed over on each frame, the information pair only while it is
// shown. The records travel as bare LONG pointers, so their layout must stay what DrawRasterText
// reads.
void Orbis::DrawOverlayMessages() {
  renderer_->StartMarkupTextRendering(VARIANT_FALSE);
  renderer_->DrawRasterText(reinterpret_cast<LONG*>(&overlay_.ErrorTitle()), 1.0f);
  renderer_->DrawRasterText(reinterpret_cast<LONG*>(&overlay_.ErrorText()), 1.0f);
  if (overlay_.InformationShown()) {
    renderer_->DrawRasterText(reinterpret_cast<LONG*>(&overlay_.InformationTitle()), 1.0f);
    renderer_->DrawRasterText(reinterpret_cast<LONG*>(&overlay_.InformationText()), 1.0f);
  }
  renderer_->EndMarkupTextRendering();
}

// Draws each viewport in full, cross-section ones included, whatever fullRedraw_ says, and
// captures the result before the scene ends. Renderer settings changed for the picture are put
// back at the end.
void Orbis::RedrawAllViewports() {
  if (!renderer_) return;
  // The information display is left out of the picture and comes back as
  // it was.
  VARIANT_BOOL information = VARIANT_FALSE;
  // Read before the preference is switched off, as this value decides at the end whether it is
  // switched on again.
  renderer_->GetRendererPreference(RendererPreferenceDisplayInfo, &information);
  // The picture leaves the corner triad out: up to code 20 no frame at
  // all, above it the frames in the scene only.
  renderer_->SetReferenceFrame(referenceFrame_ <= kFramesInSceneCode ? 0 : kFramesInSceneCode);
  renderer_->DisableRendererPreference(RendererPreferenceDisplayInfo);
  VARIANT_BOOL begun = VARIANT_FALSE;
  renderer_->BeginScene(VARIANT_TRUE, &begun);
  if (begun == VARIANT_TRUE) {
    for (auto& viewport : viewports_) {
      if (BeginViewportWorld(*viewport, frameOnly_) && scene_) {
        scene_->SetDynamicDrawing(true);
        // Cross-section viewports are drawn with drawState 2. The saved mode is put back after
        // each viewport, so the next one does not inherit it.
        const int16_t mode = scene_->drawState;
        if (OrbisIsCrossSectionView(*viewport)) scene_->drawState = 2;
        DrawViewportPasses(*viewport, 1, kOverlaysAfterScene);
        scene_->drawState = mode;
      }
      EndViewportWorld(*viewport, frameOnly_, true);
    }
    LONG width = 0, height = 0;
    renderer_->GetViewportWidth(&width);
    renderer_->GetViewportHeight(&height);
    // Full size again before the capture, since the loop worked viewport by viewport.
    renderer_->SetScissorBox(0, 0, static_cast<UINT>(width), static_cast<UINT>(height));
    renderer_->SetViewport(0, 0, static_cast<UINT>(width), static_cast<UINT>(height));
    CaptureViewportFrontBuffer(nullptr);
  }
  renderer_->EndScene(VARIANT_FALSE);
  // referenceFrame_ itself was not changed, so it still holds the value to restore. This and the
  // information display are restored even when the scene did not begin.
  renderer_->SetReferenceFrame(referenceFrame_);
  if (information == VARIANT_TRUE) renderer_->EnableRendererPreference(RendererPreferenceDisplayInfo);
}
