// The two angle markups: their labels in every unit, directions and flips,
// degenerate legs, placing on the host with kernel picks, the arc they draw
// and print, and their markup elements.
#include <cmath>

#include "markups/iks_markup_3pt_angle.h"
#include "markups/iks_markup_draft_angle.h"
#include "markups/src/kinds/markup_3pt_angle.h"
#include "markups/src/kinds/markup_draft_angle.h"
#include "markups/tests/markup_fixture.h"
#include "platform/ui/modal_script.h"

namespace {

using Draft = IKS_Markup2PtDraftAngle;
using ThreePt = IKS_Markup3PtAngle;

// The expected values of ComputeAngle are built from this, since that method answers in radians
// whatever unit the label shows.
constexpr double kAnglePi = 3.14159265358979323846;

// The angle under test lies between the leg from the second point to the first and the signed axis
// named by the direction. Make sets all that the label depends on, so a test can read the text
// straight away.
class MarkupDraftAngleTest : public MarkupTest {
 protected:
  // A placed draft angle from the vertex `second` towards `first`.
  ks::ComPtr<Draft> Make(const GP_Point<double>& first, const GP_Point<double>& second, const char16_t* direction,
                         const char16_t* unit = u"Degree", bool showUnit = true, int decimals = 2) {
    // Make returns a value, and the ASSERT macros only work in functions returning void, so a
    // failed creation is passed on as null for the caller to check.
    ks::ComPtr<Draft> a = NewKind<Draft>(u"2ptdraftangle");
    if (!a) return a;
    a->SetFirstPoint(first.x, first.y, first.z);
    a->SetSecondPoint(second.x, second.y, second.z);
    a->SetPosition(3, 3, 3);
    // Unit display and decimals belong to the measure interface, which has to be queried from the
    // markup; the angle unit and the direction are on the angle's own interface.
    As<IKS_MarkupMeasure>(a.Get())->SetShowUnit(showUnit ? VARIANT_TRUE : VARIANT_FALSE);
    As<IKS_MarkupMeasure>(a.Get())->SetDecimalPlaces(decimals);
    a->put_AngleUnit(ks::Bstr(unit));
    a->SetDirection(ks::Bstr(direction));
    return a;
  }
  // Returns a copy, because the view points into a Bstr that is freed on return.
  static ks::wstring Direction(Draft* a) {
    ks::Bstr text;
    a->GetDirection(text.Out());
    return ks::wstring(text.View());
  }
};

TEST_F(MarkupDraftAngleTest, LabelsInEveryUnit) {
  // The divisor is 180/pi, so this is 30 degrees less 1e-7 degrees, in radians. The remainder is
  // 59.9996 seconds: rounding would carry to 30°0'0", and the expected 29°59'59" shows that the
  // parts are cut off instead.
  const double hair = (30 - 1e-7) / 57.29577951308232;
  // The leg (1, 0, 1) makes 45 degrees with Z, which is 0.785 radians or 50 grads. With no
  // decimals the number is padded to four characters. The axis name in the text drops the sign, so
  // Z and -Z differ only in the angle, 0 against 180. The degrees-minutes-seconds form ignores
  // both the show-unit flag and the decimals.
  struct Case {
    GP_Point<double> first;
    const char16_t* direction;
    const char16_t* unit;
    bool showUnit;
    int decimals;
    const char16_t* text;
  } cases[] = {
      {{0, 0, 10}, u"Z", u"Degree", true, 2, u"ß=0.00°  Z-Axes"},
      {{0, 0, 10}, u"-Z", u"Degree", true, 2, u"ß=180.00°  Z-Axes"},
      {{1, 0, 1}, u"Z", u"Degree", true, 2, u"ß=45.00°  Z-Axes"},
      {{1, 0, 1}, u"Z", u"Degree", false, 2, u"ß=45.00  Z-Axes"},
      {{1, 0, 1}, u"Z", u"Degree", true, 0, u"ß=  45°  Z-Axes"},
      {{1, 0, 1}, u"Z", u"Radians", true, 2, u"ß=0.79 rad  Z-Axes"},
      {{1, 0, 1}, u"Z", u"Radians", false, 2, u"ß=0.79  Z-Axes"},
      {{1, 0, 1}, u"Z", u"Grads", true, 2, u"ß=50.00 grads  Z-Axes"},
      {{1, 0, 1}, u"Z", u"Grads", false, 2, u"ß=50.00  Z-Axes"},
      {{0, 1, 0}, u"X", u"Degree", true, 2, u"ß=90.00°  X-Axes"},
      {{0, 1, 0}, u"X", u"Radians", true, 2, u"ß=1.57 rad  X-Axes"},
      {{0, 1, 0}, u"-Y", u"Grads", true, 1, u"ß=200.0 grads  Y-Axes"},
      {{-1, 0, 0}, u"X", u"Radians", true, 3, u"ß=3.142 rad  X-Axes"},
      {{0, 0, 10}, u"Z", u"DegreeMinSec", true, 2, u"ß=0°0'0\"  Z-Axes"},
      {{std::sin(hair), 0, std::cos(hair)}, u"Z", u"DegreeMinSec", false, 5, u"ß=29°59'59\"  Z-Axes"},
      {{0, -1, 0}, u"Y", u"DegreeMinSec", true, 2, u"ß=180°0'0\"  Y-Axes"},
  };
  for (const Case& c : cases) {
    // A new markup for each row keeps the unit and decimals of one case from reaching the next.
    ks::ComPtr<Draft> a = Make(c.first, {0, 0, 0}, c.direction, c.unit, c.showUnit, c.decimals);
    ASSERT_TRUE(a);
    EXPECT_EQ(TextOf(a.Get()), c.text) << ks::ToUtf8(c.unit) << " " << ks::ToUtf8(c.direction);
  }
}

TEST_F(MarkupDraftAngleTest, DegenerateLegsGiveNumbers) {
  // Equal points: 90 degrees and an arc of radius zero.
  ks::ComPtr<Draft> equal = Make({2, 2, 2}, {2, 2, 2}, u"X");
  // A leg of length zero has no direction to normalise; the label must still show a number, and 90
  // degrees is the arccos of a dot product of zero.
  EXPECT_EQ(TextOf(equal.Get()), u"ß=90.00°  X-Axes");
  EXPECT_EQ(ImplOf<ombra::KS_Markup2PtDraftAngle>(equal.Get())->ArcRadius(), 0);
  // A leg 1e-9 rad off the axis: arccos of a dot a rounding above 1.
  ks::ComPtr<Draft> close = Make({1e9, 1, 0}, {0, 0, 0}, u"X");
  EXPECT_EQ(TextOf(close.Get()), u"ß=0.00°  X-Axes");
  double angle = -1;
  close->ComputeAngle(&angle);
  EXPECT_FALSE(std::isnan(angle));
  // Opposite to the axis: the fixed bisector of the direction.
  for (const auto& [direction, bisector] : {std::pair{u"X", GP_Vector<double>(0, 1, 0)},
                                           std::pair{u"-Z", GP_Vector<double>(-1, 0, 0)}}) {
    // The axis is worked out from the first character alone, which is enough for X and -Z; a
    // further direction in the list needs its own vector here.
    const GP_Vector<double> axis = direction[0] == u'X' ? GP_Vector<double>(1, 0, 0) : GP_Vector<double>(0, 0, -1);
    // Puts the first point four units behind the vertex, at (-4, 0, 0) for X and (0, 0, 4) for -Z,
    // so that the leg and the axis are exactly opposed.
    ks::ComPtr<Draft> opposite = Make(GP_Point<double>() - axis * 4, {0, 0, 0}, direction);
    // Two opposed unit vectors add up to zero, so their sum gives no bisector. The one returned
    // has to be perpendicular to the axis, or the two halves of the arc would not be 90 degrees
    // each.
    const GP_Vector<double> m = ImplOf<ombra::KS_Markup2PtDraftAngle>(opposite.Get())->Bisector();
    EXPECT_NEAR((m - bisector).Length(), 0, 1e-12) << ks::ToUtf8(direction);
    opposite->ComputeAngle(&angle);
    EXPECT_NEAR(angle, kAnglePi, 1e-12);
  }
}

TEST_F(MarkupDraftAngleTest, DirectionFlipAndUnitSetters) {
  ks::ComPtr<Draft> a = Make({0, 1, 1}, {0, 0, 0}, u"Y");
  VARIANT_BOOL flip = VARIANT_TRUE;
  // VARIANT_TRUE is -1 and sets the minus sign, and setting it twice does not toggle it back.
  // VARIANT_FALSE clears the sign. The value 1 is neither and changes nothing: it leaves -Y in the
  // third step and Y in the last.
  struct Step {
    VARIANT_BOOL value;
    const char16_t* direction;
  } steps[] = {{VARIANT_TRUE, u"-Y"}, {VARIANT_TRUE, u"-Y"}, {VARIANT_BOOL(1), u"-Y"}, {VARIANT_FALSE, u"Y"}, {VARIANT_BOOL(1), u"Y"}};
  for (const Step& s : steps) {
    a->SetFlipAngle(s.value);
    EXPECT_EQ(Direction(a.Get()), s.direction) << s.value;
  }
  a->GetFlipAngle(&flip);
  // The variable started as VARIANT_TRUE, so this value must have come from the getter.
  EXPECT_EQ(flip, VARIANT_FALSE);
  a->SetDirection(ks::Bstr(u"x"));  // case counts
  EXPECT_EQ(Direction(a.Get()), u"Y");
  a->SetDirection(ks::Bstr(u"-Z"));
  EXPECT_EQ(Direction(a.Get()), u"-Z");
  // The flip has no state apart from the direction: choosing -Z by name also reads back as
  // flipped.
  a->GetFlipAngle(&flip);
  EXPECT_EQ(flip, VARIANT_TRUE);
  a->put_AngleUnit(ks::Bstr(u"radians"));  // case does not
  ks::Bstr unit;
  a->get_AngleUnit(unit.Out());
  EXPECT_EQ(unit.View(), u"Radians");
  // An unknown unit resets to degrees, although radians were set just before; an unknown
  // direction, by contrast, leaves the old one in place.
  a->put_AngleUnit(ks::Bstr(u"furlongs"));
  a->get_AngleUnit(unit.Out());
  EXPECT_EQ(unit.View(), u"Degree");
  // The draft angle reports itself as relative because it is measured against an axis that a
  // reference frame can turn. The three-point angle reports the opposite.
  VARIANT_BOOL relative = VARIANT_FALSE;
  a->get_Relative(&relative);
  EXPECT_EQ(relative, VARIANT_TRUE);
}

TEST_F(MarkupDraftAngleTest, TwoPicksThenRightClicksCycleTheAxisAndTheReleasePlacesIt) {
  ASSERT_TRUE(host->AddBox({0, 0, 0}, {10, 10, 10}));
  host->FitView({-2, -2, -2}, {12, 12, 12}, false);
  ASSERT_TRUE(host->Render());
  ks::ComPtr<Draft> a = NewKind<Draft>(u"2ptdraftangle");
  VARIANT_BOOL res = VARIANT_FALSE;
  // Inserting the unplaced markup starts the placing: from here the host's picks go to it, and it
  // has asked for point picking.
  graph->InsertMarkup(a.Get(), &res);
  ASSERT_EQ(host->PickingTypes().back(), u"Points");
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // Two corners of the box's top: the vertex (10, 10, 10), then towards (10, 0, 10).
  host->Project({10, 0, 10}, x1, y1);
  host->Project({10, 10, 10}, x2, y2);
  host->PickAt(int(std::lround(x1)), int(std::lround(y1)));
  host->PickAt(int(std::lround(x2)), int(std::lround(y2)));
  // Starts at -1 because the expected value is 0, so a getter that wrote nothing would be noticed.
  double fy = -1, sy = 0;
  a->get_FirstY(&fy);
  a->get_SecondY(&sy);
  EXPECT_NEAR(fy, 0, 1e-3);
  EXPECT_NEAR(sy, 10, 1e-3);
  // The label starts at the midpoint and follows the mouse.
  double py = 0;
  a->get_PositionY(&py);
  EXPECT_NEAR(py, 5, 1e-3);
  // After the second pick the markup takes the mouse events itself, which is what lets the
  // following moves and clicks reach it.
  EXPECT_TRUE(Called("CaptureUserEvents(sink)"));
  EXPECT_EQ(TextOf(a.Get()), u"ß=90.00°  X-Axes");
  // The leg runs from (10, 10, 10) to (10, 0, 10), which is along -Y. It is therefore 180 degrees
  // from Y, 0 from -Y and 90 from the four others, and the sixth click is back at X.
  const char16_t* cycle[] = {u"Y", u"Z", u"-X", u"-Y", u"-Z", u"X"};
  const char16_t* labels[] = {u"ß=180.00°  Y-Axes", u"ß=90.00°  Z-Axes", u"ß=90.00°  X-Axes",
                              u"ß=0.00°  Y-Axes",   u"ß=90.00°  Z-Axes", u"ß=90.00°  X-Axes"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(host->RButtonDown(10, 10));
    EXPECT_EQ(Direction(a.Get()), cycle[i]);
    EXPECT_EQ(TextOf(a.Get()), labels[i]) << i;
  }
  // Dragging the label moves it without rendering its text again.
  const int renders = ImplOf<ombra::KS_Markup2PtDraftAngle>(a.Get())->Label()->RenderCount();
  for (int x : {60, 80, 100}) EXPECT_TRUE(host->MouseMoveRay(x, 100));
  EXPECT_EQ(ImplOf<ombra::KS_Markup2PtDraftAngle>(a.Get())->Label()->RenderCount(), renders);
  // The release is what ends the placing, so both halves of the click are needed before the markup
  // counts as complete.
  host->LButtonDown(100, 100);
  host->LButtonUp(100, 100);
  VARIANT_BOOL complete = VARIANT_FALSE;
  As<IKS_Markup>(a.Get())->CheckComplete(&complete);
  EXPECT_EQ(complete, VARIANT_TRUE);
  EXPECT_EQ(Count(), 1);
  // Complete, a right click opens the menu: item 520 is degrees-minutes-seconds.
  ks::Bstr unit;
  ks::ComPtr<IOX_UserEventSink> sink = As<IOX_UserEventSink>(a.Get());
  {
    // The menu is modal and the handler returns only after a choice, so the script must be set up
    // before the click and stay alive during it. The block ends this script before the next one
    // begins.
    ks::ui::ModalScript script;
    script.ChooseMenuItem(520);
    sink->OnRButtonDown(10, 10, &res);
    EXPECT_EQ(res, VARIANT_TRUE);
  }
  a->get_AngleUnit(unit.Out());
  EXPECT_EQ(unit.View(), u"DegreeMinSec");
  {
    ks::ui::ModalScript script;
    // Item 530 is grads.
    script.ChooseMenuItem(530);
    sink->OnRButtonDown(10, 10, &res);
  }
  a->get_AngleUnit(unit.Out());
  EXPECT_EQ(unit.View(), u"Grads");
}

TEST_F(MarkupDraftAngleTest, ArcAndPrintedFigure) {
  // 135 degrees: two arc pieces through the bisector, radius 0.3 of the leg.
  ks::ComPtr<Draft> a = Make({-2, 2, 0}, {0, 0, 0}, u"X");
  auto* impl = ImplOf<ombra::KS_Markup2PtDraftAngle>(a.Get());
  const std::vector<GP_Point<double>> arc = impl->ArcPoints();
  const double r = 0.3 * std::sqrt(8.0);
  ASSERT_FALSE(arc.empty());
  // The vertex is the origin, so the length of a point taken as a vector is its distance from the
  // centre of the arc.
  for (const GP_Point<double>& p : arc) EXPECT_NEAR(p.AsVector().Length(), r, 1e-9);
  // The order of the points matters: the arc begins on the measured leg and ends on the axis.
  EXPECT_NEAR((arc.front() - GP_Point<double>(-r / std::sqrt(2.0), r / std::sqrt(2.0), 0)).Length(), 0, 1e-9);
  EXPECT_NEAR((arc.back() - GP_Point<double>(r, 0, 0)).Length(), 0, 1e-9);
  // A vertex every pi/20 of each 67.5-degree piece: 8 and an end vertex each.
  EXPECT_EQ(arc.size(), 18u);
  const std::vector<KindPrintRecorder::Line> lines = Printed(a.Get());
  // An ASSERT, because the lines are indexed below. The order is the legs, the leader, the arc and
  // then eight more lines.
  ASSERT_EQ(lines.size(), 3u + 8u);
  EXPECT_EQ(lines[0].points.size(), 3u);  // first, vertex, axis end
  // The axis has no length of its own and is drawn as long as the measured leg.
  EXPECT_NEAR((lines[0].points[2] - GP_Point<double>(std::sqrt(8.0), 0, 0)).Length(), 0, 1e-9);
  EXPECT_EQ(lines[1].points.size(), 2u);  // the leader
  EXPECT_EQ(lines[2].points.size(), arc.size());
  // The last eight lines form two runs of four, with widths 1, 3, 5, 7 and then 1, 3, 5, 7 again.
  for (size_t i = 3; i < lines.size(); ++i) EXPECT_EQ(lines[i].width, int(1 + 2 * ((i - 3) % 4)));
}

TEST_F(MarkupDraftAngleTest, MeasuresAgainstTheAxesOfAnAttachedFrame) {
  ks::ComPtr<Draft> a = Make({0, 3, 3}, {0, 0, 0}, u"X");
  EXPECT_EQ(TextOf(a.Get()), u"ß=90.00°  X-Axes");
  // The frame's X is the model's Y.
  ks::ComPtr<IKS_ReferenceFrame> turned = host->AddReferenceFrame(u"T", {0, 0, 0}, {0, 1, 0}, {-1, 0, 0});
  VARIANT_BOOL ok = VARIANT_FALSE;
  a->SetReferenceFrame(turned.Get(), &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  // The leg (0, 3, 3) has a component of 3 along the frame's X and a length of sqrt(18), so the
  // cosine is 0.707. The axis name in the label stays X, now meaning the frame's.
  EXPECT_EQ(TextOf(a.Get()), u"ß=45.00°  X-Axes");
  // The axis leg is drawn along the model's Y, as long as the measured leg.
  const std::vector<KindPrintRecorder::Line> lines = Printed(a.Get());
  ASSERT_FALSE(lines.empty());
  EXPECT_NEAR((lines[0].points[2] - GP_Point<double>(0, std::sqrt(18.0), 0)).Length(), 0, 1e-9);
  ks::ComPtr<IDispatch> frame;
  a->GetReferenceFrame(&frame);
  EXPECT_TRUE(frame);
  // Null detaches the frame, and the measurement returns to the model's own axes.
  a->SetReferenceFrame(nullptr, &ok);
  EXPECT_EQ(TextOf(a.Get()), u"ß=90.00°  X-Axes");
}

TEST_F(MarkupDraftAngleTest, ElementRoundTripAndStateMix) {
  ks::ComPtr<Draft> a = Make({1, 2, 3}, {0, 0, 0}, u"-X", u"Radians");
  ks::ComPtr<Draft> copy = RoundTrip(a.Get(), u"2ptdraftangle");
  ASSERT_TRUE(copy);
  EXPECT_EQ(Direction(copy.Get()), u"-X");
  ks::Bstr unit;
  copy->get_AngleUnit(unit.Out());
  EXPECT_EQ(unit.View(), u"Radians");
  EXPECT_EQ(TextOf(copy.Get()), TextOf(a.Get()));
  double z = 0;
  copy->get_FirstZ(&z);
  // Compared exactly, since a small whole number must survive being written as text and read back.
  EXPECT_EQ(z, 3);
  ks::Bstr xml;
  a->GetXML(xml.Out());
  // The type is written in mixed case, although the kind is created under a lower-case name.
  EXPECT_NE(xml.Str().find(u"TYPE=\"2PtDraftAngle\""), std::u16string::npos);
  // No UNITS attribute is written, yet the copy above came back in radians, so a reader must not
  // rely on that attribute for angles.
  EXPECT_EQ(xml.Str().find(u"UNITS="), std::u16string::npos);
  // Only the label position mixes; a state without one counts as the origin.
  ks::ComPtr<IKsXmlDocument> doc;
  ASSERT_EQ(KsXmlCreateDocument(&doc), S_OK);
  VARIANT_BOOL ok = VARIANT_FALSE;
  // The states hold the position once with a namespace prefix, once without, and once not at all,
  // so the lookup must accept both spellings and cope with none. There is no text between the
  // elements, so stepping through the siblings lands on elements.
  doc->loadXML(ks::Bstr(u"<r><s><ks:POSITION xmlns:ks=\"u\">0 0 0</ks:POSITION><x/></s>"
                        u"<s><POSITION>10 0 0</POSITION><x/></s><s><x/></s></r>"),
               &ok);
  ASSERT_TRUE(ok);
  ks::ComPtr<IKsXmlElement> root;
  doc->get_documentElement(&root);
  ks::ComPtr<IKsXmlNode> s1, s2, s3;
  root->get_firstChild(&s1);
  s1->get_nextSibling(&s2);
  s2->get_nextSibling(&s3);
  VARIANT_BOOL mixed = VARIANT_FALSE;
  // Halfway between x = 0 and x = 10 is 5; the markup itself stood at x = 3 before, so the value
  // comes from the two states.
  As<IKS_Markup>(a.Get())->xmlMixParse(0.5, s1.Get(), s2.Get(), &mixed);
  EXPECT_EQ(mixed, VARIANT_TRUE);
  double px = 0;
  a->get_PositionX(&px);
  EXPECT_EQ(px, 5);
  As<IKS_Markup>(a.Get())->xmlMixParse(0.5, s3.Get(), s2.Get(), &mixed);
  a->get_PositionX(&px);
  EXPECT_EQ(px, 5);
}

class Markup3PtAngleTest : public MarkupTest {
 protected:
  // The vertex is the middle argument here, not the last as for the draft angle. A flip of true,
  // the default, selects the inner angle, and false selects the reflex one.
  ks::ComPtr<ThreePt> Make(const GP_Point<double>& p1, const GP_Point<double>& v, const GP_Point<double>& p2,
                           const char16_t* unit = u"Degree", bool showUnit = true, bool flip = true) {
    ks::ComPtr<ThreePt> a = NewKind<ThreePt>(u"3ptangle");
    if (!a) return a;
    a->SetFirstPoint(p1.x, p1.y, p1.z);
    a->SetVertexPoint(v.x, v.y, v.z);
    a->SetSecondPoint(p2.x, p2.y, p2.z);
    As<IKS_MarkupMeasure>(a.Get())->SetShowUnit(showUnit ? VARIANT_TRUE : VARIANT_FALSE);
    a->put_AngleUnit(ks::Bstr(unit));
    a->SetFlipAngle(flip ? VARIANT_TRUE : VARIANT_FALSE);
    a->SetPosition(1, 1, 0);
    return a;
  }
};

TEST_F(Markup3PtAngleTest, LabelsInEveryUnitInnerAndReflex) {
  const double hair = (60 - 1e-7) / 57.29577951308232;
  // The legs along X and Y give 90 degrees, or 360 - 90 = 270 as the reflex angle. Radians keep
  // their suffix even with the unit hidden, unlike in the draft angle's label, while degrees and
  // grads drop it. The degrees-minutes-seconds form ends in a blank, and the last row again shows
  // parts cut off rather than rounded.
  struct Case {
    GP_Point<double> p2;
    const char16_t* unit;
    bool showUnit, flip;
    const char16_t* text;
  } cases[] = {
      {{0, 1, 0}, u"Degree", true, true, u"ß=90.00°"},
      {{0, 1, 0}, u"Degree", false, true, u"ß=90.00"},
      {{0, 1, 0}, u"Degree", true, false, u"ß=270.00°"},
      {{0, 1, 0}, u"Radians", false, true, u"ß=1.57 rad"},
      {{0, 1, 0}, u"Radians", true, false, u"ß=4.71 rad"},
      {{0, 1, 0}, u"Grads", false, true, u"ß=100.00"},
      {{0, 1, 0}, u"Grads", true, true, u"ß=100.00 grads"},
      {{1, 1, 0}, u"Degree", true, true, u"ß=45.00°"},
      {{3, 0, 0}, u"Degree", true, true, u"ß=0.00°"},
      {{-1, 0, 0}, u"Degree", true, true, u"ß=180.00°"},
      {{-1, 0, 0}, u"Degree", true, false, u"ß=180.00°"},  // exactly pi stays pi
      {{0, 1, 0}, u"DegreeMinSec", true, false, u"ß=270°0'0\" "},
      {{std::cos(hair), std::sin(hair), 0}, u"DegreeMinSec", true, true, u"ß=59°59'59\" "},
  };
  for (const Case& c : cases) {
    ks::ComPtr<ThreePt> a = Make({1, 0, 0}, {0, 0, 0}, c.p2, c.unit, c.showUnit, c.flip);
    ASSERT_TRUE(a);
    EXPECT_EQ(TextOf(a.Get()), c.text) << ks::ToUtf8(c.unit) << " flip " << c.flip;
  }
}

TEST_F(Markup3PtAngleTest, DegenerateLegsAndTheArcOfTheReflexAngle) {
  // Opposite legs: the bisector is a x Y, the arc passes through V + r(0, 0, 1).
  ks::ComPtr<ThreePt> opposite = Make({1, 0, 0}, {0, 0, 0}, {-1, 0, 0});
  auto* impl = ImplOf<ombra::KS_Markup3PtAngle>(opposite.Get());
  // (1, 0, 0) x (0, 1, 0) = (0, 0, 1). Opposed legs span no plane, so the cross product has to
  // choose one for the arc.
  EXPECT_NEAR((impl->Bisector() - GP_Vector<double>(0, 0, 1)).Length(), 0, 1e-12);
  bool through = false;
  // The bisector direction is a joint between two arc pieces and so an exact vertex of the arc,
  // which allows the tight tolerance.
  for (const GP_Point<double>& p : impl->ArcPoints()) through |= (p - GP_Point<double>(0, 0, 0.3)).Length() < 1e-9;
  EXPECT_TRUE(through);
  // A leg along Y takes the X cross product instead.
  ks::ComPtr<ThreePt> alongY = Make({0, 2, 0}, {0, 0, 0}, {0, -2, 0});
  // The cross product of Y with Y is zero, hence the other axis: (0, 1, 0) x (1, 0, 0) = (0, 0,
  // -1).
  EXPECT_NEAR((ImplOf<ombra::KS_Markup3PtAngle>(alongY.Get())->Bisector() - GP_Vector<double>(0, 0, -1)).Length(), 0,
              1e-12);
  // A point on the vertex: 90 degrees, radius zero.
  ks::ComPtr<ThreePt> onVertex = Make({0, 0, 0}, {0, 0, 0}, {0, 1, 0});
  EXPECT_EQ(TextOf(onVertex.Get()), u"ß=90.00°");
  // The radius is zero even though the other leg is one unit long.
  EXPECT_EQ(ImplOf<ombra::KS_Markup3PtAngle>(onVertex.Get())->ArcRadius(), 0);
  // Legs 1e-9 rad apart.
  ks::ComPtr<ThreePt> close = Make({1, 0, 0}, {0, 0, 0}, {1e9, 1, 0});
  EXPECT_EQ(TextOf(close.Get()), u"ß=0.00°");
  // The reflex angle runs the long way in three pieces from a to b.
  ks::ComPtr<ThreePt> reflex = Make({1, 0, 0}, {0, 0, 0}, {0, 1, 0}, u"Degree", true, false);
  const std::vector<GP_Point<double>> arc = ImplOf<ombra::KS_Markup3PtAngle>(reflex.Get())->ArcPoints();
  const double r = 0.3;
  // By these checks the points start on the second leg and end on the first.
  EXPECT_NEAR((arc.front() - GP_Point<double>(0, r, 0)).Length(), 0, 1e-9);
  EXPECT_NEAR((arc.back() - GP_Point<double>(r, 0, 0)).Length(), 0, 1e-9);
  bool third = false;
  // The arc covers 270 degrees, from 90 to 360, so its middle lies at 225. The inner arc stays in
  // the first quadrant and comes nowhere near that point. The tolerance is wide because no vertex
  // has to fall exactly there.
  for (const GP_Point<double>& p : arc) third |= (p - GP_Point<double>(-r / std::sqrt(2.0), -r / std::sqrt(2.0), 0)).Length() < 0.02;
  EXPECT_TRUE(third);
  const std::vector<KindPrintRecorder::Line> lines = Printed(reflex.Get());
  ASSERT_EQ(lines.size(), 3u + 8u);
  EXPECT_EQ(lines[0].points.size(), 3u);
  EXPECT_EQ(lines[2].points.size(), arc.size());
}

TEST_F(Markup3PtAngleTest, PicksGoFirstVertexSecondAndTheThirdIsNotHandled) {
  ASSERT_TRUE(host->AddBox({0, 0, 0}, {10, 10, 10}));
  host->FitView({-2, -2, -2}, {12, 12, 12}, false);
  ASSERT_TRUE(host->Render());
  ks::ComPtr<ThreePt> a = NewKind<ThreePt>(u"3ptangle");
  VARIANT_BOOL res = VARIANT_FALSE;
  graph->InsertMarkup(a.Get(), &res);
  EXPECT_TRUE(host->PickPoint({10, 0, 10}));
  EXPECT_TRUE(host->PickPoint({0, 0, 10}));
  // The third pick reports not handled and still counts: the second point is read back below as y
  // = 10.
  EXPECT_FALSE(host->PickPoint({0, 10, 10}));
  double v = -1, s = -1;
  a->get_VertexX(&v);
  a->get_SecondY(&s);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(s, 10);
  double px = -1;
  a->get_PositionX(&px);
  // The midpoint is taken between the first and second points, (10, 0, 10) and (0, 10, 10); the
  // vertex plays no part.
  EXPECT_EQ(px, 5);  // the midpoint of the two legs' ends
  EXPECT_EQ(TextOf(a.Get()), u"ß=90.00°");
  EXPECT_TRUE(host->RButtonDown(5, 5));  // while placing: the reflex angle
  EXPECT_EQ(TextOf(a.Get()), u"ß=270.00°");
  double angle = 0;
  a->ComputeAngle(&angle);
  // The computed angle follows the flip as the label does: 270 degrees is 1.5 pi.
  EXPECT_NEAR(angle, 1.5 * kAnglePi, 1e-12);
  VARIANT_BOOL ok = VARIANT_TRUE, relative = VARIANT_TRUE;
  // This kind has no reference frame to measure against, so even a null frame is answered with
  // false. Both flags start as true to show that the calls write them.
  a->SetReferenceFrame(nullptr, &ok);
  a->get_Relative(&relative);
  EXPECT_EQ(ok, VARIANT_FALSE);
  EXPECT_EQ(relative, VARIANT_FALSE);
}

TEST_F(Markup3PtAngleTest, ElementKeepsPointsAndUnitButNotFlip) {
  ks::ComPtr<ThreePt> a = Make({1, 0, 0}, {0, 0, 0}, {0, 1, 0}, u"Grads", false, false);
  As<IKS_MarkupMeasure>(a.Get())->SetDecimalPlaces(3);
  // The reflex angle of 270 degrees is 300 grads.
  EXPECT_EQ(TextOf(a.Get()), u"ß=300.000");
  ks::ComPtr<ThreePt> copy = RoundTrip(a.Get(), u"3ptangle");
  ASSERT_TRUE(copy);
  // The flip is not part of the element, so the copy starts with the default, true, and 90 degrees
  // reads as 100 grads. The decimals and the hidden unit do survive.
  EXPECT_EQ(TextOf(copy.Get()), u"ß=100.000");  // the inner angle again
  VARIANT_BOOL flip = VARIANT_FALSE;
  copy->GetFlipAngle(&flip);
  EXPECT_EQ(flip, VARIANT_TRUE);
  // Fewer than three children: not complete.
  ks::ComPtr<ThreePt> partial = NewKind<ThreePt>(u"3ptangle");
  // The first point and the vertex are given but no second point, and the load must report that
  // rather than leave a half-filled angle looking valid.
  EXPECT_NE(partial->loadXML(ks::Bstr(u"<ks:MARKUP xmlns:ks=\"u\" TYPE=\"3ptangle\"><ks:FIRST>1 0 0</ks:FIRST>"
                                      u"<ks:VERTEX>0 0 0</ks:VERTEX></ks:MARKUP>")),
            S_OK);
}

}  // namespace
