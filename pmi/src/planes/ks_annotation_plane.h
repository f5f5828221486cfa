// KS_AnnotationPlane (ProgID "PMI.KS_AnnotationPlane"): the annotations one
// CAD model places in one plane of one part. The plane is a coordinate
// system (origin, x axis, up axis, kept as given) in the coordinates of the
// part instance its geometry proxy names; it holds its annotations, draws a
// dashed outline around them, answers pick tests on that outline, reports
// its bounds and axes in world coordinates, and reads and writes itself as
// an "ANNOTATIONPLANE" element (ks_annotation_plane_xml.cpp).
//
//   planePrivate->CreatePlane(origin, xAxis, yAxis);
//   plane->get_Annotations(&list); list->Add(note, plane);
//   planePrivate->SetOrbisLink(control);      // finds the view by name
//   planePrivate->InitializeRendering();      // outline around the extents
//   planePrivate->Render(eye, up, options);   // part matrix already pushed
//
// The node transform maps plane coordinates to world coordinates through
// the control's scene node of the proxy's GUID; it is the identity without
// a link, a proxy or such a node. Failed calls into the control, a node or
// the renderer end the member with their HRESULT. Annotations point at
// their plane without a reference: when the plane goes it clears that
// pointer in the annotations still naming it.
#pragma once

#include <string>

#include "platform/com/bstr.h"
#include "platform/com/comobject.h"
#include "platform/xml/dom.h"
#include "pmi/iks_pmi.h"
#include "pmi/src/annotations/annotation_geometry.h"
#include "utility/vel_com_error.h"
#include "viewer3d/iks_orbis_private.h"

struct IOrbis;
class VelXmlSerializer;

namespace pmi {

class KS_AnnotationPlane final
    : public ks::ComObject<KS_AnnotationPlane, ks::Dual<IKS_AnnotationPlane>, ks::Dual<IKS_AnnotationPlanePrivate>> {
 public:
  // The margin around the annotations, in pixels of a unit scale.
  static constexpr double kMargin = 3.0;

  KS_AnnotationPlane();
  ~KS_AnnotationPlane() override;
  HRESULT FinalConstruct();

  // IKS_AnnotationPlane
  HRESULT STDMETHODCALLTYPE get_Annotations(IKS_Annotations** out) override;
  HRESULT STDMETHODCALLTYPE get_DisplayState(PMIDisplayState* out) override;
  HRESULT STDMETHODCALLTYPE put_DisplayState(PMIDisplayState value) override;
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* out) override;
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_geometry(IDispatch** out) override;
  HRESULT STDMETHODCALLTYPE get_ID(LONG* out) override;
  HRESULT STDMETHODCALLTYPE get_AssociatedView(LONG* out) override;
  HRESULT STDMETHODCALLTYPE put_AssociatedView(LONG value) override;
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE put_Name(BSTR value) override;
  HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IDispatch** out) override;
  HRESULT STDMETHODCALLTYPE LoadFromMSXML(IDispatch* xmlNode) override;
  HRESULT STDMETHODCALLTYPE get_TransformedPosition(_KS_PointStruct* out) override;
  HRESULT STDMETHODCALLTYPE get_TransformedNormal(_KS_PointStruct* out) override;
  HRESULT STDMETHODCALLTYPE get_TransformedUpVector(_KS_PointStruct* out) override;
  HRESULT STDMETHODCALLTYPE GetBoundingLimits(double* xmin, double* ymin, double* zmin, double* xmax, double* ymax,
                                              double* zmax) override;

  // IKS_AnnotationPlanePrivate
  HRESULT STDMETHODCALLTYPE GetPlane(_KS_PointStruct* org, _KS_PointStruct* baseX, _KS_PointStruct* baseY) override;
  HRESULT STDMETHODCALLTYPE CreatePlane(_KS_PointStruct org, _KS_PointStruct baseX, _KS_PointStruct baseY) override;
  HRESULT STDMETHODCALLTYPE InitializeRendering() override;
  HRESULT STDMETHODCALLTYPE Render(_KS_PointStruct cameraPosition, _KS_PointStruct cameraUpVector,
                                   PMIRenderOptions renderOptions) override;
  HRESULT STDMETHODCALLTYPE LineIntersectsPlane(_KS_PointStruct startPt, _KS_PointStruct endPt,
                                                _KS_PointStruct* intersectionPt, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SetOrbisLink(IUnknown* control) override;
  HRESULT STDMETHODCALLTYPE get_GeometryProxy(IKS_GeoProxy** out) override;
  HRESULT STDMETHODCALLTYPE put_GeometryProxy(IKS_GeoProxy* proxy) override;
  HRESULT STDMETHODCALLTYPE SetScaleFactor(double value) override;
  HRESULT STDMETHODCALLTYPE GetScaleFactor(double* out) override;

  // The outline corners c0 … c3 (tests read them).
  const Point& Corner(int i) const { return corners_[i]; }

 private:
  // The node transform (identity without link, proxy or node).
  Transform NodeTransform();
  // The control link as IOrbis; null without a link.
  ks::ComPtr<IOrbis> Orbis();
  // The outline normal in plane coordinates (0 while the corners coincide).
  Vector OutlineNormal() const;
  // 3 / scale, the scale taken as 1 when it is 0 or not finite.
  double Margin() const;
  void FindViewByName();
  void Notify();
  // Every annotation of the collection, in order.
  template <class Visit>
  void ForEachAnnotation(const Visit& visit);
  ks::ComPtr<IKsXmlNode> WriteXml(VelXmlSerializer& writer);
  void ReadXml(IKsXmlNode* node);

  LONG id_;
  ks::Bstr name_;
  ks::ComPtr<IKS_OrbisPrivate> control_;
  ks::ComPtr<IKS_Annotations> annotations_;
  Point origin_;
  Vector xAxis_{0, 0, 0};
  Vector yAxis_{0, 0, 0};
  bool visible_ = true;
  PMIDisplayState displayState_ = PMIDisplayNormal;
  Point corners_[4];
  ks::ComPtr<IKS_GeoProxy> proxy_;
  LONG associatedView_ = -1;
  double scale_ = 1.0;
  ks::Bstr viewName_;
};

template <class Visit>
void KS_AnnotationPlane::ForEachAnnotation(const Visit& visit) {
  if (!annotations_) return;
  LONG count = 0;
  VelCheck(annotations_->get_Count(&count), ks::IidOf<IKS_Annotations>());
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_Annotation> annotation;
    VelCheck(annotations_->get_Item(i, annotation.Put()), ks::IidOf<IKS_Annotations>());
    if (annotation) visit(annotation.Get());
  }
}

}  // namespace pmi
