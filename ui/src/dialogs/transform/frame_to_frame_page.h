// FrameToFramePage: the part transform dialog's frame-to-frame mode
// (template 176): every part is carried from a source frame (list 1102) to
// a destination frame (list 1002); either may be picked in the 3D view
// (push-like buttons 1107 and 1108 arm the pick). Choosing another frame
// after an Apply makes the movement so far permanent.
#pragma once

#include "ui/src/dialogs/transform/transform_page.h"

namespace ksui {

class FrameToFramePage final : public TransformPageDialog<FrameToFramePage> {
 public:
  static constexpr UINT kTemplate = 176;
  static constexpr int kSourceList = 1102;
  static constexpr int kDestinationList = 1002;
  static constexpr int kPickSource = 1107;
  static constexpr int kPickDestination = 1108;
  static constexpr DWORD kPreviewMilliseconds = 1100;
  enum Target : int { kNone = 0, kSource = 1, kDestination = 2 };

  explicit FrameToFramePage(PartTransformDlg& owner) : TransformPageDialog(owner, kTemplate) {}

  void OnInitDialog() override;
  bool Apply() override;
  void Reset() override;
  void OnFramePicked(LONG frameId) override;

  void OnSourceChanged(LPARAM = 0);
  void OnDestinationChanged(LPARAM = 0);
  void OnPickSource(LPARAM = 0);
  void OnPickDestination(LPARAM = 0);
  void OnPreview(LPARAM = 0);

  Target PickTarget() const { return m_target; }

 private:
  // Accepts a list's new frame: Apply and Preview on, the movement so far
  // committed when Reset is on.
  void Accept(int list, LONG& accepted);
  void Carry(IKS_ReferenceFrame* from, IKS_ReferenceFrame* to) const;

  Target m_target = kNone;
  LONG m_source = 0;
  LONG m_destination = 0;
};

}  // namespace ksui
