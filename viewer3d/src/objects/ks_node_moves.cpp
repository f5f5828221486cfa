// The node object's moves: absolute, relative and frame-to-frame moves,
// mirrors, saved positions with commit and cancel, the world and temporary
// matrices, and the animations of the relative moves, paced by the scene
// link's frame rate and drawn synchronously step by step.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/com/safearray.h"
#include "viewer3d/gl/gl_interp_engine2.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/objects/ks_node.h"
#include "viewer3d/src/objects/node_move_steps.h"

namespace {

using NodeTransform = GP_Transform<double>;

// Moves a node by changing its explode transform in the scene, a displacement kept apart from the
// node's own matrix until CommitTransformation merges it. The relative moves share one path: drop
// the selection, read the frame's two matrices with FrameMatrices, express the operation in that
// frame, and apply it on top of the current transform. Rotation and translation can feed that path
// in small increments through Animate. SaveCurrentPosition, RelMirror and RestoreSavedPosition
// share saved_ and mirrorSwitchPending_, so their order matters. Scene() may be null, and code
// that has drawn animation steps asks for it again before using it.
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// A mirror is its own inverse, so the same matrix serves as both arguments of Set. This holds just
// for factors of 1 and -1; other factors need NodeScale, which computes the reciprocals.
NodeTransform MirrorOf(double x, double y, double z) {
  const double m[16] = {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
  NodeTransform t;
  t.Set(m, m);
  return t;
}

// A usable axis: finite and not zero.
bool NodeMoveAxis(double x, double y, double z) {
  // The squares can leave the range of a double: a component of 1e200 gives infinity and one of
  // 1e-200 gives zero, so both are refused although they are finite and not zero. NaN fails the
  // first comparison.
  const double length = std::sqrt(x * x + y * y + z * z);
  return length > 0 && std::isfinite(length);
}

// A frame's origin and axes in world coordinates, read through its
// automation members; false when one cannot be read.
bool ReadFrame(IKS_ReferenceFrame* frame, GP_Vector<double> axes[3], GP_Vector<double>& origin) {
  ks::ComPtr<IKS_Point> o;
  if (FAILED(frame->GetOrigin(nullptr, o.Put())) || !o) return false;
  o->get_x(&origin.x);
  o->get_y(&origin.y);
  o->get_z(&origin.z);
  // The getters are listed in X, Y, Z order to match axes[0..2]; FrameToWorld later takes them as
  // rows in that order.
  HRESULT (STDMETHODCALLTYPE IKS_ReferenceFrame::*getters[3])(IKS_ReferenceFrame*, IKS_Vector**) = {
      &IKS_ReferenceFrame::GetXAxis, &IKS_ReferenceFrame::GetYAxis, &IKS_ReferenceFrame::GetZAxis};
  for (int i = 0; i < 3; ++i) {
    ks::ComPtr<IKS_Vector> v;
    if (FAILED((frame->*getters[i])(nullptr, v.Put())) || !v) return false;
    v->get_x(&axes[i].x);
    v->get_y(&axes[i].y);
    v->get_z(&axes[i].z);
  }
  return true;
}

}  // namespace

void KS_Node::RedrawNow() {
  Orbis* control = Control();
  if (!control) return;
  control->UpdateRelativeMarkups();
  control->Redraw();
}

// A null frame succeeds and leaves both transforms as the caller made them. The callers pass fresh
// identities, so InFrame then reduces to the bare operation in world coordinates.
HRESULT KS_Node::FrameMatrices(IKS_ReferenceFrame* frame, NodeTransform& toWorld, NodeTransform& toFrame) const {
  if (!frame) return S_OK;
  ks::ComPtr<IKS_RefFramePrivate> face;
  if (FAILED(frame->QueryInterface(ks::IidOf<IKS_RefFramePrivate>(), face.PutVoid())) || !face) return E_INVALIDARG;
  double world[16], local[16];
  if (FAILED(face->GetTransformationMatrices(world, local))) return E_INVALIDARG;
  // Set takes a matrix and its inverse. Each of the two matrices is the other's inverse, so
  // swapping them gives the opposite direction without inverting anything.
  toWorld.Set(world, local);
  toFrame.Set(local, world);
  return S_OK;
}

bool KS_Node::AnimatesMoves() const {
  Orbis* control = Control();
  return control && control->AnimatesTransitions();
}

// --- absolute moves -------------------------------------------------------------

// A zero axis would hand the kernel NaN: no move.
HRESULT KS_Node::Rotate(double x, double y, double z, double angle) {
  Orbis* control = Control();
  OX_SceneGraph3* scene = Scene();
  if (!scene || !NodeMoveAxis(x, y, z)) return S_OK;
  scene->Rotate(Guid(), GP_UnitVector<double>(x, y, z), angle);
  control->Redraw(true, 63);
  char text[48];
  // The axis is recorded as the caller gave it, not normalised: Rotate(0, 0, 1, 90) records "0.000
  // 0.000 1.000 90.000".
  std::snprintf(text, sizeof text, "%4.3lf %4.3lf %4.3lf %4.3lf", x, y, z, angle);
  control->RecordCommand(id_, "ROTATE", text);
  FirePartChanged();
  control->UpdateRelativeMarkups();
  return S_OK;
}

// The vector is in no frame, and the move is not animated whatever AnimatesMoves says. With no
// scene nothing is recorded and no event fires, yet the answer is still S_OK.
HRESULT KS_Node::Translate(double x, double y, double z) {
  Orbis* control = Control();
  OX_SceneGraph3* scene = Scene();
  if (!scene) return S_OK;
  scene->TranslateExplode(Guid(), GP_Vector<double>(x, y, z));
  control->Redraw(true, 63);
  char text[48];
  std::snprintf(text, sizeof text, "%4.3lf %4.3lf %4.3lf", x, y, z);
  control->RecordCommand(id_, "TRANSLATE", text);
  FirePartChanged();
  control->UpdateRelativeMarkups();
  return S_OK;
}

// The change event fires only when the kernel reports that it mirrored the node; the caller gets
// S_OK either way. The other two mirrors follow the same rule.
HRESULT KS_Node::MirrorXY() {
  if (Resolved() && Scene() && Scene()->MirrorXY(Guid())) FirePartChanged();
  return S_OK;
}
HRESULT KS_Node::MirrorXZ() {
  if (Resolved() && Scene() && Scene()->MirrorXZ(Guid())) FirePartChanged();
  return S_OK;
}
HRESULT KS_Node::MirrorYZ() {
  if (Resolved() && Scene() && Scene()->MirrorYZ(Guid())) FirePartChanged();
  return S_OK;
}

// --- relative moves --------------------------------------------------------------

HRESULT KS_Node::RelMirror(const NodeTransform& mirror, IKS_ReferenceFrame* frame) {
  OX_SceneGraph3* scene = Scene();
  if (!scene) return E_FAIL;
  Deselect();
  NodeTransform toWorld, toFrame;
  if (const HRESULT hr = FrameMatrices(frame, toWorld, toFrame); FAILED(hr)) return hr;
  scene->ApplyExplodeTransform(Guid(), orbis3d::InFrame(toFrame, mirror, toWorld), true);
  // Two mirrors cancel out, so the flag is flipped rather than set. RestoreSavedPosition hands it
  // to the kernel.
  mirrorSwitchPending_ = !mirrorSwitchPending_;
  Control()->Redraw();
  Control()->UpdateRelativeMarkups();
  return S_OK;
}

// The factor -1 falls on the axis perpendicular to the named plane: XY flips z, XZ flips y and YZ
// flips x.
HRESULT KS_Node::RelMirrorXY(IKS_ReferenceFrame* frame) { return RelMirror(MirrorOf(1, 1, -1), frame); }
HRESULT KS_Node::RelMirrorXZ(IKS_ReferenceFrame* frame) { return RelMirror(MirrorOf(1, -1, 1), frame); }
HRESULT KS_Node::RelMirrorYZ(IKS_ReferenceFrame* frame) { return RelMirror(MirrorOf(-1, 1, 1), frame); }

// Runs `step(t)` for each value of an interpolator from 0 to 1 paced by the
// frame rate, with the kernel told the view is interacting meanwhile.
template <class Step>
void KS_Node::Animate(double steps, Step step) {
  // The caller must already have found a scene, because it is used here without a check. The step
  // runs synchronously, so it may capture the caller's locals by reference.
  OX_SceneGraph3* scene = Scene();
  GL_InterpEngine2 engine(0.0, 1.0);
  engine.SetStepCount(steps);
  engine.SetFactor(orbis3d::kNodeAnimationFactor);
  scene->SetInteracting(true);
  while (!engine.IsDone() && Scene()) step(engine.Next());
  // Interaction is switched off before the last redraw, so the final picture is drawn in the
  // normal state.
  if (Scene()) Scene()->SetInteracting(false);
  RedrawNow();
}

// A zero axis would hand the kernel NaN: no move.
HRESULT KS_Node::RelRotate(double x, double y, double z, double angle, IKS_ReferenceFrame* frame) {
  OX_SceneGraph3* scene = Scene();
  if (!scene) return E_FAIL;
  Deselect();
  NodeTransform toWorld, toFrame;
  if (const HRESULT hr = FrameMatrices(frame, toWorld, toFrame); FAILED(hr)) return hr;
  // The frame is checked before the axis, so a bad frame gives E_INVALIDARG even when the axis is
  // zero.
  if (!NodeMoveAxis(x, y, z)) return S_OK;
  const GP_Vector<double> axis(x, y, z);
  // The angle comes in degrees, while Rotation takes radians: 90 becomes about 1.571.
  const double radians = angle * kRadiansPerDegree;
  if (!AnimatesMoves()) {
    scene->ApplyExplodeTransform(Guid(), orbis3d::InFrame(toFrame, NodeTransform::Rotation(axis, radians), toWorld),
                                 false);
    RedrawNow();
    return S_OK;
  }
  double reached = 0;
  Animate(orbis3d::NodeAnimationSteps(scene->GetFrameRate()), [&](double t) {
    // ApplyExplodeTransform adds to what is already there, so each step applies just the
    // difference from the angle reached. For 90 degrees, t = 0.25 turns by 0.393 and a following t
    // = 0.75 by 0.785, which together make 1.178.
    const double turn = t * radians - reached;
    reached += turn;
    Scene()->ApplyExplodeTransform(Guid(), orbis3d::InFrame(toFrame, NodeTransform::Rotation(axis, turn), toWorld),
                                   false);
    RedrawNow();
  });
  return S_OK;
}

// The vector is turned into world axes once, so the steps need no InFrame. If the frame's X axis
// points along world Y, (5, 0, 0) moves the node by (0, 5, 0).
HRESULT KS_Node::RelTranslate(double x, double y, double z, IKS_ReferenceFrame* frame) {
  OX_SceneGraph3* scene = Scene();
  if (!scene) return E_FAIL;
  Deselect();
  NodeTransform toWorld, toFrame;
  if (const HRESULT hr = FrameMatrices(frame, toWorld, toFrame); FAILED(hr)) return hr;
  // The vector is given in the frame's axes: only their directions count.
  const GP_Vector<double> along = frame ? toWorld.TransformVector(GP_Vector<double>(x, y, z)) : GP_Vector<double>(x, y, z);
  if (!AnimatesMoves()) {
    scene->ApplyExplodeTransform(Guid(), NodeTransform::Translation(along), false);
    RedrawNow();
    return S_OK;
  }
  // Here this is the fraction of the path covered, not a distance. For a path of (10, 0, 0), t =
  // 0.25 moves 2.5 and a following t = 0.75 moves 5 more.
  double reached = 0;
  NodeTransform previous;
  Animate(orbis3d::NodeAnimationSteps(scene->GetFrameRate()), [&](double t) {
    const double part = t - reached;
    reached = t;
    const NodeTransform step = NodeTransform::Translation(GP_Vector<double>(along.x * part, along.y * part, along.z * part));
    // The step is applied before the redraw test, so a skipped redraw loses no movement; Animate
    // draws once more at the end.
    Scene()->ApplyExplodeTransform(Guid(), step, false);
    if (!orbis3d::NearTransforms(step, previous)) {
      RedrawNow();
      previous = step;
    }
  });
  return S_OK;
}

// Scaling is about the frame's origin: with the origin at x = 10 and a factor of 2, a point at x =
// 13 goes to 16. A zero factor makes NodeScale return identity, so the node keeps its size. This
// move is not animated.
HRESULT KS_Node::RelScale(double x, double y, double z, IKS_ReferenceFrame* frame) {
  OX_SceneGraph3* scene = Scene();
  if (!scene) return E_FAIL;
  Deselect();
  NodeTransform toWorld, toFrame;
  if (const HRESULT hr = FrameMatrices(frame, toWorld, toFrame); FAILED(hr)) return hr;
  scene->ApplyExplodeTransform(Guid(), orbis3d::InFrame(toFrame, orbis3d::NodeScale(x, y, z), toWorld), false);
  RedrawNow();
  return S_OK;
}

// Both frames are needed: without one there is no move to make.
HRESULT KS_Node::FrameToFrameTransform(IKS_ReferenceFrame* source, IKS_ReferenceFrame* target) {
  OX_SceneGraph3* scene = Scene();
  if (!scene) return E_FAIL;
  if (!source || !target) return E_INVALIDARG;
  GP_Vector<double> a[3], b[3], aOrigin, bOrigin;
  if (!ReadFrame(source, a, aOrigin) || !ReadFrame(target, b, bOrigin)) return E_INVALIDARG;
  const NodeTransform fromA = orbis3d::FrameToWorld(a[0], a[1], a[2], aOrigin);
  NodeTransform intoA;
  // Swapping the inverse and the matrix turns source-to-world into world-to-source.
  intoA.Set(fromA.Inverse(), fromA.Matrix());
  // The move takes world to source coordinates, then reads those as target coordinates. With
  // aligned axes, source origin (10, 0, 0) and target origin (0, 5, 0), the point (12, 0, 0)
  // becomes (2, 0, 0) and lands at (2, 5, 0).
  NodeTransform move = intoA;
  move.Compose(orbis3d::FrameToWorld(b[0], b[1], b[2], bOrigin));
  if (AnimatesMoves()) {
    GL_InterpEngine2 engine(0.0, 1.0);
    // The step count is the fixed 40 here, whatever the frame rate.
    engine.SetStepCount(orbis3d::kNodeAnimationSteps);
    engine.SetFactor(orbis3d::kNodeAnimationFactor);
    while (!engine.IsDone() && Scene()) {
      const double t = engine.Next();
      GP_Vector<double> axes[3];
      // Blended axes get shorter: halfway between (1, 0, 0) and (0, 1, 0) the length is 0.707.
      // Without normalising, the node would shrink while it travels.
      for (int i = 0; i < 3; ++i)
        axes[i] = GP_Vector<double>(a[i].x + t * (b[i].x - a[i].x), a[i].y + t * (b[i].y - a[i].y),
                                    a[i].z + t * (b[i].z - a[i].z))
                      .Normalized();
      const GP_Vector<double> origin(aOrigin.x + t * (bOrigin.x - aOrigin.x), aOrigin.y + t * (bOrigin.y - aOrigin.y),
                                     aOrigin.z + t * (bOrigin.z - aOrigin.z));
      NodeTransform at = intoA;
      at.Compose(orbis3d::FrameToWorld(axes[0], axes[1], axes[2], origin));
      Scene()->SetExplodeTransform(Guid(), at, false);
      Control()->Redraw();
      // Each preview is a whole position from the start, not an increment. It is taken away after
      // drawing, or the full move applied after the loop would be added to the last preview.
      Scene()->SetExplodeTransform(Guid(), NodeTransform(), false);
    }
  }
  if (!Scene()) return S_OK;
  Scene()->ApplyExplodeTransform(Guid(), move, false);
  Control()->Redraw();
  return S_OK;
}

// --- saved positions -----------------------------------------------------------------

HRESULT KS_Node::SaveCurrentPosition() {
  OX_SceneGraph3* scene = Resolved() ? Scene() : nullptr;
  if (!scene) return S_OK;
  bool mirrored = false;
  // There is one slot: a later save overwrites the earlier position.
  if (!saved_) saved_ = std::make_unique<GP_Transform<double>>();
  if (scene->GetExplodeTransform(Guid(), *saved_, mirrored)) mirrorSwitchPending_ = mirrored;
  return S_OK;
}

HRESULT KS_Node::RestoreSavedPosition() {
  OX_SceneGraph3* scene = Resolved() ? Scene() : nullptr;
  if (!scene) return S_OK;
  Control()->Deactivate3DWidget();
  // Without an earlier save this sets identity, which removes the node's displacement.
  scene->SetExplodeTransform(Guid(), saved_ ? *saved_ : GP_Transform<double>(), mirrorSwitchPending_);
  mirrorSwitchPending_ = false;
  FirePartChanged();
  return S_OK;
}

HRESULT KS_Node::CommitTransformation() {
  if (OX_SceneGraph3* scene = Resolved() ? Scene() : nullptr) scene->ApplyExplodeToNodeMatrix(Guid());
  return S_OK;
}

HRESULT KS_Node::CancelTransformation() {
  OX_SceneGraph3* scene = Resolved() ? Scene() : nullptr;
  if (!scene) return S_OK;
  // Only the displacement is dropped; a saved position stays available for RestoreSavedPosition.
  scene->SetExplodeTransform(Guid(), NodeTransform(), false);
  Control()->Redraw(true, 63);
  return S_OK;
}

// --- matrices ------------------------------------------------------------------------

HRESULT KS_Node::GetTemporaryTransformation(double* matrix) {
  if (!matrix) return E_POINTER;
  OX_SceneGraph3* scene = Scene();
  if (!scene) return E_FAIL;
  NodeTransform explode;
  bool mirrored = false;
  if (!scene->GetExplodeTransform(Guid(), explode, mirrored)) explode.SetIdentity();
  explode.Get(matrix);
  return S_OK;
}

HRESULT KS_Node::GetWorldTransformation(SAFEARRAY** transformationMatrix, VARIANT_BOOL* done) {
  if (!transformationMatrix || !done) return E_POINTER;
  // Starting from identity gives the caller a usable matrix even when done comes back false.
  double values[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  OX_SceneGraph3* scene = Scene();
  *done = scene && scene->GetDrawingMatrix(Guid(), values) ? VARIANT_TRUE : VARIANT_FALSE;
  *transformationMatrix = SafeArrayCreateVector(VT_R8, 0, 16);
  void* data = nullptr;
  if (*transformationMatrix && SUCCEEDED(SafeArrayAccessData(*transformationMatrix, &data))) {
    // The data pointer is valid only between access and unaccess, so the copy must stay between
    // them. The caller owns the array and destroys it.
    std::copy(values, values + 16, static_cast<double*>(data));
    SafeArrayUnaccessData(*transformationMatrix);
  }
  return S_OK;
}

// --- the node widget ------------------------------------------------------------------

// The node is selected and the control shows its part manipulator aligned
// with the frame; the answer stays false (also when the widget is shown).
// Without a frame there is nothing to place it on.
HRESULT KS_Node::Activate3DWidget(BSTR, IKS_ReferenceFrame* frame, VARIANT_BOOL* done) {
  if (!done) return E_POINTER;
  *done = VARIANT_FALSE;
  if (!frame) return E_INVALIDARG;
  Orbis* control = Control();
  if (!control || !Resolved()) return S_OK;
  Select();
  control->ActivateNodeWidget(this, frame);
  return S_OK;
}

// The answer is true even when there is no control and so no widget to hide.
HRESULT KS_Node::Deactivate3DWidget(VARIANT_BOOL* done) {
  if (!done) return E_POINTER;
  *done = VARIANT_TRUE;
  if (Orbis* control = Control()) control->Deactivate3DWidget();
  return S_OK;
}
