// The IOrbis members that other work builds: until then each answers
// E_NOTIMPL, never a false success.
#include "viewer3d/src/control/orbis.h"

HRESULT Orbis::Reserved248() { return E_NOTIMPL; }
HRESULT Orbis::Reserved249() { return E_NOTIMPL; }
HRESULT Orbis::Reserved250() { return E_NOTIMPL; }
HRESULT Orbis::Reserved251() { return E_NOTIMPL; }
HRESULT Orbis::Reserved252() { return E_NOTIMPL; }
