// MovePage: the part transform dialog's move mode (template 287): the
// vector x, y, z (210 to 212, in the control's unit, up-down controls 687
// to 689 stepping them by one), the frame list (1001) the vector is given
// in, Preview (1000). Apply moves every part by the vector times the
// dialog's unit scale (RelTranslate); a zero vector or a field that holds
// no number within -1e18..1e18 moves nothing.
#pragma once

#include "ui/src/dialogs/transform/transform_page.h"

namespace ksui {

class MovePage final : public TransformPageDialog<MovePage> {
 public:
  static constexpr UINT kTemplate = 287;
  static constexpr int kFields[3] = {210, 211, 212};
  static constexpr int kSpins[3] = {687, 688, 689};
  static constexpr int kUnitLabels[3] = {230, 231, 232};
  static constexpr int kFieldLength = 10;
  static constexpr DWORD kPreviewMilliseconds = 900;

  explicit MovePage(PartTransformDlg& owner) : TransformPageDialog(owner, kTemplate) {}

  void OnInitDialog() override;
  bool Apply() override;
  void Reset() override;
  bool Activate() override;

  void OnStep(LPARAM data);
  void OnFirstFieldChanged(LPARAM = 0);
  void OnPreview(LPARAM = 0);

 private:
  // The three fields, x to y to z, the first invalid one warned about.
  bool ReadVector(double vector[3]);
  void Translate(double x, double y, double z) const;

  // The value each axis last held, which a step starts from.
  double m_stored[3] = {0, 0, 0};
};

}  // namespace ksui
