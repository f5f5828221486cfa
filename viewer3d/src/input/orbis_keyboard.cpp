// The control's keyboard: camera steps by the arrows, Escape (and Stop),
// the credit line, and the keys a tool or the markup graph takes.
#include "platform/com/com_guard.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/control/orbis_timers.h"

namespace orbis3d::keyboard_detail {
namespace {

// The pending view commands whose abort tells the host.
const char16_t* AbortTextOf(int pendingCommand) {
  switch (pendingCommand) {
    case -1:
    case 0:
    case 700:  // the part tooltip's pick: nothing to tell
      return nullptr;
    case 520: return u"FOCUS_ON_PART_ABORTED";
    case 530: return u"FOCUS_ON_POINT_ABORTED";
    case 540:
    case 550:
    case 560: return u"LOOK_AT_COMMAND_ABORTED";
    default: return u"ESC_CURRENT_OPERATION";
  }
}

constexpr WCHAR kCreditTitle[] = u"Kestrane";
constexpr WCHAR kCreditText[] = u"Kestrane 3D viewer, by the Kestrane developers";
constexpr UINT kCreditLineMs = 500;

}  // namespace
}  // namespace orbis3d::keyboard_detail

namespace okd = orbis3d::keyboard_detail;

void Orbis::OnKeyDown(WPARAM key, LPARAM data) {
  if (!IsInitialized()) return;
  KillOwnTimer(orbis3d::kOrbisSpinTimer);
  ReadModifiers();
  if (userSink_) {
    if (key == VK_ESCAPE) AbortCurrentOperation();
    return;
  }
  if (key == VK_ESCAPE) {
    AbortCurrentOperation();
    return;
  }
  const uint8_t both = OX_MouseActionMap::kCtrl | OX_MouseActionMap::kAlt;
  if (key == VK_F9 && (input_.buttons & both) == both) {
    ShowCreditLine();
    return;
  }
  PrepareNavigation();
  const int scanCode = static_cast<int>((static_cast<DWORD_PTR>(data) >> 16) & 0x1FF);
  if (input_.navigation.KeyDown(scanCode) && ControlWindow()) {
    frameOnly_ = false;
    InvalidateRect(ControlWindow(), nullptr, FALSE);
  }
}

// The line stays for half a second on a one-shot timer, then the message
// it covered comes back; the window thread never waits for it.
void Orbis::ShowCreditLine() {
  if (!input_.creditShown) {
    input_.creditSavedShown = overlay_.InformationShown();
    input_.creditSavedTitle = ks::wstring(overlay_.InformationTitle().GetTextView());
    input_.creditSavedMessage = ks::wstring(overlay_.InformationText().GetTextView());
  }
  input_.creditShown = true;
  overlay_.Show(true, okd::kCreditTitle, okd::kCreditText);
  Redraw(true, 0);
  ArmTimer(orbis3d::kOrbisCreditLineTimer, okd::kCreditLineMs);
}

void Orbis::CreditLineStep() {
  KillOwnTimer(orbis3d::kOrbisCreditLineTimer);
  if (!input_.creditShown) return;
  input_.creditShown = false;
  if (input_.creditSavedShown) {
    overlay_.Show(true, input_.creditSavedTitle.c_str(), input_.creditSavedMessage.c_str());
  } else {
    overlay_.Show(true, u"", u"");  // too short: hidden again
  }
  FastRedraw();
}

void Orbis::OnChar(WCHAR character) {
  ReadModifiers();
  KillOwnTimer(orbis3d::kOrbisSpinTimer);
  if (userSink_) {
    VARIANT_BOOL taken = VARIANT_FALSE;
    if (!ToolActive()) {
      // The key is the markup graph's.
      if (const ks::ComPtr<IOX_UserEventSink> markups = MarkupInputSink()) markups->OnKey(character, &taken);
      FastRedraw();
      return;
    }
    const ks::ComPtr<IOX_UserEventSink> tool = userSink_;
    tool->OnKey(character, &taken);
    if (taken == VARIANT_TRUE) {
      if (scene_) scene_->SetDynamicDrawing(true);
      Redraw(true, 2);
    }
    return;
  }
  if (character == 27) {
    AbortCurrentOperation();
    return;
  }
  if (character == u'/') {
    ShowToolsMenu();
    return;
  }
  ToolKey(character);
}

void Orbis::AbortCurrentOperation() {
  input_.pickingType = 0;
  ClearPickResults();
  if (markupGraph_) markupGraph_->HideXText();
  if (userSink_ && !ToolActive()) {
    if (markupGraph_) markupGraph_->StopEditing();
  } else if (zoomWindowMode_) {
    zoomWindowMode_ = false;
    input_.bandActive = false;
    ReleaseCapture();
    events_.Fire_MouseAction(u"ZOOM_WINDOW_ABORTED");
  } else if (const char16_t* text = okd::AbortTextOf(pendingPick_)) {
    events_.Fire_MouseAction(text);
  }
  pendingPick_ = 0;  // none
  FastRedraw();
}

HRESULT Orbis::Stop() {
  return ks::Guarded([&]() -> HRESULT {
    AbortCurrentOperation();
    return S_OK;
  });
}

bool Orbis::HandleKeyMessage(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_KEYDOWN: OnKeyDown(w, l); return true;
    case WM_CHAR: OnChar(static_cast<WCHAR>(w)); return true;
    default: return false;
  }
}
