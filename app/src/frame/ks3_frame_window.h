// KS3_FrameWindow: the main program's top-level window. It holds the
// command bars and the component tabs, keeps its placement per user
// (HKCU Software\Orvane\InstallApps\Kestrane Professional\Workspace\MainFrame,
// "WindowPlacement"), imports the files dropped on it through the document
// component and turns closing into the verb "Close" for the components.
//
// Its placement is restored when it is made, unless Shift is held (hosted
// by the reader control it is maximized instead); it is never smaller than
// 800 x 400. Destroying it saves the placement and ends the message loop.
#pragma once

#include "platform/ui/window_types.h"
#include "utility/ui/vel_control_container.h"
#include "utility/ui/vel_frame_window.h"

namespace kestrane {

class KS3_App;

class KS3_FrameWindow final : public VelFrameWindow, public VelControlContainer<KS3_FrameWindow> {
 public:
  static constexpr int kMinWidth = 800;
  static constexpr int kMinHeight = 400;
  static constexpr const WCHAR* kPlacementKey =
      u"Software\\Orvane\\InstallApps\\Kestrane Professional\\Workspace\\MainFrame";

  explicit KS3_FrameWindow(KS3_App* app);
  ~KS3_FrameWindow() override;

  void OnGetMinMaxInfo(MINMAXINFO* info) override;
  // Each dropped local file goes to the document component's "Import".
  void OnDropFiles(HDROP drop) override;
  void OnDestroy() override;
  bool OnClose() override;
  bool OnQueryEndSession() override;
  void OnSize() override;
  void OnMove() override { LayoutClient(); }
  void OnNotify(HWND from, int code, LPARAM data) override;

  void SavePlacement();

 private:
  void RestorePlacement();

  KS3_App* m_app;
};

}  // namespace kestrane
