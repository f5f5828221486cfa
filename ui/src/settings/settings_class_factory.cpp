/*
 * Answers COM creation requests with interfaces of the one shared settings object, so clients see
 * each other's changes, and passes server locks on to the module's count.
 */
#include "ui/src/settings/settings_class_factory.h"

#include "platform/com/com_guard.h"
#include "platform/com/module.h"
#include "ui/src/settings/ksui_settings.h"

namespace ksui {

HRESULT SettingsClassFactory::GetClassObject(REFIID riid, void** ppv) {
  return ks::CreateComObject<SettingsClassFactory>(riid, ppv);
}

HRESULT SettingsClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  // Uses Make, not GetInstance, so creating the object does not touch the command window.
  return ks::Guarded([&] { return KsuiSettings::Make().QueryInterface(riid, ppv); });
}

HRESULT SettingsClassFactory::LockServer(BOOL lock) {
  if (lock)
    ks::ComModule::Instance().Lock();
  else
    ks::ComModule::Instance().Unlock();
  return S_OK;
}

}  // namespace ksui
