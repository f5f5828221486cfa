// KS_AnnotationPlane's state, geometry, drawing and pick test.
#include "pmi/src/planes/ks_annotation_plane.h"

#include <algorithm>
#include <cmath>

#include "platform/com/activation.h"
#include "platform/com/safearray.h"
#include "pmi/pmi_ids.h"
#include "pmi/src/annotations/ks_annotation.h"
#include "pmi/src/object_ids.h"
#include "pmi/src/pmi_guard.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/iorbis.h"

namespace pmi {
namespace {

// Start value for an empty range: minima begin at +kFar and maxima at -kFar, so the first point
// replaces both, and a range nothing touched is still recognisable because its minimum exceeds its
// maximum.
constexpr double kFar = 1e10;

void Grow(const Point& p, double* xmin, double* ymin, double* zmin, double* xmax, double* ymax, double* zmax) {
  *xmin = std::min(*xmin, p.x), *ymin = std::min(*ymin, p.y), *zmin = std::min(*zmin, p.z);
  *xmax = std::max(*xmax, p.x), *ymax = std::max(*ymax, p.y), *zmax = std::max(*zmax, p.z);
}

// Splits the quad along the diagonal from q[0] to q[2], so the corners must be given in order
// around the outline.
bool InQuad(const Point& p, const Point q[4], const Vector& normal) {
  return PointInTriangle(p, q[0], q[1], q[2], normal) || PointInTriangle(p, q[0], q[2], q[3], normal);
}

// The world matrix of a scene node: 16 doubles, column by column.
Transform WorldTransform(IKS_Node* node) {
  Transform identity;
  SAFEARRAY* matrix = nullptr;
  VARIANT_BOOL done = VARIANT_FALSE;
  VelCheck(node->GetWorldTransformation(&matrix, &done), ks::IidOf<IKS_Node>());
  if (!matrix) return identity;
  double values[16];
  void* data = nullptr;
  // The shape is checked before the data is locked, so a rejected array is never left locked; only
  // a successful read needs the unaccess call below.
  const bool read = SafeArrayGetElemsize(matrix) == sizeof(double) && matrix->rgsabound[0].cElements >= 16 &&
                    SUCCEEDED(SafeArrayAccessData(matrix, &data));
  if (read) {
    std::copy_n(static_cast<const double*>(data), 16, values);
    SafeArrayUnaccessData(matrix);
  }
  // The array belongs to this function once the node has returned it, so it is destroyed whether
  // or not it was usable. The values were copied out before this.
  SafeArrayDestroy(matrix);
  if (!read) return identity;
  Transform t;
  t.Set(values);
  return t;
}

}  // namespace

KS_AnnotationPlane::KS_AnnotationPlane() : id_(NextPlaneId()) {}

HRESULT KS_AnnotationPlane::FinalConstruct() {
  // A failure here does not fail the plane: annotations_ stays null, ForEachAnnotation then visits
  // nothing and get_Annotations hands out null.
  CoCreateInstance(CLSID_KS_Annotations, nullptr, CLSCTX_ALL, ks::IidOf<IKS_Annotations>(), annotations_.PutVoid());
  return S_OK;
}

KS_AnnotationPlane::~KS_AnnotationPlane() {
  const IKS_AnnotationPlane* self = this;
  // VelCheck inside ForEachAnnotation throws, and an exception leaving a destructor would end the
  // process.
  try {
    ForEachAnnotation([&](IKS_Annotation* annotation) {
      // Annotations of another implementation fail the cast and are passed over.
      if (auto* ours = dynamic_cast<KS_Annotation*>(annotation)) ours->ForgetPlane(self);
    });
  } catch (...) {
    // A collection that cannot be walked holds no annotation of ours.
  }
}

HRESULT KS_AnnotationPlane::get_Annotations(IKS_Annotations** out) {
  if (!out) return E_POINTER;
  *out = annotations_.Get();
  if (*out) (*out)->AddRef();
  return S_OK;
}

HRESULT KS_AnnotationPlane::get_DisplayState(PMIDisplayState* out) {
  if (!out) return E_POINTER;
  *out = displayState_;
  return S_OK;
}

// Throws when the control reports a failure, so callers run it inside PmiGuarded. Without a link
// it does nothing.
void KS_AnnotationPlane::Notify() {
  if (control_) VelCheck(control_->AnnotationPlaneUpdated(id_), ks::IidOf<IKS_OrbisPrivate>());
}

HRESULT KS_AnnotationPlane::put_DisplayState(PMIDisplayState value) {
  if (value == displayState_) return S_OK;
  // The new state is stored before the control is told, so a control that reads it back during the
  // call sees the new value. It also stays stored if the notification fails.
  displayState_ = value;
  return PmiGuarded([&] {
    Notify();
    return S_OK;
  });
}

HRESULT KS_AnnotationPlane::get_Visible(VARIANT_BOOL* out) {
  if (!out) return E_POINTER;
  *out = visible_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT KS_AnnotationPlane::put_Visible(VARIANT_BOOL value) {
  // Only VARIANT_TRUE, which is -1, shows the plane; another nonzero value such as 1 hides it.
  // Unlike put_DisplayState, an unchanged value still notifies the control.
  visible_ = value == VARIANT_TRUE;
  return PmiGuarded([&] {
    Notify();
    return S_OK;
  });
}

// With a link the result is usable or the call throws; without one it is null. Members that
// dereference the result directly therefore test control_ first.
ks::ComPtr<IOrbis> KS_AnnotationPlane::Orbis() {
  ks::ComPtr<IOrbis> orbis;
  if (control_) VelCheck(control_->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid()), ks::IidOf<IOrbis>());
  return orbis;
}

HRESULT KS_AnnotationPlane::get_geometry(IDispatch** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return PmiGuarded([&] {
    // No link or no proxy is not an error: the caller gets S_OK and a null pointer, as it does
    // when the scene has no such node.
    if (!control_ || !proxy_) return S_OK;
    ks::Bstr guid;
    LONG element = 0;
    VelCheck(proxy_->GetSGGeometryID(guid.Out(), &element), ks::IidOf<IKS_GeoProxy>());
    ks::ComPtr<IKS_Node> node;
    VelCheck(Orbis()->SceneGetKSNodeFromID(guid.Get(), element, node.Put()), ks::IidOf<IOrbis>());
    if (node) VelCheck(node->QueryInterface(ks::IidOf<IDispatch>(), reinterpret_cast<void**>(out)), ks::IidOf<IKS_Node>());
    return S_OK;
  });
}

HRESULT KS_AnnotationPlane::get_ID(LONG* out) {
  if (!out) return E_POINTER;
  *out = id_;
  return S_OK;
}

HRESULT KS_AnnotationPlane::get_AssociatedView(LONG* out) {
  if (!out) return E_POINTER;
  return PmiGuarded([&] {
    // -1 means not resolved yet. If no view matches it stays -1 and the next call searches again,
    // so a view added later can still be found.
    if (associatedView_ == -1) FindViewByName();
    *out = associatedView_;
    return S_OK;
  });
}

HRESULT KS_AnnotationPlane::put_AssociatedView(LONG value) {
  associatedView_ = value;
  return S_OK;
}

HRESULT KS_AnnotationPlane::get_Name(BSTR* out) {
  if (!out) return S_OK;
  // A name that was never set, or was set to null, comes back as null; otherwise the caller
  // receives its own copy.
  return ks::Guarded([&] {
    *out = name_.IsNull() ? nullptr : name_.Copy();
    return S_OK;
  });
}

HRESULT KS_AnnotationPlane::put_Name(BSTR value) {
  return ks::Guarded([&] {
    name_ = value ? ks::Bstr(ks::BstrView(value)) : ks::Bstr();
    return S_OK;
  });
}

// Takes the first view whose name equals viewName_ exactly. Without a link or a match,
// associatedView_ keeps its value; a match replaces it, even an id set through put_AssociatedView.
void KS_AnnotationPlane::FindViewByName() {
  ks::ComPtr<IOrbis> orbis = Orbis();
  if (!orbis) return;
  const std::u16string wanted(ks::BstrView(viewName_.Get()));
  LONG id = 0;
  VelCheck(orbis->ViewGetFirst(&id), ks::IidOf<IOrbis>());
  while (id >= 1) {
    ks::Bstr name;
    VelCheck(orbis->ViewGetName(id, name.Out()), ks::IidOf<IOrbis>());
    if (ks::BstrView(name.Get()) == wanted) {
      associatedView_ = id;
      return;
    }
    // The id goes in as the current view and comes back as the next one; a value below 1 ends the
    // walk.
    VelCheck(orbis->ViewGetNext(&id), ks::IidOf<IOrbis>());
  }
}

// Looked up afresh on each call, so a part that has moved is followed without any cache to
// refresh. Failures throw, so callers need a guard.
Transform KS_AnnotationPlane::NodeTransform() {
  Transform identity;
  if (!control_ || !proxy_) return identity;
  ks::Bstr guid;
  LONG element = 0;
  VelCheck(proxy_->GetSGGeometryID(guid.Out(), &element), ks::IidOf<IKS_GeoProxy>());
  ks::ComPtr<IKS_Node> node;
  VelCheck(Orbis()->SceneGetKSNodeFromID(guid.Get(), element, node.Put()), ks::IidOf<IOrbis>());
  return node ? WorldTransform(node.Get()) : identity;
}

// Built from the corners, not the axes, so after CreatePlane it still describes the old outline
// until InitializeRendering runs. Corners (0,0,0), (4,0,0), (4,2,0), (0,2,0) give edges (1,0,0)
// and (0,1,0) and the normal (0,0,1).
Vector KS_AnnotationPlane::OutlineNormal() const {
  const Vector a = NormalizedOrZero(corners_[1] - corners_[0]);
  const Vector b = NormalizedOrZero(corners_[3] - corners_[0]);
  return NormalizedOrZero(a.Cross(b));
}

double KS_AnnotationPlane::Margin() const {
  // A zero or broken scale would put the outline at infinity.
  const double scale = scale_ != 0 && std::isfinite(scale_) ? scale_ : 1.0;
  // Dividing by the scale makes the margin shrink in plane units as the scale grows: scale 0.5
  // gives 6, scale 2 gives 1.5.
  return kMargin / scale;
}

HRESULT KS_AnnotationPlane::get_TransformedPosition(_KS_PointStruct* out) {
  if (!out) return E_POINTER;
  return PmiGuarded([&] {
    *out = ToStruct(NodeTransform().TransformPoint(origin_));
    return S_OK;
  });
}

HRESULT KS_AnnotationPlane::get_TransformedNormal(_KS_PointStruct* out) {
  if (!out) return E_POINTER;
  // Normalised again after the transform, because a node matrix that scales would change the
  // length.
  return PmiGuarded([&] {
    *out = ToStruct(NormalizedOrZero(NodeTransform().TransformVector(OutlineNormal())));
    return S_OK;
  });
}

HRESULT KS_AnnotationPlane::get_TransformedUpVector(_KS_PointStruct* out) {
  if (!out) return E_POINTER;
  return PmiGuarded([&] {
    *out = ToStruct(NormalizedOrZero(NodeTransform().TransformVector(NormalizedOrZero(yAxis_))));
    return S_OK;
  });
}

HRESULT KS_AnnotationPlane::GetBoundingLimits(double* xmin, double* ymin, double* zmin, double* xmax, double* ymax,
                                              double* zmax) {
  if (!xmin || !ymin || !zmin || !xmax || !ymax || !zmax) return E_POINTER;
  // The six values are both input and output: they are only ever widened, so the caller must start
  // them as an inverted or existing box. Hiding the plane leaves out its outline, but its
  // annotations are still asked.
  return PmiGuarded([&] {
    if (visible_) {
      const Transform t = NodeTransform();
      for (const Point& c : corners_) Grow(t.TransformPoint(c), xmin, ymin, zmin, xmax, ymax, zmax);
    }
    ForEachAnnotation([&](IKS_Annotation* annotation) {
      ks::ComPtr<IKS_AnnotationPrivate> inner;
      if (FAILED(annotation->QueryInterface(ks::IidOf<IKS_AnnotationPrivate>(), inner.PutVoid())) || !inner) return;
      // Starts inverted so that an annotation which adds nothing can be told from one with a real
      // box; growing by these start values would blow the limits up to kFar.
      _KS_PointStruct lo{kFar, kFar, kFar}, hi{-kFar, -kFar, -kFar};
      VelCheck(inner->GetBoundingBox(&lo, &hi), ks::IidOf<IKS_AnnotationPrivate>());
      // A box the annotation did not touch changes nothing.
      if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return;
      // The annotation's box is merged as it comes, without the node transform applied to the
      // corners above.
      Grow(ToPoint(lo), xmin, ymin, zmin, xmax, ymax, zmax);
      Grow(ToPoint(hi), xmin, ymin, zmin, xmax, ymax, zmax);
    });
    return S_OK;
  });
}

HRESULT KS_AnnotationPlane::GetPlane(_KS_PointStruct* org, _KS_PointStruct* baseX, _KS_PointStruct* baseY) {
  if (!org || !baseX || !baseY) return E_POINTER;
  *org = ToStruct(origin_), *baseX = ToStruct(xAxis_), *baseY = ToStruct(yAxis_);
  return S_OK;
}

HRESULT KS_AnnotationPlane::CreatePlane(_KS_PointStruct org, _KS_PointStruct baseX, _KS_PointStruct baseY) {
  // The corners are not touched here, so the outline follows the new axes only after
  // InitializeRendering.
  origin_ = ToPoint(org), xAxis_ = ToVector(baseX), yAxis_ = ToVector(baseY);
  return S_OK;
}

HRESULT KS_AnnotationPlane::InitializeRendering() {
  return PmiGuarded([&] {
    double minX = kFar, minY = kFar, maxX = -kFar, maxY = -kFar;
    bool any = false;
    ForEachAnnotation([&](IKS_Annotation* annotation) {
      any = true;
      ks::ComPtr<IKS_AnnotationPrivate> inner;
      if (FAILED(annotation->QueryInterface(ks::IidOf<IKS_AnnotationPrivate>(), inner.PutVoid())) || !inner) return;
      // All annotations widen the same four values, measured along the plane's axes from its
      // origin.
      VelCheck(inner->GetExtentsOnPlane(ToStruct(origin_), ToStruct(xAxis_), ToStruct(yAxis_), &minX, &minY, &maxX,
                                        &maxY),
               ks::IidOf<IKS_AnnotationPrivate>());
    });
    if (!any) {
      // With no annotations the outline collapses to the origin, and OutlineNormal is then zero.
      std::fill(std::begin(corners_), std::end(corners_), origin_);
      return S_OK;
    }
    const double m = Margin();
    // The corners run around the outline from minimum x and y; OutlineNormal, InQuad and the bands
    // in LineIntersectsPlane depend on this order. With unit axes, scale 1 and extents 0 to 10 by
    // 0 to 5, they span -3 to 13 by -3 to 8.
    corners_[0] = origin_ + xAxis_ * (minX - m) + yAxis_ * (minY - m);
    corners_[1] = origin_ + xAxis_ * (maxX + m) + yAxis_ * (minY - m);
    corners_[2] = origin_ + xAxis_ * (maxX + m) + yAxis_ * (maxY + m);
    corners_[3] = origin_ + xAxis_ * (minX - m) + yAxis_ * (maxY + m);
    return S_OK;
  });
}

HRESULT KS_AnnotationPlane::Render(_KS_PointStruct, _KS_PointStruct, PMIRenderOptions options) {
  if (!control_ || !visible_) return S_OK;
  return PmiGuarded([&] {
    ks::ComPtr<IDispatch> graphics;
    VelCheck(Orbis()->get_KSGraphics(graphics.Put()), ks::IidOf<IOrbis>());
    ks::ComPtr<IKSGraphics> r;
    // A renderer without this interface means nothing is drawn, not a failure.
    if (!graphics || FAILED(graphics->QueryInterface(ks::IidOf<IKSGraphics>(), r.PutVoid())) || !r) return S_OK;
    CheckGraphics(r->DisableRenderState(KSG_LIGHTING));
    CheckGraphics(r->DisableRenderState(KSG_DEPTH_MASK));
    // Without the depth test the outline shows through geometry in front of it.
    CheckGraphics(options.bAnnotationPlaneStayOnTop == VARIANT_TRUE ? r->DisableRenderState(KSG_DEPTH_TEST)
                                                                     : r->EnableRenderState(KSG_DEPTH_TEST));
    const LONG c = options.lAnnotationPlaneColor;
    // Red is in the lowest byte, and the factor is 1/255. The colour 0xFF8000 gives red 0, green
    // about 0.502 and blue 1.
    const float red = float((c & 0xFF) * 0.003921569), green = float(((c >> 8) & 0xFF) * 0.003921569),
                blue = float(((c >> 16) & 0xFF) * 0.003921569);
    const bool wide = displayState_ == PMIDisplayPlaneHighlighted || displayState_ == PMIDisplaySelected;
    CheckGraphics(r->SetLineWidth(wide ? 2.0f : 1.0f));
    CheckGraphics(r->SetBlendFunction(KSG_SRC_ALPHA, KSG_ONE_MINUS_SRC_ALPHA));
    CheckGraphics(r->EnableRenderState(KSG_BLEND));
    CheckGraphics(r->EnableRenderState(KSG_LINE_SMOOTH));
    CheckGraphics(r->EnableRenderState(KSG_LINE_STIPPLE));
    CheckGraphics(r->SetLineStipple(0x3FFF, 1));
    CheckGraphics(r->SetColor(red, green, blue, 1.0f));
    CheckGraphics(r->BeginPrimitives(KSG_LINE_STRIP));
    // Five vertices for four corners: the index wraps to corner 0 at the end, which closes the
    // strip. They are sent in plane coordinates, so the part matrix must already be in effect.
    for (int i = 0; i <= 4; ++i) {
      const Point& p = corners_[i % 4];
      CheckGraphics(r->AddVertex(float(p.x), float(p.y), float(p.z)));
    }
    CheckGraphics(r->EndPrimitives());
    // Keeps lines drawn later from being dashed; the other states set above stay as they are.
    CheckGraphics(r->DisableRenderState(KSG_LINE_STIPPLE));
    return S_OK;
  });
}

HRESULT KS_AnnotationPlane::LineIntersectsPlane(_KS_PointStruct startPt, _KS_PointStruct endPt,
                                                _KS_PointStruct* intersectionPt, VARIANT_BOOL* res) {
  if (!intersectionPt || !res) return E_POINTER;
  *res = VARIANT_FALSE;
  if (!control_ || !visible_) return S_OK;
  return PmiGuarded([&] {
    const Transform t = NodeTransform();
    const Vector n = OutlineNormal();
    const Vector worldNormal = NormalizedOrZero(t.TransformVector(n));
    // The intersection is made in world coordinates, where the segment is given, and the hit is
    // then taken back to plane coordinates, where the corners are. The point is written even when
    // it misses the outline, so callers must look at res.
    const auto hit = SegmentPlaneIntersection(ToPoint(startPt), ToPoint(endPt), t.TransformPoint(origin_), worldNormal);
    if (!hit) return S_OK;
    *intersectionPt = ToStruct(*hit);
    const Point local = t.InverseTransformPoint(*hit);
    const double m = Margin();
    const Vector dx = xAxis_ * m, dy = yAxis_ * m;
    const Point outer[4] = {corners_[0] - dx - dy, corners_[1] + dx - dy, corners_[2] + dx + dy, corners_[3] - dx + dy};
    const Point inner[4] = {corners_[0] + dx + dy, corners_[1] - dx + dy, corners_[2] - dx - dy, corners_[3] + dx - dy};
    // The hit counts only in the band one margin either side of the outline. With corners spanning
    // -3 to 13 by -3 to 8 and margin 3, outer spans -6 to 16 by -6 to 11 and inner 0 to 10 by 0 to
    // 5: (12, 4) is a hit, (5, 2) is not.
    if (InQuad(local, outer, n) && !InQuad(local, inner, n)) *res = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT KS_AnnotationPlane::SetOrbisLink(IUnknown* control) {
  ks::ComPtr<IKS_OrbisPrivate> link;
  // A null control, or one without the private interface, leaves link null, so the assignment
  // below drops the previous link.
  if (control) control->QueryInterface(ks::IidOf<IKS_OrbisPrivate>(), link.PutVoid());
  control_ = std::move(link);
  return PmiGuarded([&] {
    FindViewByName();
    return S_OK;
  });
}

HRESULT KS_AnnotationPlane::get_GeometryProxy(IKS_GeoProxy** out) {
  if (!out) return E_POINTER;
  *out = proxy_.Get();
  if (*out) (*out)->AddRef();
  return S_OK;
}

HRESULT KS_AnnotationPlane::put_GeometryProxy(IKS_GeoProxy* proxy) {
  proxy_ = ks::ComPtr<IKS_GeoProxy>(proxy);
  return S_OK;
}

HRESULT KS_AnnotationPlane::SetScaleFactor(double value) {
  // The pick band uses the new scale at once, while the drawn outline changes only at the next
  // InitializeRendering.
  scale_ = value;
  return S_OK;
}

HRESULT KS_AnnotationPlane::GetScaleFactor(double* out) {
  if (!out) return E_POINTER;
  *out = scale_;
  return S_OK;
}

}  // namespace pmi
