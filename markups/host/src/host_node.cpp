/*
 * Answers questions about one scene node by asking the kernel scene again on each call, using the
 * stored GUID and element position. A kernel call reports twice, through its HRESULT and through a
 * status that equals 1 on success; the box, volume, area, centre and type queries test both. Box
 * serves the two corner getters and GetMinMax, choosing among three kernel queries. Results leave
 * through two small helpers, as new point objects or strings that the caller owns.
 */
#include "markups/host/src/host_node.h"

#include "platform/com/bstr.h"

namespace ombra {
namespace host_node_detail {

// The frame's world-to-frame map as the kernel's row-vector matrix, read
// through TransformPoint so that any frame object serves.
bool FrameMatrix(IKS_ReferenceFrame* frame, double m[16]) {
  // Four probes are enough for an affine map: the origin's image gives the translation, and each
  // unit point's image less that one gives an axis row.
  static constexpr double kUnit[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  double image[4][3];
  for (int k = 0; k < 4; ++k) {
    ks::ComPtr<HostPoint> p = ks::MakeComObject<HostPoint>();
    p->set(kUnit[k][0], kUnit[k][1], kUnit[k][2]);
    ks::ComPtr<IKS_Point> out;
    if (FAILED(frame->TransformPoint(p.Get(), out.Put())) || !out) return false;
    out->get_x(&image[k][0]), out->get_y(&image[k][1]), out->get_z(&image[k][2]);
  }
  // For a frame at (5, 0, 0) with world axes, the origin maps to (-5, 0, 0) and (1, 0, 0) to (-4,
  // 0, 0), so row 0 is (1, 0, 0) and the last row starts with -5, 0, 0.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) m[row * 4 + col] = image[row + 1][col] - image[0][col];
  for (int col = 0; col < 3; ++col) m[12 + col] = image[0][col];
  m[3] = m[7] = m[11] = 0.0;
  m[15] = 1.0;
  return true;
}

// Detach passes the new object's reference to the caller, who must release it.
HRESULT NewPoint(double x, double y, double z, IDispatch** out) {
  if (!out) return E_POINTER;
  ks::ComPtr<HostPoint> p = ks::MakeComObject<HostPoint>();
  if (!p) return E_OUTOFMEMORY;
  p->set(x, y, z);
  *out = p.Detach();
  return S_OK;
}

// A null Bstr is sent as an empty string, so a null result can only mean that the allocation
// failed.
HRESULT PutText(const ks::Bstr& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = ::SysAllocString(text.Get() ? text.Get() : u"");
  return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace host_node_detail

ks::ComPtr<IKS_Node> HostNode::Make(ISceneGraph3* scene, const std::u16string& guid, LONG elementId) {
  ks::ComPtr<HostNode> node = ks::MakeComObject<HostNode>();
  if (!node) return nullptr;
  node->scene_ = scene;
  node->guid_ = guid;
  node->elementId_ = elementId;
  return ks::ComPtr<IKS_Node>(node.Get());
}

// Tries the frame first; if there is none, or its matrix can't be read, the query is made in world
// coordinates for the element, or for the whole node when the position is 0.
bool HostNode::Box(IKS_ReferenceFrame* frame, float low[3], float high[3]) {
  if (!scene_ || guid_.empty()) return false;
  int err = 0;
  HRESULT hr;
  double m[16];
  if (frame && host_node_detail::FrameMatrix(frame, m))
    hr = scene_->GetBoundBoxRelativeFrame(ks::Bstr(guid_.c_str()), m, low, high, &err);
  else if (elementId_ != 0)
    hr = scene_->GetElementBoundBox(ks::Bstr(guid_.c_str()), elementId_, low, high, &err);
  else
    hr = scene_->GetBoundBox(ks::Bstr(guid_.c_str()), low, high, &err);
  return SUCCEEDED(hr) && err == 1;
}

HRESULT HostNode::get_Name(BSTR* name) {
  ks::Bstr text;
  int err = 0;
  if (scene_) scene_->GetNodeName(ks::Bstr(guid_.c_str()), elementId_, text.Out(), &err);
  return host_node_detail::PutText(text, name);
}

HRESULT HostNode::get_Path(BSTR* path) {
  ks::Bstr text;
  int err = 0;
  if (scene_) scene_->GetFullNodeName(ks::Bstr(guid_.c_str()), text.Out(), &err);
  return host_node_detail::PutText(text, path);
}

// The corners start at zero, so a node without a scene or GUID yields the point (0, 0, 0).
HRESULT HostNode::get_MinPoint(IDispatch** point) {
  float low[3] = {}, high[3] = {};
  Box(nullptr, low, high);
  return host_node_detail::NewPoint(low[0], low[1], low[2], point);
}

HRESULT HostNode::get_MaxPoint(IDispatch** point) {
  float low[3] = {}, high[3] = {};
  Box(nullptr, low, high);
  return host_node_detail::NewPoint(high[0], high[1], high[2], point);
}

// The host highlights nothing, so there is nothing to undo.
HRESULT HostNode::Deselect() { return S_OK; }

HRESULT HostNode::GetVolume(double precision, double* volume) {
  if (!volume) return E_POINTER;
  *volume = 0.0;
  if (!scene_ || guid_.empty()) return S_OK;
  int err = 0;
  const ks::Bstr id(guid_.c_str());
  // The precision is set beforehand because GetVolume itself takes none.
  scene_->SetVolumePrecision(id, float(precision), &err);
  if (FAILED(scene_->GetVolume(id, volume, &err)) || err != 1 || *volume < 0) {
    *volume = -1.0;
    return E_UNEXPECTED;
  }
  return S_OK;
}

HRESULT HostNode::GetSurfaceArea(double* area) {
  if (!area) return E_POINTER;
  *area = 0.0;
  if (!scene_ || guid_.empty()) return S_OK;
  int err = 0;
  const ks::Bstr id(guid_.c_str());
  // Position 0 measures the whole node, any other position a single face.
  const HRESULT hr = elementId_ ? scene_->GetFaceArea(id, elementId_, area, &err)
                                : scene_->GetSurfaceArea(id, area, &err);
  // Unlike GetVolume, a failure shows only in the value -1, with S_OK returned.
  if (FAILED(hr) || err != 1) *area = -1.0;
  return S_OK;
}

HRESULT HostNode::GetCenterOfMass(double precision, IDispatch** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  if (!scene_ || guid_.empty()) return S_OK;
  int err = 0;
  const ks::Bstr id(guid_.c_str());
  scene_->SetVolumePrecision(id, float(precision), &err);
  float c[3] = {};
  if (FAILED(scene_->GetCenterOfMass(id, &c[0], &c[1], &c[2], &err)) || err != 1) return E_UNEXPECTED;
  return host_node_detail::NewPoint(c[0], c[1], c[2], point);
}

HRESULT HostNode::GetMinMax(IKS_Point* min, IKS_Point* max, IKS_ReferenceFrame* frame) {
  float low[3], high[3];
  // low and high hold nothing until Box succeeds, so they must not be read before this test.
  if (!Box(frame, low, high)) return S_OK;
  if (!min) return S_OK;
  min->set(low[0], low[1], low[2]);
  if (max) max->set(high[0], high[1], high[2]);
  return S_OK;
}

HRESULT HostNode::GetPartID(INT* partId) {
  if (!partId) return E_POINTER;
  *partId = -1;
  int id = -1, err = 0;
  if (scene_) scene_->GetPartID(ks::Bstr(guid_.c_str()), &id, &err);
  if (err == 1) *partId = id;
  return S_OK;
}

HRESULT HostNode::GetPermanentID(BSTR* guid, LONG* elementId) {
  if (!guid || !elementId) return E_POINTER;
  *elementId = elementId_;
  return host_node_detail::PutText(ks::Bstr(guid_.c_str()), guid);
}

HRESULT HostNode::get_NodeType(KS_NodeType* type) {
  if (!type) return E_POINTER;
  *type = ksNodeTypeError;
  int kind = -1, err = 0;
  if (!scene_ || FAILED(scene_->GetNodeType(ks::Bstr(guid_.c_str()), elementId_, &kind, &err)) || err != 1)
    return S_OK;
  // Kinds not listed, 2 among them, keep the ksNodeTypeError set above.
  switch (kind) {
    case 0: *type = ksAssembly; break;
    case 1: *type = ksPartinstace; break;
    case 3: *type = ksTriangleMesh; break;
    case 4: *type = ksPolyline; break;
    case 5: *type = ksPointset; break;
    default: break;
  }
  return S_OK;
}

HRESULT HostNode::GetAssemblyXML(BSTR* xml) {
  ks::Bstr text;
  int err = 0;
  if (scene_) scene_->GetAssemblyXML(ks::Bstr(guid_.c_str()), text.Out(), &err);
  return host_node_detail::PutText(text, xml);
}

}  // namespace ombra
