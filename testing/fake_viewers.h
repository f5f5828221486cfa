// Fakes of the viewer controls for tests of code that drives them through
// their interfaces (the workspace, its hosts): every member answers
// E_NOTIMPL until a test's subclass overrides it.
//
//   class SizedOrbis : public ks::testing::FakeOrbis {
//     HRESULT STDMETHODCALLTYPE SceneGetWidthHeight(ULONG* w, ULONG* h) override { *w = 0; *h = 0; return S_OK; }
//   };
//
// Each is a ks::testing::FakeUnknown: it answers IUnknown, IDispatch (every
// IDispatch member E_NOTIMPL) and its interfaces, counts references and is
// owned by the test. FakePlover answers IPlover and IPloverPrivate.
#pragma once

#include "testing/fake_unknown.h"
#include "viewer2d/iplover.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/orbis_members_not_implemented.h"

namespace ks::testing {

using FakeOrbis = ks::OrbisMembersNotImplemented<FakeUnknown<NoDispatch<IOrbis>>>;

class FakePlover : public FakeUnknown<NoDispatch<IPlover>, IPloverPrivate> {
 public:
  HRESULT STDMETHODCALLTYPE get_BorderWidth(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_BorderWidth(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_PageWidth(float*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_PageWidth(float) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_PageHeight(float*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_PageHeight(float) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_PageDpi(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_PageDpi(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Pages(IPlvDocPages**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_GridX(float*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_GridX(float) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_GridY(float*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_GridY(float) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SnapToGrid(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_SnapToGrid(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SelectionMode(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_SelectionMode(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ViewGrid(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_ViewGrid(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_LeftBorder(float*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_LeftBorder(float) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_RightBorder(float*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_RightBorder(float) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_TopBorder(float*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_TopBorder(float) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_BottomBorder(float*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_BottomBorder(float) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreatePage(IPlvDocPage**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateDrawing(IKS_PaperSpace**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateLayer(IKS_Layer**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateDrawableRaster(IKS_RasterImage**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateImage(BSTR, IKS_PaperSpace**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateOrbisSnapshot(IDispatch*, BSTR, IKS_PaperSpace**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateDrawableMetafile(IKS_RasterImage**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateDrawingXML(IUnknown*, IKS_PaperSpace**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateDrawingXMLText(BSTR, IKS_PaperSpace**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateMarkup(BSTR, IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateMarkupXML(IUnknown*, IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateMarkupXMLText(BSTR, IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DisplayPageNumber(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCurrentPageNumber(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetUnit(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetUnitName(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUnit(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUnitName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LoadDocument(BSTR, VARIANT_BOOL, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ClearDocument() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveDocument(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LoadSnapshot(IDispatch*, BSTR, VARIANT_BOOL, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Refresh() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ZoomFit() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Pan(float, float) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Zoom(float) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Rotate(float) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Stop() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveAsEMF(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveAsBMP(BSTR, float, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveAsJPG(BSTR, float, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeselectAll() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Print(VARIANT_BOOL, float, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMouseAction(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMouseAction(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ZoomFitPage() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_src(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_src(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMeasurementUnit(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMeasurementUnitName(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMeasurementUnit(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMeasurementUnitName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PickingType(BSTR, IKS_PaperSpace*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PickGetPoint(float*, float*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ZoomWindow() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_PageColor(ULONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_PageColor(ULONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FreezeRefresh(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SnapshotForOffice(BSTR, ULONG, ULONG, ULONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ShowRuler(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_ShowRuler(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetDocumentName(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RasterSnapshot(BSTR, ULONG, ULONG, ULONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE VectorSnapshot(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RasterSnapshotWithoutPage(BSTR, ULONG, ULONG, ULONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SelectPrintRegion() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UsePrintRegion(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PrintToDevice(LONG_PTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPrintOptions(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PrinterSettingsChanged() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AnimateTransitions(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AnimateTransitions(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UsingPrintPreviewForPrintJob() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_WorkingFolder(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_WorkingFolder(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMetadataXML(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LoadDocumentFromStorage(IStorage*, BSTR, VARIANT_BOOL, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShadowsSet(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateDrawingXML(IUnknown*, IPlvContext*, IKS_PaperSpace**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveXMLas(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveBinaries(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateMarkupXML(IUnknown*, IPlvContext*, IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetWinHandle(HWND*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ScreenToPaper(LONG, LONG, float*, float*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateDrawingHBITMAP(HBITMAP, IPlvContext*, IKS_PaperSpace**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateDrawingHMETAFILE(HENHMETAFILE, IPlvContext*, IKS_PaperSpace**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReloadBasicSettings() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMeasurementUnitMultiplier(float*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPageUnitMultiplier(float*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RenderLine(float, float, float, float, int, VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PrintFitPage(VARIANT_BOOL, float, float, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetPrintBW(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetPrintHeader(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetPrintFooter(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetPrintScaleInfo(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetOpenMode(int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ImportCompleted(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetPrintCommentData(BSTR, BSTR) override { return E_NOTIMPL; }
};

}  // namespace ks::testing
