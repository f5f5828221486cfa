// The common markup base: units, decimals, the editable setters, dates,
// the label and the context menu.
#include <cstdlib>

#include "markups/host/src/host_objects.h"
#include "markups/src/markup_units.h"
#include "markups/src/markup_text.h"
#include "markups/tests/markup_fixture.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal_script.h"
#include "testing/environment_guard.h"

namespace {

using MarkupBaseTest = MarkupTest;

// A factor is the number of millimetres in one unit, so a mile is 1609344. The nearby 1609000 is
// not taken for a mile but gets the suffix for unknown units.
TEST(MarkupBaseUnits, FactorsGiveTheirSuffixesAndReaderNames) {
  struct Case {
    double factor;
    const char16_t* suffix;
  };
  const Case cases[] = {{1, u" mm"}, {25.4, u" in"}, {1609344, u" miles"}, {1609000, u" ??"}, {0.001, u" \u00b5"},
                        {2.5, u" ??"}};
  for (const Case& c : cases) EXPECT_EQ(ks::wstring(ombra::UnitSuffix(c.factor)), c.suffix) << c.factor;
  // Files carry the suffix (blank included); the reader takes it as well as the names.
  for (const char16_t* name : {u"in", u"inches", u" in"}) {
    const ombra::MarkupUnit* unit = ombra::UnitByXmlName(name);
    ASSERT_TRUE(unit) << ks::ToUtf8(name);
    // The short name, the long name and the suffix all lead to the same entry, whose code is also
    // what SetUnit takes.
    EXPECT_EQ(unit->code, 12);
  }
  EXPECT_EQ(ombra::UnitByXmlName(u"furlong"), nullptr);
}

// A comma as decimal separator, which C library formatting uses under some locales, would make the
// written files unreadable elsewhere. The reader stops at the first thing that is not a finite
// number: asked for four it returns the three before the x, and after nan it does not go on to the
// 1.
TEST(MarkupBaseText, NumbersIgnoreTheProcessLocale) {
  EXPECT_EQ(ombra::FormatFixed(1234.5, 2), u"1234.50");
  EXPECT_EQ(ombra::FormatTriple(0.5, -1, 2), u"0.50000000 -1.00000000 2.00000000");
  EXPECT_EQ(ombra::ReadNumbers(u" 1.5 -2 +3e1 x", 4), (std::vector<double>{1.5, -2, 30}));
  EXPECT_TRUE(ombra::ReadNumbers(u"nan 1", 2).empty());
}

TEST_F(MarkupBaseTest, EnvironmentUnitFollowsTheGraphsMultiplier) {
  // Set before the markup is created, which takes its unit from the graph: 50.8 mm / 25.4 = 2.00
  // in.
  graph->SetUnitMultiplier(25.4);
  ks::ComPtr<IKS_MarkupDistance> d = NewDistance();
  d->SetFirstPoint(0, 0, 0), d->SetSecondPoint(50.8, 0, 0), d->SetPosition(25.4, 5, 0);
  EXPECT_EQ(Text(d.Get()), u"D=2.00 in");
  ks::Bstr unit;
  d->get_unit(unit.Out());
  EXPECT_EQ(unit.View(), u" in");
}

TEST_F(MarkupBaseTest, DecimalsAreClampedAndShowUnitDropsTheSuffix) {
  ks::ComPtr<IKS_MarkupDistance> d = AddDistance({0, 0, 0}, {1, 0, 0}, {0.5, 1, 0});
  ks::ComPtr<IKS_MarkupMeasure> m = As<IKS_MarkupMeasure>(d.Get());
  ASSERT_TRUE(m);
  struct Case {
    int set, stored;
    const char16_t* text;
  };
  // The range is 0 to 6, so 9 is stored as 6 and -1 as 0. Starting dp at a value outside that
  // range shows that the getter wrote it.
  for (const Case& c : {Case{9, 6, u"D=1.000000 mm"}, Case{-1, 0, u"D=1 mm"}, Case{3, 3, u"D=1.000 mm"}}) {
    m->SetDecimalPlaces(c.set);
    int dp = -5;
    m->GetDecimalPlaces(&dp);
    EXPECT_EQ(dp, c.stored);
    EXPECT_EQ(Text(d.Get()), c.text);
  }
  m->SetShowUnit(VARIANT_FALSE);
  EXPECT_EQ(Text(d.Get()), u"D=1.000");
  LONG id = 0;
  d->GetSystemID(&id);
  EXPECT_TRUE(Called("MarkupUpdated(" + std::to_string(id) + ")"));
}

// Most setters do nothing while the markup is not editable, and each is given a value different
// from the current one so that a missing check would show. The link and the unit are the
// exceptions and change all the same.
TEST_F(MarkupBaseTest, ANonEditableMarkupIgnoresTheGuardedSetters) {
  ks::ComPtr<IKS_MarkupDistance> d = AddDistance({0, 0, 0}, {1, 0, 0}, {0.5, 1, 0});
  ks::ComPtr<IKS_Markup2> m = As<IKS_Markup2>(d.Get());
  m->SetEditable(VARIANT_FALSE);
  m->SetVisible(VARIANT_FALSE);
  m->SetTransparency(0.5);
  m->SetLockPosition(VARIANT_TRUE);
  m->SetStayFront2(VARIANT_FALSE);
  m->SetFont(ks::Bstr(u"Serif"), 30, 255, 0, 0, 0, 0);
  m->SetHREF(ks::Bstr(u"http://example.com/a"));
  m->SetUnit(12);
  VARIANT_BOOL b = VARIANT_FALSE;
  m->GetVisible(&b);
  EXPECT_EQ(b, VARIANT_TRUE);
  double t = -1;
  m->GetTransparency(&t);
  EXPECT_EQ(t, 0);
  m->GetLockPosition(&b);
  EXPECT_EQ(b, VARIANT_FALSE);
  m->GetStayFront2(&b);
  EXPECT_EQ(b, VARIANT_TRUE);
  ks::Bstr face;
  int size = 0, r = 0, g = 0, bl = 0, cs = 0, pf = 0;
  m->GetFont(face.Out(), &size, &r, &g, &bl, &cs, &pf);
  EXPECT_NE(face.View(), u"Serif");
  ks::Bstr href;
  m->GetHREF(href.Out());
  EXPECT_EQ(href.View(), u"http://example.com/a") << "SetHREF does not check editable";
  LONG unit = 0;
  m->GetUnit(&unit);
  EXPECT_EQ(unit, 12) << "SetUnit does not check editable";
  m->SetEditable(VARIANT_TRUE);
  // Repeats a call that was ignored above, showing that the editable flag alone had stopped it.
  m->SetVisible(VARIANT_FALSE);
  m->GetVisible(&b);
  EXPECT_EQ(b, VARIANT_FALSE);
}

TEST_F(MarkupBaseTest, DatesKeepTheirHourInSummerAndWinter) {
  for (const char* zone : {"Europe/Berlin", "UTC"}) {
    ks::testing::EnvironmentGuard tz("TZ", zone);
    // The C library may keep the old zone until tzset is called, so changing the variable alone is
    // not enough.
    tzset();
    ks::ComPtr<IKS_MarkupDistance> d = AddDistance({0, 0, 0}, {1, 0, 0}, {0.5, 1, 0});
    ks::ComPtr<IKS_Markup2> m = As<IKS_Markup2>(d.Get());
    // January and July lie on either side of the clock change in Berlin. A conversion with the
    // wrong daylight-saving flag would move one of them by an hour; UTC is the control without any
    // change.
    for (int month : {1, 7}) {
      m->SetCreationDate(2021, month, 15, 12, 30, 5);
      int y = 0, mo = 0, day = 0, h = 0, mi = 0, s = 0;
      m->GetCreationDate(&y, &mo, &day, &h, &mi, &s);
      EXPECT_EQ(h, 12) << zone << " month " << month;
      // Through the element and back.
      ks::Bstr xml;
      d->GetXML(xml.Out());
      ks::ComPtr<IKS_MarkupDistance> copy = NewDistance();
      ASSERT_EQ(copy->loadXML(xml), S_OK);
      As<IKS_Markup2>(copy.Get())->GetCreationDate(&y, &mo, &day, &h, &mi, &s);
      // Packs the date into one number: 20210015 + 7 * 100 = 20210715 for July. The time is packed
      // the same way, 12:30:05 as 123005.
      EXPECT_EQ(y * 10000 + mo * 100 + day, 20210015 + month * 100) << zone;
      EXPECT_EQ(h * 10000 + mi * 100 + s, 123005) << zone << " month " << month;
    }
  }
  // Runs after the last guard has restored the variable, so that later tests see the original
  // zone.
  tzset();
}

TEST_F(MarkupBaseTest, LabelColoursCrossAsBytesAndTheLinkShowsItsIcon) {
  ks::ComPtr<IKS_MarkupDistance> d = AddDistance({0, 0, 0}, {1, 0, 0}, {0.5, 1, 0});
  ks::ComPtr<IKS_Markup2> m = As<IKS_Markup2>(d.Get());
  m->SetLabelColor(255, 128, 0);
  LONG r = 0, g = 0, b = 0;
  m->GetLabelColor(&r, &g, &b);
  EXPECT_EQ(r, 255);
  // 128 has no exact counterpart as a decimal fraction of 255, so it would expose a lossy
  // conversion.
  EXPECT_EQ(g, 128);
  EXPECT_EQ(b, 0);
  ombra::Ombra_Label* label = Impl(d.Get())->Label();
  EXPECT_FALSE(label->IsIconShown());
  m->SetHREF(ks::Bstr(u"http://example.com"));
  EXPECT_TRUE(label->IsIconShown());
  ASSERT_TRUE(label->GetIcon());
  EXPECT_TRUE(label->GetIcon()->IsReady());
  m->SetHREF(ks::Bstr(u""));
  EXPECT_FALSE(label->IsIconShown());
}

TEST_F(MarkupBaseTest, AFrameMarkWidensTheLabelAndALostFrameDropsIt) {
  ks::ComPtr<IKS_MarkupDistance> d = AddDistance({0, 0, 0}, {1, 0, 0}, {0.5, 1, 0});
  ombra::Ombra_Label* label = Impl(d.Get())->Label();
  // Taken before the frame is attached, as the base for both width checks.
  const int plain = label->GetPixelWidth();
  ks::ComPtr<IKS_ReferenceFrame> frame = host->AddReferenceFrame(u"F1", {1, 0, 0}, {0, 1, 0}, {-1, 0, 0});
  VARIANT_BOOL ok = VARIANT_FALSE;
  d->SetReferenceFrame(frame.Get(), &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  EXPECT_TRUE(label->HasFrameMark());
  EXPECT_EQ(label->GetPixelWidth(), plain + ombra::kFrameMarkWidth);
  // The flag is not on the interface, so the pointer is cast down to the host's own class, through
  // the template that implements the interface.
  static_cast<ombra::HostReferenceFrame*>(static_cast<ombra::HostEarlyBound<IKS_ReferenceFrame>*>(frame.Get()))
      ->inScene = false;
  // The markup notices the lost frame while rendering, so the mark is still there until this call.
  ASSERT_TRUE(host->Render());
  EXPECT_FALSE(label->HasFrameMark());
  EXPECT_EQ(label->GetPixelWidth(), plain);
  // A frame that left the scene is refused.
  d->SetReferenceFrame(frame.Get(), &ok);
  EXPECT_EQ(ok, VARIANT_FALSE);
}

TEST_F(MarkupBaseTest, MenuCommandsChosenByScript) {
  ks::ComPtr<IKS_MarkupDistance> d = AddDistance({0, 0, 0}, {1, 0, 0}, {0.5, 1, 0});
  ombra::KS_MarkupDistance* impl = Impl(d.Get());
  ks::ComPtr<IOX_UserEventSink> sink = As<IOX_UserEventSink>(d.Get());
  LONG id = 0;
  d->GetSystemID(&id);
  const std::string complete = "MarkupComplete(id " + std::to_string(id) + ")";
  auto choose = [&](int command) {
    ks::ui::ModalScript script;
    script.ChooseMenuItem(command);
    // Clears the recorded calls so that a later check sees only what this command caused.
    host->ClearCalls();
    VARIANT_BOOL res = VARIANT_FALSE;
    sink->OnRButtonDown(10, 10, &res);
    EXPECT_EQ(res, VARIANT_TRUE);
    EXPECT_EQ(script.MenuPositions().size(), 1u);
  };
  choose(991);
  EXPECT_FALSE(impl->StaysFront());
  EXPECT_TRUE(Called(complete));
  choose(992);
  EXPECT_TRUE(impl->PositionLocked());
  choose(602);
  // 1 mm / 25.4 = 0.039, shown as 0.04.
  EXPECT_EQ(Text(d.Get()), u"D=0.04 in");
  EXPECT_TRUE(Called(complete));
  choose(600);
  EXPECT_EQ(Text(d.Get()), u"D=1.00 mm");
  choose(220);
  // Command 220 switches to the distance along X, which equals the full distance here because the
  // points differ only in x.
  EXPECT_EQ(impl->Type(), 1);
  EXPECT_EQ(Text(d.Get()), u"Dx=1.00 mm");
  // "Show XTEXT" is grayed without an extra text: the choice is refused.
  choose(994);
  EXPECT_FALSE(impl->XText());
  choose(1000);
  EXPECT_TRUE(impl->Deleted());
  // The command only marks the markup as deleted, so it outlives its own menu handler. The graph
  // removes it and reports the deletion at its next mouse event, sent below.
  EXPECT_EQ(Count(), 1);
  VARIANT_BOOL res;
  graph->OnLButtonDown(300, 200, &res);
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(Called("MarkupDelete(id " + std::to_string(id) + ")"));
}

TEST_F(MarkupBaseTest, ASecondInitRebuildsTheMenusWithoutKeepingTheOld) {
  ks::ComPtr<IKS_MarkupDistance> d = AddDistance({0, 0, 0}, {1, 0, 0}, {0.5, 1, 0});
  // Keeps the old handle from before the second Init, since afterwards the markup only gives out
  // the new one. A menu handle that is not destroyed would stay allocated.
  const HMENU old = Impl(d.Get())->ContextMenu();
  ASSERT_TRUE(IsMenu(old));
  VARIANT_BOOL ok = VARIANT_FALSE;
  As<IKS_Markup>(d.Get())->Init(static_cast<IMarkupGraph*>(graph.Get()), host->Control(), nullptr, &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  EXPECT_FALSE(IsMenu(old));
  EXPECT_TRUE(IsMenu(Impl(d.Get())->ContextMenu()));
}

}  // namespace
