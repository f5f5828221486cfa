// The automation members that read the persistent settings again or write
// them: the full settings (IOrbis) and the basic ones (IKS_OrbisPrivate).
// Each does nothing until the control is initialised.
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/settings/orbis_settings_key.h"

HRESULT Orbis::ReloadRegistrySettings() {
  if (!IsInitialized()) return S_OK;
  ReadSettings(orbis3d::kOrbisSettingsKeyPath);
  ApplyDisplaySettings();
  Redraw(true, 0);
  return S_OK;
}

HRESULT Orbis::SaveRegistrySettings() {
  if (IsInitialized()) SaveSettings(orbis3d::kOrbisSettingsKeyPath);
  return S_OK;
}

HRESULT Orbis::SaveBasicSettings() {
  if (IsInitialized()) SaveBasicSettings(orbis3d::kOrbisSettingsKeyPath);
  return S_OK;
}

HRESULT Orbis::ReloadBasicSettings() {
  if (!IsInitialized()) return S_OK;
  ReadBasicSettings(orbis3d::kOrbisSettingsKeyPath);
  ApplyDisplaySettings();
  Redraw(true, 0);
  return S_OK;
}
