// OrbisMembersNotImplemented<Base>: every member of the 3D control's
// automation interface IOrbis answering E_NOTIMPL, on a base that derives
// from IOrbis, for stand-ins of the control (the markup host's control, test
// fakes) that override only the members their callers reach:
//
//   class SizedOrbis : public ks::OrbisMembersNotImplemented<ks::Dual<IOrbis>> {
//     HRESULT STDMETHODCALLTYPE SceneGetWidthHeight(ULONG* w, ULONG* h) override;
//   };
//   ks::ComObject<MyControl, ks::OrbisMembersNotImplemented<ks::Dual<IOrbis>>>
//
// Base supplies IUnknown and IDispatch (ks::Dual<IOrbis>, or a test's
// FakeUnknown<NoDispatch<IOrbis>>); as a base of ks::ComObject it stands for
// Base's interface. The members follow IOrbis's slot order, so a member added
// to IOrbis is added here, in its place.
#pragma once

#include "platform/com/comobject.h"
#include "viewer3d/iorbis.h"

namespace ks {

template <class Base>
class OrbisMembersNotImplemented : public Base {
 public:
  using Interface = typename detail::InterfaceOf<Base>::type;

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
};

}  // namespace ks
