/*
 * Saves and restores a dialog's placement by opening the host application's registry key, handing
 * it to VelWindowPlacement and closing it again.
 */
#include "ui/src/helpers/dialog_placement.h"

#include "ui/src/settings/ksui_settings.h"
#include "utility/ui/vel_window_placement.h"
#include "utility/vel_app_management.h"

namespace ksui {
namespace {

// Runs `use` on the host application's key, when there is one.
template <typename Use>
void WithApplicationKey(Use use) {
  const ks::wstring& application = KsuiSettings::GetInstance().GetApplicationKey();
  if (application.empty()) return;
  VelAppManagement apps;
  // If the key can't be opened, the save or restore is silently skipped.
  if (!apps.OpenApplication(application.c_str(), HKEY_CURRENT_USER, KEY_ALL_ACCESS)) return;
  // The handle is meant for use during this call only, since the application is closed right after
  // it.
  use(apps.ApplicationKey().Handle());
  apps.CloseApplication();
}

}  // namespace

void SaveDialogPlacement(VelWinBase& dialog, const WCHAR* path) {
  WithApplicationKey([&](HKEY key) { VelWindowPlacement::Save(dialog, key, path); });
}

void RestoreDialogPlacement(VelWinBase& dialog, const WCHAR* path) {
  WithApplicationKey([&](HKEY key) { VelWindowPlacement::Load(dialog, key, path); });
}

}  // namespace ksui
