// The node members that later work builds (the moves and the node
// widget): until then each answers E_NOTIMPL,
// never a false success.
#include "viewer3d/src/objects/ks_node.h"

// Gives the node's move, position, matrix and widget members bodies that do nothing but fail. They
// have the same signatures as the definitions in ks_node_moves.cpp, so a program can link just one
// of the two files; a member defined in both is a duplicate symbol.
HRESULT KS_Node::Rotate(double, double, double, double) { return E_NOTIMPL; }
HRESULT KS_Node::Translate(double, double, double) { return E_NOTIMPL; }
HRESULT KS_Node::MirrorXY() { return E_NOTIMPL; }
HRESULT KS_Node::MirrorXZ() { return E_NOTIMPL; }
HRESULT KS_Node::MirrorYZ() { return E_NOTIMPL; }
HRESULT KS_Node::RelRotate(double, double, double, double, IKS_ReferenceFrame*) { return E_NOTIMPL; }
HRESULT KS_Node::RelTranslate(double, double, double, IKS_ReferenceFrame*) { return E_NOTIMPL; }
HRESULT KS_Node::RelScale(double, double, double, IKS_ReferenceFrame*) { return E_NOTIMPL; }
HRESULT KS_Node::RelMirrorXY(IKS_ReferenceFrame*) { return E_NOTIMPL; }
HRESULT KS_Node::RelMirrorXZ(IKS_ReferenceFrame*) { return E_NOTIMPL; }
HRESULT KS_Node::RelMirrorYZ(IKS_ReferenceFrame*) { return E_NOTIMPL; }
HRESULT KS_Node::FrameToFrameTransform(IKS_ReferenceFrame*, IKS_ReferenceFrame*) { return E_NOTIMPL; }
HRESULT KS_Node::SaveCurrentPosition() { return E_NOTIMPL; }
HRESULT KS_Node::RestoreSavedPosition() { return E_NOTIMPL; }
HRESULT KS_Node::CommitTransformation() { return E_NOTIMPL; }
HRESULT KS_Node::CancelTransformation() { return E_NOTIMPL; }
// The out parameters are left unwritten, so a caller must test the HRESULT before it reads the
// array or the flag.
HRESULT KS_Node::GetWorldTransformation(SAFEARRAY**, VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT KS_Node::Activate3DWidget(BSTR, IKS_ReferenceFrame*, VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT KS_Node::Deactivate3DWidget(VARIANT_BOOL*) { return E_NOTIMPL; }
// The caller's matrix keeps its earlier contents, even though the call fails.
HRESULT KS_Node::GetTemporaryTransformation(double*) { return E_NOTIMPL; }
