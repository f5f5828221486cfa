// FakeOrbis: a stand-in for the 3D viewer control as the 2D control's
// snapshot reaches it through IOrbis. It answers the members the snapshot
// calls (and ModelName): views with ids from 100, named and hidden, the
// scene size, and SceneSaveAsRaster writing an x × y BMP through the
// platform's encoder; it records each call by name. Every other member
// answers E_NOTIMPL.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image_encoders.h"
#include "testing/fake_unknown.h"
#include "viewer3d/iorbis.h"

namespace plover_test {

class FakeOrbis final : public ks::testing::FakeUnknown<ks::testing::NoDispatch<IOrbis>> {
 public:
  struct View {
    std::u16string name;
    bool hidden = false;
  };

  // What the fake answers and holds.
  ULONG sceneWidth = 800, sceneHeight = 600;
  bool writesPicture = true;
  bool animate = true;
  std::map<LONG, View> views;
  std::vector<std::string> calls;
  ULONG lastRasterX = 0, lastRasterY = 0;
  LONG shownView = 0;

  HRESULT STDMETHODCALLTYPE get_ModelName(BSTR* value) override {
    *value = ks::NewBstr(u"/models/part.qvm");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_AnimateTransitions(VARIANT_BOOL* value) override {
    calls.push_back("get_AnimateTransitions");
    *value = animate ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_AnimateTransitions(VARIANT_BOOL value) override {
    calls.push_back("put_AnimateTransitions");
    animate = value == VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE NewView(LONG* viewID) override {
    calls.push_back("NewView");
    *viewID = nextView_++;
    views[*viewID] = {};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ViewSetName(LONG viewID, BSTR name, LONG* id) override {
    calls.push_back("ViewSetName");
    auto it = views.find(viewID);
    *id = it == views.end() ? -1 : viewID;
    if (it != views.end()) it->second.name = std::u16string(ks::BstrView(name));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ViewSetHidden(LONG viewID, VARIANT_BOOL flag, LONG* res) override {
    calls.push_back("ViewSetHidden");
    auto it = views.find(viewID);
    *res = it == views.end() ? -1 : viewID;
    if (it != views.end()) it->second.hidden = flag == VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ViewGetID(BSTR viewName, LONG* viewID) override {
    calls.push_back("ViewGetID");
    *viewID = -1;
    for (const auto& [id, view] : views)
      if (view.name == ks::BstrView(viewName)) {
        *viewID = id;
        break;
      }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ViewRemoveGeoState(LONG viewID, VARIANT_BOOL* res) override {
    calls.push_back("ViewRemoveGeoState");
    *res = viewID >= 100 && views.count(viewID) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ViewApply(LONG viewID, LONG, LONG* resID) override {
    calls.push_back("ViewApply");
    shownView = viewID;
    *resID = viewID;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ViewDelete(LONG viewID, LONG* resID) override {
    calls.push_back("ViewDelete");
    *resID = views.erase(viewID) ? viewID : -1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SceneGetWidthHeight(ULONG* width, ULONG* height) override {
    calls.push_back("SceneGetWidthHeight");
    *width = sceneWidth, *height = sceneHeight;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SceneSaveAsRaster(BSTR fileName, ULONG x, ULONG y, VARIANT_BOOL* res) override {
    calls.push_back("SceneSaveAsRaster");
    lastRasterX = x, lastRasterY = y;
    *res = VARIANT_FALSE;
    if (!writesPicture || x == 0 || y == 0) return S_OK;
    Gdiplus::Bitmap picture(static_cast<INT>(x), static_cast<INT>(y));
    for (INT j = 0; j < static_cast<INT>(y); j += 7)
      for (INT i = 0; i < static_cast<INT>(x); i += 7) picture.SetPixel(i, j, Gdiplus::Color(255, 0, 0, 255));
    if (picture.Save(fileName, &Gdiplus::kBmpEncoderClsid) == Gdiplus::Ok) *res = VARIANT_TRUE;
    return S_OK;
  }

  // The members the snapshot does not call.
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
  HRESULT STDMETHODCALLTYPE ViewSetTargetPoint(LONG, double, double, double, LONG*) override { return E_NOTIMPL; }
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
  HRESULT STDMETHODCALLTYPE Navigate(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneGetXSectionLength(double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneIntersectWithRay(IKS_Point*, IKS_Vector*, IKS_Point**, IKS_Vector**, IKS_Node**, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PickGetNormal(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SceneSetName(BSTR) override { return E_NOTIMPL; }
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

 private:
  LONG nextView_ = 100;
};

}  // namespace plover_test
