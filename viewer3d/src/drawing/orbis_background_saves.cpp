// The private interface's saved pictures: the scene drawn once more and
// kept, so that the frames of a rubber band or a hover put it back instead
// of drawing the scene again.
#include "platform/ui/paint.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"

namespace {

// Overlay bits drawn before the scene; the others of a mask come after it.
constexpr int kOrbisSaveBeforeBits = Orbis::kOverlaysBeforeScene;

}  // namespace

void Orbis::SaveViewportsPicture(bool activeOnly, int before, int after, const orbis3d::PictureRegion* region) {
  VARIANT_BOOL begun = VARIANT_FALSE;
  renderer_->BeginScene(VARIANT_TRUE, &begun);
  if (begun == VARIANT_TRUE) {
    const size_t count = activeOnly ? (viewports_.empty() ? 0 : 1) : viewports_.size();
    for (size_t i = 0; i < count; ++i) {
      OX_Viewport& viewport = *viewports_[i];
      if (!BeginViewportWorld(viewport, false)) continue;
      const int16_t mode = scene_ ? scene_->drawState : 0;
      if (scene_) {
        const bool section = viewport.GetCamera() && viewport.GetCamera()->GetViewType() == GL_Camera::kCrossSection;
        scene_->drawState = section ? 2 : 0;
      }
      DrawViewportPasses(viewport, before, after);
      if (scene_) scene_->drawState = mode;
      EndViewportWorld(viewport, false, true);
    }
    if (activeOnly) {
      CaptureViewportFrontBuffer(ActiveViewport());
    } else {
      LONG width = 0, height = 0;
      renderer_->GetViewportWidth(&width);
      renderer_->GetViewportHeight(&height);
      renderer_->SetScissorBox(0, 0, static_cast<UINT>(width), static_cast<UINT>(height));
      renderer_->SetViewport(0, 0, static_cast<UINT>(width), static_cast<UINT>(height));
      if (region) {
        CaptureFrontBuffer(region->x, region->y, region->width, region->height);
      } else {
        CaptureViewportFrontBuffer(nullptr);
      }
    }
  }
  renderer_->EndScene(VARIANT_FALSE);
  useSavedPicture_ = true;
}

HRESULT Orbis::SaveBackground(LONG option) {
  if (!renderer_) return S_OK;
  useSavedPicture_ = false;
  SaveViewportsPicture(false, option & kOrbisSaveBeforeBits, option & ~kOrbisSaveBeforeBits, nullptr);
  return S_OK;
}

HRESULT Orbis::SaveBackRegion(LONG x, LONG y, LONG w, LONG h, LONG option) {
  if (!renderer_) return S_OK;
  useSavedPicture_ = false;
  const orbis3d::PictureRegion region{x, y, w, h};
  SaveViewportsPicture(false, option & kOrbisSaveBeforeBits, option & ~kOrbisSaveBeforeBits, &region);
  return S_OK;
}

HRESULT Orbis::SaveBackVport(LONG option) {
  if (!renderer_) return S_OK;
  // The control is drawn once first, so the active viewport is up to date.
  if (ControlWindow()) {
    fullRedraw_ = true;
    RedrawWindow(ControlWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  SaveViewportsPicture(true, option & 1, option & 4, nullptr);
  return S_OK;
}
