// The control's node objects and node access on the real kernel with
// qvm-dump's sample: binding, identity, the tree walk, names, properties,
// triangles, user IDs, deleting, the ray through the model, and what a
// node answers once its control is gone.
#include <gtest/gtest.h>

#include <string>

#include "platform/com/safearray.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/objects/ks_point.h"
#include "viewer3d/tests/scene_objects_fixture.h"

namespace {

using orbis_test::SampleScene;

// A null node and a node bound to nothing both read as -1, so callers can compare ids without
// checking the pointer first.
LONG IdOf(IKS_Node* node) {
  LONG id = -1;
  if (node) node->get_id(&id);
  return id;
}

class SceneNode : public SampleScene {
 protected:
  // The sample loaded, and its assembly with the assembly's kernel id in
  // `id`; null when either is missing.
  ks::ComPtr<IKS_Node> LoadAssembly(Orbis*& control, int& id) {
    // The control is handed out before anything is checked, so callers test the returned node and
    // touch `control` only when that is set.
    control = LoadSample();
    ks::ComPtr<IKS_Node> root;
    if (!control || FAILED(control->SceneGetRootNode(root.Put()))) return nullptr;
    ks::ComPtr<IKS_Node> assembly = Child(root.Get());
    // With no child under the root this gives -1 for `id`, along with the null node returned
    // below.
    id = static_cast<int>(IdOf(assembly.Get()));
    return assembly;
  }
};
class OrbisNodes : public SampleScene {};

// Counts the elements of the first dimension. Both bounds are inclusive, so bounds 0 and 383 give
// 384, and an empty array with bounds 0 and -1 gives 0. A null array or a failing bound call also
// counts as 0, so a test cannot tell these from an empty array.
ULONG NodeTestLength(SAFEARRAY* array) {
  LONG lower = 0, upper = -1;
  if (!array || FAILED(SafeArrayGetLBound(array, 1, &lower)) || FAILED(SafeArrayGetUBound(array, 1, &upper)))
    return 0;
  return static_cast<ULONG>(upper - lower + 1);
}

// Holds only the lengths of the arrays a node returns, not the arrays, so nothing in it needs
// freeing.
struct Triangles {
  ULONG count = 0;
  ULONG vertexValues = 0, vertexIndices = 0, normalValues = 0, normalIndices = 0, colours = 0;
  HRESULT hr = E_FAIL;
};

// The five arrays belong to the caller once the node has filled them in, so their lengths are
// taken first and the loop then destroys them. The node must not be null here, unlike in IdOf.
Triangles TrianglesOf(IKS_Node* node) {
  SAFEARRAY *v = nullptr, *vi = nullptr, *n = nullptr, *ni = nullptr, *c = nullptr;
  Triangles t;
  t.hr = node->GetTriangles(&v, &vi, &n, &ni, &c, &t.count);
  t.vertexValues = NodeTestLength(v);
  t.vertexIndices = NodeTestLength(vi);
  t.normalValues = NodeTestLength(n);
  t.normalIndices = NodeTestLength(ni);
  t.colours = NodeTestLength(c);
  for (SAFEARRAY* a : {v, vi, n, ni, c}) SafeArrayDestroy(a);
  return t;
}

// Takes the getter as a member pointer, so one helper serves each text property with this
// signature. The getter's HRESULT is dropped: a getter that fails without writing reads as empty
// text.
ks::wstring NodeText(IKS_Node* node, HRESULT (STDMETHODCALLTYPE IKS_Node::*get)(BSTR*)) {
  ks::Bstr text;
  (node->*get)(text.Out());
  return text.Str();
}

TEST_F(SceneNode, TheRootAndTheTreeWalkAsQvmDumpCountsThem) {
  Orbis* control = LoadSample();
  ASSERT_NE(control, nullptr);
  ks::ComPtr<IKS_Node> root;
  ASSERT_EQ(control->SceneGetRootNode(root.Put()), S_OK);
  ASSERT_TRUE(root);
  SHORT mode = 0;
  ULONG flags = 0;
  root->get_ShadingMode(&mode);
  root->get_ShadingFlags(&flags);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(flags, 0x703802u);

  const auto top = Children(root.Get());
  ASSERT_EQ(top.size(), 1u);
  KS_NodeType type = ksNodeTypeError;
  top[0]->get_NodeType(&type);
  EXPECT_EQ(type, ksAssembly);
  EXPECT_EQ(NodeText(top[0].Get(), &IKS_Node::get_Name), u"Bracket assembly");
  VARIANT_BOOL assembly = VARIANT_FALSE;
  top[0]->IsAssembly(&assembly);
  EXPECT_EQ(assembly, VARIANT_TRUE);
  // An assembly has no triangles of its own, and the answer does not add up those of its children.
  // Asking is still no error: the call succeeds with a count of 0 and empty arrays.
  const Triangles ofAssembly = TrianglesOf(top[0].Get());
  EXPECT_EQ(ofAssembly.hr, S_OK);
  EXPECT_EQ(ofAssembly.count, 0u);
  EXPECT_EQ(ofAssembly.vertexValues + ofAssembly.vertexIndices + ofAssembly.colours, 0u);

  const auto instances = Children(top[0].Get());
  ASSERT_EQ(instances.size(), 3u);
  LONG count = 0;
  top[0]->get_ChildrenCount(&count);
  EXPECT_EQ(count, 3);
  // Both lists follow the order of the walk, so index i names the same instance in each. The 12
  // triangles of a bracket are two for each of a box's six faces.
  const ULONG triangles[] = {12, 12, 128};
  const ks::wstring names[] = {u"Bracket", u"Bracket (1)", u"Pin"};
  // The part IDs are gathered in the loop and compared after it, since the check is about how the
  // instances relate: two placements of one part give the same ID, and the pin gives another.
  INT parts[3] = {};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    instances[i]->get_NodeType(&type);
    EXPECT_EQ(type, ksPartinstace);
    EXPECT_EQ(NodeText(instances[i].Get(), &IKS_Node::get_Name), names[i]);
    EXPECT_EQ(TrianglesOf(instances[i].Get()).count, triangles[i]);
    instances[i]->GetPartID(&parts[i]);
    EXPECT_GE(parts[i], 0);
  }
  EXPECT_EQ(parts[0], parts[1]) << "the two brackets share their part";
  EXPECT_NE(parts[0], parts[2]);
}

// The kernel keeps one child cursor per assembly, which the control's own
// walks move too (colouring a model, a spin put): a script's walk goes on
// from its own node all the same, and a kept node still answers its next
// sibling after the walk has moved past it.
TEST_F(SceneNode, AWalkGoesOnFromItsNodeWhateverElseMovedTheCursor) {
  Orbis* control = nullptr;
  int id = -1;
  const ks::ComPtr<IKS_Node> assembly = LoadAssembly(control, id);
  ASSERT_TRUE(assembly);
  OX_SceneGraph3& scene = *control->SceneLink();
  // With 0 the cursor stays where the walk left it, with 1 it is put back on the first child, and
  // with 2 or 3 it is stepped on to the second or third. In each case the node after `second` has
  // to be the pin, so the answer must come from the node and not from the cursor.
  for (const int moves : {0, 1, 2, 3}) {
    SCOPED_TRACE(moves);
    const ks::ComPtr<IKS_Node> first = Child(assembly.Get());
    const ks::ComPtr<IKS_Node> second = Next(first.Get());
    ASSERT_TRUE(second);
    if (moves > 0) scene.GetFirstChild(id);
    for (int k = 1; k < moves; ++k) scene.GetNextChild(id);
    const ks::ComPtr<IKS_Node> third = Next(second.Get());
    ASSERT_TRUE(third);
    EXPECT_EQ(NodeText(third.Get(), &IKS_Node::get_Name), u"Pin");
    // The last sibling has nothing after it, and the walk ends with a null node instead of
    // starting again.
    EXPECT_FALSE(Next(third.Get()));
    // `first` was left behind two steps ago, yet asking it again must give its own neighbour.
    const ks::ComPtr<IKS_Node> again = Next(first.Get());
    ASSERT_TRUE(again);
    EXPECT_EQ(NodeText(again.Get(), &IKS_Node::get_Name), u"Bracket (1)");
  }
}

// A sibling removed before a walk's node moves every later sibling's place
// but not the node: its next sibling is the one after it, whether the
// cursor was moved elsewhere in between or stepped by another walk to the
// same count of children.
TEST_F(SceneNode, AWalkGoesOnFromItsNodeWhenAnEarlierSiblingIsRemoved) {
  Orbis* control = nullptr;
  int id = -1;
  const ks::ComPtr<IKS_Node> assembly = LoadAssembly(control, id);
  ASSERT_TRUE(assembly);
  OX_SceneGraph3& scene = *control->SceneLink();

  // Bracket, Bracket (1), Pin: the cursor is moved away, then the first goes.
  ks::ComPtr<IKS_Node> first = Child(assembly.Get());
  ks::ComPtr<IKS_Node> second = Next(first.Get());
  ASSERT_TRUE(second);
  // Puts the cursor on the very child that is deleted next, so it cannot help to find the node
  // after `second`.
  scene.GetFirstChild(id);
  first->Delete();
  // `second` was child 1 counting from 0 and is now child 0, with the pin at 1. A walk that went
  // by the old place would look for child 2, find none and end too early.
  ks::ComPtr<IKS_Node> third = Next(second.Get());
  ASSERT_TRUE(third);
  EXPECT_EQ(NodeText(third.Get(), &IKS_Node::get_Name), u"Pin");
  EXPECT_FALSE(Next(third.Get()));

  // Bracket (1), Pin and two new assemblies: the first goes, and another
  // walk steps the cursor to its second child, as the walk had.
  for (int k = 0; k < 2; ++k) {
    ks::ComPtr<IDispatch> made;
    ASSERT_EQ(assembly->CreateChild(made.Put()), S_OK);
    ASSERT_TRUE(made);
  }
  // The ids are noted before the removal because they stay with their nodes while the places
  // shift: once before[0] is gone, before[1] is the first child and before[2] the second.
  const std::vector<LONG> before = [&] {
    std::vector<LONG> ids;
    for (const auto& c : Children(assembly.Get())) ids.push_back(IdOf(c.Get()));
    return ids;
  }();
  ASSERT_EQ(before.size(), 4u);
  first = Child(assembly.Get());
  second = Next(first.Get());
  first->Delete();
  scene.GetFirstChild(id);
  // This puts the cursor two children in, the same count the walk had reached at `second`, but on
  // a different node. A walk that compared only the counts would take the cursor as its own and
  // step to before[3], leaving out before[2].
  ASSERT_EQ(scene.GetNextChild(id), before[2]);
  third = Next(second.Get());
  EXPECT_EQ(IdOf(third.Get()), before[2]);
  EXPECT_EQ(IdOf(Next(third.Get()).Get()), before[3]);
}

TEST_F(SceneNode, ElementNodesKeepTheirInstanceGuidAndKind) {
  Orbis* control = LoadSample();
  ASSERT_NE(control, nullptr);
  ks::ComPtr<IKS_Node> root;
  control->SceneGetRootNode(root.Put());
  const auto instances = Children(Child(root.Get()).Get());
  ASSERT_EQ(instances.size(), 3u);
  // Taken from the instance first, because an element is looked up by its instance's GUID and its
  // own number, here 1.
  const ks::Bstr pin = GuidOf(instances[2].Get());

  ks::ComPtr<IKS_Node> mesh;
  ASSERT_EQ(control->SceneGetKSNodeFromID(pin, 1, mesh.Put()), S_OK);
  ASSERT_TRUE(mesh);
  KS_NodeType type = ksNodeTypeError;
  mesh->get_NodeType(&type);
  EXPECT_EQ(type, ksTriangleMesh);
  LONG children = -1, element = 0;
  mesh->get_ChildrenCount(&children);
  EXPECT_EQ(children, 0);
  ks::Bstr guid;
  // The element answers with the GUID of the instance that holds it, so only the element number
  // tells the two apart.
  mesh->GetPermanentID(guid.Out(), &element);
  EXPECT_EQ(guid, pin);
  EXPECT_EQ(element, 1);
  SHORT mode = -1;
  mesh->get_ShadingMode(&mode);
  EXPECT_EQ(mode, 0) << "an element node's display mode starts at 0";
  const Triangles t = TrianglesOf(mesh.Get());
  EXPECT_EQ(t.count, 128u);
  // Each triangle has three corners, so 128 triangles need 384 indices, for vertices and normals
  // alike.
  EXPECT_EQ(t.vertexIndices, 3 * 128u);
  EXPECT_EQ(t.normalIndices, 3 * 128u);
  EXPECT_GT(t.vertexValues, 0u);
  // Vertices come as a flat run of x, y and z, so the length must divide by three. The exact
  // number is left open.
  EXPECT_EQ(t.vertexValues % 3, 0u);
  EXPECT_EQ(t.colours, 0u) << "no vertex colours, an empty array";

  // The element cannot take children, nor can a node take itself.
  VARIANT_BOOL added = VARIANT_TRUE;
  // A refused child is reported through `added` while the call itself returns S_OK. The flag is
  // set to true beforehand, so the refusal has to be written.
  EXPECT_EQ(instances[0]->AddChildNode(mesh.Get(), &added), S_OK);
  EXPECT_EQ(added, VARIANT_FALSE);
  ks::ComPtr<IKS_Node> assembly = Child(root.Get());
  added = VARIANT_TRUE;
  EXPECT_EQ(assembly->AddChildNode(assembly.Get(), &added), S_OK);
  EXPECT_EQ(added, VARIANT_FALSE);
  EXPECT_EQ(assembly->AddChildNode(nullptr, &added), S_OK);
  // None of the refused calls may have changed the tree, so the assembly still has its three
  // instances.
  EXPECT_EQ(Children(assembly.Get()).size(), 3u);
}

TEST_F(SceneNode, ALongNameIsCutForTheKernelOnly) {
  Orbis* control = LoadSample();
  ASSERT_NE(control, nullptr);
  ks::ComPtr<IKS_Node> root;
  control->SceneGetRootNode(root.Put());
  ks::ComPtr<IKS_Node> pin = Children(Child(root.Get()).Get()).at(2);
  // 300 characters is more than the kernel keeps, as the last check shows: 254 of them come back.
  const ks::wstring name(300, u'n');
  EXPECT_EQ(pin->SetName(ks::Bstr(name)), S_OK);
  EXPECT_EQ(NodeText(pin.Get(), &IKS_Node::get_Name), name);
  ks::ComPtr<IKS_Node> again;
  // `pin` goes on answering with the full name it was given. A second node object, bound afresh by
  // GUID, is needed to see the name the kernel holds.
  control->SceneGetKSNodeFromID(GuidOf(pin.Get()), 0, again.Put());
  ASSERT_TRUE(again);
  EXPECT_EQ(NodeText(again.Get(), &IKS_Node::get_Name), ks::wstring(254, u'n'));
}

TEST_F(SceneNode, ADeletedNodeIsUnboundAndAnswersItsDefaults) {
  Orbis* control = LoadSample();
  ASSERT_NE(control, nullptr);
  ks::ComPtr<IKS_Node> root;
  control->SceneGetRootNode(root.Put());
  ks::ComPtr<IKS_Node> assembly = Child(root.Get());
  // Here at() is used without a size check before it: should the sample have fewer than three
  // instances, it throws and the test fails instead of reading past the end.
  ks::ComPtr<IKS_Node> pin = Children(assembly.Get()).at(2);
  EXPECT_EQ(pin->Delete(), S_OK);
  // Deleting through the node itself still tells the host, and exactly once.
  EXPECT_EQ(events.Count(kOrbisEventKSNodeRemoved), 1);
  LONG id = 0, element = 5;
  pin->get_id(&id);
  EXPECT_EQ(id, -1);
  ks::Bstr guid;
  pin->GetPermanentID(guid.Out(), &element);
  EXPECT_EQ(guid.Length(), 0u);
  // An action on an unbound node does nothing and still reports success, so a script that kept the
  // node does not stop with an error.
  EXPECT_EQ(pin->Focus(), S_OK);
  // Set to a real type first, so the error type below can only come from the call.
  KS_NodeType type = ksAssembly;
  pin->get_NodeType(&type);
  EXPECT_EQ(type, ksNodeTypeError);
  EXPECT_EQ(Children(assembly.Get()).size(), 2u);
}

TEST_F(SceneNode, AUserIdGivenTwiceNamesTheSecondNode) {
  Orbis* control = LoadSample();
  ASSERT_NE(control, nullptr);
  ks::ComPtr<IKS_Node> root;
  control->SceneGetRootNode(root.Put());
  const auto instances = Children(Child(root.Get()).Get());
  ASSERT_EQ(instances.size(), 3u);
  // A user ID belongs to one node at a time. Giving "bolt" to the second instance takes it from
  // the first, whose own ID then reads as empty.
  EXPECT_EQ(instances[0]->SetUserID(ks::Bstr(u"bolt")), S_OK);
  EXPECT_EQ(instances[1]->SetUserID(ks::Bstr(u"bolt")), S_OK);
  EXPECT_EQ(NodeText(instances[0].Get(), &IKS_Node::get_UserID), u"");
  EXPECT_EQ(NodeText(instances[1].Get(), &IKS_Node::get_UserID), u"bolt");

  // Found by the table, though "bolt" is no path of the tree.
  ks::ComPtr<IKS_Node> byUser, byPath;
  control->SceneGetNodeFromUserID(ks::Bstr(u"bolt"), byUser.Put());
  control->SceneGetNode(ks::Bstr(u"bolt"), byPath.Put());
  ASSERT_TRUE(byUser);
  ASSERT_TRUE(byPath);
  EXPECT_EQ(GuidOf(byUser.Get()), GuidOf(instances[1].Get()));
  EXPECT_EQ(GuidOf(byPath.Get()), GuidOf(instances[1].Get()));
  ks::ComPtr<IKS_Node> none;
  // A user ID nobody has leaves the node null.
  control->SceneGetNodeFromUserID(ks::Bstr(u"nut"), none.Put());
  EXPECT_FALSE(none);
}

TEST_F(SceneNode, AKeptNodeAnswersItsDefaultsOnceTheControlIsGone) {
  Orbis* control = LoadSample();
  ASSERT_NE(control, nullptr);
  ks::ComPtr<IKS_Node> root;
  control->SceneGetRootNode(root.Put());
  ks::ComPtr<IKS_Node> assembly = Child(root.Get());
  ASSERT_TRUE(assembly);
  // The fixture's sites and controls both keep the control alive, so both lists must be emptied
  // before it can go. `root` and `assembly` are held across this on purpose; from here on
  // `control` points to nothing and must not be used.
  Stop(0);
  sites_.clear();
  controls_.clear();  // the last reference: the control shuts down and goes

  EXPECT_EQ(NodeText(assembly.Get(), &IKS_Node::get_Name), u"Bracket assembly") << "cached at binding";
  // This and the values below start out as something the defaults are not, so each check proves
  // that the node wrote its answer.
  LONG count = -1;
  EXPECT_EQ(assembly->get_ChildrenCount(&count), S_OK);
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(Child(assembly.Get()));
  KS_NodeType type = ksAssembly;
  assembly->get_NodeType(&type);
  EXPECT_EQ(type, ksNodeTypeError);
  EXPECT_EQ(TrianglesOf(assembly.Get()).count, 0u);
  double volume = -1;
  EXPECT_EQ(assembly->GetVolume(1.0, &volume), S_OK);
  EXPECT_EQ(volume, 0.0);
  // Actions succeed without effect once there is no control to carry them out.
  EXPECT_EQ(assembly->Select(), S_OK);
  EXPECT_EQ(assembly->Delete(), S_OK);
}

TEST_F(OrbisNodes, NodesByIdAndGuid) {
  Orbis* control = LoadSample();
  ASSERT_NE(control, nullptr);
  ks::ComPtr<IKS_Node> root;
  // The GUID text "0" stands for the root, and the element number given with it is ignored.
  ASSERT_EQ(control->SceneGetKSNodeFromID(ks::Bstr(u"0"), 5, root.Put()), S_OK);
  ASSERT_TRUE(root);
  ks::Bstr guid;
  LONG element = -1;
  root->GetPermanentID(guid.Out(), &element);
  EXPECT_EQ(guid, ks::wstring_view(u"0"));
  EXPECT_EQ(element, 0) << "the root, not its element 5";

  ks::ComPtr<IKS_Node> assembly = Child(root.Get());
  LONG id = -1;
  assembly->get_id(&id);
  ks::ComPtr<IKS_Node> byId;
  control->SceneGetNodeFromID(id, byId.Put());
  ASSERT_TRUE(byId);
  EXPECT_EQ(GuidOf(byId.Get()), GuidOf(assembly.Get()));

  ks::ComPtr<IKS_Node> unknown;
  control->SceneGetKSNodeFromID(ks::Bstr(u"{00000000-0000-0000-0000-000000000000}"), 0, unknown.Put());
  EXPECT_FALSE(unknown);
  // Starts at 5 so that the 0 must come from the call, which returns S_OK even though nothing was
  // deleted. The count of children confirms that the tree is unchanged.
  LONG result = 5;
  EXPECT_EQ(control->NodeDelete(17, &result), S_OK);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Children(assembly.Get()).size(), 3u);
}

TEST_F(OrbisNodes, KSNodeDeleteIgnoresANullNodeAndDeletesAKnownOne) {
  Orbis* control = LoadSample();
  ASSERT_NE(control, nullptr);
  // Starts as true, so the false for a null node has to be written by the call.
  VARIANT_BOOL done = VARIANT_TRUE;
  EXPECT_EQ(control->KSNodeDelete(nullptr, &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
  ks::ComPtr<IKS_Node> root;
  control->SceneGetRootNode(root.Put());
  ks::ComPtr<IKS_Node> assembly = Child(root.Get());
  ks::ComPtr<IKS_Node> pin = Children(assembly.Get()).at(2);
  EXPECT_EQ(control->KSNodeDelete(pin.Get(), &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  EXPECT_EQ(Children(assembly.Get()).size(), 2u);
}

TEST_F(OrbisNodes, TheRayThroughTheModel) {
  Orbis* control = LoadSample();
  ASSERT_NE(control, nullptr);
  ks::ComPtr<KS_Point> start = ks::MakeComObject<KS_Point>();
  ks::ComPtr<KS_Vector> down = ks::MakeComObject<KS_Vector>();
  // One ray and whether it should hit: the first goes down on to the bracket, the second points
  // away from it, the third passes beside it and the last has no direction.
  struct Ray {
    double from[3], along[3];
    bool hit;
  };
  // The bracket box spans 40 x 20 x 10 from the origin; the direction need
  // not be a unit vector; a zero one picks nothing.
  const Ray rays[] = {{{10, 10, 100}, {0, 0, -7}, true},
                      {{10, 10, 100}, {0, 0, 7}, false},
                      {{-500, -500, 100}, {0, 0, -1}, false},
                      {{10, 10, 100}, {0, 0, 0}, false}};
  for (const Ray& r : rays) {
    SCOPED_TRACE(r.along[2]);
    start->set(r.from[0], r.from[1], r.from[2]);
    down->set(r.along[0], r.along[1], r.along[2]);
    // The call hands over a reference for each object it returns, so these are released by hand
    // below. They are declared inside the loop so that a miss starts from null and cannot show the
    // result of an earlier ray.
    IKS_Point* point = nullptr;
    IKS_Vector* normal = nullptr;
    IKS_Node* node = nullptr;
    VARIANT_BOOL picked = VARIANT_TRUE;
    EXPECT_EQ(control->SceneIntersectWithRay(start.Get(), down.Get(), &point, &normal, &node, &picked), S_OK);
    EXPECT_EQ(picked, r.hit ? VARIANT_TRUE : VARIANT_FALSE);
    EXPECT_EQ(point != nullptr, r.hit);
    EXPECT_EQ(node != nullptr, r.hit);
    if (point) {
      double z = 0;
      point->get_z(&z);
      // The ray comes from z = 100 and meets the top of the box first, at its height of 10, not
      // the bottom at 0.
      EXPECT_NEAR(z, 10.0, 1e-3);
      point->Release();
    }
    if (normal) {
      double nz = 0;
      normal->get_z(&nz);
      // Only the length along z is checked, as the normal may point either way through the face.
      EXPECT_NEAR(std::abs(nz), 1.0, 1e-3);
      normal->Release();
    }
    if (node) node->Release();
  }
  VARIANT_BOOL picked = VARIANT_TRUE;
  // A missing start point is an error, unlike a ray that hits nothing, but `picked` is still
  // written. The other outputs may be null here.
  EXPECT_EQ(control->SceneIntersectWithRay(nullptr, down.Get(), nullptr, nullptr, nullptr, &picked), E_INVALIDARG);
  EXPECT_EQ(picked, VARIANT_FALSE);
}

TEST_F(OrbisNodes, SelectionModeIsKeptAsGiven) {
  Orbis* control = Start();
  // Begins as the other mode, so reading ksParts shows the default of a control with no model
  // loaded.
  KS_SelectionMode mode = ksPartElements;
  control->get_SelectionMode(&mode);
  EXPECT_EQ(mode, ksParts);
  control->put_SelectionMode(ksPartElements);
  control->get_SelectionMode(&mode);
  EXPECT_EQ(mode, ksPartElements);
}

}  // namespace

namespace {

TEST_F(OrbisNodes, APickedPartElementIsKeptOnlyWhenTheKernelKnowsIt) {
  Orbis* control = LoadSample();
  ASSERT_NE(control, nullptr);
  ks::ComPtr<IKS_Node> root;
  control->SceneGetRootNode(root.Put());
  ks::ComPtr<IKS_Node> pin = Children(Child(root.Get()).Get()).at(2);
  // A GUID the kernel does not know is refused, and the refusal leaves no picked node behind.
  EXPECT_FALSE(control->SetPickedPartElement(u"{00000000-0000-0000-0000-000000000000}", 0, false));
  EXPECT_EQ(control->LastPickedNode(), nullptr);
  // Highlighted first, so that the check after the pick shows the mark being removed and not
  // merely never set.
  pin->Hilight(VARIANT_TRUE);
  EXPECT_TRUE(control->SetPickedPartElement(GuidOf(pin.Get()).Get(), 1, true));
  ASSERT_NE(control->LastPickedNode(), nullptr);
  EXPECT_EQ(control->SceneLink()->GetEntityRenderMode(GuidOf(pin.Get()).Get(), 1) & 0x80, 0u) << "unhighlighted";
  EXPECT_EQ(control->SceneDeselectAllPMI(), S_OK);
}

}  // namespace
