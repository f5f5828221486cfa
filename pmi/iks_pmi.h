// The PMI module's annotation planes, annotations and geometry proxies as
// other deliverables reach them by class id: the 3D importer object model
// keeps a space's planes in a KS_AnnotationPlanes collection, reads and
// writes their XML and has them drawn. Only the interfaces (and the records
// they pass) live here until the PMI module is built; it implements them.
//
//   ks::ComPtr<IKS_AnnotationPlanes> planes;  CoCreateInstance(CLSID_KS_AnnotationPlanes, ...);
//   planes->get_Count(&n);  planes->get_Item(1, plane.Put());   // 1-based, adds a reference
//
// Collections: `Item` is 1-based, `Add` takes a VT_UNKNOWN, `Remove` a
// 0-based VT_INT.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/guid.h"
#include "platform/com/storage.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

inline constexpr CLSID CLSID_KS_AnnotationPlane = ks::GuidLiteral("{2EDF4AD9-A81B-42FA-B0C3-D7355E30E9D3}");
inline constexpr CLSID CLSID_KS_AnnotationPlanes = ks::GuidLiteral("{6ABEF74C-2B12-460B-88D4-A153CB2CCE9F}");
inline constexpr CLSID CLSID_KS_Annotations = ks::GuidLiteral("{DEBC7589-45FB-4A1C-B3F9-BCC6D92E176E}");
inline constexpr CLSID CLSID_KS_GeoProxy = ks::GuidLiteral("{6A143EC3-9E71-4FDC-8877-DDCA6C9D6769}");
inline constexpr CLSID CLSID_KS_GeoProxys = ks::GuidLiteral("{B9777A28-AE08-48DC-8FA3-B32D9582F39D}");

// A point or vector passed by value.
struct _KS_PointStruct {
  double x;
  double y;
  double z;
};

// How PMI is drawn; handed whole to every plane and annotation.
struct PMIRenderOptions {
  VARIANT_BOOL bAnnotationPlaneStayOnTop;
  VARIANT_BOOL bAnnotationStayOnTop;
  VARIANT_BOOL bAnnotationPlaneAngleFading;
  VARIANT_BOOL bAnnotationAngleFading;
  VARIANT_BOOL bAnnotationAutoRotate;
  LONG lAnnotationColor;
  LONG lAnnotationPlaneColor;
};

enum PMIDisplayState {
  PMIDisplayNormal = 0,
  PMIDisplayHidden = 1,
  PMIDisplayDimmed = 2,
  PMIDisplayPlaneHighlighted = 3,
  PMIDisplaySelected = 4,
};

// Enumerations whose values the PMI module defines with its annotations;
// callers here only pass them through.
enum FrameType : int;
enum AnchorType : int;
enum FrameAlignment : int;

struct IKS_Leaders;
struct IKS_AnnotationPlane;

struct IKS_GeoProxy : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_KS_Geometry(IUnknown** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_KS_Geometry(IUnknown* geometry) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSGGeometryID(BSTR* partInstanceGuid, LONG* basicElemId) = 0;
  virtual HRESULT STDMETHODCALLTYPE PutSGGeometryID(BSTR partInstanceGuid, LONG basicElemId) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReleaseGeometry() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_KS_Renderable(IUnknown** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_KS_Renderable(IUnknown* renderable) = 0;

 protected:
  ~IKS_GeoProxy() = default;
};
KS_DECLARE_IID(IKS_GeoProxy, "{062F8101-502B-4640-B2DD-1F8002B8EB7C}");

struct IKS_GeoProxys : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IKS_GeoProxy** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT item) = 0;
  virtual HRESULT STDMETHODCALLTYPE Remove(VARIANT index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;

 protected:
  ~IKS_GeoProxys() = default;
};
KS_DECLARE_IID(IKS_GeoProxys, "{3CD08002-FBAD-4ABF-8BD8-7A5C43615B70}");

struct IKS_Annotation : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_ID(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Frame(FrameType* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Frame(FrameType value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Position(_KS_PointStruct* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Position(_KS_PointStruct value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AnchorPoint(AnchorType* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AnchorPoint(AnchorType value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DisplayState(PMIDisplayState* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DisplayState(PMIDisplayState value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AssociatedView(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Orientation(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Orientation(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Zoomable(VARIANT_BOOL* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Zoomable(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IDispatch** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE LoadFromMSXML(IDispatch* xmlNode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTypeName(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDescription(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsTypeSupported(VARIANT_BOOL* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetGeometriesCount(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetGeometry(LONG index, IDispatch** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE AreAnnotationsAssociated(IDispatch* other, VARIANT_BOOL* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRGB(double* r, double* g, double* b) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetRGB(double r, double g, double b) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsDisplayScreenParallel(VARIANT_BOOL* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDisplayScreenParallel(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetWordWrapWidth(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetWordWrapWidth(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TransformedPosition(_KS_PointStruct* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TransformedNormal(_KS_PointStruct* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TransformedUpVector(_KS_PointStruct* out) = 0;

 protected:
  ~IKS_Annotation() = default;
};
KS_DECLARE_IID(IKS_Annotation, "{56E38F9A-D5E4-4032-8FCC-B2B4422A6956}");

struct IKS_AnnotationPrivate : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE SaveBinaries(BSTR path) = 0;
  virtual HRESULT STDMETHODCALLTYPE LoadBinaries(BSTR path) = 0;
  virtual HRESULT STDMETHODCALLTYPE InitializeRendering(_KS_PointStruct org, _KS_PointStruct xVector,
                                                        _KS_PointStruct yVector, FrameAlignment horizontalAlignment,
                                                        FrameAlignment verticalAlignment) = 0;
  virtual HRESULT STDMETHODCALLTYPE Render(_KS_PointStruct cameraPosition, _KS_PointStruct cameraUpVector,
                                           PMIRenderOptions renderOptions) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTextureManager(IUnknown* manager) = 0;
  virtual HRESULT STDMETHODCALLTYPE LineIntersectsMarkup(_KS_PointStruct startPt, _KS_PointStruct endPt,
                                                         _KS_PointStruct* intersectionPt, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBoundingBox(_KS_PointStruct* minDimensions, _KS_PointStruct* maxDimensions) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetExtentsOnPlane(_KS_PointStruct planeOrigin, _KS_PointStruct planeXVector,
                                                      _KS_PointStruct planeYVector, double* minX, double* minY,
                                                      double* maxX, double* maxY) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSGGeoIdFromGeoProxy() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetOrbisLink(IUnknown* control) = 0;
  virtual HRESULT STDMETHODCALLTYPE SelectGeoproxies() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_GeoProxys(IKS_GeoProxys** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Leaders(IKS_Leaders** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AnnotationPlane(IKS_AnnotationPlane* plane) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AnnotationPlane(IKS_AnnotationPlane** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE LoadBinariesFromStorage(IStorage* storage, BSTR fileName) = 0;

 protected:
  ~IKS_AnnotationPrivate() = default;
};
KS_DECLARE_IID(IKS_AnnotationPrivate, "{98EA1A2F-14CE-4291-A6C9-1092E4A934E5}");

struct IKS_Annotations : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IKS_Annotation** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT item, IKS_AnnotationPlane* plane) = 0;
  virtual HRESULT STDMETHODCALLTYPE Remove(VARIANT index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
  virtual HRESULT STDMETHODCALLTYPE InitializeRendering(IUnknown* control, IUnknown* textureManager,
                                                        _KS_PointStruct baseX, _KS_PointStruct baseY,
                                                        FrameAlignment horizontalAlignment,
                                                        FrameAlignment verticalAlignment) = 0;

 protected:
  ~IKS_Annotations() = default;
};
KS_DECLARE_IID(IKS_Annotations, "{2CC42EF2-F1EC-493B-BC37-D87910304A23}");

struct IKS_AnnotationPlane : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Annotations(IKS_Annotations** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DisplayState(PMIDisplayState* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DisplayState(PMIDisplayState value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_geometry(IDispatch** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ID(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AssociatedView(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AssociatedView(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IDispatch** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE LoadFromMSXML(IDispatch* xmlNode) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TransformedPosition(_KS_PointStruct* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TransformedNormal(_KS_PointStruct* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TransformedUpVector(_KS_PointStruct* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBoundingLimits(double* xmin, double* ymin, double* zmin, double* xmax,
                                                      double* ymax, double* zmax) = 0;

 protected:
  ~IKS_AnnotationPlane() = default;
};
KS_DECLARE_IID(IKS_AnnotationPlane, "{B1FC6875-15F6-4790-8024-63B3E0299EAD}");

struct IKS_AnnotationPlanePrivate : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE GetPlane(_KS_PointStruct* org, _KS_PointStruct* baseX, _KS_PointStruct* baseY) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreatePlane(_KS_PointStruct org, _KS_PointStruct baseX, _KS_PointStruct baseY) = 0;
  virtual HRESULT STDMETHODCALLTYPE InitializeRendering() = 0;
  virtual HRESULT STDMETHODCALLTYPE Render(_KS_PointStruct cameraPosition, _KS_PointStruct cameraUpVector,
                                           PMIRenderOptions renderOptions) = 0;
  virtual HRESULT STDMETHODCALLTYPE LineIntersectsPlane(_KS_PointStruct startPt, _KS_PointStruct endPt,
                                                        _KS_PointStruct* intersectionPt, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetOrbisLink(IUnknown* control) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_GeometryProxy(IKS_GeoProxy** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_GeometryProxy(IKS_GeoProxy* proxy) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetScaleFactor(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetScaleFactor(double* out) = 0;

 protected:
  ~IKS_AnnotationPlanePrivate() = default;
};
KS_DECLARE_IID(IKS_AnnotationPlanePrivate, "{CC8200E1-9911-460D-B7C3-B2A99F024C8C}");

struct IKS_AnnotationPlanes : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IKS_AnnotationPlane** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT item) = 0;
  virtual HRESULT STDMETHODCALLTYPE Remove(VARIANT index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
  virtual HRESULT STDMETHODCALLTYPE InitializePMIData(IUnknown* control, IUnknown* textureManager) = 0;

 protected:
  ~IKS_AnnotationPlanes() = default;
};
KS_DECLARE_IID(IKS_AnnotationPlanes, "{03E34462-5BE3-4599-80F7-FB84E08BAA73}");
