/*
 * Turns the dialog's parts about one axis of the selected frame by the typed angle. Apply and
 * Preview both take their input from ReadInput and move the nodes through Rotate; Apply leaves the
 * turn in place, while Preview takes it back after a pause. Changes to the axis, angle or frame go
 * to InputChanged, which enables both buttons.
 */
#include "ui/src/dialogs/transform/rotate_page.h"

#include "platform/base/wintime.h"
#include "platform/ui/button_styles.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit_limit.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/up_down.h"
#include "platform/ui/window.h"

namespace ksui {

namespace {

constexpr double kAngleLimit = 360;

}  // namespace

void RotatePage::OnInitDialog() {
  HWND angle = GetDlgItem(m_hwnd, kAngle);
  SendMessageW(angle, EM_LIMITTEXT, kAngleLength, 0);
  SetQuietText(kAngle, u"0");
  // The low word is the upper limit and the high word the lower one.
  SendMessageW(GetDlgItem(m_hwnd, kSpin), UDM_SETRANGE, 0, MAKELONG(360, -360));
  for (int id : kAxisButtons) {
    AddControl(GetDlgItem(m_hwnd, id), BN_CLICKED, &RotatePage::OnAxisClicked);
    AddControl(GetDlgItem(m_hwnd, id), BN_KILLFOCUS, &RotatePage::Announce);
  }
  AddControl(angle, EN_CHANGE, &RotatePage::InputChanged);
  AddControl(GetDlgItem(m_hwnd, kFrameList), CBN_SELCHANGE, &RotatePage::InputChanged);
  AddControl(GetDlgItem(m_hwnd, kPreview), BN_CLICKED, &RotatePage::OnPreview);
  FillFrames(kFrameList);
}

// The clicked axis alone stays checked, whatever the buttons' own grouping does.
void RotatePage::OnAxisClicked(LPARAM button) {
  for (int id : kAxisButtons)
    CheckDlgButton(m_hwnd, id, GetDlgItem(m_hwnd, id) == reinterpret_cast<HWND>(button) ? BST_CHECKED : BST_UNCHECKED);
  InputChanged();
}

// A missing axis fails silently, whereas an invalid angle makes Field show its warning and move
// the focus.
bool RotatePage::ReadInput(int& axis, double& angle) const {
  axis = -1;
  for (int i = 0; i < 3 && axis < 0; ++i)
    if (IsDlgButtonChecked(m_hwnd, kAxisButtons[i]) == BST_CHECKED) axis = i;
  if (axis < 0) return false;
  const std::optional<double> value = Field(kAngle, -kAngleLimit, kAngleLimit);
  if (!value) return false;
  angle = *value;
  return true;
}

void RotatePage::Rotate(int axis, double angle) const {
  ks::ComPtr<IKS_ReferenceFrame> frame = SelectedFrame(kFrameList);
  // The axis becomes a unit vector in the frame: axis 1 gives (0, 1, 0).
  const double x = axis == 0 ? 1 : 0, y = axis == 1 ? 1 : 0, z = axis == 2 ? 1 : 0;
  ForEachPart([&](IKS_Node& node) { node.RelRotate(x, y, z, angle, frame.Get()); });
}

bool RotatePage::Apply() {
  int axis = 0;
  double angle = 0;
  if (!ReadInput(axis, angle)) return false;
  Rotate(axis, angle);
  Applied();
  return true;
}

void RotatePage::OnPreview(LPARAM) {
  int axis = 0;
  double angle = 0;
  // A zero angle would show no movement yet still block the thread for the pause.
  if (!ReadInput(axis, angle) || angle == 0) return;
  Rotate(axis, angle);
  Sleep(kPreviewMilliseconds);
  // RelRotate is relative, so the opposite angle undoes the turn: 30, then -30.
  Rotate(axis, -angle);
}

void RotatePage::Reset() {
  for (int id : kAxisButtons) CheckDlgButton(m_hwnd, id, id == kAxisButtons[0] ? BST_CHECKED : BST_UNCHECKED);
  // EN_CHANGE is connected by now; a plain write would enable Apply again.
  SetQuietText(kAngle, u"0");
  EnablePreview(false);
}

}  // namespace ksui
