/*
 * Start looks its command id up in kLengthUnits, stores the matching name for the current user and
 * then activates the component, whether or not anything was stored.
 */
#include "components/viewer3d/src/commands/ks3_vc_scale.h"

#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "components/viewer3d/src/units/viewer_length_units.h"
#include "platform/base/wstr.h"
#include "platform/registry/registry.h"

namespace ksviewer {

const WCHAR* KS3_VC_Scale::UnitNameOf(int commandId) {
  for (const LengthUnit& unit : kLengthUnits)
    if (unit.scaleCommand == commandId) return unit.registryName;
  return nullptr;
}

bool KS3_VC_Scale::Start() {
  if (const WCHAR* name = UnitNameOf(GetCommandId())) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kUnitsKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
      // The size is in bytes and includes the terminating null: "Feet" gives (4 + 1) * 2 = 10.
      const DWORD bytes = static_cast<DWORD>((ks::WView(name).size() + 1) * sizeof(WCHAR));
      RegSetValueExW(key, kUnitsValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(name), bytes);
      RegCloseKey(key);
    }
  }
  // Comes after the write so that the reload finds the new unit.
  if (KS3_ViewerComponent* component = GetComponent()) component->OnActivate(true);
  return true;
}

}  // namespace ksviewer
