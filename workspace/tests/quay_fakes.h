// Fakes of what the 3D document kind drives (a 3D space, the 3D control
// with its private interface, annotation planes, the importer
// application): every member answers E_NOTIMPL until a test's subclass
// overrides it.
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdkapp/iks_app.h"
#include "pmi/iks_pmi.h"
#include "testing/fake_unknown.h"
#include "viewer3d/iks_orbis_private.h"
#include "viewer3d/iorbis.h"

namespace atelier3d_test {

using ks::testing::FakeUnknown;
using ks::testing::NoDispatch;

class FakeSpaceBase : public FakeUnknown<NoDispatch<IKS_3DSpace>, NoDispatch<IKS_3DSpacePrivate>> {
 public:
  HRESULT STDMETHODCALLTYPE get_Renderables(IKS_Renderables**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_UnitMeasureMultiplier(double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_UnitMeasureMultiplier(double) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Markups(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Markups(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AnnotationPlanes(IKS_AnnotationPlanes**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AnnotationPlanes(IKS_AnnotationPlanes*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AnnotationPlanesStayOnTop(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AnnotationPlanesStayOnTop(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AnnotationsStayOnTop(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AnnotationsStayOnTop(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AnnotationPlanesAngleFading(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AnnotationPlanesAngleFading(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AnnotationsAngleFading(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AnnotationsAngleFading(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AnnotationsAutoRotate(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AnnotationsAutoRotate(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AnnotationPlanesColor(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AnnotationPlanesColor(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AnnotationsColor(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AnnotationsColor(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPMIMSXMLFragment(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPMITxtXMLFragment(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddPMIFromMSXML(IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAnnotationFromID(LONG, IKS_Annotation**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAnnotationPlaneFromID(LONG, IKS_AnnotationPlane**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeselectAllPMI() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SelectAnnotationPlane(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SelectAnnotation(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SelectAssociatedAnnotations(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPMIBoundingLimits(double*, double*, double*, double*, double*, double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReleaseRenderables() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SG(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateSceneGraph(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReleaseSceneGraph() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReleaseAnnotations() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SavePMIBinaries(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LoadPMIBinaries(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RenderPMI(_KS_PointStruct, _KS_PointStruct, IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddCoordinateSystem(BSTR, _KS_PointStruct, _KS_PointStruct, _KS_PointStruct) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddCoordinateSystemsToScene(IUnknown*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LoadPMIBinariesFromStorage(IStorage*, BSTR) override { return E_NOTIMPL; }
};

class FakeOrbisPrivateBase : public FakeUnknown<NoDispatch<IOrbis>, IKS_OrbisPrivate> {
 public:
  HRESULT STDMETHODCALLTYPE NewScene() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFirstImporter(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNextImporter(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFirstViewport(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNextViewport(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE New4ViewsViewport(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE New2ViewsHorizViewport(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE New2ViewsVertViewport(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE New31ViewsViewport(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddMenuCommand(BSTR, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NewView(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MenuCommandChange(LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MenuEnable(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnableDisplay(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetXMLScene(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Refresh() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ImporterGetFirstExtension(LONG, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ImporterGetNextExtension(LONG, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ImporterGetName(LONG, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneGetRootNode(IKS_Node**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneImportFile(BSTR, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneImportAssembly(BSTR, IUnknown*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneImportTypedAsAssembly(BSTR, LONG, IUnknown*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneGetNode(BSTR, IKS_Node**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneImportFileTyped(BSTR, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneCreateMarkup(BSTR, IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneInsertMarkup(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneSetXSectionPos(double, double, double) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneSetXSectionDir(double, double, double) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneFindMarkup(BSTR, IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneClearMarkup(BSTR, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneEnableXSectionHandler(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneEnableXSection(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneEnableXSectionCapping(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneGetXSectionCapping(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneGetXSectionEnabled(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneCreateMarkupXML(BSTR, IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NodeDelete(LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewDeleteAll() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewDelete(LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewSetTargetPoint(LONG, double, double, double, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewApply(LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewSetEyePoint(LONG, double, double, double, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewSetVuvDir(LONG, double, double, double, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewGetFirst(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewGetNext(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewGetEyePoint(LONG, IKS_Point**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewGetVuvDir(LONG, IKS_Point**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewGetTargetPoint(LONG, IKS_Point**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewSetPerspective(LONG, VARIANT_BOOL, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewGetPerspective(LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewZoomFit(LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewGetName(LONG, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewGetID(BSTR, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewGetPrev(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PickingType(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PickGetPoint(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PickGetNode(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PickGetEdge(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PickGetAttachedEdge(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewportDeleteAll(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewportActive(LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewportSetView(LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewportGetView(LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewportSetLock(LONG, VARIANT_BOOL, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewportGetLock(LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneSaveAs(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneGetXSectionPos(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneGetXSectionDir(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneCheck2D(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneXSectionFlip() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetBuild(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_BorderWidth(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_BorderWidth(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ModelName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_ModelName(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ReferenceFrame(SHORT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_ReferenceFrame(SHORT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_BackgroundColor(OLE_COLOR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_BackgroundColor(OLE_COLOR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_BackgroundSmooth(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_BackgroundSmooth(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ViewportActiveBorder(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_ViewportActiveBorder(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_src(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_src(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_RGBBackgroundColor(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_RGBBackgroundColor(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_DisplayMessages(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_DisplayMessages(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_DisplayInfo(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_DisplayInfo(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Background(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Background(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SpinX(double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_SpinX(double) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SpinY(double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_SpinY(double) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SpinZ(double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_SpinZ(double) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AnimateTransitions(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AnimateTransitions(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_DisplayRuler(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_DisplayRuler(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_DisplayGrid(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_DisplayGrid(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_EnableRulerMenu(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_EnableRulerMenu(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SceneExtentX(double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SceneExtentY(double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SceneExtentZ(double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SceneCenterX(double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SceneCenterY(double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SceneCenterZ(double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_WireFrameAntiAliasing(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_WireFrameAntiAliasing(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ZoomFit(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_ZoomFit(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMouseFunction(BSTR, BSTR, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMouseAction(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UseShortMenu(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnableTool(BSTR, VARIANT_BOOL, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Style(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Style(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewSetAsStart(LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewSetName(LONG, BSTR, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewGetStart(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Open(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewMove(LONG, BSTR, double, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewGetXML(LONG, IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewGetXMLText(LONG, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NewViewXML(IUnknown*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NewViewXMLText(BSTR, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewFocusOnPoint(LONG, IUnknown*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewFocusOnPart(LONG, IUnknown*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewZoomWindow(LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneEMailTo(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneGetNodeFromID(LONG, IKS_Node**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneGetNodeFromUserID(BSTR, IKS_Node**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PickGetMarkup(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ScenePrint(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PickGetStraightEdge(IUnknown**, IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PickGetArc(IUnknown**, IUnknown**, IUnknown**, IUnknown**, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Rapidel(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IsRapidel(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Stop() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneGetFirstMarkup(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneGetNextMarkup(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneGetMarkup(LONG, IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetUnit(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetUnitName(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUnit(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUnitName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewSetCreator(LONG, BSTR, INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewGetCreator(LONG, BSTR*, INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewSetChanger(LONG, BSTR, INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewGetChanger(LONG, BSTR*, INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewSetCreationTime(LONG, INT, INT, INT, INT, INT, INT, INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewGetCreationTime(LONG, INT*, INT*, INT*, INT*, INT*, INT*, INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewSetChangeTime(LONG, INT, INT, INT, INT, INT, INT, INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewGetChangeTime(LONG, INT*, INT*, INT*, INT*, INT*, INT*, INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneDeleteMarkup(LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewGet2DMode(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReloadRegistrySettings() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneCopyBitmapToClipboard(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveRegistrySettings() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ReferenceFrames(IKS_ReferenceFrames**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PickGetReferenceFrame(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateReferenceFrame(IKS_ReferenceFrame**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewAssignTransformation(LONG, IKS_Node*, INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewUpdateCamera(LONG, LONG, INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewRemoveCamera(LONG, INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewSetHidden(LONG, VARIANT_BOOL, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Navigate(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneGetXSectionLength(double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneIntersectWithRay(IKS_Point*, IKS_Vector*, IKS_Point**, IKS_Vector**, IKS_Node**, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PickGetNormal(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneSetName(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneSaveAsRaster(BSTR, ULONG, ULONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneGetWidthHeight(ULONG*, ULONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SnapshotForOffice(BSTR, ULONG, ULONG, ULONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneSaveAsU3D(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneSaveAsVector(BSTR, ULONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RasterSnapshot(BSTR, ULONG, ULONG, ULONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE VectorSnapshot(BSTR, ULONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SavingOptions(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_SavingOptions(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSavingOptions(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneGetXSectionHandler(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Scene3DSpace(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Scene3DSpace(IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SelectionMode(KS_SelectionMode*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_SelectionMode(KS_SelectionMode) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneShowAddedMaterial(IDispatch*, IDispatch*, INT, INT, INT, INT, INT, INT, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE KSNodeDelete(IDispatch*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneGetKSNodeFromID(BSTR, LONG, IKS_Node**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneGetAssemblyTreeXML(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneDeselectAllNodes() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneDeselectAllPMI() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneViewByPMIPlane(IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneViewByAnnotationPlane(IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneShowRemovedMaterial(IDispatch*, IDispatch*, INT, INT, INT, INT, INT, INT, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewSetPlaneMode(LONG, double, double, double, double, double, double, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewGetPlaneMode(LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ScenePrintToDevice(LONG_PTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewLookAtPoint(LONG, double, double, double, double, double, double) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewSetPlaneTarget(LONG, double, double, double, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewSetImmediateTransition(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewCaptureGeoState(LONG, IDispatch*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewCaptureXSection(LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewHasGeoState(LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewHasCamera(LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewHasXSection(LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewRemoveGeoState(LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewRemoveXSection(LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewLookAtAnnotation(LONG, IDispatch*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewLookAtAnnotationPlane(LONG, IDispatch*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ViewLookAtSurfaceNormal(LONG, IDispatch*, IDispatch*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneSetRelXSectionDir(double, double, double, IKS_ReferenceFrame*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneSetRelXSectionPos(double, double, double, IKS_ReferenceFrame*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPrintOptions(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetPrintCommentData(BSTR, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PrinterSettingsChanged() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneSaveXSectionEMF(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneShowXSectionProfile(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneGetXSectionProfileVisible(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneResetFromCompare(IDispatch*, IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMouseAction(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UsingPrintPreviewForPrintJob() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneEnableXSectionPlaneDrawing(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneGetXSectionPlaneDrawing(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_CoordianteTracking(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_CoordianteTracking(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ViewportLock(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_ViewportLock(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SceneProjectionMode(KS_SceneProjectionMode*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_SceneProjectionMode(KS_SceneProjectionMode) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CompareSetAdd(INT, IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CompareSetRemove(INT, IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CompareShowAddedMaterial(INT, INT, INT, INT, INT, INT, INT, INT, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CompareShowRemovedMaterial(INT, INT, INT, INT, INT, INT, INT, INT, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CompareSetClear() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CompareFindClosestPoints(INT, INT, IKS_Point**, IKS_Point**, INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UpdateTreeViews() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_WorkingFolder(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_WorkingFolder(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SuspendDrawing(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_SuspendDrawing(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved248() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved249() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved250() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved251() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved252() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneGetAssemblyTreeStructureXML(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneGetMetadataXML(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneExport(IDispatch*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneImportFileFromStorage(IStorage*, BSTR, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneImportFileTypedFromStorage(IStorage*, BSTR, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneImportTypedAsAssemblyFromStorage(IStorage*, BSTR, LONG, IUnknown*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneSaveXSectionXML(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NewView2(BSTR, double, double, double, double, double, double, double, double, double, VARIANT_BOOL, BSTR, BSTR, VARIANT_BOOL, VARIANT_BOOL, VARIANT_BOOL, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_KSGraphics(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_MarkupDecimalPlaces(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_MarkupDecimalPlaces(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMarkupFontProperties(BSTR*, LONG*, LONG*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMarkupFontColor(float*, float*, float*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMarkupLabelColor(float*, float*, float*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetBackgroundBottomColor(float*, float*, float*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ResetReferenceFrame() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetReferenceFrame(SHORT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LoadWatermarkImage(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE JumpBrowserOn(BSTR, VARIANT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeactivateSkin(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GoInEditing(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUnitMultiplier(double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CaptureUserEvents(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CaptureKSEvents(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CaptureSpecialEvents(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetScreenCoordinates(LONG, LONG, LONG*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetWinHandle(HWND*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Redraw() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MarkupComplete(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MarkupDelete(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetRootPath(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveBackground(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveBackRegion(LONG, LONG, LONG, LONG, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveBackVport(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFontProperties(BSTR*, LONG*, VARIANT_BOOL*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMkColors(double*, double*, double*, double*, double*, double*, double*, double*, double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Initialize() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ImportByImporter(BSTR, IUnknown*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ImportAssemblyByImporter(BSTR, IUnknown*, IUnknown*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetPrintOptions(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAlternateRenderingContext(void**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InvalidateSceneExtents() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE StopMarkupEditing() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AbortMarkupEditing() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GeneratePickingOn(LONG, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UpdateRelativeMarkups() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveBinaries(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveXML(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveBasicSettings() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReloadBasicSettings() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Markups(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_InnerSG(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CloseLoading(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetPrintHeader(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetPrintFooter(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetOpenMode(int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MarkupUpdated(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetViewMatrix(LONG, BSTR, float*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PMIUpdated(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AnnotationPlaneUpdated(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneSaveStatus(int, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneLoadStatus(BSTR, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneCaptureStatus(int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneApplyStatus(int, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneApplyInterpolatedStatus(int, int, float, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InitializePMIData() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneExportSTL(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE set_InnerSG(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ChangeVBOOptimizationStatus(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReleaseAllData() override { return E_NOTIMPL; }
};

class FakePlaneBase : public FakeUnknown<NoDispatch<IKS_AnnotationPlane>, NoDispatch<IKS_AnnotationPlanePrivate>> {
 public:
  HRESULT STDMETHODCALLTYPE get_Annotations(IKS_Annotations**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_DisplayState(PMIDisplayState*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_DisplayState(PMIDisplayState) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_geometry(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ID(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AssociatedView(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AssociatedView(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LoadFromMSXML(IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_TransformedPosition(_KS_PointStruct*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_TransformedNormal(_KS_PointStruct*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_TransformedUpVector(_KS_PointStruct*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetBoundingLimits(double*, double*, double*, double*, double*, double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPlane(_KS_PointStruct*, _KS_PointStruct*, _KS_PointStruct*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreatePlane(_KS_PointStruct, _KS_PointStruct, _KS_PointStruct) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InitializeRendering() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Render(_KS_PointStruct, _KS_PointStruct, PMIRenderOptions) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LineIntersectsPlane(_KS_PointStruct, _KS_PointStruct, _KS_PointStruct*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetOrbisLink(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_GeometryProxy(IKS_GeoProxy**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_GeometryProxy(IKS_GeoProxy*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetScaleFactor(double) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetScaleFactor(double*) override { return E_NOTIMPL; }
};

class FakePlanesBase : public FakeUnknown<NoDispatch<IKS_AnnotationPlanes>> {
 public:
  HRESULT STDMETHODCALLTYPE get_Count(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Item(LONG, IKS_AnnotationPlane**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Add(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Remove(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Clear() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InitializePMIData(IUnknown*, IUnknown*) override { return E_NOTIMPL; }
};

class FakeImporterAppBase : public FakeUnknown<NoDispatch<IKS_App>, IKS_AppInternal> {
 public:
  HRESULT STDMETHODCALLTYPE CreateDocument(int, IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FinalizeDocument(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_EntityFactory(IKS_EntityFactory**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Result(IKS_ImporterResult**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetImportingProgressMessage(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetImportingProgressBar(float) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CloseProgressBar() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE setSceneGraph(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE setRootNode(int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE getSceneGraph(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetOrbis(IUnknown*) override { return E_NOTIMPL; }
};

}  // namespace atelier3d_test
