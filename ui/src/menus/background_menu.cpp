/*
 * Maps the background menu's ids to calls on the held control. Mouse modes are set by name but
 * read back as a number, so the state handlers compare the control's current code with a constant
 * instead of remembering the last choice. The cross-section switch and the cross-section mode
 * depend on the same scene flag, which is read from the control each time. A failing call throws
 * VelComError and so ends the handler at that step.
 */
#include "ui/src/menus/background_menu.h"

#include "platform/com/bstr.h"
#include "utility/vel_com_error.h"

namespace ksui {

namespace {
// GetMouseAction's codes.
constexpr LONG kRotateMode = 0;
constexpr LONG kZoomMode = 1;
constexpr LONG kPanMode = 2;
constexpr LONG kCrossSectionMode = 9;

void CheckBackgroundCall(HRESULT hr) {
  if (FAILED(hr)) throw VelComError(hr, ks::IidOf<IOrbis>());
}

CommandState EnabledState() { return CommandState(); }
}  // namespace

BackgroundMenuCommands::BackgroundMenuCommands(IOrbis* control) : CommandMap(u"BACKGROUND"), control_(control) {
  Register(358, [this] { SetMouseAction(u"ROTATE"); }, [this] { return RotateState(); });
  Register(359, [this] { SetMouseAction(u"PAN"); }, [this] { return MouseModeState(kPanMode); });
  Register(360, [this] { SetMouseAction(u"ZOOM"); }, [this] { return MouseModeState(kZoomMode); });
  Register(32774, [this] { SetMouseAction(u"XSECTION"); }, [this] { return CrossSectionModeState(); });
  Register(32783, [this] {
    // view only receives the call's out value, which this command and the similar ones below do
    // not use.
    LONG view = 0;
    CheckBackgroundCall(control_->ViewZoomWindow(0, &view));
  }, EnabledState);
  Register(151, [this] {
    LONG view = 0;
    CheckBackgroundCall(control_->ViewZoomFit(0, &view));
  }, EnabledState);
  Register(32784, [this] {
    LONG view = 0;
    CheckBackgroundCall(control_->ViewFocusOnPart(0, nullptr, &view));
  }, EnabledState);
  Register(32782, [this] {
    LONG view = 0;
    CheckBackgroundCall(control_->ViewFocusOnPoint(0, nullptr, &view));
  }, EnabledState);
  Register(32775, [this] { SwitchCrossSection(); }, [this] {
    return CommandState(CrossSectionEnabled() == VARIANT_TRUE ? kCommandChecked : 0, 0, nullptr);
  });
  Register(32835, [this] {
    LONG view = 0;
    CheckBackgroundCall(control_->ViewLookAtSurfaceNormal(0, nullptr, nullptr, &view));
  }, EnabledState);
  Register(32837, [this] {
    LONG view = 0;
    CheckBackgroundCall(control_->ViewLookAtAnnotationPlane(0, nullptr, &view));
  }, EnabledState);
  Register(32836, [this] {
    LONG view = 0;
    CheckBackgroundCall(control_->ViewLookAtAnnotation(0, nullptr, &view));
  }, EnabledState);
}

void BackgroundMenuCommands::SetMouseAction(const WCHAR* action) {
  VARIANT_BOOL done = VARIANT_FALSE;
  CheckBackgroundCall(control_->SetMouseAction(ks::Bstr(action).Get(), &done));
}

LONG BackgroundMenuCommands::MouseAction() const {
  // No mode constant is -1, so a call that succeeds without writing a code leaves the modes
  // unchecked.
  INT action = -1;
  CheckBackgroundCall(control_->GetMouseAction(&action));
  return action;
}

VARIANT_BOOL BackgroundMenuCommands::CrossSectionEnabled() const {
  VARIANT_BOOL enabled = VARIANT_FALSE;
  CheckBackgroundCall(control_->SceneGetXSectionEnabled(&enabled));
  return enabled;
}

// Rotate is offered only while the control reports view 0. For another number, such as 2 or the
// initial -1, the item is greyed and unchecked without asking for the mouse mode.
CommandState BackgroundMenuCommands::RotateState() const {
  LONG view = -1;
  CheckBackgroundCall(control_->ViewportGetView(-1, &view));
  if (view != 0) return CommandState(kCommandDisabled, 0, nullptr);
  return MouseModeState(kRotateMode);
}

CommandState BackgroundMenuCommands::CrossSectionModeState() const {
  // The two bits are set independently: with the section off and the mouse mode still 9, the flags
  // are 0x3 | 0x8 = 0xB, greyed yet checked.
  DWORD flags = CrossSectionEnabled() == VARIANT_FALSE ? kCommandDisabled : 0;
  if (MouseAction() == kCrossSectionMode) flags |= kCommandChecked;
  return CommandState(flags, 0, nullptr);
}

CommandState BackgroundMenuCommands::MouseModeState(LONG mode) const {
  return CommandState(MouseAction() == mode ? kCommandChecked : 0, 0, nullptr);
}

void BackgroundMenuCommands::SwitchCrossSection() {
  // The new value is the opposite of what the scene reports now, so a change made elsewhere is
  // respected. Scene and handler get the same value, and a failure on the scene leaves the handler
  // untouched.
  const VARIANT_BOOL next = CrossSectionEnabled() == VARIANT_TRUE ? VARIANT_FALSE : VARIANT_TRUE;
  CheckBackgroundCall(control_->SceneEnableXSection(next));
  CheckBackgroundCall(control_->SceneEnableXSectionHandler(next));
}

}  // namespace ksui
