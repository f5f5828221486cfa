// The IOrbis members that other work builds: until then each answers
// E_NOTIMPL, never a false success.
#include "viewer3d/src/control/orbis.h"

HRESULT Orbis::SceneSetXSectionPos(double, double, double) { return E_NOTIMPL; }
HRESULT Orbis::SceneSetXSectionDir(double, double, double) { return E_NOTIMPL; }
HRESULT Orbis::SceneEnableXSectionHandler(VARIANT_BOOL) { return E_NOTIMPL; }
HRESULT Orbis::SceneEnableXSection(VARIANT_BOOL) { return E_NOTIMPL; }
HRESULT Orbis::SceneEnableXSectionCapping(VARIANT_BOOL) { return E_NOTIMPL; }
HRESULT Orbis::SceneGetXSectionCapping(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT Orbis::SceneGetXSectionEnabled(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT Orbis::SceneGetXSectionPos(IUnknown**) { return E_NOTIMPL; }
HRESULT Orbis::SceneGetXSectionDir(IUnknown**) { return E_NOTIMPL; }
HRESULT Orbis::SceneCheck2D(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT Orbis::SceneXSectionFlip() { return E_NOTIMPL; }
HRESULT Orbis::SceneGetXSectionLength(double*) { return E_NOTIMPL; }
HRESULT Orbis::SceneGetXSectionHandler(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT Orbis::SceneSetRelXSectionDir(double, double, double, IKS_ReferenceFrame*) { return E_NOTIMPL; }
HRESULT Orbis::SceneSetRelXSectionPos(double, double, double, IKS_ReferenceFrame*) { return E_NOTIMPL; }
HRESULT Orbis::SceneSaveXSectionEMF(BSTR, VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT Orbis::SceneShowXSectionProfile(VARIANT_BOOL) { return E_NOTIMPL; }
HRESULT Orbis::SceneGetXSectionProfileVisible(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT Orbis::SceneEnableXSectionPlaneDrawing(VARIANT_BOOL) { return E_NOTIMPL; }
HRESULT Orbis::SceneGetXSectionPlaneDrawing(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT Orbis::Reserved248() { return E_NOTIMPL; }
HRESULT Orbis::Reserved249() { return E_NOTIMPL; }
HRESULT Orbis::Reserved250() { return E_NOTIMPL; }
HRESULT Orbis::Reserved251() { return E_NOTIMPL; }
HRESULT Orbis::Reserved252() { return E_NOTIMPL; }
HRESULT Orbis::SceneSaveXSectionXML(BSTR, VARIANT_BOOL*) { return E_NOTIMPL; }
