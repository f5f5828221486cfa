// A stand-in for the 3D control, as small as the importer application
// needs: it shows one kernel scene (get_InnerSG), takes the imported scene
// over (set_InnerSG) and has no markups (get_Markups answers none). The
// other members of the control's private interface answer E_NOTIMPL. It
// counts the calls it gets, and set_InnerSG can be made to fail, for the
// importer application's tests.
#pragma once

#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "viewer3d/iks_orbis_private.h"

class StandInControl final : public ks::ComObject<StandInControl, IKS_OrbisPrivate> {
 public:
  explicit StandInControl(IUnknown* scene) : scene_(scene) {}
  IUnknown* scene() const { return scene_.Get(); }
  void show(IUnknown* scene) { scene_ = ks::ComPtr<IUnknown>(scene); }

  int innerSets = 0;
  int markupAsks = 0;
  HRESULT setInnerResult = S_OK;

  HRESULT STDMETHODCALLTYPE get_InnerSG(IUnknown** out) override {
    if (!out) return E_POINTER;
    *out = scene_.Get();
    if (*out) (*out)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE set_InnerSG(IUnknown* scene) override {
    ++innerSets;
    if (FAILED(setInnerResult)) return setInnerResult;
    scene_ = ks::ComPtr<IUnknown>(scene);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Markups(IUnknown** out) override {
    ++markupAsks;
    if (!out) return E_POINTER;
    *out = nullptr;
    return S_OK;
  }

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
  HRESULT STDMETHODCALLTYPE GetFontProperties(BSTR*, LONG*, VARIANT_BOOL*, VARIANT_BOOL*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetMkColors(double*, double*, double*, double*, double*, double*, double*, double*,
                                        double*) override {
    return E_NOTIMPL;
  }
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
  HRESULT STDMETHODCALLTYPE ChangeVBOOptimizationStatus(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReleaseAllData() override { return E_NOTIMPL; }

 private:
  ks::ComPtr<IUnknown> scene_;
};
