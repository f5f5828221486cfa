/*
 * Stores a window's placement as one binary registry value and puts it back on the window.
 */
#include "utility/ui/vel_window_placement.h"

#include "utility/vel_reg_key.h"

namespace {
constexpr const WCHAR* kValue = u"WindowPlacement";
}  // namespace

bool VelWindowPlacement::Save(HKEY root, const WCHAR* path) {
  VelRegKey key;
  if (!key.CreateRoot(root, path, KEY_READ | KEY_WRITE)) return false;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (m_window.GetPlacement(placement)) return key.SetBinary(kValue, &placement, sizeof placement);
  // With no placement to store, the old value goes too, so a later Load does not bring back an
  // outdated one.
  key.DeleteValue(kValue);
  return false;
}

bool VelWindowPlacement::Load(HKEY root, const WCHAR* path) {
  VelRegKey key;
  if (!key.CreateRoot(root, path, KEY_READ)) return false;
  WINDOWPLACEMENT placement{};
  DWORD read = 0;
  // Both the stored size and the record's own length field must match, so data of another layout
  // is not applied.
  if (!key.QueryBinary(kValue, &placement, sizeof placement, &read) || read != sizeof placement ||
      placement.length != sizeof placement)
    return false;
  return m_window.SetPlacement(placement);
}
