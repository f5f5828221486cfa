// IKS_OrbisPrivate: the 3D viewer control's private interface for the
// suite's own components (the viewer component, the markup graph, the PMI
// module, the workspace, the importer application). Only the interface
// lives here until the control is built; it implements it. Slots never
// move: the members stand in their fixed order.
//
// The importer application calls three of them: get_InnerSG (the control's
// kernel scene, when the host bound none), set_InnerSG (adopt an imported
// space's scene) and get_Markups (the control's markup collection).
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"
#include "platform/ui/window_types.h"

struct IKS_OrbisPrivate : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE JumpBrowserOn(BSTR name, VARIANT* flags) = 0;
  virtual HRESULT STDMETHODCALLTYPE DeactivateSkin(LONG res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GoInEditing(VARIANT_BOOL captureFlag) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetUnitMultiplier(double* unitMultiplier) = 0;
  virtual HRESULT STDMETHODCALLTYPE CaptureUserEvents(IUnknown* sink) = 0;
  virtual HRESULT STDMETHODCALLTYPE CaptureKSEvents(IUnknown* sink) = 0;
  virtual HRESULT STDMETHODCALLTYPE CaptureSpecialEvents(VARIANT_BOOL captureFlag) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetScreenCoordinates(LONG x, LONG y, LONG* sx, LONG* sy) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetWinHandle(HWND* handle) = 0;
  virtual HRESULT STDMETHODCALLTYPE Redraw() = 0;
  virtual HRESULT STDMETHODCALLTYPE MarkupComplete(IUnknown* markup) = 0;
  virtual HRESULT STDMETHODCALLTYPE MarkupDelete(IUnknown* markup) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetRootPath(BSTR rootPath) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveBackground(LONG option) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveBackRegion(LONG x, LONG y, LONG w, LONG h, LONG option) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveBackVport(LONG option) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFontProperties(BSTR* face, LONG* size, VARIANT_BOOL* bold,
                                                      VARIANT_BOOL* italic) = 0;
  // Markup colours 0, 1 and 2, red, green and blue of each.
  virtual HRESULT STDMETHODCALLTYPE GetMkColors(double* r0, double* g0, double* b0, double* r1, double* g1, double* b1,
                                                double* r2, double* g2, double* b2) = 0;
  virtual HRESULT STDMETHODCALLTYPE Initialize() = 0;
  virtual HRESULT STDMETHODCALLTYPE ImportByImporter(BSTR fileName, IUnknown* importer, LONG* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE ImportAssemblyByImporter(BSTR fileName, IUnknown* node, IUnknown* importer,
                                                             LONG* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPrintOptions(BSTR printOption) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAlternateRenderingContext(void** glWorld) = 0;
  virtual HRESULT STDMETHODCALLTYPE InvalidateSceneExtents() = 0;
  virtual HRESULT STDMETHODCALLTYPE StopMarkupEditing() = 0;
  virtual HRESULT STDMETHODCALLTYPE AbortMarkupEditing() = 0;
  virtual HRESULT STDMETHODCALLTYPE GeneratePickingOn(LONG x, LONG y) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateRelativeMarkups() = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveBinaries(BSTR destination, VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveXML(BSTR destinationXmlFile, VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveBasicSettings() = 0;
  virtual HRESULT STDMETHODCALLTYPE ReloadBasicSettings() = 0;
  // The markup collection (answers IKS_Markups).
  virtual HRESULT STDMETHODCALLTYPE get_Markups(IUnknown** markups) = 0;
  // The control's current kernel scene graph.
  virtual HRESULT STDMETHODCALLTYPE get_InnerSG(IUnknown** sceneGraph) = 0;
  virtual HRESULT STDMETHODCALLTYPE CloseLoading(BSTR fileName) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPrintHeader(BSTR header) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPrintFooter(BSTR footer) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetOpenMode(int type) = 0;
  virtual HRESULT STDMETHODCALLTYPE MarkupUpdated(LONG markupId) = 0;
  // Side, up, forward and the eye point: twelve floats.
  virtual HRESULT STDMETHODCALLTYPE GetViewMatrix(LONG viewId, BSTR type, float* matrix) = 0;
  virtual HRESULT STDMETHODCALLTYPE PMIUpdated(LONG id) = 0;
  virtual HRESULT STDMETHODCALLTYPE AnnotationPlaneUpdated(LONG id) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneSaveStatus(int statusId, BSTR fileName, VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneLoadStatus(BSTR fileName, int* statusId) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneCaptureStatus(int* statusId) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneApplyStatus(int statusId, VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneApplyInterpolatedStatus(int initialStatus, int finalStatus, float t,
                                                                 VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE InitializePMIData() = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneExportSTL(BSTR fileName, VARIANT_BOOL* result) = 0;
  // Makes the given kernel scene graph the control's.
  virtual HRESULT STDMETHODCALLTYPE set_InnerSG(IUnknown* sceneGraph) = 0;
  virtual HRESULT STDMETHODCALLTYPE ChangeVBOOptimizationStatus(VARIANT_BOOL flag) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReleaseAllData() = 0;

 protected:
  ~IKS_OrbisPrivate() = default;
};
KS_DECLARE_IID(IKS_OrbisPrivate, "{E75B6BE5-CD64-489C-8CA5-3912315A9951}");
