// KS_3DSpace: the document an SDK importer fills. From construction it owns
// a kernel scene graph (created by class id) with an assembly node of its
// own under the root, and its renderables collection is connected to that
// node, so every entity reaches the kernel as soon as it is added. Finalize
// applies what waits for the end (node transforms, deferred polylines and
// point sets, the linking of PMI to the geometry).
//
// The PMI of the model (annotation planes of the PMI module) and named
// coordinate systems (reference frames of the 3D viewer control) are
// reached by class id too; without those modules the space has no planes.
#pragma once

#include <vector>

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdk3d/src/structure/ks_renderables.h"
#include "kernel/iscenegraph3.h"
#include "platform/com/comobject.h"
#include "viewer3d/iks_reference_frame.h"

class KS_3DSpace : public ks::ComObject<KS_3DSpace, ks::Dual<IKS_3DSpace>, ks::Dual<IKS_3DSpacePrivate>,
                                        ks::Dual<IKS_Set3DSpaceSGPrivate>> {
 public:
  static constexpr bool kAggregatable = true;
  HRESULT FinalConstruct();
  ~KS_3DSpace() override;

  // IKS_3DSpace
  HRESULT STDMETHODCALLTYPE get_Renderables(IKS_Renderables** out) override;
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override;
  HRESULT STDMETHODCALLTYPE get_UnitMeasureMultiplier(double* out) override;
  HRESULT STDMETHODCALLTYPE put_UnitMeasureMultiplier(double m) override;
  HRESULT STDMETHODCALLTYPE get_Markups(IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE put_Markups(IUnknown*) override { return S_OK; }  // the space keeps no markups
  HRESULT STDMETHODCALLTYPE get_AnnotationPlanes(IKS_AnnotationPlanes** out) override;
  HRESULT STDMETHODCALLTYPE put_AnnotationPlanes(IKS_AnnotationPlanes* planes) override;
  HRESULT STDMETHODCALLTYPE get_AnnotationPlanesStayOnTop(VARIANT_BOOL* out) override {
    return GetFlag(options_.bAnnotationPlaneStayOnTop, out);
  }
  HRESULT STDMETHODCALLTYPE put_AnnotationPlanesStayOnTop(VARIANT_BOOL v) override {
    return SetFlag(options_.bAnnotationPlaneStayOnTop, v);
  }
  HRESULT STDMETHODCALLTYPE get_AnnotationsStayOnTop(VARIANT_BOOL* out) override {
    return GetFlag(options_.bAnnotationStayOnTop, out);
  }
  HRESULT STDMETHODCALLTYPE put_AnnotationsStayOnTop(VARIANT_BOOL v) override {
    return SetFlag(options_.bAnnotationStayOnTop, v);
  }
  HRESULT STDMETHODCALLTYPE get_AnnotationPlanesAngleFading(VARIANT_BOOL* out) override {
    return GetFlag(options_.bAnnotationPlaneAngleFading, out);
  }
  HRESULT STDMETHODCALLTYPE put_AnnotationPlanesAngleFading(VARIANT_BOOL v) override {
    return SetFlag(options_.bAnnotationPlaneAngleFading, v);
  }
  HRESULT STDMETHODCALLTYPE get_AnnotationsAngleFading(VARIANT_BOOL* out) override {
    return GetFlag(options_.bAnnotationAngleFading, out);
  }
  HRESULT STDMETHODCALLTYPE put_AnnotationsAngleFading(VARIANT_BOOL v) override {
    return SetFlag(options_.bAnnotationAngleFading, v);
  }
  HRESULT STDMETHODCALLTYPE get_AnnotationsAutoRotate(VARIANT_BOOL* out) override {
    return GetFlag(options_.bAnnotationAutoRotate, out);
  }
  HRESULT STDMETHODCALLTYPE put_AnnotationsAutoRotate(VARIANT_BOOL v) override {
    return SetFlag(options_.bAnnotationAutoRotate, v);
  }
  HRESULT STDMETHODCALLTYPE get_AnnotationPlanesColor(LONG* out) override;
  HRESULT STDMETHODCALLTYPE put_AnnotationPlanesColor(LONG c) override;
  HRESULT STDMETHODCALLTYPE get_AnnotationsColor(LONG* out) override;
  HRESULT STDMETHODCALLTYPE put_AnnotationsColor(LONG c) override;
  HRESULT STDMETHODCALLTYPE GetPMIMSXMLFragment(IDispatch** node) override;
  // The text form of the fragment is not offered; the output stays untouched.
  HRESULT STDMETHODCALLTYPE GetPMITxtXMLFragment(BSTR*) override { return S_OK; }  // no text fragment is kept: the output stays untouched
  HRESULT STDMETHODCALLTYPE AddPMIFromMSXML(IDispatch* node) override;
  HRESULT STDMETHODCALLTYPE GetAnnotationFromID(LONG id, IKS_Annotation** out) override;
  HRESULT STDMETHODCALLTYPE GetAnnotationPlaneFromID(LONG id, IKS_AnnotationPlane** out) override;
  HRESULT STDMETHODCALLTYPE DeselectAllPMI() override;
  HRESULT STDMETHODCALLTYPE SelectAnnotationPlane(IUnknown* plane) override;
  HRESULT STDMETHODCALLTYPE SelectAnnotation(IUnknown* annotation) override;
  HRESULT STDMETHODCALLTYPE SelectAssociatedAnnotations(IUnknown* node) override;
  HRESULT STDMETHODCALLTYPE GetPMIBoundingLimits(double* xmin, double* ymin, double* zmin, double* xmax, double* ymax,
                                                 double* zmax) override;
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) override;
  HRESULT STDMETHODCALLTYPE ReleaseRenderables() override { return S_OK; }  // released at destruction
  HRESULT STDMETHODCALLTYPE get_SG(IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE CreateSceneGraph(IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE ReleaseSceneGraph() override { return S_OK; }  // the holder of SG keeps it
  HRESULT STDMETHODCALLTYPE ReleaseAnnotations() override;

  // IKS_3DSpacePrivate
  HRESULT STDMETHODCALLTYPE SavePMIBinaries(BSTR path) override;
  HRESULT STDMETHODCALLTYPE LoadPMIBinaries(BSTR path) override;
  HRESULT STDMETHODCALLTYPE RenderPMI(_KS_PointStruct viewVector, _KS_PointStruct viewUpVector,
                                      IDispatch* control) override;
  HRESULT STDMETHODCALLTYPE AddCoordinateSystem(BSTR name, _KS_PointStruct origin, _KS_PointStruct xVec,
                                                _KS_PointStruct yVec) override;
  HRESULT STDMETHODCALLTYPE AddCoordinateSystemsToScene(IUnknown* refFrames, LONG* nCS) override;
  HRESULT STDMETHODCALLTYPE LoadPMIBinariesFromStorage(IStorage* storage, BSTR path) override;

  // IKS_Set3DSpaceSGPrivate: the space is the top of the walk; only
  // Finalize does work.
  HRESULT STDMETHODCALLTYPE SetSG(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AddDataSG(VARIANT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetMaterial(VARIANT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Finalize() override;
  HRESULT STDMETHODCALLTYPE Remove() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetRenderableSGGUID(VARIANT*, VARIANT*) override { return E_NOTIMPL; }

  const ks::wstring& spaceNode() const { return spaceNode_; }

 private:
  static HRESULT GetFlag(VARIANT_BOOL v, VARIANT_BOOL* out) {
    if (!out) return E_POINTER;
    *out = v;
    return S_OK;
  }
  static HRESULT SetFlag(VARIANT_BOOL& field, VARIANT_BOOL v) {
    field = v;
    return S_OK;
  }
  void CreatePlanes();
  // Names the kernel nodes of the geometry the PMI refers to in its proxies.
  void LinkPmi();
  // Visits every plane (then every annotation of every plane) in collection
  // order; stops at the first failure the visitor returns and answers it.
  template <class Visit>
  HRESULT ForEachPlane(Visit visit);
  template <class Visit>
  HRESULT ForEachAnnotation(Visit visit);

  ks::ComPtr<KS_Renderables> renderables_;
  std::vector<ks::ComPtr<IKS_ReferenceFrame>> frames_;
  ks::Bstr name_{u"3DSpace"};
  double multiplier_ = 1.0;
  ks::ComPtr<IKS_AnnotationPlanes> planes_;
  PMIRenderOptions options_{VARIANT_FALSE, VARIANT_FALSE, VARIANT_TRUE, VARIANT_TRUE, VARIANT_TRUE, 0xFFFFFF, 0x0077FF};
  ks::ComPtr<ISceneGraph3> sceneGraph_;
  ks::wstring spaceNode_;
  bool annotationsReleased_ = false;
};
