// Polylines, point sets and 3D texts reaching the kernel.
#include <cmath>
#include <vector>

#include "import/sdk3d/helpers/qiu_3dtext.h"
#include "import/sdk3d/src/geometry/ks_points3d.h"
#include "import/sdk3d/src/geometry/ks_polyline3d.h"
#include "import/sdk3d/src/geometry/polyline_registry.h"
#include "import/sdk3d/src/structure/ks_3dtext.h"
#include "import/sdk3d/src/values/ks_3dpoint.h"
#include "import/sdk3d/src/values/ks_color.h"
#include "import/sdk3d/src/values/ks_material.h"
#include "import/sdk3d/tests/recording_scene_graph2.h"
#include "import/sdk3d/tests/sdk3d_fixture.h"
#include "kernel/src/parts/vantre_point_set.h"
#include "kernel/src/parts/vantre_polyline.h"

namespace {

// Sends polylines, point sets and texts into kernel scenes, either by hand with Connect and
// Finalize or through a whole space, and reads back the elements that the parts then hold. Connect
// must come before Finalize, as it supplies the scene and then the instance whose part receives
// the geometry. Polylines of one scene share a pending count in PolylineRegistry and are written
// together when it reaches zero, whether by a Finalize or by a destroyed line. Point sets and
// texts are written by their own Finalize. RecordingSceneGraph2 wraps a real scene where a test
// needs the exact calls, kept as one string per entity.
class LineWorkTest : public Sdk3dTest {
 protected:
  static ks::ComPtr<ISceneGraph3> NewScene() {
    ks::ComPtr<ISceneGraph3> sg;
    EXPECT_EQ(CoCreateInstance(CLSID_SceneGraph3, nullptr, CLSCTX_INPROC_SERVER, IID_ISceneGraph3, sg.PutVoid()),
              S_OK);
    return sg;
  }
  // A part instance under the root with a part of its own.
  static ks::wstring InstanceWithPart(ISceneGraph3& sg, int* partId = nullptr) {
    ks::Bstr guid;
    int err = 0, part = 0;
    sg.CreatePartInstance(ks::Bstr(u"0"), guid.Out(), &err);
    // Without this call the instance has no part, and geometry connected to it fails at Finalize.
    sg.CreatePart(guid.Get(), &part, &err);
    if (partId) *partId = part;
    return ks::wstring(ks::BstrView(guid.Get()));
  }

  // The polyline elements of every part of the scene, as points with codes.
  static std::vector<std::vector<VantrePolyPoint>> Polylines(ISceneGraph3& sg) {
    std::vector<std::vector<VantrePolyPoint>> lines;
    std::set<VantrePart*> parts;
    static_cast<CSceneGraph3&>(sg).root().ForEachNode([&](VantreNode& node) {
      if (node.GetNodeType() != VantreNode::kPartInstanceNode) return;
      VantrePart* part = static_cast<VantrePartInstance&>(node).part();
      // Each part is read once, so a line under three instances is listed once unless the importer
      // really wrote it more often.
      if (!part || !parts.insert(part).second) return;
      part->ForEachElement([&](VantreBasicElement& e) {
        // One inner vector stands for one kernel entity, which may hold the runs of several source
        // polylines.
        if (e.GetElementType() == VantreBasicElement::kPolyLine) lines.push_back(static_cast<VantrePolyLine&>(e).points());
      });
    });
    return lines;
  }
  static std::vector<VantreVector> PointSets(ISceneGraph3& sg) {
    std::vector<VantreVector> points;
    static_cast<CSceneGraph3&>(sg).root().ForEachNode([&](VantreNode& node) {
      if (node.GetNodeType() != VantreNode::kPartInstanceNode) return;
      VantrePart* part = static_cast<VantrePartInstance&>(node).part();
      // Parts are not tracked here as in Polylines, so points of a shared part would appear once
      // per instance. All sets are joined into one list.
      if (!part) return;
      part->ForEachElement([&](VantreBasicElement& e) {
        if (e.GetElementType() != VantreBasicElement::kPointSet) return;
        const auto& p = static_cast<VantrePointSet&>(e).points();
        points.insert(points.end(), p.begin(), p.end());
      });
    });
    return points;
  }

  static ks::ComPtr<KS_Polyline3D> PolylineOf(std::initializer_list<std::array<double, 3>> points, LONG style = 0) {
    ks::ComPtr<KS_Polyline3D> line = Make<KS_Polyline3D>();
    // The loop copies each point, since list elements are const and their data() would not be
    // writable.
    for (auto p : points) EXPECT_EQ(line->AddPoint(p.data()), S_OK);
    ks::ComPtr<IKS_LineAppearance3D> look;
    line->get_Appearance(look.Put());
    // The appearance belongs to the line, so setting the style through it changes the line itself.
    look->put_Style(style);
    return line;
  }
  // The smart pointer is a temporary, so the raw pointer returned is good only while the caller
  // holds the entity.
  static IKS_Set3DSpaceSGPrivate* P(IUnknown* entity) { return sdk3d::ProtocolOf(entity).Get(); }
  static void Connect(IUnknown* entity, IUnknown* sg, const ks::wstring& instance) {
    auto p = sdk3d::ProtocolOf(entity);
    // The scene must be set first, because AddDataSG looks up the instance's part in it and
    // answers E_POINTER without one.
    ASSERT_EQ(p->SetSG(sg), S_OK);
    ASSERT_EQ(p->AddDataSG(ks::Variant(sdk3d::Text(instance))), S_OK);
  }
  static ks::ComPtr<KS_Material> MaterialOf(double r, double g, double b) {
    ks::ComPtr<KS_Material> m = Make<KS_Material>();
    ks::ComPtr<KS_Color> c = Make<KS_Color>();
    c->put_Red(r), c->put_Green(g), c->put_Blue(b);
    m->put_ExternalDiffuseColor(c.Get());
    return m;
  }
};

TEST_F(LineWorkTest, ThreePolylinesFlushAtTheThirdFinalize) {
  ks::ComPtr<ISceneGraph3> sg = NewScene();
  const ks::wstring instance = InstanceWithPart(*sg);
  std::vector<ks::ComPtr<KS_Polyline3D>> lines;
  for (int i = 0; i < 3; ++i) {
    lines.push_back(PolylineOf({{0.1 * i, 0.2, 0}, {0.1 * i, 0.7, 0}}));
    // One material for all: one colour, so one entity of three runs.
    lines.back()->put_Material(MaterialOf(1, 0, 0).Get());
    // Connecting is what makes a polyline pending, so the count is 3 after the loop although none
    // has been finalized.
    Connect(static_cast<IKS_Polyline3D*>(lines.back().Get()), sg.Get(), instance);
  }
  auto key = sdk3d::PolylineRegistry::KeyOf(sg.Get());
  EXPECT_EQ(sdk3d::PolylineRegistry::Instance().Pending(key.Get()), 3);
  // The check stands before each Finalize, so it also proves that the first two wrote nothing.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Polylines(*sg).size(), 0u) << "nothing is written before the last Finalize";
    ASSERT_EQ(P(static_cast<IKS_Polyline3D*>(lines[i].Get()))->Finalize(), S_OK);
  }
  const auto written = Polylines(*sg);
  ASSERT_EQ(written.size(), 1u);
  // Three runs of two points each give 6 points, with runs starting at indexes 0, 2 and 4.
  ASSERT_EQ(written[0].size(), 6u);
  // Runs after the first start with a hidden move (code 2).
  EXPECT_EQ(written[0][2].code, 2);
  EXPECT_EQ(written[0][4].code, 2);
  // A point's code belongs to the segment that ends there; 10 is the default style 0.
  EXPECT_EQ(written[0][1].code, 10);
  EXPECT_EQ(sdk3d::PolylineRegistry::Instance().Pending(key.Get()), 0);
  // A finalize after the flush finds no maker and changes nothing.
  EXPECT_EQ(P(static_cast<IKS_Polyline3D*>(lines[0].Get()))->Finalize(), S_OK);
  EXPECT_EQ(Polylines(*sg).size(), 1u);
}

TEST_F(LineWorkTest, APolylineOfAPartUnderThreeInstancesIsDrawnOnce) {
  ks::ComPtr<KS_3DSpace> space = Make<KS_3DSpace>();
  ks::ComPtr<ISceneGraph3> sg = SceneOf(*space);
  ks::ComPtr<KS_Part> part = Make<KS_Part>();
  ks::ComPtr<KS_Polyline3D> line = PolylineOf({{0, 0, 0}, {1, 2, 3}, {4, 5, 6}});
  AddGeometry(*part, static_cast<IKS_Polyline3D*>(line.Get()));
  // The three instances share one part, and adding each must not send the line again.
  for (const char16_t* name : {u"A", u"B", u"C"})
    AddRenderable(RenderablesOf(*space).Get(), static_cast<IKS_Partinstance*>(InstanceOf(part.Get(), name).Get()));
  Finalize(*space);
  const auto written = Polylines(*sg);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].size(), 3u);
  // The further instances must leave no pending count behind, or the scene would never flush.
  EXPECT_EQ(sdk3d::PolylineRegistry::Instance().Pending(sdk3d::PolylineRegistry::KeyOf(sg.Get()).Get()), 0);
}

TEST_F(LineWorkTest, LineStylesBecomeStippleCodes) {
  struct Case {
    // In these cases styles 0 and 4 add 10, 5 and 10 add 11, and 11 and 12 add 10 again. So 5
    // gives 16, and both 10 and 11 give 21.
    LONG style;
    int stipple;
  } cases[] = {{0, 10}, {4, 14}, {5, 16}, {10, 21}, {11, 21}, {12, 22}};
  for (const Case& c : cases) {
    // A new scene for each case makes the line the only pending one, so its own Finalize writes
    // it.
    ks::ComPtr<ISceneGraph3> sg = NewScene();
    const ks::wstring instance = InstanceWithPart(*sg);
    ks::ComPtr<KS_Polyline3D> line = PolylineOf({{0, 0, 0}, {1, 0, 0}}, c.style);
    Connect(static_cast<IKS_Polyline3D*>(line.Get()), sg.Get(), instance);
    ASSERT_EQ(P(static_cast<IKS_Polyline3D*>(line.Get()))->Finalize(), S_OK);
    const auto written = Polylines(*sg);
    ASSERT_EQ(written.size(), 1u) << c.style;
    // Point 1 ends the only segment, so it carries the stipple code.
    EXPECT_EQ(written[0][1].code, c.stipple) << "style " << c.style;
  }
}

TEST_F(LineWorkTest, ColourComesFromTheOwnMaterialUnlessItIsDefault) {
  ks::ComPtr<ISceneGraph3> real = NewScene();
  const ks::wstring instance = InstanceWithPart(*real);
  // Passes for the scene graph while the part lookups are answered by the real scene it wraps.
  RecordingSceneGraph2 recording(real.Get());
  ks::ComPtr<KS_Polyline3D> own = PolylineOf({{0.1, 0.1, 0}, {0.2, 0.2, 0}});
  own->put_Material(MaterialOf(1, 0, 0).Get());
  ks::ComPtr<KS_Polyline3D> inherits = PolylineOf({{0.3, 0.3, 0}, {0.4, 0.4, 0}}, 1);
  for (auto* line : {own.Get(), inherits.Get()}) {
    Connect(static_cast<IKS_Polyline3D*>(line), &recording, instance);
    // Both lines are offered blue. The first already has a red material of its own and keeps it;
    // the second still has the default and takes the blue.
    ASSERT_EQ(P(static_cast<IKS_Polyline3D*>(line))->SetMaterial(Unknown(MaterialOf(0, 0, 1).Get())), S_OK);
  }
  // A loop of its own, because both lines must be connected before the first Finalize; otherwise
  // that line would be the only one pending and be written alone.
  for (auto* line : {own.Get(), inherits.Get()}) ASSERT_EQ(P(static_cast<IKS_Polyline3D*>(line))->Finalize(), S_OK);
  int part = 0, err = 0;
  real->GetPartOfPInstance(sdk3d::Text(instance), &part, &err);
  const std::string p = std::to_string(part);
  // Two colours cannot share an entity. The blue one is expected first although the red line was
  // connected and finalized first.
  ASSERT_EQ(recording.entities.size(), 2u);
  // S is the stipple code, here 11 for style 1, and the part id stands at both ends of the string.
  EXPECT_EQ(recording.entities[0], "B" + p + " T1e-16 C0,0,1 S11 P0.3,0.3,0 P0.4,0.4,0 E" + p);
  EXPECT_EQ(recording.entities[1], "B" + p + " T1e-16 C1,0,0 S10 P0.1,0.1,0 P0.2,0.2,0 E" + p);
}

TEST_F(LineWorkTest, DestroyingAPendingPolylineWithdrawsOnlyItsOwnCount) {
  ks::ComPtr<ISceneGraph3> sg = NewScene();
  const ks::wstring instance = InstanceWithPart(*sg);
  ks::ComPtr<KS_Polyline3D> kept = PolylineOf({{0, 0, 0}, {1, 0, 0}});
  ks::ComPtr<KS_Polyline3D> dropped = PolylineOf({{0, 1, 0}, {1, 1, 0}});
  ks::ComPtr<KS_Polyline3D> last = PolylineOf({{0, 2, 0}, {1, 2, 0}});
  for (auto* line : {kept.Get(), dropped.Get(), last.Get()})
    Connect(static_cast<IKS_Polyline3D*>(line), sg.Get(), instance);
  // The pending count goes from 3 to 2 here, to 1 when the next line is destroyed, and to 0 at the
  // last Finalize, which writes.
  ASSERT_EQ(P(static_cast<IKS_Polyline3D*>(kept.Get()))->Finalize(), S_OK);
  dropped.Reset();  // joined, never finalized
  EXPECT_EQ(sdk3d::PolylineRegistry::Instance().Pending(sdk3d::PolylineRegistry::KeyOf(sg.Get()).Get()), 1);
  EXPECT_EQ(Polylines(*sg).size(), 0u);
  ASSERT_EQ(P(static_cast<IKS_Polyline3D*>(last.Get()))->Finalize(), S_OK);
  // The dropped line must not be among those written, and the finalized one must not be lost with
  // it.
  EXPECT_EQ(Polylines(*sg).size(), 2u) << "the remaining two are written";

  // The last pending one destroyed: what was handed over is written then.
  ks::ComPtr<ISceneGraph3> other = NewScene();
  const ks::wstring otherInstance = InstanceWithPart(*other);
  ks::ComPtr<KS_Polyline3D> a = PolylineOf({{0, 0, 0}, {1, 0, 0}}), b = PolylineOf({{0, 1, 0}, {1, 1, 0}});
  Connect(static_cast<IKS_Polyline3D*>(a.Get()), other.Get(), otherInstance);
  Connect(static_cast<IKS_Polyline3D*>(b.Get()), other.Get(), otherInstance);
  ASSERT_EQ(P(static_cast<IKS_Polyline3D*>(a.Get()))->Finalize(), S_OK);
  // Destroying b takes the count from 1 to 0, so the flush runs from its release and writes only
  // a.
  b.Reset();
  EXPECT_EQ(Polylines(*other).size(), 1u);
}

TEST_F(LineWorkTest, EachSceneGraphFlushesOnItsOwn) {
  ks::ComPtr<ISceneGraph3> first = NewScene(), second = NewScene();
  const ks::wstring i1 = InstanceWithPart(*first), i2 = InstanceWithPart(*second);
  ks::ComPtr<KS_Polyline3D> waiting = PolylineOf({{0, 0, 0}, {1, 0, 0}});
  ks::ComPtr<KS_Polyline3D> done = PolylineOf({{0, 0, 0}, {0, 1, 0}});
  // The pending count is kept per scene key, so each of these scenes has a count of 1.
  Connect(static_cast<IKS_Polyline3D*>(waiting.Get()), first.Get(), i1);
  Connect(static_cast<IKS_Polyline3D*>(done.Get()), second.Get(), i2);
  ASSERT_EQ(P(static_cast<IKS_Polyline3D*>(done.Get()))->Finalize(), S_OK);
  EXPECT_EQ(Polylines(*second).size(), 1u) << "a pending polyline of another scene does not hold it back";
  EXPECT_EQ(Polylines(*first).size(), 0u);
  ASSERT_EQ(P(static_cast<IKS_Polyline3D*>(waiting.Get()))->Finalize(), S_OK);
  EXPECT_EQ(Polylines(*first).size(), 1u);
}

TEST_F(LineWorkTest, PolylineContract) {
  ks::ComPtr<KS_Polyline3D> line = PolylineOf({{0, 0, 0}, {1, 0, 0}});
  IKS_Set3DSpaceSGPrivate* p = P(static_cast<IKS_Polyline3D*>(line.Get()));
  // The refused calls come first; the same object is connected and finalized at the end, so they
  // must leave it usable.
  EXPECT_EQ(p->SetSG(nullptr), E_INVALIDARG);
  EXPECT_EQ(p->SetMaterial(ks::Variant()), E_INVALIDARG);
  EXPECT_EQ(p->Remove(), E_NOTIMPL);
  EXPECT_EQ(p->AddDataSG(ks::Variant(ks::Bstr(u"{0}"))), E_POINTER) << "no scene graph to find the part in";
  EXPECT_EQ(p->Finalize(), S_OK) << "no maker: nothing to do";
  ks::ComPtr<ISceneGraph3> sg = NewScene();
  const ks::wstring instance = InstanceWithPart(*sg);
  Connect(static_cast<IKS_Polyline3D*>(line.Get()), sg.Get(), instance);
  // A polyline answers with the id of the instance it was connected to.
  EXPECT_EQ(GuidOf(static_cast<IKS_Polyline3D*>(line.Get())), instance);
  ASSERT_EQ(p->Finalize(), S_OK);
}

TEST_F(LineWorkTest, PointSetsBecomeKernelPointSetsAtFinalize) {
  ks::ComPtr<ISceneGraph3> sg = NewScene();
  ks::ComPtr<KS_Points3D> points = Make<KS_Points3D>();
  double a[3] = {1, 2, 3}, b[3] = {4, 5, 6};
  points->AddPoint(a);
  points->AddPoint(b);
  IKS_Set3DSpaceSGPrivate* p = P(static_cast<IKS_Points3D*>(points.Get()));
  EXPECT_EQ(p->SetSG(nullptr), E_INVALIDARG);
  // An empty variant gives E_FAIL here, whereas a polyline answers E_INVALIDARG.
  EXPECT_EQ(p->SetMaterial(ks::Variant()), E_FAIL);
  EXPECT_EQ(p->Remove(), E_NOTIMPL);
  // A failure does not mark the set as done: the next Finalize, with a scene set, tries again and
  // fails for another reason.
  EXPECT_EQ(p->Finalize(), E_FAIL) << "no scene graph";
  ASSERT_EQ(p->SetSG(sg.Get()), S_OK);
  ks::Bstr loose;
  int err = 0;
  sg->CreatePartInstance(ks::Bstr(u"0"), loose.Out(), &err);  // an instance without a part
  // Accepted even though the instance has no part; the lack is reported only by Finalize.
  ASSERT_EQ(p->AddDataSG(ks::Variant(loose.Get())), S_OK);
  EXPECT_EQ(p->Finalize(), E_FAIL) << "a point set without a part";
  EXPECT_TRUE(PointSets(*sg).empty());

  ks::ComPtr<KS_Points3D> placed = Make<KS_Points3D>();
  placed->AddPoint(a);
  placed->AddPoint(b);
  const ks::wstring instance = InstanceWithPart(*sg);
  Connect(static_cast<IKS_Points3D*>(placed.Get()), sg.Get(), instance);
  IKS_Set3DSpaceSGPrivate* q = P(static_cast<IKS_Points3D*>(placed.Get()));
  ASSERT_EQ(q->Finalize(), S_OK);
  // The repeat reports success but must add nothing: the kernel would otherwise hold 4 points
  // instead of 2.
  ASSERT_EQ(q->Finalize(), S_OK);  // sent once
  const auto sent = PointSets(*sg);
  ASSERT_EQ(sent.size(), 2u);
  // The order of adding is kept, so index 1 is b. The kernel stores floats, and 4 is exact in
  // them.
  EXPECT_EQ(sent[1].x, 4.0f);
  EXPECT_NE(placed->elementId(), -1);
  ks::Variant guid, id;
  q->GetRenderableSGGUID(&guid, &id);
  EXPECT_EQ(id.vt, VT_I4);
  // Callers get the same element id from the protocol as from the object.
  EXPECT_EQ(id.lVal, placed->elementId());
}

// In the cases below 40 and 40.9 both give -308, so the fraction is dropped before scaling. Small
// heights, the huge one and NaN all end at -60.
TEST_F(LineWorkTest, TextFontHeightFollowsTheTextHeight) {
  struct Case {
    double height;
    LONG lfHeight;
  } cases[] = {{5.0, -60}, {40.0, -308}, {40.9, -308}, {0.5, -60}, {-40, 308}, {1e12, -60}, {NAN, -60}};
  // A negative height gives a positive lfHeight (a cell height), as the rule computes it.
  for (const Case& c : cases) {
    const LOGFONTW font = sdk3d::TextFont(u"Arial", c.height);
    EXPECT_EQ(font.lfHeight, c.lfHeight) << c.height;
    EXPECT_EQ(font.lfWeight, 100);
    // 1 is DEFAULT_CHARSET in the Windows API.
    EXPECT_EQ(font.lfCharSet, 1);
    EXPECT_EQ(std::u16string(font.lfFaceName), u"Arial");
  }
  // A face name longer than LOGFONTW holds is cut, never overrun.
  const LOGFONTW longName = sdk3d::TextFont(ks::wstring(80, u'x'), 5);
  // lfFaceName has 32 characters and the last is the terminator, so 31 of the 80 remain.
  EXPECT_EQ(std::u16string(longName.lfFaceName).size(), 31u);
}

TEST_F(LineWorkTest, AnHOfHeightTenIsCapHeightTall) {
  Qiu_3DText text;
  ASSERT_TRUE(text.Set(u"H", 1, Qiu_Point(0, 0, 0), {1, 0, 0}, {0, 0, 1}, 10.0, 1, sdk3d::TextFont(u"Arial", 10)));
  double low = 1e9, high = -1e9;
  // First and Next keep their position inside the text object, so only one walk over it can run at
  // a time.
  for (const Qiu_PolyLine* c = text.First(); c; c = text.Next())
    for (const auto& p : c->Points()) {
      // The default frame: glyphs along x, up along y, in the plane z = 0.
      EXPECT_EQ(p.z, 0.0);
      // Counting such a short line would stretch low and high beyond the glyph and spoil the
      // measured height.
      if (c->Count() < 3) continue;  // the cell's corner, which the maker drops
      low = std::min(low, p.y), high = std::max(high, p.y);
    }
  // Liberation Sans: cap height 1409 units over a winAscent of 1854.
  EXPECT_NEAR(high - low, 7.6, 0.1);
  // A zero direction gives no baseline to write along, so Set refuses it.
  EXPECT_FALSE(text.Set(u"H", 1, Qiu_Point(0, 0, 0), {0, 0, 0}, {0, 0, 1}, 10.0, 1, sdk3d::TextFont(u"Arial", 10)))
      << "no direction";
}

TEST_F(LineWorkTest, TextOutlinesLieInThePlaneOfDirectionAndViewUp) {
  ks::ComPtr<ISceneGraph3> real = NewScene();
  const ks::wstring instance = InstanceWithPart(*real);
  ks::ComPtr<KS_3DText> text = Make<KS_3DText>();
  text->put_Text(ks::Bstr(u"HI"));
  text->put_Text(nullptr);  // ignored
  ks::ComPtr<KS_3DPoint> at = Make<KS_3DPoint>(), along = Make<KS_3DPoint>();
  at->put_x(1), at->put_y(2), at->put_z(3);
  // The text runs along y. No view-up is put, so the z checks below rely on the default pointing
  // along z.
  along->put_x(0), along->put_y(1), along->put_z(0);
  text->put_Position(at.Get());
  text->put_Direction(along.Get());
  text->put_Height(10);
  text->put_Material(MaterialOf(0, 1, 0).Get());
  Connect(static_cast<IKS_3DText*>(text.Get()), real.Get(), instance);
  IKS_Set3DSpaceSGPrivate* p = P(static_cast<IKS_3DText*>(text.Get()));
  // A text reports no node or element id, so GuidOf cannot be used on it.
  EXPECT_EQ(p->GetRenderableSGGUID(nullptr, nullptr), E_NOTIMPL);
  ASSERT_EQ(p->Finalize(), S_OK);
  const auto written = Polylines(*real);
  ASSERT_EQ(written.size(), 1u) << "one colour, one entity";
  double minY = 1e9, maxY = -1e9, minZ = 1e9, maxZ = -1e9;
  for (const auto& point : written[0]) {
    // The tolerance allows for the kernel's float coordinates.
    EXPECT_NEAR(point.point.x, 1.0, 1e-5) << "the plane through the position spanned by y and z";
    minY = std::min<double>(minY, point.point.y), maxY = std::max<double>(maxY, point.point.y);
    minZ = std::min<double>(minZ, point.point.z), maxZ = std::max<double>(maxZ, point.point.z);
  }
  EXPECT_GE(minY, 2.0 - 1e-5);  // read along the direction from the position
  EXPECT_GT(maxY, 2.0 + 5);
  // Strictly above 3, because the position marks the foot of the cell and the baseline lies
  // higher.
  EXPECT_GT(minZ, 3.0);         // upright along the view-up, above the cell's foot
  EXPECT_NEAR(maxZ - minZ, 10.0 * 1409 / 1854, 0.1);  // "H" and "I" share the cap height

  ks::ComPtr<IKS_3DPoint> back;
  // The getter must give back the position that was put, not the default.
  text->get_Position(back.Put());
  double y = 0;
  back->get_y(&y);
  EXPECT_EQ(y, 2.0);
}

TEST_F(LineWorkTest, TextWritesThroughSceneGraph2InItsMaterialColour) {
  ks::ComPtr<ISceneGraph3> real = NewScene();
  int part = 0;
  const ks::wstring instance = InstanceWithPart(*real, &part);
  RecordingSceneGraph2 recording(real.Get());
  ks::ComPtr<KS_3DText> text = Make<KS_3DText>();
  // A single letter in one colour, so exactly one entity is recorded.
  text->put_Text(ks::Bstr(u"l"));
  Connect(static_cast<IKS_3DText*>(text.Get()), &recording, instance);
  IKS_Set3DSpaceSGPrivate* p = P(static_cast<IKS_3DText*>(text.Get()));
  // The text has no material of its own, so it takes the colour offered here.
  ASSERT_EQ(p->SetMaterial(Unknown(MaterialOf(0, 0.2, 1).Get())), S_OK);
  ASSERT_EQ(p->Finalize(), S_OK);
  ASSERT_EQ(recording.entities.size(), 1u);
  // Only the start of the record is compared, up to the first point, as the points that follow
  // depend on the font's outline.
  std::string head = "B";
  head += std::to_string(part);
  head += " T1e-16 C0,0.2,1 S10 P";
  EXPECT_EQ(recording.entities[0].substr(0, head.size()), head);
  // The recorder lives on the stack and its count can be read after the text is gone; a count
  // above 0 would mean the text or its maker kept a reference.
  text.Reset();
  EXPECT_EQ(recording.refs(), 0u) << "every reference to the scene graph is given back";
}

TEST_F(LineWorkTest, TextWithoutAPartFailsOnce) {
  ks::ComPtr<KS_3DText> text = Make<KS_3DText>();
  IKS_Set3DSpaceSGPrivate* p = P(static_cast<IKS_3DText*>(text.Get()));
  EXPECT_EQ(p->SetSG(nullptr), E_INVALIDARG);
  EXPECT_EQ(p->Finalize(), E_FAIL);
  // The first attempt marks the text as done even though it failed, unlike a point set, which
  // tries again. S_OK from a later call therefore does not mean that the text was written.
  EXPECT_EQ(p->Finalize(), S_OK) << "a failed Finalize is not retried";
}

}  // namespace
