// KS3_CommandBarsModel: the automation model of the main program with the
// frame's command bars and the splash window (the rest of the model is the
// empty one of automation_model.h).
//
//   KS3_App app(instance, commandLine, SW_SHOW, std::make_unique<KS3_CommandBarsModel>());
//   KSCommandBars* bars = CommandBarsOf(&app);     // ks_command_bars.h
//
// CreateCommandBars raises VelError with text 1027 (the COM error's
// message filled in) when the bars cannot be made; the top offset is the
// top of the area the bars leave free, 0 without them.
#pragma once

#include <memory>

#include "app/src/shell/automation_model.h"
#include "platform/com/comptr.h"

namespace kestrane {

class KSCommandBars;
class KS3_AboutWindow;

class KS3_CommandBarsModel : public KS3_AutomationModel {
 public:
  KS3_CommandBarsModel();
  ~KS3_CommandBarsModel() override;

  void CreateSplash(KS3_App& app, HWND frame) override;
  void SetSplashText(const WCHAR* text) override;
  HWND SplashWindow() const override;
  void DestroySplash() override;

  void CreateCommandBars(KS3_App& app) override;
  void ReleaseCommandBars() override;
  int CommandBarsTopOffset() const override;

  // No reference added; null without command bars.
  KSCommandBars* GetCommandBars() const { return m_commandBars.Get(); }

 private:
  ks::ComPtr<KSCommandBars> m_commandBars;
  std::unique_ptr<KS3_AboutWindow> m_splash;
};

}  // namespace kestrane
