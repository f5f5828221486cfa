// ISceneGraph3 members that change and read node transforms, explode
// transforms and mirror flags.
#include "kernel/src/scene/com_guard.h"
#include "kernel/src/scene/scene_graph3.h"

using vantre::Guarded;
using Slot = VantreNode::Slot;

namespace {

// The array comes without a length, so the caller must supply as many doubles as SetFromArray
// reads. The methods that use this refuse only a null pointer.
VantreMatrix FromArray(const double* values) {
  VantreMatrix m;
  m.SetFromArray(values, true);
  return m;
}

}  // namespace

// The path shared by the members that edit a node: look it up, run the change on it, announce the
// change to the scene. An unknown node is not a COM failure: the call returns S_OK with errCode
// -1, and the change never runs.
HRESULT CSceneGraph3::OnNode(BSTR nodeID, int* errCode, const std::function<void(VantreNode&)>& change) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node) {
      *errCode = -1;
      return S_OK;
    }
    // An exception from the change skips both SceneChanged and the write of errCode below, so a 1
    // means that the whole step went through.
    change(*node);
    SceneChanged();
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::RotateX(BSTR nodeID, float val, int* errCode) {
  return OnNode(nodeID, errCode, [val](VantreNode& n) { n.ApplyStep(Slot::kTransform, [val](VantreMatrix& m) { m.RotateX(val); }); });
}

HRESULT CSceneGraph3::RotateY(BSTR nodeID, float val, int* errCode) {
  return OnNode(nodeID, errCode, [val](VantreNode& n) { n.ApplyStep(Slot::kTransform, [val](VantreMatrix& m) { m.RotateY(val); }); });
}

HRESULT CSceneGraph3::RotateZ(BSTR nodeID, float val, int* errCode) {
  return OnNode(nodeID, errCode, [val](VantreNode& n) { n.ApplyStep(Slot::kTransform, [val](VantreMatrix& m) { m.RotateZ(val); }); });
}

HRESULT CSceneGraph3::Translate(BSTR nodeID, float tx, float ty, float tz, int* errCode) {
  return OnNode(nodeID, errCode, [=](VantreNode& n) {
    n.ApplyStep(Slot::kTransform, [=](VantreMatrix& m) { m.Translate(tx, ty, tz); });
  });
}

HRESULT CSceneGraph3::Scale(BSTR nodeID, float sx, float sy, float sz, int* errCode) {
  // Scaling goes to the node as a whole and not through ApplyStep on the transform slot as the
  // rotations do. The factors are passed on unchecked, zero included.
  return OnNode(nodeID, errCode, [=](VantreNode& n) { n.ScaleGeometry(sx, sy, sz); });
}

HRESULT CSceneGraph3::MirrorXY(BSTR nodeID, int* errCode) {
  return OnNode(nodeID, errCode, [](VantreNode& n) {
    // The matrix and the flag must change together. The flag is flipped and not set because two
    // reflections make a rotation: MirrorXY followed by MirrorXZ leaves the flag where it began.
    n.ApplyStep(Slot::kTransform, [](VantreMatrix& m) { m.MirrorXY(); });
    n.ToggleMirrored();
  });
}

HRESULT CSceneGraph3::MirrorXZ(BSTR nodeID, int* errCode) {
  return OnNode(nodeID, errCode, [](VantreNode& n) {
    n.ApplyStep(Slot::kTransform, [](VantreMatrix& m) { m.MirrorXZ(); });
    n.ToggleMirrored();
  });
}

HRESULT CSceneGraph3::MirrorYZ(BSTR nodeID, int* errCode) {
  return OnNode(nodeID, errCode, [](VantreNode& n) {
    n.ApplyStep(Slot::kTransform, [](VantreMatrix& m) { m.MirrorYZ(); });
    n.ToggleMirrored();
  });
}

HRESULT CSceneGraph3::SetTransform(BSTR nodeID, double* trasMat, int* errCode) {
  // OnNode checks errCode only, so the matrix pointer is tested here, before the lookup. A null
  // matrix therefore gives E_INVALIDARG even when the node is unknown too.
  if (!trasMat) return E_INVALIDARG;
  return OnNode(nodeID, errCode, [trasMat](VantreNode& n) { n.ReplaceMatrix(Slot::kTransform, FromArray(trasMat)); });
}

HRESULT CSceneGraph3::ApplyTransform(BSTR nodeID, double* trasMat, int* errCode) {
  if (!trasMat) return E_INVALIDARG;
  // ApplyMatrix works on the transform the node already has, where SetTransform replaces it. The
  // array is read inside the change, so only once the node has been found.
  return OnNode(nodeID, errCode, [trasMat](VantreNode& n) { n.ApplyMatrix(Slot::kTransform, FromArray(trasMat)); });
}

HRESULT CSceneGraph3::TranslateExplode(BSTR nodeID, float tx, float ty, float tz, int* errCode) {
  return OnNode(nodeID, errCode, [=](VantreNode& n) {
    // The explode slot is kept apart from the transform: GetTransform does not show this move,
    // while GetDrawingMatrix includes it.
    n.ApplyStep(Slot::kExplode, [=](VantreMatrix& m) { m.Translate(tx, ty, tz); });
  });
}

HRESULT CSceneGraph3::RotateExplode(BSTR, float, float, float, float, int*) { return S_OK; }

HRESULT CSceneGraph3::SetExplodeTransform(BSTR nodeID, double* trasMat, int* errCode) {
  if (!trasMat) return E_INVALIDARG;
  return OnNode(nodeID, errCode, [trasMat](VantreNode& n) { n.ReplaceMatrix(Slot::kExplode, FromArray(trasMat)); });
}

HRESULT CSceneGraph3::ApplyExplodeTransform(BSTR nodeID, double* trasMat, int* errCode) {
  if (!trasMat) return E_INVALIDARG;
  return OnNode(nodeID, errCode, [trasMat](VantreNode& n) { n.ApplyMatrix(Slot::kExplode, FromArray(trasMat)); });
}

HRESULT CSceneGraph3::ApplyExplodeToNodeMatrix(BSTR nodeID, int* errCode) {
  return OnNode(nodeID, errCode, [](VantreNode& n) { n.ApplyExplodeToTransform(); });
}

HRESULT CSceneGraph3::GetTransform(BSTR partID, double* m, int* errCode) {
  if (!m || !errCode) return E_INVALIDARG;
  VantreNode* node = FindNode(ks::BstrView(partID));
  // This is the node's own matrix, without those of its ancestors. A node that has none reports
  // the identity and errCode 1; for an unknown node the caller's array is left as it was.
  if (node) node->MatrixOrIdentity(Slot::kTransform).GetArray(m, VantreMatrix::kMatrix);
  *errCode = node ? 1 : -1;
  return S_OK;
}

HRESULT CSceneGraph3::GetExplodeTransform(BSTR partID, double* m, int* errCode) {
  if (!m || !errCode) return E_INVALIDARG;
  VantreNode* node = FindNode(ks::BstrView(partID));
  if (node) node->MatrixOrIdentity(Slot::kExplode).GetArray(m, VantreMatrix::kMatrix);
  *errCode = node ? 1 : -1;
  return S_OK;
}

HRESULT CSceneGraph3::GetDrawingMatrix(BSTR nodeID, double* m, int* errCode) {
  if (!m || !errCode) return E_INVALIDARG;
  *errCode = -1;
  VantreNode* node = FindNode(ks::BstrView(nodeID));
  if (!node) return S_OK;
  // The root is drawn as the frame of the scene itself.
  if (ks::BstrView(nodeID) == u"0") {
    // A fresh matrix is handed out, so whatever stands in the root's own transform and explode
    // slots does not enter the result.
    VantreMatrix().GetArray(m, VantreMatrix::kMatrix);
    *errCode = 1;
    return S_OK;
  }
  // T_node T_path E_node E_path: the transforms from the node up, then the
  // explode transforms from the node up.
  VantreMatrix drawing = node->AccumulatedMatrix(Slot::kTransform);
  // Matrix products do not commute, so the order is part of the result. For a node n with parent p
  // the product starts with T_n T_p, and E_n E_p follows it.
  drawing.Multiply(node->AccumulatedMatrix(Slot::kExplode));
  drawing.GetArray(m, VantreMatrix::kMatrix);
  *errCode = 1;
  return S_OK;
}

HRESULT CSceneGraph3::SetMirrorFlag(BSTR nodeID, VARIANT_BOOL flag, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  VantreNode* node = FindNode(ks::BstrView(nodeID));
  // VARIANT_TRUE is -1, so a caller that passes 1 clears the flag. Only the flag changes here; the
  // matrix stays as it is, unlike in the Mirror members.
  if (node) node->SetMirrored(flag == VARIANT_TRUE ? 1 : 0);
  *errCode = node ? 1 : -1;
  return S_OK;
}

HRESULT CSceneGraph3::SwitchMirrorFlag(BSTR nodeID, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  *errCode = -1;
  VantreNode* node = FindNode(ks::BstrView(nodeID));
  if (!node) return S_OK;
  // Flips the flag without reflecting the matrix. After MirrorXY this call brings back the earlier
  // flag while the matrix stays mirrored.
  node->ToggleMirrored();
  *errCode = 1;
  return S_OK;
}

HRESULT CSceneGraph3::GetMirrorFlag(BSTR nodeID, VARIANT_BOOL* flag, int* errCode) {
  if (!flag || !errCode) return E_INVALIDARG;
  VantreNode* node = FindNode(ks::BstrView(nodeID));
  // The caller's flag is written only for a known node, so errCode has to be looked at first.
  if (node) *flag = node->mirrored() ? VARIANT_TRUE : VARIANT_FALSE;
  *errCode = node ? 1 : -1;
  return S_OK;
}
