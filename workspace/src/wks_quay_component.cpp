#include "workspace/src/wks_quay_component.h"

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdkapp/iks_2d_model.h"
#include "viewer2d/iplover.h"
#include "viewer3d/iorbis.h"

namespace atelier3d {
namespace quay_detail {

// Loading an importer's document into a viewer control is not built yet:
// the kinds create and find components, and LoadDocument answers E_NOTIMPL.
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
  HRESULT LoadDocument(IUnknown*) override { return E_NOTIMPL; }

 private:
  WorksheetType type_;
  IID controlIid_;
  ks::ComPtr<IUnknown> control_;
  ks::Bstr uid_;
};

class QuayGenericKind : public WksQuayComponent {
 public:
  explicit QuayGenericKind(IWorksheetComponentMgr* manager) : WksQuayComponent(manager, u"") {}

  HRESULT AttachToActive(BSTR* uid) override {
    if (!uid) return E_INVALIDARG;
    *uid = nullptr;
    ks::ComPtr<IUnknown> control;
    ks::Bstr active;
    const HRESULT hr = FindActive(IID_NULL, control, active);
    if (SUCCEEDED(hr)) *uid = active.Copy();
    return hr;
  }
  HRESULT CreateComponent(BSTR uid) override {
    ks::ComPtr<IUnknown> control;
    return Create(WorksheetTypeIE, uid, IID_NULL, control);
  }
  // The generic viewer loads its document itself.
  HRESULT LoadDocument(IUnknown*) override { return S_OK; }
};

}  // namespace quay_detail

WksQuayComponent::WksQuayComponent(IWorksheetComponentMgr* manager, const char16_t* defaultName)
    : manager_(manager), name_(defaultName) {}

HRESULT WksQuayComponent::FindActive(const IID& iid, ks::ComPtr<IUnknown>& control, ks::Bstr& uid) {
  if (!manager_) return E_POINTER;
  HRESULT hr = manager_->GetActiveComponentUID(uid.Out());
  if (FAILED(hr)) return hr;
  ks::ComPtr<IDispatch> viewer;
  hr = manager_->GetComponent(uid, viewer.Put());
  if (FAILED(hr)) return hr;
  if (iid == IID_NULL) return viewer ? S_OK : E_NOINTERFACE;
  if (!viewer || FAILED(viewer->QueryInterface(iid, control.PutVoid()))) return E_NOINTERFACE;
  return S_OK;
}

HRESULT WksQuayComponent::Create(WorksheetType type, BSTR uid, const IID& iid, ks::ComPtr<IUnknown>& control) {
  if (!manager_) return E_POINTER;
  ks::ComPtr<IDispatch> viewer;
  const HRESULT hr = manager_->CreateComponent(type, uid, viewer.Put());
  if (FAILED(hr)) return hr;
  if (iid == IID_NULL) return S_OK;
  if (!viewer || FAILED(viewer->QueryInterface(iid, control.PutVoid()))) return E_NOINTERFACE;
  return S_OK;
}

std::unique_ptr<WksQuayComponent> MakeQuayComponent(WorksheetType type, IWorksheetComponentMgr* manager) {
  switch (type) {
    case WorksheetTypeNative3D:
      return std::make_unique<quay_detail::QuayViewerKind>(manager, WorksheetTypeNative3D, ks::IidOf<IOrbis>(),
                                                           u"[New Scene]");
    case WorksheetTypeRaster:
    case WorksheetTypeEMF:
    case WorksheetTypeNative2D:
      return std::make_unique<quay_detail::QuayViewerKind>(manager, WorksheetTypeNative2D, ks::IidOf<IPlover>(),
                                                           u"[New Document]");
    case WorksheetTypeIE:
      return std::make_unique<quay_detail::QuayGenericKind>(manager);
    default:
      return nullptr;
  }
}

WorksheetType ClassifyQuayDocument(IUnknown* document) {
  if (!document) return WorksheetTypeUnknown;
  auto answers = [&](const IID& iid) {
    ks::ComPtr<IUnknown> probe;
    return SUCCEEDED(document->QueryInterface(iid, probe.PutVoid())) && probe;
  };
  if (answers(ks::IidOf<IKS_3DSpace>())) return WorksheetTypeNative3D;
  if (answers(ks::IidOf<IKS_PaperSpace>())) return WorksheetTypeNative2D;
  if (answers(ks::IidOf<IKS_Scene>())) return WorksheetTypeNative3D;
  if (answers(ks::IidOf<IKS_Page>())) return WorksheetTypeNative2D;
  return WorksheetTypeUnknown;
}

}  // namespace atelier3d
