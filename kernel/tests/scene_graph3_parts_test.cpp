// Shared parts, per-instance looks, render modes, polyline and point-set
// building and the assembly XML, through ISceneGraph3.
#include <array>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "kernel/src/nodes/vantre_part_instance.h"
#include "kernel/tests/scene_fixture.h"
#include "testing/golden.h"

namespace {

// Builds parts element by element, hangs one part under several instances and checks that looks
// set for one instance do not show in another. Building runs Begin, Add, End against a part id,
// and End hands back the element id that the appearance and naming calls then use; position 0
// stands for the node as a whole. Result codes come back through an int that the helpers preset to
// 42, so a call that writes nothing is noticed. The last test compares the XML of a small tree
// with golden files, after replacing the ids that change per run.
constexpr uint32_t kShown = 0x1000;

// The helpers check with EXPECT, not ASSERT, because they return values: after a failed check they
// still return and the test goes on. Most of them check the code themselves, so a test that wants
// a failure code calls sg directly, or uses SetPart, which returns it.
class ScenePartsTest : public SceneTest {
 protected:
  // Returns the id even when expectedErr is a failure code, because a refused call can still hand
  // out an id: on an assembly the code is -1 and the id is positive.
  int CreatePart(const ks::wstring& instance, int expectedErr = 1) {
    int id = 0, err = 42;
    EXPECT_EQ(sg->CreatePart(ks::Bstr(instance), &id, &err), S_OK);
    EXPECT_EQ(err, expectedErr);
    return id;
  }
  // Gives back the code unchecked: 1 when the instance holds the part afterwards, also if it held
  // it before, and -2 for an unknown part id.
  int SetPart(const ks::wstring& instance, int part) {
    int err = 42;
    EXPECT_EQ(sg->SetPart(ks::Bstr(instance), part, &err), S_OK);
    return err;
  }
  // A polyline through the points; returns its element id (-7 when none).
  int PolyLine(int part, std::initializer_list<std::array<float, 3>> points) {
    int err = 42, element = -7;
    sg->BeginPolyLine(part, &err);
    EXPECT_EQ(err, 1);
    // Copies each point on purpose: the list's elements are const, and the call takes a plain
    // float pointer, which data() gives for a non-const copy.
    for (auto p : points) {
      sg->AddPolyLinePoint(part, p.data(), &err);
      EXPECT_EQ(err, 1);
    }
    sg->EndPolyLine(part, &element, &err);
    EXPECT_EQ(err, 1);
    return element;
  }
  // An empty list is allowed: End still reports 1 but leaves element at -7, which is then
  // returned. A single point is enough for a real set, unlike a polyline.
  int PointSet(int part, std::initializer_list<std::array<float, 3>> points) {
    int err = 42, element = -7;
    EXPECT_EQ(sg->BeginPointSet(part, &err), S_OK);
    for (auto p : points) sg->AddPointSetPoint(part, p.data(), &err);
    sg->EndPointSet(part, &element, &err);
    EXPECT_EQ(err, 1);
    return element;
  }
  // Returns the first of the five colours, the slot that SetExternal writes. The read is not free
  // of effects: it creates the instance's entry for the element if there is none yet, which
  // matters before a push.
  ULONG External(const ks::wstring& node, int element) {
    ULONG c[5] = {};
    float t = 0;
    int err = 42;
    sg->GetEntityColors(ks::Bstr(node), element, &c[0], &c[1], &c[2], &c[3], &c[4], &t, &err);
    EXPECT_EQ(err, 1);
    return c[0];
  }
  // Needs a real element id. The getter refuses position 0 with -1, which would fail the check
  // here.
  ULONG RenderMode(const ks::wstring& node, int element) {
    ULONG mode = 0;
    int err = 42;
    sg->GetEntityRenderMode(ks::Bstr(node), element, &mode, &err);
    EXPECT_EQ(err, 1);
    return mode;
  }
  // Position 0 reaches all elements of the part, but for this instance alone. The value read back
  // may differ from the one written, since very dark colours are raised.
  void SetExternal(const ks::wstring& node, int element, ULONG colour) {
    int err = 42;
    sg->SetEntityColors(ks::Bstr(node), element, colour, 0, 0, 0, 0, 0, 0x01, &err);
    EXPECT_EQ(err, 1);
  }
  // The cast is unchecked, so the text must name an existing part instance. The pointer is
  // borrowed: the part is deleted with its last instance, so ask again after a removal.
  VantrePart* PartOf(const ks::wstring& instance) {
    return static_cast<VantrePartInstance*>(sg->FindNode(instance))->part();
  }
  // With full false it asks for the structure XML instead. Both calls must report 1, so a missing
  // node cannot be tested through this helper.
  ks::wstring Xml(const ks::wstring& node, bool full = true) {
    ks::Bstr xml;
    int err = 42;
    full ? sg->GetAssemblyXML(ks::Bstr(node), xml.Out(), &err)
         : sg->GetAssemblyStructureXML(ks::Bstr(node), xml.Out(), &err);
    EXPECT_EQ(err, 1);
    return xml.Str();
  }
};

TEST_F(ScenePartsTest, OnePartUnderThreeInstancesKeepsThreeLooks) {
  const ks::wstring a = Instance(u"0"), b = Instance(u"0"), c = Instance(u"0");
  const int part = CreatePart(a);
  ASSERT_EQ(PolyLine(part, {{0, 0, 0}, {1, 0, 0}}), 1);
  ASSERT_EQ(SetPart(b, part), 1);
  ASSERT_EQ(SetPart(c, part), 1);

  SetExternal(a, 1, 0x0000FF);
  SetExternal(b, 0, 0x00FF00);  // position 0: every element of b's part, for b
  int err = 42;
  // Touches the render mode of c and not its colour, so the checks below also show that the two
  // are kept apart: c loses the shown bit but keeps the default colour.
  sg->RemoveEntityRenderMode(ks::Bstr(c), 1, kShown, &err);
  ASSERT_EQ(err, 1);

  EXPECT_EQ(External(a, 1), 0x0000FFu);
  EXPECT_EQ(External(b, 1), 0x00FF00u);
  EXPECT_EQ(External(c, 1), 0xD7D700u);  // still the default
  EXPECT_TRUE(RenderMode(a, 1) & kShown);
  EXPECT_FALSE(RenderMode(c, 1) & kShown);
  // By now a, b and c each have their own entry in the one shared element, hence 3.
  EXPECT_EQ(PartOf(a)->GetElement(1)->InstanceCount(), 3u);
}

TEST_F(ScenePartsTest, RenderModeBitsAreSetAndClearedThroughTheInterface) {
  const ks::wstring i = Instance(u"0");
  const int part = CreatePart(i);
  PolyLine(part, {{0, 0, 0}, {1, 0, 0}});
  using Member = HRESULT (ISceneGraph3::*)(BSTR, int, ULONG, int*);
  // Each row gives the bits before the call, the argument and the bits expected after it. Apply is
  // an OR: 0x703802 with 0x40040 gives 0x743842. Remove clears bits: 0x703802 without 0x1000 gives
  // 0x702802. Set drops whatever was there.
  struct Case {
    const char* what;
    Member member;
    ULONG bits;
    ULONG before, after;
  } cases[] = {
      {"apply section bits", &ISceneGraph3::ApplyEntityRenderMode, 0x40040, 0x703802, 0x743842},
      {"apply an existing bit", &ISceneGraph3::ApplyEntityRenderMode, 0x2, 0x703802, 0x703802},
      {"remove shown", &ISceneGraph3::RemoveEntityRenderMode, kShown, 0x703802, 0x702802},
      {"remove a clear bit", &ISceneGraph3::RemoveEntityRenderMode, 0x4, 0x703802, 0x703802},
      {"replace", &ISceneGraph3::SetEntityRenderMode, 0xC002, 0x703802, 0xC002},
  };
  for (const Case& c : cases) {
    // The part has a single element, so the whole node (0) and element 1 must end in the same
    // mode.
    for (int position : {0, 1}) {
      int err = 42;
      // Puts the starting bits back, since the pass before left its own result. The change counter
      // is read after this call, so that this write is not mistaken for the one under test.
      sg->SetEntityRenderMode(ks::Bstr(i), 1, c.before, &err);
      const uint64_t changes = sg->SceneChanges();
      ASSERT_EQ((sg.Get()->*c.member)(ks::Bstr(i), position, c.bits, &err), S_OK);
      EXPECT_EQ(err, 1) << c.what;
      EXPECT_EQ(RenderMode(i, 1), c.after) << c.what << " at position " << position;
      // The counter must rise even in the rows where the bits stay as they were.
      EXPECT_GT(sg->SceneChanges(), changes) << c.what;
    }
  }
}

TEST_F(ScenePartsTest, AppearanceMembersReportMissingNodesAndElements) {
  const ks::wstring assy = Assembly(u"0"), bare = Instance(u"0"), full = Instance(u"0");
  PolyLine(CreatePart(full), {{0, 0, 0}, {1, 0, 0}});
  // -1 means the node is missing, whatever the position; -2 means the node exists but has no such
  // element. Position 0 on an assembly asks for no particular element and succeeds.
  struct Case {
    ks::wstring node;
    int position, expected;
  } cases[] = {{kMissing, 0, -1}, {kMissing, 1, -1}, {assy, 1, -2}, {bare, 1, -2}, {full, 2, -2},
               {full, 1, 1},      {assy, 0, 1}};
  for (const Case& c : cases) {
    int err = 42;
    sg->ApplyEntityRenderMode(ks::Bstr(c.node), c.position, 0x80, &err);
    EXPECT_EQ(err, c.expected) << c.position;
  }
  ULONG mode = 0;
  int err = 42;
  sg->GetEntityRenderMode(ks::Bstr(full), 0, &mode, &err);
  EXPECT_EQ(err, -1);  // position 0 is refused
  err = 42;
  sg->SetEntityColors(ks::Bstr(full), -1, 0, 0, 0, 0, 0, 0, 0x1, &err);
  EXPECT_EQ(err, 42);  // returns at once
  // Two different refusals: -2 for a node that is not a part instance, -3 for an instance that has
  // no part yet.
  sg->SetPartColors(ks::Bstr(assy), 0, 0, 0, 0, 0, 0, 0x1, &err);
  EXPECT_EQ(err, -2);
  sg->SetPartColors(ks::Bstr(bare), 0, 0, 0, 0, 0, 0, 0x1, &err);
  EXPECT_EQ(err, -3);
}

TEST_F(ScenePartsTest, CheckAndShowWorkOnTheWholeSubtree) {
  const ks::wstring assy = Assembly(u"0");
  const ks::wstring i = Instance(assy);
  const int part = CreatePart(i);
  PolyLine(part, {{0, 0, 0}, {1, 0, 0}});
  PointSet(part, {{0, 0, 0}});
  // Returns whether all elements below the node agree on the shown bit, and passes the common
  // state out through value. Both must be looked at, because an empty subtree also counts as
  // agreeing.
  auto check = [&](const ks::wstring& node, int& value) {
    VARIANT_BOOL agreed = VARIANT_FALSE;
    int err = 42;
    sg->CheckNodeRenderModeFlag(ks::Bstr(node), kShown, &value, &agreed, &err);
    EXPECT_EQ(err, 1);
    return agreed == VARIANT_TRUE;
  };
  int value = 42;
  EXPECT_TRUE(check(assy, value));
  EXPECT_EQ(value, 1);

  int err = 42;
  // Type 4 is a polyline and 5 a point set, the same numbers GetNodeType gives. Called on the
  // root, it reaches element 1 of the instance two levels down and leaves element 2 shown.
  sg->ShowEntities(ks::Bstr(u"0"), 4, VARIANT_FALSE, &err);  // polylines only
  ASSERT_EQ(err, 1);
  EXPECT_FALSE(RenderMode(i, 1) & kShown);
  EXPECT_TRUE(RenderMode(i, 2) & kShown);
  EXPECT_FALSE(check(assy, value));
  // One element hidden and one shown is no agreement, and value is then 0, the same as for a
  // subtree that is hidden throughout.
  EXPECT_EQ(value, 0);

  ULONG mode = 0;
  sg->GetEntityTypeRenderMode(ks::Bstr(u"0"), 5, &mode, &err);
  EXPECT_EQ(err, 1);
  EXPECT_TRUE(mode & kShown);
  sg->GetEntityTypeRenderMode(ks::Bstr(u"0"), 3, &mode, &err);
  EXPECT_EQ(err, -2);  // no meshes

  const ks::wstring empty = Assembly(u"0");
  EXPECT_TRUE(check(empty, value));
  EXPECT_EQ(value, -1);  // no element below
}

TEST_F(ScenePartsTest, PushPopAndCopyColours) {
  const ks::wstring a = Instance(u"0"), b = Instance(u"0");
  const int part = CreatePart(a);
  PolyLine(part, {{0, 0, 0}, {1, 0, 0}});
  SetPart(b, part);
  int err = 42;
  EXPECT_EQ(External(a, 1), 0xD7D700u);  // creates a's entry: the push below saves it
  sg->PushEntityVisualProperies(ks::Bstr(a), 0, &err);
  SetExternal(a, 1, 0x101010);
  EXPECT_EQ(External(a, 1), 0x282828u);  // never darker than this grey
  // One push and two pops: the first pop brings back the saved colour, and the second, with no
  // push left to match it, must not disturb it.
  sg->PopEntityVisualProperies(ks::Bstr(a), 1, &err);
  sg->PopEntityVisualProperies(ks::Bstr(a), 1, &err);
  EXPECT_EQ(External(a, 1), 0xD7D700u);

  // The lift of dark colours is not done per channel: 0x12 is lower than 0x28, yet 0x123456 comes
  // back as written.
  SetExternal(a, 1, 0x123456);
  sg->CopyEntityColors(-99, ks::Bstr(a), ks::Bstr(b), &err);  // the part id is not used
  EXPECT_EQ(err, 1);
  EXPECT_EQ(External(b, 1), 0x123456u);
  SetExternal(a, 1, 0x654321);
  // The argument order is the reverse of CopyEntityColors: here the target b comes first and the
  // source a second.
  sg->DuplicateMaterial(ks::Bstr(b), ks::Bstr(a), &err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(External(b, 1), 0x654321u);
}

TEST_F(ScenePartsTest, PolylineBuildingReportsItsErrorCodes) {
  const ks::wstring i = Instance(u"0");
  const int part = CreatePart(i);
  const float p[3] = {0, 0, 0};
  int err = 42, element = -7;
  sg->BeginPolyLine(part + 1000, &err);
  EXPECT_EQ(err, 0);  // no such part
  sg->AddPolyLinePoint(part, const_cast<float*>(p), &err);
  EXPECT_EQ(err, 1);  // the current part takes the call (and ignores it)
  // No polyline is open at this point, so the stipple and the End after it both report -1.
  // AddPolyLinePoint above gives 1 in the same state, so its code does not prove that a point was
  // stored.
  EXPECT_EQ(sg->SetLineStipple(part, 3, &err), E_FAIL);
  EXPECT_EQ(err, -1);
  sg->EndPolyLine(part, &element, &err);
  EXPECT_EQ(err, -1);

  sg->BeginPolyLine(part, &err);
  ASSERT_EQ(err, 1);
  sg->BeginPolyLine(part, &err);
  EXPECT_EQ(err, -1);  // one open element per part
  EXPECT_EQ(sg->BeginPointSet(part, &err), E_FAIL);
  EXPECT_EQ(err, -1);
  sg->AddPolyLinePoint(part, const_cast<float*>(p), &err);
  sg->EndPolyLine(part, &element, &err);
  EXPECT_EQ(err, 1);
  // Code 1 does not mean that an element was made. A caller has to preset the id and see whether
  // it changed.
  EXPECT_EQ(element, -7);  // one point: discarded, id untouched
  EXPECT_EQ(PartOf(i)->ElementCount(), 0u);

  // The discarded line used up no id, so the first element kept is number 1.
  EXPECT_EQ(PolyLine(part, {{0, 0, 0}, {1, 0, 0}}), 1);
  EXPECT_EQ(PointSet(part, {{5, 5, 5}}), 2);
  EXPECT_EQ(PolyLine(part, {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}}), 3);
  EXPECT_EQ(PointSet(part, {}), -7);

  // The number in a default name is the element id, counted over all types in the part. The second
  // polyline is therefore Polyline-3, as the point set took 2.
  struct Case {
    int position, type;
    const char16_t* name;
  } cases[] = {{1, 4, u"Polyline-1"}, {2, 5, u"PointSet-2"}, {3, 4, u"Polyline-3"}};
  for (const Case& c : cases) {
    int type = 42;
    ks::Bstr name;
    sg->GetNodeType(ks::Bstr(i), c.position, &type, &err);
    EXPECT_EQ(type, c.type);
    sg->GetNodeName(ks::Bstr(i), c.position, name.Out(), &err);
    EXPECT_EQ(name.Str(), c.name);
  }
  int type = 42;
  sg->GetNodeType(ks::Bstr(i), 4, &type, &err);
  EXPECT_EQ(err, -3);
  // Position 0 of an instance counts the elements of its part: two polylines and one point set.
  // The empty point set left nothing behind.
  LONG count = 0;
  sg->GetChildrenCount(ks::Bstr(i), 0, &count, &err);
  EXPECT_EQ(count, 3);
}

TEST_F(ScenePartsTest, APartThatLeftTheTreeIsNotFoundAgain) {
  // The point-set calls find their part by search, and the scene keeps the
  // last one found: every way a part can go must make that search fail.
  const std::pair<const char*, std::function<void(const ks::wstring&, int)>> ways[] = {
      {"Remove", [&](const ks::wstring& instance, int) { Remove(instance); }},
      {"CreatePart", [&](const ks::wstring& instance, int) { CreatePart(instance); }},
      {"SetPart", [&](const ks::wstring& instance, int) { SetPart(instance, CreatePart(Instance(u"0"))); }},
      {"ResetSceneGraph", [&](const ks::wstring&, int) { sg->ResetSceneGraph(); }},
  };
  const float point[3] = {1, 2, 3};
  // In each round the part has one holder, and the chosen way takes that holder from it. The
  // SetPart way gives the instance a part made under a fresh instance, so the old one is dropped
  // by replacement, not by removal.
  for (const auto& [name, leave] : ways) {
    SCOPED_TRACE(name);
    const ks::wstring instance = Instance(u"0");
    const int part = CreatePart(instance);
    CreatePart(Instance(u"0"));  // another part becomes the current one
    int err = 42;
    // Since another part is current, these calls have to search, which puts this part into the
    // remembered slot that must be emptied later.
    sg->BeginPointSet(part, &err);
    sg->AddPointSetPoint(part, const_cast<float*>(point), &err);
    ASSERT_EQ(err, 1);
    leave(instance, part);
    // Preset again so that the 0 below is known to be written by the failing call.
    err = 42;
    EXPECT_EQ(sg->AddPointSetPoint(part, const_cast<float*>(point), &err), E_FAIL);
    EXPECT_EQ(err, 0);
  }
}

TEST_F(ScenePartsTest, SharedPartsLiveWhileAnInstanceHoldsThem) {
  const ks::wstring a = Instance(u"0"), b = Instance(u"0");
  const int part = CreatePart(a);
  PolyLine(part, {{0, 0, 0}, {1, 0, 0}});
  ASSERT_EQ(SetPart(b, part), 1);
  EXPECT_EQ(SetPart(b, part), 1);  // the same part again: no extra unit
  EXPECT_EQ(PartOf(a)->instanceCount(), 2u);
  // The refused call leaves b with the part it had, as the checks after the removal of a show.
  EXPECT_EQ(SetPart(b, part + 1000), -2);

  EXPECT_EQ(Remove(a), 1);
  ASSERT_NE(PartOf(b), nullptr);
  EXPECT_EQ(PartOf(b)->instanceCount(), 1u);
  int id = 0, err = 42;
  sg->GetPartOfPInstance(ks::Bstr(b), &id, &err);
  EXPECT_EQ(id, part);

  // Removing the last instance deletes the part (ASan would report a
  // leak or a use after free); building on it then finds nothing.
  EXPECT_EQ(Remove(b), 1);
  sg->BeginPolyLine(part, &err);
  EXPECT_EQ(err, 0);

  // A part replaced on its only instance goes away, and with it the
  // current part of building.
  const ks::wstring c = Instance(u"0");
  const int first = CreatePart(c);
  // Leaves a polyline open on purpose, so the part is replaced in the middle of building. The
  // later call gives 0, no such part, and not the 1 a current part would answer.
  sg->BeginPolyLine(first, &err);
  CreatePart(c);
  const float p[3] = {0, 0, 0};
  sg->AddPolyLinePoint(first, const_cast<float*>(p), &err);
  EXPECT_EQ(err, 0);

  const ks::wstring assy = Assembly(u"0");
  // An assembly cannot hold a part: the code is -1, although the id handed back is a positive
  // number.
  int lost = CreatePart(assy, -1);
  EXPECT_GT(lost, 0);
}

// Trailing line ends are cut, so a final newline in a golden file makes no difference. Bytes are
// widened one by one without decoding, so the golden files must stay plain ASCII.
ks::wstring ReadGolden(const char* name) {
  std::string s = ks::testing::ReadGolden(std::string(KESTRANE_TEST_DATA_DIR) + "/" + name);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return ks::wstring(s.begin(), s.end());
}

// GUIDs and part ids differ on every run: the golden files name them.
ks::wstring Placeholders(ks::wstring text, const std::map<ks::wstring, ks::wstring>& names) {
  // Each search starts again from the beginning, so a replacement must not contain the text it
  // replaces, or the loop would not end.
  for (const auto& [from, to] : names)
    for (size_t at; (at = text.find(from)) != ks::wstring::npos;) text.replace(at, from.size(), to);
  return text;
}

TEST_F(ScenePartsTest, AssemblyXmlOfASmallTreeMatchesTheGoldenFiles) {
  const ks::wstring frame = Assembly(u"0");
  int err = 0;
  sg->SetNodeName(ks::Bstr(frame), ks::Bstr(u"Frame"), &err);
  const ks::wstring bolt = Instance(frame), nut = Instance(frame), empty = Instance(u"0");
  // The name holds the sequence that closes a CDATA section, so the writer cannot simply wrap it
  // in one.
  sg->SetNodeName(ks::Bstr(bolt), ks::Bstr(u"Bolt]]>M6"), &err);
  sg->SetNodeName(ks::Bstr(nut), ks::Bstr(u"Nut"), &err);
  sg->SetNodeName(ks::Bstr(empty), ks::Bstr(u"Empty"), &err);
  const int part = CreatePart(bolt);
  PolyLine(part, {{0, 0, 0}, {1, 0, 0}});
  PointSet(part, {{0, 0, 0}});
  SetPart(nut, part);
  sg->ShowEntities(ks::Bstr(nut), 5, VARIANT_FALSE, &err);  // the nut shows its line only

  // The id is matched together with its attribute name below. A bare number such as 1 would also
  // hit coordinates, counts or other digits in the XML.
  const std::string id = std::to_string(part);
  const std::map<ks::wstring, ks::wstring> names = {
      {RootGuid(), u"{ROOT}"}, {frame, u"{FRAME}"},   {bolt, u"{BOLT}"},
      {nut, u"{NUT}"},         {empty, u"{EMPTY}"}, {u"PartID=\"" + ks::wstring(id.begin(), id.end()), u"PartID=\"{PART}"}};
  EXPECT_EQ(Placeholders(Xml(u"0"), names), ReadGolden("assembly_full.xml"));
  EXPECT_EQ(Placeholders(Xml(u"0", false), names), ReadGolden("assembly_structure.xml"));

  ks::Bstr xml;
  err = 42;
  // Called directly because Xml() insists on code 1.
  sg->GetAssemblyXML(ks::Bstr(kMissing), xml.Out(), &err);
  EXPECT_EQ(err, -1);
}

}  // namespace
