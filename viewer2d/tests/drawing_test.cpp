// The drawing against a sited control and a fake page: identity, binding,
// image layers, selection and picking, events, ks:DRAWING read and
// written, and its geometry (grid snapping, angles, the transform bracket).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <algorithm>

#include "platform/base/clock.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/enh_metafile.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdiplus/graphics.h"
#include "platform/ui/message_queue.h"
#include "platform/xml/dom.h"
#include "testing/file_bytes.h"
#include "viewer2d/src/documents/plv_owner.h"
#include "viewer2d/src/drawings/plv_creators.h"
#include "viewer2d/src/drawings/plv_drawing.h"
#include "viewer2d/src/drawings/plv_layer.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/tests/document_host.h"

namespace {

using plover_test::ParsedRoot;

using plover::PlvDrawing;
using plover::PlvQuery;

constexpr char16_t kNsWide[] = u"xmlns:ks='http://www.orvane.com/kestrane'";

// Fixture for tests that talk to PlvDrawing directly. Make gives a drawing bound to the control
// but on no page, OnPage adds an image and the page, and Read goes through the XML reader. What
// the drawing reports outwards is seen in page_ (its selections) and log_ (its events).
class PlvDrawingTest : public plover_test::DocumentHost {
 protected:
  ks::ComPtr<PlvDrawing> Make() {
    ks::ComPtr<IKS_PaperSpace> d = plover::PlvCreateDrawing(control_.Get());
    return ks::ComPtr<PlvDrawing>(static_cast<PlvDrawing*>(d.Get()));
  }
  // A drawing on the page holding the raster (40 x 20 px at 96 dpi).
  ks::ComPtr<PlvDrawing> OnPage(const char* file = "red.png") {
    ks::ComPtr<PlvDrawing> d = Make();
    VARIANT_BOOL ok = VARIANT_FALSE;
    // The image is loaded first and the page set after it, and a failed load fails the test here
    // instead of showing up later as an odd size.
    d->LoadImageW(ks::Bstr(ks::wstring_view(Path(file))), &ok);
    EXPECT_EQ(ok, VARIANT_TRUE);
    EXPECT_EQ(d->SetPage(&page_), S_OK);
    return d;
  }
  // A drawing read from the element's attributes and one raster layer.
  ks::ComPtr<PlvDrawing> Read(const std::u16string& attributes, VARIANT_BOOL* ok) {
    const std::u16string xml = u"<ks:DRAWING " + std::u16string(kNsWide) + u" " + attributes +
                               u"><ks:LAYER ID='l' TYPE='RASTER'>red.png</ks:LAYER></ks:DRAWING>";
    ks::ComPtr<PlvDrawing> d = Make();
    plover_test::FakeContext context(Folder());
    // LoadXML answers S_OK even when the content is refused; the outcome is in ok, which the
    // caller checks.
    EXPECT_EQ(d->LoadXML(ParsedRoot(xml).Get(), &context, ok), S_OK);
    return d;
  }
  static std::u16string NameOf(IPlvDrawing* d) {
    ks::Bstr name;
    d->GetName(name.Out());
    return name.Str();
  }
  // Gives the box as it lies before turning: (x0, y0) is the min corner and (x1, y1) the max
  // corner in page millimetres, whatever the angle. The max corner may be left out.
  void Corners(PlvDrawing* d, float* x0, float* y0, float* x1 = nullptr, float* y1 = nullptr) {
    float a, b, c, e;
    d->BoxCorners(&a, &b, &c, &e);
    *x0 = a, *y0 = b;
    if (x1) *x1 = c;
    if (y1) *y1 = e;
  }
};

TEST_F(PlvDrawingTest, IdsGrowAndNameTheDrawing) {
  ks::ComPtr<PlvDrawing> a = Make();
  LONG first = 0;
  a->GetID(&first);
  a = nullptr;  // a deleted drawing's id is not reused
  ks::ComPtr<PlvDrawing> b = Make();
  LONG second = 0;
  b->GetID(&second);
  // The ids must follow on directly, so no other drawing may be made between the two. The name is
  // built from the id: id 7 would give Drawing(7).
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(NameOf(b.Get()), u"Drawing(" + ks::ToUtf16(std::to_string(second)) + u")");
}

TEST_F(PlvDrawingTest, InitTakesOnlyAPointerToALiveControl) {
  // Made without the factory, so it is not yet bound to a control and Init can be tried with wrong
  // arguments first.
  ks::ComPtr<PlvDrawing> d = ks::MakeComObject<PlvDrawing>();
  VARIANT_BOOL ok = VARIANT_FALSE;
  VARIANT wrong;
  VariantInit(&wrong);
  wrong.vt = VT_I4;
  wrong.lVal = 5;
  EXPECT_EQ(d->Init(wrong, &ok), E_INVALIDARG);
  VARIANT null = plover::PlvOwnerVariant(nullptr);
  EXPECT_EQ(d->Init(null, &ok), E_INVALIDARG);
  ks::ComPtr<IKS_Layers> layers;
  // The two refused calls must leave the drawing unbound; it answers kPlvNotReady until an Init
  // succeeds, and a refusal does not prevent that later success.
  EXPECT_EQ(d->get_Layers(layers.Put()), plover::kPlvNotReady);
  EXPECT_EQ(d->SetPage(&page_), plover::kPlvNotReady);
  EXPECT_EQ(d->Init(plover::PlvOwnerVariant(control_.Get()), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE);
}

TEST_F(PlvDrawingTest, ImagesBecomeNumberedLayersOfTheirKind) {
  const std::string emf = ks::testing::FileBytes(scratch_.File("lines.emf"));
  ASSERT_TRUE(plover_test::WriteBytes(scratch_.File("copy.EMF"), std::vector<uint8_t>(emf.begin(), emf.end())));
  ks::ComPtr<PlvDrawing> d = Make();
  VARIANT_BOOL ok = VARIANT_FALSE;
  struct Step {
    const char* file;
    bool loads, raster;
  };
  // The missing file counts as a raster: the load answers FALSE, yet its layer and drawable are
  // there.
  const Step steps[] = {{"red.png", true, true}, {"copy.EMF", true, false}, {"gone.png", false, true}};
  ks::ComPtr<IKS_Layers> layers;
  ASSERT_EQ(d->get_Layers(layers.Put()), S_OK);
  LONG index = 0;
  for (const Step& s : steps) {
    ok = VARIANT_FALSE;
    EXPECT_EQ(d->LoadImageW(ks::Bstr(ks::wstring_view(Path(s.file))), &ok), S_OK);
    EXPECT_EQ(ok == VARIANT_TRUE, s.loads) << s.file;
    ks::ComPtr<IKS_Layer> layer;
    // Items count from 1 and names from 0, so item 1 is layer0. The index moves on for the failed
    // load too.
    ASSERT_EQ(layers->get_Item(++index, layer.Put()), S_OK) << "a failed load still leaves its layer";
    ks::Bstr name;
    layer->get_Name(name.Out());
    EXPECT_EQ(name.Str(), u"layer" + ks::ToUtf16(std::to_string(index - 1)));
    ks::ComPtr<IKS_Drawables> drawables;
    layer->get_Drawables(drawables.Put());
    ks::ComPtr<IKS_Drawable> first;
    ASSERT_EQ(drawables->get_Item(1, first.Put()), S_OK);
    EXPECT_EQ(static_cast<bool>(PlvQuery<IPlvRaster>(first.Get())), s.raster) << s.file;
  }
}

TEST_F(PlvDrawingTest, SelectAndPickAnswerAtOnceWhenNothingChanges) {
  ks::ComPtr<PlvDrawing> d = OnPage();
  VARIANT_BOOL res = VARIANT_FALSE;
  EXPECT_EQ(d->Select(VARIANT_TRUE, &res), S_OK);
  EXPECT_EQ(res, VARIANT_TRUE);
  ASSERT_EQ(page_.selections.size(), 1u);
  res = VARIANT_FALSE;
  d->Select(VARIANT_TRUE, &res);
  EXPECT_EQ(res, VARIANT_TRUE);
  EXPECT_EQ(page_.selections.size(), 1u) << "already selected: the page is not called";
  d->Select(VARIANT_FALSE, &res);
  EXPECT_EQ(page_.selections.back(), nullptr);
  res = VARIANT_FALSE;
  EXPECT_EQ(d->Pick(VARIANT_FALSE, &res), S_OK);
  EXPECT_EQ(res, VARIANT_TRUE);
  d->Pick(VARIANT_TRUE, &res);
  EXPECT_TRUE(d->Picked());
}

TEST_F(PlvDrawingTest, VisibilityAndNamesRaiseTheirEventsButNotWhileLoading) {
  ks::ComPtr<PlvDrawing> d = OnPage();
  LONG id = 0;
  d->GetID(&id);
  log_->heard.clear();
  d->SetVisible(VARIANT_FALSE);
  ASSERT_EQ(log_->heard.size(), 1u);
  EXPECT_EQ(log_->heard[0].id, kPloverEventUpdateDrawing);
  EXPECT_EQ(log_->heard[0].objectId, id);
  log_->heard.clear();
  d->SetName(ks::Bstr(u"plan"));
  // One rename raises two events, in this order. While the control is loading, the same call
  // raises none.
  EXPECT_EQ(log_->Ids(), (std::vector<DISPID>{kPloverEventDrawingEditingComplete, kPloverEventDrawingRenamed}));
  log_->heard.clear();
  control_->SetLoading(true);
  d->SetName(ks::Bstr(u"quiet"));
  control_->SetLoading(false);
  EXPECT_TRUE(log_->heard.empty());
}

TEST_F(PlvDrawingTest, TheReaderReportsItsThreeErrors) {
  struct Case {
    const char16_t* attributes;
    HRESULT code;
  };
  // In turn: no ID, an unknown TYPE, no W, and no H. The last case has no TYPE either and still
  // reports the missing size, so TYPE may be left out.
  const Case cases[] = {{u"TYPE='MULTILAYER' W='10' H='10'", static_cast<HRESULT>(0xC00B02E0)},
                        {u"ID='a' TYPE='VECTOR' W='10' H='10'", static_cast<HRESULT>(0xC00B02DF)},
                        {u"ID='a' TYPE='MULTILAYER' H='10'", static_cast<HRESULT>(0xC00B02E1)},
                        {u"ID='a' W='10'", static_cast<HRESULT>(0xC00B02E1)}};
  for (const Case& c : cases) {
    control_->ErrorBanner();  // the last report is what the banner shows
    VARIANT_BOOL ok = VARIANT_TRUE;
    Read(c.attributes, &ok);
    EXPECT_EQ(ok, VARIANT_FALSE) << ks::ToUtf8(c.attributes);
    EXPECT_EQ(control_->LastErrorCode(), c.code) << ks::ToUtf8(c.attributes);
  }
  ks::ComPtr<PlvDrawing> d = Make();
  VARIANT_BOOL ok = VARIANT_TRUE;
  // A null element is refused by the return value, unlike the content errors above, which come
  // back as S_OK with ok FALSE.
  EXPECT_EQ(d->LoadXML(nullptr, nullptr, &ok), E_INVALIDARG);
}

TEST_F(PlvDrawingTest, ARasterElementWithoutASizeKeepsItsImageSize) {
  // The file name is the element's own text, with no LAYER child and no W or H, which a MULTILAYER
  // element may not leave out.
  const std::u16string xml = u"<ks:DRAWING " + std::u16string(kNsWide) + u" ID='a' TYPE='RASTER'>red.png</ks:DRAWING>";
  ks::ComPtr<PlvDrawing> d = Make();
  plover_test::FakeContext context(Folder());
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(d->LoadXML(ParsedRoot(xml).Get(), &context, &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE);
  ASSERT_EQ(d->SetPage(&page_), S_OK);
  float x0, y0, x1, y1;
  Corners(d.Get(), &x0, &y0, &x1, &y1);
  // 40 px at 96 dpi is 40 x 25.4 / 96 = 10.58 mm, and 20 px is 5.29 mm.
  EXPECT_NEAR(x1 - x0, 40 * 25.4 / 96, 0.01);
  EXPECT_NEAR(y1 - y0, 20 * 25.4 / 96, 0.01);
}

TEST_F(PlvDrawingTest, TheReaderTakesTheSavedTexts) {
  struct Case {
    const char16_t* attributes;
    float angle;
    bool aspect, visible, positioned;
  };
  // Angles are folded by whole turns, 370 to 10 and -90 to 270, while -360 gives 360 and not 0.
  // The texts matter for the flags: HIDDEN hides for True but not for yes, and LOCK_AR gives a
  // locked aspect for yes but not for True. Without the attributes the drawing is visible,
  // unlocked in aspect and already positioned.
  const Case cases[] = {
      {u"ANGLE='370'", 10, false, true, true},
      {u"ANGLE='-90'", 270, false, true, true},
      {u"ANGLE='-360'", 360, false, true, true},
      {u"LOCK_AR='True' HIDDEN='True'", 0, false, false, true},
      {u"LOCK_AR='yes' HIDDEN='yes' DONEIMPORTPOSITIONING='False'", 0, true, true, false},
  };
  for (const Case& c : cases) {
    VARIANT_BOOL ok = VARIANT_FALSE;
    ks::ComPtr<PlvDrawing> d = Read(u"ID='a' W='30' H='15' " + std::u16string(c.attributes), &ok);
    ASSERT_EQ(ok, VARIANT_TRUE) << ks::ToUtf8(c.attributes);
    ASSERT_EQ(d->SetPage(&page_), S_OK);
    EXPECT_FLOAT_EQ(d->Angle(), c.angle) << ks::ToUtf8(c.attributes);
    EXPECT_EQ(d->AspectLocked(), c.aspect) << ks::ToUtf8(c.attributes);
    VARIANT_BOOL visible = VARIANT_FALSE;
    d->GetVisible(&visible);
    EXPECT_EQ(visible == VARIANT_TRUE, c.visible) << ks::ToUtf8(c.attributes);
    EXPECT_EQ(d->ImportPositioningDone(), c.positioned) << ks::ToUtf8(c.attributes);
  }
}

TEST_F(PlvDrawingTest, AWrittenDrawingReadsBackWithANewId) {
  ks::ComPtr<PlvDrawing> d = OnPage();
  d->SetName(ks::Bstr(u"sheet"));
  d->Move(12, 7);
  d->Resize(30, 15);
  d->RotateAngle(30);
  d->SetVisible(VARIANT_FALSE);
  // Locked after the geometry is set, since a locked drawing ignores resizing and turning.
  d->SetLock(VARIANT_TRUE);
  d->SetCalibrationFactor(2.5);
  ks::ComPtr<IUnknown> fragment;
  ASSERT_EQ(d->GetMSXMLFragment(fragment.Put()), S_OK);
  ks::Bstr xml;
  PlvQuery<IKsXmlNode>(fragment.Get())->get_xml(xml.Out());
  EXPECT_NE(xml.Str().find(u"TYPE=\"MULTILAYER\""), std::u16string::npos) << xml.Utf8();

  // The raster layer's file is the one it was loaded from until it is saved.
  VARIANT_BOOL ok = VARIANT_FALSE;
  d->SaveBinariesTo(ks::Bstr(ks::wstring_view(Folder())), &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  fragment = nullptr;
  d->GetMSXMLFragment(fragment.Put());
  xml.Reset();
  PlvQuery<IKsXmlNode>(fragment.Get())->get_xml(xml.Out());

  ks::ComPtr<PlvDrawing> back = Make();
  plover_test::FakeContext context(Folder());
  ASSERT_EQ(back->LoadXML(ParsedRoot(xml.Str()).Get(), &context, &ok), S_OK);
  ASSERT_EQ(ok, VARIANT_TRUE) << xml.Utf8();
  ASSERT_EQ(back->SetPage(&page_), S_OK);
  EXPECT_EQ(NameOf(back.Get()), u"sheet");
  float x0, y0, x1, y1;
  Corners(back.Get(), &x0, &y0, &x1, &y1);
  // The corners are those of the unturned box, so they come back as 12, 7 and 30 x 15 although the
  // drawing is turned by 30 degrees.
  EXPECT_NEAR(x0, 12, 1e-3);
  EXPECT_NEAR(y0, 7, 1e-3);
  EXPECT_NEAR(x1 - x0, 30, 1e-3);
  EXPECT_NEAR(y1 - y0, 15, 1e-3);
  EXPECT_FLOAT_EQ(back->Angle(), 30);
  VARIANT_BOOL visible = VARIANT_TRUE, locked = VARIANT_FALSE;
  back->GetVisible(&visible);
  back->GetLock(&locked);
  EXPECT_EQ(visible, VARIANT_FALSE);
  EXPECT_EQ(locked, VARIANT_TRUE);
  EXPECT_TRUE(back->AspectLocked());
  double cal = 0;
  back->GetCalibrationFactor(&cal);
  EXPECT_DOUBLE_EQ(cal, 2.5);
  LONG a = 0, b = 0;
  d->GetID(&a), back->GetID(&b);
  EXPECT_NE(a, b);
}

TEST_F(PlvDrawingTest, ALockedDrawingKeepsItsWidth) {
  ks::ComPtr<PlvDrawing> d = OnPage();
  float before = 0, after = 0;
  d->get_Width(&before);
  d->SetLock(VARIANT_TRUE);
  d->put_Width(before * 2);
  d->get_Width(&after);
  EXPECT_FLOAT_EQ(after, before);
  d->SetLock(VARIANT_FALSE);
  d->put_Width(50);
  d->get_Width(&after);
  EXPECT_FLOAT_EQ(after, 50);
}

TEST_F(PlvDrawingTest, GridSnappingPlacesTheMinCorner) {
  // The grid steps are given in the environment unit.
  const float step = static_cast<float>(5 / control_->PageUnit());
  control_->put_GridX(step);
  control_->put_GridY(step);
  control_->put_SnapToGrid(VARIANT_TRUE);
  ks::ComPtr<PlvDrawing> d = OnPage();
  // Snapping is off for this one move, otherwise 12 would be taken to a grid line and the test
  // could not start between two lines.
  control_->put_SnapToGrid(VARIANT_FALSE);
  d->Move(12, 12);
  control_->put_SnapToGrid(VARIANT_TRUE);
  float x0, y0;
  Corners(d.Get(), &x0, &y0);
  ASSERT_FLOAT_EQ(x0, 12);
  // 12 + 1 = 13 mm lies nearest to the 15 mm line, while 12 mm placed by Move goes back to 10.
  // MoveBy takes environment units, hence step / 5, and Move takes millimetres.
  d->MoveBy(step / 5, step / 5);  // 1 mm
  Corners(d.Get(), &x0, &y0);
  EXPECT_FLOAT_EQ(x0, 15);
  EXPECT_FLOAT_EQ(y0, 15);
  d->Move(12, 12);
  Corners(d.Get(), &x0, &y0);
  EXPECT_FLOAT_EQ(x0, 10);
  EXPECT_FLOAT_EQ(y0, 10);
}

TEST_F(PlvDrawingTest, AnglesAreBroughtNearTheAxes) {
  struct Case {
    float in, out;
  };
  // Folding and pulling both show here: 183 folds to -177 and -200 to 160; 89.5 is pulled to 90,
  // 1.5 to 0 and -181 to -180. The pull reaches 1.5 degrees but not 3, as -177 stays where it is.
  for (Case c : {Case{89.5f, 90}, Case{183, -177}, Case{1.5f, 0}, Case{-181, -180}, Case{-200, 160}, Case{45, 45}})
    EXPECT_FLOAT_EQ(PlvDrawing::NormaliseAngle(c.in), c.out) << c.in;
  ks::ComPtr<PlvDrawing> d = OnPage();
  d->RotateAngle(1.5f);
  EXPECT_FLOAT_EQ(d->Angle(), 0);
  d->SetLock(VARIANT_TRUE);
  d->RotateAngle(45);
  EXPECT_FLOAT_EQ(d->Angle(), 0) << "a locked drawing does not turn";
}

TEST_F(PlvDrawingTest, TheTransformBracketRescalesTheCalibration) {
  ks::ComPtr<PlvDrawing> d = OnPage();
  d->Resize(20, 10);
  d->PreserveAspectRatio(VARIANT_TRUE);
  d->SetCalibrationFactor(1.0);
  // The width goes from 20 to 40 inside the bracket, so the factor becomes 1.0 x 20 / 40 = 0.5 at
  // EndTransform.
  d->BeginTransform();
  d->Resize(40, 20);
  d->EndTransform();
  double cal = 0;
  d->GetCalibrationFactor(&cal);
  EXPECT_DOUBLE_EQ(cal, 0.5);
}

// The south-east corner where the screen shows it: turned about the centre.
void TurnedSouthEast(PlvDrawing* d, float* x, float* y) {
  float x0, y0, x1, y1;
  d->BoxCorners(&x0, &y0, &x1, &y1);
  // Plain rotation of the corner's offset from the centre. For a box 0,0 to 40,10 turned by 90
  // degrees the centre is (20, 5), the offset (20, 5) becomes (-5, 20), and the corner stands at
  // (15, 25).
  const double r = d->Angle() * 3.14159265358979323846 / 180.0, cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  *x = static_cast<float>(cx + (x1 - cx) * std::cos(r) - (y1 - cy) * std::sin(r));
  *y = static_cast<float>(cy + (x1 - cx) * std::sin(r) + (y1 - cy) * std::cos(r));
}

TEST_F(PlvDrawingTest, HandleResizes) {
  {
    ks::ComPtr<PlvDrawing> d = OnPage();
    d->Move(0, 0);
    d->Resize(20, 10);
    d->PreserveAspectRatio(VARIANT_TRUE);
    ASSERT_FLOAT_EQ(d->AspectRatio(), 2);
    // The pointer is also 2 mm below the corner, but the width follows its x, and the kept ratio
    // of 2 makes the height 15, not 12.
    ASSERT_EQ(d->ResizeSE(30, 12), S_OK);  // 10 mm right of the corner
    float x0, y0, x1, y1;
    Corners(d.Get(), &x0, &y0, &x1, &y1);
    EXPECT_NEAR(x1 - x0, 30, 1e-4);
    EXPECT_NEAR(y1 - y0, 15, 1e-4);
  }
  // Dragging the NW handle must leave the opposite corner where it is on the screen. With a turned
  // drawing that is not the same as a fixed box corner: a new size shifts the centre it turns
  // about, so the turned corner is compared.
  for (float angle : {0.0f, 30.0f}) {
    ks::ComPtr<PlvDrawing> d = OnPage();
    d->Move(10, 10);
    d->Resize(40, 20);
    d->RotateAngle(angle);
    float sx, sy;
    TurnedSouthEast(d.Get(), &sx, &sy);
    // (5, 6) lies beyond the left edge at both angles, so the width must grow. At 30 degrees its
    // offset (-25, -14) from the centre, turned back, has x -28.7, and the edge is at -20.
    ASSERT_EQ(d->ResizeNW(5, 6), S_OK);
    float x0, y0, x1, y1;
    Corners(d.Get(), &x0, &y0, &x1, &y1);
    EXPECT_GT(x1 - x0, 40.0f) << angle;
    float ax, ay;
    TurnedSouthEast(d.Get(), &ax, &ay);
    EXPECT_NEAR(ax, sx, 1e-3) << angle;
    EXPECT_NEAR(ay, sy, 1e-3) << angle;
  }
  ks::ComPtr<PlvDrawing> locked = OnPage();
  locked->SetLock(VARIANT_TRUE);
  float before, after;
  locked->get_Width(&before);
  locked->ResizeE(500, 0);
  locked->get_Width(&after);
  EXPECT_FLOAT_EQ(after, before);
}

TEST_F(PlvDrawingTest, HitTestsTurnWithTheDrawingAndSnappingStopsWhenTurned) {
  ks::ComPtr<PlvDrawing> d = OnPage();
  d->Move(0, 0);
  d->Resize(40, 10);
  VARIANT_BOOL hit = VARIANT_FALSE;
  struct Case {
    float angle, x, y;
    bool hit;
  };
  // Turned by 90 degrees about (20, 5) the sheet stands from x 15 to 25.
  for (Case c : {Case{0, 2, 2, true}, Case{0, 20, 12, false}, Case{90, 20, 12, true}, Case{90, 2, 2, false}}) {
    // RotateAngle turns by a difference, so the angle still missing is passed; it is 0 when a case
    // keeps the angle of the one before.
    d->RotateAngle(c.angle - d->Angle());
    ASSERT_FLOAT_EQ(d->Angle(), c.angle);
    EXPECT_EQ(d->Picking(c.x, c.y, &hit), S_OK);
    EXPECT_EQ(hit == VARIANT_TRUE, c.hit) << c.angle << " " << c.x << "," << c.y;
  }
  // The drawing still stands at 90 degrees here. FindSnapPoint then succeeds as a call but finds
  // nothing and sets sx to 0, which the starting values 1 and TRUE make visible.
  float sx = 1, sy = 1;
  VARIANT_BOOL found = VARIANT_TRUE;
  EXPECT_EQ(d->FindSnapPoint(3, 3, &sx, &sy, &found), S_OK);
  EXPECT_EQ(found, VARIANT_FALSE);
  EXPECT_EQ(sx, 0);
  d->SetVisible(VARIANT_FALSE);
  EXPECT_EQ(d->Picking(20, 5, &hit), plover::kPlvNotReady) << "a hidden drawing is not hit";
}

TEST_F(PlvDrawingTest, NoDivisionByZero) {
  ks::ComPtr<PlvDrawing> d = OnPage();
  d->Resize(20, 10);
  ASSERT_FLOAT_EQ(d->AspectRatio(), 2);
  // A layer squashed to no height leaves the ratio as it was.
  ks::ComPtr<IKS_Layers> layers;
  d->get_Layers(layers.Put());
  ks::ComPtr<IKS_Layer> layer;
  layers->get_Item(1, layer.Put());
  ks::ComPtr<IPlvBoundBox2D> box;
  // The layer's own box is changed without telling the drawing, which takes it over when it next
  // recomputes. With height 0 the ratio would be 20 / 0, so the earlier 2 stays.
  layer.As<IPlvLayer>()->GetBoundBox(box.Put());
  box->SetMaxPoint(20, 0);
  box->SetMinPoint(0, 0);
  d->RotateAngle(0);  // recomputes the box
  EXPECT_FLOAT_EQ(d->AspectRatio(), 2);
  // A bracket begun on a box of no width keeps the calibration.
  d->PreserveAspectRatio(VARIANT_TRUE);
  d->SetCalibrationFactor(3);
  box->SetMaxPoint(0, 0);
  d->RotateAngle(0);
  // The start width is 0 here and 20 at the end. The rescaling of the calibration compares the
  // two, and without a usable start width the factor 3 must stay.
  d->BeginTransform();
  box->SetMaxPoint(20, 10);
  d->RotateAngle(0);
  d->EndTransform();
  double cal = 0;
  d->GetCalibrationFactor(&cal);
  EXPECT_DOUBLE_EQ(cal, 3);
}

// Drawn on a bitmap where one page millimetre is one pixel.
class PlvRenderTest : public PlvDrawingTest {
 protected:
  // Renders the drawing into a 60 x 60 memory bitmap by way of the control's graphics override and
  // returns one pixel of it.
  COLORREF Draw(PlvDrawing* d, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateCompatibleBitmap(nullptr, 60, 60);
    HGDIOBJ old = SelectObject(dc, target);
    {
      Gdiplus::Graphics g(dc);
      g.Clear(Gdiplus::Color(0xFFFFFFFFu));
      g.SetPageUnit(Gdiplus::UnitPixel);
      control_->SetGraphicsOverride(&g);
      EXPECT_EQ(d->Render(), S_OK);
      // The override points to the local g, so it is cleared before g goes. The inner block ends g
      // before the pixel is read and the DC deleted.
      control_->ClearGraphicsOverride();
    }
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
    return c;
  }
};

TEST_F(PlvRenderTest, TheLayersTurnAboutTheBoxCentre) {
  ks::ComPtr<PlvDrawing> d = OnPage();
  d->Move(0, 0);
  d->Resize(40, 10);
  // Turns back whatever angle the drawing has, so the test starts at 0. At 0 the box covers 0 to
  // 40 by 0 to 10; turned by 90 about (20, 5) it covers 15 to 25 by -15 to 25, so the two sample
  // points change places.
  d->RotateAngle(-d->Angle());
  EXPECT_EQ(Draw(d.Get(), 30, 5), RGB(255, 0, 0));
  EXPECT_EQ(Draw(d.Get(), 20, 14), RGB(255, 255, 255));
  d->RotateAngle(90);
  EXPECT_EQ(Draw(d.Get(), 30, 5), RGB(255, 255, 255));
  EXPECT_EQ(Draw(d.Get(), 20, 14), RGB(255, 0, 0));
}

TEST_F(PlvRenderTest, TheImportPositionIsAppliedOnce) {
  const std::u16string xml = u"<ks:DRAWING " + std::u16string(kNsWide) +
                             u" ID='a' TYPE='RASTER' DONEIMPORTPOSITIONING='false'>red.png</ks:DRAWING>";
  ks::ComPtr<PlvDrawing> d = Make();
  plover_test::FakeContext context(Folder());
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(d->LoadXML(ParsedRoot(xml).Get(), &context, &ok), S_OK);
  ASSERT_EQ(d->SetPage(&page_), S_OK);
  d->RotateAngle(-d->Angle());
  d->put_Position(_KS_PointStruct{10, 20, 0});
  Draw(d.Get(), 0, 0);
  Draw(d.Get(), 0, 0);
  float x0, y0;
  Corners(d.Get(), &x0, &y0);
  EXPECT_NEAR(x0, 10, 1e-4);
  EXPECT_NEAR(y0, 20, 1e-4);
  EXPECT_TRUE(d->ImportPositioningDone());
}

TEST_F(PlvDrawingTest, AFastMapStaysWithinThePageBudget) {
  struct Case {
    float resolution, w, h;
    int pw, ph;
  };
  // The longer side gets the page's budget and the other follows the proportions: 1144 x 300 / 400
  // = 858, and 1144 x 10 / 1000 = 11.44 becomes 11. With a budget of 0 the longer side gets 600.
  const Case cases[] = {{1144, 400, 300, 1144, 858}, {1144, 300, 400, 858, 1144}, {1144, 1000, 10, 1144, 11},
                        {0, 400, 300, 600, 450}};
  for (const Case& c : cases) {
    page_.fastMapResolution = c.resolution;
    ks::ComPtr<PlvDrawing> d = OnPage("lines.emf");
    d->Resize(c.w, c.h);
    VARIANT_BOOL need = VARIANT_FALSE;
    d->NeedFastMap(&need);
    EXPECT_EQ(need, VARIANT_TRUE);
    ASSERT_EQ(d->CreateFastMap(), S_OK);
    ASSERT_NE(d->FastMap(), nullptr);
    EXPECT_EQ(static_cast<int>(d->FastMap()->GetWidth()), c.pw) << c.w << " x " << c.h;
    EXPECT_EQ(static_cast<int>(d->FastMap()->GetHeight()), c.ph) << c.w << " x " << c.h;
  }
}

TEST_F(PlvDrawingTest, NoFastMapForOneRasterAFrozenControlOrAFlatDrawing) {
  ks::ComPtr<PlvDrawing> raster = OnPage();
  VARIANT_BOOL need = VARIANT_TRUE;
  raster->NeedFastMap(&need);
  EXPECT_EQ(need, VARIANT_FALSE);
  raster->CreateFastMap();
  EXPECT_EQ(raster->FastMap(), nullptr);

  ks::ComPtr<PlvDrawing> metafile = OnPage("lines.emf");
  // A frozen control makes no map. It is thawed again before the last case, so the missing map
  // there is due to the height of 0.
  control_->FreezeRefresh(VARIANT_TRUE);
  metafile->CreateFastMap();
  EXPECT_EQ(metafile->FastMap(), nullptr);
  control_->FreezeRefresh(VARIANT_FALSE);

  // Squashed to no height, the drawing has nothing to map.
  ks::ComPtr<IKS_Layers> layers;
  metafile->get_Layers(layers.Put());
  ks::ComPtr<IKS_Layer> layer;
  layers->get_Item(1, layer.Put());
  ks::ComPtr<IPlvBoundBox2D> box;
  layer.As<IPlvLayer>()->GetBoundBox(box.Put());
  box->SetMinPoint(0, 0);
  box->SetMaxPoint(20, 0);
  EXPECT_EQ(metafile->CreateFastMap(), S_OK);
  EXPECT_EQ(metafile->FastMap(), nullptr);
}

TEST_F(PlvDrawingTest, MakingAFastMapGivesBackTheSurfaceSetBefore) {
  ks::ComPtr<PlvDrawing> d = OnPage("lines.emf");
  HDC dc = CreateCompatibleDC(nullptr);
  {
    Gdiplus::Graphics exporting(dc);
    // Stands for an export in progress: making the map must put this surface back as the control's
    // override when it is done.
    control_->SetGraphicsOverride(&exporting);
    d->CreateFastMap();
    EXPECT_NE(d->FastMap(), nullptr);
    EXPECT_EQ(control_->GraphicsOverride(), &exporting);
    control_->ClearGraphicsOverride();
  }
  DeleteDC(dc);
}

TEST_F(PlvRenderTest, HandlesAreHitWithinFourPixels) {
  ks::ComPtr<PlvDrawing> d = OnPage();
  d->Move(10, 10);
  d->Resize(40, 20);
  HDC dc = CreateCompatibleDC(nullptr);
  {
    Gdiplus::Graphics g(dc);
    control_->SetGraphicsOverride(&g);
    ASSERT_EQ(d->RenderEdit(), S_OK);
    control_->ClearGraphicsOverride();
  }
  DeleteDC(dc);
  // PickingHandle works in screen pixels, so the paper position of handle 1, the SE corner, goes
  // through the camera. 3 pixels to either side hit it, 4 do not.
  const Gdiplus::PointF se = control_->Camera().PaperToScreen(d->Handle(1));
  struct Case {
    float dx;
    int handle;
  };
  for (Case c : {Case{3, 1}, Case{-3, 1}, Case{4, -1}}) {
    int res = 7;
    ASSERT_EQ(d->PickingHandle(se.X + c.dx, se.Y, &res), S_OK);
    EXPECT_EQ(res, c.handle) << c.dx;
  }
  const Gdiplus::PointF centre = control_->Camera().PaperToScreen({30, 20});
  int res = -1;
  d->PickingHandle(centre.X, centre.Y, &res);
  // 1000 stands for the body: (30, 20) is the centre of the 40 x 20 box at (10, 10).
  EXPECT_EQ(res, 1000);
  d->SetVisible(VARIANT_FALSE);
  EXPECT_EQ(d->PickingHandle(se.X, se.Y, &res), plover::kPlvNotReady);
  EXPECT_EQ(res, -1);
}

TEST_F(PlvRenderTest, ALockedDrawingShowsItsPinInTheDrawingMode) {
  ks::ComPtr<PlvDrawing> d = OnPage();
  ASSERT_NE(d->Pin(), nullptr) << "resource 121 of the module";
  EXPECT_EQ(d->Pin()->GetWidth(), 24u);
  d->Move(40, 30);
  d->Resize(20, 20);
  d->RotateAngle(-d->Angle());
  control_->put_SelectionMode(1);
  // Drawn at one pixel per millimetre, the pin (24 / z mm wide, z the
  // camera's zoom) sits over the top-right corner: left of it by 1.5
  // widths, up by half a width; its red head is 12 / z right and 8 / z down.
  const float z = control_->Camera().Dpm();
  // The box's top-right corner is (60, 30). With a zoom of 4, for example, this is 60 - 9 + 3 = 54
  // and 30 - 3 + 2 = 29. The point lies above the box, so the raster's own red cannot be taken for
  // the pin.
  const int headX = static_cast<int>(60 - 36 / z + 12 / z), headY = static_cast<int>(30 - 12 / z + 8 / z);
  EXPECT_EQ(Draw(d.Get(), headX, headY), RGB(255, 255, 255));
  d->SetLock(VARIANT_TRUE);
  EXPECT_NE(Draw(d.Get(), headX, headY), RGB(255, 255, 255));
}

// Handles what the thread's queue holds now (timers that are due).
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

TEST_F(PlvDrawingTest, AMoveIsRecentFor700Milliseconds) {
  ks::TestClock clock;
  // From here time moves by Advance alone; Pump then delivers the timers that have come due.
  ks::ScopedClock use(clock);
  ks::ComPtr<PlvDrawing> d = OnPage();
  EXPECT_FALSE(d->RecentlyMoved());
  d->Move(5, 5);
  EXPECT_TRUE(d->RecentlyMoved());
  clock.Advance(400);
  Pump();
  d->Move(6, 6);  // the timer starts again
  // 800 ms after the first move but 400 after the second, so the drawing still counts as moved;
  // the next 300 complete the 700.
  clock.Advance(400);
  Pump();
  EXPECT_TRUE(d->RecentlyMoved());
  clock.Advance(300);
  Pump();
  EXPECT_FALSE(d->RecentlyMoved());

  // A drawing released while its timer runs is forgotten by the timer.
  d->Move(7, 7);
  d = nullptr;
  clock.Advance(700);
  // There is nothing to compare: the test is that the timer does not reach the released drawing.
  Pump();
}

// ---- fast maps, output modes and the metafile export

class PlvFastMapTest : public PlvRenderTest {
 protected:
  // A 400 x 300 mm vector drawing at the default budget, its map painted
  // green so that a frame shows which of the two was drawn.
  ks::ComPtr<PlvDrawing> Mapped() {
    page_.fastMapResolution = 1144;
    ks::ComPtr<PlvDrawing> d = OnPage("lines.emf");
    d->Move(0, 0);
    d->Resize(400, 300);
    d->RotateAngle(-d->Angle());
    EXPECT_EQ(d->CreateFastMap(), S_OK);
    Gdiplus::Bitmap* map = d->FastMap();
    EXPECT_NE(map, nullptr);
    if (!map) return d;
    for (UINT y = 0; y < map->GetHeight(); ++y)
      for (UINT x = 0; x < map->GetWidth(); ++x) map->SetPixel(INT(x), INT(y), Gdiplus::Color(0xFF00FF00u));
    return d;
  }
  void FrameRates(double fps) {
    control_->Camera().ClearSlow();
    for (int i = 0; i < 64; ++i) control_->Camera().RecordFrameRate(fps);
  }
};

TEST_F(PlvFastMapTest, TheMapIsDrawnWhenFineEnoughOrWhileMovingAndSlow) {
  struct Case {
    const char* what;
    float dpm;
    bool transition, slow, printing, allowed, map;
  };
  // The ratio is screen pixels per map pixel across the width: 400 mm x 2 = 800 over 1144 is 0.70,
  // and 400 x 5 = 2000 over 1144 is 1.75. At 1.75 the map is too coarse, unless the view is moving
  // and frames are slow.
  const Case cases[] = {
      {"ratio 0.70", 2, false, false, false, true, true},
      {"ratio 1.75 at rest", 5, false, false, false, true, false},
      {"ratio 1.75 moving and slow", 5, true, true, false, true, true},
      {"ratio 1.75 moving but quick", 5, true, false, false, true, false},
      {"printing", 2, false, false, true, true, false},
      {"fast maps turned off", 2, false, false, false, false, false},
  };
  ks::ComPtr<PlvDrawing> d = Mapped();
  ASSERT_EQ(d->FastMap()->GetWidth(), 1144u);
  ASSERT_EQ(d->FastMap()->GetHeight(), 858u);
  for (const Case& c : cases) {
    control_->Camera().SetDpm(c.dpm);
    control_->Camera().transition = c.transition;
    FrameRates(c.slow ? 4 : 60);
    control_->SetPrinting(c.printing);
    control_->SetFastMapsAllowed(c.allowed);
    EXPECT_EQ(Draw(d.Get(), 40, 10) == RGB(0, 255, 0), c.map) << c.what;
  }
  control_->SetPrinting(false);
  control_->SetFastMapsAllowed(true);
  control_->Camera().transition = false;
}

TEST_F(PlvFastMapTest, ARemadeMapHoldsNothingOfThePreviousOne) {
  ks::ComPtr<PlvDrawing> painted = Mapped();
  // The map to be remade is green throughout, so a pixel left over would differ from the map of
  // the fresh drawing of the same size and angle.
  ASSERT_EQ(painted->CreateFastMap(), S_OK);
  ks::ComPtr<PlvDrawing> fresh = OnPage("lines.emf");
  fresh->Move(0, 0);
  fresh->Resize(400, 300);
  fresh->RotateAngle(-fresh->Angle());
  ASSERT_EQ(fresh->CreateFastMap(), S_OK);
  ASSERT_NE(painted->FastMap(), nullptr);
  ASSERT_NE(fresh->FastMap(), nullptr);
  EXPECT_EQ(painted->FastMap()->GetHorizontalResolution(), 100);
  EXPECT_TRUE(painted->FastMap()->Pixels() == fresh->FastMap()->Pixels());
}

TEST_F(PlvFastMapTest, RenderMakesTheMapOfAVectorDrawingOnceRefreshThaws) {
  ks::ComPtr<PlvDrawing> raster = OnPage();
  Draw(raster.Get(), 0, 0);
  EXPECT_EQ(raster->FastMap(), nullptr);

  // Frozen before the drawing is made, so that it reaches Draw without a map; the map found
  // afterwards was made by Render.
  control_->FreezeRefresh(VARIANT_TRUE);
  ks::ComPtr<PlvDrawing> vector = OnPage("lines.emf");
  vector->CreateFastMap();
  EXPECT_EQ(vector->FastMap(), nullptr);
  control_->FreezeRefresh(VARIANT_FALSE);
  Draw(vector.Get(), 0, 0);
  ASSERT_NE(vector->FastMap(), nullptr);
  EXPECT_EQ(vector->FastMap()->GetHorizontalResolution(), 100);
  VARIANT_BOOL need = VARIANT_TRUE;
  vector->NeedFastMap(&need);
  EXPECT_EQ(need, VARIANT_FALSE);
  // Hidden, nothing is drawn.
  vector->Move(0, 0);
  vector->RotateAngle(-vector->Angle());
  vector->SetVisible(VARIANT_FALSE);
  control_->Camera().SetDpm(0.5f);
  EXPECT_EQ(Draw(vector.Get(), 2, 1), RGB(255, 255, 255));
}

TEST_F(PlvRenderTest, OutputModesDrawNoFramesOrPin) {
  ks::ComPtr<PlvDrawing> d = OnPage();
  d->Move(10, 10);
  d->Resize(30, 30);
  d->RotateAngle(-d->Angle());
  control_->put_SelectionMode(1);
  control_->Camera().SetDpm(1);
  // The grey dashed frame runs along the box's left edge (its first dash).
  EXPECT_EQ(Draw(d.Get(), 10, 11), RGB(0x90, 0x90, 0x90));
  control_->SetPrinting(true);
  EXPECT_EQ(Draw(d.Get(), 10, 11), RGB(255, 0, 0));
  control_->SetPrinting(false);
  control_->SetMetafileExport(true);
  EXPECT_EQ(Draw(d.Get(), 10, 11), RGB(255, 0, 0));
  control_->SetMetafileExport(false);
}

class PlvMetafileExportTest : public PlvRenderTest {
 protected:
  // Pixels per millimetre at 96 dpi, 96 / 25.4. The 20 x 10 mm drawing at (2, 2) then ends near
  // pixel (83, 45), inside the 120 x 80 picture.
  static constexpr float kScale = 3.7795277f;
  // The drawing's layers as the player shows its GetMetafile, and as they
  // are drawn directly at the same scale, on 120 x 80 white pixels.
  struct Frames {
    std::vector<COLORREF> played, direct;
    std::vector<uint8_t> bytes;
  };
  Frames Both(PlvDrawing* d) {
    Frames f;
    HENHMETAFILE h = nullptr;
    EXPECT_EQ(d->GetMetafile(&h), S_OK);
    if (!h) return f;
    f.bytes.resize(GetEnhMetaFileBits(h, 0, nullptr));
    GetEnhMetaFileBits(h, UINT(f.bytes.size()), f.bytes.data());
    ENHMETAHEADER header{};
    GetEnhMetaFileHeader(h, sizeof header, &header);
    // TRUE passes the handle to the Metafile, which deletes it; it must not be deleted here as
    // well.
    Gdiplus::Metafile picture(h, TRUE);
    EXPECT_EQ(picture.GetLastStatus(), Gdiplus::Ok);
    // The picture is placed at the header's bounds, so it falls where the drawing lies on the page
    // and can be compared pixel by pixel.
    const Gdiplus::RectF at{float(header.bounds.left), float(header.bounds.top), float(picture.GetWidth()),
                            float(picture.GetHeight())};
    f.played = Pixels([&](Gdiplus::Graphics& g) { g.DrawImage(&picture, at); });
    // Without this the direct picture of a vector drawing could come from its fast map instead of
    // the layers.
    control_->SetFastMapsAllowed(false);
    f.direct = Pixels([&](Gdiplus::Graphics& g) {
      g.ScaleTransform(kScale, kScale);
      control_->SetGraphicsOverride(&g);
      d->Render();
      control_->ClearGraphicsOverride();
    });
    control_->SetFastMapsAllowed(true);
    return f;
  }
  // Runs draw on a white bitmap and returns the pixels row by row, so pixel (x, y) is at y * 120 +
  // x.
  template <class F>
  std::vector<COLORREF> Pixels(F draw) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateCompatibleBitmap(nullptr, 120, 80);
    HGDIOBJ old = SelectObject(dc, target);
    {
      Gdiplus::Graphics g(dc);
      g.Clear(Gdiplus::Color(0xFFFFFFFFu));
      draw(g);
    }
    std::vector<COLORREF> out;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 120; ++x) out.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
    return out;
  }
  ks::ComPtr<PlvDrawing> Placed(const char* file) {
    ks::ComPtr<PlvDrawing> d = OnPage(file);
    d->Move(2, 2);
    d->Resize(20, 10);
    d->RotateAngle(-d->Angle());
    return d;
  }
};

TEST_F(PlvMetafileExportTest, ThePlayerShowsTheLayersAsDrawnDirectly) {
  for (const char* file : {"red.png", "lines.emf"}) {
    ks::ComPtr<PlvDrawing> d = Placed(file);
    const Frames f = Both(d.Get());
    ASSERT_EQ(f.played.size(), f.direct.size()) << file;
    size_t inked = 0, differing = 0;
    for (size_t i = 0; i < f.played.size(); ++i) {
      const COLORREF a = f.played[i], b = f.direct[i];
      // Ink is counted in the direct picture. A pixel differs when one channel is more than 64
      // apart, which lets softened edges through, and up to a tenth of the inked pixels may
      // differ: 30 of 300.
      inked += b != RGB(255, 255, 255);
      const int gap = std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                                std::abs(GetBValue(a) - GetBValue(b))});
      differing += gap > 64;
    }
    // Two blank or empty pictures would agree, so some ink is required.
    EXPECT_GT(inked, 20u) << file;
    EXPECT_LE(differing * 10, inked) << file << ": " << differing << " of " << inked;
  }
}

TEST_F(PlvMetafileExportTest, TheExportGivesBackTheSurfaceAndFlagSetBefore) {
  ks::ComPtr<PlvDrawing> d = Placed("lines.emf");
  EXPECT_EQ(d->GetMetafile(nullptr), E_POINTER);
  HDC dc = CreateCompatibleDC(nullptr);
  // Both values are tried, since an export that simply left the flag off would pass with false
  // alone.
  for (bool offscreen : {false, true}) {
    Gdiplus::Graphics exporting(dc);
    control_->SetGraphicsOverride(&exporting);
    control_->SetOffscreenExport(offscreen);
    HENHMETAFILE h = nullptr;
    ASSERT_EQ(d->GetMetafile(&h), S_OK);
    EXPECT_NE(h, nullptr);
    DeleteEnhMetaFile(h);
    EXPECT_EQ(control_->GraphicsOverride(), &exporting);
    EXPECT_EQ(control_->OffscreenExport(), offscreen);
    control_->ClearGraphicsOverride();
  }
  control_->SetOffscreenExport(false);
  DeleteDC(dc);
  ks::ComPtr<PlvDrawing> loose = Make();  // on no page: not ready
  // A non-null start value shows that the failing call writes null.
  HENHMETAFILE h = reinterpret_cast<HENHMETAFILE>(1);
  EXPECT_EQ(loose->GetMetafile(&h), plover::kPlvNotReady);
  EXPECT_EQ(h, nullptr);
}

bool CheckerInstalled(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// printemf and emf2svg-conv read the export of a raster and of a metafile
// layer whole.
TEST_F(PlvMetafileExportTest, PlvMetafileExportOracleOutsideReadersReadTheExport) {
  if (!CheckerInstalled("printemf") && !CheckerInstalled("emf2svg-conv")) GTEST_SKIP() << "neither checker is installed";
  for (const char* file : {"red.png", "lines.emf"}) {
    ks::ComPtr<PlvDrawing> d = Placed(file);
    HENHMETAFILE h = nullptr;
    ASSERT_EQ(d->GetMetafile(&h), S_OK);
    const std::string path = scratch_.File(std::string(file) + ".export.emf");
    const std::u16string wide = ks::ToUtf16(path);
    HENHMETAFILE copy = CopyEnhMetaFileW(h, wide.c_str());
    ASSERT_NE(copy, nullptr);
    // Given a file name, CopyEnhMetaFileW writes the file. Both handles are released before the
    // outside programs open it.
    DeleteEnhMetaFile(copy);
    DeleteEnhMetaFile(h);
    if (CheckerInstalled("printemf")) {
      const std::string log = path + ".txt";
      EXPECT_EQ(std::system(("printemf '" + path + "' > '" + log + "' 2>&1").c_str()), 0) << file;
      const std::string text = ks::testing::FileBytes(log);
      // Exit code 0 and the end record in the listing together show that the file was read through
      // to its end.
      EXPECT_NE(text.find("*EOF*"), std::string::npos) << text.substr(0, 2000);
      // The raster's fallback picture (a record printemf names by number).
      if (std::string(file) == "red.png") {
        EXPECT_NE(text.find("record type 81"), std::string::npos) << text;
      }
    }
    if (CheckerInstalled("emf2svg-conv")) {
      const std::string svg = path + ".svg";
      EXPECT_EQ(std::system(("emf2svg-conv -i '" + path + "' -o '" + svg + "' > /dev/null 2>&1").c_str()), 0) << file;
      EXPECT_NE(ks::testing::FileBytes(svg).find("<svg"), std::string::npos) << file;
    }
  }
}

}  // namespace
