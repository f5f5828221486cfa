// Reference frames: the frame object (ids, the axis rule, refused inputs,
// coordinates, the private operations), its XML fragment (round trips in
// winter and summer, the reading rules), the control's collection and its
// enumerator, frames in scene descriptions, and what is left after the
// control's shut-down.
#include <gtest/gtest.h>

#include <time.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "import/sdk3d/sdk3d_ids.h"
#include "import/sdk3d/sdk3d_interfaces.h"
#include "platform/com/activation.h"
#include "testing/box_model.h"
#include "testing/environment_guard.h"
#include "viewer3d/src/frames/ks_reference_frame.h"
#include "viewer3d/src/frames/ks_reference_frames.h"
#include "viewer3d/src/objects/ks_point.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace {

using orbis_test::OrbisFixture;

ks::ComPtr<KS_ReferenceFrame> NewFrame() { return ks::MakeComObject<KS_ReferenceFrame>(); }

// Vec and Pt return a counted pointer to the interface, so a call such as Vec(0, 1, 0).Get() is
// valid as an argument: the temporary keeps the object alive until the whole call expression ends.
// The raw pointer must not be stored past that.
ks::ComPtr<IKS_Vector> Vec(double x, double y, double z) {
  ks::ComPtr<KS_Vector> v = ks::MakeComObject<KS_Vector>();
  v->set(x, y, z);
  return v.As<IKS_Vector>();
}

ks::ComPtr<IKS_Point> Pt(double x, double y, double z) {
  ks::ComPtr<KS_Point> p = ks::MakeComObject<KS_Point>();
  p->set(x, y, z);
  return p.As<IKS_Point>();
}

// A template, because points and vectors share the getter names but not an interface. The ASSERT
// leaves this helper alone on null; the calling test goes on with its next line.
template <class T>
void ExpectXyz(T* value, double x, double y, double z) {
  ASSERT_NE(value, nullptr);
  double a = 0, b = 0, c = 0;
  value->get_x(&a), value->get_y(&b), value->get_z(&c);
  EXPECT_NEAR(a, x, 1e-9);
  EXPECT_NEAR(b, y, 1e-9);
  EXPECT_NEAR(c, z, 1e-9);
}

// The frame holds unit vectors, so the expected axes have to be given at unit length. The array
// reference fixes the count at three and lets callers pass a braced list.
void ExpectAxes(const GP_Frame<double>& f, const GP_Vector<double> (&axes)[3]) {
  const GP_UnitVector<double>* got[3] = {&f.xAxis, &f.yAxis, &f.zAxis};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(got[i]->x, axes[i].x, 1e-9) << "axis " << i;
    EXPECT_NEAR(got[i]->y, axes[i].y, 1e-9) << "axis " << i;
    EXPECT_NEAR(got[i]->z, axes[i].z, 1e-9) << "axis " << i;
  }
}

ks::wstring UserIdOf(IKS_ReferenceFrame* frame) {
  ks::Bstr id;
  frame->get_UserID(id.Out());
  return ks::wstring(id.View());
}

// Starts at -1 because 0 is a real id, that of the world frame; a getter that wrote nothing would
// otherwise look like it.
LONG IdOf(IKS_ReferenceFrame* frame) {
  LONG id = -1;
  frame->get_id(&id);
  return id;
}

// Starts from false, so a getter that leaves its output alone reads as "not in a scene".
bool InScene(IKS_ReferenceFrame* frame) {
  VARIANT_BOOL v = VARIANT_FALSE;
  frame->get_InScene(&v);
  return v == VARIANT_TRUE;
}

bool IsActive(IKS_ReferenceFrame* frame) {
  VARIANT_BOOL v = VARIANT_FALSE;
  frame->get_Active(&v);
  return v == VARIANT_TRUE;
}

ks::wstring Fragment(IKS_ReferenceFrame* frame) {
  ks::Bstr text;
  EXPECT_EQ(frame->GetTxtXMLFragment(text.Out()), S_OK);
  return ks::wstring(text.View());
}

// Builds one fragment around raw XML. The attributes land behind the blank that follows the
// namespace declaration, and nothing is escaped, so callers pass text that is already valid XML,
// for instance ID="tool" as attributes and an ORIGIN element as body.
ks::wstring FragmentText(const char* body, const char* attributes = "") {
  return ks::ToUtf16(std::string("<ks:REFERENCEFRAME xmlns:ks=\"http://www.orvane.com/kestrane\" ") + attributes +
                     ">" + body + "</ks:REFERENCEFRAME>");
}

// --- the frame object ------------------------------------------------------------

TEST(ReferenceFrame, IdsCountUpAndTheWorldFrameIsZero) {
  // The two frames are made left to right, which is why b is expected to have the id right after
  // that of a. No other frame may be made in between.
  ks::ComPtr<KS_ReferenceFrame> a = NewFrame(), b = NewFrame();
  EXPECT_GE(IdOf(a.Get()), 1);
  EXPECT_EQ(IdOf(b.Get()), IdOf(a.Get()) + 1);
  ks::Bstr creator;
  a->GetCreatorName(creator.Out());
  EXPECT_FALSE(creator.View().empty());
  // Turns an ordinary frame that already has an id into the world frame: the id drops to 0 and the
  // user id becomes WR.
  a->SetAsWorldReference();
  EXPECT_EQ(IdOf(a.Get()), 0);
  EXPECT_EQ(UserIdOf(a.Get()), u"WR");
}

// Setting one axis applies to all three the rotation that carries the old direction onto the new
// one, so the frame stays right-handed. First case: x goes from (1, 0, 0) to (0, 0, -1), a quarter
// turn about +y, which carries z from (0, 0, 1) to (1, 0, 0) and leaves y alone.
TEST(ReferenceFrame, TheAxisRuleTurnsTheWholeFrame) {
  struct Case {
    int axis;
    double x, y, z;
    GP_Vector<double> expected[3];
  };
  // The lengths 2 and 5 show that the direction counts and not the size. The opposite direction
  // needs a row of its own: the cross product of old and new is zero there and gives no turning
  // axis, so the expected result pins the choice, a half turn about z.
  const Case cases[] = {
      {0, 0, 0, -2, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},  // a quarter turn about +y
      {0, -1, 0, 0, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}},  // opposite: a half turn with y
      {2, 1, 0, 0, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},   // z onto x: a quarter turn about +y
      {1, 0, 5, 0, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},    // the same direction: nothing
  };
  for (const Case& c : cases) {
    ks::ComPtr<KS_ReferenceFrame> frame = NewFrame();
    // Indexed by Case::axis, 0 for x to 2 for z. The calling convention is part of the pointer
    // type and has to match that of the interface methods.
    HRESULT (STDMETHODCALLTYPE KS_ReferenceFrame::*setters[3])(IKS_Vector*, IKS_ReferenceFrame*) = {
        &KS_ReferenceFrame::SetXAxis, &KS_ReferenceFrame::SetYAxis, &KS_ReferenceFrame::SetZAxis};
    EXPECT_EQ(((*frame).*setters[c.axis])(Vec(c.x, c.y, c.z).Get(), nullptr), S_OK);
    ExpectAxes(frame->Frame(), c.expected);
  }
  ks::ComPtr<KS_ReferenceFrame> flipped = NewFrame();
  // The flip is a half turn about y: x and z change sign together, which keeps the frame
  // right-handed. A second flip therefore gives back the start.
  flipped->FlipZAxis();
  ExpectAxes(flipped->Frame(), {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}});
  flipped->FlipZAxis();
  ExpectAxes(flipped->Frame(), {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
}

TEST(ReferenceFrame, ZeroNonFiniteAndNullInputsAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  ks::ComPtr<KS_ReferenceFrame> frame = NewFrame();
  // Turned away from the default first, so that a refused call which reset the frame would show up
  // in the comparison at the end.
  frame->SetXAxis(Vec(0, 1, 0).Get(), nullptr);
  // A copy by value; a reference to the live frame would compare it with itself.
  const GP_Frame<double> before = frame->Frame();
  // One bad component is enough for a refusal: (0, inf, 1) has two usable numbers and is still
  // turned down.
  for (ks::ComPtr<IKS_Vector> bad : {Vec(0, 0, 0), Vec(nan, 0, 0), Vec(0, inf, 1)}) {
    EXPECT_EQ(frame->SetXAxis(bad.Get(), nullptr), E_INVALIDARG);
    EXPECT_EQ(frame->SetYAxis(bad.Get(), nullptr), E_INVALIDARG);
    EXPECT_EQ(frame->SetZAxis(bad.Get(), nullptr), E_INVALIDARG);
  }
  EXPECT_EQ(frame->SetOrigin(Pt(nan, 0, 0).Get(), nullptr), E_INVALIDARG);
  EXPECT_EQ(frame->SetOrigin(nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(frame->SetXAxis(nullptr, nullptr), E_INVALIDARG);
  ExpectAxes(frame->Frame(), {before.xAxis, before.yAxis, before.zAxis});
  EXPECT_EQ(frame->Frame().origin.x, 0);
}

TEST(ReferenceFrame, OutOfASceneItIsNeitherActiveNorTransforms) {
  ks::ComPtr<KS_ReferenceFrame> frame = NewFrame();
  // Success here does not mean that anything happened. Without a scene the activation has no
  // visible effect, and the transform below also returns S_OK while its output stays null, so
  // callers have to test the pointer and not just the result code.
  EXPECT_EQ(frame->put_Active(VARIANT_TRUE), S_OK);
  EXPECT_FALSE(IsActive(frame.Get()));
  EXPECT_FALSE(InScene(frame.Get()));
  ks::ComPtr<IKS_Point> out;
  EXPECT_EQ(frame->TransformPoint(Pt(1, 2, 3).Get(), out.Put()), S_OK);
  EXPECT_EQ(out, nullptr);
}

TEST(ReferenceFrame, ScaleIsFixedOrAutomatic) {
  ks::ComPtr<KS_ReferenceFrame> frame = NewFrame();
  frame->Scale(2.5);
  EXPECT_EQ(frame->ScaleValue(), 2.5);
  EXPECT_FALSE(frame->AutoScale());
  // Zero is not stored as a scale: it switches to automatic scaling, and the value reads 1.0 from
  // then on.
  frame->Scale(0);
  EXPECT_EQ(frame->ScaleValue(), 1.0);
  EXPECT_TRUE(frame->AutoScale());
}

TEST(ReferenceFrame, MatricesTakeFrameCoordinatesToWorldAndBack) {
  ks::ComPtr<KS_ReferenceFrame> frame = NewFrame();
  frame->SetOrigin(Pt(1, 2, 3).Get(), nullptr);
  frame->SetXAxis(Vec(0, 1, 0).Get(), nullptr);
  // Sixteen values, row by row: element (r, c) is at r * 4 + c. So index 1 is the y part of the x
  // axis, and 12 to 14 hold the origin.
  double toWorld[16], toFrame[16];
  ASSERT_EQ(frame->GetTransformationMatrices(toWorld, toFrame), S_OK);
  // Row-vector form: the fourth row is the origin.
  EXPECT_DOUBLE_EQ(toWorld[12], 1);
  EXPECT_DOUBLE_EQ(toWorld[13], 2);
  EXPECT_NEAR(toWorld[1], 1, 1e-12);  // x axis (0, 1, 0)
  // Has to start at zero, because the loops add into it. Multiplying the two matrices shows that
  // each undoes the other.
  double product[16] = {};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      for (int k = 0; k < 4; ++k) product[r * 4 + c] += toWorld[r * 4 + k] * toFrame[k * 4 + c];
  // The diagonal of a 4 x 4 matrix sits at 0, 5, 10 and 15, the multiples of 5.
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i], i % 5 == 0 ? 1 : 0, 1e-12);
}

// A frame in a control, and the world frame's special cases.
class ReferenceFrameInScene : public OrbisFixture {};

TEST_F(ReferenceFrameInScene, TransformsWorkAndEventsTell) {
  Orbis* control = Start(u"errorevent:on");
  ks::ComPtr<KS_ReferenceFrame> frame = NewFrame();
  // Init ties the frame to the control's scene but does not put it into the control's list. Both
  // halves matter below: the transforms work, yet activating the frame leaves the control's active
  // id at 0.
  frame->Init(control->Identity());
  frame->SetOrigin(Pt(1, 2, 3).Get(), nullptr);
  frame->SetXAxis(Vec(0, 1, 0).Get(), nullptr);
  EXPECT_TRUE(InScene(frame.Get()));
  EXPECT_EQ(events.Count(kOrbisEventReferenceFrameChanged), 2);

  ks::ComPtr<IKS_Point> p;
  // World to frame: the frame's own origin (1, 2, 3) comes out as zero. AntitransformPoint goes
  // the other way.
  frame->TransformPoint(Pt(1, 2, 3).Get(), p.Put());
  ExpectXyz(p.Get(), 0, 0, 0);
  frame->AntitransformPoint(Pt(0, 0, 0).Get(), p.Put());
  ExpectXyz(p.Get(), 1, 2, 3);
  // One unit along the frame's x axis, which is world +y: (1, 2, 3) + (0, 1, 0) = (1, 3, 3).
  frame->AntitransformPoint(Pt(1, 0, 0).Get(), p.Put());
  ExpectXyz(p.Get(), 1, 3, 3);
  ks::ComPtr<IKS_Vector> v;
  // A direction is turned but not shifted by the origin: world +y is the frame's x axis, hence (1,
  // 0, 0).
  frame->TransformVector(Vec(0, 1, 0).Get(), v.Put());
  ExpectXyz(v.Get(), 1, 0, 0);

  // Read in another frame: the origin is that frame's (0, 0, 0).
  frame->GetOrigin(frame.Get(), p.Put());
  ExpectXyz(p.Get(), 0, 0, 0);
  frame->GetXAxis(frame.Get(), v.Put());
  ExpectXyz(v.Get(), 1, 0, 0);

  // Active through the control: the world frame gives way.
  ASSERT_EQ(frame->put_Active(VARIANT_TRUE), S_OK);
  EXPECT_TRUE(IsActive(frame.Get()));
  EXPECT_EQ(control->ActiveFrameId(), 0);  // not in the control's list: nothing to activate
  frame->put_UserID(ks::Bstr(u"same"));
  // Counted after the first naming, which may itself raise an event. Setting a value that is
  // already in place must add none, or listeners would react to changes that did not happen.
  const int changes = events.Count(kOrbisEventReferenceFrameChanged);
  frame->put_UserID(ks::Bstr(u"same"));
  frame->put_Visible(VARIANT_TRUE);  // already visible
  EXPECT_EQ(events.Count(kOrbisEventReferenceFrameChanged), changes);

  frame->reset();
  EXPECT_FALSE(InScene(frame.Get()));
  EXPECT_EQ(events.Count(kOrbisEventFrameRemovedFromScene), 1);
}

TEST_F(ReferenceFrameInScene, WithoutASceneNothingIsPickedOrDrawn) {
  ks::ComPtr<KS_ReferenceFrame> frame = NewFrame();
  // Starts true, so the false below proves that the method writes its output even when there is
  // nothing to pick.
  VARIANT_BOOL picked = VARIANT_TRUE;
  EXPECT_EQ(frame->CheckPickingOn(0, 0, &picked), S_OK);
  EXPECT_EQ(picked, VARIANT_FALSE);
  EXPECT_EQ(frame->CheckPickingOn(0, 0, nullptr), E_POINTER);
  EXPECT_EQ(frame->Draw(0), S_OK);
  EXPECT_EQ(frame->UpdateGLWorldReference(), S_OK);
  EXPECT_FALSE(IsActive(frame.Get()));
}

TEST_F(ReferenceFrameInScene, ResetOfTheWorldFrameKeepsItInTheScene) {
  Orbis* control = Start(u"errorevent:on");
  ks::ComPtr<IKS_ReferenceFrame> world = control->FrameList().at(0);
  ks::ComPtr<IKS_RefFramePrivate> face = world.As<IKS_RefFramePrivate>();
  // An ordinary frame leaves the scene on reset and raises a removal event. The world frame has to
  // survive the same call, still active and without an event.
  face->reset();
  EXPECT_TRUE(InScene(world.Get()));
  EXPECT_TRUE(IsActive(world.Get()));
  EXPECT_EQ(events.Count(kOrbisEventFrameRemovedFromScene), 0);
}

// --- the XML fragment -------------------------------------------------------------

class FrameXml : public ::testing::Test {
 protected:
  // tzset has to follow the change of TZ, because the C library may go on using the zone it read
  // earlier for local time conversions.
  static void UseZone(const char* zone) {
    tz_.Set(zone);
    tzset();
  }
  // Sets a fixed zone again after each test, so a test that picks another zone does not affect the
  // next one.
  void TearDown() override {
    tz_.Set(previous_.c_str());
    tzset();
  }
  inline static ks::testing::EnvironmentGuard tz_{"TZ", "Europe/Berlin"};
  std::string previous_ = "Europe/Berlin";
};

TEST_F(FrameXml, ARoundTripKeepsEveryFieldInWinterAndSummer) {
  UseZone("Europe/Berlin");
  // 2009-01-15 is a Thursday, 2009-07-15 a Wednesday; the day word read is not trusted.
  const std::pair<const char*, const char*> dates[] = {{"01", "Thu"}, {"07", "Wed"}};
  for (const auto& [month, weekday] : dates) {
    // The day words are wrong on purpose: 15 January 2009 was a Thursday but the text says Mon.
    // Finding "Thu" in the output shows that the word is worked out from the date. The same clock
    // time is used in both months because Berlin is one hour ahead of UTC in January and two in
    // July: 10:20:30 is 09:20:30 UTC in the first and 08:20:30 in the second, so a fixed offset
    // would move the hour in one of them.
    const std::string times = std::string("<ks:LASTMODIFIED>Mon ") + month +
                              " 15 10:20:30 2009</ks:LASTMODIFIED><ks:CREATION_TIME>Wed " + month +
                              " 14 23:59:59 2009</ks:CREATION_TIME><ks:CREATOR>ann</ks:CREATOR><ks:CHANGER>bob</ks:CHANGER>";
    ks::ComPtr<KS_ReferenceFrame> source = NewFrame();
    ASSERT_EQ(source->SetTxtXMLFragment(ks::Bstr(FragmentText(
                  ("<ks:ORIGIN>1.5 -2 3</ks:ORIGIN><ks:XAXIS>0 1 0</ks:XAXIS>" + times).c_str(),
                  "ID=\"tool\" VISIBLE=\"False\" ACTIVE=\"True\""))),
              S_OK);
    const ks::wstring text = Fragment(source.Get());
    // The day names are the C locale's, the hour the one read.
    const std::string narrow = ks::ToUtf8(text);
    EXPECT_NE(narrow.find(std::string("<ks:LASTMODIFIED>") + weekday + " " + month + " 15 10:20:30 2009"),
              std::string::npos)
        << narrow;
    // Coordinates are written with eight decimals whatever form they were read in.
    EXPECT_NE(narrow.find("<ks:ORIGIN>1.50000000 -2.00000000 3.00000000</ks:ORIGIN>"), std::string::npos);

    ks::ComPtr<KS_ReferenceFrame> copy = NewFrame();
    ASSERT_EQ(copy->SetTxtXMLFragment(ks::Bstr(text)), S_OK);
    // The numeric id belongs to the object and is not taken over from the fragment; the user id is
    // what travels.
    EXPECT_NE(IdOf(copy.Get()), IdOf(source.Get()));
    EXPECT_EQ(UserIdOf(copy.Get()), u"tool");
    VARIANT_BOOL visible = VARIANT_TRUE;
    copy->get_Visible(&visible);
    EXPECT_EQ(visible, VARIANT_FALSE);
    // Comparing the whole text covers each written field at once, among them the creator, the
    // changer and the active mark, and shows that a second pass loses no digits.
    EXPECT_EQ(Fragment(copy.Get()), text);
    EXPECT_EQ(copy->LastModified().Value(), source->LastModified().Value());
    EXPECT_EQ(copy->CreationTime().Value(), source->CreationTime().Value());
    int year, mon, day, hour, minute, second;
    ASSERT_TRUE(copy->LastModified().GetLocal(year, mon, day, hour, minute, second));
    EXPECT_EQ(hour, 10) << month;
  }
}

TEST_F(FrameXml, TheReadingRules) {
  // One fragment and what a fresh frame holds after reading it. An unusable value, such as nan, a
  // zero axis or two numbers where three are needed, leaves the default in place and does not fail
  // the call. Blanks around the numbers and exponents are accepted: 5e1 reads as 50.
  struct Case {
    const char* attributes;
    const char* body;
    bool visible;
    bool activeField;  // as written back
    GP_Vector<double> origin, xAxis;
  };
  const Case cases[] = {
      {"", "", true, false, {0, 0, 0}, {1, 0, 0}},                                   // no VISIBLE: visible
      {"VISIBLE=\"0\"", "", true, false, {0, 0, 0}, {1, 0, 0}},                      // 0 counts as visible
      {"VISIBLE=\"false\" ACTIVE=\"1\"", "", false, false, {0, 0, 0}, {1, 0, 0}},    // only "true" words activate
      {"ACTIVE=\"TRUE\"", "<ks:XAXIS>2 0 0</ks:XAXIS>", true, true, {0, 0, 0}, {1, 0, 0}},
      {"", "<ks:ORIGIN>nan 0 0</ks:ORIGIN><ks:XAXIS>0 0 0</ks:XAXIS>", true, false, {0, 0, 0}, {1, 0, 0}},
      {"", "<ks:ORIGIN>1 2</ks:ORIGIN><ks:XAXIS>inf 0 0</ks:XAXIS>", true, false, {0, 0, 0}, {1, 0, 0}},
      {"", "<ks:ORIGIN> 4 5e1 -6 </ks:ORIGIN><ks:XAXIS>0 3 0</ks:XAXIS>", true, false, {4, 50, -6}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    ks::ComPtr<KS_ReferenceFrame> frame = NewFrame();
    // None of the fragments carries an ID, so this name must still be there after reading; a
    // missing attribute does not clear the field.
    frame->put_UserID(ks::Bstr(u"kept"));
    ASSERT_EQ(frame->SetTxtXMLFragment(ks::Bstr(FragmentText(c.body, c.attributes))), S_OK);
    VARIANT_BOOL visible = VARIANT_FALSE;
    frame->get_Visible(&visible);
    EXPECT_EQ(visible == VARIANT_TRUE, c.visible) << c.attributes << c.body;
    // Checked through the written text because get_Active reports false for a frame without a
    // scene, whatever mark was read.
    EXPECT_EQ(ks::ToUtf8(Fragment(frame.Get())).find("ACTIVE=\"True\"") != std::string::npos, c.activeField)
        << c.attributes;
    EXPECT_EQ(UserIdOf(frame.Get()), u"kept");
    const GP_Frame<double>& f = frame->Frame();
    EXPECT_NEAR(f.origin.x, c.origin.x, 1e-12) << c.body;
    EXPECT_NEAR(f.origin.y, c.origin.y, 1e-12) << c.body;
    EXPECT_NEAR(f.xAxis.x, c.xAxis.x, 1e-12) << c.body;
    EXPECT_NEAR(f.xAxis.y, c.xAxis.y, 1e-12) << c.body;
  }
}

TEST_F(FrameXml, TextThatIsNoXmlChangesNothing) {
  ks::ComPtr<KS_ReferenceFrame> frame = NewFrame();
  frame->put_UserID(ks::Bstr(u"kept"));
  const ks::wstring before = Fragment(frame.Get());
  // Broken text also returns S_OK, so the result code says nothing about whether it was read.
  // Comparing the fragments before and after is what shows that the frame was left alone.
  EXPECT_EQ(frame->SetTxtXMLFragment(ks::Bstr(u"<ks:REFERENCEFRAME ID='x'")), S_OK);
  EXPECT_EQ(frame->SetTxtXMLFragment(ks::Bstr(u"not xml at all")), S_OK);
  EXPECT_EQ(Fragment(frame.Get()), before);
  // A DOM node handed in reads the same way; anything else is ignored.
  EXPECT_EQ(frame->SetMSXMLFragment(nullptr), S_OK);
  EXPECT_EQ(frame->SetMSXMLFragment(reinterpret_cast<IDispatch*>(Pt(1, 2, 3).Get())), S_OK);
  EXPECT_EQ(Fragment(frame.Get()), before);
}

// --- the control's collection ----------------------------------------------------------

class FrameList : public OrbisFixture {
 protected:
  ks::ComPtr<IKS_ReferenceFrames> Frames(Orbis* control) {
    ks::ComPtr<IKS_ReferenceFrames> frames;
    EXPECT_EQ(control->get_ReferenceFrames(frames.Put()), S_OK);
    return frames;
  }
  // Starts at -1 so that a failed call cannot pass for an empty collection, which counts 0.
  static LONG Count(IKS_ReferenceFrames* frames) {
    LONG n = -1;
    frames->get_Count(&n);
    return n;
  }
  // The cast goes through the public frame interface first, to name the base whose IDispatch is
  // handed over. The collection takes its items as dispatch variants and refuses a plain number.
  static HRESULT Add(IKS_ReferenceFrames* frames, KS_ReferenceFrame* frame) {
    ks::Variant item(static_cast<IDispatch*>(static_cast<IKS_ReferenceFrame*>(frame)));
    return frames->Add(item);
  }
  // The index counts from 1, unlike the control's own FrameList, which counts from 0. The result
  // is null when there is no such item.
  static ks::ComPtr<IKS_ReferenceFrame> Item(IKS_ReferenceFrames* frames, LONG index) {
    ks::ComPtr<IKS_ReferenceFrame> frame;
    frames->get_Item(index, frame.Put());
    return frame;
  }
};

TEST_F(FrameList, ANewControlHoldsTheWorldFrame) {
  Orbis* control = Start(u"errorevent:on");
  ks::ComPtr<IKS_ReferenceFrames> frames = Frames(control);
  ASSERT_TRUE(frames);
  EXPECT_EQ(Count(frames.Get()), 1);
  ks::ComPtr<IKS_ReferenceFrame> world = Item(frames.Get(), 1);
  ASSERT_TRUE(world);
  EXPECT_EQ(IdOf(world.Get()), 0);
  EXPECT_EQ(UserIdOf(world.Get()), u"WR");
  EXPECT_TRUE(IsActive(world.Get()));
  ks::ComPtr<IKS_ReferenceFrame> none;
  // The two ends fail differently: an index below 1 is a bad argument, while one past the last
  // item is a plain failure.
  EXPECT_EQ(frames->get_Item(0, none.Put()), E_INVALIDARG);
  EXPECT_EQ(frames->get_Item(2, none.Put()), E_FAIL);
  // The lookup is case-sensitive, so "wr" does not find "WR". A search without a match is still
  // S_OK, with a null result.
  EXPECT_EQ(frames->GetFromUserID(ks::Bstr(u"wr"), none.Put()), S_OK);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(frames->GetActive(none.Put()), S_OK);
  EXPECT_EQ(none, world);
  // The out pointer must point to null.
  EXPECT_EQ(control->get_ReferenceFrames(frames.Put()), S_OK);
  // The call above succeeds although frames already held a pointer, because Put hands out an
  // emptied slot. Passing the address of a raw pointer that is still set gets refused, as
  // overwriting it would lose a reference.
  IKS_ReferenceFrames* held = frames.Get();
  EXPECT_EQ(control->get_ReferenceFrames(&held), E_INVALIDARG);
}

TEST_F(FrameList, AddRemoveAndRemoveByID) {
  Orbis* control = Start(u"errorevent:on");
  ks::ComPtr<IKS_ReferenceFrames> frames = Frames(control);
  ks::ComPtr<KS_ReferenceFrame> second = NewFrame(), third = NewFrame();
  ASSERT_EQ(Add(frames.Get(), second.Get()), S_OK);
  ASSERT_EQ(Add(frames.Get(), third.Get()), S_OK);
  EXPECT_EQ(events.Count(kOrbisEventFrameAddedToScene), 2);
  EXPECT_EQ(Count(frames.Get()), 3);
  EXPECT_EQ(frames->Add(ks::Variant(int32_t{3})), E_INVALIDARG);

  EXPECT_EQ(frames->Remove(ks::Variant(u"second")), S_OK);  // no number: nothing removed
  EXPECT_EQ(frames->Remove(ks::Variant(int32_t{-1})), E_INVALIDARG);
  EXPECT_EQ(frames->Remove(ks::Variant(int32_t{0})), E_INVALIDARG);
  EXPECT_EQ(Count(frames.Get()), 3);
  // Removal by position closes the gap: the third frame moves from position 3 to 2.
  EXPECT_EQ(frames->Remove(ks::Variant(int32_t{2})), S_OK);
  EXPECT_EQ(Count(frames.Get()), 2);
  EXPECT_EQ(Item(frames.Get(), 2), third.As<IKS_ReferenceFrame>());
  EXPECT_TRUE(InScene(second.Get()));  // not told

  // Removal by id does more than removal by position: the frame is told, so it leaves the scene,
  // and an event is raised. The count of one after both removals shows that the removal by
  // position raised none.
  EXPECT_EQ(frames->RemoveByID(IdOf(third.Get())), S_OK);
  EXPECT_EQ(Count(frames.Get()), 1);
  EXPECT_FALSE(InScene(third.Get()));
  ASSERT_EQ(events.Count(kOrbisEventFrameRemovedFromScene), 1);
  EXPECT_EQ(frames->RemoveByID(12345), S_OK);

  ASSERT_EQ(Add(frames.Get(), second.Get()), S_OK);
  // The same frame may be in the list twice; nothing filters duplicates, so the count is the world
  // frame plus two.
  ASSERT_EQ(Add(frames.Get(), second.Get()), S_OK);
  EXPECT_EQ(Count(frames.Get()), 3);
  ks::ComPtr<IKS_ReferenceFrame> found;
  frames->GetFromID(IdOf(second.Get()), found.Put());
  EXPECT_EQ(found, second.As<IKS_ReferenceFrame>());
  // Clear takes out the world frame as well, which leaves the collection at 0 and not at 1.
  EXPECT_EQ(frames->Clear(), S_OK);
  EXPECT_EQ(Count(frames.Get()), 0);
}

TEST_F(FrameList, TheActiveFrameMovesAndTellsOnce) {
  Orbis* control = Start(u"errorevent:on");
  ks::ComPtr<IKS_ReferenceFrames> frames = Frames(control);
  ks::ComPtr<KS_ReferenceFrame> frame = NewFrame();
  ASSERT_EQ(Add(frames.Get(), frame.Get()), S_OK);
  ASSERT_EQ(frame->put_Active(VARIANT_TRUE), S_OK);
  EXPECT_EQ(control->ActiveFrameId(), IdOf(frame.Get()));
  // Activating one frame has to switch off the one before it, here the world frame at the head of
  // the list.
  EXPECT_FALSE(IsActive(control->FrameList().at(0).Get()));
  EXPECT_EQ(control->FindActiveReferenceFrame(), frame.As<IKS_ReferenceFrame>());
  ASSERT_EQ(events.Count(kOrbisEventActiveFrameChanged), 1);
  // An id no frame has: every frame inactive, the id kept, no event.
  EXPECT_FALSE(control->SetActiveReferenceFrame(9999, true));
  EXPECT_EQ(control->ActiveFrameId(), IdOf(frame.Get()));
  EXPECT_EQ(control->FindActiveReferenceFrame(), nullptr);
  EXPECT_EQ(events.Count(kOrbisEventActiveFrameChanged), 1);
  // Below 1: the world frame.
  EXPECT_TRUE(control->SetActiveReferenceFrame(-4, true));
  EXPECT_EQ(control->ActiveFrameId(), 0);
  EXPECT_EQ(events.Count(kOrbisEventActiveFrameChanged), 2);
}

TEST_F(FrameList, TheEnumeratorWalksTheListLive) {
  Orbis* control = Start(u"errorevent:on");
  ks::ComPtr<IKS_ReferenceFrames> frames = Frames(control);
  ks::ComPtr<KS_ReferenceFrame> second = NewFrame();
  ASSERT_EQ(Add(frames.Get(), second.Get()), S_OK);
  ks::ComPtr<IUnknown> unknown;
  ASSERT_EQ(frames->get__NewEnum(unknown.Put()), S_OK);
  ks::ComPtr<IEnumVARIANT> walker = unknown.As<IEnumVARIANT>();
  ASSERT_TRUE(walker);
  VARIANT items[3];
  // Starts at a value the call cannot return for three items, so reading 2 proves that it was
  // written.
  ULONG fetched = 9;
  // Asking for more than is left hands out what there is and reports S_FALSE, so the result code
  // alone does not tell how many items came back.
  EXPECT_EQ(walker->Next(3, items, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 2u);
  EXPECT_EQ(items[0].vt, VT_DISPATCH);
  // Each variant handed out owns a reference that the caller has to release; without this the
  // frames would leak.
  for (ULONG i = 0; i < fetched; ++i) VariantClear(&items[i]);
  // The count may be left out for a single item, where the result code says it all. With two or
  // more the caller could not tell how many slots were filled.
  EXPECT_EQ(walker->Next(2, items, nullptr), E_POINTER);

  ASSERT_EQ(walker->Reset(), S_OK);
  EXPECT_EQ(walker->Skip(1), S_OK);
  ks::ComPtr<IEnumVARIANT> clone;
  // A clone takes over the position as well: after the skip of one, its first item is the second
  // frame. From then on the two move independently.
  ASSERT_EQ(walker->Clone(clone.Put()), S_OK);
  ks::Variant one;
  EXPECT_EQ(clone->Next(1, one.Out(), nullptr), S_OK);
  EXPECT_EQ(one.pdispVal, second.As<IDispatch>().Get());
  EXPECT_EQ(clone->Next(1, one.Out(), nullptr), S_FALSE);
  // The original did not move; a frame added since is seen.
  ks::ComPtr<KS_ReferenceFrame> third = NewFrame();
  ASSERT_EQ(Add(frames.Get(), third.Get()), S_OK);
  fetched = 0;
  // The walker still stands behind the first item and the list now holds three, so two are left of
  // the three asked for.
  EXPECT_EQ(walker->Next(3, items, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 2u);
  for (ULONG i = 0; i < fetched; ++i) VariantClear(&items[i]);
  EXPECT_EQ(walker->Skip(1), S_FALSE);
}

TEST_F(FrameList, AFrameAndTheCollectionOutliveTheControl) {
  Orbis* control = Start(u"errorevent:on");
  ks::ComPtr<IKS_ReferenceFrames> frames = Frames(control);
  ks::ComPtr<KS_ReferenceFrame> frame = NewFrame();
  ASSERT_EQ(Add(frames.Get(), frame.Get()), S_OK);
  // The enumerator is taken while the control is alive, so that the calls below can show what it
  // does once the list behind it is gone.
  ks::ComPtr<IUnknown> unknown;
  frames->get__NewEnum(unknown.Put());
  ks::ComPtr<IEnumVARIANT> walker = unknown.As<IEnumVARIANT>();
  // Shuts the control down; clearing controls_ then drops the fixture's hold on it. The control
  // pointer must not be used after this point.
  Stop(0);
  controls_.clear();
  EXPECT_EQ(Count(frames.Get()), 0);
  ks::ComPtr<IKS_ReferenceFrame> none;
  EXPECT_EQ(frames->get_Item(1, none.Put()), E_FAIL);
  EXPECT_EQ(Add(frames.Get(), frame.Get()), E_FAIL);
  // With the control gone, position 1 is out of range and a bad argument, whereas removing by id
  // stays a harmless S_OK, the same as for an id that no frame has.
  EXPECT_EQ(frames->Remove(ks::Variant(int32_t{1})), E_INVALIDARG);
  EXPECT_EQ(frames->RemoveByID(IdOf(frame.Get())), S_OK);
  VARIANT item;
  // E_FAIL and not S_FALSE: a vanished control must not look like the normal end of a walk.
  EXPECT_EQ(walker->Next(1, &item, nullptr), E_FAIL);
  EXPECT_FALSE(InScene(frame.Get()));
  // A frame kept by a client has to accept these calls quietly once its scene is gone, and must
  // not reach into the control.
  EXPECT_EQ(frame->put_Active(VARIANT_TRUE), S_OK);
  EXPECT_EQ(frame->Focus(), S_OK);
  EXPECT_EQ(frame->Draw(0), S_OK);
}

TEST_F(FrameList, AnImportersCoordinateSystemJoinsTheCollection) {
  Orbis* control = Start(u"errorevent:on");
  ks::ComPtr<IKS_3DSpacePrivate> space;
  ASSERT_EQ(CoCreateInstance(CLSID_KS_3DSpace, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_3DSpacePrivate>(),
                             space.PutVoid()),
            S_OK);
  // Origin first, then the x and y directions. The x direction has length 2 to show that it is
  // normalised, and z follows from the other two: (0, 1, 0) x (-1, 0, 0) = (0, 0, 1), the value
  // checked below.
  ASSERT_EQ(space->AddCoordinateSystem(ks::Bstr(u"datum"), {1, 2, 3}, {0, 2, 0}, {-1, 0, 0}), S_OK);
  ks::ComPtr<IKS_ReferenceFrames> frames = Frames(control);
  LONG added = 0;
  ASSERT_EQ(space->AddCoordinateSystemsToScene(frames.Get(), &added), S_OK);
  EXPECT_EQ(added, 1);
  ASSERT_EQ(Count(frames.Get()), 2);
  ks::ComPtr<IKS_ReferenceFrame> frame = Item(frames.Get(), 2);
  EXPECT_EQ(UserIdOf(frame.Get()), u"datum");
  EXPECT_TRUE(InScene(frame.Get()));
  ks::ComPtr<IKS_Point> origin;
  // A null reference frame asks for world coordinates.
  frame->GetOrigin(nullptr, origin.Put());
  ExpectXyz(origin.Get(), 1, 2, 3);
  ks::ComPtr<IKS_Vector> z;
  frame->GetZAxis(nullptr, z.Put());
  ExpectXyz(z.Get(), 0, 0, 1);
  EXPECT_EQ(events.Count(kOrbisEventFrameAddedToScene), 1);
}

// --- frames in scene descriptions -------------------------------------------------------

class FrameDocument : public OrbisFixture {
 protected:
  // The base set-up runs first. The box file goes into the scratch folder next to the scene,
  // because the scene names it without a path.
  void SetUp() override {
    OrbisFixture::SetUp();
    ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
  }
  // Writes a scene with one box and the given frame elements, then imports it into a new control.
  // The output stream is a temporary, so it is flushed and closed at the end of its statement,
  // before the import reads the file.
  Orbis* Open(const std::string& frames) {
    const std::string path = dir.File("scene.xml");
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<ks:OXSCENE xmlns:ks=\"http://www.orvane.com/kestrane\" OX_BUILD=\"1347\">\n"
                           "<ks:GEOMETRY ID=\"box\">box.qvm</ks:GEOMETRY>\n"
                        << frames << "</ks:OXSCENE>\n";
    Orbis* control = Start(u"errorevent:on");
    // Starts at a negative value, so the check for 0 or more fails if the import does not write
    // its result.
    LONG result = -2;
    EXPECT_EQ(control->SceneImportFile(ks::Bstr(ks::ToUtf16(path)), &result), S_OK);
    EXPECT_GE(result, 0);
    return control;
  }
  static std::vector<ks::wstring> Names(Orbis* control) {
    std::vector<ks::wstring> names;
    for (const auto& frame : control->FrameList()) names.push_back(UserIdOf(frame.Get()));
    return names;
  }
  ks::testing::ScratchFolder dir;
};

TEST_F(FrameDocument, TheLastFrameMarkedActiveEndsActive) {
  Orbis* control = Open(
      "<ks:REFERENCEFRAME ID=\"a\" ACTIVE=\"True\"><ks:ORIGIN>1 0 0</ks:ORIGIN></ks:REFERENCEFRAME>\n"
      "<ks:REFERENCEFRAME ID=\"b\" ACTIVE=\"True\"><ks:ORIGIN>0 2 0</ks:ORIGIN></ks:REFERENCEFRAME>\n");
  EXPECT_EQ(Names(control), (std::vector<ks::wstring>{u"WR", u"a", u"b"}));
  ks::ComPtr<IKS_ReferenceFrame> active = control->FindActiveReferenceFrame();
  ASSERT_TRUE(active);
  EXPECT_EQ(UserIdOf(active.Get()), u"b");
  // The control's stored id and the active flag in the list are kept separately, so both are
  // checked to name the same frame.
  EXPECT_EQ(control->ActiveFrameId(), IdOf(active.Get()));
}

TEST_F(FrameDocument, WithNoneMarkedTheWorldFrameEndsActive) {
  Orbis* control = Open("<ks:REFERENCEFRAME ID=\"a\"/>\n");
  ks::ComPtr<IKS_ReferenceFrame> active = control->FindActiveReferenceFrame();
  ASSERT_TRUE(active);
  EXPECT_EQ(IdOf(active.Get()), 0);
}

TEST_F(FrameDocument, AFrameIsKeptThroughSaveAndReopen) {
  Orbis* control = Open(
      "<ks:REFERENCEFRAME ID=\"kept\" VISIBLE=\"False\"><ks:ORIGIN>1 2 3</ks:ORIGIN>"
      "<ks:XAXIS>0 1 0</ks:XAXIS></ks:REFERENCEFRAME>\n");
  const std::string saved = dir.File("saved.xml");
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(control->SaveXML(ks::Bstr(ks::ToUtf16(saved)), &ok), S_OK);
  ASSERT_EQ(ok, VARIANT_TRUE);
  std::stringstream text;
  text << std::ifstream(saved).rdbuf();
  const std::string written = text.str();
  const size_t comment = written.find("<!--Reference Frame List-->");
  ASSERT_NE(comment, std::string::npos) << written;
  // Each control makes its own world frame. If it were saved too, reopening would bring a second
  // one into the list.
  EXPECT_EQ(written.find("ID=\"WR\""), std::string::npos);  // the world frame is the control's own
  EXPECT_LT(comment, written.find("ID=\"kept\""));

  Orbis* reopened = Start(u"errorevent:on");
  LONG result = -2;
  ASSERT_EQ(reopened->SceneImportFile(ks::Bstr(ks::ToUtf16(saved)), &result), S_OK);
  // The new control's own world frame plus the one from the file.
  ASSERT_EQ(reopened->FrameList().size(), 2u);
  ks::ComPtr<IKS_RefFramePrivate> face = reopened->FrameList()[1].As<IKS_RefFramePrivate>();
  // The interface has no access to the frame data, so the test casts down to the class. This holds
  // because the import created the object from this class.
  auto* frame = static_cast<KS_ReferenceFrame*>(reopened->FrameList()[1].Get());
  EXPECT_EQ(UserIdOf(frame), u"kept");
  EXPECT_EQ(frame->Frame().origin.z, 3);
  EXPECT_NEAR(frame->Frame().xAxis.y, 1, 1e-12);
}

TEST_F(FrameDocument, WithoutTheClassRegisteredTheBlockIsKeptAsRead) {
  // Has to be in place before Open, because the import is what tries to create the frame objects.
  // It stays in force to the end of the test, so saving runs without the class as well.
  orbis_test::RegistryWithout noControl("libOrbis3D.so");
  ASSERT_TRUE(noControl.Ready());
  const char* block = "<ks:REFERENCEFRAME ID=\"kept\"><ks:ORIGIN>1 2 3</ks:ORIGIN></ks:REFERENCEFRAME>";
  Orbis* control = Open(std::string(block) + "\n");
  EXPECT_EQ(control->FrameList().size(), 1u);
  const std::string saved = dir.File("saved.xml");
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(control->SaveXML(ks::Bstr(ks::ToUtf16(saved)), &ok), S_OK);
  std::stringstream text;
  text << std::ifstream(saved).rdbuf();
  // The block must come back character for character behind a line break and a tab. The origin
  // still reads "1 2 3" and not "1.00000000 2.00000000 3.00000000", which shows that it did not
  // pass through a frame object.
  EXPECT_NE(text.str().find(std::string("<!--Reference Frame List-->\n\t") + block), std::string::npos) << text.str();
}

}  // namespace
