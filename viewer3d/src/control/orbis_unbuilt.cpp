// The IOrbis members that other work builds: until then each answers
// E_NOTIMPL, never a false success.
#include "viewer3d/src/control/orbis.h"

HRESULT Orbis::NewScene() { return E_NOTIMPL; }
HRESULT Orbis::GetFirstImporter(LONG*) { return E_NOTIMPL; }
HRESULT Orbis::GetNextImporter(LONG*) { return E_NOTIMPL; }
HRESULT Orbis::NewView(LONG*) { return E_NOTIMPL; }
HRESULT Orbis::EnableDisplay(VARIANT_BOOL) { return E_NOTIMPL; }
HRESULT Orbis::GetXMLScene(IUnknown**) { return E_NOTIMPL; }
HRESULT Orbis::Refresh() { return E_NOTIMPL; }
HRESULT Orbis::SceneCreateMarkup(BSTR, IUnknown**) { return E_NOTIMPL; }
HRESULT Orbis::SceneInsertMarkup(IUnknown*) { return E_NOTIMPL; }
HRESULT Orbis::SceneSetXSectionPos(double, double, double) { return E_NOTIMPL; }
HRESULT Orbis::SceneSetXSectionDir(double, double, double) { return E_NOTIMPL; }
HRESULT Orbis::SceneFindMarkup(BSTR, IUnknown**) { return E_NOTIMPL; }
HRESULT Orbis::SceneClearMarkup(BSTR, LONG*) { return E_NOTIMPL; }
HRESULT Orbis::SceneEnableXSectionHandler(VARIANT_BOOL) { return E_NOTIMPL; }
HRESULT Orbis::SceneEnableXSection(VARIANT_BOOL) { return E_NOTIMPL; }
HRESULT Orbis::SceneEnableXSectionCapping(VARIANT_BOOL) { return E_NOTIMPL; }
HRESULT Orbis::SceneGetXSectionCapping(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT Orbis::SceneGetXSectionEnabled(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT Orbis::SceneCreateMarkupXML(BSTR, IUnknown**) { return E_NOTIMPL; }
HRESULT Orbis::PickingType(BSTR) { return E_NOTIMPL; }
HRESULT Orbis::SceneGetXSectionPos(IUnknown**) { return E_NOTIMPL; }
HRESULT Orbis::SceneGetXSectionDir(IUnknown**) { return E_NOTIMPL; }
HRESULT Orbis::SceneCheck2D(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT Orbis::SceneXSectionFlip() { return E_NOTIMPL; }
HRESULT Orbis::EnableTool(BSTR, VARIANT_BOOL, VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT Orbis::Open(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT Orbis::Rapidel(VARIANT_BOOL) { return E_NOTIMPL; }
HRESULT Orbis::IsRapidel(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT Orbis::SceneGetFirstMarkup(IUnknown**) { return E_NOTIMPL; }
HRESULT Orbis::SceneGetNextMarkup(IUnknown**) { return E_NOTIMPL; }
HRESULT Orbis::SceneGetMarkup(LONG, IUnknown**) { return E_NOTIMPL; }
HRESULT Orbis::SetUnit(LONG) { return E_NOTIMPL; }
HRESULT Orbis::SetUnitName(BSTR) { return E_NOTIMPL; }
HRESULT Orbis::GetUnit(LONG*) { return E_NOTIMPL; }
HRESULT Orbis::GetUnitName(BSTR*) { return E_NOTIMPL; }
HRESULT Orbis::SceneDeleteMarkup(LONG, LONG*) { return E_NOTIMPL; }
HRESULT Orbis::ReloadRegistrySettings() { return E_NOTIMPL; }
HRESULT Orbis::SaveRegistrySettings() { return E_NOTIMPL; }
HRESULT Orbis::CreateReferenceFrame(IKS_ReferenceFrame**) { return E_NOTIMPL; }
HRESULT Orbis::SceneGetXSectionLength(double*) { return E_NOTIMPL; }
HRESULT Orbis::SceneGetXSectionHandler(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT Orbis::SceneSetRelXSectionDir(double, double, double, IKS_ReferenceFrame*) { return E_NOTIMPL; }
HRESULT Orbis::SceneSetRelXSectionPos(double, double, double, IKS_ReferenceFrame*) { return E_NOTIMPL; }
HRESULT Orbis::SceneSaveXSectionEMF(BSTR, VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT Orbis::SceneShowXSectionProfile(VARIANT_BOOL) { return E_NOTIMPL; }
HRESULT Orbis::SceneGetXSectionProfileVisible(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT Orbis::SceneEnableXSectionPlaneDrawing(VARIANT_BOOL) { return E_NOTIMPL; }
HRESULT Orbis::SceneGetXSectionPlaneDrawing(VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT Orbis::put_WorkingFolder(BSTR) { return E_NOTIMPL; }
HRESULT Orbis::Reserved248() { return E_NOTIMPL; }
HRESULT Orbis::Reserved249() { return E_NOTIMPL; }
HRESULT Orbis::Reserved250() { return E_NOTIMPL; }
HRESULT Orbis::Reserved251() { return E_NOTIMPL; }
HRESULT Orbis::Reserved252() { return E_NOTIMPL; }
HRESULT Orbis::SceneSaveXSectionXML(BSTR, VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT Orbis::NewView2(BSTR, double, double, double, double, double, double, double, double, double, VARIANT_BOOL,
                        BSTR, BSTR, VARIANT_BOOL, VARIANT_BOOL, VARIANT_BOOL, LONG*) {
  return E_NOTIMPL;
}
