// ISceneGraph2 on the scene object: two-step building with pending nodes,
// the id-resolving members and their failure codes, and the ids and GUIDs
// of the two interfaces naming the same nodes.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "kernel/iscenegraph2.h"
#include "kernel/tests/scene_fixture.h"

namespace {

class SceneGraph2Test : public SceneTest {
 protected:
  ISceneGraph2* g2() { return sg.Get(); }

  int Root() {
    int root = -7;
    EXPECT_EQ(g2()->GetIdRoot(&root), S_OK);
    return root;
  }
  int NewAssembly() {
    int id = -7;
    EXPECT_EQ(g2()->CreateAssembly(&id), S_OK);
    return id;
  }
  int NewInstance() {
    int id = -7;
    EXPECT_EQ(g2()->CreatePartInstance(&id), S_OK);
    return id;
  }
  int NewPart() {
    int id = -7;
    EXPECT_EQ(g2()->CreatePart(&id), S_OK);
    return id;
  }
  int Link(int son, int parent) {
    int err = 42;
    EXPECT_EQ(g2()->SetParent(son, parent, &err), S_OK);
    return err;
  }
  void Rename(int node, const char16_t* name) {
    int err = 0;
    EXPECT_EQ(g2()->SetNodeName(node, ks::Bstr(name), &err), S_OK);
    EXPECT_EQ(err, 1);
  }
  // A linked part instance under parent with a one-triangle mesh whose
  // corners are offset by d along x.
  int PlacedTriangle(int parent, float d) {
    const int instance = NewInstance();
    EXPECT_EQ(Link(instance, parent), 1);
    const int part = NewPart();
    int err = 0;
    EXPECT_EQ(g2()->BeginTriMesh(part, &err), S_OK);
    float corners[9] = {d, 0, 0, d + 1, 0, 0, d, 2, 1};
    float normals[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    EXPECT_EQ(g2()->AddTriangle3P3N(part, corners, normals, &err), S_OK);
    EXPECT_EQ(g2()->SetPart(instance, part, &err), S_OK);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(g2()->EndTriMesh(part, &err), S_OK);
    EXPECT_EQ(err, 1);
    return instance;
  }
  int IdFromPath(const ks::wstring& path, int* err) {
    int id = 42;
    EXPECT_EQ(g2()->GetNodeIDFromPath(ks::Bstr(path), &id, err), S_OK);
    return id;
  }
  std::vector<ks::wstring> UserNames(int node) {
    std::vector<ks::wstring> names;
    ks::Bstr name;
    int err = 0;
    g2()->GetFirstUsername(node, name.Out(), &err);
    while (err == 1) {
      names.push_back(name.Str());
      g2()->GetNextUsername(name.Out(), &err);
    }
    EXPECT_EQ(err, -1);
    return names;
  }
};

TEST_F(SceneGraph2Test, TwoStepBuildLinksNamesAndBoxesTheTree) {
  const int root = Root();
  EXPECT_EQ(root, 0);
  const int frame = NewAssembly();
  EXPECT_GT(frame, 0);
  // Pending: outside the tree until linked.
  int parent = 42;
  EXPECT_EQ(g2()->GetParent(frame, &parent), E_FAIL);
  EXPECT_EQ(parent, -1);
  LONG empty = 0;
  sg->IsEmpty(&empty);
  EXPECT_EQ(empty, 1);
  EXPECT_EQ(Link(frame, root), 1);
  Rename(frame, u"Frame");
  EXPECT_EQ(g2()->GetParent(frame, &parent), S_OK);
  EXPECT_EQ(parent, root);

  const int bolt = PlacedTriangle(frame, 0);
  Rename(bolt, u"Bolt");
  // EndTriMesh brought the root's box up to date.
  float lo[3], hi[3];
  int err = 0;
  ASSERT_EQ(g2()->GetBoundBox(root, lo, hi, &err), S_OK);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(std::vector<float>(lo, lo + 3), (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(std::vector<float>(hi, hi + 3), (std::vector<float>{1, 2, 1}));

  // The same node by path, by name and through the child cursor.
  EXPECT_EQ(IdFromPath(u"//Frame/Bolt", &err), bolt);
  EXPECT_EQ(err, 1);
  int found = 0;
  EXPECT_EQ(g2()->GetNodeIDFromName(root, ks::Bstr(u"Bolt"), &found, &err), S_OK);
  EXPECT_EQ(found, bolt);
  EXPECT_EQ(g2()->GetNodeIDFromName(root, ks::Bstr(u"Nut"), &found, &err), S_OK);
  EXPECT_EQ(found, -1);
  EXPECT_EQ(err, 1);
  int child = 0;
  EXPECT_EQ(g2()->GetFirstChild(frame, &child, &err), S_OK);
  EXPECT_EQ(child, bolt);
  EXPECT_EQ(err, 1);
  ks::Bstr full;
  EXPECT_EQ(g2()->GetFullNodeName(bolt, full.Out(), &err), S_OK);
  EXPECT_EQ(full.Str(), u"//Frame/Bolt");
  ks::Bstr name;
  EXPECT_EQ(g2()->GetNodeName(bolt, name.Out(), &err), S_OK);
  EXPECT_EQ(name.Str(), u"Bolt");
  EXPECT_EQ(err, 1);
  int type = 7;
  EXPECT_EQ(g2()->GetNodeType(bolt, &type, &err), S_OK);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(g2()->GetNodeType(frame, &type, &err), S_OK);
  EXPECT_EQ(type, 0);
  int part = 0;
  EXPECT_EQ(g2()->GetPartOfPInstance(bolt, &part, &err), S_OK);
  EXPECT_GT(part, 0);
}

TEST_F(SceneGraph2Test, IdsAndGuidsNameTheSameNodes) {
  const int frame = NewAssembly();
  Link(frame, Root());
  const int a = PlacedTriangle(frame, 0);
  const int b = PlacedTriangle(frame, 5);
  const ks::wstring frameGuid = Children(u"0").at(0);
  EXPECT_EQ(InternalId(frameGuid), frame);
  std::vector<int> viaCursor;
  int child = 0, err = 0;
  for (g2()->GetFirstChild(frame, &child, &err); err == 1; g2()->GetNextChild(frame, &child, &err))
    viaCursor.push_back(child);
  std::vector<int> viaGuids;
  for (const ks::wstring& guid : Children(frameGuid)) viaGuids.push_back(InternalId(guid));
  EXPECT_EQ(viaCursor, (std::vector<int>{a, b}));
  EXPECT_EQ(viaGuids, viaCursor);
  // A change by id shows through the GUID.
  Rename(b, u"Second");
  EXPECT_EQ(Name(Children(frameGuid).at(1)), u"Second");
}

TEST_F(SceneGraph2Test, FailureCodes) {
  const int root = Root();
  const int frame = NewAssembly();
  Link(frame, root);
  const int only = PlacedTriangle(frame, 0);
  int err = 42, out = 42;

  // SetParent: both ids equal, the parent below the son, a missing or
  // wrong-kind parent, a missing son; always S_OK.
  struct ParentCase {
    int son, parent, err;
  };
  for (const ParentCase& c : std::vector<ParentCase>{{5, 5, -3},
                                                     {frame, only, -2},
                                                     {only, 999999, 0},
                                                     {999999, frame, -1},
                                                     {frame, frame, -3}}) {
    EXPECT_EQ(Link(c.son, c.parent), c.err) << c.son << " under " << c.parent;
  }
  const int inner = NewAssembly();
  Link(inner, frame);
  EXPECT_EQ(Link(frame, inner), -3);

  // The root has no parent.
  EXPECT_EQ(g2()->GetParent(root, &out), E_FAIL);
  EXPECT_EQ(out, -1);
  EXPECT_EQ(g2()->GetParent(999999, &out), E_FAIL);
  EXPECT_EQ(out, -2);

  // The child cursor runs out, then starts over.
  int child = 0;
  EXPECT_EQ(g2()->GetFirstChild(frame, &child, &err), S_OK);
  EXPECT_EQ(child, inner);
  EXPECT_EQ(g2()->GetNextChild(frame, &child, &err), S_OK);
  EXPECT_EQ(child, only);
  EXPECT_EQ(g2()->GetNextChild(frame, &child, &err), S_OK);
  EXPECT_EQ(child, -1);
  EXPECT_EQ(err, -1);
  EXPECT_EQ(g2()->GetFirstChild(frame, &child, &err), S_OK);
  EXPECT_EQ(child, inner);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(g2()->GetFirstChild(only, &child, &err), S_OK);
  EXPECT_EQ(err, -2);
  EXPECT_EQ(g2()->GetNextChild(only, &child, &err), E_FAIL);
  EXPECT_EQ(err, -2);
  EXPECT_EQ(g2()->GetFirstChild(999999, &child, &err), S_OK);
  EXPECT_EQ(err, 0);

  // Paths: the root's forms, a miss, a malformed path, one over the limit.
  EXPECT_EQ(IdFromPath(u"/", &err), root);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(IdFromPath(u"//", &err), root);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(IdFromPath(u"//Nowhere", &err), -1);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(IdFromPath(u"Frame", &err), -1);
  EXPECT_EQ(err, 0);
  // A path over 4095 characters is refused, never cut to a shorter one
  // that might name a node.
  Rename(frame, u"F");
  EXPECT_EQ(IdFromPath(u"//F", &err), frame);
  EXPECT_EQ(IdFromPath(u"//F" + ks::wstring(4093, u'/'), &err), -1);
  EXPECT_EQ(err, 0);

  // EnableCrossSection ignores both arguments: bit 0x800 lands on the tree.
  EXPECT_EQ(g2()->EnableCrossSection(999999, 0, &err), S_OK);
  EXPECT_EQ(err, 1);
  ULONG mode = 0;
  sg->GetEntityRenderMode(ks::Bstr(sg->FindNodeById(only)->guidText()), 1, &mode, &err);
  EXPECT_EQ(mode & 0x800, 0x800u);

  // No decimator yet.
  EXPECT_EQ(g2()->ComputeLODs(root, 2, 1, 1, 1, 1, 1, &err), E_FAIL);
  EXPECT_EQ(err, 0);

  // The members that do nothing leave their outputs alone.
  err = 42;
  EXPECT_EQ(g2()->SetExternalColor(only, 1, 0, 0, &err), S_OK);
  EXPECT_EQ(err, 42);
  ks::Bstr partName(u"kept");
  EXPECT_EQ(g2()->GetPartName(only, partName.Out(), &err), S_OK);
  long picked = 9;
  int note = 9;
  EXPECT_EQ(g2()->PickNote(nullptr, nullptr, nullptr, 0, 0, 1, &picked, &note, &err), S_OK);
  EXPECT_EQ(picked, 0);
  EXPECT_EQ(note, 9);
  EXPECT_EQ(err, 42);

  // Missing nodes: 0 with E_FAIL.
  EXPECT_EQ(g2()->RotateX(999999, 1, &err), E_FAIL);
  EXPECT_EQ(err, 0);
  ks::Bstr name(u"kept");
  err = 42;
  EXPECT_EQ(g2()->GetNodeName(999999, name.Out(), &err), E_FAIL);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(g2()->GetNodeName(only, nullptr, &err), E_INVALIDARG);
  EXPECT_EQ(g2()->Remove(999999, &err), E_FAIL);
  EXPECT_EQ(err, 0);
  // Tolerances are read from part instances only.
  float value = 0;
  EXPECT_EQ(g2()->GetPointTolerance(frame, &value, &err), E_FAIL);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(g2()->GetPointTolerance(only, &value, &err), S_OK);
  EXPECT_EQ(err, 1);
}

TEST_F(SceneGraph2Test, PendingNodesAndTheCurrentPartAreDroppedByTheNextCreate) {
  const int root = Root();
  const int lost = NewAssembly();
  const int kept = NewAssembly();
  EXPECT_EQ(Link(lost, root), -1);
  EXPECT_EQ(Link(kept, root), 1);

  // A pending instance holding a part with geometry goes with the next
  // CreatePartInstance, and its part with it.
  const int instance = NewInstance();
  const int part = NewPart();
  int err = 0;
  g2()->SetPart(instance, part, &err);
  EXPECT_EQ(err, 1);
  NewInstance();
  EXPECT_EQ(Link(instance, kept), -1);

  // An unused current part is destroyed by the next CreatePart.
  const int unused = NewPart();
  NewPart();
  const int placed = NewInstance();
  Link(placed, root);
  g2()->SetPart(placed, unused, &err);
  EXPECT_EQ(err, 0);

  // A part given to an instance outlives the next CreatePart, and geometry
  // reaches it by id.
  const int used = NewPart();
  g2()->SetPart(placed, used, &err);
  EXPECT_EQ(err, 1);
  NewPart();
  EXPECT_EQ(g2()->BeginPolyLine(used, &err), S_OK);
  EXPECT_EQ(err, 1);
  for (float x : {0.0f, 4.0f}) {
    float point[3] = {x, 1, 2};
    g2()->AddPolyLinePoint(used, point, &err);
  }
  EXPECT_EQ(g2()->EndPolyLine(used, &err), S_OK);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(g2()->EndPolyLine(used, &err), E_FAIL);
  EXPECT_EQ(err, -1);
  float lo[3], hi[3];
  g2()->GetBoundBox(root, lo, hi, &err);
  EXPECT_EQ(hi[0], 4.0f);
}

TEST_F(SceneGraph2Test, ANodeMovedUnderAPendingAssemblyLeavesTheTreeUntilItIsLinked) {
  const int root = Root();
  const int frame = NewAssembly();
  Link(frame, root);
  const int bolt = PlacedTriangle(frame, 0);
  const ks::wstring boltGuid = sg->FindNodeById(bolt)->guidText();
  const int holder = NewAssembly();
  EXPECT_EQ(Link(bolt, holder), 1);
  EXPECT_EQ(sg->FindNodeById(bolt), nullptr);
  EXPECT_EQ(sg->FindNode(boltGuid), nullptr);
  EXPECT_EQ(Link(holder, frame), 1);
  ASSERT_NE(sg->FindNodeById(bolt), nullptr);
  EXPECT_EQ(sg->FindNode(boltGuid), sg->FindNodeById(bolt));
  int parent = 0;
  EXPECT_EQ(g2()->GetParent(bolt, &parent), S_OK);
  EXPECT_EQ(parent, holder);
}

TEST_F(SceneGraph2Test, UserNamesAreListedOnceEach) {
  const int root = Root();
  std::vector<int> instances;
  for (const char16_t* name : {u"U", u"U", u"V"}) {
    const int instance = NewInstance();
    Link(instance, root);
    int err = 0;
    g2()->SetUserName(instance, ks::Bstr(name), &err);
    instances.push_back(instance);
  }
  EXPECT_EQ(UserNames(root), (std::vector<ks::wstring>{u"U", u"V"}));
  EXPECT_EQ(UserNames(instances[2]), (std::vector<ks::wstring>{u"V"}));
  // The root hands its user name to its direct children.
  int err = 0;
  g2()->SetUserName(root, ks::Bstr(u"W"), &err);
  EXPECT_EQ(UserNames(root), (std::vector<ks::wstring>{u"W"}));
}

TEST_F(SceneGraph2Test, SetMirrorFlagKeepsTheValueAsPassed) {
  const int instance = PlacedTriangle(Root(), 0);
  int err = 0;
  EXPECT_EQ(g2()->SetMirrorFlag(instance, 7, &err), S_OK);
  EXPECT_EQ(sg->FindNodeById(instance)->mirrored(), 7u);
}

TEST_F(SceneGraph2Test, RemoveByIdTakesTheSubtreeOutOfBothIndices) {
  const int frame = NewAssembly();
  Link(frame, Root());
  const int bolt = PlacedTriangle(frame, 0);
  const ks::wstring boltGuid = sg->FindNodeById(bolt)->guidText();
  int err = 0;
  EXPECT_EQ(g2()->Remove(frame, &err), S_OK);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(sg->FindNodeById(bolt), nullptr);
  EXPECT_EQ(sg->FindNode(boltGuid), nullptr);
  // A pending node is removed at once.
  const int pending = NewAssembly();
  EXPECT_EQ(g2()->Remove(pending, &err), S_OK);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(Link(pending, Root()), -1);
}

}  // namespace
