// A library that reports version 2.5 through its DllGetVersion, for the
// version query's test.
#include "platform/base/export.h"
#include "platform/ui/common_controls.h"

KS_EXPORT HRESULT DllGetVersion(DLLVERSIONINFO* info) {
  if (!info || info->cbSize != sizeof(DLLVERSIONINFO)) return E_INVALIDARG;
  info->dwMajorVersion = 2;
  info->dwMinorVersion = 5;
  return S_OK;
}
