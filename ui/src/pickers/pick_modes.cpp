/*
 * Turns clicks in the 3D control into points and directions, and writes them to the control's
 * section plane or to the origin and axes of an edited frame. The control, and for the second
 * family the frame, must be set before Begin, which selects what can be picked. Each OnPick then
 * reads the pick through the helpers below, computes the result, writes it and sets the picking
 * type back to None. Checked calls that fail throw VelComError, which skips the steps after them.
 * Modes that collect several points count them from 0 and use -1 for finished.
 */
#include "ui/src/pickers/pick_modes.h"

#include <cmath>

#include "platform/com/bstr.h"
#include "utility/vel_com_error.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/iks_orbis_private.h"

namespace ksui {

namespace {

// The iid names the interface whose call failed. Success codes other than S_OK pass.
void CheckPickCall(HRESULT hr, const IID& iid) {
  if (FAILED(hr)) throw VelComError(hr, iid);
}
void CheckPickControl(HRESULT hr) { CheckPickCall(hr, ks::IidOf<IOrbis>()); }
void CheckPickFrame(HRESULT hr) { CheckPickCall(hr, ks::IidOf<IKS_ReferenceFrame>()); }

// x, y, z of an IKS_Point or IKS_Vector the control handed out; false for
// none or another kind of object.
template <class Object>
bool ReadPickXyz(Object* object, Vec3& out) {
  // On null, out is left untouched. If a later coordinate fails, the earlier ones are already
  // written, so use out only after true.
  if (!object) return false;
  CheckPickControl(object->get_x(&out[0]));
  CheckPickControl(object->get_y(&out[1]));
  CheckPickControl(object->get_z(&out[2]));
  return true;
}

// Tries a point first, then a vector, so one reader serves picked positions and picked normals. An
// object that is neither is a miss, not an error.
bool ReadPointObject(IUnknown* picked, Vec3& out) {
  if (!picked) return false;
  ks::ComPtr<IKS_Point> point;
  if (SUCCEEDED(picked->QueryInterface(ks::IidOf<IKS_Point>(), point.PutVoid())) && point)
    return ReadPickXyz(point.Get(), out);
  ks::ComPtr<IKS_Vector> vector;
  if (SUCCEEDED(picked->QueryInterface(ks::IidOf<IKS_Vector>(), vector.PutVoid())) && vector)
    return ReadPickXyz(vector.Get(), out);
  return false;
}

// A failing call throws, while a call that succeeds without a usable object gives false; OnPick
// relies on that to wait for another click.
bool PickedPoint(IOrbis* control, Vec3& out) {
  ks::ComPtr<IUnknown> picked;
  CheckPickControl(control->PickGetPoint(picked.Put()));
  return ReadPointObject(picked.Get(), out);
}

bool PickedEdge(IOrbis* control, Vec3& start, Vec3& end) {
  ks::ComPtr<IUnknown> first, last;
  CheckPickControl(control->PickGetStraightEdge(first.Put(), last.Put()));
  // start may be filled even when end cannot be read, so both count only when this returns true.
  return ReadPointObject(first.Get(), start) && ReadPointObject(last.Get(), end);
}

ks::ComPtr<IKS_ReferenceFrame> PickedFrame(IOrbis* control) {
  ks::ComPtr<IUnknown> picked;
  CheckPickControl(control->PickGetReferenceFrame(picked.Put()));
  ks::ComPtr<IKS_ReferenceFrame> frame;
  // The result is left unchecked on purpose of the null answer: an object that is no frame leaves
  // frame null, which callers treat as a miss.
  if (picked) picked->QueryInterface(ks::IidOf<IKS_ReferenceFrame>(), frame.PutVoid());
  return frame;
}

// Axis 1, 2, 3 (X, Y, Z) of a frame in world coordinates.
ks::ComPtr<IKS_Vector> PickAxisObject(IKS_ReferenceFrame* frame, int axis) {
  ks::ComPtr<IKS_Vector> vector;
  switch (axis) {
    case 1: CheckPickFrame(frame->GetXAxis(nullptr, vector.Put())); break;
    case 2: CheckPickFrame(frame->GetYAxis(nullptr, vector.Put())); break;
    case 3: CheckPickFrame(frame->GetZAxis(nullptr, vector.Put())); break;
    // Any other number gives a null vector, which ReadPickAxis reports as false and SetAxisTo
    // raises as E_POINTER.
    default: break;
  }
  return vector;
}

// The temporary pointer object lives until the end of the full expression, so the vector stays
// alive while it is read.
bool ReadPickAxis(IKS_ReferenceFrame* frame, int axis, Vec3& out) { return ReadPickXyz(PickAxisObject(frame, axis).Get(), out); }

LONG PickFrameId(IKS_ReferenceFrame* frame) {
  LONG id = -1;
  CheckPickFrame(frame->get_id(&id));
  return id;
}

}  // namespace

Vec3 Subtract(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// Right-handed: (1, 0, 0) x (0, 1, 0) = (0, 0, 1). Parallel inputs give zero.
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Vec3 Normalized(const Vec3& a) {
  const double length = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  // Written as a negation so that a NaN length also returns the input instead of dividing. (3, 0,
  // 4) has length 5 and becomes (0.6, 0, 0.8).
  if (!(length > 0)) return a;
  return {a[0] / length, a[1] / length, a[2] / length};
}

// --- the cross-section family ---------------------------------------------------------

bool XSectionPickMode::Begin() {
  // The section and its handler stay off from here until Finish turns them on again.
  CheckPickControl(control_->SceneEnableXSection(VARIANT_FALSE));
  CheckPickControl(control_->SceneEnableXSectionHandler(VARIANT_FALSE));
  CheckPickControl(control_->Refresh());
  CheckPickControl(control_->PickingType(ks::Bstr(pickingType_).Get()));
  return false;
}

// Called after the new position or direction is written, so the section comes back already in its
// new place.
void XSectionPickMode::Finish() {
  CheckPickControl(control_->SceneEnableXSection(VARIANT_TRUE));
  CheckPickControl(control_->SceneEnableXSectionHandler(VARIANT_TRUE));
  CheckPickControl(control_->PickingType(ks::Bstr(u"None").Get()));
}

bool XSectionPointPick::OnPick() {
  Vec3 p;
  // False leaves the picking type as it is, so the user can simply click again.
  if (!PickedPoint(control_.Get(), p)) return false;
  CheckPickControl(control_->SceneSetXSectionPos(p[0], p[1], p[2]));
  Finish();
  return true;
}

bool XSectionFrameOriginPick::OnPick() {
  ks::ComPtr<IKS_ReferenceFrame> frame = PickedFrame(control_.Get());
  if (!frame) return false;
  ks::ComPtr<IKS_Point> origin;
  CheckPickFrame(frame->GetOrigin(nullptr, origin.Put()));
  Vec3 o;
  if (!ReadPickXyz(origin.Get(), o)) return false;
  CheckPickControl(control_->SceneSetXSectionPos(o[0], o[1], o[2]));
  Finish();
  return true;
}

bool XSectionTwoPointPick::Begin() {
  // The qualified call runs the shared preparation; resetting the counter lets the same object be
  // used for another round.
  XSectionPickMode::Begin();
  counter_ = 0;
  return false;
}

bool XSectionTwoPointPick::OnPick() {
  // Already finished: further picks answer true and write nothing, and -1 never reaches points_ as
  // an index.
  if (counter_ < 0) return true;
  Vec3 p;
  if (!PickedPoint(control_.Get(), p)) return false;
  points_[counter_++] = p;
  if (counter_ < 2) return false;
  // Picks at (0, 0, 5) and (0, 0, 2) differ by (0, 0, 3), giving the normal (0, 0, 1). Picking the
  // same point twice gives zero.
  const Vec3 n = Normalized(Subtract(points_[0], points_[1]));
  // Set before the control is called, so that after a throw the next pick cannot store a third
  // point.
  counter_ = -1;
  CheckPickControl(control_->SceneSetXSectionDir(n[0], n[1], n[2]));
  Finish();
  return true;
}

bool XSectionEdgePick::OnPick() {
  Vec3 start, end;
  if (!PickedEdge(control_.Get(), start, end)) return false;
  // End minus start: an edge from (1, 0, 0) to (4, 0, 0) gives (1, 0, 0).
  const Vec3 n = Normalized(Subtract(end, start));
  CheckPickControl(control_->SceneSetXSectionDir(n[0], n[1], n[2]));
  Finish();
  return true;
}

bool XSectionFrameAxisPick::OnPick() {
  ks::ComPtr<IKS_ReferenceFrame> frame = PickedFrame(control_.Get());
  if (!frame) return false;
  LONG picked = 0;
  CheckPickFrame(frame->get_Picked(&picked));
  // Markers 2, 3 and 4 are X, Y and Z, hence the minus one below: 3 becomes axis 2, Y. The origin
  // marker has no direction and is refused.
  if (picked < 2 || picked > 4) return false;
  Vec3 axis;
  if (!ReadPickAxis(frame.Get(), picked - 1, axis)) return false;
  const Vec3 n = Normalized(axis);
  CheckPickControl(control_->SceneSetXSectionDir(n[0], n[1], n[2]));
  Finish();
  return true;
}

// --- the reference-frame family ---------------------------------------------------------

bool FramePickMode::Begin() {
  CheckPickControl(control_->Refresh());
  CheckPickControl(control_->PickingType(ks::Bstr(pickingType_).Get()));
  return false;
}

void FramePickMode::SetOriginTo(const Vec3& point) {
  ks::ComPtr<IKS_Point> origin;
  CheckPickFrame(frame_->GetOrigin(nullptr, origin.Put()));
  // The frame's own point object is refilled and handed back, so without one there is nothing to
  // write into.
  if (!origin) throw VelComError(E_POINTER, ks::IidOf<IKS_ReferenceFrame>());
  CheckPickFrame(origin->set(point[0], point[1], point[2]));
  CheckPickFrame(frame_->SetOrigin(origin.Get(), nullptr));
}

void FramePickMode::SetAxisTo(FrameAxis axis, const Vec3& value) {
  ks::ComPtr<IKS_Vector> vector = PickAxisObject(frame_.Get(), static_cast<int>(axis));
  if (!vector) throw VelComError(E_POINTER, ks::IidOf<IKS_ReferenceFrame>());
  CheckPickFrame(vector->set(value[0], value[1], value[2]));
  switch (axis) {
    case FrameAxis::kX: CheckPickFrame(frame_->SetXAxis(vector.Get(), nullptr)); break;
    case FrameAxis::kY: CheckPickFrame(frame_->SetYAxis(vector.Get(), nullptr)); break;
    case FrameAxis::kZ: CheckPickFrame(frame_->SetZAxis(vector.Get(), nullptr)); break;
  }
  // Comes after the axis is set, so the markups are updated against the new axis.
  ks::ComPtr<IKS_OrbisPrivate> inner;
  CheckPickControl(control_->QueryInterface(ks::IidOf<IKS_OrbisPrivate>(), inner.PutVoid()));
  CheckPickCall(inner->UpdateRelativeMarkups(), ks::IidOf<IKS_OrbisPrivate>());
}

void FramePickMode::EndPicking() { CheckPickControl(control_->PickingType(ks::Bstr(u"None").Get())); }

bool FrameOriginPointPick::OnPick() {
  Vec3 p;
  if (!PickedPoint(control_.Get(), p)) return false;
  SetOriginTo(p);
  EndPicking();
  return true;
}

bool FrameOriginArcPick::OnPick() {
  ks::ComPtr<IUnknown> centre, start, middle, end;
  VARIANT_BOOL fullCircle = VARIANT_FALSE;
  CheckPickControl(control_->PickGetArc(centre.Put(), start.Put(), middle.Put(), end.Put(), &fullCircle));
  Vec3 c;
  // Only the centre is used; the other outputs are there because the call returns them together.
  if (!ReadPointObject(centre.Get(), c)) return false;
  SetOriginTo(c);
  EndPicking();
  return true;
}

template <int N>
bool FrameAxisPointsPick<N>::Begin() {
  FramePickMode::Begin();
  counter_ = 0;
  return false;
}

template <int N>
bool FrameAxisPointsPick<N>::OnPick() {
  if (counter_ < 0) return true;
  Vec3 p;
  if (!PickedPoint(control_.Get(), p)) return false;
  points_[counter_++] = p;
  if (counter_ < N) return false;
  Vec3 axis;
  // The branch is chosen at compile time, so the two-point version contains no access to
  // points_[2], which its array lacks.
  if constexpr (N == 2)
    axis = Subtract(points_[0], points_[1]);
  else
    axis = Cross(Subtract(points_[0], points_[1]), Subtract(points_[2], points_[1]));
  // Set before the frame is written, so a throw there cannot lead to an index past the array on
  // the next pick.
  counter_ = -1;
  SetAxisTo(axis_, Normalized(axis));
  EndPicking();
  return true;
}

// These match the extern declarations in the header; another N needs a line in both places.
template class FrameAxisPointsPick<2>;
template class FrameAxisPointsPick<3>;

bool FrameAxisEdgePick::OnPick() {
  Vec3 start, end;
  if (!PickedEdge(control_.Get(), start, end)) return false;
  Vec3 tail = start, head = end;
  if (axis_ == FrameAxis::kX) {
    ks::ComPtr<IKS_Point> originObject;
    CheckPickFrame(frame_->GetOrigin(nullptr, originObject.Put()));
    Vec3 o;
    if (!ReadPickXyz(originObject.Get(), o)) return false;
    const auto distance2 = [&](const Vec3& p) {
      const Vec3 d = Subtract(p, o);
      return d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    };
    // Squared distances are enough for comparing. With the origin at zero, start (5, 0, 0) and end
    // (2, 0, 0), 4 < 25 swaps them and the axis is (1, 0, 0). Equal distances keep start to end.
    if (distance2(end) < distance2(start)) std::swap(tail, head);
  }
  SetAxisTo(axis_, Normalized(Subtract(head, tail)));
  EndPicking();
  return true;
}

bool FrameAxisFramePick::OnPick() {
  ks::ComPtr<IKS_ReferenceFrame> other = PickedFrame(control_.Get());
  // Compares ids rather than pointers to recognise the edited frame, which cannot be its own
  // source.
  if (!other || PickFrameId(other.Get()) == PickFrameId(frame_.Get())) return false;
  LONG picked = 0;
  CheckPickFrame(other->get_Picked(&picked));
  // Marker 1 takes the axis of the same name; 2 to 4 name one directly, so picking marker 4 while
  // editing X copies the other frame's Z axis into X.
  int source = 0;
  if (picked == 1)
    source = static_cast<int>(axis_);
  else if (picked >= 2 && picked <= 4)
    source = picked - 1;
  else
    return false;
  Vec3 axis;
  if (!ReadPickAxis(other.Get(), source, axis)) return false;
  SetAxisTo(axis_, axis);
  EndPicking();
  return true;
}

// One pick is enough here; the counter only shows 0 while waiting and -1 once done.
bool FrameAxisPartNormalPick::Begin() {
  FramePickMode::Begin();
  counter_ = 0;
  return false;
}

bool FrameAxisPartNormalPick::OnPick() {
  ks::ComPtr<IUnknown> normalObject;
  CheckPickControl(control_->PickGetNormal(normalObject.Put()));
  Vec3 normal;
  if (!ReadPointObject(normalObject.Get(), normal)) return false;
  ks::ComPtr<IUnknown> picked;
  CheckPickControl(control_->PickGetNode(picked.Put()));
  ks::ComPtr<IKS_Node> node;
  // The normal has been read by now, so the part can be deselected. A pick without a node skips
  // this and still sets the axis.
  if (picked && SUCCEEDED(picked->QueryInterface(ks::IidOf<IKS_Node>(), node.PutVoid())) && node)
    CheckPickCall(node->Deselect(), ks::IidOf<IKS_Node>());
  counter_ = -1;
  SetAxisTo(axis_, Normalized(normal));
  EndPicking();
  return true;
}

}  // namespace ksui
