// The line markup through its input members (window pixels on a control
// whose camera maps one page millimetre to a known number of pixels): the
// placing states, snapping and the "near" rule, polyline vertices,
// Backspace and Escape, dragging handles and the body; its style members,
// bounds, XML round trips and the drawing checked by pixels.
#include <gtest/gtest.h>

#include "platform/com/classfactory.h"
#include "viewer2d/plover_ids.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/drawings/plv_creators.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/src/markups/plv_line_markup.h"
#include "viewer2d/tests/document_host.h"

namespace plover_test {
namespace {

using plover::PlvDispatchVariant;
using plover::PlvLineMarkup;
using plover::PlvQuery;

class PlvLineMarkupTest : public DocumentHost {
 protected:
  void SetUp() override {
    DocumentHost::SetUp();
    control_->SetUnit(1);
    ASSERT_EQ(control_->CreatePage(page_.Put()), S_OK);
    ks::ComPtr<IPlvDocPages> pages;
    control_->get_Pages(pages.Put());
    ASSERT_EQ(pages->Add(PlvDispatchVariant(page_.Get())), S_OK);
    ASSERT_EQ(control_->DisplayPageNumber(1), S_OK);
    page_->get_Markups(markups_.Put());
    plover::PlvCamera& camera = control_->Camera();
    camera.SetDpm(4);  // 4 pixels a millimetre
    camera.SetAngle(0);
    camera.SetPosition(camera.WindowWidth() / 8, camera.WindowHeight() / 8);  // page origin at window (0, 0)
    camera.ComputeViewMatrix();
  }
  ks::ComPtr<PlvLineMarkup> Make(LONG type = 0) {
    ks::ComPtr<IDispatch> made = plover::PlvCreateMarkup(control_.Get(), u"line");
    EXPECT_TRUE(made);
    ks::ComPtr<PlvLineMarkup> line(static_cast<PlvLineMarkup*>(PlvQuery<IPlvLineMarkup>(made.Get()).Get()));
    line->put_type(type);
    return line;
  }
  // Window pixels of a page point.
  static LONG Px(float mm) { return static_cast<LONG>(mm * 4); }
  bool Down(PlvLineMarkup& l, float x, float y) {
    VARIANT_BOOL c = VARIANT_FALSE;
    l.OnLMouseDown(Px(x), Px(y), &c);
    return c == VARIANT_TRUE;
  }
  bool Up(PlvLineMarkup& l, float x, float y) {
    VARIANT_BOOL c = VARIANT_FALSE;
    l.OnLMouseUp(Px(x), Px(y), &c);
    return c == VARIANT_TRUE;
  }
  bool Click(PlvLineMarkup& l, float x, float y) {
    Down(l, x, y);
    return Up(l, x, y);
  }
  bool Right(PlvLineMarkup& l, float x, float y) {
    VARIANT_BOOL c = VARIANT_FALSE;
    l.OnRMouseUp(Px(x), Px(y), &c);
    return c == VARIANT_TRUE;
  }
  void Move(PlvLineMarkup& l, float x, float y) {
    VARIANT_BOOL c = VARIANT_FALSE;
    l.OnMouseMove(Px(x), Px(y), &c);
  }
  bool Key(PlvLineMarkup& l, LONG c) {
    VARIANT_BOOL done = VARIANT_FALSE;
    l.OnChar(c, &done);
    return done == VARIANT_TRUE;
  }

  ks::ComPtr<IPlvDocPage> page_;
  ks::ComPtr<IPlvMarkups> markups_;
};

void ExpectPoint(Gdiplus::PointF p, float x, float y) {
  EXPECT_NEAR(p.X, x, 0.3f);
  EXPECT_NEAR(p.Y, y, 0.3f);
}

TEST_F(PlvLineMarkupTest, AClickOnTheFirstPointWaitsForASecondClick) {
  ks::ComPtr<PlvLineMarkup> line = Make();
  line->StartAutoComplete();
  EXPECT_EQ(line->State(), 0);
  EXPECT_FALSE(Click(*line, 10, 10));
  EXPECT_EQ(line->State(), 1);  // the release near the first point keeps waiting
  Move(*line, 30, 20);
  EXPECT_TRUE(Click(*line, 30, 20));
  EXPECT_EQ(line->State(), 10);
  ExpectPoint(line->First(), 10, 10);
  ExpectPoint(line->Second(), 30, 20);

  ks::ComPtr<PlvLineMarkup> dragged = Make();
  dragged->StartAutoComplete();
  Down(*dragged, 10, 10);
  Move(*dragged, 40, 10);
  EXPECT_TRUE(Up(*dragged, 40, 10));
  ExpectPoint(dragged->Second(), 40, 10);
}

TEST_F(PlvLineMarkupTest, WithTheGridOnPointsSnapAndNearIsHalfAStep) {
  control_->put_GridX(5);
  control_->put_GridY(5);
  control_->put_SnapToGrid(VARIANT_TRUE);
  ks::ComPtr<PlvLineMarkup> line = Make();
  line->StartAutoComplete();
  Down(*line, 7.4f, 12.6f);
  ExpectPoint(line->First(), 5, 15);
  EXPECT_FALSE(Up(*line, 7.2f, 16.5f));  // within 2.5 mm of (5, 15) in both axes
  EXPECT_EQ(line->State(), 1);
  EXPECT_TRUE(Up(*line, 21, 15));
  ExpectPoint(line->Second(), 20, 15);
}

TEST_F(PlvLineMarkupTest, APolylineCollectsItsVerticesBackspaceAndEscape) {
  ks::ComPtr<PlvLineMarkup> line = Make(1);
  line->StartAutoComplete();
  Click(*line, 10, 10);              // A (release near A)
  EXPECT_FALSE(Click(*line, 20, 10));  // B
  EXPECT_EQ(line->State(), 2);
  Click(*line, 20, 20);  // C
  Click(*line, 30, 20);  // D
  EXPECT_TRUE(Right(*line, 30, 20));  // at D itself: no duplicate
  EXPECT_EQ(line->State(), 10);
  ASSERT_EQ(line->FurtherVertices().size(), 2u);
  ExpectPoint(line->FurtherVertices()[1], 30, 20);

  ks::ComPtr<PlvLineMarkup> second = Make(1);
  second->StartAutoComplete();
  Click(*second, 10, 10);
  Click(*second, 20, 10);
  Click(*second, 20, 20);
  Key(*second, 8);  // removes C
  EXPECT_TRUE(second->FurtherVertices().empty());
  Key(*second, 8);  // none left: place B again
  EXPECT_EQ(second->State(), 1);
  Click(*second, 25, 10);
  Click(*second, 25, 30);
  Move(*second, 40, 40);
  EXPECT_TRUE(Key(*second, 27));  // Escape finishes at the pointer
  ASSERT_EQ(second->FurtherVertices().size(), 2u);
  ExpectPoint(second->FurtherVertices()[1], 40, 40);
}

TEST_F(PlvLineMarkupTest, HandlesDragTheirPointAndOnlyASingleLineMovesByItsBody) {
  ks::ComPtr<PlvLineMarkup> line = Make();
  line->SetStartPos(10, 10);
  line->SetEndPos(50, 10);
  ASSERT_EQ(markups_->Add(PlvDispatchVariant(static_cast<IDispatch*>(static_cast<IPlvLineMarkup*>(line.Get())))),
            S_OK);
  line->StartEditing();
  ASSERT_EQ(line->State(), 10);
  Down(*line, 50.5f, 10.5f);  // within 8 window pixels of the second point
  EXPECT_EQ(line->State(), 12);
  Move(*line, 60, 20);
  EXPECT_TRUE(Up(*line, 60, 20));
  ExpectPoint(line->Second(), 60, 20);

  // The body: the whole single line moves.
  Down(*line, 35, 15);
  EXPECT_EQ(line->State(), 14);
  Move(*line, 35, 25);
  Up(*line, 35, 25);
  ExpectPoint(line->First(), 10, 20);
  ExpectPoint(line->Second(), 60, 30);

  ks::ComPtr<PlvLineMarkup> poly = Make(1);
  poly->SetStartPos(10, 50);
  poly->SetEndPos(50, 50);
  markups_->Add(PlvDispatchVariant(static_cast<IDispatch*>(static_cast<IPlvLineMarkup*>(poly.Get()))));
  poly->StartEditing();
  Down(*poly, 30, 50);
  EXPECT_EQ(poly->State(), 10);  // a polyline does not move by its body
}

TEST_F(PlvLineMarkupTest, StyleMembers) {
  ks::ComPtr<PlvLineMarkup> line = Make(1);
  line->put_Width(3);
  EXPECT_FLOAT_EQ(line->LinePen().GetWidth(), 3);
  line->put_WidthPt(8.5f);
  EXPECT_NEAR(line->LinePen().GetWidth(), 3, 0.01);
  line->put_Transparency(0.5f);
  line->put_Color(RGB(0, 0, 255));
  float t = -1;
  line->get_Transparency(&t);
  EXPECT_FLOAT_EQ(t, 0);  // a colour resets the transparency
  line->put_BackgroundTransparency(0.5f);
  line->put_BackgroundColor(RGB(0, 255, 0));
  line->get_BackgroundTransparency(&t);
  EXPECT_NEAR(t, 0.5f, 0.01f);  // the fill keeps its own
  VARIANT_BOOL fill = VARIANT_TRUE;
  line->CanFillColor(&fill);
  EXPECT_EQ(fill, VARIANT_FALSE);
  line->ClosePolyline(VARIANT_TRUE);
  line->CanFillColor(&fill);
  EXPECT_EQ(fill, VARIANT_TRUE);
  line->put_type(0);
  EXPECT_TRUE(line->VertexListInUse());  // never turned off
  line->put_StartCap(PlvLineCapArrow);
  EXPECT_EQ(line->LinePen().GetStartCap(), Gdiplus::LineCapCustom);
  line->put_EndCap(PlvLineCapDiamond);
  EXPECT_EQ(line->LinePen().GetEndCap(), Gdiplus::LineCapDiamondAnchor);
}

TEST_F(PlvLineMarkupTest, ASplineRoundTripsAndItsBoundsWiden) {
  ks::ComPtr<PlvLineMarkup> spline = Make(2);
  ASSERT_TRUE(spline->ReadKindXml(
      ParsedRoot(u"<ks:MARKUP xmlns:ks='http://www.orvane.com/kestrane' LTYPE='spline'><ks:POINTS>"
                 u"<ks:PT>0 0</ks:PT><ks:PT>100 0</ks:PT><ks:PT>100 100</ks:PT></ks:POINTS></ks:MARKUP>")
          .Get(),
      nullptr));
  EXPECT_EQ(spline->State(), 10);
  EXPECT_TRUE(spline->VertexListInUse());
  plover::PlvBoundBox2D* box = spline->Bounds();
  EXPECT_FLOAT_EQ(box->MinX(), -5);
  EXPECT_FLOAT_EQ(box->MaxX(), 105.25f);  // 5 % of the widened 105

  ks::ComPtr<IUnknown> fragment;
  ASSERT_EQ(spline->GetMSXMLFragment(fragment.Put()), S_OK);
  ks::Bstr text;
  PlvQuery<IKsXmlNode>(fragment.Get())->get_xml(text.Out());
  const std::string xml = ks::ToUtf8(ks::WView(text.Get()));
  EXPECT_NE(xml.find("LTYPE=\"spline\""), std::string::npos) << xml;
  size_t points = 0;
  for (size_t at = xml.find("<ks:PT>"); at != std::string::npos; at = xml.find("<ks:PT>", at + 1)) ++points;
  EXPECT_EQ(points, 3u);
  ks::ComPtr<IDispatch> read;
  ASSERT_EQ(control_->CreateMarkupXMLText(text.Get(), read.Put()), S_OK);
  ASSERT_TRUE(read) << xml;

  // A two-point polyline without CLOSEPOLYLINE or BACKGROUND: closed, filled, no vertex list.
  ks::ComPtr<PlvLineMarkup> poly = Make();
  ASSERT_TRUE(poly->ReadKindXml(
      ParsedRoot(u"<ks:MARKUP xmlns:ks='http://www.orvane.com/kestrane' LTYPE='poly'><ks:POINTS>"
                 u"<ks:PT>0 0</ks:PT><ks:PT>10 0</ks:PT></ks:POINTS></ks:MARKUP>")
          .Get(),
      nullptr));
  EXPECT_FALSE(poly->VertexListInUse());
  VARIANT_BOOL flag = VARIANT_FALSE;
  poly->CanFillColor(&flag);
  EXPECT_EQ(flag, VARIANT_TRUE);
  poly->get_BackgroundVisible(&flag);
  EXPECT_EQ(flag, VARIANT_TRUE);
  EXPECT_FALSE(Make()->ReadKindXml(ParsedRoot(u"<MARKUP><POINTS><PT>1 1</PT></POINTS></MARKUP>").Get(), nullptr));
}

TEST_F(PlvLineMarkupTest, ALineIsDrawnInItsColourAndAClosedPolylineFilled) {
  control_->ShadowsSet(VARIANT_FALSE);
  Gdiplus::Bitmap bitmap(200, 200);
  {
    Gdiplus::Graphics g(&bitmap);
    ks::ComPtr<PlvLineMarkup> line = Make();
    line->put_Width(2);
    line->put_Color(RGB(0, 0, 255));
    line->SetStartPos(10, 20);
    line->SetEndPos(190, 20);
    line->Draw(&g);
    ks::ComPtr<PlvLineMarkup> poly = Make(1);
    poly->ReadKindXml(ParsedRoot(u"<ks:MARKUP xmlns:ks='http://www.orvane.com/kestrane' LTYPE='poly' "
                                 u"BACKGROUND='true' CLOSEPOLYLINE='true'><ks:POINTS><ks:PT>20 60</ks:PT>"
                                 u"<ks:PT>180 60</ks:PT><ks:PT>180 180</ks:PT><ks:PT>20 180</ks:PT></ks:POINTS>"
                                 u"</ks:MARKUP>")
                          .Get(),
                      nullptr);
    poly->Draw(&g);
  }
  Gdiplus::Color c;
  bitmap.GetPixel(100, 20, &c);
  EXPECT_EQ(c.GetValue(), 0xFF0000FFu);
  EXPECT_EQ(Make()->BufferCapacity(), 0);  // made at the first frame
  bitmap.GetPixel(100, 120, &c);
  EXPECT_EQ(c.GetValue() >> 24, 0xA0u);  // the fill's own transparency
  bitmap.GetPixel(100, 100 - 60, &c);
  EXPECT_EQ(c.GetValue(), 0u);
}

TEST_F(PlvLineMarkupTest, TheClassFactoryRefusesAggregationAndNullOutPointers) {
  ks::ComPtr<IClassFactory> factory;
  ASSERT_EQ(ks::ClassFactory<PlvLineMarkup>::GetClassObject(IID_IClassFactory,
                                                             factory.PutVoid()),
            S_OK);
  ks::ComPtr<IUnknown> made;
  ks::ComPtr<IUnknown> outer = ks::MakeComObject<EventLog>();
  EXPECT_EQ(factory->CreateInstance(outer.Get(), ks::IidOf<IPlvMarkup>(), made.PutVoid()), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(factory->CreateInstance(nullptr, ks::IidOf<IPlvMarkup>(), nullptr), E_POINTER);
  EXPECT_EQ(factory->CreateInstance(nullptr, ks::IidOf<IPlvMarkup>(), made.PutVoid()), S_OK);
  ks::ComPtr<IPlvMarkup> markup = PlvQuery<IPlvMarkup>(made.Get());
  ASSERT_TRUE(markup);
  ks::Bstr kind;
  markup->GetTypeName(kind.Out());
  EXPECT_EQ(ks::WView(kind.Get()), u"LineMarkup");
}

}  // namespace
}  // namespace plover_test
