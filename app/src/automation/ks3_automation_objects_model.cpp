/*
 * Owns the Application and Components objects and lends them out as IDispatch pointers without
 * adding a reference. Creation makes both before binding either, and release unbinds both before
 * dropping them. Firings form a stack that keeps each Application object alive until its own
 * firing ends.
 */
#include "app/src/automation/ks3_automation_objects_model.h"

#include "app/src/automation/ks_application.h"
#include "app/src/automation/ks_components.h"

namespace kestrane {

KS3_AutomationObjectsModel::KS3_AutomationObjectsModel() = default;

KS3_AutomationObjectsModel::~KS3_AutomationObjectsModel() { ReleaseAutomationObjects(); }

void KS3_AutomationObjectsModel::CreateAutomationObjects(KS3_App& app) {
  m_application = ks::MakeComObject<KSApplication>();
  m_components = ks::MakeComObject<KSComponents>();
  m_application->Bind(&app);
  m_components->Bind(&app);
}

void KS3_AutomationObjectsModel::ReleaseAutomationObjects() {
  // A script may still hold them: they answer E_FAIL from now on.
  if (m_application) m_application->Unbind();
  if (m_components) m_components->Unbind();
  m_application = nullptr;
  m_components = nullptr;
}

IDispatch* KS3_AutomationObjectsModel::ApplicationDispatch() const {
  return m_application ? static_cast<IKSApplication*>(m_application.Get()) : nullptr;
}

IDispatch* KS3_AutomationObjectsModel::ComponentsDispatch() const {
  return m_components ? static_cast<IKSComponents*>(m_components.Get()) : nullptr;
}

void KS3_AutomationObjectsModel::EventsFiring(bool started) const {
  // A null entry is pushed when there is no Application object, so that starts and ends stay
  // paired.
  if (started) {
    m_firing.push_back(m_application);
    if (m_application) m_application->EventsFiring(true);
    return;
  }
  if (m_firing.empty()) return;
  // The end goes to the object that heard the start, even if m_application was released meanwhile.
  // Popping first keeps the stack right if letting sinks go leads back here.
  const ks::ComPtr<KSApplication> held = std::move(m_firing.back());
  m_firing.pop_back();
  if (held) held->EventsFiring(false);
}

const std::vector<ks::ComPtr<IDispatch>>& KS3_AutomationObjectsModel::ApplicationEventSinks() const {
  return m_application ? m_application->Sinks() : KS3_AutomationModel::ApplicationEventSinks();
}

}  // namespace kestrane
