#include "import/sdk3d/src/ks_3dspace.h"

#include <string>

#include "import/sdk3d/src/handover.h"
#include "kernel/vantre_ids.h"
#include "viewer3d/iks_reference_frame.h"

namespace {
// The PMI module's collection of annotation planes.
constexpr CLSID kAnnotationPlanesClsid = ks::GuidLiteral("{6ABEF74C-2B12-460B-88D4-A153CB2CCE9F}");
}  // namespace

HRESULT KS_3DSpace::FinalConstruct() {
  renderables_ = ks::MakeComObject<KS_Renderables>();
  if (!renderables_) return E_OUTOFMEMORY;
  ks::ComPtr<IUnknown> sg;
  CreateSceneGraph(sg.Put());
  if (sceneGraph_) {
    ks::Bstr root, node;
    int err = 0;
    sceneGraph_->GetIdRoot(root.Out());
    sceneGraph_->CreateAssembly(root, node.Out(), &err);
    spaceNode_ = node.Str();
    IKS_Set3DSpaceSGPrivate* p = renderables_.Get();
    p->SetSG(sg.Get());
    p->AddDataSG(ks::Variant(node));
  }
  CreatePlanes();
  return S_OK;
}

KS_3DSpace::~KS_3DSpace() {
  planes_.Reset();
  if (renderables_) static_cast<IKS_Renderables*>(renderables_.Get())->Clear();
  renderables_.Reset();
  frames_.clear();
}

void KS_3DSpace::CreatePlanes() {
  planes_.Reset();
  CoCreateInstance(kAnnotationPlanesClsid, nullptr, CLSCTX_ALL, ks::IidOf<IUnknown>(), planes_.PutVoid());
}

HRESULT KS_3DSpace::get_Renderables(IKS_Renderables** out) {
  if (!out) return E_POINTER;
  *out = static_cast<IKS_Renderables*>(renderables_.Get());
  (*out)->AddRef();
  return S_OK;
}

HRESULT KS_3DSpace::get_Name(BSTR* out) {
  if (!out) return E_POINTER;
  *out = name_.Copy();
  return S_OK;
}

HRESULT KS_3DSpace::put_Name(BSTR name) {
  name_ = ks::Bstr(ks::BstrView(name));
  if (sceneGraph_ && !spaceNode_.empty()) {
    int err = 0;
    sceneGraph_->SetNodeName(sdk3d::Text(spaceNode_), name_, &err);
  }
  return S_OK;
}

HRESULT KS_3DSpace::get_UnitMeasureMultiplier(double* out) {
  if (!out) return E_POINTER;
  *out = multiplier_;
  return S_OK;
}

HRESULT KS_3DSpace::put_UnitMeasureMultiplier(double m) {
  multiplier_ = m;
  if (!sceneGraph_ || spaceNode_.empty()) return S_OK;
  double scale[16] = {};
  scale[0] = scale[5] = scale[10] = m;
  scale[15] = 1.0;
  int err = 0;
  return sceneGraph_->ApplyTransform(sdk3d::Text(spaceNode_), scale, &err);
}

HRESULT KS_3DSpace::get_Markups(IUnknown** out) {
  if (out) *out = nullptr;
  return S_OK;
}

HRESULT KS_3DSpace::get_AnnotationPlanes(IKS_AnnotationPlanes** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return planes_ ? E_NOTIMPL : E_FAIL;
}

HRESULT KS_3DSpace::put_AnnotationPlanes(IKS_AnnotationPlanes* planes) { return planes ? E_NOTIMPL : S_OK; }

HRESULT KS_3DSpace::get_AnnotationPlanesColor(LONG* out) {
  if (!out) return E_POINTER;
  *out = options_.lAnnotationPlaneColor;
  return S_OK;
}

HRESULT KS_3DSpace::put_AnnotationPlanesColor(LONG c) {
  options_.lAnnotationPlaneColor = c;
  return S_OK;
}

HRESULT KS_3DSpace::get_AnnotationsColor(LONG* out) {
  if (!out) return E_POINTER;
  *out = options_.lAnnotationColor;
  return S_OK;
}

HRESULT KS_3DSpace::put_AnnotationsColor(LONG c) {
  options_.lAnnotationColor = c;
  return planes_ ? E_NOTIMPL : S_OK;
}

HRESULT KS_3DSpace::GetPMIMSXMLFragment(IDispatch** node) {
  if (node) *node = nullptr;
  return E_NOTIMPL;
}

HRESULT KS_3DSpace::AddPMIFromMSXML(IDispatch*) { return E_NOTIMPL; }

HRESULT KS_3DSpace::GetAnnotationFromID(LONG, IKS_Annotation** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return planes_ ? E_NOTIMPL : S_OK;
}

HRESULT KS_3DSpace::GetAnnotationPlaneFromID(LONG, IKS_AnnotationPlane** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return planes_ ? E_NOTIMPL : S_OK;
}

HRESULT KS_3DSpace::DeselectAllPMI() { return planes_ ? E_NOTIMPL : S_OK; }
HRESULT KS_3DSpace::SelectAnnotationPlane(IUnknown*) { return planes_ ? E_NOTIMPL : S_OK; }
HRESULT KS_3DSpace::SelectAnnotation(IUnknown*) { return planes_ ? E_NOTIMPL : S_OK; }
HRESULT KS_3DSpace::SelectAssociatedAnnotations(IUnknown*) { return planes_ ? E_NOTIMPL : S_OK; }
HRESULT KS_3DSpace::GetPMIBoundingLimits(double*, double*, double*, double*, double*, double*) {
  return planes_ ? E_NOTIMPL : S_OK;
}

HRESULT KS_3DSpace::SaveDataOnCache(BSTR fileName) { return renderables_->SaveDataOnCache(fileName); }

HRESULT KS_3DSpace::get_SG(IUnknown** out) {
  if (!out) return S_OK;
  *out = nullptr;
  if (sceneGraph_) sceneGraph_->QueryInterface(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(out));
  return S_OK;
}

HRESULT KS_3DSpace::CreateSceneGraph(IUnknown** out) {
  if (out) *out = nullptr;
  sceneGraph_.Reset();
  const HRESULT hr =
      CoCreateInstance(CLSID_SceneGraph3, nullptr, CLSCTX_INPROC_SERVER, IID_ISceneGraph3, sceneGraph_.PutVoid());
  if (SUCCEEDED(hr) && out) sceneGraph_->QueryInterface(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(out));
  return S_OK;
}

HRESULT KS_3DSpace::ReleaseAnnotations() {
  if (!annotationsReleased_) {
    annotationsReleased_ = true;
    planes_.Reset();
  }
  CreatePlanes();
  return S_OK;
}

HRESULT KS_3DSpace::SavePMIBinaries(BSTR) { return planes_ ? E_NOTIMPL : S_OK; }
HRESULT KS_3DSpace::LoadPMIBinaries(BSTR) { return planes_ ? E_NOTIMPL : S_OK; }
HRESULT KS_3DSpace::LoadPMIBinariesFromStorage(IStorage*, BSTR) { return planes_ ? E_NOTIMPL : S_OK; }
HRESULT KS_3DSpace::RenderPMI(_KS_PointStruct, _KS_PointStruct, IDispatch*) { return planes_ ? E_NOTIMPL : S_OK; }
namespace {

template <class I>
ks::ComPtr<I> ControlObject(REFCLSID clsid, const _KS_PointStruct& at) {
  ks::ComPtr<I> p;
  if (SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<I>(), p.PutVoid()))) {
    p->set(at.x, at.y, at.z);
  }
  return p;
}

}  // namespace

HRESULT KS_3DSpace::AddCoordinateSystem(BSTR name, _KS_PointStruct origin, _KS_PointStruct xVec,
                                        _KS_PointStruct yVec) {
  ks::wstring text(ks::BstrView(name));
  if (text.empty()) text = ks::ToUtf16("CS " + std::to_string(frames_.size()));
  if (text.size() > 255) text.resize(255);
  ks::ComPtr<IKS_ReferenceFrame> frame;
  if (FAILED(CoCreateInstance(CLSID_KS_ReferenceFrame, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_ReferenceFrame>(),
                              frame.PutVoid()))) {
    return S_OK;
  }
  frame->put_UserID(sdk3d::Text(text));
  if (auto p = ControlObject<IKS_Point>(CLSID_KS_Point, origin)) frame->SetOrigin(p.Get(), nullptr);
  if (auto v = ControlObject<IKS_Vector>(CLSID_KS_Vector, xVec)) frame->SetXAxis(v.Get(), nullptr);
  if (auto v = ControlObject<IKS_Vector>(CLSID_KS_Vector, yVec)) frame->SetYAxis(v.Get(), nullptr);
  frames_.push_back(frame);
  return S_OK;
}

HRESULT KS_3DSpace::AddCoordinateSystemsToScene(IUnknown* refFrames, LONG* nCS) {
  ks::ComPtr<IKS_ReferenceFrames> list;
  if (!refFrames || FAILED(refFrames->QueryInterface(ks::IidOf<IKS_ReferenceFrames>(), list.PutVoid()))) {
    return E_INVALIDARG;
  }
  for (auto& frame : frames_) {
    list->Add(ks::Variant(static_cast<IDispatch*>(frame.Get())));
    if (nCS) ++*nCS;
  }
  return S_OK;
}

HRESULT KS_3DSpace::Finalize() {
  static_cast<IKS_Set3DSpaceSGPrivate*>(renderables_.Get())->Finalize();
  return S_OK;
}
