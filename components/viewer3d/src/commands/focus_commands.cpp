/*
 * Each command makes its request through the viewer interface that its base class took from the
 * component, and the value Start returns steers the runner. True ends the command at once, while
 * false keeps it running with the task bar shown until an event ends it. The camera commands skip
 * the call when there is no viewer and return the same value either way. The reference frame
 * command works through a COM object it creates and reports a failure by throwing.
 */
#include "components/viewer3d/src/commands/focus_commands.h"

#include "platform/com/activation.h"
#include "platform/ui/cursor_icon.h"
#include "ui/iksui_ref_frame_items.h"
#include "ui/kestraneui_ids.h"
#include "ui/ksui_cmdid.h"
#include "utility/vel_com_error.h"
#include "viewer3d/iorbis.h"

namespace ksviewer {
namespace {

// The prompts of the running commands.
constexpr UINT kPromptPick = 510;
constexpr UINT kPromptPoint = 511;
constexpr UINT kPromptWindow = 512;

// Restores the cursor it replaced by the wait cursor, however the scope ends.
class ScopedWaitCursor {
 public:
  // SetCursor returns the cursor it replaces, so one call both shows the wait cursor and yields
  // the handle to restore.
  ScopedWaitCursor() : m_previous(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
  ~ScopedWaitCursor() { SetCursor(m_previous); }
  ScopedWaitCursor(const ScopedWaitCursor&) = delete;
  ScopedWaitCursor& operator=(const ScopedWaitCursor&) = delete;

 private:
  HCURSOR m_previous;
};

// Only failure codes throw: S_FALSE (1) passes, E_POINTER (0x80004003) does not.
void CheckFace(HRESULT hr, REFIID iid) {
  if (FAILED(hr)) throw VelComError::WithErrorInfo(hr, iid);
}

}  // namespace

bool KS3_VC_FocusAll::Start() {
  // Must stay a named local: an unnamed temporary would restore the cursor before the zoom starts.
  ScopedWaitCursor wait;
  LONG id = 0;
  if (IOrbis* viewer = GetViewer()) viewer->ViewZoomFit(0, &id);
  return true;
}

bool KS3_VC_FocusWindow::Start() {
  Prompt(kPromptWindow);
  LONG id = 0;
  if (IOrbis* viewer = GetViewer()) viewer->ViewZoomWindow(0, &id);
  return false;
}

bool KS3_VC_FocusOnPart::Start() {
  Prompt(kPromptPick);
  LONG id = 0;
  if (IOrbis* viewer = GetViewer()) viewer->ViewFocusOnPart(0, nullptr, &id);
  return false;
}

bool KS3_VC_FocusOnPoint::Start() {
  Prompt(kPromptPoint);
  LONG id = 0;
  if (IOrbis* viewer = GetViewer()) viewer->ViewFocusOnPoint(0, nullptr, &id);
  return false;
}

bool KS3_VC_LookSurfaceNormal::Start() {
  Prompt(kPromptPick);
  LONG id = 0;
  if (IOrbis* viewer = GetViewer()) viewer->ViewLookAtSurfaceNormal(0, nullptr, nullptr, &id);
  return false;
}

bool KS3_VC_LookAnnotation::Start() {
  Prompt(kPromptPick);
  LONG id = 0;
  if (IOrbis* viewer = GetViewer()) viewer->ViewLookAtAnnotation(0, nullptr, &id);
  return false;
}

bool KS3_VC_LookAnnotationPlane::Start() {
  Prompt(kPromptPick);
  LONG id = 0;
  if (IOrbis* viewer = GetViewer()) viewer->ViewLookAtAnnotationPlane(0, nullptr, &id);
  return false;
}

bool KS3_VC_NewReferenceFrame::Start() {
  const IID& iid = ks::IidOf<IKsui3DReferenceFrameItems>();
  CLSID clsid{};
  CheckFace(CLSIDFromProgID(kKsui3DRefFrameItemsVersionIndependentProgId, &clsid), iid);
  ks::ComPtr<IKsui3DReferenceFrameItems> items;
  CheckFace(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, iid, items.PutVoid()), iid);
  // A success code without an object passes CheckFace, so null is caught here before the pointer
  // is used.
  if (!items) throw VelComError(E_POINTER);
  CheckFace(items->SetReferenceFrames(GetViewer()), iid);
  VARIANT_BOOL done = VARIANT_FALSE;
  CheckFace(items->ExecuteCommand(CMD_REFFRAMES_NEW, &done), iid);
  return true;
}

}  // namespace ksviewer
