// KS3_AutomationObjectsModel: the main program's automation model with its
// automation objects: the command bars and splash of KS3_CommandBarsModel,
// and the Application and Components objects (ks_application.h,
// ks_components.h), made while the application object is built and bound
// to it; the Application object's connected sinks hear the application's
// events.
//
//   KS3_App app(instance, commandLine, SW_SHOW, std::make_unique<KS3_AutomationObjectsModel>());
//   IDispatch* root = app.GetApplicationDispatch();   // no reference added
#pragma once

#include <vector>

#include "app/src/commandbars/ks3_command_bars_model.h"
#include "platform/com/comptr.h"

namespace kestrane {

class KSApplication;
class KSComponents;

class KS3_AutomationObjectsModel : public KS3_CommandBarsModel {
 public:
  KS3_AutomationObjectsModel();
  ~KS3_AutomationObjectsModel() override;

  void CreateAutomationObjects(KS3_App& app) override;
  void ReleaseAutomationObjects() override;
  IDispatch* ApplicationDispatch() const override;
  IDispatch* ComponentsDispatch() const override;
  const std::vector<ks::ComPtr<IDispatch>>& ApplicationEventSinks() const override;
  void EventsFiring(bool started) const override;

 private:
  // The Application object of each firing under way, held until it ends.
  mutable std::vector<ks::ComPtr<KSApplication>> m_firing;
  ks::ComPtr<KSApplication> m_application;
  ks::ComPtr<KSComponents> m_components;
};

}  // namespace kestrane
