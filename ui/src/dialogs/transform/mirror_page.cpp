/*
 * Mirrors the dialog's parts in a plane of the selected frame, the plane being read from the
 * checked button at the moment of Apply or Preview. No plane is stored, so clearing the buttons is
 * enough to forget the choice.
 */
#include "ui/src/dialogs/transform/mirror_page.h"

#include "platform/base/wintime.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace ksui {

void MirrorPage::OnInitDialog() {
  for (int id : {kXY, kYZ, kXZ}) AddControl(GetDlgItem(m_hwnd, id), BN_CLICKED, &MirrorPage::OnPlaneClicked);
  AddControl(GetDlgItem(m_hwnd, kFrameList), CBN_SELCHANGE, &MirrorPage::InputChanged);
  AddControl(GetDlgItem(m_hwnd, kPreview), BN_CLICKED, &MirrorPage::OnPreview);
  FillFrames(kFrameList);
}

// The clicked plane alone stays checked, whatever the buttons' own grouping does.
void MirrorPage::OnPlaneClicked(LPARAM button) {
  for (int id : {kXY, kYZ, kXZ})
    CheckDlgButton(m_hwnd, id, GetDlgItem(m_hwnd, id) == reinterpret_cast<HWND>(button) ? BST_CHECKED : BST_UNCHECKED);
  InputChanged();
}

int MirrorPage::CheckedPlane() const {
  for (int id : {kXY, kYZ, kXZ})
    if (IsDlgButtonChecked(m_hwnd, id) == BST_CHECKED) return id;
  return 0;
}

void MirrorPage::Mirror(int plane) const {
  ks::ComPtr<IKS_ReferenceFrame> frame = SelectedFrame(kFrameList);
  ForEachPart([&](IKS_Node& node) {
    // The last branch takes any value but kXY and kYZ, so callers must turn away 0 first, as Apply
    // and OnPreview do.
    if (plane == kXY) node.RelMirrorXY(frame.Get());
    else if (plane == kYZ) node.RelMirrorYZ(frame.Get());
    else node.RelMirrorXZ(frame.Get());
  });
}

bool MirrorPage::Apply() {
  const int plane = CheckedPlane();
  if (!plane) return false;
  Mirror(plane);
  Applied();
  return true;
}

void MirrorPage::OnPreview(LPARAM) {
  const int plane = CheckedPlane();
  if (!plane) return;
  Mirror(plane);
  Sleep(kPreviewMilliseconds);
  // Mirroring twice in the same plane gives the identity, so the same call takes the parts back.
  Mirror(plane);
}

void MirrorPage::Reset() {
  for (int id : {kXY, kYZ, kXZ}) CheckDlgButton(m_hwnd, id, BST_UNCHECKED);
  EnablePreview(false);
}

}  // namespace ksui
