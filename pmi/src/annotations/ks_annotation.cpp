// KS_Annotation's interface members that hold state, the identity, the
// node transform and the geometry queries that do not draw.
#include "pmi/src/annotations/ks_annotation.h"

#include <algorithm>

#include "platform/com/activation.h"
#include "platform/com/safearray.h"
#include "pmi/pmi_ids.h"
#include "pmi/src/object_ids.h"
#include "pmi/src/pmi_guard.h"
#include "pmi/src/reading/reading_factories.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/iorbis.h"

namespace pmi {
namespace {

// The part-instance GUID and element id of a plane's geometry proxy;
// false when the plane has none.
bool PlaneProxyId(IKS_AnnotationPlane* plane, ks::Bstr* guid, LONG* element) {
  // A null plane is allowed, so callers can pass plane_ without testing it. The outputs are not
  // touched until the last call, so an early false leaves them as the caller set them.
  if (!plane) return false;
  ks::ComPtr<IKS_AnnotationPlanePrivate> inner;
  if (FAILED(plane->QueryInterface(ks::IidOf<IKS_AnnotationPlanePrivate>(), inner.PutVoid())) || !inner) return false;
  ks::ComPtr<IKS_GeoProxy> proxy;
  if (FAILED(inner->get_GeometryProxy(proxy.Put())) || !proxy) return false;
  return SUCCEEDED(proxy->GetSGGeometryID(guid->Out(), element));
}

// Drops the element id and keeps only the GUID. A plane without a proxy, or no plane, gives an
// empty string.
ks::wstring PlaneGuid(IKS_AnnotationPlane* plane) {
  ks::Bstr guid;
  LONG element = 0;
  return PlaneProxyId(plane, &guid, &element) ? ks::wstring(ks::BstrView(guid.Get())) : ks::wstring();
}

// The scene node of a GUID and element id; null when the scene has none.
ks::ComPtr<IKS_Node> FindNode(IOrbis* orbis, const ks::Bstr& guid, LONG element) {
  ks::ComPtr<IKS_Node> node;
  // Two outcomes must be told apart: a failed lookup throws, while a lookup that succeeds without
  // a node returns null. Callers therefore test the result and also run inside a guard.
  VelCheck(orbis->SceneGetKSNodeFromID(guid.Get(), element, node.Put()), ks::IidOf<IOrbis>());
  return node;
}

}  // namespace

// Each object takes a new id when it is made; ReadXml may replace it with the one in the file.
KS_Annotation::KS_Annotation() : id_(NextAnnotationId()) {}

KS_Annotation::~KS_Annotation() = default;

// The results are ignored and S_OK is returned in every case. A collaborator that cannot be made
// stays null, which is why the other methods test leaders_ and geoProxys_ before using them.
HRESULT KS_Annotation::CreateCollaborators() {
  // Made while a document is read, they share its class objects.
  CreateByClassId(CLSID_KS_Leaders, CLSCTX_ALL, ks::IidOf<IKS_Leaders>(), leaders_.PutVoid());
  CreateByClassId(CLSID_KS_GeoProxys, CLSCTX_ALL, ks::IidOf<IKS_GeoProxys>(), geoProxys_.PutVoid());
  CreateByClassId(CLSID_KS_ReferenceFrame, CLSCTX_ALL, ks::IidOf<IKS_ReferenceFrame>(), referenceFrame_.PutVoid());
  return S_OK;
}

// Takes no reference on the pointer it stores, so the caller has to AddRef. On false, *ppv is left
// untouched.
bool KS_Annotation::FindInterface(REFIID riid, void** ppv) {
  if (riid == ks::IidOf<IKS_Annotation>()) {
    *ppv = static_cast<IKS_Annotation*>(this);
    return true;
  }
  if (riid == ks::IidOf<IKS_AnnotationPrivate>()) {
    *ppv = static_cast<IKS_AnnotationPrivate*>(this);
    return true;
  }
  return false;
}

// Expands to several statements that return, so it has to be the whole body of a method; code
// after it would never run. The value is evaluated only once the pointer is known not to be null.
#define KS_OUT(out, value)    \
  if (!(out)) return E_POINTER; \
  *(out) = (value);             \
  return S_OK

HRESULT KS_Annotation::get_ID(LONG* out) { KS_OUT(out, id_); }
HRESULT KS_Annotation::get_Frame(FrameType* out) { KS_OUT(out, frame_); }
// Stores the value without calling Notify, as do the other plain setters here; only
// put_DisplayState and put_Visible tell the control at once.
HRESULT KS_Annotation::put_Frame(FrameType value) {
  frame_ = value;
  return S_OK;
}
HRESULT KS_Annotation::get_Position(_KS_PointStruct* out) { KS_OUT(out, ToStruct(position_)); }
HRESULT KS_Annotation::put_Position(_KS_PointStruct value) {
  position_ = ToPoint(value);
  return S_OK;
}
HRESULT KS_Annotation::get_AnchorPoint(AnchorType* out) { KS_OUT(out, anchor_); }
HRESULT KS_Annotation::put_AnchorPoint(AnchorType value) {
  anchor_ = value;
  return S_OK;
}
HRESULT KS_Annotation::get_DisplayState(PMIDisplayState* out) { KS_OUT(out, displayState_); }
// The flag is a bool inside and is converted on the way out, because VARIANT_TRUE is -1 and not 1.
HRESULT KS_Annotation::get_Visible(VARIANT_BOOL* out) { KS_OUT(out, visible_ ? VARIANT_TRUE : VARIANT_FALSE); }
HRESULT KS_Annotation::get_Orientation(double* out) { KS_OUT(out, orientation_); }
HRESULT KS_Annotation::put_Orientation(double value) {
  orientation_ = value;
  return S_OK;
}
HRESULT KS_Annotation::get_Zoomable(VARIANT_BOOL* out) { KS_OUT(out, zoomable_); }
HRESULT KS_Annotation::put_Zoomable(VARIANT_BOOL value) {
  zoomable_ = value;
  return S_OK;
}
HRESULT KS_Annotation::IsDisplayScreenParallel(VARIANT_BOOL* out) { KS_OUT(out, screenParallel_); }
HRESULT KS_Annotation::SetDisplayScreenParallel(VARIANT_BOOL value) {
  screenParallel_ = value;
  return S_OK;
}
HRESULT KS_Annotation::GetWordWrapWidth(double* out) { KS_OUT(out, wordWrapWidth_); }
HRESULT KS_Annotation::SetWordWrapWidth(double value) {
  wordWrapWidth_ = value;
  return S_OK;
}
HRESULT KS_Annotation::IsTypeSupported(VARIANT_BOOL* out) { KS_OUT(out, IsKindSupported() ? VARIANT_TRUE : VARIANT_FALSE); }

#undef KS_OUT

// Does nothing until SetOrbisLink has supplied a control. A failed update throws, so callers wrap
// this in PmiGuarded to keep the exception from crossing the COM boundary.
void KS_Annotation::Notify() {
  if (control_) VelCheck(control_->PMIUpdated(id_), ks::IidOf<IKS_OrbisPrivate>());
}

HRESULT KS_Annotation::put_DisplayState(PMIDisplayState value) {
  // Setting the state it already has costs no update of the control.
  if (value == displayState_) return S_OK;
  // Stored before Notify so that a control reading the state back during the update gets the new
  // value.
  displayState_ = value;
  return PmiGuarded([&] {
    Notify();
    return S_OK;
  });
}

HRESULT KS_Annotation::put_Visible(VARIANT_BOOL value) {
  // Only VARIANT_TRUE counts as visible; a plain 1 compares unequal to -1 and hides the
  // annotation. Unlike the display state, the control is notified even if nothing changed.
  visible_ = value == VARIANT_TRUE;
  return PmiGuarded([&] {
    Notify();
    return S_OK;
  });
}

HRESULT KS_Annotation::get_AssociatedView(LONG* out) {
  if (!out) return E_POINTER;
  *out = -1;
  // Without a plane the result is -1 with S_OK.
  return plane_ ? plane_->get_AssociatedView(out) : S_OK;
}

// The name comes from the kind. The caller owns the returned string and frees it, as for any BSTR
// output.
HRESULT KS_Annotation::GetTypeName(BSTR* out) {
  if (!out) return E_POINTER;
  return ks::Guarded([&] {
    *out = ks::NewBstr(GetKindName());
    return S_OK;
  });
}

HRESULT KS_Annotation::GetDescription(BSTR* out) {
  if (!out) return E_POINTER;
  return ks::Guarded([&] {
    *out = ks::NewBstr(GetKindDescription());
    return S_OK;
  });
}

HRESULT KS_Annotation::GetGeometriesCount(LONG* out) {
  if (!out) return E_POINTER;
  *out = 0;
  // No collection counts as no geometry, not as an error.
  return geoProxys_ ? geoProxys_->get_Count(out) : S_OK;
}

// Goes from proxy to id to scene node. Each missing link ends in S_OK with a null output, so
// callers must test the pointer and not just the result.
HRESULT KS_Annotation::GetGeometry(LONG index, IDispatch** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return PmiGuarded([&] {
    LONG count = 0;
    // Indices count from 1. With three proxies, 1 to 3 are valid, and 0 or 4 returns null with
    // S_OK.
    if (!geoProxys_ || FAILED(geoProxys_->get_Count(&count)) || index < 1 || count < index) return S_OK;
    ks::ComPtr<IKS_GeoProxy> proxy;
    if (FAILED(geoProxys_->get_Item(index, proxy.Put())) || !proxy) return S_OK;
    ks::ComPtr<IOrbis> orbis = Orbis();
    if (!orbis) return S_OK;
    ks::Bstr guid;
    LONG element = 0;
    if (FAILED(proxy->GetSGGeometryID(guid.Out(), &element))) return S_OK;
    ks::ComPtr<IKS_Node> node = FindNode(orbis.Get(), guid, element);
    // QueryInterface adds the reference that the caller later releases.
    if (node) VelCheck(node->QueryInterface(ks::IidOf<IDispatch>(), reinterpret_cast<void**>(out)), ks::IidOf<IKS_Node>());
    return S_OK;
  });
}

// An argument that is null or no annotation gives VARIANT_FALSE with S_OK.
HRESULT KS_Annotation::AreAnnotationsAssociated(IDispatch* other, VARIANT_BOOL* out) {
  if (!out) return E_POINTER;
  *out = VARIANT_FALSE;
  return ks::Guarded([&] {
    ks::ComPtr<IKS_Annotation> annotation;
    if (!other || FAILED(other->QueryInterface(ks::IidOf<IKS_Annotation>(), annotation.PutVoid())) || !annotation)
      return S_OK;
    ks::ComPtr<IKS_AnnotationPrivate> inner;
    ks::ComPtr<IKS_AnnotationPlane> otherPlane;
    if (SUCCEEDED(annotation->QueryInterface(ks::IidOf<IKS_AnnotationPrivate>(), inner.PutVoid())) && inner)
      inner->get_AnnotationPlane(otherPlane.Put());
    // The plane GUIDs are compared first, and the kind's own rule in IsAssociatedWith is asked
    // only if they match. Two annotations whose planes have no proxy both give an empty GUID and
    // so pass the first test.
    if (PlaneGuid(plane_) == PlaneGuid(otherPlane.Get()) && IsAssociatedWith(annotation.Get())) *out = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT KS_Annotation::GetRGB(double* r, double* g, double* b) {
  if (!r || !g || !b) return E_POINTER;
  *r = rgb_[0], *g = rgb_[1], *b = rgb_[2];
  return S_OK;
}

// Each component is checked by itself: one outside 0 to 1, or NaN, keeps its old value while the
// others are stored. From (0, 0, 0), the call (1, 2, 0.5) gives (1, 0, 0.5).
HRESULT KS_Annotation::SetRGB(double r, double g, double b) {
  const double values[3] = {r, g, b};
  for (int i = 0; i < 3; ++i)
    if (values[i] >= 0.0 && values[i] <= 1.0) rgb_[i] = values[i];
  colourSet_ = true;
  return S_OK;
}

// World transformation of the scene node behind the plane's proxy. Without a control, proxy, node
// or usable matrix it is the identity, so transformed values then equal the stored ones. Lookup
// failures throw, so callers need a guard.
Transform KS_Annotation::NodeTransform() {
  Transform identity;
  ks::ComPtr<IOrbis> orbis = Orbis();
  ks::Bstr guid;
  LONG element = 0;
  if (!orbis || !PlaneProxyId(plane_, &guid, &element)) return identity;
  ks::ComPtr<IKS_Node> node = FindNode(orbis.Get(), guid, element);
  if (!node) return identity;
  SAFEARRAY* matrix = nullptr;
  VARIANT_BOOL done = VARIANT_FALSE;
  VelCheck(node->GetWorldTransformation(&matrix, &done), ks::IidOf<IKS_Node>());
  if (!matrix) return identity;
  double values[16];
  void* data = nullptr;
  // The element size is checked before the data is treated as doubles, and the count before 16 of
  // them are copied. A 4 by 4 array has only 4 elements in its first bound and is refused. Access
  // comes last, so the array is locked only if read is true.
  const bool read = SafeArrayGetElemsize(matrix) == sizeof(double) && matrix->rgsabound[0].cElements >= 16 &&
                    SUCCEEDED(SafeArrayAccessData(matrix, &data));
  if (read) {
    std::copy_n(static_cast<const double*>(data), 16, values);
    // The lock has to be released first, because SafeArrayDestroy fails on a locked array.
    SafeArrayUnaccessData(matrix);
  }
  // The array belongs to this method once the node has returned it, so it is destroyed before the
  // refusal below can return.
  SafeArrayDestroy(matrix);
  if (!read) return identity;
  Transform t;
  t.Set(values);
  return t;
}

HRESULT KS_Annotation::get_TransformedPosition(_KS_PointStruct* out) {
  if (!out) return E_POINTER;
  return PmiGuarded([&] {
    *out = ToStruct(NodeTransform().TransformPoint(position_));
    return S_OK;
  });
}

// A direction goes through TransformVector and not TransformPoint, and is normalised afterwards
// because a scaling matrix would change its length.
HRESULT KS_Annotation::get_TransformedNormal(_KS_PointStruct* out) {
  if (!out) return E_POINTER;
  return PmiGuarded([&] {
    *out = ToStruct(NormalizedOrZero(NodeTransform().TransformVector(normal_)));
    return S_OK;
  });
}

HRESULT KS_Annotation::get_TransformedUpVector(_KS_PointStruct* out) {
  if (!out) return E_POINTER;
  return PmiGuarded([&] {
    *out = ToStruct(NormalizedOrZero(NodeTransform().TransformVector(upAxis_)));
    return S_OK;
  });
}

// The annotation draws through its control link and keeps no texture
// manager; the member stays for callers that hand one over.
HRESULT KS_Annotation::SetTextureManager(IUnknown*) { return S_OK; }
// The scene ids come from the proxies when they are asked for; nothing is
// kept here.
HRESULT KS_Annotation::GetSGGeoIdFromGeoProxy() { return S_OK; }

// Passing null, or an object without IKS_OrbisPrivate, clears the link and still returns S_OK.
// Notify then does nothing and Orbis returns null.
HRESULT KS_Annotation::SetOrbisLink(IUnknown* control) {
  ks::ComPtr<IKS_OrbisPrivate> link;
  if (control) control->QueryInterface(ks::IidOf<IKS_OrbisPrivate>(), link.PutVoid());
  control_ = std::move(link);
  return S_OK;
}

// Null means no control is linked. A linked control that does not offer IOrbis throws instead, so
// this too belongs inside a guard.
ks::ComPtr<IOrbis> KS_Annotation::Orbis() {
  ks::ComPtr<IOrbis> orbis;
  if (control_) VelCheck(control_->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid()), ks::IidOf<IOrbis>());
  return orbis;
}

HRESULT KS_Annotation::SelectGeoproxies() {
  return PmiGuarded([&] {
    ks::ComPtr<IOrbis> orbis = Orbis();
    if (!orbis) return S_OK;
    LONG count = 0;
    if (geoProxys_) geoProxys_->get_Count(&count);
    // With no proxies of its own the annotation selects the node of its plane. With proxies, their
    // nodes are highlighted and the plane is left alone.
    if (count < 1) {
      ks::Bstr guid;
      LONG element = 0;
      if (!PlaneProxyId(plane_, &guid, &element)) return S_OK;
      if (ks::ComPtr<IKS_Node> node = FindNode(orbis.Get(), guid, element))
        VelCheck(node->Select(), ks::IidOf<IKS_Node>());
      return S_OK;
    }
    for (LONG i = 1; i <= count; ++i) {
      ks::ComPtr<IKS_GeoProxy> proxy;
      ks::Bstr guid;
      LONG element = 0;
      // A proxy that cannot be read is skipped so that the rest are still highlighted; a failure
      // of the highlighting itself ends the loop.
      if (FAILED(geoProxys_->get_Item(i, proxy.Put())) || !proxy || FAILED(proxy->GetSGGeometryID(guid.Out(), &element)))
        continue;
      if (ks::ComPtr<IKS_Node> node = FindNode(orbis.Get(), guid, element))
        VelCheck(node->Hilight(VARIANT_TRUE), ks::IidOf<IKS_Node>());
    }
    return S_OK;
  });
}

// Returns the live collection, not a copy, with a reference the caller must release. It can be
// null with S_OK.
HRESULT KS_Annotation::get_GeoProxys(IKS_GeoProxys** out) {
  if (!out) return E_POINTER;
  *out = geoProxys_.Get();
  if (*out) (*out)->AddRef();
  return S_OK;
}

HRESULT KS_Annotation::get_Leaders(IKS_Leaders** out) {
  if (!out) return E_POINTER;
  *out = leaders_.Get();
  if (*out) (*out)->AddRef();
  return S_OK;
}

// Keeps the plain pointer and takes no reference, so the plane must outlive this link or be
// replaced through another call.
HRESULT KS_Annotation::put_AnnotationPlane(IKS_AnnotationPlane* plane) {
  plane_ = plane;
  return S_OK;
}

HRESULT KS_Annotation::get_AnnotationPlane(IKS_AnnotationPlane** out) {
  if (!out) return E_POINTER;
  *out = plane_;
  if (plane_) plane_->AddRef();
  return S_OK;
}

// Does not test out, so the caller must pass a valid address. The frame returned may be null.
void KS_Annotation::GetReferenceFrame(IKS_ReferenceFrame** out) {
  *out = referenceFrame_.Get();
  if (*out) (*out)->AddRef();
}

// The text aligns to the side its anchor is on: PMIAnchorMiddleLeft gives PMIAlignLeft. The centre
// anchors and an unknown one give PMIAlignCenter.
FrameAlignment KS_Annotation::GetDefaultHorizontalAlignment() {
  switch (anchor_) {
    case PMIAnchorTopLeft:
    case PMIAnchorMiddleLeft:
    case PMIAnchorBottomLeft: return PMIAlignLeft;
    case PMIAnchorTopRight:
    case PMIAnchorMiddleRight:
    case PMIAnchorBottomRight: return PMIAlignRight;
    default: return PMIAlignCenter;
  }
}

// Same idea for the rows: PMIAnchorTopRight gives PMIAlignTop, while the middle anchors and an
// unknown one are centred.
FrameAlignment KS_Annotation::GetDefaultVerticalAlignment() {
  switch (anchor_) {
    case PMIAnchorTopLeft:
    case PMIAnchorTopCenter:
    case PMIAnchorTopRight: return PMIAlignTop;
    case PMIAnchorBottomLeft:
    case PMIAnchorBottomCenter:
    case PMIAnchorBottomRight: return PMIAlignBottom;
    default: return PMIAlignCenter;
  }
}

// Factor that cancels the plane's scale: a scale of 4 gives 0.25. Without a plane, or if it
// reports no factor, the result is 1.
double KS_Annotation::GetPlaneScaleInverse() {
  ks::ComPtr<IKS_AnnotationPlanePrivate> inner;
  double scale = 1.0;
  if (plane_ && SUCCEEDED(plane_->QueryInterface(ks::IidOf<IKS_AnnotationPlanePrivate>(), inner.PutVoid())) && inner)
    inner->GetScaleFactor(&scale);
  // A zero or broken scale would make every size infinite.
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1.0;
  return 1.0 / scale;
}

void KS_Annotation::AllocateLabels() {
  // The product is formed in long long because two large counts overflow an int: 70000 by 70000 is
  // 4.9 billion. When kMaxCells cuts it down, cellCount_ is smaller than columns_ times rows_, so
  // loops over the cells must be bounded by cellCount_.
  const long long wanted = columns_ > 0 && rows_ > 0 ? std::min<long long>(1LL * columns_ * rows_, kMaxCells) : 0;
  // Only the total matters: going from 2 by 3 to 3 by 2 keeps the six labels and their content.
  // Any other total discards them all.
  if (cells_ && cellCount_ == wanted) return;
  // The new array is allocated before the old one is freed, so if the allocation throws, the
  // labels and their count are unchanged. A grid with no cells leaves cells_ null.
  cells_.reset(wanted ? new KS_AnnotationLabel[size_t(wanted)] : nullptr);
  cellCount_ = int(wanted);
}

}  // namespace pmi
