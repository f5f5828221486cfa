// The node object's binding, identity, tree walk, names, properties,
// measurements, triangles, selection and focus.
#include "viewer3d/src/objects/ks_node.h"

#include <algorithm>
#include <utility>

#include "platform/com/safearray.h"
#include "platform/com/taskmem.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/objects/ks_point.h"

namespace {

// The kernel's node types as KS_NodeType; the part type (2) and anything
// else unknown is an error.
KS_NodeType NodeTypeOfKernel(int type) {
  switch (type) {
    case 0: return ksAssembly;
    case 1: return ksPartinstace;
    case 3: return ksTriangleMesh;
    case 4: return ksPolyline;
    case 5: return ksPointset;
    default: return ksNodeTypeError;
  }
}

// A new KS_Point at (x, y, z) as IDispatch, one reference for the caller.
IDispatch* NewNodePoint(double x, double y, double z) {
  ks::ComPtr<KS_Point> point = ks::MakeComObject<KS_Point>();
  if (!point) return nullptr;
  point->set(x, y, z);
  IDispatch* out = nullptr;
  // QueryInterface adds the caller's reference, and the local pointer drops its own on return,
  // which leaves exactly one.
  point->QueryInterface(ks::IidOf<IKS_Point>(), reinterpret_cast<void**>(&out));
  return out;
}

// A one-dimensional SAFEARRAY of `count` values of type vt over `block`, a
// task block from the kernel holding at least that many: the array takes
// the block, so the values are not copied. Without a block the values are
// zeros; an empty or refused block is freed.
SAFEARRAY* NodeArrayOver(VARTYPE vt, void* block, ULONG count) {
  if (block && count) {
    SAFEARRAY* array = ks::SafeArrayOverTaskMemory(vt, block, count);
    if (!array) CoTaskMemFree(block);
    return array;
  }
  CoTaskMemFree(block);
  return SafeArrayCreateVector(vt, 0, count);
}

// One past the highest of `count` vertex and of `count` normal indices: how
// many entries each list reaches. One pass over both, as the lists are large
// and read once.
void IndexEnds(const ULONG* vertexIndices, const ULONG* normalIndices, size_t count, ULONG& vertexEnd,
               ULONG& normalEnd) {
  // An end is the highest index plus one: the indices 0 1 2 0 2 3 give 4. With a count of 0 both
  // ends are 0 and the lists are not read, so they may be null.
  ULONG vertices = 0, normals = 0;
  for (size_t i = 0; i < count; ++i) {
    vertices = std::max(vertices, vertexIndices[i] + 1);
    normals = std::max(normals, normalIndices[i] + 1);
  }
  vertexEnd = vertices;
  normalEnd = normals;
}

// A copy of `text`, an empty string for none: a node's names start unset,
// so binding one allocates no empty strings.
BSTR CopyOrEmpty(const ks::Bstr& text) { return text.IsNull() ? SysAllocString(u"") : text.Copy(); }

}  // namespace

KS_Node::KS_Node() = default;

// Binds by GUID and element and reads everything at once through init2(), whereas BindById() puts
// off the costly lookups until they are asked for.
ks::ComPtr<IKS_Node> KS_Node::Bind(IUnknown* control, const WCHAR* guid, LONG element) {
  ks::ComPtr<KS_Node> node = ks::MakeComObject<KS_Node>();
  if (!node) return nullptr;
  node->init2(control, ks::Bstr(guid ? guid : u""), element);
  return ks::ComPtr<IKS_Node>(node.Get());
}

ks::ComPtr<KS_Node> KS_Node::BindById(IUnknown* control, LONG id) {
  ks::ComPtr<KS_Node> node = ks::MakeComObject<KS_Node>();
  if (node) node->Init(control, id);
  return node;
}

// Looked up on each call and not kept, since the link may be cut by reset() or Delete(). Callers
// have to expect null.
OX_SceneGraph3* KS_Node::Scene() const {
  Orbis* control = Control();
  return control ? control->SceneLink() : nullptr;
}

// Resolves the GUID on first use for a node bound by id: id to path, then path to GUID. The
// pointer belongs to guid_, so it holds only until the node is bound again, deleted or renumbered.
const WCHAR* KS_Node::Guid() const {
  if (guidPending_) {
    // Cleared before the lookup, so it is tried once; a failed one leaves the GUID empty and is
    // not repeated on every call.
    guidPending_ = false;
    // Path() may itself still be pending, so it is called here to be filled before the scene is
    // asked.
    const ks::Bstr& path = Path();
    if (OX_SceneGraph3* scene = Scene()) guid_ = scene->GetNodeGUIDFromPath(path.Get() ? path.Get() : u"");
  }
  return guid_.Get() ? guid_.Get() : u"";
}

// Reads the full name by kernel id on first use. If the scene has none, the path kept so far
// stays, and no second attempt is made.
const ks::Bstr& KS_Node::Path() const {
  if (pathPending_) {
    pathPending_ = false;
    ks::Bstr text;
    OX_SceneGraph3* scene = Scene();
    if (scene && id_ != -1 && scene->GetFullNodeName(static_cast<int>(id_), text.Out()) && !text.IsNull())
      path_ = std::move(text);
  }
  return path_;
}

// Reads colours and shading mode once for a node bound by id. Code that uses these fields has to
// call this first.
void KS_Node::LoadLooks() {
  if (!looksPending_) return;
  looksPending_ = false;
  OX_SceneGraph3* scene = Scene();
  if (!scene || id_ == -1) return;
  const int id = static_cast<int>(id_);
  scene->GetExternalColor(id, external_);
  scene->GetInternalColor(id, internal_);
  int mode = 0;
  // The mode is taken over only on success, so a refusal leaves the earlier one instead of 0.
  if (scene->GetShadeMode(id, mode)) shadingMode_ = mode;
}

// Fetches what still depends on the scene. It has to run before the link to the control is cut,
// because Scene() answers null from then on.
void KS_Node::LoadPending() {
  Path();
  LoadLooks();
}

IUnknown* KS_Node::ControlUnknown() const {
  Orbis* control = Control();
  return control ? control->Identity() : nullptr;
}

// --- binding -------------------------------------------------------------------

HRESULT KS_Node::init2(IUnknown* control, BSTR nodeGuid, LONG basicElementId) {
  link_ = orbis3d::LinkOf(control);
  guid_ = ks::Bstr(ks::BstrView(nodeGuid));
  guidPending_ = false;
  // Everything is read right below, so nothing may stay pending from an earlier binding by id; a
  // late lookup would overwrite these values.
  pathPending_ = looksPending_ = false;
  element_ = basicElementId;
  saved_.reset();
  OX_SceneGraph3* scene = Scene();
  // Without a scene the node keeps just its link, GUID and element; S_OK is returned all the same.
  if (!scene) return S_OK;
  ks::Bstr text;
  if (scene->GetFullNodeName(Guid(), text.Out()) && !text.IsNull()) path_ = std::move(text);
  if (scene->GetNodeName(Guid(), element_, text.Out()) && !text.IsNull()) name_ = std::move(text);
  id_ = scene->GetInternalIdFromGuid(Guid(), element_);
  scene->GetExternalColor(Guid(), element_, external_);
  scene->GetInternalColor(Guid(), element_, internal_);
  // An element has render flags of its own in the scene. Element 0, the node as a whole, gets the
  // fixed root flags and shading mode 1.
  if (element_ != 0) {
    shadingFlags_ = scene->GetEntityRenderMode(Guid(), element_);
  } else {
    shadingFlags_ = kRootShadingFlags;
    shadingMode_ = 1;
  }
  return S_OK;
}

HRESULT KS_Node::Init(IUnknown* control, LONG id) {
  link_ = orbis3d::LinkOf(control);
  return BindToId(id);
}

// Only the name is read at once; path, GUID and looks are marked pending, which keeps a walk over
// many nodes cheap. The link has to be set before the call, since the scene is reached through it.
HRESULT KS_Node::BindToId(LONG id) {
  id_ = id;
  saved_.reset();
  pathPending_ = looksPending_ = false;
  OX_SceneGraph3* scene = Scene();
  // An id of -1 stands for no node: the id is stored and nothing is looked up.
  if (!scene || id == -1) return S_OK;
  if (name_.IsNull()) {
    // A new node (a walk's child) takes the kernel's string as it is.
    scene->GetNodeName(static_cast<int>(id), name_.Out());
  } else {
    ks::Bstr text;
    if (scene->GetNodeName(static_cast<int>(id), text.Out()) && !text.IsNull()) name_ = std::move(text);
  }
  pathPending_ = true;
  // Id 0 has the fixed GUID "0" and needs no lookup. For other ids the old GUID is dropped, so
  // that Guid() cannot answer with the one from a previous binding.
  if (id == 0)
    guid_ = ks::Bstr(u"0");
  else if (!guid_.IsNull())
    guid_.Reset();
  guidPending_ = id != 0;
  element_ = 0;
  // Id 0 takes shading mode 1 without asking the scene, so its looks are not marked pending.
  if (id == 0) {
    shadingMode_ = 1;
    return S_OK;
  }
  looksPending_ = true;
  return S_OK;
}

// Changes this object's copy alone; SetUserIdInControl() writes to the control as well.
HRESULT KS_Node::StoreUserId(BSTR userId) {
  userId_ = ks::Bstr(ks::BstrView(userId));
  return S_OK;
}

HRESULT KS_Node::reset() {
  // Comes before the link is dropped, so that path and looks can still be answered afterwards.
  LoadPending();
  link_.reset();
  saved_.reset();
  return S_OK;
}

// --- identity and names ------------------------------------------------------------

HRESULT KS_Node::get_Name(BSTR* name) {
  if (!name) return E_POINTER;
  *name = CopyOrEmpty(name_);
  return S_OK;
}

HRESULT KS_Node::get_id(LONG* id) {
  if (!id) return E_POINTER;
  *id = id_;
  return S_OK;
}

HRESULT KS_Node::get_Path(BSTR* path) {
  if (!path) return E_POINTER;
  *path = CopyOrEmpty(Path());
  return S_OK;
}

HRESULT KS_Node::get_UserID(BSTR* userId) {
  if (!userId) return E_POINTER;
  // While the node is resolved the control's value wins and refreshes the copy; otherwise the last
  // copy kept here is returned.
  if (Resolved()) userId_ = ks::Bstr(Control()->GetNodeUserID(Guid()));
  *userId = CopyOrEmpty(userId_);
  return S_OK;
}

// The copy is stored even without a control, so get_UserID() can still answer with it.
HRESULT KS_Node::SetUserIdInControl(BSTR userId) {
  if (Orbis* control = Control()) control->SetNodeUserID(ks::BstrView(userId), Guid());
  return StoreUserId(userId);
}

HRESULT KS_Node::GetPermanentID(BSTR* guid, LONG* elementId) {
  if (!guid || !elementId) return E_POINTER;
  // Called for its effect: it fills guid_ if the lookup is still pending, and the copy below reads
  // the field directly.
  Guid();
  *guid = guid_.Copy();
  *elementId = element_;
  return S_OK;
}

HRESULT KS_Node::SetName(BSTR name) {
  OX_SceneGraph3* scene = Scene();
  // An unbound node keeps its old name, and the caller still gets S_OK.
  if (!scene || id_ == -1) return S_OK;
  // The kernel keeps at most 254 characters; the object keeps them all.
  const ks::wstring_view full = ks::BstrView(name);
  scene->SetNodeName(Guid(), ks::wstring(full.substr(0, 254)).c_str());
  name_ = ks::Bstr(full);
  return S_OK;
}

// --- tree walk --------------------------------------------------------------------

ks::ComPtr<IDispatch> KS_Node::ChildNode(int parent, int found) const {
  // The scene answers -1 when there is no such child; the walk then ends with a null pointer and
  // S_OK.
  if (found == -1) return nullptr;
  // The child shares this node's link to the control: no lookup of it.
  ks::ComPtr<KS_Node> node = ks::MakeComObject<KS_Node>();
  if (!node) return nullptr;
  // Has to be set before BindToId(), which reaches the scene through this link.
  node->link_ = link_;
  node->BindToId(found);
  // BindToId() does not set the parent, and GetNextChild() cannot go on without it.
  node->parentId_ = parent;
  // The new node's one reference passes on as is: a counted reference costs
  // a locked instruction, a fair share of a walk's time per node.
  ks::ComPtr<IDispatch> child;
  child.Attach(static_cast<IKS_Node*>(node.Detach()));
  return child;
}

// Starts a walk: the child remembers this node's id as its parent, and GetNextChild() on it leads
// to the siblings.
HRESULT KS_Node::GetFirstChild(IDispatch** child) {
  if (!child) return E_POINTER;
  *child = nullptr;
  OX_SceneGraph3* scene = Scene();
  if (scene && id_ != -1) {
    const int id = static_cast<int>(id_);
    *child = ChildNode(id, scene->GetFirstChild(id)).Detach();
  }
  return S_OK;
}

// A child asks its parent's child cursor for its next sibling: the scene
// link knows whether one step of it reaches that sibling (a walk in step
// costs one kernel call per node).
HRESULT KS_Node::GetNextChild(IDispatch** sibling) {
  if (!sibling) return E_POINTER;
  *sibling = nullptr;
  OX_SceneGraph3* scene = Scene();
  // The sibling gets the same parent id, so the walk can be continued from it. A node with no
  // parent id recorded answers null.
  if (scene && parentId_ != -1 && id_ != -1)
    *sibling = ChildNode(parentId_, scene->GetChildAfter(parentId_, static_cast<int>(id_))).Detach();
  return S_OK;
}

// Only a whole node (element 0) has children. A negative answer from the scene is turned into 0,
// so callers can loop up to the count.
HRESULT KS_Node::get_ChildrenCount(LONG* count) {
  if (!count) return E_POINTER;
  OX_SceneGraph3* scene = Scene();
  *count = scene && element_ == 0 ? std::max(0, scene->GetChildrenCount(Guid(), element_)) : 0;
  return S_OK;
}

// Addresses a child by index and binds it by GUID and element, so all its data is read at once;
// for visiting every child the walk costs less.
HRESULT KS_Node::get_ChildItem(LONG index, IDispatch** child) {
  if (!child) return E_POINTER;
  *child = nullptr;
  OX_SceneGraph3* scene = Scene();
  ks::Bstr guid;
  int element = 0;
  if (scene && scene->GetChildItem(Guid(), static_cast<int>(index), guid.Out(), element) && !guid.IsNull())
    *child = Bind(ControlUnknown(), guid.Get(), element).Detach();
  return S_OK;
}

HRESULT KS_Node::CreateChild(IDispatch** child) {
  if (!child) return E_POINTER;
  *child = nullptr;
  OX_SceneGraph3* scene = Scene();
  if (!scene) return S_OK;
  const ks::Bstr created = scene->CreateAssembly(Guid());
  // A text shorter than two characters counts as no assembly created, and the child stays null.
  if (created.Length() >= 2) *child = Bind(ControlUnknown(), created.Get(), 0).Detach();
  return S_OK;
}

HRESULT KS_Node::AddChildNode(IKS_Node* node, VARIANT_BOOL* added) {
  if (!added) return E_POINTER;
  *added = VARIANT_FALSE;
  OX_SceneGraph3* scene = Scene();
  if (!node || !scene) return S_OK;
  ks::Bstr other;
  LONG element = 0;
  // The other node is asked through its public interface, so it need not be a KS_Node.
  if (FAILED(node->GetPermanentID(other.Out(), &element)) || other.IsNull()) return S_OK;
  // A node cannot become its own child, and an element cannot be moved by itself; both leave the
  // answer FALSE. The other node's GUID goes first as the child, this one's as the new parent.
  if (other.View() != ks::wstring_view(Guid()) && element == 0 && scene->SetParent(other.Get(), Guid()))
    *added = VARIANT_TRUE;
  return S_OK;
}

// The order matters: pending data is read while the node still exists, the event goes out while
// the GUID is still known, and the link is dropped last. Afterwards the object answers from what
// it has kept.
HRESULT KS_Node::Delete() {
  Orbis* control = Control();
  OX_SceneGraph3* scene = Scene();
  if (!control || !scene || !HasGuid()) return S_OK;
  LoadPending();
  scene->RemoveNode(Guid());
  control->Events().Fire_KSNodeRemoved(Guid(), element_);
  id_ = -1;
  guid_ = ks::Bstr(u"");
  // Keeps a later Guid() from looking the removed node up again.
  guidPending_ = false;
  control->UpdateRelativeMarkups();
  link_.reset();
  return S_OK;
}

// --- properties -----------------------------------------------------------------------

HRESULT KS_Node::IsAssembly(VARIANT_BOOL* assembly) {
  if (!assembly) return E_POINTER;
  OX_SceneGraph3* scene = Scene();
  *assembly = scene && scene->IsAssembly(Guid()) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Asking by id while the GUID is pending avoids the path and GUID lookups, which a walk testing
// types would otherwise pay for at each node. Without a scene the type is -1, which maps to
// ksNodeTypeError.
HRESULT KS_Node::get_NodeType(KS_NodeType* type) {
  if (!type) return E_POINTER;
  OX_SceneGraph3* scene = Scene();
  // A node bound by kernel id is asked by its id.
  const int kernelType = !scene ? -1 : guidPending_ ? scene->GetNodeTypeOfId(static_cast<int>(id_))
                                                    : scene->GetNodeType(Guid(), element_);
  *type = NodeTypeOfKernel(kernelType);
  return S_OK;
}

// An unresolved node gives a null string here, whereas GetPartName() gives an empty one.
HRESULT KS_Node::GetPropertyText(BSTR* text) {
  if (!text) return E_POINTER;
  *text = nullptr;
  if (Resolved() && Scene()) Scene()->GetPropertyString(Guid(), text);
  return S_OK;
}

HRESULT KS_Node::SetPropertyText(BSTR text) {
  if (Resolved() && Scene()) Scene()->SetPropertyString(Guid(), text ? text : u"");
  return S_OK;
}

HRESULT KS_Node::GetPartID(INT* partId) {
  if (!partId) return E_POINTER;
  *partId = Resolved() && Scene() ? Scene()->GetPartID(Guid()) : -1;
  return S_OK;
}

HRESULT KS_Node::GetPartName(BSTR* name) {
  if (!name) return E_POINTER;
  *name = (Resolved() && Scene() ? Scene()->GetPartName(Guid()) : ks::Bstr(u"")).Detach();
  return S_OK;
}

HRESULT KS_Node::GetAssemblyXML(BSTR* xml) {
  if (!xml) return E_POINTER;
  *xml = (Scene() ? Scene()->GetAssemblyXML(Guid()) : ks::Bstr(u"")).Detach();
  return S_OK;
}

// --- measurements -------------------------------------------------------------------

HRESULT KS_Node::get_MinPoint(IDispatch** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  if (!Resolved() || !Scene()) return S_OK;
  GP_Point<double> minimum, maximum;
  // Element numbers from 1 up have a box of their own; below that the box of the whole node is
  // taken.
  if (element_ < 1) {
    Scene()->GetBoundBox(Guid(), minimum, maximum);
  } else {
    Scene()->GetElementBoundBox(Guid(), element_, minimum, maximum);
  }
  *point = NewNodePoint(minimum.x, minimum.y, minimum.z);
  return S_OK;
}

// Reads the same box as get_MinPoint() and returns its other corner, so asking for both corners
// measures twice.
HRESULT KS_Node::get_MaxPoint(IDispatch** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  if (!Resolved() || !Scene()) return S_OK;
  GP_Point<double> minimum, maximum;
  if (element_ < 1) {
    Scene()->GetBoundBox(Guid(), minimum, maximum);
  } else {
    Scene()->GetElementBoundBox(Guid(), element_, minimum, maximum);
  }
  *point = NewNodePoint(maximum.x, maximum.y, maximum.z);
  return S_OK;
}

// Fills two points supplied by the caller. With a usable frame the box is measured along the
// frame's axes, and without one it is the node's ordinary box.
HRESULT KS_Node::GetMinMax(IKS_Point* min, IKS_Point* max, IKS_ReferenceFrame* frame) {
  OX_SceneGraph3* scene = Scene();
  if (!scene || id_ == -1) return S_OK;
  GP_Point<double> minimum, maximum;
  ks::ComPtr<IKS_RefFramePrivate> frameFace;
  double toWorld[16], toFrame[16];
  // The matrices are filled only if this call succeeds, so toFrame is used in this branch alone.
  if (frame && SUCCEEDED(frame->QueryInterface(ks::IidOf<IKS_RefFramePrivate>(), frameFace.PutVoid())) && frameFace &&
      SUCCEEDED(frameFace->GetTransformationMatrices(toWorld, toFrame))) {
    scene->GetBoundBoxRelativeFrame(Guid(), toFrame, minimum, maximum);
  } else {
    scene->GetBoundBox(Guid(), minimum, maximum);
  }
  ks::ComPtr<IKS_PointMaker> corner;
  // A missing or foreign min point ends the call, so max is not written either.
  if (!min || FAILED(min->QueryInterface(ks::IidOf<IKS_PointMaker>(), corner.PutVoid())) || !corner) return S_OK;
  corner->set(minimum.x, minimum.y, minimum.z);
  // Releases the first point's interface before the pointer is filled again for the second.
  corner.Reset();
  if (max && SUCCEEDED(max->QueryInterface(ks::IidOf<IKS_PointMaker>(), corner.PutVoid())) && corner)
    corner->set(maximum.x, maximum.y, maximum.z);
  return S_OK;
}

HRESULT KS_Node::GetVolume(double precision, double* volume) {
  if (!volume) return E_POINTER;
  *volume = 0;
  OX_SceneGraph3* scene = Scene();
  if (!scene || !HasGuid()) return S_OK;
  *volume = scene->GetVolume(Guid(), precision);
  // A negative volume is the scene's sign of failure; the caller gets the error with the negative
  // value still in place.
  return *volume < 0 ? E_UNEXPECTED : S_OK;
}

HRESULT KS_Node::GetSurfaceArea(double* area) {
  if (!area) return E_POINTER;
  *area = Resolved() && Scene() ? Scene()->GetFaceArea(Guid(), element_) : 0;
  return S_OK;
}

HRESULT KS_Node::GetCenterOfMass(double precision, IDispatch** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  OX_SceneGraph3* scene = Scene();
  if (!scene || !HasGuid()) return S_OK;
  float x = 0, y = 0, z = 0;
  // A failed computation is an error, while a node without scene or GUID gives S_OK and a null
  // point.
  if (!scene->GetCenterOfMass(Guid(), precision, x, y, z)) return E_UNEXPECTED;
  *point = NewNodePoint(x, y, z);
  return S_OK;
}

// --- triangles and vertex colours --------------------------------------------------------

HRESULT KS_Node::GetTriangles(SAFEARRAY** vertexCoordiantes, SAFEARRAY** TriangleVertexIndexes,
                              SAFEARRAY** NormalsCoordinates, SAFEARRAY** TriangleNormalsIndexes,
                              SAFEARRAY** VertexColorsValues, ULONG* NumTriangles) {
  if (!vertexCoordiantes || !TriangleVertexIndexes || !NormalsCoordinates || !TriangleNormalsIndexes ||
      !VertexColorsValues || !NumTriangles)
    return E_POINTER;
  // All start as null, so that blocks never filled can go to NodeArrayOver() below like the
  // others.
  double* vertices = nullptr;
  double* normals = nullptr;
  ULONG *vertexIndices = nullptr, *normalIndices = nullptr, *colours = nullptr;
  ULONG count = 0;
  OX_SceneGraph3* scene = Resolved() ? Scene() : nullptr;
  const bool got = scene && scene->GetElementTriangles(Guid(), element_, &vertices, &vertexIndices, &normals,
                                                      &normalIndices, &colours, count) &&
                   count > 0 && vertexIndices && normalIndices;
  // With count at 0 the index lists are not read, but any blocks already delivered still pass
  // through NodeArrayOver() and are freed there.
  if (!got) count = 0;
  ULONG vertexEnd = 0, normalEnd = 0;
  // The scene reports only the number of triangles, so the lengths of the coordinate lists come
  // from the indices. Two triangles 0 1 2 and 0 2 3 reach 4 vertices, hence 12 doubles, with 6
  // vertex indices. Colours come one per triangle corner, or as an empty array when there are
  // none.
  IndexEnds(vertexIndices, normalIndices, 3 * size_t(count), vertexEnd, normalEnd);
  *vertexCoordiantes = NodeArrayOver(VT_R8, vertices, 3 * vertexEnd);
  *NormalsCoordinates = NodeArrayOver(VT_R8, normals, 3 * normalEnd);
  *TriangleVertexIndexes = NodeArrayOver(VT_UI4, vertexIndices, 3 * count);
  *TriangleNormalsIndexes = NodeArrayOver(VT_UI4, normalIndices, 3 * count);
  *VertexColorsValues = NodeArrayOver(VT_UI4, colours, colours ? 3 * count : 0);
  *NumTriangles = count;
  return S_OK;
}

HRESULT KS_Node::SetVerticesColor(SAFEARRAY* colors, VARIANT_BOOL* done) {
  if (!done) return E_POINTER;
  *done = VARIANT_FALSE;
  OX_SceneGraph3* scene = Scene();
  // These bounds describe an empty array, and they give no triples if nothing better is read.
  LONG lower = 0, upper = -1;
  if (!scene || !colors || SafeArrayGetDim(colors) != 1 || FAILED(SafeArrayGetLBound(colors, 1, &lower)) ||
      FAILED(SafeArrayGetUBound(colors, 1, &upper)))
    return S_OK;
  // Three values make one colour and a remainder is ignored: 7 values give 2 colours.
  const ULONG triples = upper >= lower ? static_cast<ULONG>(upper - lower + 1) / 3 : 0;
  std::vector<ULONG> packed(triples);
  for (ULONG i = 0; i < triples; ++i) {
    ULONG rgb[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
      // Counted from the array's own lower bound, which need not be 0.
      LONG index = lower + static_cast<LONG>(3 * i + k);
      INT value = 0;
      SafeArrayGetElement(colors, &index, &value);
      // Keeps the low eight bits, so a value out of range wraps round: 300 becomes 44.
      rgb[k] = static_cast<ULONG>(value) & 0xFF;
    }
    // Red goes into the lowest byte: 255, 128, 0 is packed as 0x0080FF.
    packed[i] = rgb[0] | rgb[1] << 8 | rgb[2] << 16;
  }
  if (scene->SetVerticesColor(Guid(), element_, packed.data(), triples)) *done = VARIANT_TRUE;
  return S_OK;
}

// --- selection and focus ---------------------------------------------------------------

HRESULT KS_Node::Select() {
  // Goes through the control instead of the scene; without a control the call does nothing and
  // still returns S_OK.
  if (Orbis* control = Control()) control->HighlightElement(Guid(), element_);
  return S_OK;
}

HRESULT KS_Node::Deselect() {
  if (Orbis* control = Control()) control->UnhighlightElement(Guid(), element_);
  return S_OK;
}

HRESULT KS_Node::Focus() {
  Orbis* control = Control();
  if (!control) return S_OK;
  // Receives the control's answer, which is not passed on to the caller.
  LONG view = -1;
  control->ViewFocusOnPart(0, static_cast<IKS_Node*>(this), &view);
  return S_OK;
}

// --- shared steps of the looks and moves ------------------------------------------------

void KS_Node::FirePartChanged() {
  Orbis* control = Control();
  if (!control) return;
  // Announced twice, first by kernel id and then by GUID and element, so that a host can follow
  // either. Guid() may do its pending lookup here.
  control->Events().Fire_UpdatePart(id_);
  control->Events().Fire_UpdatePartElement(Guid(), element_);
}
