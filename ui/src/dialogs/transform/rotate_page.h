// RotatePage: the part transform dialog's rotate mode (template 286): the
// axis X, Y or Z of the frame (radio buttons 235 to 237), the angle in
// degrees (207, -360..360, up-down control 224), the frame list (1001) and
// Preview (1000). Apply turns every part about the axis (RelRotate); each
// Apply adds its turn to the ones before.
#pragma once

#include "ui/src/dialogs/transform/transform_page.h"

namespace ksui {

class RotatePage final : public TransformPageDialog<RotatePage> {
 public:
  static constexpr UINT kTemplate = 286;
  static constexpr int kAxisButtons[3] = {235, 236, 237};
  static constexpr int kAngle = 207;
  static constexpr int kSpin = 224;
  static constexpr int kAngleLength = 7;
  static constexpr DWORD kPreviewMilliseconds = 900;

  explicit RotatePage(PartTransformDlg& owner) : TransformPageDialog(owner, kTemplate) {}

  void OnInitDialog() override;
  bool Apply() override;
  void Reset() override;
  void OnAxisClicked(LPARAM button);
  void OnPreview(LPARAM = 0);

 private:
  // The checked axis (0, 1, 2) and the angle; none when either is invalid.
  bool ReadInput(int& axis, double& angle) const;
  void Rotate(int axis, double angle) const;
};

}  // namespace ksui
