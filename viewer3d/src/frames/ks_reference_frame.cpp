// KS_ReferenceFrame: fields, identity, coordinates, axis setting and the
// control's private operations. The XML fragment is in
// ks_reference_frame_xml.cpp.
#include "viewer3d/src/frames/ks_reference_frame.h"

#include <atomic>
#include <cmath>

#include "platform/base/environment.h"
#include "renderer/iks_graphics.h"
#include "utility/gp_3d_matrix.h"
#include "viewer3d/gl/gl_reference_frame.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/objects/ks_point.h"

namespace {

// Ids of the process's frames; the world frame takes 0 instead.
std::atomic<LONG> frameNextId{1};

// The process's user, asked once: the question reads the account database,
// and a document's frames are made by the hundred.
const ks::wstring& FrameUserName() {
  // The static is initialised on the first call and kept until the process ends, so the returned
  // reference can be held safely by callers that copy from it.
  static const ks::wstring name = [] {
    // The buffer is zeroed and holds one character more than the size passed, so the text stays
    // terminated.
    WCHAR buffer[256] = {};
    DWORD size = 255;
    // A failed query gives an empty name, which is then kept for later frames like any other
    // result.
    return GetUserNameW(buffer, &size) ? ks::wstring(buffer) : ks::wstring();
  }();
  return name;
}

// One NaN or infinite component is enough to reject the whole vector.
bool FrameFinite(const GP_Vector<double>& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Another frame's origin and axes, read through its automation members;
// the world frame when it is null or does not answer.
GP_Frame<double> FrameReadOther(IKS_ReferenceFrame* other) {
  GP_Frame<double> world;
  if (!other) return world;
  ks::ComPtr<IKS_Point> o;
  // The null frame argument asks for world coordinates, which is what the conversions built on
  // this result expect.
  if (FAILED(other->GetOrigin(nullptr, o.Put())) || !o) return world;
  GP_Point<double> origin;
  o->get_x(&origin.x), o->get_y(&origin.y), o->get_z(&origin.z);
  HRESULT (STDMETHODCALLTYPE IKS_ReferenceFrame::*getters[3])(IKS_ReferenceFrame*, IKS_Vector**) = {
      &IKS_ReferenceFrame::GetXAxis, &IKS_ReferenceFrame::GetYAxis, &IKS_ReferenceFrame::GetZAxis};
  GP_Vector<double> axes[3];
  for (int i = 0; i < 3; ++i) {
    ks::ComPtr<IKS_Vector> v;
    // One missing axis discards what was read so far: the result is the full other frame or the
    // plain world frame, never a mix.
    if (FAILED((other->*getters[i])(nullptr, v.Put())) || !v) return world;
    v->get_x(&axes[i].x), v->get_y(&axes[i].y), v->get_z(&axes[i].z);
  }
  // The axes are stored as read. Setting them through SetXAxis and the like would turn the frame
  // at each step.
  GP_Frame<double> read;
  read.origin = origin;
  read.xAxis = axes[0];
  read.yAxis = axes[1];
  read.zAxis = axes[2];
  return read;
}

// Sums the frame's axes weighted by the components; the origin takes no part because a direction
// has no position. With xAxis (0,1,0), the vector (2,0,0) becomes (0,2,0) in the world.
GP_Vector<double> FrameVectorToWorld(const GP_Frame<double>& f, const GP_Vector<double>& v) {
  return f.xAxis * v.x + f.yAxis * v.y + f.zAxis * v.z;
}
// The inverse of FrameVectorToWorld. Dot products are enough only because the axes are
// orthonormal: with xAxis (0,1,0), yAxis (-1,0,0) and zAxis (0,0,1), the world vector (0,2,0)
// gives (2,0,0) again.
GP_Vector<double> FrameVectorToFrame(const GP_Frame<double>& f, const GP_Vector<double>& v) {
  return {v.Dot(f.xAxis), v.Dot(f.yAxis), v.Dot(f.zAxis)};
}

// A template because points and vectors are separate interfaces that share only the names of their
// getters.
template <class Value>
GP_Vector<double> FrameRead(Value* value) {
  GP_Vector<double> v;
  value->get_x(&v.x), value->get_y(&v.y), value->get_z(&v.z);
  return v;
}

// QueryInterface takes the reference that the caller must release; the local pointer drops its own
// on return.
HRESULT FrameNewPoint(const GP_Point<double>& p, IKS_Point** out) {
  ks::ComPtr<KS_Point> point = ks::MakeComObject<KS_Point>();
  if (!point) return E_OUTOFMEMORY;
  point->set(p.x, p.y, p.z);
  return point->QueryInterface(ks::IidOf<IKS_Point>(), reinterpret_cast<void**>(out));
}

HRESULT FrameNewVector(const GP_Vector<double>& v, IKS_Vector** out) {
  ks::ComPtr<KS_Vector> vector = ks::MakeComObject<KS_Vector>();
  if (!vector) return E_OUTOFMEMORY;
  vector->set(v.x, v.y, v.z);
  return vector->QueryInterface(ks::IidOf<IKS_Vector>(), reinterpret_cast<void**>(out));
}

// Only VARIANT_TRUE, which is -1, counts as true, so a caller passing 1 is read as false.
bool FrameIsTrue(VARIANT_BOOL v) { return v == VARIANT_TRUE; }

}  // namespace

// fetch_add returns the value before the increment, so the first frame gets 1. Members are
// initialised in the header's order, so created_ must stay declared before modified_, and creator_
// before changer_, as the later one copies the earlier.
KS_ReferenceFrame::KS_ReferenceFrame()
    : id_(frameNextId.fetch_add(1)), created_(VelTime::Now()), modified_(created_),
      creator_(FrameUserName()), changer_(creator_) {}

// The time is stamped before the event fires, so a handler that reads the frame finds the new
// time. changer_ is not touched here; it changes through SetChangerName or a fragment.
void KS_ReferenceFrame::Changed() {
  modified_ = VelTime::Now();
  if (Orbis* control = Control()) control->Events().Fire_ReferenceFrameChanged(id_);
}

// --- plain properties ------------------------------------------------------------

HRESULT KS_ReferenceFrame::get_id(LONG* out) {
  if (!out) return E_POINTER;
  *out = id_;
  return S_OK;
}

HRESULT KS_ReferenceFrame::put_UserID(BSTR name) {
  const ks::wstring_view text = ks::BstrView(name);
  // Setting the same name again neither stamps the time nor fires an event.
  if (text == userId_) return S_OK;
  userId_ = ks::wstring(text);
  Changed();
  return S_OK;
}

HRESULT KS_ReferenceFrame::get_UserID(BSTR* out) {
  if (!out) return E_POINTER;
  *out = ks::Bstr(userId_).Detach();
  return S_OK;
}

HRESULT KS_ReferenceFrame::put_Active(VARIANT_BOOL v) {
  Orbis* control = Control();
  const bool on = FrameIsTrue(v);
  // Outside a scene the request is ignored yet reported as success; the flag keeps its value.
  if (!control || on == active_) return S_OK;
  control->SetActiveReferenceFrame(id_, on);
  // Written after the control's call, so the requested value stands whatever that call does to
  // this frame's flag.
  active_ = on;
  control->Events().Fire_ReferenceFrameChanged(id_);
  return S_OK;
}

// The stored flag shows only while the frame is in a scene. reset leaves active_ as it was, so a
// removed frame reads as inactive here although the flag may still be set.
HRESULT KS_ReferenceFrame::get_Active(VARIANT_BOOL* out) {
  if (!out) return E_POINTER;
  *out = Control() && active_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT KS_ReferenceFrame::get_InScene(VARIANT_BOOL* out) {
  if (!out) return E_POINTER;
  *out = Control() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT KS_ReferenceFrame::get_Picked(LONG* out) {
  if (!out) return E_POINTER;
  *out = picked_;
  return S_OK;
}

HRESULT KS_ReferenceFrame::put_Picked(LONG v) {
  // Any number is stored; BuildDrawable falls back to the unpicked style for values outside 1 to
  // 4.
  picked_ = v;
  return S_OK;
}

HRESULT KS_ReferenceFrame::get_Visible(VARIANT_BOOL* out) {
  if (!out) return E_POINTER;
  *out = visible_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT KS_ReferenceFrame::put_Visible(VARIANT_BOOL v) {
  const bool on = FrameIsTrue(v);
  if (on == visible_) return S_OK;
  visible_ = on;
  // Visibility and activity notify the control without going through Changed, so they leave the
  // modification time alone.
  if (Orbis* control = Control()) control->Events().Fire_ReferenceFrameChanged(id_);
  return S_OK;
}

HRESULT KS_ReferenceFrame::GetCreatorName(BSTR* out) {
  if (!out) return E_POINTER;
  *out = ks::Bstr(creator_).Detach();
  return S_OK;
}

HRESULT KS_ReferenceFrame::SetCreatorName(BSTR name) {
  creator_ = ks::wstring(ks::BstrView(name));
  return S_OK;
}

HRESULT KS_ReferenceFrame::GetChangerName(BSTR* out) {
  if (!out) return E_POINTER;
  *out = ks::Bstr(changer_).Detach();
  return S_OK;
}

HRESULT KS_ReferenceFrame::SetChangerName(BSTR name) {
  changer_ = ks::wstring(ks::BstrView(name));
  return S_OK;
}

// --- coordinates -----------------------------------------------------------------

HRESULT KS_ReferenceFrame::GetOrigin(IKS_ReferenceFrame* frame, IKS_Point** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // A null frame means world coordinates. An origin at (5,0,0), asked for in a frame with world
  // axes placed at (2,0,0), comes back as (3,0,0).
  const GP_Point<double> origin = frame ? FrameReadOther(frame).ToFrame(frame_.origin) : frame_.origin;
  return FrameNewPoint(origin, out);
}

// The axis number indexes an array unchecked, so callers must pass 0, 1 or 2.
HRESULT KS_ReferenceFrame::GetAxisIn(int axis, IKS_ReferenceFrame* frame, IKS_Vector** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  const GP_UnitVector<double>* axes[3] = {&frame_.xAxis, &frame_.yAxis, &frame_.zAxis};
  GP_Vector<double> v = *axes[axis];
  if (frame) v = FrameVectorToFrame(FrameReadOther(frame), v);
  return FrameNewVector(v, out);
}

HRESULT KS_ReferenceFrame::GetXAxis(IKS_ReferenceFrame* frame, IKS_Vector** out) { return GetAxisIn(0, frame, out); }
HRESULT KS_ReferenceFrame::GetYAxis(IKS_ReferenceFrame* frame, IKS_Vector** out) { return GetAxisIn(1, frame, out); }
HRESULT KS_ReferenceFrame::GetZAxis(IKS_ReferenceFrame* frame, IKS_Vector** out) { return GetAxisIn(2, frame, out); }

HRESULT KS_ReferenceFrame::SetOrigin(IKS_Point* point, IKS_ReferenceFrame* frame) {
  if (!point) return E_INVALIDARG;
  const GP_Vector<double> given = FrameRead(point);
  if (!FrameFinite(given)) return E_INVALIDARG;
  const GP_Point<double> p(given.x, given.y, given.z);
  // Stored in world coordinates whatever frame the point was given in; a rejected point has
  // returned before this and leaves the old origin.
  frame_.origin = frame ? FrameReadOther(frame).ToWorld(p) : p;
  Changed();
  return S_OK;
}

// Neither stamps the time nor fires an event, so callers decide on that: SetAxisFrom and Flip call
// Changed, while ReadFragment does not.
bool KS_ReferenceFrame::SetAxis(int axis, const GP_Vector<double>& direction) {
  const double length = direction.Length();
  // The negated comparison also catches a NaN length. The length needs its own finite test, since
  // three components of 1.7e308 are each finite but their length overflows.
  if (!FrameFinite(direction) || !(length > 0) || !std::isfinite(length)) return false;
  const GP_UnitVector<double> d(direction);
  if (axis == 0) frame_.SetXAxis(d);
  if (axis == 1) frame_.SetYAxis(d);
  if (axis == 2) frame_.SetZAxis(d);
  return true;
}

HRESULT KS_ReferenceFrame::SetAxisFrom(int axis, IKS_Vector* vector, IKS_ReferenceFrame* frame) {
  if (!vector) return E_INVALIDARG;
  GP_Vector<double> d = FrameRead(vector);
  // SetAxis takes world components, so a direction given in another frame is converted first.
  if (frame) d = FrameVectorToWorld(FrameReadOther(frame), d);
  // A zero or non-finite direction would leave the frame without axes.
  if (!SetAxis(axis, d)) return E_INVALIDARG;
  Changed();
  return S_OK;
}

HRESULT KS_ReferenceFrame::SetXAxis(IKS_Vector* v, IKS_ReferenceFrame* f) { return SetAxisFrom(0, v, f); }
HRESULT KS_ReferenceFrame::SetYAxis(IKS_Vector* v, IKS_ReferenceFrame* f) { return SetAxisFrom(1, v, f); }
HRESULT KS_ReferenceFrame::SetZAxis(IKS_Vector* v, IKS_ReferenceFrame* f) { return SetAxisFrom(2, v, f); }

HRESULT KS_ReferenceFrame::Flip(int axis) {
  const GP_UnitVector<double>* axes[3] = {&frame_.xAxis, &frame_.yAxis, &frame_.zAxis};
  // Goes through SetAxis so that the other axes follow by the frame's own rule; negating this one
  // field alone would turn a right-handed frame into a left-handed one. The negated copy is made
  // before the frame changes.
  SetAxis(axis, -GP_Vector<double>(*axes[axis]));
  Changed();
  return S_OK;
}

HRESULT KS_ReferenceFrame::FlipXAxis() { return Flip(0); }
HRESULT KS_ReferenceFrame::FlipYAxis() { return Flip(1); }
HRESULT KS_ReferenceFrame::FlipZAxis() { return Flip(2); }

HRESULT KS_ReferenceFrame::TransformPoint(IKS_Point* p, IKS_Point** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // A missing point or a frame outside a scene gives success with a null result, so callers must
  // test the pointer as well as the HRESULT.
  if (!p || !Control()) return S_OK;
  const GP_Vector<double> v = FrameRead(p);
  // World to frame: with world axes and the origin at (1,2,3), the point (4,2,3) becomes (3,0,0).
  // AntitransformPoint goes the other way.
  return FrameNewPoint(frame_.ToFrame(GP_Point<double>(v.x, v.y, v.z)), out);
}

HRESULT KS_ReferenceFrame::AntitransformPoint(IKS_Point* p, IKS_Point** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!p || !Control()) return S_OK;
  const GP_Vector<double> v = FrameRead(p);
  return FrameNewPoint(frame_.ToWorld(GP_Point<double>(v.x, v.y, v.z)), out);
}

HRESULT KS_ReferenceFrame::TransformVector(IKS_Vector* v, IKS_Vector** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!v || !Control()) return S_OK;
  // Unlike TransformPoint, this ignores the origin: moving the frame does not change the result,
  // only turning it does.
  return FrameNewVector(FrameVectorToFrame(frame_, FrameRead(v)), out);
}

HRESULT KS_ReferenceFrame::AntitransformVector(IKS_Vector* v, IKS_Vector** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!v || !Control()) return S_OK;
  return FrameNewVector(FrameVectorToWorld(frame_, FrameRead(v)), out);
}

HRESULT KS_ReferenceFrame::Focus() {
  Orbis* control = Control();
  if (!control) return S_OK;
  ks::ComPtr<KS_Point> point = ks::MakeComObject<KS_Point>();
  point->set(frame_.origin.x, frame_.origin.y, frame_.origin.z);
  LONG view = 0;
  // The value written to view is dropped; the caller sees only the HRESULT.
  return control->ViewFocusOnPoint(0, point->Identity(), &view);
}

// --- the control's operations -------------------------------------------------------

void KS_ReferenceFrame::AutoScaleFromScene() {
  Orbis* control = Control();
  // Without a control or a scene graph the previous scale stays.
  if (!control) return;
  OX_SceneGraph3* scene = control->SceneLink();
  if (!scene) return;
  GP_Point<double> minimum, maximum;
  scene->GetSceneExtents(minimum, maximum);
  // One thirtieth of the scene box's diagonal: a box of 60 by 60 by 30 has a diagonal of 90 and
  // gives 3.0.
  const double size = (maximum - minimum).Length() / 30.0;
  // An empty or broken scene box keeps the tripod drawable.
  scale_ = size > 0 && std::isfinite(size) ? size : 1.0;
}

// Null means either that the frame is in no scene or that its control has no renderer; callers
// treat both as nothing to draw.
IKSGraphics* KS_ReferenceFrame::Renderer() const {
  Orbis* control = Control();
  return control ? control->Renderer() : nullptr;
}

void KS_ReferenceFrame::BuildDrawable(GL_ReferenceFrame& drawable) const {
  drawable.SetFrame(frame_);
  // Picked part 3 selects 0x2015; a value outside 1 to 4 must not index the table and takes entry
  // 0.
  drawable.SetState(kStyleWords[picked_ >= 1 && picked_ <= 4 ? picked_ : 0]);
}

HRESULT KS_ReferenceFrame::Init(IUnknown* control) {
  // Keeps the control's link, not the control itself, so later calls ask the link each time and
  // must expect null.
  link_ = orbis3d::LinkOf(control);
  if (autoScale_) AutoScaleFromScene();
  return S_OK;
}

HRESULT KS_ReferenceFrame::Draw(LONG) {
  IKSGraphics* renderer = Renderer();
  if (!visible_ || !renderer) return S_OK;
  GL_ReferenceFrame drawable;
  BuildDrawable(drawable);
  // Recomputed at each draw so that the size follows a growing or shrinking scene, unless Scale
  // has fixed it.
  if (autoScale_) AutoScaleFromScene();
  drawable.SetSize(static_cast<float>(scale_));
  // The LONG pointer carries the address of the drawable itself, which lives on this stack frame
  // and is gone once Draw returns.
  return renderer->DrawReferenceFrame(reinterpret_cast<LONG*>(&drawable), 1.0f);
}

HRESULT KS_ReferenceFrame::UpdateGLWorldReference() {
  // Active even without a renderer, so that the control's active frame is
  // the same with or without drawing.
  if (!Control()) return S_OK;
  active_ = true;
  IKSGraphics* renderer = Renderer();
  if (!renderer) return S_OK;
  GL_ReferenceFrame drawable;
  BuildDrawable(drawable);
  return renderer->SetReferenceFrameFromExisting(reinterpret_cast<LONG*>(&drawable));
}

HRESULT KS_ReferenceFrame::ResetActive() {
  // Clears the flag only. Unlike put_Active, it does not call the control or fire an event.
  active_ = false;
  return S_OK;
}

HRESULT KS_ReferenceFrame::reset() {
  // The world frame is never taken out of its scene.
  if (id_ == 0) return S_OK;
  // Must come before the link is dropped, because Control() finds the event source through it.
  if (Orbis* control = Control()) control->Events().Fire_FrameRemovedFromScene(id_);
  link_.reset();
  picked_ = 0;
  return S_OK;
}

HRESULT KS_ReferenceFrame::CheckPickingOn(LONG x, LONG y, VARIANT_BOOL* picked) {
  if (!picked) return E_POINTER;
  *picked = VARIANT_FALSE;
  IKSGraphics* renderer = Renderer();
  if (!renderer) return S_OK;
  ReferenceFrame_Picking part = KSG_RF_PICKNONE;
  // Here the pointer carries frame_ itself, not a GL_ReferenceFrame as in Draw.
  renderer->CheckPickOn(x, y, reinterpret_cast<LONG*>(&frame_), &part, scale_);
  const LONG v = part >= KSG_RF_PICKORG && part <= KSG_RF_PICKZ ? static_cast<LONG>(part) : 0;
  if (v != 0) *picked = VARIANT_TRUE;
  // A second pick of the same part clears it: from 0, a hit on part 3 stores 3 and the next one
  // stores 0, though both report a hit. A miss also stores 0.
  picked_ = picked_ != v ? v : 0;
  // Runs on a miss too. The control was there when Renderer() found the renderer through it.
  if (active_) Control()->SetActiveReferenceFrame(id_, true);
  return S_OK;
}

HRESULT KS_ReferenceFrame::SetAsWorldReference() {
  // Replaces the number drawn in the constructor, which is not given out again. This zero is also
  // what makes reset leave the frame alone.
  id_ = 0;
  frame_ = GP_Frame<double>();
  userId_ = u"WR";
  active_ = true;
  return S_OK;
}

HRESULT KS_ReferenceFrame::Scale(double value) {
  // Scale(2.5) fixes the size at 2.5. Zero, negative, NaN or infinite values switch back to
  // automatic sizing, where 1.0 holds until the next Init or Draw measures the scene.
  if (value > 0 && std::isfinite(value)) {
    scale_ = value;
    autoScale_ = false;
  } else {
    scale_ = 1.0;
    autoScale_ = true;
  }
  return S_OK;
}

HRESULT KS_ReferenceFrame::GetTransformationMatrices(double* toWorld, double* toFrame) {
  if (!toWorld || !toFrame) return E_POINTER;
  const GP_3DMatrix<double> m(frame_);
  // Each target must have room for 16 doubles. The values are copied because the matrix object
  // ends with this call.
  std::copy(m.Matrix(), m.Matrix() + 16, toWorld);
  std::copy(m.Inverse(), m.Inverse() + 16, toFrame);
  return S_OK;
}
