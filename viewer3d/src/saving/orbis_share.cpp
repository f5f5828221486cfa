// The view handed to other programs: a bitmap on the clipboard (the scene
// mailed as a .3D document is src/periphery/orbis_mail.cpp's), and the two
// plane-view members that do nothing.
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/paint.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/saving/orbis_save_paths.h"

HRESULT Orbis::SceneCopyBitmapToClipboard(VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  // The live control that shows this document at this size copies (a
  // control found is the first under its own key and finds itself, so the
  // hand-over stops there).
  ks::ComPtr<Orbis> source = FindLiveControl(width_, height_);
  if (!source) return S_OK;
  if (source.Get() != this) return source->SceneCopyBitmapToClipboard(res);
  if (!renderer_) return S_OK;
  // The view brought up to date, then all of it (the frame's margin too).
  RedrawAllViewports();
  LONG viewWidth = 0, viewHeight = 0;
  renderer_->GetViewportWidth(&viewWidth);
  renderer_->GetViewportHeight(&viewHeight);
  CaptureFrontBuffer(0, 0, viewWidth, viewHeight);
  HDC screen = GetDC(nullptr);
  int width = 0, height = 0;
  HBITMAP bitmap = picture_.ToCompatibleBitmap(screen, &width, &height);
  ReleaseDC(nullptr, screen);
  if (!bitmap) return S_OK;
  if (!OpenClipboard(ControlWindow())) {
    DeleteObject(bitmap);
    return S_OK;
  }
  EmptyClipboard();
  const bool stored = SetClipboardData(CF_BITMAP, static_cast<HGLOBAL>(bitmap)) != nullptr;
  CloseClipboard();
  if (!stored) DeleteObject(bitmap);
  if (res && stored) *res = VARIANT_TRUE;
  return S_OK;
}

HRESULT Orbis::SceneViewByPMIPlane(IDispatch*) { return S_OK; }
HRESULT Orbis::SceneViewByAnnotationPlane(IDispatch*) { return S_OK; }
