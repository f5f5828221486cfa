// The view handed to other programs: a bitmap on the clipboard, the scene
// mailed as a .3D document (saved, then refused: there is no mail sender
// here), and the two plane-view members that do nothing.
#include "platform/base/tempfile.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/message_box.h"
#include "platform/ui/paint.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/saving/orbis_save_paths.h"

namespace {

constexpr WCHAR kShareNoMail[] = u"MAPI is not available";

}  // namespace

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

HRESULT Orbis::SceneEMailTo(BSTR, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  const HCURSOR cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  ks::wstring folder = workBase_;
  if (folder.empty()) {
    WCHAR temporary[MAX_PATH] = {};
    if (GetTempPathW(MAX_PATH, temporary) != 0) folder = temporary;
  }
  const orbis3d::SavePath document = orbis3d::SplitSavePath(documentPath_);
  ks::wstring name = folder + document.title + document.extension;
  if (document.extension != u".3D" && document.extension != u".3d") name += u".3D";
  SceneSaveAs(ks::Bstr(name.c_str()));
  // No mail sender on this platform: the document stays saved for the user.
  MessageBoxW(MessageBoxOwner(), kShareNoMail, u"Kestrane ", MB_OK | MB_ICONEXCLAMATION);
  SetCursor(cursor);
  return S_OK;
}

HRESULT Orbis::SceneViewByPMIPlane(IDispatch*) { return S_OK; }
HRESULT Orbis::SceneViewByAnnotationPlane(IDispatch*) { return S_OK; }
