// The control's node access: node objects by root, user ID, path, kernel
// id and GUID, the user-ID table, the current node, deleting nodes, the
// ray through the model, the selection mode and the assembly tree XML.
#include <cmath>

#include "import/sdk3d/sdk3d_interfaces.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/objects/ks_node.h"
#include "viewer3d/src/objects/ks_point.h"

namespace {

// The selection bit of the kernel's render modes.
constexpr ULONG kSelectedBit = 0x80;
// Longest user ID GetNodeUserID hands back, in characters; the table itself keeps longer keys
// whole.
constexpr size_t kUserIdLimit = 255;

// Detach moves the node's reference to the caller without counting again, so the caller releases
// it. A null node goes out as null, still with S_OK.
template <class I>
HRESULT HandNodeOut(ks::ComPtr<IKS_Node> node, I** out) {
  *out = node.Detach();
  return S_OK;
}

}  // namespace

// Can yield null: SceneGetNodeFromUserID and SetPickedPartElement test the result before they call
// it.
ks::ComPtr<IKS_Node> Orbis::MakeNode(const WCHAR* guid, LONG element) {
  return KS_Node::Bind(Identity(), guid, element);
}

// An ID already in the table is moved to the new guid, while one guid may stand under several IDs.
// A null guid does not remove the entry: it stays with an empty guid, which SceneGetNode answers
// with no node.
void Orbis::SetNodeUserID(ks::wstring_view userId, const WCHAR* guid) {
  nodeUserIds_[ks::wstring(userId)] = guid ? guid : u"";
}

// The table is keyed by user ID, so this reverse lookup walks it entry by entry and stops at the
// first match. When several IDs name the guid, the table's order decides which one is returned.
ks::wstring Orbis::GetNodeUserID(const WCHAR* guid) const {
  const ks::wstring_view wanted(guid ? guid : u"");
  for (const auto& [userId, node] : nodeUserIds_)
    if (node == wanted) return userId.substr(0, kUserIdLimit);
  return ks::wstring();
}

// Keeps at most one current node: the previous one loses its selection bit before the new one gets
// it. The order matters when the same element is highlighted twice, as removing last would clear
// the bit just set.
void Orbis::HighlightElement(const WCHAR* guid, LONG element) {
  if (!scene_ || !guid) return;
  if (!currentNode_.empty()) scene_->RemoveEntityRenderMode(currentNode_.c_str(), currentElement_, kSelectedBit, true);
  scene_->ApplyEntityRenderMode(guid, element, kSelectedBit, true);
  currentNode_ = guid;
  currentElement_ = element;
  Redraw(true, 0);
}

// The current node is forgotten only when guid and element both match. With element 5 of a part
// current, unhighlighting element 3 of that part leaves it current. An empty currentNode_ is the
// mark for none, so currentElement_ may keep its old value.
void Orbis::UnhighlightElement(const WCHAR* guid, LONG element) {
  if (!scene_ || !guid) return;
  scene_->RemoveEntityRenderMode(guid, element, kSelectedBit, true);
  if (currentNode_ == ks::wstring_view(guid) && currentElement_ == element) currentNode_.clear();
  Redraw(true, 0);
}

// Does nothing unless the style asks for recording. The text is cut to its first 255 bytes; a
// shorter one is kept whole.
void Orbis::RecordCommand(LONG nodeId, const char* word, std::string_view text) {
  if (!style_.recordCommands) return;
  commands_.emplace(nodeId, CommandRecord{nodeId, word, std::string(text.substr(0, 255)), false});
}

// --- IOrbis ---------------------------------------------------------------------

HRESULT Orbis::SceneGetRootNode(IKS_Node** node) {
  if (!node) return E_POINTER;
  *node = nullptr;
  // No scene yet is not an error: the answer is S_OK with a null node, so callers have to test the
  // pointer and not only the result. The other lookups here answer an unknown node the same way.
  if (!IsReady()) return S_OK;
  return HandNodeOut(MakeNode(u"0", 0), node);
}

// Looks in the user-ID table only and never asks the scene, so an ID the table lacks is not tried
// as a path; SceneGetNode does that.
HRESULT Orbis::SceneGetNodeFromUserID(BSTR userId, IKS_Node** node) {
  if (!node) return E_POINTER;
  *node = nullptr;
  const auto found = nodeUserIds_.find(ks::wstring(ks::BstrView(userId)));
  if (found == nodeUserIds_.end()) return S_OK;
  ks::ComPtr<IKS_Node> made = MakeNode(found->second.c_str(), 0);
  // The new node knows only its guid, so it is told the ID it was found under.
  if (ks::ComPtr<IKS_NodeMaker> maker = made ? made.As<IKS_NodeMaker>() : nullptr) maker->SetUserID(userId);
  return HandNodeOut(std::move(made), node);
}

// A user ID wins over a path: if "Gear" is in the table, a part whose path is "Gear" is not
// reached by it. An ID stored with an empty guid ends the search too, without a second try as a
// path.
HRESULT Orbis::SceneGetNode(BSTR nodePathName, IKS_Node** node) {
  if (!node) return E_POINTER;
  *node = nullptr;
  const ks::wstring text(ks::BstrView(nodePathName));
  ks::wstring guid;
  if (const auto found = nodeUserIds_.find(text); found != nodeUserIds_.end()) {
    guid = found->second;
  } else if (scene_) {
    guid = scene_->GetNodeGUIDFromPath(text.c_str()).Str();
  }
  if (guid.empty()) return S_OK;
  return HandNodeOut(MakeNode(guid.c_str(), 0), node);
}

HRESULT Orbis::SceneGetNodeFromID(LONG nodeId, IKS_Node** node) {
  if (!node) return E_POINTER;
  // Id 0 is the root, which SceneGetRootNode makes from the guid "0"; it also clears the out
  // pointer.
  if (nodeId == 0) return SceneGetRootNode(node);
  *node = nullptr;
  ks::Bstr path;
  // The kernel id is turned into a guid in two steps, id to full path and path to guid. A path of
  // one character or none counts as no node.
  if (!scene_ || !scene_->GetFullNodeName(static_cast<int>(nodeId), path.Out()) || path.Length() <= 1) return S_OK;
  const ks::Bstr guid = scene_->GetNodeGUIDFromPath(path.Get());
  if (guid.Length() == 0) return S_OK;
  return HandNodeOut(MakeNode(guid.Get(), 0), node);
}

HRESULT Orbis::SceneGetKSNodeFromID(BSTR nodeGuid, LONG elementId, IKS_Node** node) {
  if (!node) return E_POINTER;
  const ks::wstring_view guid = ks::BstrView(nodeGuid);
  // The root always comes with element 0, whatever elementId says.
  if (guid == u"0") return SceneGetRootNode(node);
  *node = nullptr;
  // The lookup serves only as a test that guid and element exist; the id it finds is not kept, and
  // -1 means unknown.
  if (!scene_ || scene_->GetInternalIdFromGuid(ks::wstring(guid).c_str(), static_cast<int>(elementId)) == -1)
    return S_OK;
  return HandNodeOut(MakeNode(ks::wstring(guid).c_str(), elementId), node);
}

HRESULT Orbis::SceneGetAssemblyTreeXML(BSTR* xml) {
  if (!xml) return E_POINTER;
  *xml = (scene_ ? scene_->GetAssemblyXML(u"0") : ks::Bstr(u"")).Detach();
  return S_OK;
}

HRESULT Orbis::SceneGetAssemblyTreeStructureXML(BSTR* xml) {
  if (!xml) return E_POINTER;
  *xml = (scene_ ? scene_->GetAssemblyStructureXML(u"0") : ks::Bstr(u"")).Detach();
  return S_OK;
}

// Takes the bit off from the root "0" instead of from the current node alone. No redraw is asked
// for here, unlike in HighlightElement and UnhighlightElement.
HRESULT Orbis::SceneDeselectAllNodes() {
  if (scene_) scene_->RemoveEntityRenderMode(u"0", 0, kSelectedBit, false);
  currentNode_.clear();
  return S_OK;
}

// The selected annotation and plane come with PMI picking; the space's own
// selection goes here.
HRESULT Orbis::SceneDeselectAllPMI() {
  if (!space_) return S_OK;
  if (ks::ComPtr<IKS_3DSpace> space = space_.As<IKS_3DSpace>()) space->DeselectAllPMI();
  return S_OK;
}

// The name is read only to learn whether the scene knows the element. On failure lastPickedNode_
// keeps the earlier pick; on success it holds a reference to the new node until it is replaced.
bool Orbis::SetPickedPartElement(const WCHAR* guid, LONG element, bool unhighlight) {
  ks::Bstr name;
  if (!scene_ || !guid || !scene_->GetNodeName(guid, static_cast<int>(element), name.Out())) return false;
  ks::ComPtr<IKS_Node> node = MakeNode(guid, element);
  if (!node) return false;
  if (unhighlight) node->Hilight(VARIANT_FALSE);
  lastPickedNode_ = node;
  return true;
}

HRESULT Orbis::NodeDelete(LONG, LONG* resId) {
  if (!resId) return E_POINTER;
  *resId = 0;
  return S_OK;
}

// A null node is ignored (result 0), as a node the kernel does not know.
HRESULT Orbis::KSNodeDelete(IDispatch* node, VARIANT_BOOL* result) {
  if (!result) return E_POINTER;
  *result = VARIANT_FALSE;
  ks::ComPtr<IKS_Node> face;
  // Scripts pass a plain IDispatch, so the node's own interface is asked for first; an object that
  // is no node ends here with result false.
  if (!node || !scene_ || FAILED(node->QueryInterface(ks::IidOf<IKS_Node>(), face.PutVoid())) || !face) return S_OK;
  ks::Bstr guid;
  LONG element = 0;
  if (FAILED(face->GetPermanentID(guid.Out(), &element)) || guid.IsNull()) return S_OK;
  // Deletion goes by guid alone; the element is read only because GetPermanentID returns both.
  if (scene_->DeleteByGuid(guid.Get())) *result = VARIANT_TRUE;
  return S_OK;
}

// A zero (or not finite) direction has no unit vector: no pick, instead of
// handing the kernel NaN.
HRESULT Orbis::SceneIntersectWithRay(IKS_Point* start, IKS_Vector* direction, IKS_Point** pointIntersect,
                                     IKS_Vector** normalIntersect, IKS_Node** nodeIntersect, VARIANT_BOOL* picked) {
  if (!picked) return E_POINTER;
  *picked = VARIANT_FALSE;
  if (!start || !direction) return E_INVALIDARG;
  // The getters' results are not looked at, so the zeros stand in for a coordinate that cannot be
  // read.
  double sx = 0, sy = 0, sz = 0, dx = 0, dy = 0, dz = 0;
  start->get_x(&sx);
  start->get_y(&sy);
  start->get_z(&sz);
  direction->get_x(&dx);
  direction->get_y(&dy);
  direction->get_z(&dz);
  // The kernel gets a direction of length 1: (0, 3, 4) has length 5 and goes in as (0, 0.6, 0.8).
  const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Written as !(length > 0) so that NaN is caught along with zero. Very large components, such as
  // 1e200, overflow to infinity when squared and are stopped by isfinite.
  if (!scene_ || !(length > 0) || !std::isfinite(length)) return S_OK;
  ks::Bstr guid;
  int element = 0;
  GP_Point<double> hit;
  GP_UnitVector<double> normal;
  if (!scene_->IntersectRay(GP_Point<double>(sx, sy, sz), GP_Vector<double>(dx / length, dy / length, dz / length),
                            guid.Out(), element, hit, normal))
    return S_OK;
  *picked = VARIANT_TRUE;
  // Point, normal and node are each optional: a null out pointer skips that object. Each one made
  // is detached, so the caller owns its reference.
  if (pointIntersect) {
    ks::ComPtr<KS_Point> point = ks::MakeComObject<KS_Point>();
    point->set(hit.x, hit.y, hit.z);
    *pointIntersect = point.Detach();
  }
  if (normalIntersect) {
    ks::ComPtr<KS_Vector> vector = ks::MakeComObject<KS_Vector>();
    vector->set(normal.x, normal.y, normal.z);
    *normalIntersect = vector.Detach();
  }
  if (nodeIntersect) *nodeIntersect = MakeNode(guid.Get() ? guid.Get() : u"", element).Detach();
  return S_OK;
}

HRESULT Orbis::get_SelectionMode(KS_SelectionMode* value) {
  if (!value) return E_POINTER;
  *value = selectionMode_;
  return S_OK;
}

HRESULT Orbis::put_SelectionMode(KS_SelectionMode value) {
  selectionMode_ = value;
  return S_OK;
}

HRESULT Orbis::UpdateTreeViews() {
  if (IsSceneReady()) events_.Fire_UpdateTreeViews();
  return S_OK;
}

// --- IKS_OrbisPrivate: kernel status snapshots of the whole scene -------------------

HRESULT Orbis::SceneCaptureStatus(int* statusId) {
  // Without a scene the status id is -1, as in SceneLoadStatus.
  if (!statusId) return E_POINTER;
  *statusId = scene_ ? scene_->CaptureStatus(u"0") : -1;
  return S_OK;
}

HRESULT Orbis::SceneSaveStatus(int statusId, BSTR fileName, VARIANT_BOOL* result) {
  // && binds tighter than ?:, so the scene test and the kernel's answer together choose the value.
  // The bool is mapped by hand because VARIANT_TRUE is -1, not 1.
  if (!result) return E_POINTER;
  *result = scene_ && scene_->SaveStatusOnFile(statusId, fileName ? fileName : u"") ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT Orbis::SceneLoadStatus(BSTR fileName, int* statusId) {
  if (!statusId) return E_POINTER;
  *statusId = scene_ ? scene_->LoadStatusFromFile(fileName ? fileName : u"") : -1;
  return S_OK;
}

HRESULT Orbis::SceneApplyStatus(int statusId, VARIANT_BOOL* result) {
  if (!result) return E_POINTER;
  *result = scene_ && scene_->ApplyStatus(statusId) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// t is handed to the kernel as given, with no clamping here.
HRESULT Orbis::SceneApplyInterpolatedStatus(int initialStatus, int finalStatus, float t, VARIANT_BOOL* result) {
  if (!result) return E_POINTER;
  *result = scene_ && scene_->ApplyInterpolatedStatus(initialStatus, finalStatus, t) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}
