// The container's close request: the settings are written to the registry
// first, so that a close that fails still keeps them; then the standard
// close of the in-place control with the given save option.
#include "viewer3d/src/control/orbis.h"

HRESULT Orbis::Close(DWORD saveOption) {
  SaveRegistrySettings();
  return ks::ActiveXControl::Close(saveOption);
}
