// What the 3D and the 2D document kinds share: the viewer control of the
// worksheet, made by the host or found as its active document, and the
// worksheet's UID. Each kind adds its LoadDocument.
//
//   class QuayMine : public QuayViewerKind {
//     QuayMine(IWorksheetComponentMgr* m) : QuayViewerKind(m, WorksheetTypeNative2D, ks::IidOf<IPlover>(), u"[New Document]") {}
//     HRESULT LoadDocument(IUnknown* document) override;
//   };
#pragma once

#include "workspace/src/wks_quay_component.h"

namespace atelier3d {
namespace quay_detail {

class QuayViewerKind : public WksQuayComponent {
 public:
  QuayViewerKind(IWorksheetComponentMgr* manager, WorksheetType type, const IID& control, const char16_t* name)
      : WksQuayComponent(manager, name), type_(type), controlIid_(control) {}

  HRESULT AttachToActive(BSTR* uid) override {
    if (!uid) return E_INVALIDARG;
    *uid = nullptr;
    ks::Bstr active;
    const HRESULT hr = FindActive(controlIid_, control_, active);
    if (FAILED(hr)) return hr;
    if (!control_) return E_NOINTERFACE;
    uid_ = active;
    *uid = active.Copy();
    return S_OK;
  }
  HRESULT CreateComponent(BSTR uid) override {
    control_.Reset();
    const HRESULT hr = Create(type_, uid, controlIid_, control_);
    if (SUCCEEDED(hr)) uid_ = ks::Bstr(ks::BstrView(uid));
    return hr;
  }

 protected:
  IUnknown* Control() const { return control_.Get(); }
  const ks::Bstr& Uid() const { return uid_; }

  WorksheetType type_;
  IID controlIid_;
  ks::ComPtr<IUnknown> control_;
  ks::Bstr uid_;
};

// The 2D kind (wks_quay_component_2d.cpp).
std::unique_ptr<WksQuayComponent> MakeQuay2DKind(IWorksheetComponentMgr* manager);

}  // namespace quay_detail
}  // namespace atelier3d
