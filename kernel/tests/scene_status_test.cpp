// Scene statuses: the entry classes and the entry list directly, and the
// captured and binary statuses through ISceneGraph3.
#include <array>
#include <cstring>
#include <filesystem>
#include <string>

#include "kernel/src/nodes/vantre_part_instance.h"
#include "kernel/src/status/vantre_status.h"
#include "kernel/tests/scene_fixture.h"
#include "platform/base/wholefile.h"
#include "platform/com/comptr.h"
#include "platform/com/guid.h"
#include "platform/com/storage.h"
#include "testing/scratch_folder.h"

namespace {

// The mode bit these tests treat as visibility: Hide takes it away and Shown looks for it.
constexpr ULONG kShownMode = 0x1000;

// The subtree of a node, searched by walking it.
class TreeRoot : public VantreStatusRoot {
 public:
  // Keeps a reference, so the node given here must outlive the root and the statuses that use it.
  explicit TreeRoot(VantreNode& top) : top_(top) {}
  VantreNode* node() override { return &top_; }
  // Searches from the top node down at the time of the call, so a status over this root finds
  // nodes of that subtree as the tree stands now.
  VantreNode* Find(const GUID& guid) override { return top_.FindByGuid(guid); }

 private:
  VantreNode& top_;
};

// Fills all 16 bytes with n, so G(7) reads 07070707-0707-0707-0707-070707070707 in any byte order.
// That lets the tests write its text by hand and recover n from the first byte.
GUID G(uint8_t n) {
  GUID g{};
  std::memset(&g, n, sizeof g);
  return g;
}

class StatusTest : public SceneTest {
 protected:
  // root -> frame -> { left (3 polylines), right (1 polyline) }
  void SetUp() override {
    // The order of creation matters: it gives the walk root, frame, left, right, and the file
    // tests compute byte offsets from that order.
    frame = Assembly(u"0");
    left = Instance(frame);
    right = Instance(frame);
    PolyLines(left, 3);
    PolyLines(right, 1);
  }

  // Adds a part whose polylines become elements 1 to count, the numbers tests use later, such as
  // element 3 of left. The end points differ in y, so no two lines of a part coincide.
  void PolyLines(const ks::wstring& instance, int count) {
    int part = 0, err = 0, element = 0;
    sg->CreatePart(ks::Bstr(instance), &part, &err);
    for (int i = 0; i < count; ++i) {
      float p0[3] = {0, 0, 0}, p1[3] = {1, float(i), 0};
      sg->BeginPolyLine(part, &err);
      sg->AddPolyLinePoint(part, p0, &err);
      sg->AddPolyLinePoint(part, p1, &err);
      sg->EndPolyLine(part, &element, &err);
    }
  }

  // Gives the new id, or -1 for a node that cannot be captured. The start value 42 keeps an
  // untouched output from passing for -1.
  int Capture(const ks::wstring& node) {
    int id = 42;
    EXPECT_EQ(sg->CaptureStatus(ks::Bstr(node), &id), S_OK);
    return id;
  }
  bool Apply(int id) {
    // 42 is neither VARIANT_TRUE nor VARIANT_FALSE, so a flag that was not written reads as a
    // failure in the comparison below.
    VARIANT_BOOL ok = static_cast<VARIANT_BOOL>(42);
    EXPECT_EQ(sg->ApplyStatus(id, &ok), S_OK);
    return ok == VARIANT_TRUE;
  }
  // The weight t runs from status a at 0 to status b at 1.
  bool ApplyBetween(int a, int b, float t) {
    VARIANT_BOOL ok = static_cast<VARIANT_BOOL>(42);
    EXPECT_EQ(sg->ApplyInterpolatedStatus(a, b, t, &ok), S_OK);
    return ok == VARIANT_TRUE;
  }
  bool Delete(int id) {
    VARIANT_BOOL ok = static_cast<VARIANT_BOOL>(42);
    sg->DeleteStatus(id, &ok);
    return ok == VARIANT_TRUE;
  }
  bool Save(const std::string& path, int id) {
    VARIANT_BOOL ok = static_cast<VARIANT_BOOL>(42);
    EXPECT_EQ(sg->SaveStatusOnFile(ks::Bstr(ks::ToUtf16(path)), id, &ok), S_OK);
    return ok == VARIANT_TRUE;
  }
  // The new status id, or -7 when the load failed (the id left untouched).
  int Load(const std::string& path) {
    VARIANT_BOOL ok = static_cast<VARIANT_BOOL>(42);
    int id = -7;
    EXPECT_EQ(sg->LoadStatusFromFile(ks::Bstr(ks::ToUtf16(path)), &id, &ok), S_OK);
    // Ties flag and id together: a successful load must write an id, and a failed one must leave
    // it alone.
    EXPECT_EQ(ok == VARIANT_TRUE, id != -7);
    return id;
  }
  // Takes the scene as an argument, like LoadBinary, because one test reads the file into a second
  // scene.
  bool SaveBinary(CSceneGraph3& scene, const std::string& path) {
    VARIANT_BOOL ok = static_cast<VARIANT_BOOL>(42);
    EXPECT_EQ(scene.SaveStatusBinary(ks::Bstr(ks::ToUtf16(path)), &ok), S_OK);
    return ok == VARIANT_TRUE;
  }
  bool LoadBinary(CSceneGraph3& scene, const std::string& path) {
    VARIANT_BOOL ok = static_cast<VARIANT_BOOL>(42);
    EXPECT_EQ(scene.LoadStatusBinary(ks::Bstr(ks::ToUtf16(path)), &ok), S_OK);
    return ok == VARIANT_TRUE;
  }

  // The ASSERT in this helper ends the helper and not the test that called it. The test runs on
  // with the failure recorded.
  void Move(const ks::wstring& node, float x) {
    int err = 0;
    sg->Translate(ks::Bstr(node), x, 0, 0, &err);
    ASSERT_EQ(err, 1);
  }
  void Explode(const ks::wstring& node, float z) {
    int err = 0;
    sg->TranslateExplode(ks::Bstr(node), 0, 0, z, &err);
    ASSERT_EQ(err, 1);
  }
  // Translation x of the node's transform, and z of its explode transform.
  double X(const ks::wstring& node) { return Matrix(node, false)[12]; }
  // Index 14 is the z of the translation, as 12 is its x: the matrices keep the translation in
  // their last four numbers.
  double ExplodeZ(const ks::wstring& node) { return Matrix(node, true)[14]; }
  // A node that has no transform of its own still answers successfully, with zero translation, so
  // X and ExplodeZ work on untouched nodes too.
  std::array<double, 16> Matrix(const ks::wstring& node, bool explode) {
    std::array<double, 16> m{};
    int err = 0;
    explode ? sg->GetExplodeTransform(ks::Bstr(node), m.data(), &err)
            : sg->GetTransform(ks::Bstr(node), m.data(), &err);
    EXPECT_EQ(err, 1);
    return m;
  }
  void SetExternal(const ks::wstring& node, int element, ULONG colour) {
    int err = 0;
    sg->SetEntityColors(ks::Bstr(node), element, colour, 0, 0, 0, 0, 0, 0x01, &err);
    ASSERT_EQ(err, 1);
  }
  // The getter fills five colours and a transparency at once. The external colour comes first and
  // is the one the tests follow.
  ULONG External(const ks::wstring& node, int element) {
    ULONG c[5] = {};
    float t = 0;
    int err = 0;
    sg->GetEntityColors(ks::Bstr(node), element, &c[0], &c[1], &c[2], &c[3], &c[4], &t, &err);
    return c[0];
  }
  // Passes element 0, which stands for the node as a whole, so it works on the frame as well as on
  // an instance with a part.
  void Hide(const ks::wstring& node) {
    int err = 0;
    sg->RemoveEntityRenderMode(ks::Bstr(node), 0, kShownMode, &err);
  }
  bool Shown(const ks::wstring& node, int element) {
    ULONG mode = 0;
    int err = 0;
    sg->GetEntityRenderMode(ks::Bstr(node), element, &mode, &err);
    return (mode & kShownMode) != 0;
  }

  // Deletes a file left from before, so a later check that nothing was written cannot trip over an
  // old one. It creates nothing itself.
  std::string Path(const std::string& name) {
    const std::string path = scratch_.File(name);
    std::filesystem::remove(path);
    return path;
  }
  static std::string Bytes(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ks::ReadWholeFile(path, bytes));
    return bytes;
  }
  static void Put(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(ks::WriteFileAtomically(path, bytes));
  }
  // Dereferences the lookup at once, so the GUID must belong to a node that is in the scene now.
  VantreNode& Node(const ks::wstring& guid) { return *sg->FindNode(guid); }

  ks::testing::ScratchFolder scratch_;
  ks::wstring frame, left, right;
};

// --- entries and the entry list -------------------------------------------------

TEST_F(StatusTest, EntryRecordsHaveTheirLayout) {
  // Entries take their root as a shared pointer, and through it they find the node when they
  // capture.
  auto root = std::make_shared<TreeRoot>(sg->root());
  VantreNodeStatus plain(root, Node(frame).guid(), nullptr);
  plain.Capture();
  std::vector<uint8_t> bytes;
  plain.WriteRecord(bytes);
  // Tag, GUID, shown byte and two identity matrix records (u16 1 each).
  ASSERT_EQ(bytes.size(), 22u);
  // Tag 9 marks a plain node entry; the instance entry further down has tag 11.
  EXPECT_EQ(bytes[0], 9);
  EXPECT_EQ(std::memcmp(&bytes[1], &Node(frame).guid(), 16), 0);
  EXPECT_EQ(bytes[17], 1);
  // Low bytes of the two 16-bit matrix kinds, at 18 for the transform and 20 for the explode. Kind
  // 1 is an identity and has no numbers after it.
  EXPECT_EQ(bytes[18], 1);
  EXPECT_EQ(bytes[20], 1);

  // The move makes the transform something other than identity, which forces the long matrix
  // record.
  Move(left, 2);
  VantrePartInstanceStatus instance(root, Node(left).guid(), nullptr);
  instance.Capture();
  bytes.clear();
  instance.WriteRecord(bytes);
  // After tag, GUID and shown byte come the moved transform (2 bytes of kind and 16 doubles, 130
  // in all), the identity explode (2), a 4-byte look count and 30 bytes for each of the 3
  // polylines: 244 in total.
  ASSERT_EQ(bytes.size(), 1 + 16 + 1 + 130 + 2 + 4 + 3 * 30u);
  EXPECT_EQ(bytes[0], 11);
  EXPECT_EQ(bytes[18], 2);
  // The look count starts at 1 + 16 + 1 + 130 + 2 = 150.
  EXPECT_EQ(bytes[150], 3);

  VantrePartInstanceStatus back(root);
  // ReadRecord starts behind the tag, since the tag has to be read first to know which entry class
  // to create.
  const uint8_t* p = bytes.data() + 1;
  ASSERT_TRUE(back.ReadRecord(p, bytes.data() + bytes.size()));
  // The reader moves p to the end of its record. A list is read entry after entry, so stopping a
  // byte early or late would spoil the next one.
  EXPECT_EQ(p, bytes.data() + bytes.size());
  EXPECT_TRUE(back.IsEqual(instance));
  EXPECT_TRUE(back.guid() == instance.guid());

  VantreStatus empty(root);
  bytes.clear();
  empty.Write(bytes);
  // An empty list is still five bytes long: tag 22 and a 32-bit count of zero.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{22, 0, 0, 0, 0}));
}

TEST_F(StatusTest, EntryInterpolationSwitchesVisibilityPast08AndKeepsEqualTransforms) {
  auto root = std::make_shared<TreeRoot>(sg->root());
  const GUID guid = Node(right).guid();
  Move(right, 1);
  // A rotation gives the matrix entries that do not survive being taken apart and rebuilt exactly,
  // so the bitwise check below has something to catch.
  Node(right).ApplyStep(VantreNode::Slot::kTransform, [](VantreMatrix& m) { m.RotateZ(0.3); });
  VantrePartInstanceStatus shown(root, guid, nullptr), hidden(root, guid, nullptr);
  // Both entries belong to the same node, and Capture reads it as it is at that moment. So this
  // one must run before the hiding and the explode, and the other after them.
  shown.Capture();
  Hide(right);
  Explode(right, 4);
  hidden.Capture();
  ASSERT_EQ(shown.visible(), 1);
  ASSERT_EQ(hidden.visible(), 0);

  VantrePartInstanceStatus mid(root, guid, nullptr);
  // At 0.8 the entry is still shown and at 0.81 it is hidden, so the switch comes strictly after
  // 0.8.
  mid.Interpolate(shown, hidden, 0.8f);
  EXPECT_EQ(mid.visible(), 1);
  // Equal transforms come through bit for bit; the explode moved halfway.
  EXPECT_EQ(std::memcmp(mid.transform().m(), shown.transform().m(), 16 * sizeof(double)), 0);
  // The explode goes from z 0 to 4, and 0.8 of that is 3.2. The tolerance is there because 0.8f is
  // not exactly 0.8.
  EXPECT_NEAR(mid.explodeTransform().m()[14], 3.2, 1e-6);
  mid.Interpolate(shown, hidden, 0.81f);
  EXPECT_EQ(mid.visible(), 0);
  ASSERT_EQ(mid.appearances().size(), 1u);

  // Entries of different nodes leave the target unchanged.
  VantrePartInstanceStatus other(root, Node(left).guid(), nullptr);
  other.Capture();
  mid.Interpolate(shown, other, 0.5f);
  // Both sources are visible here, so an interpolation that went ahead would have set 1. The 0 is
  // left over from the call before.
  EXPECT_EQ(mid.visible(), 0);
}

TEST_F(StatusTest, RemapGuidFollowsTheMapAndFindsTheRenamedNode) {
  auto root = std::make_shared<TreeRoot>(sg->root());
  // No node of the scene has this GUID, so the entry has nothing to capture until it is remapped.
  VantreNodeStatus entry(root, G(7), nullptr);
  Move(frame, 5);
  // The key is the text of G(1), not of G(7), so the entry keeps its GUID.
  entry.RemapGuid({{u"{01010101-0101-0101-0101-010101010101}", Node(frame).guidText()}});
  EXPECT_TRUE(entry.guid() == G(7));
  entry.RemapGuid({{ks::FormatGuid(G(7)), Node(frame).guidText()}});
  EXPECT_TRUE(entry.guid() == Node(frame).guid());
  entry.Capture();
  // The capture looks up the new GUID and reads the frame's x, which shows that the remapped entry
  // works on the renamed node.
  EXPECT_EQ(entry.transform().m()[12], 5);
}

// Entries as (GUID byte, translation x): the x tells entries of one GUID apart.
using Listing = std::vector<std::pair<uint8_t, double>>;

// A status body of plain entries.
std::vector<uint8_t> Body(const Listing& entries) {
  // Starts with the list tag 22, to be followed by the count in four bytes and then the entries.
  std::vector<uint8_t> body{22};
  const auto count = static_cast<uint32_t>(entries.size());
  body.insert(body.end(), reinterpret_cast<const uint8_t*>(&count), reinterpret_cast<const uint8_t*>(&count) + 4);
  // Each record is laid out as a plain entry: tag 9, GUID, shown byte 1, a transform that moves by
  // x, and an identity explode. Records of different length are fine, as the matrix kind tells the
  // reader how far to go.
  for (auto [g, x] : entries) {
    const GUID guid = G(g);
    std::vector<uint8_t> record(1 + sizeof(GUID));
    record[0] = 9;
    std::memcpy(record.data() + 1, &guid, sizeof(GUID));
    record.push_back(1);
    VantreMatrix m;
    m.Translate(x, 0, 0);
    m.WriteRecord(record);
    VantreMatrix().WriteRecord(record);
    body.insert(body.end(), record.begin(), record.end());
  }
  return body;
}

// Turns the entries back into pairs in list order. The first GUID byte is enough because G fills
// all bytes alike.
Listing Listed(const VantreStatus& status) {
  Listing out;
  for (const auto& e : status.entries())
    out.emplace_back(reinterpret_cast<const uint8_t&>(e->guid()), e->transform().m()[12]);
  return out;
}

// Read starts behind the list tag, hence the + 1. The GUIDs from G match no node in the scene, and
// the entries are still listed.
VantreStatus Parsed(const std::shared_ptr<VantreStatusRoot>& root, const Listing& entries) {
  VantreStatus status(root);
  const std::vector<uint8_t> body = Body(entries);
  const uint8_t* p = body.data() + 1;
  EXPECT_TRUE(status.Read(p, body.data() + body.size()));
  return status;
}

TEST_F(StatusTest, ListFindRemoveAndAlign) {
  auto root = std::make_shared<TreeRoot>(sg->root());

  // Two entries share GUID 1, told apart by x = 10 and x = 30. Find answers the first, and Remove
  // takes out that one alone, leaving x = 30 behind.
  VantreStatus twice = Parsed(root, {{1, 10}, {2, 20}, {1, 30}});
  EXPECT_EQ(twice.Find(G(1))->transform().m()[12], 10);
  twice.Remove(G(1));
  EXPECT_EQ(Listed(twice), (Listing{{2, 20}, {1, 30}}));
  twice.Remove(G(9));
  EXPECT_EQ(twice.entries().size(), 2u);
  EXPECT_EQ(twice.Find(G(9)), nullptr);

  // The reference entries have x = 0 throughout, so the x values in the expected lists prove that
  // AlignTo reorders its own entries and copies nothing from the reference.
  struct Case {
    const char* what;
    Listing mine, reference, expected;
  };
  const Case cases[] = {
      {"reversed", {{1, 1}, {2, 2}, {3, 3}}, {{3, 0}, {2, 0}, {1, 0}}, {{3, 3}, {2, 2}, {1, 1}}},
      {"extra entries keep their order last",
       {{1, 1}, {4, 4}, {2, 2}, {5, 5}},
       {{2, 0}, {1, 0}},
       {{2, 2}, {1, 1}, {4, 4}, {5, 5}}},
      {"reference names more", {{2, 2}, {1, 1}}, {{1, 0}, {3, 0}, {2, 0}}, {{1, 1}, {2, 2}}},
      {"shared GUID taken once each", {{1, 1}, {2, 2}, {1, 3}}, {{1, 0}, {1, 0}, {2, 0}}, {{1, 1}, {1, 3}, {2, 2}}},
      {"shared GUID named once", {{1, 1}, {1, 3}}, {{1, 0}}, {{1, 1}, {1, 3}}},
      {"empty reference", {{1, 1}, {2, 2}}, {}, {{1, 1}, {2, 2}}},
  };
  // In the row where the reference names GUID 1 twice, the first mention takes x = 1 and the
  // second x = 3, before GUID 2. Named once, it takes x = 1, and x = 3 follows as an extra entry.
  for (const Case& c : cases) {
    VantreStatus mine = Parsed(root, c.mine);
    mine.AlignTo(Parsed(root, c.reference));
    EXPECT_EQ(Listed(mine), c.expected) << c.what;
  }
}

TEST_F(StatusTest, ListInterpolationKeepsOnlyWhatChanges) {
  auto root = std::make_shared<TreeRoot>(sg->root());
  // Node 1 moves from 0 to 4, node 2 is the same in both and node 3 exists in a alone. Halfway,
  // just node 1 at x = 2 remains.
  VantreStatus a = Parsed(root, {{1, 0}, {2, 2}, {3, 0}});
  VantreStatus b = Parsed(root, {{1, 4}, {2, 2}});
  VantreStatus mid(root);
  ASSERT_TRUE(mid.Interpolate(a, b, 0.5f));
  EXPECT_EQ(Listed(mid), (Listing{{1, 2}}));
  // The target still holds an entry from the call before. Interpolating a status with itself must
  // clear that and leave an empty list.
  ASSERT_TRUE(mid.Interpolate(a, a, 0.5f));
  EXPECT_TRUE(mid.entries().empty());

  // The same GUID under another top node: statuses over different roots do not interpolate, and
  // the call says so with false.
  VantreStatus elsewhere = Parsed(std::make_shared<TreeRoot>(Node(frame)), {{1, 4}});
  EXPECT_FALSE(mid.Interpolate(a, elsewhere, 0.5f));
}

// --- captured statuses through the scene -----------------------------------------

TEST_F(StatusTest, IdsGrowAndAreNotReused) {
  // The test counts on from the first id instead of assuming its value.
  const int first = Capture(u"0");
  ASSERT_GT(first, 0);
  EXPECT_TRUE(Delete(first));
  EXPECT_FALSE(Delete(first));
  EXPECT_FALSE(Apply(first));
  // The deleted id is not handed out again, so a caller that still keeps it cannot reach someone
  // else's status.
  EXPECT_EQ(Capture(frame), first + 1);
  EXPECT_EQ(Capture(kMissing), -1);
  EXPECT_EQ(Capture(u""), -1);
  // The two failed captures used up no id, so the next one is first + 2.
  EXPECT_EQ(Capture(u"0"), first + 2);
}

TEST_F(StatusTest, ApplyPutsTransformsAndLooksBack) {
  // Moved before the capture, so the status has to bring back a real transform here and the
  // absence of one at the other nodes.
  Move(frame, 1);
  SetExternal(left, 2, 0x112233);
  const int id = Capture(u"0");
  Move(frame, 5);
  Move(left, 3);
  Explode(right, 2);
  SetExternal(left, 2, 0x445566);
  Hide(right);
  ASSERT_TRUE(Apply(id));
  EXPECT_EQ(X(frame), 1);
  EXPECT_EQ(X(left), 0);
  // Left and right had no such transforms at the capture. Applying removes the ones made since,
  // instead of leaving identity matrices behind.
  EXPECT_EQ(Node(left).transform(), nullptr);
  EXPECT_EQ(Node(right).explodeTransform(), nullptr);
  EXPECT_EQ(External(left, 2), 0x112233u);
  EXPECT_TRUE(Shown(right, 1));
}

TEST_F(StatusTest, HiddenElementsStayHiddenAndShownOnesShown) {
  int err = 0;
  // Takes the bit from element 2 alone, so left is partly hidden: its elements 1 and 3 still show.
  sg->RemoveEntityRenderMode(ks::Bstr(left), 2, kShownMode, &err);
  const int id = Capture(u"0");
  // Hiding the frame hides what is below it, so the apply has to bring back some elements and
  // leave element 2 hidden.
  Hide(frame);
  ASSERT_TRUE(Apply(id));
  EXPECT_TRUE(Shown(left, 1));
  EXPECT_FALSE(Shown(left, 2));
  EXPECT_TRUE(Shown(right, 1));

  // Between two states that differ only in the frame's place, the frame's
  // entry (partly hidden subtree) must not hide what shows.
  const int before = Capture(frame);
  Move(frame, 2);
  const int after = Capture(frame);
  // The frame moves from 0 to 2, so halfway it stands at 1, while the visibility of the elements
  // stays as captured.
  ASSERT_TRUE(ApplyBetween(before, after, 0.5f));
  EXPECT_EQ(X(frame), 1);
  EXPECT_TRUE(Shown(left, 1));
  EXPECT_FALSE(Shown(left, 2));
  EXPECT_TRUE(Shown(right, 1));
}

TEST_F(StatusTest, SubtreeStatusLeavesTheRestAndSurvivesRemovals) {
  const ks::wstring outside = Assembly(u"0");
  // Captures from the frame down. The other assembly hangs beside it and is no part of the status,
  // so its move to 4 stays.
  const int id = Capture(frame);
  Move(outside, 4);
  Move(frame, 4);
  Move(right, 4);
  ASSERT_TRUE(Apply(id));
  EXPECT_EQ(X(outside), 4);
  EXPECT_EQ(X(frame), 0);
  EXPECT_EQ(X(right), 0);

  // Entries of removed nodes do nothing (their pointers are not kept).
  Move(left, 4);
  ASSERT_EQ(Remove(right), 1);
  // The status still has an entry for the removed node. It is passed over, the remaining nodes are
  // restored, and the call reports success.
  ASSERT_TRUE(Apply(id));
  EXPECT_EQ(X(left), 0);
  ASSERT_EQ(Remove(frame), 1);
  // Even the node that was captured may be gone: nothing is left to restore, and the result is
  // still true.
  EXPECT_TRUE(Apply(id));
  EXPECT_EQ(X(outside), 4);

  // Resetting the scene drops its statuses, so the id becomes unknown.
  sg->ResetSceneGraph();
  EXPECT_FALSE(Apply(id));
}

TEST_F(StatusTest, InterpolatedApplyRunsFromInitialToFinal) {
  const int a = Capture(u"0");
  Move(frame, 10);
  SetExternal(right, 1, 0x0000C8);
  const int b = Capture(u"0");
  ASSERT_TRUE(ApplyBetween(a, b, 0));
  EXPECT_EQ(X(frame), 0);
  // The colour the element had before SetExternal, as stored in status a.
  EXPECT_EQ(External(right, 1), 0xD7D700u);
  ASSERT_TRUE(ApplyBetween(a, b, 1));
  EXPECT_EQ(X(frame), 10);
  EXPECT_EQ(External(right, 1), 0x0000C8u);
  // A quarter of the way from 0 to 10.
  ASSERT_TRUE(ApplyBetween(a, b, 0.25f));
  EXPECT_NEAR(X(frame), 2.5, 1e-9);
  // Both ids have to exist. The two calls try an unknown one in either place.
  EXPECT_FALSE(ApplyBetween(a, 999999, 0.5f));
  EXPECT_FALSE(ApplyBetween(999999, b, 0.5f));
}

// --- captured-status files -----------------------------------------------------

TEST_F(StatusTest, SavedStatusLoadsBackAndApplies) {
  Move(left, 3);
  SetExternal(left, 3, 0x102030);
  const int id = Capture(u"0");
  const std::string path = Path("a.sts");
  ASSERT_TRUE(Save(path, id));
  const std::string bytes = Bytes(path);
  // Eight header characters and then the list tag, 22 or hex 16. The length is given as 9 so that
  // tag and header are compared together.
  EXPECT_EQ(bytes.substr(0, 9), std::string("SSG00945\x16", 9));

  // Changes what was saved, so the values seen after Apply can come from the file alone.
  Move(left, 7);
  SetExternal(left, 3, 0x405060);
  const int loaded = Load(path);
  // Loaded statuses draw their ids from the same counter as captured ones.
  ASSERT_EQ(loaded, id + 1);
  ASSERT_TRUE(Apply(loaded));
  EXPECT_EQ(X(left), 3);
  EXPECT_EQ(External(left, 3), 0x102030u);

  // Saving what was loaded writes the same bytes again.
  const std::string again = Path("b.sts");
  ASSERT_TRUE(Save(again, loaded));
  EXPECT_EQ(Bytes(again), bytes);
}

TEST_F(StatusTest, SaveFailuresReportFalseAndLeaveNoFile) {
  const int id = Capture(u"0");
  const std::string path = Path("none.sts");
  EXPECT_FALSE(Save(path, id + 1000));
  EXPECT_FALSE(std::filesystem::exists(path));
  // Path creates nothing, so the folder does not exist and the file cannot be opened for writing.
  const std::string folder = Path("no-folder") + "/x.sts";
  EXPECT_FALSE(Save(folder, id));
  EXPECT_FALSE(std::filesystem::exists(folder));
  VARIANT_BOOL ok = static_cast<VARIANT_BOOL>(42);
  // A null file name is refused through the flag.
  sg->SaveStatusOnFile(nullptr, id, &ok);
  EXPECT_EQ(ok, VARIANT_FALSE);
  sg->SaveStatusBinary(ks::Bstr(ks::ToUtf16(folder)), &ok);
  EXPECT_EQ(ok, VARIANT_FALSE);
}

TEST_F(StatusTest, HeaderLettersAreCheckedAndDigitsSkipped) {
  const int id = Capture(u"0");
  const std::string path = Path("h.sts");
  ASSERT_TRUE(Save(path, id));
  // Everything behind the 8 header bytes, so the rows below change nothing but the header.
  const std::string body = Bytes(path).substr(8);
  struct Case {
    const char* header;
    bool loads;
  } cases[] = {{"SSG00945", true}, {"SSGabcde", true}, {"SSG\0\0\0\0\0", true}, {"SSF00945", false},
               {"ssg00945", false}, {"QVM00945", false}};
  // The first three letters must be SSG in capitals, and the other five characters may be
  // anything, even zero bytes.
  for (const Case& c : cases) {
    // The length is passed because one header contains zero bytes, where a plain C string would
    // end after SSG.
    Put(path, std::string(c.header, 8) + body);
    EXPECT_EQ(Load(path) != -7, c.loads) << c.header;
  }
  EXPECT_EQ(Load(Path("missing.sts")), -7);
}

TEST_F(StatusTest, DamagedFilesAddNothing) {
  Move(left, 1);
  const int id = Capture(u"0");
  const std::string path = Path("t.sts");
  ASSERT_TRUE(Save(path, id));
  const std::string good = Bytes(path);
  // Entries: root and frame (tag 9, identity matrices, 22 bytes each), then
  // left (moved) and right.
  const size_t firstEntry = 13, leftEntry = firstEntry + 2 * 22;
  // Keeps left's entry up to the end of its two matrices and then claims 4294967295 looks, with 60
  // bytes behind it, room for two. The reader has to weigh the count against the data that is
  // left.
  std::string hugeCount = good.substr(0, leftEntry + 1 + 16 + 1 + 130 + 2);
  hugeCount += std::string("\xff\xff\xff\xff", 4) + std::string(60, '\0');
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"header only", good.substr(0, 8)},
      {"no count", good.substr(0, 9)},
      {"short count", good.substr(0, 11)},
      {"count without entries", good.substr(0, firstEntry)},
      {"inside a GUID", good.substr(0, firstEntry + 8)},
      {"inside a matrix", good.substr(0, leftEntry + 1 + 17 + 60)},
      {"inside the looks", good.substr(0, good.size() - 20)},
      {"last byte missing", good.substr(0, good.size() - 1)},
      {"look count beyond the data", hugeCount},
  };
  // The cuts fall in each stage of the format: header, tag, count, GUID, matrix and looks. A
  // status is added whole or not at all, so even one missing byte at the end rejects the file.
  for (const Case& c : cases) {
    Put(path, c.bytes);
    EXPECT_EQ(Load(path), -7) << c.what;
  }
  // No id went to a failed load.
  EXPECT_EQ(Capture(u"0"), id + 1);
}

TEST_F(StatusTest, LoadedStatusFollowsTheTreeOrder) {
  // A file whose entries run in reverse pre-order.
  auto root = std::make_shared<TreeRoot>(sg->root());
  VantreStatus capture(root);
  // Fills the list from the tree, giving the four entries root, frame, left and right in that
  // order.
  capture.Recapture();
  ASSERT_EQ(capture.entries().size(), 4u);
  // Header, list tag and a count of 4 written low byte first. The lengths are given because the
  // count contains zero bytes.
  std::string reversed = std::string("SSG00945\x16", 9) + std::string("\x04\0\0\0", 4);
  for (auto it = capture.entries().rbegin(); it != capture.entries().rend(); ++it) {
    std::vector<uint8_t> record;
    (*it)->WriteRecord(record);
    reversed.append(record.begin(), record.end());
  }
  // The bytes that the scene should write once the entries are back in tree order.
  std::vector<uint8_t> inOrder;
  capture.Write(inOrder);

  const std::string path = Path("r.sts");
  Put(path, reversed);
  const int loaded = Load(path);
  ASSERT_NE(loaded, -7);
  ASSERT_TRUE(Save(path, loaded));
  // Write leaves out the 8-character header, which belongs to the file, so it is added here. Equal
  // bytes mean that the load sorted the entries by the tree and changed nothing within them.
  EXPECT_EQ(Bytes(path), std::string("SSG00945") + std::string(inOrder.begin(), inOrder.end()));
}

TEST_F(StatusTest, LoadFromStorageReadsTheNamedStream) {
  Move(right, 6);
  const int id = Capture(u"0");
  const std::string path = Path("s.sts");
  ASSERT_TRUE(Save(path, id));
  const std::string bytes = Bytes(path);
  Move(right, 1);

  ks::ComPtr<IStorage> storage;
  // A storage in memory is enough, since the scene sees just the IStorage interface.
  ASSERT_EQ(ks::CreateMemoryStorage(storage.Put()), S_OK);
  ks::ComPtr<IStream> stream;
  ASSERT_EQ(storage->CreateStream(u"View1", STGM_CREATE | STGM_READWRITE, 0, 0, stream.Put()), S_OK);
  ASSERT_EQ(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr), S_OK);
  // Lets go of the stream before the scene opens it by name.
  stream.Reset();

  VARIANT_BOOL ok = static_cast<VARIANT_BOOL>(42);
  int loaded = -7;
  sg->LoadStatusFromStorage(storage.Get(), ks::Bstr(u"View1"), &loaded, &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  ASSERT_TRUE(Apply(loaded));
  EXPECT_EQ(X(right), 6);

  // Stays at -7 through both failures, a stream that is not there and a null storage: a failed
  // load writes the flag but no id.
  int untouched = -7;
  sg->LoadStatusFromStorage(storage.Get(), ks::Bstr(u"Other"), &untouched, &ok);
  EXPECT_EQ(ok, VARIANT_FALSE);
  sg->LoadStatusFromStorage(nullptr, ks::Bstr(u"View1"), &untouched, &ok);
  EXPECT_EQ(ok, VARIANT_FALSE);
  EXPECT_EQ(untouched, -7);
}

// --- binary statuses -------------------------------------------------------------

TEST_F(StatusTest, BinaryStatusPutsTheTreeBack) {
  Move(frame, 2);
  Explode(left, 3);
  SetExternal(right, 1, 0x0A0BCC);
  const std::string path = Path("tree.ssb");
  ASSERT_TRUE(SaveBinary(*sg, path));
  const std::string bytes = Bytes(path);
  EXPECT_EQ(bytes.substr(0, 8), "SSG00945");
  // The binary form closes with a tag of 6. Its absence is how the reader can tell a file that was
  // cut off at the end.
  EXPECT_EQ(bytes.back(), 6);

  // The tree changes after the save: one node is added, one removed and others are moved. Loading
  // restores the nodes that the file and the tree share.
  const ks::wstring added = Instance(frame);
  Move(added, 9);
  Move(frame, 5);
  Explode(left, 1);
  SetExternal(right, 1, 0x445566);
  ASSERT_EQ(Remove(left), 1);
  ASSERT_TRUE(LoadBinary(*sg, path));
  EXPECT_EQ(X(frame), 2);
  EXPECT_EQ(External(right, 1), 0x0A0BCCu);
  // The added node is unknown to the file and keeps its place, and the removed one is not created
  // again.
  EXPECT_EQ(X(added), 9);
}

TEST_F(StatusTest, BinaryStatusOfAnotherSceneChangesOnlyMatchingGuids) {
  Move(frame, 2);
  const std::string path = Path("other.ssb");
  ASSERT_TRUE(SaveBinary(*sg, path));

  ks::ComPtr<CSceneGraph3> other = ks::MakeComObject<CSceneGraph3>();
  ks::Bstr stranger;
  int err = 0;
  other->CreateAssembly(ks::Bstr(u"0"), stranger.Out(), &err);
  other->Translate(stranger, 7, 0, 0, &err);
  // The other scene's root shares no GUID with this one's.
  EXPECT_TRUE(LoadBinary(*other, path));
  double m[16];
  other->GetTransform(stranger, m, &err);
  EXPECT_EQ(m[12], 7);
}

TEST_F(StatusTest, DamagedBinaryStatusKeepsWhatWasApplied) {
  Move(frame, 2);
  Move(left, 3);
  Move(right, 4);
  const std::string path = Path("cut.ssb");
  ASSERT_TRUE(SaveBinary(*sg, path));
  const std::string good = Bytes(path);
  // root (8 + 1 + 16 + 2 + 2), frame (1 + 16 + 130 + 2), then left.
  const size_t frameEnd = 8 + 21 + 149;
  // This format is applied while it is read, unlike the captured-status files. A cut after the
  // frame leaves the frame restored and left as it was, and the load returns false. A node changes
  // once its whole record has been read: the bad look count in left's record leaves left where it
  // stood.
  struct Case {
    const char* what;
    std::string bytes;
    bool frameRestored, leftRestored;
  } cases[] = {
      {"header only", good.substr(0, 8), false, false},
      {"too short for a header", good.substr(0, 5), false, false},
      {"inside the frame", good.substr(0, frameEnd - 10), false, false},
      {"after the frame", good.substr(0, frameEnd), true, false},
      {"unknown tag", good.substr(0, frameEnd) + "\x07", true, false},
      {"look count beyond the data",
       good.substr(0, frameEnd + 1 + 16 + 130 + 2) + std::string("\xff\xff\xff\x7f", 4) + std::string(40, '\0'),
       true, false},
      {"inside the last looks", good.substr(0, good.size() - 20), true, true},
      {"end tag missing", good.substr(0, good.size() - 1), true, true},
  };
  for (const Case& c : cases) {
    // Moves both nodes off their saved places before each load. Without this a node restored by
    // one case would already be at its saved value, and the next case could not tell whether it
    // had been restored.
    Move(frame, 1);
    Move(left, 1);
    // Read back after the moves, because the places depend on what the cases before this one
    // restored.
    const double frameBefore = X(frame), leftBefore = X(left);
    Put(path, c.bytes);
    EXPECT_FALSE(LoadBinary(*sg, path)) << c.what;
    EXPECT_EQ(X(frame), c.frameRestored ? 2 : frameBefore) << c.what;
    EXPECT_EQ(X(left), c.leftRestored ? 3 : leftBefore) << c.what;
  }
  // The failed loads leave the scene usable: the complete file still loads and puts left back at
  // 3.
  Put(path, good);
  EXPECT_TRUE(LoadBinary(*sg, path));
  EXPECT_EQ(X(left), 3);
}

}  // namespace
