// ISceneGraph3 node-tree members: building, reparenting, removal, lookups
// and the error code of every member.
#include <ctime>
#include <functional>

#include "kernel/tests/scene_fixture.h"

namespace {

// Builds small node trees through the interface and checks what lookups, moves, renames and
// removals leave behind. Nodes are addressed by their GUID text, with "0" as a second name for the
// root, and helpers from the shared fixture make the calls and return codes or texts. A long table
// runs the members' error codes against one small tree, so its rows share state and their order
// counts. A second fixture adds another scene and moves its nodes into the first.
class SceneTreeTest : public SceneTest {};

TEST_F(SceneTreeTest, CreatesNodesUnderTheirParentsWithGuidTextIdentity) {
  const ks::wstring a = Assembly(u"0");
  const ks::wstring p = Instance(a);
  // 32 hex digits, four hyphens and two braces.
  ASSERT_EQ(a.size(), 38u);
  EXPECT_EQ(a.front(), u'{');
  EXPECT_EQ(a, ks::FormatGuid(*ks::ParseGuid(a)));  // upper-case registry form
  EXPECT_EQ(Parent(a), RootGuid());  // the root's own GUID, not "0"
  EXPECT_EQ(Parent(p), a);
  EXPECT_EQ(Parent(u"0"), u"(null)");
  EXPECT_EQ(Children(u"0"), std::vector<ks::wstring>{a});
  EXPECT_EQ(Children(RootGuid()), std::vector<ks::wstring>{a});  // the root by its GUID

  // Internal ids count up across nodes; the root is 0.
  EXPECT_EQ(InternalId(u"0"), 0);
  // p was made right after a, so its id is the next one.
  EXPECT_EQ(InternalId(p), InternalId(a) + 1);
  EXPECT_EQ(InternalId(kMissing), -1);

  // A parent that is missing or not an assembly: -1, and the node joins the root.
  const ks::wstring orphan = Instance(p, -1);
  EXPECT_EQ(Parent(orphan), RootGuid());
  Assembly(u"", -1);
  // Preset to a value that is neither true nor false, so the 0 below has to be written by the
  // call.
  LONG empty = 7;
  sg->IsEmpty(&empty);
  EXPECT_EQ(empty, 0);
}

TEST_F(SceneTreeTest, LookupFindsOldAndNewNodesAndForgetsRemovedOnes) {
  std::vector<ks::wstring> nodes;
  // With this many nodes the lookup has to cope with early and late ones alike; ids run on without
  // a gap, so first and last differ by 1004.
  for (int i = 0; i < 1005; ++i) nodes.push_back(Instance(u"0"));
  EXPECT_EQ(InternalId(nodes.front()), InternalId(nodes[1]) - 1);
  EXPECT_EQ(InternalId(nodes.back()), InternalId(nodes.front()) + 1004);

  // Takes a node out of the middle: it must no longer be found, while its neighbour still is.
  EXPECT_EQ(Remove(nodes[3]), 1);
  EXPECT_EQ(InternalId(nodes[3]), -1);
  EXPECT_NE(InternalId(nodes[4]), -1);

  // Lower-case text names the same node; malformed text names none.
  ks::wstring lower = nodes[4];
  // Changes the hex letters alone; digits, hyphens and braces have no case.
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'F') c = static_cast<char16_t>(c - u'A' + u'a');
  EXPECT_EQ(InternalId(lower), InternalId(nodes[4]));
  EXPECT_EQ(InternalId(u"{not-a-guid}"), -1);
  EXPECT_EQ(InternalId(u""), -1);
}

TEST_F(SceneTreeTest, RemoveDropsTheWholeSubtreeAndRemovingTheRootEmptiesTheScene) {
  const ks::wstring a = Assembly(u"0");
  const ks::wstring b = Assembly(a);
  const ks::wstring p = Instance(b);
  ks::wstring q = Instance(u"0");
  EXPECT_EQ(Remove(a), 1);
  // Nodes below the removed one are forgotten by the lookup as well, at any depth.
  for (const ks::wstring& gone : {a, b, p}) EXPECT_EQ(InternalId(gone), -1);
  EXPECT_EQ(Children(u"0"), std::vector<ks::wstring>{q});
  EXPECT_EQ(Remove(a), -1);

  // Removing the last node empties the normal table, as a reset does.
  int err = 0, part = 0, element = 0;
  sg->CreatePart(ks::Bstr(q), &part, &err);
  sg->BeginTriMesh(part, &err);
  // A triangle is used because its mesh brings normals into the table, which the next check needs
  // to find filled.
  const float tri[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  sg->AddTriangle3P(part, const_cast<float*>(tri), &err);
  sg->EndTriMesh(part, &element, &err);
  // The pointer is read again after q and its part are gone, so the table must live longer than
  // the part that refers to it.
  VantreNormalTable* normals = PartOf(sg->FindNode(q))->normalTable();
  // An ASSERT, since a count of 0 after the removal would prove nothing if the table had been
  // empty before.
  ASSERT_GT(normals->Count(), 0u);
  EXPECT_EQ(Remove(q), 1);
  EXPECT_EQ(normals->Count(), 0u);
  // A fresh node, so that removing the root below has something to take away.
  q = Instance(u"0");

  double m[16];
  VantreMatrix::SetIdentity(m);
  // Gives the root a matrix of its own, whose disappearance is checked after the removal.
  m[12] = 3;
  sg->SetTransform(ks::Bstr(u"0"), m, &err);
  // The root cannot go away itself: its children, matrix and name are reset, and it can be used as
  // a parent at once.
  EXPECT_EQ(Remove(u"0"), 1);
  LONG empty = 0;
  sg->IsEmpty(&empty);
  EXPECT_EQ(empty, 1);
  EXPECT_EQ(InternalId(q), -1);
  EXPECT_EQ(sg->root().transform(), nullptr);  // the root's own matrices go too
  EXPECT_EQ(Name(u"0"), u"/");
  // Also makes the scene non-empty again, so that the reset below has work to do.
  Assembly(u"0");  // still usable

  sg->ResetSceneGraph();
  sg->IsEmpty(&empty);
  EXPECT_EQ(empty, 1);
}

TEST_F(SceneTreeTest, SetParentMovesANodeAndMakesItsNameUniqueAmongNewSiblings) {
  const ks::wstring a = Assembly(u"0");
  const ks::wstring b = Assembly(u"0");
  const ks::wstring p1 = Instance(a);
  const ks::wstring p2 = Instance(b);
  int err = 0;
  // Both nodes may be called Bolt because they have different parents; the clash comes with the
  // move.
  sg->SetNodeName(ks::Bstr(p1), ks::Bstr(u"Bolt"), &err);
  sg->SetNodeName(ks::Bstr(p2), ks::Bstr(u"Bolt"), &err);

  EXPECT_EQ(SetParent(p2, a), 1);
  EXPECT_EQ(Parent(p2), a);
  // An instance moved in goes to the end of the list, behind the sibling already there.
  EXPECT_EQ(Children(a), (std::vector<ks::wstring>{p1, p2}));
  EXPECT_TRUE(Children(b).empty());
  // The node that arrives gets the number; the sibling that was there first keeps its name.
  EXPECT_EQ(Name(p2), u"Bolt (1)");

  // An assembly moved in goes to the front of the list.
  EXPECT_EQ(SetParent(b, a), 1);
  EXPECT_EQ(Children(a), (std::vector<ks::wstring>{b, p1, p2}));
  EXPECT_EQ(Children(u"0"), std::vector<ks::wstring>{a});

  // Back under a parent that once saw the name, with no sibling holding it
  // now: the name stays.
  sg->SetNodeName(ks::Bstr(b), ks::Bstr(u"A"), &err);
  EXPECT_EQ(SetParent(b, u"0"), 1);
  EXPECT_EQ(SetParent(b, a), 1);
  EXPECT_EQ(Name(b), u"A");
}

TEST_F(SceneTreeTest, SetParentRefusesCyclesAndLeavesTheTreeAsItWas) {
  const ks::wstring a = Assembly(u"0");
  const ks::wstring b = Assembly(a);
  const ks::wstring c = Assembly(b);
  EXPECT_EQ(SetParent(a, a), -3);
  // A node may not go below itself, at whatever distance: c is two levels under a. Allowing it
  // would cut the branch off from the root and close it into a ring.
  EXPECT_EQ(SetParent(a, c), -3);  // under its own grandchild
  EXPECT_EQ(SetParent(a, b), -3);
  // The refusal has to come before anything is unhooked, so the parents are the same as before the
  // three calls.
  EXPECT_EQ(Parent(a), RootGuid());
  EXPECT_EQ(Parent(c), b);
  EXPECT_EQ(SetParent(c, a), 1);  // moving up is fine
  EXPECT_EQ(Parent(c), a);
}

TEST_F(SceneTreeTest, NamesPropertiesAndCreationWithProperties) {
  double m[16];
  VantreMatrix::SetIdentity(m);
  m[12] = 5;
  ks::Bstr g1, g2, g3;
  int err = 0;
  // Sets name, property text and matrix in one call. The next one asks for the same name under the
  // same parent and gets a number added; its null property text and matrix are accepted.
  sg->CreateAssemblyWithProperties(ks::Bstr(u"0"), g1.Out(), ks::Bstr(u"Frame"), ks::Bstr(u"k=v"), m,
                                   VARIANT_TRUE, &err);
  EXPECT_EQ(err, 1);
  sg->CreateAssemblyWithProperties(ks::Bstr(u"0"), g2.Out(), ks::Bstr(u"Frame"), nullptr, nullptr, VARIANT_FALSE,
                                   &err);
  sg->CreatePartInstanceWithProperties(ks::Bstr(u"0"), g3.Out(), nullptr, nullptr, nullptr, VARIANT_TRUE, &err);
  EXPECT_EQ(Name(g1.Str()), u"Frame");
  EXPECT_EQ(Name(g2.Str()), u"Frame (1)");
  EXPECT_EQ(Name(g3.Str()), u"No Name");  // a null name leaves a part instance's default

  ks::Bstr text;
  sg->GetPropertyString(g1, text.Out(), &err);
  EXPECT_EQ(text.Str(), u"k=v");
  double got[16];
  sg->GetTransform(g1, got, &err);
  // Element 12 is the x offset, so the matrix passed at creation became the node's transform.
  EXPECT_EQ(got[12], 5);

  // Without the uniqueness check two siblings may share a name.
  sg->SetNodeNameNoCheck(g2, ks::Bstr(u"Frame"), &err);
  EXPECT_EQ(Name(g2.Str()), u"Frame");
  // The root takes a name exactly.
  sg->SetNodeName(ks::Bstr(u"0"), ks::Bstr(u"Top"), &err);
  EXPECT_EQ(Name(u"0"), u"Top");

  ks::Bstr user;
  sg->SetUserName(g3, ks::Bstr(u"alice"), &err);
  sg->GetNodeUserName(g3, user.Out(), &err);
  EXPECT_EQ(user.Str(), u"alice");
}

TEST_F(SceneTreeTest, FullNamesResolveBackToTheirNodes) {
  const ks::wstring a = Assembly(u"0");
  const ks::wstring p = Instance(a);
  int err = 0;
  // The slash in the name would otherwise read as a path separator; that is why the full name
  // wraps this step in CDATA and leaves Leaf plain.
  sg->SetNodeName(ks::Bstr(a), ks::Bstr(u"A/B"), &err);
  sg->SetNodeName(ks::Bstr(p), ks::Bstr(u"Leaf"), &err);
  ks::Bstr full;
  sg->GetFullNodeName(ks::Bstr(p), full.Out(), &err);
  EXPECT_EQ(full.Str(), u"//<![CDATA[A/B]]>/Leaf");

  // Three outcomes: 1 for a node found, -1 for a well-formed path that leads nowhere, 0 for text
  // that is not a path, such as a name after a single slash. The root is answered as "0", while
  // Children and Parent show that it also has a GUID.
  struct Case {
    ks::wstring path;
    int err;
    ks::wstring guid;  // empty: a null result
  } cases[] = {
      {full.Str(), 1, p},  {u"//<![CDATA[A/B]]>", 1, a}, {u"/", 1, u"0"},  {u"//", 1, u"0"},
      {u"//Nope", -1, u""}, {u"/Leaf", 0, u""},           {u"Leaf", 0, u""}, {u"", 0, u""},
      {u"/" + ks::wstring(5000, u'x'), 0, u""},
  };
  for (const Case& c : cases) {
    ks::Bstr found;
    int code = 42;
    sg->GetNodeGUIDFromPath(ks::Bstr(c.path), found.Out(), &code);
    // Cuts the path in the message, as one row is about 5000 characters long.
    EXPECT_EQ(code, c.err) << ks::ToUtf8(c.path.substr(0, 40));
    // A failed lookup must give a null string, not just an empty one, so this is checked apart
    // from the text.
    EXPECT_EQ(found.IsNull(), c.guid.empty());
    EXPECT_EQ(found.Str(), c.guid);
  }
}

TEST_F(SceneTreeTest, LastModifiedDateIsTheLocalTimeOfTheStamp) {
  const ks::wstring a = Assembly(u"0");
  const ks::wstring p = Instance(a);
  // Puts an old time on p first. The stamp is then made on its parent a, so today's date on p can
  // come from the subtree walk alone.
  sg->FindNode(p)->SetModifiedTime(0);
  int err = 0;
  sg->SetDateAsNow(ks::Bstr(a), &err);  // stamps the subtree
  // Read after the stamp, so seconds may already differ; the test compares day, month and year and
  // leaves the time of day out.
  const time_t now = std::time(nullptr);
  int sec, minutes, hour, day, month, year;
  sg->GetLastModifiedDate(ks::Bstr(p), &sec, &minutes, &hour, &day, &month, &year, &err);
  EXPECT_EQ(err, 1);
  tm local{};
  localtime_r(&now, &local);
  // The values follow struct tm: the weekday counts from Sunday as 0, the month from January as 0,
  // the year from 1900.
  EXPECT_EQ(day, local.tm_wday);  // day of the week
  EXPECT_EQ(month, local.tm_mon);
  EXPECT_EQ(year, local.tm_year);
}

TEST_F(SceneTreeTest, ErrorCodeOfEveryNodeTreeMember) {
  const ks::wstring a = Assembly(u"0");
  const ks::wstring p = Instance(a);
  const ks::wstring child = Assembly(a);
  const ks::Bstr A(a), P(p), C(child), Root(u"0"), Missing(kMissing), Bad(u"xyz"), Empty(u"");

  // The call is wrapped in a function that takes the code pointer, so members with quite different
  // parameters fit into one table.
  struct Row {
    const char* call;
    std::function<void(int*)> run;
    int expected;
  };
  // Outputs shared by all rows and never compared; this table is about the codes.
  ks::Bstr s;
  int i = 0;
  LONG l = 0;
  ULONG u = 0;
  // Rows run from top to bottom on one tree. A keeps two children, P and C, because nodes made
  // with a bad parent join the root and the refused moves change nothing; so child 1 exists and
  // child 3 does not. Removing C comes last, as earlier rows still use it. The same mistake can
  // have different codes: an element of an assembly is -3 for GetNodeName but -2 for GetNodeType.
  const Row rows[] = {
      {"CreateAssembly root", [&](int* e) { sg->CreateAssembly(Root, s.Out(), e); }, 1},
      {"CreateAssembly empty", [&](int* e) { sg->CreateAssembly(Empty, s.Out(), e); }, -1},
      {"CreateAssembly under instance", [&](int* e) { sg->CreateAssembly(P, s.Out(), e); }, -1},
      {"CreatePartInstance missing", [&](int* e) { sg->CreatePartInstance(Missing, s.Out(), e); }, -1},
      {"SetParent ok", [&](int* e) { sg->SetParent(P, A, e); }, 1},
      {"SetParent missing parent", [&](int* e) { sg->SetParent(P, Missing, e); }, -1},
      {"SetParent parent is instance", [&](int* e) { sg->SetParent(C, P, e); }, -1},
      {"SetParent missing son", [&](int* e) { sg->SetParent(Bad, A, e); }, -1},
      {"SetParent root son", [&](int* e) { sg->SetParent(Root, A, e); }, -1},
      {"SetParent same", [&](int* e) { sg->SetParent(A, A, e); }, -3},
      {"SetParent below itself", [&](int* e) { sg->SetParent(A, C, e); }, -3},
      {"Remove missing", [&](int* e) { sg->Remove(Missing, e); }, -1},
      {"SetNodeName", [&](int* e) { sg->SetNodeName(A, ks::Bstr(u"A"), e); }, 1},
      {"SetNodeName missing", [&](int* e) { sg->SetNodeName(Missing, ks::Bstr(u"A"), e); }, -1},
      {"SetNodeNameNoCheck missing", [&](int* e) { sg->SetNodeNameNoCheck(Empty, ks::Bstr(u"A"), e); }, -1},
      {"GetNodeName", [&](int* e) { sg->GetNodeName(A, 0, s.Out(), e); }, 1},
      {"GetNodeName missing", [&](int* e) { sg->GetNodeName(Missing, 0, s.Out(), e); }, -1},
      {"GetNodeName element of assembly", [&](int* e) { sg->GetNodeName(A, 2, s.Out(), e); }, -3},
      {"GetNodeName missing element", [&](int* e) { sg->GetNodeName(P, 1, s.Out(), e); }, -3},
      {"GetFullNodeName missing", [&](int* e) { sg->GetFullNodeName(Missing, s.Out(), e); }, -1},
      {"GetNodeGUIDFromPath malformed", [&](int* e) { sg->GetNodeGUIDFromPath(ks::Bstr(u"x"), s.Out(), e); }, 0},
      {"GetNodeGUIDFromPath not found",
       [&](int* e) { sg->GetNodeGUIDFromPath(ks::Bstr(u"//x"), s.Out(), e); }, -1},
      {"GetNodeType", [&](int* e) { sg->GetNodeType(P, 0, &i, e); }, 1},
      {"GetNodeType missing", [&](int* e) { sg->GetNodeType(Missing, 0, &i, e); }, -1},
      {"GetNodeType element of assembly", [&](int* e) { sg->GetNodeType(A, 1, &i, e); }, -2},
      {"GetNodeType missing element", [&](int* e) { sg->GetNodeType(P, 1, &i, e); }, -3},
      {"SetUserName missing", [&](int* e) { sg->SetUserName(Missing, ks::Bstr(u"u"), e); }, -1},
      {"GetNodeUserName", [&](int* e) { sg->GetNodeUserName(P, s.Out(), e); }, 1},
      {"SetDateAsNow missing", [&](int* e) { sg->SetDateAsNow(Missing, e); }, -1},
      {"GetLastModifiedDate missing",
       [&](int* e) { sg->GetLastModifiedDate(Missing, &i, &i, &i, &i, &i, &i, e); }, -1},
      {"SetPropertyString missing", [&](int* e) { sg->SetPropertyString(Missing, ks::Bstr(u"t"), e); }, -1},
      {"GetPropertyString missing", [&](int* e) { sg->GetPropertyString(Missing, s.Out(), e); }, -1},
      {"GetNumberOfPartInstance", [&](int* e) { sg->GetNumberOfPartInstance(Root, &i, e); }, 1},
      {"GetNumberOfPartInstance missing", [&](int* e) { sg->GetNumberOfPartInstance(Missing, &i, e); }, -1},
      {"GetPartOfPInstance without part", [&](int* e) { sg->GetPartOfPInstance(P, &i, e); }, -1},
      {"GetPartID without part", [&](int* e) { sg->GetPartID(P, &i, e); }, -1},
      {"GetPartName instance", [&](int* e) { sg->GetPartName(P, s.Out(), e); }, 1},
      {"GetPartName assembly", [&](int* e) { sg->GetPartName(A, s.Out(), e); }, -1},
      {"SetPartName untouched", [&](int* e) { sg->SetPartName(1, ks::Bstr(u"n"), e); }, 42},
      {"GetSGIdFromGUID untouched", [&](int* e) { sg->GetSGIdFromGUID(A, &u, &i, e); }, 42},
      {"GetChildrenCount", [&](int* e) { sg->GetChildrenCount(A, 0, &l, e); }, 1},
      {"GetChildrenCount missing", [&](int* e) { sg->GetChildrenCount(Missing, 0, &l, e); }, -1},
      {"GetChildItem", [&](int* e) { sg->GetChildItem(A, 1, s.Out(), &i, e); }, 1},
      {"GetChildItem beyond", [&](int* e) { sg->GetChildItem(A, 3, s.Out(), &i, e); }, -2},
      {"GetChildItem no elements", [&](int* e) { sg->GetChildItem(P, 1, s.Out(), &i, e); }, -2},
      {"GetChildItem missing", [&](int* e) { sg->GetChildItem(Missing, 1, s.Out(), &i, e); }, -1},
      {"Remove", [&](int* e) { sg->Remove(C, e); }, 1},
  };
  for (const Row& row : rows) {
    // Preset for each row, so an expected 42 means that the member left the code alone.
    int err = 42;
    row.run(&err);
    EXPECT_EQ(err, row.expected) << row.call;
  }
}

TEST_F(SceneTreeTest, OutputsOfFailedLookupsAndNullPointers) {
  // Starts with text in it, so a call that fails without writing its output would be caught.
  ks::Bstr name(u"stale");
  int err = 0;
  sg->GetNodeName(ks::Bstr(kMissing), 0, name.Out(), &err);
  EXPECT_TRUE(name.IsNull());
  int partId = 5;
  sg->GetPartOfPInstance(ks::Bstr(kMissing), &partId, &err);
  // The two getters mark failure differently: the part id becomes -1, the count of instances 0.
  EXPECT_EQ(partId, -1);
  int number = 5;
  sg->GetNumberOfPartInstance(ks::Bstr(kMissing), &number, &err);
  EXPECT_EQ(number, 0);

  // GetChildItem beyond the end leaves its outputs as they were.
  const ks::wstring a = Assembly(u"0");
  // a has no children, so position 1 is already past the end. Known starting values show that
  // neither output was written.
  BSTR guid = nullptr;
  int element = 9;
  sg->GetChildItem(ks::Bstr(a), 1, &guid, &element, &err);
  EXPECT_EQ(err, -2);
  EXPECT_EQ(guid, nullptr);
  EXPECT_EQ(element, 9);

  // Null output pointers are refused through the HRESULT, for the result as well as for the code.
  EXPECT_EQ(sg->CreateAssembly(ks::Bstr(u"0"), nullptr, &err), E_INVALIDARG);
  EXPECT_EQ(sg->GetNodeName(ks::Bstr(u"0"), 0, name.Out(), nullptr), E_INVALIDARG);
  EXPECT_EQ(sg->IsEmpty(nullptr), E_INVALIDARG);
}

}  // namespace

namespace {

// Adds a second, separate scene as the giver. The test framework builds a new fixture object for
// each test, so both scenes start fresh.
class SceneTransferTest : public SceneTest {
 protected:
  ks::ComPtr<CSceneGraph3> other = ks::MakeComObject<CSceneGraph3>();
};

TEST_F(SceneTransferTest, AddExistingSceneMovesEveryNodeInOrder) {
  const ks::wstring mine = Instance(u"0");
  ks::wstring theirs[4];
  int err = 0;
  ks::Bstr g;
  other->CreatePartInstance(ks::Bstr(u"0"), g.Out(), &err);
  // The text is copied out at once because g is used again for the next node.
  theirs[0] = g.Str();
  other->CreateAssembly(ks::Bstr(u"0"), g.Out(), &err);
  theirs[1] = g.Str();
  other->CreatePartInstance(ks::Bstr(theirs[1]), g.Out(), &err);
  theirs[2] = g.Str();
  other->CreatePartInstance(ks::Bstr(u"0"), g.Out(), &err);
  theirs[3] = g.Str();

  EXPECT_EQ(sg->AddExistingSG(static_cast<ISceneGraph3*>(other.Get())), S_OK);
  // The same placing as for a move within a scene: the assembly goes to the front, and the
  // instances follow behind the node already there, in the order they had.
  EXPECT_EQ(Children(u"0"), (std::vector<ks::wstring>{theirs[1], mine, theirs[0], theirs[3]}));
  EXPECT_EQ(Parent(theirs[2]), theirs[1]);  // subtrees come whole
  LONG empty = 0;
  other->IsEmpty(&empty);
  EXPECT_EQ(empty, 1);
  // Preset to 0, a valid id, so that the -1 below must come from the giver having forgotten the
  // moved node.
  LONG id = 0;
  other->GetInternalIdFromGuid(ks::Bstr(theirs[2]), 0, &id);
  EXPECT_EQ(id, -1);
  other->CreateAssembly(ks::Bstr(u"0"), g.Out(), &err);  // the giver keeps working
  EXPECT_EQ(err, 1);
}

TEST_F(SceneTransferTest, ObjectsThatAreNotScenesChangeNothing) {
  const ks::wstring mine = Instance(u"0");
  // Null, the scene itself and an object of another kind all give S_OK, so the result does not
  // tell whether anything was moved; the child list at the end does.
  EXPECT_EQ(sg->AddExistingSG(nullptr), S_OK);
  EXPECT_EQ(sg->AddExistingSG(static_cast<ISceneGraph3*>(sg.Get())), S_OK);
  ks::ComPtr<IUnknown> handle, normals;
  ks::Bstr files;
  // Must succeed before going on, or the handle passed below could be null and would repeat the
  // first case.
  ASSERT_EQ(other->GetAssemblyRoot(&handle, &normals, files.Out()), S_OK);
  EXPECT_EQ(files.Str(), u"");
  EXPECT_EQ(sg->AddExistingSG(handle.Get()), S_OK);  // a tree handle is no scene
  EXPECT_EQ(Children(u"0"), std::vector<ks::wstring>{mine});
  // A handle released without being taken frees its tree (the sanitizer
  // build reports a leak otherwise).
}

}  // namespace
