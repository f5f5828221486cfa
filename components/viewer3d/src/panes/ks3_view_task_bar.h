// KS3_ViewTaskBar: the strip over the top of the 3D view that shows the
// running view command's prompt, a button that stops it and a box that
// repeats it after each completed markup (dialog 103 of the language
// module, a child of the control's window).
//
//   KS3_ViewTaskBar bar(component, controlWindow);
//   bar.Create();
//   bar.SetPrompt(u"Pick a part.");
//   bar.ShowTaskBar(true);        // at (0, 29), then laid out across the view
//
// Showing and hiding go through AnimateWindow (a 200 ms slide in from the
// top, a 200 ms hide), which the window layer shows and hides at once.
#pragma once

#include "components/viewer3d/src/panes/view_pane_dialog.h"
#include "platform/base/wstr.h"

namespace ksviewer {

class KS3_ViewerComponent;

class KS3_ViewTaskBar final : public ViewPaneDialog<KS3_ViewTaskBar> {
 public:
  static constexpr UINT kTemplate = 103;
  static constexpr int kStop = 1102;
  static constexpr int kPrompt = 1103;
  static constexpr int kRepeat = 1104;
  static constexpr int kTop = 29;
  static constexpr int kHeight = 23;
  static constexpr DWORD kAnimation = 200;

  KS3_ViewTaskBar(KS3_ViewerComponent* component, HWND parent);

  bool Create() { return CreateModeless(); }
  void SetPrompt(const ks::wstring& text);
  ks::wstring GetPrompt() const;
  void ShowTaskBar(bool show);
  bool IsRepeatChecked() const;

  void OnInitDialog() override;
  void OnStop(LPARAM);
  void OnRepeat(LPARAM);

 protected:
  void LayOutPane(int parentWidth) override;

 private:
  KS3_ViewerComponent* m_component;
};

}  // namespace ksviewer
