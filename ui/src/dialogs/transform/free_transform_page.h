// FreeTransformPage: the part transform dialog's free mode (template 174):
// the control's manipulator ("RotoTranslate") bound to the one part and to
// the frame of the list (1001, or picked with the push-like button 1104);
// each movement the control reports is logged in 1106 ("%s %4.3f degree"
// for a rotation, else "%s %4.3f UNIT") and turns Reset on. Apply only
// turns Apply off: the part has moved already.
#pragma once

#include "ui/src/dialogs/transform/transform_page.h"

namespace ksui {

class FreeTransformPage final : public TransformPageDialog<FreeTransformPage> {
 public:
  static constexpr UINT kTemplate = 174;
  static constexpr int kPickFrame = 1104;
  static constexpr int kLog = 1106;
  static constexpr int kUnitLabel = 1108;
  static constexpr size_t kLogLineLength = 255;

  explicit FreeTransformPage(PartTransformDlg& owner) : TransformPageDialog(owner, kTemplate) {}

  void OnInitDialog() override;
  bool Apply() override;
  void Reset() override;
  void Deactivate(bool closing) override;
  void OnFramePicked(LONG frameId) override;
  void OnPartTransformed(LONG partId, BSTR movement, float value) override;

  void OnFrameChanged(LPARAM = 0);
  void OnPickFrame(LPARAM = 0);

  LONG AcceptedFrame() const { return m_frame; }

 private:
  ks::wstring UnitName() const;

  LONG m_frame = 0;
};

}  // namespace ksui
