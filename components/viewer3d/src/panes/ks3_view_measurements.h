// KS3_ViewMeasurements: the pane over the top edge of the 3D view that
// shows the text of the last measurement (dialog 378 of the language
// module, a child of the control's window), with a button that copies the
// text and one that closes the pane. The component hands it the text of
// each markup a view command completes and shows it; only the close button
// hides it.
//
//   KS3_ViewMeasurements pane(component, controlWindow);
//   pane.Create();                 // the static shows "X: 0.000 Y: 0.000 Z: 0.000"
//   pane.SetText(u"D=10.00 mm");   // nothing on screen yet
//   pane.ShowPane(true);           // the text shown, the pane at the top
//
// The copy puts the text on the clipboard as CF_TEXT in the Western code
// page (characters outside it become '?').
#pragma once

#include "components/viewer3d/src/panes/view_pane_dialog.h"
#include "platform/base/wstr.h"

namespace ksviewer {

class KS3_ViewerComponent;

class KS3_ViewMeasurements final : public ViewPaneDialog<KS3_ViewMeasurements> {
 public:
  static constexpr UINT kTemplate = 378;
  // The template's unnamed static (IDC_STATIC as its 16-bit id).
  static constexpr int kText = 0xFFFF;
  static constexpr int kCopy = 1102;
  static constexpr int kClose = 1107;
  static constexpr int kTop = 23;
  static constexpr DWORD kAnimation = 200;
  static constexpr UINT kCoordinateTexts[3] = {125, 126, 127};

  KS3_ViewMeasurements(KS3_ViewerComponent* component, HWND parent);

  bool Create() { return CreateModeless(); }
  void SetText(const WCHAR* text);
  const ks::wstring& GetText() const { return m_text; }
  // What the pane's static shows.
  ks::wstring GetShownText() const;
  void ShowPane(bool show);
  // The text on the clipboard as CF_TEXT; nothing when it cannot be opened.
  void CopyText();

  void OnInitDialog() override;
  void OnCopy(LPARAM) { CopyText(); }
  void OnCloseButton(LPARAM);

 protected:
  void LayOutPane(int parentWidth) override;

 private:
  double m_x = 0, m_y = 0, m_z = 0;
  ks::wstring m_text;
};

}  // namespace ksviewer
