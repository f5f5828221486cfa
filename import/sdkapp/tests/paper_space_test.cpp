// The paper-space finalizer: the tessellation of ellipses, arcs and texts,
// and a paper space converted into a recording kernel scene (which keeps
// the calls the kernel itself takes without effect).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "import/sdkapp/iks_2d_model.h"
#include "import/sdkapp/iks_attributes.h"
#include "import/sdkapp/ks_importersdk_ids.h"
#include "import/sdkapp/src/ks_app.h"
#include "import/sdkapp/src/ks_paper_space_finalizer.h"
#include "kernel/src/scene/scene_graph3.h"
#include "platform/com/apartment.h"
#include "platform/com/variant.h"
#include "platform/gdi/emf_reader.h"
#include "testing/fake_unknown.h"
#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"

namespace {

using namespace sdkapp;
constexpr double kPi = std::numbers::pi;

// Checks the tessellators on their own, without a scene: the number of points, the end points, and
// that the points lie on the curve.
TEST(PaperSpaceTessellation, EllipsesAndArcs) {
  // A full ellipse: one closed loop of 40 segments.
  const auto full = EllipsePoints({1, 2}, 4, 2, 30, {1 + 4 * std::cos(kPi / 6), 2 + 4 * std::sin(kPi / 6)},
                                  {1 + 4 * std::cos(kPi / 6), 2 + 4 * std::sin(kPi / 6)});
  // 40 segments need 41 points, because the start is repeated at the end to close the loop.
  ASSERT_EQ(full.size(), 41u);
  EXPECT_NEAR(full.front().x, full.back().x, 1e-9);
  EXPECT_NEAR(full.front().y, full.back().y, 1e-9);
  for (const auto& p : full) {  // every point on the turned ellipse
    // Moves the point to the centre and turns it back by 30 degrees, so that the plain equation
    // u²/4² + v²/2² = 1 applies.
    const double dx = p.x - 1, dy = p.y - 2, c = std::cos(kPi / 6), s = std::sin(kPi / 6);
    const double u = dx * c + dy * s, v = -dx * s + dy * c;
    EXPECT_NEAR(u * u / 16 + v * v / 4, 1, 1e-9);
  }
  // Arcs: the start point and ceil(sweep x 20 / pi) more, the last on the end.
  struct Case {
    // The sweep runs counter-clockwise and wraps at 360. From 0 to 90 it is 10 steps, so 11
    // points; 350 to 20 is 30 degrees, 3.33 steps rounded up to 4, so 5 points; 90 to 89 is 359
    // degrees, 39.9 rounded up to 40, so 41 points.
    double from, to;  // degrees
    size_t points;
  } cases[] = {{0, 90, 11}, {0, 180, 21}, {10, 40, 5}, {350, 20, 5}, {90, 89, 41}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    const double a = c.from * kPi / 180, b = c.to * kPi / 180;
    // The start is given at distance 4 and the end at distance 1 from the centre of a circle of
    // radius 2. Only their directions count; the checks below expect both ends at distance 2.
    const auto arc = ArcPoints({5, 5}, 2, {5 + 4 * std::cos(a), 5 + 4 * std::sin(a)},  // put on the circle
                               {5 + std::cos(b), 5 + std::sin(b)});
    ASSERT_EQ(arc.size(), c.points);
    EXPECT_NEAR(arc.front().x, 5 + 2 * std::cos(a), 1e-9);
    EXPECT_NEAR(arc.back().x, 5 + 2 * std::cos(b), 1e-9);
    EXPECT_NEAR(arc.back().y, 5 + 2 * std::sin(b), 1e-9);
  }
  // Equal ends would otherwise mean a sweep of zero, so this fixes the meaning as a full turn of
  // 40 segments.
  EXPECT_EQ(ArcPoints({0, 0}, 1, {0, 1}, {0, 1}).size(), 41u);  // start = end: the whole circle
}

// Starts inside out, with the minimum above the maximum, so that the first point sets all four
// sides. An empty range leaves it that way.
struct Extent {
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
};
// Covers the contours from "from" up to but not including "to", which lets one text's contours be
// split by line.
Extent ExtentOf(const std::vector<std::vector<FlatPoint>>& contours, size_t from, size_t to) {
  Extent e;
  for (size_t i = from; i < to; ++i)
    for (const auto& p : contours[i]) {
      e.minX = std::min(e.minX, p.x), e.maxX = std::max(e.maxX, p.x);
      e.minY = std::min(e.minY, p.y), e.maxY = std::max(e.maxY, p.y);
    }
  return e;
}

TEST(PaperSpaceTessellation, TextLinesAreOneHeightApartAlongTheTurn) {
  const auto one = TextContours(u"H", {10, 20}, u"Arial", 5, 0);
  ASSERT_FALSE(one.empty());
  for (const auto& c : one) EXPECT_EQ(c.front().x, c.back().x);  // closed contours
  const auto two = TextContours(u"H\nH", {10, 20}, u"Arial", 5, 0);
  // The line break adds no contour of its own, and the contours come line by line, so the first
  // half is the first line and the second half the second.
  ASSERT_EQ(two.size(), 2 * one.size());
  const Extent first = ExtentOf(two, 0, one.size()), second = ExtentOf(two, one.size(), two.size());
  // The paper's y runs up, so the next line lies 5 lower, which is the text height, and starts at
  // the same x.
  EXPECT_NEAR(second.minY, first.minY - 5, 1e-6);
  EXPECT_NEAR(second.minX, first.minX, 1e-6);
  // The glyph's height scales to h (the ascent), within the font's ascent.
  EXPECT_GT(first.maxY - first.minY, 2.5);
  EXPECT_LT(first.maxY - first.minY, 5.5);

  // Turned by 90 degrees: the next line lies h along +x, the glyph stands on its side.
  const auto turned = TextContours(u"H\nH", {10, 20}, u"Arial", 5, 90);
  ASSERT_EQ(turned.size(), two.size());
  const Extent t1 = ExtentOf(turned, 0, one.size()), t2 = ExtentOf(turned, one.size(), turned.size());
  EXPECT_NEAR(t2.minX, t1.minX + 5, 1e-6);
  // After a quarter turn the width of the glyph equals the height it had upright.
  EXPECT_NEAR(t1.maxX - t1.minX, first.maxY - first.minY, 1e-6);
  EXPECT_LE(t1.maxX, 10 + 1e-6);  // turned counter-clockwise: the glyph goes to -x
}

// A kernel scene that records what the finalizer sends it.
class RecordingScene : public CSceneGraph3 {
 public:
  // One record shape for several methods: value holds element 12 of the matrix for SetTransform,
  // the status for EnableDrawing and 0 for the others; text is filled only for names and property
  // strings.
  struct Call {
    std::string name;
    int node;
    double value;
    std::u16string text;
  };
  // Holds the calls of different methods in the order they arrived. Polylines and colours are kept
  // separately below.
  std::vector<Call> calls;
  std::vector<size_t> polylinePoints;  // per polyline
  std::vector<std::vector<std::array<float, 2>>> polylines;  // x, y of each point
  std::vector<std::array<float, 3>> colours;

  // Like the other overrides, records first and then passes the call on, so a call that the kernel
  // rejects is still in the list.
  HRESULT STDMETHODCALLTYPE SetNodeName(int node, BSTR name, int* err) override {
    calls.push_back({"SetNodeName", node, 0, std::u16string(ks::BstrView(name))});
    return CSceneGraph3::SetNodeName(node, name, err);
  }
  HRESULT STDMETHODCALLTYPE SetPropertyString(int node, BSTR text, int* err) override {
    calls.push_back({"SetPropertyString", node, 0, std::u16string(ks::BstrView(text))});
    return CSceneGraph3::SetPropertyString(node, text, err);
  }
  HRESULT STDMETHODCALLTYPE SetTransform(int node, double* m, int* err) override {
    // A null matrix is recorded as 0, so the recorder itself never reads through it.
    calls.push_back({"SetTransform", node, m ? m[12] : 0, {}});
    return CSceneGraph3::SetTransform(node, m, err);
  }
  HRESULT STDMETHODCALLTYPE EnableDrawing(int node, LONG status, int* err) override {
    calls.push_back({"EnableDrawing", node, double(status), {}});
    return CSceneGraph3::EnableDrawing(node, status, err);
  }
  HRESULT STDMETHODCALLTYPE SetPolyLineColor(int part, float r, float g, float b, int* err) override {
    colours.push_back({r, g, b});
    return CSceneGraph3::SetPolyLineColor(part, r, g, b, err);
  }
  HRESULT STDMETHODCALLTYPE BeginPolyLine(int part, int* err) override {
    // Opens a new entry in both lists, so an index means the same polyline in polylinePoints and
    // in polylines.
    polylinePoints.push_back(0);
    polylines.emplace_back();
    return CSceneGraph3::BeginPolyLine(part, err);
  }
  HRESULT STDMETHODCALLTYPE AddPolyLinePoint(int part, float* p, int* err) override {
    // A point sent before any BeginPolyLine has no entry to go to and is not recorded. A null
    // point is counted here but has no coordinates to store below.
    if (!polylinePoints.empty()) ++polylinePoints.back();
    if (!polylines.empty() && p) polylines.back().push_back({p[0], p[1]});
    return CSceneGraph3::AddPolyLinePoint(part, p, err);
  }
  // Returns copies in call order, so an index into the result is the position among the calls of
  // that name.
  std::vector<Call> Named(const std::string& name) const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.name == name) out.push_back(c);
    return out;
  }
};

// A layer whose transform cannot be read: its conversion fails half-way.
class BrokenLayer : public ks::ComObject<BrokenLayer, ks::testing::NoDispatch<IKS_Layer>> {
 public:
  // Has to be set before the layer is used, since the forwarding members below call it without a
  // check.
  ks::ComPtr<IKS_Layer> real;
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override { return real->get_Name(out); }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override { return real->put_Name(name); }
  HRESULT STDMETHODCALLTYPE get_Drawables(IKS_Drawables** out) override { return real->get_Drawables(out); }
  HRESULT STDMETHODCALLTYPE get_Attributes(IKS_Attributes** out) override { return real->get_Attributes(out); }
  // The one deliberate failure. Name, drawables, attributes and visibility still work, so the
  // conversion gets as far as reading the transform.
  HRESULT STDMETHODCALLTYPE get_Transform(IKS_Transform**) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE put_Transform(IKS_Transform*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* out) override { return real->get_Visible(out); }
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ID(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveToEmf(double, double, double, double, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR) override { return E_NOTIMPL; }
};

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. If the creation
// fails, the test is marked as failed and the caller gets a null pointer.
template <class I>
ks::ComPtr<I> Make(const CLSID& clsid) {
  ks::ComPtr<I> out;
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<I>(), out.PutVoid()), S_OK);
  return out;
}

// Only borrows the pointer: no reference is added, so the VARIANT must not be passed to
// VariantClear, and the object must be kept alive by the caller during the call.
VARIANT Dispatch(IDispatch* d) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_DISPATCH;
  v.pdispVal = d;
  return v;
}

class PaperSpaceFinalizer : public ::testing::Test {
 protected:
  // Comes first so that COM is up before paper_ is created through CoCreateInstance and goes down
  // only after the other members are released.
  ks::ComInit com_;
  ks::ComPtr<RecordingScene> scene_ = ks::MakeComObject<RecordingScene>();
  ks::ComPtr<IKS_PaperSpace> paper_ = Make<IKS_PaperSpace>(CLSID_KS_PaperSpace);

  // Adds the given layer, or a new KS_Layer when none is given, at the end of the paper's list.
  // The name is set through the interface, so a BrokenLayer needs its real layer before it comes
  // here.
  ks::ComPtr<IKS_Layer> AddLayer(const char16_t* name, ks::ComPtr<IKS_Layer> layer = nullptr) {
    if (!layer) layer = Make<IKS_Layer>(CLSID_KS_Layer);
    layer->put_Name(ks::Bstr(name));
    ks::ComPtr<IKS_Layers> layers;
    paper_->get_Layers(layers.Put());
    EXPECT_EQ(layers->Add(Dispatch(layer.Get())), S_OK);
    return layer;
  }
  static void AddTo(IKS_Layer* layer, IDispatch* drawable) {
    ks::ComPtr<IKS_Drawables> d;
    layer->get_Drawables(d.Put());
    EXPECT_EQ(d->Add(Dispatch(drawable)), S_OK);
  }
  std::u16string Description(KS_PaperSpaceFinalizer& f) {
    ks::ComPtr<IKS_ImporterResult> r;
    EXPECT_EQ(f.GetResult(r.Put()), S_OK);
    ks::Bstr d;
    r->get_Description(d.Out());
    return std::u16string(d.View());
  }
  // The finalizer takes the older ISceneGraph2, while KS_App is bound through ISceneGraph3; both
  // reach the same recording scene.
  ISceneGraph2* Scene2() { return static_cast<ISceneGraph2*>(scene_.Get()); }
};

TEST_F(PaperSpaceFinalizer, LayersBecomeInstancesAndAFailingLayerIsReported) {
  paper_->put_Name(ks::Bstr(u"Sheet"));
  ks::ComPtr<BrokenLayer> broken = ks::MakeComObject<BrokenLayer>();
  broken->real = Make<IKS_Layer>(CLSID_KS_Layer);
  // Placed before the sound layer, so the test shows that a failure does not stop the layers after
  // it.
  AddLayer(u"First", broken.Get());
  ks::ComPtr<IKS_Layer> second = AddLayer(u"Second");
  second->put_Visible(VARIANT_FALSE);
  ks::ComPtr<IKS_Transform> t = Make<IKS_Transform>(CLSID_KS_Transform);
  second->put_Transform(t.Get());
  ks::ComPtr<IKS_Attributes> attributes;
  second->get_Attributes(attributes.Put());
  for (const auto& [k, v] : {std::pair{u"Scale", u"1:2"}, std::pair{u"By", u"me"}}) {
    ks::ComPtr<IKS_Attribute> a = Make<IKS_Attribute>(CLSID_KS_Attribute);
    a->put_Name(ks::Bstr(k));
    a->put_value(ks::Bstr(v));
    attributes->Add(Dispatch(a.Get()));
  }
  ks::ComPtr<IKS_Polyline2D> line = Make<IKS_Polyline2D>(CLSID_KS_Polyline2D);
  line->Add({0, 0, 0});
  line->Add({3, 4, 0});
  AddTo(second.Get(), line.Get());
  // A composite is a drawable that the finalizer does not convert. It follows the polyline, so the
  // polyline is already in the scene when the error is reported.
  ks::ComPtr<IKS_Composite> composite = Make<IKS_Composite>(CLSID_KS_Composite);
  AddTo(second.Get(), composite.Get());

  KS_PaperSpaceFinalizer f(Scene2(), paper_.Get());
  // Starts at -1 while root starts at -2, so the two cannot be equal just because neither was
  // written.
  int parent = -1;
  f.Run(parent);
  int root = -2;
  scene_->GetIdRoot(&root);
  EXPECT_EQ(parent, root);
  // The assembly and both instances were named; the second layer finished.
  const auto names = scene_->Named("SetNodeName");
  // One name for the assembly and one for each layer. The broken layer is among them, which shows
  // that its instance is named before its transform is read.
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0].text, u"Sheet");
  EXPECT_EQ(names[1].text, u"First");
  EXPECT_EQ(names[2].text, u"Second");
  const auto drawing = scene_->Named("EnableDrawing");
  // The single call belongs to the second layer: the broken one stopped at its transform and never
  // reached the visibility.
  ASSERT_EQ(drawing.size(), 1u);
  EXPECT_EQ(drawing[0].node, names[2].node);
  EXPECT_EQ(drawing[0].value, 0);  // hidden
  const auto props = scene_->Named("SetPropertyString");
  ASSERT_EQ(props.size(), 1u);
  // The attributes are joined as name, colon, value and CR LF in the order they were added. A
  // colon inside a value is not escaped, so "1:2" gives "Scale:1:2".
  EXPECT_EQ(props[0].text, u"Scale:1:2\r\nBy:me\r\n");
  EXPECT_EQ(scene_->Named("SetTransform").size(), 1u);
  ASSERT_EQ(scene_->polylinePoints.size(), 1u);
  // Only the two points of the line arrive; the composite opens no polyline.
  EXPECT_EQ(scene_->polylinePoints[0], 2u);
  // The last report wins: the composite came after the first layer.
  EXPECT_EQ(Description(f), u"\nError while processing : Unrecognized IKS_Drawable type");

  // The model is emptied.
  ks::ComPtr<IKS_Layers> layers;
  paper_->get_Layers(layers.Put());
  LONG count = -1;
  layers->get_Count(&count);
  EXPECT_EQ(count, 0);
  // The test still holds this collection, so the zero shows that the finalizer emptied the
  // collection itself and did not merely drop the layer.
  attributes->get_Count(&count);
  EXPECT_EQ(count, 0);
}

// The counterpart of the test above: no later error replaces the first one, so the description
// still carries the failing layer's name.
TEST_F(PaperSpaceFinalizer, AFailingFirstLayerIsNamedInTheResult) {
  ks::ComPtr<BrokenLayer> broken = ks::MakeComObject<BrokenLayer>();
  broken->real = Make<IKS_Layer>(CLSID_KS_Layer);
  AddLayer(u"Broken", broken.Get());
  AddLayer(u"Fine");
  KS_PaperSpaceFinalizer f(Scene2(), paper_.Get());
  int parent = -1;
  f.Run(parent);
  // The assembly and two layers make three names, even though this paper was never given one.
  EXPECT_EQ(scene_->Named("SetNodeName").size(), 3u);  // both instances exist
  EXPECT_EQ(Description(f), u"\nError while processing : Broken");
  ks::ComPtr<IKS_ImporterResult> r;
  f.GetResult(r.Put());
  ks::Bstr title;
  r->get_Title(title.Out());
  EXPECT_EQ(std::u16string(title.View()), u"Finalize Error");
}

TEST_F(PaperSpaceFinalizer, CurvesAndTextsThroughTheApplication) {
  ks::ComPtr<IKS_Layer> layer = AddLayer(u"Curves");
  ks::ComPtr<IKS_Ellipse2D> ellipse = Make<IKS_Ellipse2D>(CLSID_KS_Ellipse2D);
  ellipse->put_Origin({0, 0, 0});
  ellipse->put_MajorRadius(3);
  ellipse->put_MinorRadius(1);
  // Start and end coincide, which asks for the whole ellipse: 41 points in the check below.
  ellipse->put_StartPoint({3, 0, 0});
  ellipse->put_EndPoint({3, 0, 0});
  AddTo(layer.Get(), ellipse.Get());
  ks::ComPtr<IKS_Arc2D> arc = Make<IKS_Arc2D>(CLSID_KS_Arc2D);
  arc->put_Origin({0, 0, 0});
  arc->put_Radius(1);
  arc->put_StartPoint({1, 0, 0});
  arc->put_EndPoint({0, 1, 0});
  ks::ComPtr<IKS_LineAppearance> look = Make<IKS_LineAppearance>(CLSID_KS_LineAppearance);
  float red[3] = {1, 0, 0};
  look.As<IKS_Appearance>()->put_RGBColor(red);
  // Only the arc gets an appearance. The ellipse and the text come straight from their classes,
  // not from the entity factory, and stay without the factory's shared defaults.
  ks::ComPtr<IKS_Drawable>(arc.As<IKS_Drawable>())->put_Appearance(look.As<IKS_Appearance>().Get());
  AddTo(layer.Get(), arc.Get());
  ks::ComPtr<IKS_Text2D> text = Make<IKS_Text2D>(CLSID_KS_Text2D);
  text->put_Text(ks::Bstr(u"A\nB"));
  AddTo(layer.Get(), text.Get());

  ks::ComPtr<KS_App> app = ks::MakeComObject<KS_App>();
  // The application needs its scene before FinalizeDocument, which sends the converted paper
  // there.
  app.As<IKS_AppInternal>()->setSceneGraph(static_cast<ISceneGraph3*>(scene_.Get()));
  EXPECT_EQ(app->FinalizeDocument(paper_.Get()), S_OK);
  ks::ComPtr<IKS_ImporterResult> r;
  app->get_Result(r.Put());
  // The HRESULT above does not tell whether the conversion went well; that is in the result. The
  // code starts at -1, so the 0 must have been written.
  int code = -1;
  r->get_ResultCode(&code);
  ks::Bstr title, description;
  r->get_Title(title.Out());
  r->get_Description(description.Out());
  EXPECT_EQ(code, 0) << title.Utf8() << description.Utf8();
  // The two lines of the text and all their contours go into a single polyline, so three drawables
  // make three entries in the order they were added.
  ASSERT_EQ(scene_->polylinePoints.size(), 3u);  // the ellipse, the arc, the glyphs of the text
  EXPECT_EQ(scene_->polylinePoints[0], 41u);
  // A quarter circle: 10 steps and the start point.
  EXPECT_EQ(scene_->polylinePoints[1], 11u);
  // Index 1 is the arc, the second drawable.
  EXPECT_EQ(scene_->colours[1], (std::array<float, 3>{1, 0, 0}));
  EXPECT_EQ(scene_->Named("EnableDrawing").at(0).value, 1);
}

// One drawing, one turn: the scene's polyline and the layer's metafile both
// read MajorAxisAngle in degrees.
TEST_F(PaperSpaceFinalizer, AnEllipseTurnsAlikeInTheSceneAndInItsMetafile) {
  // The start point is the tip of the turned major axis: 60 + 25 cos 30° = 81.65 and 40 + 25 sin
  // 30° = 52.5. Using it as the end point too asks for the full ellipse.
  const double degrees = 30, a = 25, b = 10;
  const _KS_PointStruct start{60 + a * std::cos(degrees * kPi / 180), 40 + a * std::sin(degrees * kPi / 180), 0};
  ks::ComPtr<IKS_Layer> layer = AddLayer(u"Notes");
  ks::ComPtr<IKS_Ellipse2D> ellipse = Make<IKS_Ellipse2D>(CLSID_KS_Ellipse2D);
  ellipse->put_Origin({60, 40, 0});
  ellipse->put_MajorRadius(a);
  ellipse->put_MinorRadius(b);
  ellipse->put_MajorAxisAngle(degrees);
  ellipse->put_StartPoint(start);
  ellipse->put_EndPoint(start);
  AddTo(layer.Get(), ellipse.Get());

  ks::testing::ScratchFolder dir;
  // Must come before FinalizeDocument, which empties the paper's layers: a metafile saved
  // afterwards would have no ellipse to compare.
  ASSERT_EQ(layer->SaveToEmf(297, 210, 0, 0, ks::Bstr(dir.Wide("notes.emf"))), S_OK);
  ks::ComPtr<KS_App> app = ks::MakeComObject<KS_App>();
  app.As<IKS_AppInternal>()->setSceneGraph(static_cast<ISceneGraph3*>(scene_.Get()));
  ASSERT_EQ(app->FinalizeDocument(paper_.Get()), S_OK);

  // The scene: the point farthest from the centre lies on the major axis.
  ASSERT_EQ(scene_->polylines.size(), 1u);
  // Starts at the centre, at distance 0, so any point of the curve replaces it.
  std::array<float, 2> farthest{60, 40};
  for (const auto& p : scene_->polylines[0])
    if (std::hypot(p[0] - 60, p[1] - 40) > std::hypot(farthest[0] - 60, farthest[1] - 40)) farthest = p;
  // Either tip of the major axis may win, and they lie 180 degrees apart, so the angle is reduced
  // modulo 180. Adding 360 first keeps it positive: 30 stays 30, and -150 becomes 210 and then 30.
  const double sceneTurn = std::fmod(std::atan2(farthest[1] - 40, farthest[0] - 60) * 180 / kPi + 360, 180);
  EXPECT_NEAR(sceneTurn, degrees, 0.01);

  // The metafile: the axis-aligned ellipse under a world rotation, clockwise
  // on the page because its y runs down.
  const std::string bytes = ks::testing::FileBytes(dir.File("notes.emf"));
  // The readers take unsigned bytes, while the file helper returns them as a string.
  const std::vector<uint8_t> data(bytes.begin(), bytes.end());
  std::vector<ks::EmfRecord> records;
  std::vector<ks::EmfPlusRecord> plus;
  std::string error;
  // Two passes are needed because EMF+ records are embedded in comment records of the plain
  // metafile.
  ASSERT_TRUE(ks::ReadEmfRecords(data, records, error)) << error;
  ASSERT_TRUE(ks::ReadEmfPlusRecords(records, plus, error)) << error;
  // Points into plus, so that vector must not change while the pointer is in use. If there are
  // several rotations, the last one is kept.
  const ks::EmfPlusRecord* rotation = nullptr;
  for (const auto& r : plus)
    if (r.type == ks::emfplus::kRotateWorldTransform) rotation = &r;
  ASSERT_TRUE(rotation);
  float pageTurn = 0;
  // Makes sure that four bytes are there before they are copied. The angle is the first float of
  // the record, and memcpy avoids reading it from a byte buffer that may not be aligned for a
  // float.
  ASSERT_GE(rotation->data.size(), sizeof pageTurn);
  std::memcpy(&pageTurn, rotation->data.data(), sizeof pageTurn);
  // Reverses the direction before comparing: a clockwise 330 gives 360 - 330 = 30, and -30 gives
  // 390, which is 30 modulo 180. Both match the 30 degrees measured in the scene.
  EXPECT_NEAR(std::fmod(360 - pageTurn, 180), sceneTurn, 0.01);
}

}  // namespace
