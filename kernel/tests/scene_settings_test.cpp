// Node settings (section plane, tolerances, levels of detail, textures),
// the scene cross-section switch and the model-compare looks.
#include "kernel/tests/mesh_scene_fixture.h"
#include "platform/com/taskmem.h"
#include "testing/fake_unknown.h"
#include "viewer3d/ivel_vector_callback.h"

namespace {

// Answers one strip of one triangle for every reduction.
class FakeDecimator : public ks::testing::FakeUnknown<IKSDecimator> {
 public:
  // Accepts the mesh without looking at it, because Decimate2 below answers the same triangle
  // whatever was handed in.
  HRESULT STDMETHODCALLTYPE SetTriangleData(float*, ULONG, ULONG*, ULONG) override { return S_OK; }
  // The answer has 3 points of 3 floats, one normal and one strip of length 3. The six data values
  // are three pairs, 0 0, 1 0 and 2 0, pairing points 0 to 2 with index 0, the one normal there
  // is. Counts and arrays must stay in step: a fourth point would need a new pointCount, strip
  // length and data pair as well.
  HRESULT STDMETHODCALLTYPE Decimate2(int, float** points, ULONG* pointCount, float** normals, ULONG* stripCount,
                                      ULONG** lengths, ULONG** data) override {
    *points = Copy<float>({0, 0, 0, 1, 0, 0, 0, 1, 0});
    *pointCount = 3;
    *normals = Copy<float>({0, 0, 1});
    *stripCount = 1;
    *lengths = Copy<ULONG>({3});
    *data = Copy<ULONG>({0, 0, 1, 0, 2, 0});
    // Counts calls, not triangles, so a test can tell how many levels were asked for.
    ++reductions;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reset() override { return S_OK; }
  int reductions = 0;

 private:
  // Allocates with CoTaskMemAlloc because the arrays cross a COM interface and pass to the
  // receiver, who frees them with CoTaskMemFree. Memory from new or a static array would break
  // that contract.
  template <typename T>
  static T* Copy(std::initializer_list<T> values) {
    auto* p = static_cast<T*>(CoTaskMemAlloc(values.size() * sizeof(T)));
    std::copy(values.begin(), values.end(), p);
    return p;
  }
};

// A sheet of 2 x n triangles: enough for the part to build its levels.
std::vector<Triangle> Sheet(int n) {
  // Square i covers x from i to i + 1 and y from 0 to 1, cut along its diagonal into two triangles
  // of the same winding, so the sheet lies in z = 0 and faces one way. Sheet(1) is a unit square
  // of 2 triangles, Sheet(40) a strip of 80.
  std::vector<Triangle> out;
  for (int i = 0; i < n; ++i) {
    const float x = float(i);
    out.push_back({x, 0, 0, x + 1, 0, 0, x + 1, 1, 0});
    out.push_back({x, 0, 0, x + 1, 1, 0, x, 1, 0});
  }
  return out;
}

class SettingsTest : public MeshSceneTest {};

// The methods in the table return S_OK even when they fail and report the outcome through the int
// behind err. The table pins those codes, which differ by method: the same assembly is fine for
// setting a plane (1) but not for reading a tolerance (-1).
TEST_F(SettingsTest, ErrorCodesOfTheSettingMembers) {
  const ks::wstring assembly = Assembly(u"0");
  const ks::wstring instance = MeshInstance(Sheet(1), assembly);
  const ks::wstring empty = Instance(u"0");
  // Zeros serve as point and normal for the plane rows, and v is also the output of the tolerance
  // and angle rows.
  float v[3] = {};
  float n[3] = {};
  ks::Bstr name;
  struct Case {
    const char* what;
    // The lambdas capture the test's locals by reference, so the table must not outlive this test
    // body.
    std::function<HRESULT(int*)> call;
    int expected;
  };
  // Named variables keep the strings alive until the last row has run, since the lambdas use them
  // long after the table is built.
  const ks::Bstr missing(kMissing), a(assembly), i(instance), e(empty), texture(u"chrome.bmp");
  // Element 0 of a texture call addresses the whole node, so an assembly takes it, while a
  // numbered element needs a part that has it: 5 on an assembly and 1 on an instance without a
  // part both give -2. The last row pairs a missing node with no decimator and expects 0, not -1,
  // so the decimator is checked before the node is looked up.
  const Case cases[] = {
      {"plane, missing node", [&](int* err) { return sg->SetCrossSectionPlane(missing, v, n, err); }, -1},
      {"plane, assembly", [&](int* err) { return sg->SetCrossSectionPlane(a, v, n, err); }, 1},
      {"tolerance, assembly", [&](int* err) { return sg->GetPointTolerance(a, v, err); }, -1},
      {"tolerance, instance", [&](int* err) { return sg->GetPointTolerance(i, v, err); }, 1},
      {"angle, assembly", [&](int* err) { return sg->GetThresholdAngle(a, v, err); }, -1},
      {"angle, missing", [&](int* err) { return sg->GetThresholdAngle(missing, v, err); }, -1},
      {"printing", [&](int* err) { return sg->SetPrintingStatus(i, 1, err); }, 1},
      {"printing, missing", [&](int* err) { return sg->SetPrintingStatus(missing, 1, err); }, -1},
      {"acceleration", [&](int* err) { return sg->SetUseDisplayAcc(a, 1, err); }, 1},
      {"acceleration, missing", [&](int* err) { return sg->SetUseDisplayAcc(missing, 1, err); }, -1},
      {"texture 0 on an assembly", [&](int* err) { return sg->SetEnvtexture(a, 0, texture, err); }, 1},
      {"texture 5 on an assembly", [&](int* err) { return sg->SetEnvtexture(a, 5, texture, err); }, -2},
      {"texture, instance without part", [&](int* err) { return sg->SetEnvtexture(e, 1, texture, err); }, -2},
      {"texture, missing", [&](int* err) { return sg->SetEnvtexture(missing, 0, texture, err); }, -1},
      {"get texture of element 0", [&](int* err) { return sg->GetEnvtexture(i, 0, name.Out(), err); }, -1},
      {"get texture of element 2", [&](int* err) { return sg->GetEnvtexture(i, 2, name.Out(), err); }, -2},
      {"lods without decimator", [&](int* err) { return sg->ComputeLODs(missing, 2, 0, 0, 0, 0, 0, err); }, 0},
  };
  for (const Case& c : cases) {
    // 42 is none of the expected codes, so a call that forgets to write err fails its row.
    int err = 42;
    EXPECT_EQ(c.call(&err), S_OK) << c.what;
    EXPECT_EQ(err, c.expected) << c.what;
  }
}

// Sets the plane at the root and reads it at an instance below, which shows that the setter passes
// it down to the parts. A normal of (0, 0, 0) has no direction, and (1, 0, 0) takes its place
// while the point is kept as given.
TEST_F(SettingsTest, ThePlaneReachesThePartsAndAZeroNormalBecomesX) {
  const ks::wstring instance = MeshInstance(Sheet(1));
  const ks::wstring empty = Instance(u"0");
  float point[3] = {1, 2, 3}, normal[3] = {0, 0, 0};
  int err = 0;
  sg->SetCrossSectionPlane(ks::Bstr(u"0"), point, normal, &err);
  float pt[3] = {}, nm[3] = {};
  sg->GetCrossSectionPlane(ks::Bstr(instance), pt, nm, &err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(std::vector<float>(pt, pt + 3), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(std::vector<float>(nm, nm + 3), (std::vector<float>{1, 0, 0}));
  sg->GetCrossSectionPlane(ks::Bstr(empty), pt, nm, &err);  // no part: no plane of its own
  // Having no part is not an error for the getter: it reports 1 and writes the default plane. The
  // arrays still held 1, 2, 3 from the read before, so the zeros prove that they were written.
  EXPECT_EQ(err, 1);
  EXPECT_EQ(std::vector<float>(pt, pt + 3), (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(std::vector<float>(nm, nm + 3), (std::vector<float>{1, 0, 0}));
}

TEST_F(SettingsTest, AnAssemblyAndTheRootAnswerTheirFirstPartsPlane) {
  // Created before the assembly, so a search from the root meets this instance first and has to go
  // past it to reach a part.
  const ks::wstring empty = Instance(u"0");
  const ks::wstring assembly = Assembly(u"0");
  const ks::wstring inner = MeshInstance(Sheet(1), assembly);
  // Returns point and normal as one vector of six. The nines make outputs that the getter left
  // alone stand out from a real plane or the default one.
  const auto plane = [&](const ks::wstring& node) {
    float pt[3] = {9, 9, 9}, nm[3] = {9, 9, 9};
    int err = 0;
    sg->GetCrossSectionPlane(ks::Bstr(node), pt, nm, &err);
    EXPECT_EQ(err, 1);
    return std::vector<float>{pt[0], pt[1], pt[2], nm[0], nm[1], nm[2]};
  };
  float point[3] = {0.25f, 0.5f, 0}, normal[3] = {0, 0, 1};
  int err = 0;
  // Set on the inner instance alone, so the answers of the assembly and the root can only come
  // from its part.
  sg->SetCrossSectionPlane(ks::Bstr(inner), point, normal, &err);
  const std::vector<float> set = {0.25f, 0.5f, 0, 0, 0, 1};
  EXPECT_EQ(plane(assembly), set);
  EXPECT_EQ(plane(u"0"), set) << "the instance without a part is passed by";
  // A plane outside the scene's box is moved to its centre by UpdateAll;
  // the root answers where the parts' planes went.
  float outside[3] = {5, 5, 5};
  sg->SetCrossSectionPlane(ks::Bstr(u"0"), outside, normal, &err);
  ASSERT_EQ(sg->UpdateAll(), S_OK);
  // Compares the root with the part instead of with a computed centre, so the test holds wherever
  // UpdateAll puts the plane. The next check rules out that both simply stayed at 5.
  EXPECT_EQ(plane(u"0"), plane(inner));
  EXPECT_NE(plane(u"0")[0], 5.0f);
  // The instance without a part still gives the default plane, although the root's plane was set
  // above it.
  EXPECT_EQ(plane(empty), (std::vector<float>{0, 0, 0, 1, 0, 0}));
}

// Follows a decimator through its life in the scene: taken and counted, used for building levels,
// released when another replaces it, and gone after a null. The 80 triangles of Sheet(40) give the
// part enough to reduce.
TEST_F(SettingsTest, LevelsOfDetailAreBuiltThroughTheDecimatorOnce) {
  const ks::wstring instance = MeshInstance(Sheet(40));
  FakeDecimator decimator;
  EXPECT_EQ(sg->SetDecimator(&decimator), S_OK);
  // The fake's count holds just what others have taken, so 1 is the scene's own reference.
  EXPECT_EQ(decimator.refs(), 1u);
  int err = 0;
  sg->ComputeLODs(ks::Bstr(u"0"), 2, 0, 0, 0, 0, 0, &err);
  EXPECT_EQ(err, 1);
  // Two levels asked for on one part make two Decimate2 calls and two stored levels, one call per
  // level.
  EXPECT_EQ(decimator.reductions, 2);
  EXPECT_EQ(PartOf(sg->FindNode(instance))->levels().size(), 2u);
  LONG available = 0;
  sg->LODsAvailable(&available);
  EXPECT_EQ(available, 1);
  sg->ComputeLODs(ks::Bstr(kMissing), 2, 0, 0, 0, 0, 0, &err);
  // With a decimator in place the missing node is noticed and gives -1. The same call without one
  // gives 0 in the error code table.
  EXPECT_EQ(err, -1);

  FakeDecimator second;
  sg->SetDecimator(&second);  // the first one is released
  EXPECT_EQ(decimator.refs(), 0u);
  // Null takes the decimator away. This matters beyond the check on refs: the fakes live on this
  // test's stack, and the scene of the fixture outlives them, so it must hold no pointer to them
  // at the end.
  EXPECT_EQ(sg->SetDecimator(nullptr), S_OK);
  EXPECT_EQ(second.refs(), 0u);
  sg->ComputeLODs(ks::Bstr(u"0"), 2, 0, 0, 0, 0, 0, &err);
  // The root exists and has a part, so 0 here comes from the lack of a decimator alone.
  EXPECT_EQ(err, 0);
}

TEST_F(SettingsTest, EnvironmentTexturesOfTheSubtreeAndOfOneElement) {
  const ks::wstring assembly = Assembly(u"0");
  const ks::wstring first = MeshInstance(Sheet(1), assembly);
  const ks::wstring second = MeshInstance(Sheet(1), assembly);
  // Reads element 1, which stands for the part of a one-sheet instance, and expects that the read
  // itself succeeds.
  const auto texture = [&](const ks::wstring& node) {
    ks::Bstr name;
    int err = 0;
    sg->GetEnvtexture(ks::Bstr(node), 1, name.Out(), &err);
    EXPECT_EQ(err, 1);
    return name.Str();
  };
  EXPECT_EQ(texture(first), u"KSDefault");
  int err = 0;
  // Element 0 on the assembly reaches the parts of both instances below it.
  sg->SetEnvtexture(ks::Bstr(assembly), 0, ks::Bstr(u"sky.bmp"), &err);
  EXPECT_EQ(texture(first), u"sky.bmp");
  EXPECT_EQ(texture(second), u"sky.bmp");
  // Naming an element changes that element alone. The other instance keeps the name it got through
  // the assembly, so the two parts do not share their setting.
  sg->SetEnvtexture(ks::Bstr(second), 1, ks::Bstr(u"steel.bmp"), &err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(texture(first), u"sky.bmp");
  EXPECT_EQ(texture(second), u"steel.bmp");
}

TEST_F(SettingsTest, TheSceneSectionSetsAndClearsItsBitsEverywhere) {
  const ks::wstring instance = MeshInstance(Sheet(1));
  // Masks the mode down to the two bits under test, so other render mode bits of a fresh part do
  // not matter.
  const auto bits = [&] {
    ULONG mode = 0;
    int err = 0;
    sg->GetEntityRenderMode(ks::Bstr(instance), 1, &mode, &err);
    return mode & 0x40040u;
  };
  VARIANT_BOOL on = VARIANT_TRUE;
  sg->EnableSceneCrossSection(VARIANT_TRUE);
  EXPECT_EQ(bits(), 0x40040u);
  sg->IsSceneCrossSectionEnabled(&on);
  EXPECT_EQ(on, VARIANT_TRUE);
  sg->EnableSceneCrossSection(VARIANT_BOOL(1));  // anything but -1 is off
  EXPECT_EQ(bits(), 0u);
  // The variable still holds VARIANT_TRUE from the read above, so VARIANT_FALSE shows that the
  // getter wrote it.
  sg->IsSceneCrossSectionEnabled(&on);
  EXPECT_EQ(on, VARIANT_FALSE);
}

// Keeps every polyline it is handed as its points and style.
class RecordingPrintSink : public ks::testing::FakeUnknown<IVel_VectorCallback> {
 public:
  // The style is kept next to the points because one polyline of the scene can arrive as several
  // lines of different style.
  struct Line {
    std::vector<double> points;
    int style;
    bool operator==(const Line&) const = default;
  };
  // Copies 3 * count doubles into its own vector, so the record stays valid whatever the caller
  // does with its buffer afterwards. Colour and width are checked here for every line, which lets
  // the tests compare points and style alone: three zeros and width 1 are expected throughout.
  HRESULT STDMETHODCALLTYPE AddPolyline(int count, const double* points, const double* colour, int style,
                                        int width) override {
    EXPECT_EQ(std::vector<double>(colour, colour + 3), std::vector<double>(3, 0.0));
    EXPECT_EQ(width, 1);
    lines.push_back({std::vector<double>(points, points + 3 * count), style});
    return S_OK;
  }
  // Text and scale are refused. The scans in these tests still report success with such a sink, so
  // polylines do not depend on either.
  HRESULT STDMETHODCALLTYPE AddText(const WCHAR*, const WCHAR*, int, const double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetScale(float) override { return E_NOTIMPL; }
  std::vector<Line> lines;
};

class ScanGraphicDataTest : public MeshSceneTest {
 protected:
  // A polyline through (i, 0, 0), point i carrying codes[i], in a part of
  // a new instance under parent.
  ks::wstring LineInstance(const std::vector<int>& codes, const ks::wstring& parent = u"0") {
    // Builds the line through the scene's own calls. The part has to exist before BeginPolyLine,
    // and the part number ties the later calls together. Callers get the instance's GUID, since
    // ScanGraphicData works on nodes.
    const ks::wstring instance = Instance(parent);
    int err = 0, part = 0, element = 0;
    sg->CreatePart(ks::Bstr(instance), &part, &err);
    sg->BeginPolyLine(part, &err);
    for (size_t i = 0; i < codes.size(); ++i) {
      // The code goes in before the point it belongs to. Swapping the two calls would shift all
      // codes by one point.
      sg->SetPolyLineStipple(part, codes[i], &err);
      float p[3] = {float(i), 0, 0};
      sg->AddPolyLinePoint(part, p, &err);
    }
    sg->EndPolyLine(part, &element, &err);
    return instance;
  }
  // The points (i, 0, 0) of the indices, shifted by dx.
  static std::vector<double> Along(std::initializer_list<int> indices, double dx = 0) {
    // Gives flat xyz triples as the sink receives them: Along({2, 3}) is 2 0 0 3 0 0, and
    // Along({0, 1}, 15) is 15 0 0 16 0 0.
    std::vector<double> out;
    for (int i : indices) out.insert(out.end(), {i + dx, 0.0, 0.0});
    return out;
  }
};

// The segment from point i - 1 to point i takes the code of point i. With {0, 11, 11, 0} the
// segments carry 11, 11 and 0, so the line over points 0 to 2 has style 11 and the one over 2 and
// 3 has style 0. The new line starts at the point where the old one ended, so the drawing has no
// gap.
TEST_F(ScanGraphicDataTest, RunsOfOneCodeBecomeOneSinkLineEach) {
  using Line = RecordingPrintSink::Line;
  struct Case {
    std::vector<int> codes;
    std::vector<Line> lines;
  };
  const Case cases[] = {
      {{0, 0, 0}, {{Along({0, 1, 2}), 0}}},
      // The change before point 1 flushes a run of point 0 alone.
      {{0, 11, 11, 0}, {{Along({0}), 11}, {Along({0, 1, 2}), 11}, {Along({2, 3}), 0}}},
      // A hidden segment after a change of code is skipped, not its run.
      {{0, 0, 2, 2, 0}, {{Along({0, 1}), 0}, {Along({2, 3}), 2}, {Along({3, 4}), 0}}},
      // A hidden last segment ends the export without a further line.
      {{0, 0, 15}, {{Along({0, 1}), 0}}},
  };
  for (const Case& c : cases) {
    // Each case adds another instance to the same scene. Scanning from that instance keeps the
    // earlier lines out of the sink.
    const ks::wstring instance = LineInstance(c.codes);
    RecordingPrintSink sink;
    int err = 0;
    EXPECT_EQ(sg->ScanGraphicData(ks::Bstr(instance), 7, &sink, &err), S_OK);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(sink.lines, c.lines) << c.codes.size() << " points";
    // Whatever references the scan took on the sink are given back by the time it returns.
    EXPECT_EQ(sink.refs(), 0u);
  }
}

// The two moves add up to x = 10 + 5 = 15 for the inner line. Starting the scan at the inner node
// must not lose the assembly's share, which would leave 5.
TEST_F(ScanGraphicDataTest, LinesArriveInSceneCoordinatesFromTheNodeDown) {
  const ks::wstring assembly = Assembly(u"0");
  const ks::wstring inside = LineInstance({0, 0}, assembly);
  const ks::wstring outside = LineInstance({0, 0});
  int err = 0;
  sg->Translate(ks::Bstr(assembly), 10, 0, 0, &err);
  sg->Translate(ks::Bstr(inside), 5, 0, 0, &err);
  // Elements 12 to 14 of the matrix hold the translation, so this explode moves by 100 in x. Were
  // it applied, the line would start at 115 instead of 15.
  double explode[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 100, 0, 0, 1};
  sg->SetExplodeTransform(ks::Bstr(inside), explode, &err);

  RecordingPrintSink sink;
  sg->ScanGraphicData(ks::Bstr(inside), 0, &sink, &err);  // the assembly's move counts, the explode not
  ASSERT_EQ(sink.lines.size(), 1u);
  EXPECT_EQ(sink.lines[0].points, Along({0, 1}, 15));
  sink.lines.clear();
  sg->ScanGraphicData(ks::Bstr(u"0"), 0, &sink, &err);
  EXPECT_EQ(err, 1);
  // From the root both lines arrive, the one in the assembly and the one beside it.
  EXPECT_EQ(sink.lines.size(), 2u);
}

TEST_F(ScanGraphicDataTest, NoSinkOrNoNodeIsMinusOne) {
  const ks::wstring instance = LineInstance({0, 0});
  RecordingPrintSink sink;
  // A live COM object that does not offer the sink interface, so the failure comes from the
  // interface query and not from a null pointer.
  FakeDecimator notASink;
  struct Case {
    const char* what;
    BSTR node;
    IUnknown* target;
  };
  // The cases hold bare BSTR values, so these owners must live as long as the loop.
  const ks::Bstr missing(kMissing), present(instance);
  for (const Case& c : {Case{"missing node", missing, &sink}, Case{"null target", present, nullptr},
                        Case{"no sink interface", present, &notASink}}) {
    int err = 42;
    EXPECT_EQ(sg->ScanGraphicData(c.node, 0, c.target, &err), S_OK) << c.what;
    EXPECT_EQ(err, -1) << c.what;
  }
  EXPECT_TRUE(sink.lines.empty());
  // A scan that fails must also return what it took: neither object may be left with a reference.
  EXPECT_EQ(sink.refs(), 0u);
  EXPECT_EQ(notASink.refs(), 0u);
}

class CompareTest : public MeshSceneTest {
 protected:
  // The part of an entity's appearance that the compare calls change. The defaulted comparison
  // lets whole looks be checked before and after.
  struct Look {
    ULONG external, internal, edges, mode;
    float transparency;
    bool operator==(const Look&) const = default;
  };
  // Reads element 1 of the node. The getter needs places for the border and background colours
  // too, but they are left out of the look.
  Look LookOf(const ks::wstring& node) {
    Look look{};
    ULONG border = 0, background = 0;
    int err = 0;
    sg->GetEntityColors(ks::Bstr(node), 1, &look.external, &look.internal, &look.edges, &border, &background,
                        &look.transparency, &err);
    sg->GetEntityRenderMode(ks::Bstr(node), 1, &look.mode, &err);
    return look;
  }
};

// The old node takes the first colour with transparency 1, the new node the second colour as a
// ghost with 0.8. ShowRemovedMaterial swaps the roles while the first show is still in force, and
// one reset must then bring back the looks from before both.
TEST_F(CompareTest, TwoShowsAndOneResetGiveBackTheLooks) {
  const ks::wstring oldNode = MeshInstance(Sheet(1));
  const ks::wstring newNode = MeshInstance(Sheet(1));
  // Read before the first show, so these are the looks that the reset has to return to.
  const Look oldBefore = LookOf(oldNode), newBefore = LookOf(newNode);
  int err = 0;
  sg->ShowAddedMaterial(ks::Bstr(oldNode), ks::Bstr(newNode), 0x0000FF, 0x00FF00, &err);
  EXPECT_EQ(err, 1);
  const Look solid = LookOf(oldNode), ghost = LookOf(newNode);
  EXPECT_EQ(solid.external, 0x0000FFu);
  EXPECT_EQ(solid.transparency, 1.0f);
  // The mask picks the mode bits compared here and drops the others. It covers all bits of 0xC002,
  // so that is the value expected of the solid node, while the ghost has just 0x2 left of them.
  EXPECT_EQ(solid.mode & 0x8C31Fu, 0xC002u & 0x8C31Fu);
  EXPECT_EQ(ghost.external, 0x00FF00u);
  EXPECT_EQ(ghost.edges, 0x282828u);  // the darkest grey an entity colour keeps
  EXPECT_FLOAT_EQ(ghost.transparency, 0.8f);
  EXPECT_EQ(ghost.mode & 0x8C31Fu, 0x2u);

  // No reset comes in between, so the nodes already wear compare looks. Saving those over the
  // stored originals would make the later reset return to the first show's colours.
  sg->ShowRemovedMaterial(ks::Bstr(oldNode), ks::Bstr(newNode), 0x0000FF, 0x00FF00, &err);
  EXPECT_EQ(LookOf(oldNode).external, 0x00FF00u);
  EXPECT_EQ(LookOf(newNode).external, 0x0000FFu);
  sg->ResetFromCompare(ks::Bstr(oldNode), ks::Bstr(newNode), &err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(LookOf(oldNode), oldBefore);
  EXPECT_EQ(LookOf(newNode), newBefore);

  sg->ResetFromCompare(ks::Bstr(oldNode), ks::Bstr(newNode), &err);  // nothing to give back
  // A reset without a stored look counts as success and changes nothing, so callers may reset
  // twice.
  EXPECT_EQ(err, 1);
  EXPECT_EQ(LookOf(oldNode), oldBefore);
  sg->ShowAddedMaterial(ks::Bstr(oldNode), ks::Bstr(kMissing), 0, 0, &err);
  // A missing node gives 0 in the compare calls, not the -1 that the setting members use.
  EXPECT_EQ(err, 0);
}

// Checks the setters one at a time. The two for removed material change the colours but leave the
// SceneChanges counter where it was, while the added material setter raises it.
TEST_F(CompareTest, RemovedMaterialLooksLeaveTheDrawListsAlone) {
  const ks::wstring node = MeshInstance(Sheet(1));
  int err = 0;
  // Taken after the instance was built, since building may move the counter as well.
  uint64_t changes = sg->SceneChanges();
  sg->SetCompareRemovedMaterialAdd(ks::Bstr(node), 0x0000FF, 0x00FF00, &err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(LookOf(node).external, 0x00FF00u);
  sg->SetCompareRemovedMaterialUnchange(ks::Bstr(node), 0x0000FF, 0x00FF00, &err);
  EXPECT_EQ(LookOf(node).external, 0x0000FFu);
  // Both calls above changed the external colour, to 0x00FF00 and then to 0x0000FF, and the
  // counter still stands at its old value.
  EXPECT_EQ(sg->SceneChanges(), changes);
  sg->SetCompareAddedMaterialUnchange(ks::Bstr(node), 0x0000FF, 0x00FF00, &err);
  EXPECT_EQ(LookOf(node).external, 0x00FF00u);
  EXPECT_GT(sg->SceneChanges(), changes);
  sg->SetCompareAddedMaterialAdd(ks::Bstr(kMissing), 0, 0, &err);
  EXPECT_EQ(err, 0);
}

}  // namespace
