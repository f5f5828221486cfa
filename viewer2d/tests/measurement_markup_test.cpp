// The measurement markup through its input members (window pixels on a
// control whose camera maps one page millimetre to four pixels): every
// kind built click by click, the distance's layout, handles in their
// order, hit tests, shadows, the unit members and the XML round trips with
// the measured drawing found by name.
#include <gtest/gtest.h>

#include "platform/com/classfactory.h"
#include "platform/xml/dom.h"
#include "viewer2d/plover_ids.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/documents/plv_xml_text.h"
#include "viewer2d/src/drawings/plv_creators.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/src/markups/plv_measurement_markup.h"
#include "viewer2d/tests/document_host.h"

namespace plover_test {
namespace {

using Gdiplus::PointF;
using plover::PlvDispatchVariant;
using plover::PlvMeasurementMarkup;
using plover::PlvQuery;

// Drives the measurement markup on a real control and page, as a user or a script would. The
// fixture fixes the camera so that page millimetres turn into window pixels by a factor of 4, then
// builds markups either empty, through the factory, or complete, from a line of XML. Tests feed
// them mouse and key input or property calls and read back the state number, the points, the label
// text and the XML. Layout values such as the dimension line's ends are read after a Draw or
// Render, which works them out. State 10 is a finished markup and state 14 the placing of its
// label or dimension line.
constexpr char16_t kNs[] = u"xmlns:ks='http://www.orvane.com/kestrane'";

class PlvMeasureTest : public DocumentHost {
 protected:
  // Leaves a control showing page 1 with a known camera. The base class runs first because it
  // supplies control_, and the page must be added before it can be displayed.
  void SetUp() override {
    DocumentHost::SetUp();
    control_->SetUnit(1);
    ASSERT_EQ(control_->CreatePage(sheet_.Put()), S_OK);
    ks::ComPtr<IPlvDocPages> pages;
    control_->get_Pages(pages.Put());
    ASSERT_EQ(pages->Add(PlvDispatchVariant(sheet_.Get())), S_OK);
    ASSERT_EQ(control_->DisplayPageNumber(1), S_OK);
    sheet_->get_Markups(markups_.Put());
    plover::PlvCamera& camera = control_->Camera();
    camera.SetDpm(4);  // 4 pixels a millimetre
    camera.SetAngle(0);
    // The camera position is the page point at the window's centre. Half the window is
    // WindowWidth() / 2 pixels, and at 4 pixels a millimetre that is WindowWidth() / 8: a window
    // 800 pixels wide is centred on 100 mm, which puts page 0 at pixel 0.
    camera.SetPosition(camera.WindowWidth() / 8, camera.WindowHeight() / 8);  // page origin at window (0, 0)
    camera.ComputeViewMatrix();
  }
  // Goes through the factory by name, as the control does, then casts the interface pointer down
  // to the class so that tests can reach members that are not on the interface. The cast holds
  // only while this word creates a PlvMeasurementMarkup.
  ks::ComPtr<PlvMeasurementMarkup> Make(LONG kind = 0) {
    ks::ComPtr<IDispatch> made = plover::PlvCreateMarkup(control_.Get(), u"measurement");
    EXPECT_TRUE(made);
    ks::ComPtr<PlvMeasurementMarkup> m(
        static_cast<PlvMeasurementMarkup*>(PlvQuery<IPlvMeasurementMarkup>(made.Get()).Get()));
    m->put_type(kind);
    return m;
  }
  // The inner cast picks the IDispatch that belongs to IPlvMeasurementMarkup. The ASSERT returns
  // from this helper alone, so a test goes on after a failed Add, though it is marked as failed.
  void Add(PlvMeasurementMarkup& m) {
    ASSERT_EQ(markups_->Add(PlvDispatchVariant(static_cast<IDispatch*>(static_cast<IPlvMeasurementMarkup*>(&m)))),
              S_OK);
  }
  // A complete markup read from its ks:MARKUP text.
  ks::ComPtr<PlvMeasurementMarkup> Read(const std::u16string& xml) {
    // Starts as a distance; the LTYPE in the XML then sets the kind.
    ks::ComPtr<PlvMeasurementMarkup> m = Make();
    EXPECT_TRUE(m->ReadKindXml(Root(xml).Get(), nullptr));
    return m;
  }
  static ks::ComPtr<IKsXmlNode> Root(const std::u16string& xml) { return ParsedRoot(xml); }
  // The markup's ks:MARKUP element as text.
  std::u16string Xml(PlvMeasurementMarkup& m) {
    ks::ComPtr<IUnknown> fragment;
    m.GetMSXMLFragment(fragment.Put());
    ks::ComPtr<IKsXmlNode> node = PlvQuery<IKsXmlNode>(fragment.Get());
    ks::Bstr text;
    // When the fragment gives no XML node the text stays unset, so a search in it fails the test
    // instead of crashing it.
    if (node) node->get_xml(text.Out());
    return std::u16string(ks::WView(text.Get()));
  }
  // Cuts to a whole pixel, so a position can lose almost a quarter of a millimetre: 48.3 mm is
  // 193.2 pixels, becomes 193 and reads back as 48.25. Points in whole millimetres come through
  // exactly.
  static LONG Px(float mm) { return static_cast<LONG>(mm * 4); }
  // One full click. The move comes first so that the markup follows the pointer to the spot before
  // the button goes down. The result is the flag as it stands after the button is released, and
  // true means the markup is complete or the drag is done.
  bool Click(PlvMeasurementMarkup& m, float x, float y) {
    VARIANT_BOOL c = VARIANT_FALSE;
    m.OnMouseMove(Px(x), Px(y), &c);
    m.OnLMouseDown(Px(x), Px(y), &c);
    m.OnLMouseUp(Px(x), Px(y), &c);
    return c == VARIANT_TRUE;
  }
  bool Right(PlvMeasurementMarkup& m, float x, float y) {
    VARIANT_BOOL c = VARIANT_FALSE;
    m.OnRMouseUp(Px(x), Px(y), &c);
    return c == VARIANT_TRUE;
  }
  void Move(PlvMeasurementMarkup& m, float x, float y) {
    VARIANT_BOOL c = VARIANT_FALSE;
    m.OnMouseMove(Px(x), Px(y), &c);
  }
  std::u16string Text(PlvMeasurementMarkup& m) {
    ks::Bstr text;
    m.get_text(text.Out());
    return std::u16string(ks::WView(text.Get()));
  }
  // Starts from -2, which is neither a handle nor the -1 for no hit, so a call that never wrote
  // its result would show.
  int HandleAt(PlvMeasurementMarkup& m, PointF p) {
    int h = -2;
    m.PickingHandle(Px(p.X), Px(p.Y), &h);
    return h;
  }

  ks::ComPtr<IPlvDocPage> sheet_;
  ks::ComPtr<IPlvMarkups> markups_;
};

// The tolerance is a little more than the quarter of a millimetre that one pixel covers, so
// cutting to whole pixels passes and an error of two pixels does not.
void ExpectMeasurePoint(PointF p, float x, float y) {
  EXPECT_NEAR(p.X, x, 0.3f);
  EXPECT_NEAR(p.Y, y, 0.3f);
}

TEST_F(PlvMeasureTest, EveryKindIsBuiltClickByClick) {
  struct Case {
    LONG kind;
    std::vector<PointF> clicks;  // left clicks, then the right click when `right`
    bool right;
    size_t extra;
  };
  // The first two clicks are the start and end; the last column counts the points kept beyond
  // them. The click that places the label is not kept as a point: kind 3 takes four clicks, two
  // for start and end, one extra and one for the label. Kind 5 keeps two extras, the second line's
  // ends, and uses its last two clicks for placing. In kind 6 the right click ends the polygon and
  // adds no point, so three left clicks leave one extra.
  const Case cases[] = {
      {0, {{10, 50}, {60, 50}, {35, 30}}, false, 0},
      {1, {{10, 50}, {60, 40}, {35, 20}}, false, 0},
      {2, {{10, 10}, {20, 60}, {40, 35}}, false, 0},
      {3, {{10, 50}, {30, 30}, {50, 50}, {70, 70}}, false, 1},
      {4, {{60, 50}, {30, 50}, {30, 20}, {50, 30}}, false, 1},
      {5, {{10, 10}, {60, 10}, {10, 20}, {40, 70}, {30, 30}, {50, 50}}, false, 2},
      {6, {{10, 10}, {50, 10}, {50, 50}, {10, 50}}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ks::ComPtr<PlvMeasurementMarkup> m = Make(c.kind);
    m->StartAutoComplete();
    EXPECT_EQ(m->State(), 0);
    bool done = false;
    const size_t left = c.right ? c.clicks.size() - 1 : c.clicks.size();
    for (size_t i = 0; i < left; ++i) {
      // Checked before each click, so a markup that finishes one click early fails at that click
      // and not only at the end.
      EXPECT_FALSE(done) << "complete before click " << i;
      done = Click(*m, c.clicks[i].X, c.clicks[i].Y);
    }
    if (c.right) {
      EXPECT_FALSE(Right(*m, c.clicks.back().X, c.clicks.back().Y));  // into label placement
      EXPECT_EQ(m->State(), 14);
      // The label follows the pointer, and the next left click fixes it and completes the area.
      Move(*m, 80, 80);
      done = Click(*m, 80, 80);
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(m->State(), 10);
    EXPECT_TRUE(m->GeometryComplete());
    ExpectMeasurePoint(m->Start(), c.clicks[0].X, c.clicks[0].Y);
    ExpectMeasurePoint(m->End(), c.clicks[1].X, c.clicks[1].Y);
    EXPECT_EQ(m->ExtraPoints().size(), c.extra);
    VARIANT_BOOL complete = VARIANT_FALSE;
    m->IsComplete(&complete);
    EXPECT_EQ(complete, VARIANT_TRUE);
  }
}

// State 1 waits for the end point and state 2 for the points after it. The refused right click
// must leave state 2 as it was, so that the polygon can go on growing.
TEST_F(PlvMeasureTest, AnAreaNeedsThreePointsAndANearClickAddsNone) {
  control_->put_GridX(5);
  control_->put_GridY(5);
  control_->put_SnapToGrid(VARIANT_TRUE);
  ks::ComPtr<PlvMeasurementMarkup> m = Make(6);
  m->StartAutoComplete();
  Click(*m, 10, 10);
  Click(*m, 50, 10);
  EXPECT_FALSE(Right(*m, 50, 50));  // two points placed: not complete
  EXPECT_EQ(m->State(), 2);
  Click(*m, 50, 50);
  Click(*m, 51, 51);  // within half a grid step of the last point
  // Start, end and one extra make three points; (51, 51) was dropped because, on a grid of 5, it
  // lies within 2.5 of (50, 50) on both axes.
  EXPECT_EQ(m->ExtraPoints().size(), 1u);
  VARIANT_BOOL done = VARIANT_FALSE;
  m->OnChar(8, &done);  // Backspace removes it
  EXPECT_TRUE(m->ExtraPoints().empty());
  m->OnChar(8, &done);  // then the end point is placed again
  // With no extra points left, Backspace steps back one state and does not remove the start.
  EXPECT_EQ(m->State(), 1);
}

// Page Y grows downwards, so the normal (0, -1) points up the page and a positive HEIGHT lifts the
// line to a smaller Y.
TEST_F(PlvMeasureTest, AHorizontalDistanceLaysItsDimensionLineAboveThePoints) {
  control_->ShadowsSet(VARIANT_FALSE);
  ks::ComPtr<PlvMeasurementMarkup> m = Read(std::u16string(u"<ks:MARKUP ") + kNs +
                                            u" LTYPE='distance'><ks:POINTS><ks:PT>0 100</ks:PT>"
                                            u"<ks:PT>100 100</ks:PT></ks:POINTS><ks:LAYOUT HEIGHT='10'/></ks:MARKUP>");
  Gdiplus::Bitmap bitmap(300, 300);
  {
    Gdiplus::Graphics g(&bitmap);
    m->Draw(&g);
  }
  ExpectMeasurePoint(m->Normal(), 0, -1);
  // The gap is 5 / 4 = 1.25 mm. The line lies 10 + 1.25 - 2 = 9.25 above the points, at Y 90.75.
  const float gap = 5.0f / 4, overshoot = 2.0f;
  ExpectMeasurePoint(m->DimensionStart(), 0, 100 - (10 + gap - overshoot));
  ExpectMeasurePoint(m->DimensionEnd(), 100, 100 - (10 + gap - overshoot));
  EXPECT_GT(m->LabelRectangle().Width, 0);
  EXPECT_LT(m->LabelRectangle().Y + m->LabelRectangle().Height, 0.01f);  // the text sits on its base line
  EXPECT_FALSE(m->ArrowsOutside());
  EXPECT_EQ(Text(*m), u"100.00 mm");

  // A label wider than the distance puts the arrows outside.
  ks::ComPtr<PlvMeasurementMarkup> shortOne =
      Read(std::u16string(u"<ks:MARKUP ") + kNs +
           u" LTYPE='distanceX'><ks:POINTS><ks:PT>10 100</ks:PT><ks:PT>12 120</ks:PT></ks:POINTS></ks:MARKUP>");
  {
    Gdiplus::Graphics g(&bitmap);
    shortOne->Draw(&g);
    // The first pass lays the label out, and the second draws with that size already known.
    shortOne->Draw(&g);
  }
  // The points are 2 mm apart across the page, less than the width of the text "2.00 mm".
  EXPECT_TRUE(shortOne->ArrowsOutside());
  EXPECT_EQ(Text(*shortOne), u"2.00 mm");
  // Both extension lines end at the same height above the higher point.
  EXPECT_FLOAT_EQ(shortOne->DimensionStart().Y, shortOne->DimensionEnd().Y);
  // Y 100 is the higher of the two points, and the line must clear that one, not the one at 120.
  EXPECT_LT(shortOne->DimensionStart().Y, 100);
}

// PickingHandle answers 0 for the start, 1 for the end, 501 and 502 for the two ends of the
// dimension line, 1000 for the body and -1 for nothing. Where several overlap, the first in that
// order wins.
TEST_F(PlvMeasureTest, HandlesAreFoundInTheirOrderAndTheBodyByItsPagePoint) {
  EXPECT_EQ(ks::MakeComObject<PlvMeasurementMarkup>()->HandleAtWindowPoint(0, 0), -1);  // unbound
  ks::ComPtr<PlvMeasurementMarkup> m = Make(0);
  m->SetStartPos(20, 50);
  m->SetEndPos(21, 50);  // overlapping handles: the start wins
  Add(*m);
  m->StartEditing();
  m->Render();
  // Pixel 82 lies two pixels from the start at 80 and two from the end at 84, so both handles
  // cover it and the order decides.
  EXPECT_EQ(HandleAt(*m, {20.5f, 50}), 0);
  m->SetEndPos(120, 50);
  // Setting a point does not by itself give the new layout to compare with; Render comes first so
  // that the dimension line's ends match the new end point.
  m->Render();
  EXPECT_EQ(HandleAt(*m, {120, 50}), 1);
  EXPECT_EQ(HandleAt(*m, m->DimensionStart()), 501);
  EXPECT_EQ(HandleAt(*m, m->DimensionEnd()), 502);
  // The dimension line's middle is the body; far off is nothing.
  const PointF middle{70, m->DimensionStart().Y};
  EXPECT_EQ(HandleAt(*m, middle), 1000);
  EXPECT_EQ(HandleAt(*m, {70, 150}), -1);
  VARIANT_BOOL hit = VARIANT_FALSE;
  m->Picking(Px(70), Px(m->DimensionStart().Y), &hit);
  EXPECT_EQ(hit, VARIANT_TRUE);
  // The line beside the label is the body too, and follows the geometry
  // once it changes.
  EXPECT_EQ(HandleAt(*m, {40, m->DimensionStart().Y}), 1000);
  EXPECT_FALSE(m->LabelDrag());
  // X 170 is past the dimension line, which ends at 120. After the end moves to 220 and the markup
  // is rendered again, the same spot lies on the line, so an outline kept from the earlier
  // geometry would fail below.
  EXPECT_EQ(HandleAt(*m, {170, m->DimensionStart().Y}), -1);
  m->SetEndPos(220, 50);
  m->Render();
  EXPECT_EQ(HandleAt(*m, {170, m->DimensionStart().Y}), 1000);
  m->SetVisible(VARIANT_FALSE);
  EXPECT_EQ(HandleAt(*m, {20, 50}), -1);  // hidden: no handle, not the start's
}

// Three drags in a row on one horizontal distance: placing the label, moving the end and lifting
// the dimension line. Each starts from state 10 or 14 and must return to 10 before the next press
// can pick a handle.
TEST_F(PlvMeasureTest, DraggingTheEndAndTheDimensionLine) {
  ks::ComPtr<PlvMeasurementMarkup> m = Make(1);
  m->SetStartPos(20, 80);
  m->SetEndPos(120, 80);
  Add(*m);
  ASSERT_EQ(m->State(), 14);  // a script's points go on with the label
  m->StartEditing();
  ASSERT_EQ(m->State(), 14);
  EXPECT_TRUE(Click(*m, 70, 60));
  ASSERT_EQ(m->State(), 10);
  m->Render();
  VARIANT_BOOL c = VARIANT_FALSE;
  m->OnLMouseDown(Px(120), Px(80), &c);
  // State 12 is the dragging of the end point, entered because the press landed on its handle.
  EXPECT_EQ(m->State(), 12);
  Move(*m, 140, 80);
  m->OnLMouseUp(Px(140), Px(80), &c);
  EXPECT_EQ(c, VARIANT_TRUE);
  ExpectMeasurePoint(m->End(), 140, 80);
  // Kind 1 measures across the page: 140 - 20 = 120.
  EXPECT_EQ(Text(*m), u"120.00 mm");

  // The end has moved, so the layout is refreshed before the dimension line's handle is read from
  // it.
  m->Render();
  const float before = m->Height();
  const PointF d1 = m->DimensionStart();
  m->OnLMouseDown(Px(d1.X), Px(d1.Y), &c);  // handle 501: the dimension line
  EXPECT_EQ(m->State(), 14);
  // State 14 serves the label and the dimension line alike; this flag tells which one the pointer
  // carries.
  EXPECT_FALSE(m->LabelDrag());
  Move(*m, d1.X, d1.Y - 10);
  m->OnLMouseUp(Px(d1.X), Px(d1.Y - 10), &c);
  // Moving 10 mm up the page goes along the normal, so the height grows by the same 10.
  EXPECT_NEAR(m->Height(), before + 10, 0.3f);
}

// Runs the same drawing with the flag off and on, so the first pass proves that the probe does hit
// a shadow and the second that the shadow is gone.
TEST_F(PlvMeasureTest, NoShadowsAreDrawnWhileTheCameraIsInTransition) {
  for (bool transition : {false, true}) {
    SCOPED_TRACE(transition);
    control_->Camera().transition = transition;
    ks::ComPtr<PlvMeasurementMarkup> m = Read(std::u16string(u"<ks:MARKUP ") + kNs +
                                              u" LTYPE='distance'><ks:PEN WIDTH='2'/><ks:POINTS><ks:PT>20 100</ks:PT>"
                                              u"<ks:PT>180 100</ks:PT></ks:POINTS></ks:MARKUP>");
    m->shadowOffset_ = 10;
    m->shadowPen_.SetColor(Gdiplus::Color(0xFF00FF00u));
    // A new bitmap starts with every pixel at 0, so any other value means something was drawn
    // there.
    Gdiplus::Bitmap bitmap(200, 200);
    {
      Gdiplus::Graphics g(&bitmap);
      m->Draw(&g);
    }
    // The left extension line at x 20 and its shadow at x 30.
    Gdiplus::Color line, shadow;
    // Three millimetres below the dimension line the pixel lies on the extension line, clear of
    // the arrow's line. The shadow of that pixel is 10 further on both axes.
    const int y = static_cast<int>(m->DimensionStart().Y + 3);
    bitmap.GetPixel(20, y, &line);
    bitmap.GetPixel(30, y + 10, &shadow);
    EXPECT_NE(line.GetValue(), 0u);
    EXPECT_EQ(shadow.GetValue() != 0u, !transition);
  }
  control_->Camera().transition = false;
}

TEST_F(PlvMeasureTest, UnitsDecimalsAndTheirEvents) {
  // Set before the markup is made, because a new markup takes its unit from the control. 25.4 mm
  // then reads as 1.00 in.
  control_->SetMeasurementUnit(12);  // inches
  ks::ComPtr<PlvMeasurementMarkup> m = Make(0);
  m->SetStartPos(0, 0);
  m->SetEndPos(25.4f, 0);
  EXPECT_EQ(Text(*m), u"1.00 in");
  EXPECT_NE(Xml(*m).find(u"UNITS=\"12\""), std::u16string::npos);
  m->SetShowUnit(VARIANT_FALSE);
  EXPECT_EQ(Text(*m), u"1.00");

  // Clears the events from the setup, so the count below belongs to the refused call alone.
  log_->heard.clear();
  VARIANT_BOOL ok = VARIANT_TRUE;
  m->SetDecimalPlaces(7, &ok);
  EXPECT_EQ(ok, VARIANT_FALSE);
  LONG places = -1;
  m->GetDecimalPlaces(&places);
  EXPECT_EQ(places, 2);
  // A refused value still raises one update event, carrying the markup's own ID, although the
  // number of places stays at 2.
  ASSERT_EQ(log_->heard.size(), 1u);
  EXPECT_EQ(log_->heard[0].id, kPloverEventUpdateMarkup);
  LONG id = 0;
  m->get_ID(&id);
  EXPECT_EQ(log_->heard[0].objectId, id);
  m->SetDecimalPlaces(0, &ok);
  EXPECT_EQ(ok, VARIANT_TRUE);
  EXPECT_EQ(Text(*m), u"1");

  m->put_type(4);  // an angle: degrees
  LONG unit = -1;
  m->GetMeasurementUnit(&unit);
  // The change of kind drops the inches for unit 0, degrees, since a length unit means nothing for
  // an angle.
  EXPECT_EQ(unit, 0);
  m->SetMeasurementUnit(12);  // not an angle unit: kept
  m->GetMeasurementUnit(&unit);
  EXPECT_EQ(unit, 0);
}

// Sets nearly every property to something other than its default, writes the markup out and reads
// it into another, so a property lost on either side shows as a difference.
TEST_F(PlvMeasureTest, AMeasurementRoundTripsThroughItsXml) {
  ks::ComPtr<PlvMeasurementMarkup> m = Make(0);
  m->SetStartPos(10, 20);
  m->SetEndPos(70, 60);
  m->put_StartCap(PlvMeasure_Arrow);
  m->put_EndCap(PlvMeasure_Diamond);
  m->put_Color(RGB(0, 0, 255));
  m->put_Width(0.5f);
  VARIANT_BOOL ok = VARIANT_FALSE;
  m->SetFont(ks::Bstr(u"Arial").Get(), 12, 1, &ok);
  m->SetDecimalPlaces(3, &ok);
  m->SetShowUnit(VARIANT_FALSE);
  m->SetMeasurementUnit(2);
  // Resumes from the points already set, so a single click is left, the one that places the label
  // and fixes the offset and height compared below.
  m->StartAutoComplete();
  Move(*m, 50, 30);
  Click(*m, 50, 30);
  const std::u16string xml = Xml(*m);
  EXPECT_NE(xml.find(u"LTYPE=\"distance\""), std::u16string::npos);
  EXPECT_NE(xml.find(u"TYPE=\"arrow\""), std::u16string::npos);

  // Made as kind 3 on purpose: if the reader did not apply LTYPE, the kind would stay 3.
  ks::ComPtr<PlvMeasurementMarkup> back = Make(3);
  ASSERT_TRUE(back->ReadKindXml(Root(xml).Get(), nullptr));
  LONG kind = -1, places = -1, unit = -1, size = 0, style = 0;
  back->get_type(&kind);
  EXPECT_EQ(kind, 0);
  ExpectMeasurePoint(back->Start(), 10, 20);
  ExpectMeasurePoint(back->End(), 70, 60);
  PlvMeasurementCapStyle cap = PlvMeasure_NoCap;
  back->get_StartCap(&cap);
  EXPECT_EQ(cap, PlvMeasure_Arrow);
  back->get_EndCap(&cap);
  EXPECT_EQ(cap, PlvMeasure_Diamond);
  ULONG colour = 0;
  back->get_Color(&colour);
  EXPECT_EQ(colour, static_cast<ULONG>(RGB(0, 0, 255)));
  // Compared pen with pen and not with 0.5, since the pen need not hold the width in the unit it
  // was set in.
  EXPECT_NEAR(back->LinePen().GetWidth(), m->LinePen().GetWidth(), 1e-4);
  ks::Bstr face;
  back->GetFont(face.Out(), &size, &style);
  EXPECT_EQ(size, 12);
  EXPECT_EQ(style, 1);
  back->GetDecimalPlaces(&places);
  EXPECT_EQ(places, 3);
  back->GetMeasurementUnit(&unit);
  EXPECT_EQ(unit, 2);
  EXPECT_FLOAT_EQ(back->Offset(), m->Offset());
  EXPECT_FLOAT_EQ(back->Height(), m->Height());
  EXPECT_EQ(Text(*back), Text(*m));
  EXPECT_EQ(back->State(), 10);

  // Each list kind keeps its points and layout flags.
  ks::ComPtr<PlvMeasurementMarkup> circle =
      Read(std::u16string(u"<ks:MARKUP ") + kNs +
           u" LTYPE='diameter'><ks:POINTS><ks:PT>0 10</ks:PT><ks:PT>10 0</ks:PT><ks:PT>20 10</ks:PT></ks:POINTS>"
           u"<ks:TEXT>40 40</ks:TEXT><ks:LAYOUT FULLCIRCLE='false' MEASURERADIUS='true'/></ks:MARKUP>");
  // The three points lie on a circle with centre (10, 10) and radius 10, so MEASURERADIUS turns a
  // diameter of 20 into 10.00.
  EXPECT_EQ(Text(*circle), u"10.00 mm");
  // Writes out a markup that itself came from XML, so the flags must survive a read, a write and a
  // second read.
  const std::u16string again = Xml(*circle);
  EXPECT_NE(again.find(u"MEASURERADIUS=\"true\""), std::u16string::npos);
  EXPECT_NE(again.find(u"FULLCIRCLE=\"false\""), std::u16string::npos);
  ks::ComPtr<PlvMeasurementMarkup> circleBack = Make();
  ASSERT_TRUE(circleBack->ReadKindXml(Root(again).Get(), nullptr));
  EXPECT_EQ(circleBack->ExtraPoints().size(), 1u);
  ExpectMeasurePoint(circleBack->LabelPosition(), 40, 40);

  // Fewer than two points are not read.
  EXPECT_FALSE(Make()->ReadKindXml(
      Root(std::u16string(u"<ks:MARKUP ") + kNs + u"><ks:POINTS><ks:PT>1 1</ks:PT></ks:POINTS></ks:MARKUP>").Get(),
      nullptr));
}

// A file may ask for any number of places, and the reader brings it down to 10 without refusing
// the markup. SetDecimalPlaces is stricter: it refuses 7 and keeps the old number.
TEST_F(PlvMeasureTest, DecimalPlacesFromAFileAreKeptWithinTheLabelsRange) {
  ks::ComPtr<PlvMeasurementMarkup> m =
      Read(std::u16string(u"<ks:MARKUP ") + kNs +
           u" LTYPE='distance'><ks:POINTS><ks:PT>0 0</ks:PT><ks:PT>3 4</ks:PT></ks:POINTS>"
           u"<ks:TEXT DECIMALPLACES='1000'>0 0</ks:TEXT></ks:MARKUP>");
  LONG places = 0;
  m->GetDecimalPlaces(&places);
  EXPECT_EQ(places, 10);
  EXPECT_EQ(Text(*m), u"5.0000000000 mm");
}

// A markup read from XML knows its drawing by name alone. The drawing can be looked up once the
// markup is on a page, and IsComplete does that, swapping the name for the drawing itself. The
// drawing must be on the sheet before that question is asked.
TEST_F(PlvMeasureTest, TheMeasuredDrawingIsFoundByNameAtTheFirstCompletenessQuestion) {
  ks::ComPtr<IKS_PaperSpace> paper;
  ASSERT_EQ(control_->CreateDrawing(paper.Put()), S_OK);
  ks::ComPtr<IPlvDrawing> drawing = PlvQuery<IPlvDrawing>(paper.Get());
  drawing->SetName(ks::Bstr(u"plan").Get());
  drawing->SetCalibrationFactor(2);
  ks::ComPtr<IPlvDrawings> drawings;
  sheet_->get_Drawings(drawings.Put());
  ASSERT_EQ(drawings->Add(PlvDispatchVariant(paper.Get())), S_OK);

  ks::ComPtr<PlvMeasurementMarkup> m =
      Read(std::u16string(u"<ks:MARKUP ") + kNs +
           u" LTYPE='distance' DRW='plan'><ks:POINTS><ks:PT>0 0</ks:PT><ks:PT>10 0</ks:PT></ks:POINTS></ks:MARKUP>");
  EXPECT_EQ(m->MeasuredDrawingName(), u"plan");
  // Still uncalibrated: until the name is resolved there is no drawing to take the factor 2 from.
  EXPECT_EQ(Text(*m), u"10.00 mm");
  Add(*m);
  VARIANT_BOOL complete = VARIANT_FALSE;
  m->IsComplete(&complete);
  EXPECT_EQ(complete, VARIANT_TRUE);
  EXPECT_EQ(m->MeasuredDrawing(), drawing.Get());
  EXPECT_TRUE(m->MeasuredDrawingName().empty());
  EXPECT_EQ(Text(*m), u"20.00 mm");  // the calibration doubles lengths
  // The stored name is empty by now, so the attribute must come from the drawing.
  EXPECT_NE(Xml(*m).find(u"DRW=\"plan\""), std::u16string::npos);
}

TEST_F(PlvMeasureTest, AnAnglesArcTakesItsShorterArmUpToThePagesLimit) {
  control_->put_PageWidth(300 / 0.7f);  // arc size limit 30 mm
  struct Case {
    float arm;
    float diameter;
  };
  // The other arm is 60 mm long in both cases, so the first is the shorter one. With 10 mm the arc
  // is 13 across, under the limit; with 50 mm it is held at 30.
  for (const Case& c : {Case{10, 13}, Case{50, 30}}) {
    ks::ComPtr<PlvMeasurementMarkup> m = Make(4);
    ASSERT_TRUE(m->ReadKindXml(
        Root(std::u16string(u"<ks:MARKUP ") + kNs + u" LTYPE='angle'><ks:POINTS><ks:PT>" +
             (c.arm == 10 ? u"110" : u"150") + u" 100</ks:PT><ks:PT>100 100</ks:PT><ks:PT>100 40</ks:PT>"
             u"</ks:POINTS></ks:MARKUP>")
            .Get(),
        nullptr));
    Gdiplus::Bitmap bitmap(200, 200);
    {
      Gdiplus::Graphics g(&bitmap);
      // The arc's diameter is worked out while drawing, so it is read after this.
      m->Draw(&g);
    }
    EXPECT_NEAR(m->ArcDiameter(), c.diameter, 0.01f);
    EXPECT_EQ(Text(*m), u"90.00\u00b0");
    m->MeasureLargerAngle(VARIANT_TRUE);
    EXPECT_EQ(Text(*m), u"270.00\u00b0");
  }
}

// A move shifts every corner of the polygon by the same amount, so the area stays 100, while the
// label stays at (30, 30).
TEST_F(PlvMeasureTest, MovingAnAreaKeepsItsLabelWhereItWas) {
  ks::ComPtr<PlvMeasurementMarkup> m =
      Read(std::u16string(u"<ks:MARKUP ") + kNs +
           u" LTYPE='area'><ks:POINTS><ks:PT>0 0</ks:PT><ks:PT>10 0</ks:PT><ks:PT>10 10</ks:PT><ks:PT>0 10</ks:PT>"
           u"</ks:POINTS><ks:TEXT>30 30</ks:TEXT></ks:MARKUP>");
  EXPECT_EQ(Text(*m), u"100.00 mm\u00b2");
  m->MoveBy(5, 5);
  EXPECT_EQ(Text(*m), u"100.00 mm\u00b2");
  ExpectMeasurePoint(m->Start(), 5, 5);
  ExpectMeasurePoint(m->ExtraPoints().back(), 5, 15);
  ExpectMeasurePoint(m->LabelPosition(), 30, 30);
  double value = 0;
  m->ComputeValue(&value);
  EXPECT_DOUBLE_EQ(value, 100);
}

TEST_F(PlvMeasureTest, AnAreaLabelInsideItsPolygonHasNoUnderlineOrLeader) {
  control_->ShadowsSet(VARIANT_FALSE);
  // The square runs from 10 to 110 on both axes, so a label at Y 60 is inside it and one at 130 is
  // below it.
  for (float labelY : {60.0f, 130.0f}) {
    SCOPED_TRACE(labelY);
    ks::ComPtr<PlvMeasurementMarkup> m =
        Read(std::u16string(u"<ks:MARKUP ") + kNs +
             u" LTYPE='area'><ks:PEN COLOR='#0000ff' WIDTH='1'/><ks:POINTS><ks:PT>10 10</ks:PT><ks:PT>110 10</ks:PT>"
             u"<ks:PT>110 110</ks:PT><ks:PT>10 110</ks:PT></ks:POINTS><ks:TEXT>60 " +
             std::u16string(labelY == 60 ? u"60" : u"130") + u"</ks:TEXT></ks:MARKUP>");
    // At a scale of 4 this covers 120 by 150 mm, enough for the label at Y 130, which lands on
    // pixel row 520.
    Gdiplus::Bitmap scratch(480, 600), bitmap(480, 600);
    {
      Gdiplus::Graphics first(&scratch);
      // Goes to a bitmap that is never looked at, so that nothing from the first pass marks the
      // one being probed.
      m->Draw(&first);  // lays the label out
      Gdiplus::Graphics g(&bitmap);
      g.ScaleTransform(4, 4);
      m->Draw(&g);
    }
    // The underline runs along the label's bottom edge, opaque in the pen's colour (#0000ff is red).
    Gdiplus::Color c;
    bitmap.GetPixel(static_cast<INT>(60 * 4), static_cast<INT>(labelY * 4), &c);
    const bool underlined = c.GetR() > 200 && c.GetAlpha() > 200;
    EXPECT_EQ(underlined, labelY > 110);
  }
}

// Both words must lead to the same class, whose type name is the second word. The class object is
// then asked directly, as COM would ask it.
TEST_F(PlvMeasureTest, TheFactoryMakesItByBothWordsAndTheClassRefusesAggregation) {
  for (const char16_t* word : {u"measurement", u"MeasurementMarkup"}) {
    ks::ComPtr<IDispatch> made;
    ASSERT_EQ(control_->CreateMarkup(ks::Bstr(word).Get(), made.Put()), S_OK);
    ks::ComPtr<IPlvMarkup> markup = PlvQuery<IPlvMarkup>(made.Get());
    ASSERT_TRUE(markup);
    ks::Bstr kind;
    markup->GetTypeName(kind.Out());
    EXPECT_EQ(ks::WView(kind.Get()), u"MeasurementMarkup");
  }
  ks::ComPtr<IClassFactory> factory;
  ASSERT_EQ(ks::ClassFactory<PlvMeasurementMarkup>::GetClassObject(IID_IClassFactory, factory.PutVoid()), S_OK);
  ks::ComPtr<IUnknown> made;
  // Any COM object will do as the outer one, because the request is turned down whatever it is.
  ks::ComPtr<IUnknown> outer = ks::MakeComObject<EventLog>();
  EXPECT_EQ(factory->CreateInstance(outer.Get(), ks::IidOf<IPlvMarkup>(), made.PutVoid()), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(factory->CreateInstance(nullptr, ks::IidOf<IPlvMarkup>(), nullptr), E_POINTER);
}

}  // namespace
}  // namespace plover_test
