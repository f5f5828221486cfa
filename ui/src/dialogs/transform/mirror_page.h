// MirrorPage: the part transform dialog's mirror mode (template 175): the
// plane XY, YZ or XZ of the frame (radio buttons 1109 to 1111, none checked
// after a reset), the frame list (1001) and Preview (1000). Apply mirrors
// every part in the plane (RelMirrorXY, RelMirrorYZ, RelMirrorXZ).
#pragma once

#include "ui/src/dialogs/transform/transform_page.h"

namespace ksui {

class MirrorPage final : public TransformPageDialog<MirrorPage> {
 public:
  static constexpr UINT kTemplate = 175;
  static constexpr int kXY = 1109;
  static constexpr int kYZ = 1110;
  static constexpr int kXZ = 1111;
  static constexpr DWORD kPreviewMilliseconds = 1200;

  explicit MirrorPage(PartTransformDlg& owner) : TransformPageDialog(owner, kTemplate) {}

  void OnInitDialog() override;
  bool Apply() override;
  void Reset() override;
  void OnPlaneClicked(LPARAM button);
  void OnPreview(LPARAM = 0);

 private:
  // The checked plane's button, 0 for none.
  int CheckedPlane() const;
  void Mirror(int plane) const;
};

}  // namespace ksui
