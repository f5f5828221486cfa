// OrbisPrivateMembersNotImplemented<Base>: every member of the 3D control's
// private interface IKS_OrbisPrivate answering E_NOTIMPL, on a base that
// derives from IKS_OrbisPrivate (the interface itself, or an object that
// answers it beside others), for stand-ins of the control that override only
// the members their callers reach:
//
//   ks::ComObject<MyControl, ks::OrbisPrivateMembersNotImplemented<IKS_OrbisPrivate>>
//
// As a base of ks::ComObject it stands for Base's interface. The members
// follow IKS_OrbisPrivate's slot order, so a member added to the interface is
// added here, in its place.
#pragma once

#include "platform/com/comobject.h"
#include "viewer3d/iks_orbis_private.h"

namespace ks {

template <class Base>
class OrbisPrivateMembersNotImplemented : public Base {
 public:
  using Interface = typename detail::InterfaceOf<Base>::type;

  // The result is not cleared on this path. A caller has to test the HRESULT before reading the
  // VARIANT, and should run VariantInit on it first if it will call VariantClear whatever the
  // outcome.
  HRESULT STDMETHODCALLTYPE JumpBrowserOn(BSTR, VARIANT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeactivateSkin(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GoInEditing(VARIANT_BOOL) override { return E_NOTIMPL; }
  // The double keeps the caller's value: one preset to 1.0 is still 1.0 after the call, while an
  // unset one stays indeterminate.
  HRESULT STDMETHODCALLTYPE GetUnitMultiplier(double*) override { return E_NOTIMPL; }
  // The pointer is dropped without AddRef, so the caller's reference count is unchanged and
  // nothing here keeps the object alive.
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
  // No string is allocated, so there is none to free. The caller's BSTR should start as null if
  // its cleanup calls SysFreeString regardless.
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
  // Success has two parts here, the HRESULT and the VARIANT_BOOL. Only the first is given; the
  // flag is not set to VARIANT_FALSE.
  HRESULT STDMETHODCALLTYPE SaveBinaries(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveXML(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveBasicSettings() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReloadBasicSettings() override { return E_NOTIMPL; }
  // No reference is handed out, so the caller has nothing to release.
  HRESULT STDMETHODCALLTYPE get_Markups(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_InnerSG(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CloseLoading(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetPrintHeader(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetPrintFooter(BSTR) override { return E_NOTIMPL; }
  // int and LONG are distinct types in C++ even where both have 32 bits. Swapping them breaks the
  // match with the interface, and override turns that into a compile error.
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

}  // namespace ks
