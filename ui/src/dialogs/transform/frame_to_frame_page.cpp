/*
 * Carries the dialog's parts from one chosen frame to another. A choice made in a list or picked
 * in the view goes through Accept, which remembers the accepted id and readies Apply and Preview;
 * Apply and the preview then read the lists themselves. Picking runs in two stages: a button arms
 * m_target, and the dialog later hands the picked id to OnFramePicked.
 */
#include "ui/src/dialogs/transform/frame_to_frame_page.h"

#include "platform/base/wintime.h"
#include "platform/com/bstr.h"
#include "platform/ui/button_styles.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace ksui {

void FrameToFramePage::OnInitDialog() {
  FillFrames(kSourceList);
  FillFrames(kDestinationList);
  AddControl(GetDlgItem(m_hwnd, kSourceList), CBN_SELCHANGE, &FrameToFramePage::OnSourceChanged);
  AddControl(GetDlgItem(m_hwnd, kDestinationList), CBN_SELCHANGE, &FrameToFramePage::OnDestinationChanged);
  AddControl(GetDlgItem(m_hwnd, kPickSource), BN_CLICKED, &FrameToFramePage::OnPickSource);
  AddControl(GetDlgItem(m_hwnd, kPickDestination), BN_CLICKED, &FrameToFramePage::OnPickDestination);
  AddControl(GetDlgItem(m_hwnd, kSourceList), CBN_SETFOCUS, &FrameToFramePage::Announce);
  AddControl(GetDlgItem(m_hwnd, kDestinationList), CBN_KILLFOCUS, &FrameToFramePage::Announce);
  AddControl(GetDlgItem(m_hwnd, kPreview), BN_CLICKED, &FrameToFramePage::OnPreview);
}

// Choosing the frame already accepted does nothing: with 7 accepted, choosing 7 again returns
// early, while 9 is stored and turns Apply on.
void FrameToFramePage::Accept(int list, LONG& accepted) {
  const std::optional<LONG> id = SelectedFrameId(GetDlgItem(m_hwnd, list));
  if (!id || *id == accepted) return;
  accepted = *id;
  m_owner.SetApply(true);
  EnablePreview(true);
  // Commit clears only the dialog's apply flag, not the button, so Apply stays clickable for the
  // new frame after the earlier movement is committed.
  if (m_owner.ResetFlag()) m_owner.Commit();
}

void FrameToFramePage::OnSourceChanged(LPARAM) { Accept(kSourceList, m_source); }

void FrameToFramePage::OnDestinationChanged(LPARAM) { Accept(kDestinationList, m_destination); }

void FrameToFramePage::OnPickSource(LPARAM) {
  if (m_owner.Viewer()) m_owner.Viewer()->PickingType(ks::Bstr(u"REFERENCEFRAME").Get());
  // SetPicking(true) only raises the flag; the kind of object to pick has to be set on the viewer
  // separately, as above.
  m_owner.SetPicking(true);
  m_target = kSource;
}

void FrameToFramePage::OnPickDestination(LPARAM) {
  if (m_owner.Viewer()) m_owner.Viewer()->PickingType(ks::Bstr(u"REFERENCEFRAME").Get());
  m_owner.SetPicking(true);
  m_target = kDestination;
}

// A right click (no pick armed) selects nothing.
void FrameToFramePage::OnFramePicked(LONG frameId) {
  m_owner.SetPicking(false);
  if (FrameIndex(GetDlgItem(m_hwnd, kSourceList), frameId) < 0) return;
  if (m_target == kSource) {
    SelectFrameId(GetDlgItem(m_hwnd, kSourceList), frameId);
    CheckDlgButton(m_hwnd, kPickSource, BST_UNCHECKED);
    // Selecting by code sends no CBN_SELCHANGE, so the handler is called directly.
    OnSourceChanged();
  } else if (m_target == kDestination) {
    SelectFrameId(GetDlgItem(m_hwnd, kDestinationList), frameId);
    CheckDlgButton(m_hwnd, kPickDestination, BST_UNCHECKED);
    OnDestinationChanged();
  }
  m_target = kNone;
}

void FrameToFramePage::Carry(IKS_ReferenceFrame* from, IKS_ReferenceFrame* to) const {
  ForEachPart([&](IKS_Node& node) { node.FrameToFrameTransform(from, to); });
}

bool FrameToFramePage::Apply() {
  ks::ComPtr<IKS_ReferenceFrame> source = SelectedFrame(kSourceList);
  ks::ComPtr<IKS_ReferenceFrame> destination = SelectedFrame(kDestinationList);
  // Two lists without a selection compare equal too, as empty optionals do, so nothing is carried
  // then.
  if (SelectedFrameId(GetDlgItem(m_hwnd, kSourceList)) == SelectedFrameId(GetDlgItem(m_hwnd, kDestinationList)))
    return false;
  Carry(source.Get(), destination.Get());
  Applied();
  return true;
}

void FrameToFramePage::OnPreview(LPARAM) {
  if (SelectedFrameId(GetDlgItem(m_hwnd, kSourceList)) == SelectedFrameId(GetDlgItem(m_hwnd, kDestinationList)))
    return;
  ks::ComPtr<IKS_ReferenceFrame> source = SelectedFrame(kSourceList);
  ks::ComPtr<IKS_ReferenceFrame> destination = SelectedFrame(kDestinationList);
  Carry(source.Get(), destination.Get());
  ForEachPart([](IKS_Node& node) { node.CommitTransformation(); });
  Sleep(kPreviewMilliseconds);
  // The way back swaps the frames, and both moves are committed. Sleep blocks this thread for 1100
  // ms, so the dialog handles no input in between.
  Carry(destination.Get(), source.Get());
  ForEachPart([](IKS_Node& node) { node.CommitTransformation(); });
}

void FrameToFramePage::Reset() {
  SendDlgItemMessageW(m_hwnd, kSourceList, CB_SETCURSEL, 0, 0);
  SendDlgItemMessageW(m_hwnd, kDestinationList, CB_SETCURSEL, 0, 0);
  m_target = kNone;
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the accepted ids are cleared by hand.
  m_source = 0;
  m_destination = 0;
  EnablePreview(false);
}

}  // namespace ksui
