// The options under "General Options", the unit table and its names, the
// paper table.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "testing/fresh_registry.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/control/plv_units.h"

namespace {

constexpr char16_t kPloverOptionsKey[] = u"Software\\Orvane\\InstallApps\\Kestrane Reader\\General Options";

class PloverOptions : public ks::testing::FreshRegistryWithCom {
 protected:
  void SetUp() override {
    // The application is installed for the machine; its options are the user's.
    ks::testing::PutText(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\InstallApps\\Kestrane Reader", nullptr, u"");
  }
  // Must be called before the control is made or before ReloadBasicSettings; the tests see a
  // changed option only after one of the two.
  void Option(const char16_t* name, const char16_t* text) {
    ks::testing::PutText(HKEY_CURRENT_USER, kPloverOptionsKey, name, text);
  }
};

TEST_F(PloverOptions, DefaultsWithoutAnyOption) {
  auto control = ks::MakeComObject<plover::CPlover>();
  const plover::PlvOptions& o = control->Options();
  EXPECT_FLOAT_EQ(o.paperWidth, 279.4f);  // LETTER turned landscape
  EXPECT_FLOAT_EQ(o.paperHeight, 215.9f);
  // Unit factors are millimetres per unit: the page starts in inches, 25.4, and measurements in
  // millimetres, 1.
  EXPECT_EQ(control->PageUnit(), 25.4);
  EXPECT_EQ(control->MeasurementUnit(), 1.0);
  EXPECT_FLOAT_EQ(o.gridX, 6.35f);
  EXPECT_FLOAT_EQ(o.marginTop, 12.7f);
  EXPECT_EQ(o.markupDecimals, 2);
  EXPECT_EQ(o.markupColor, 0xFFFF0000u);
  EXPECT_TRUE(o.markupBold);
  EXPECT_FALSE(o.markupItalic);
  ASSERT_TRUE(o.markupFont);
  // 12 points at 72 / 25.4 = 2.8346457 points to the millimetre, about 4.233 mm. The world unit
  // makes the font scale with the drawing's transform.
  EXPECT_NEAR(o.markupFont->GetSize(), 12 / 2.8346457, 1e-5);
  EXPECT_EQ(o.markupFont->GetUnit(), Gdiplus::UnitWorld);
  EXPECT_EQ(o.pageColor, 0xFFFAFAFAu);
  EXPECT_TRUE(o.shadows);
  EXPECT_FALSE(o.printHeader);
}

TEST_F(PloverOptions, ValuesAsTheirReadersTakeThem) {
  struct Case {
    const char16_t* name;
    const char16_t* text;
  };
  // Each text probes how its own reader treats case, range or form. The paper name matches in any
  // case, so a4 gives 297 by 210, while the page unit needs the exact spelling and falls back to
  // millimetres.
  const Case cases[] = {
      {u"PlvDefPage", u"a4"},               {u"PlvPageUnits", u"inches"},  // lower case: not inches
      {u"PlvMarkup Decimal Places", u"15"}, {u"PlvMarkup Font Bold", u"no"},
      {u"PlvMarkup Font Color", u"0 0 255"}, {u"PlvDefault Page Color", u"red"},
      {u"PlvMeasurements Units", u"MILES"}, {u"PrintHeader", u"1"},
      {u"Shadows2DOnGlobal", u"0"},         {u"PlvDefGridSizeX", u"2.5"},
      {u"PlvMarkup Font Face", u"no such face at all"},
  };
  for (const Case& c : cases) Option(c.name, c.text);
  auto control = ks::MakeComObject<plover::CPlover>();
  const plover::PlvOptions& o = control->Options();
  EXPECT_FLOAT_EQ(o.paperWidth, 297.0f);
  EXPECT_FLOAT_EQ(o.paperHeight, 210.0f);
  EXPECT_EQ(control->PageUnit(), 1.0);
  // 15 is cut to the upper limit of 10; further down, -3 is raised to 0.
  EXPECT_EQ(o.markupDecimals, 10);
  // The text "no" does not switch bold off, whereas "0" does switch the shadows off.
  EXPECT_TRUE(o.markupBold);
  // Three integers are red, green and blue; the alpha is filled in as opaque.
  EXPECT_EQ(o.markupColor, 0xFF0000FFu);
  EXPECT_EQ(o.pageColor, 0xFFFAFAFAu);  // not three integers: the default stays
  EXPECT_EQ(control->MeasurementUnit(), 1609000.0);
  EXPECT_TRUE(o.printHeader);
  EXPECT_FALSE(o.shadows);
  EXPECT_FLOAT_EQ(o.gridX, 2.5f);
  ASSERT_TRUE(o.markupFont);
  EXPECT_EQ(o.markupFont->GetLastStatus(), Gdiplus::Ok);  // the generic family stood in

  Option(u"PlvMarkup Decimal Places", u"-3");
  Option(u"PlvPageUnits", u"Inches");
  control->ReloadBasicSettings();
  EXPECT_EQ(control->Options().markupDecimals, 0);
  EXPECT_EQ(control->PageUnit(), 25.4);
}

TEST_F(PloverOptions, NumbersReadTheSameUnderACommaDecimalLocale) {
  const char* locales[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"};
  // Copied into a string because a later setlocale call may overwrite the text its pointer refers
  // to.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  const char* used = nullptr;
  for (const char* l : locales)
    if (std::setlocale(LC_NUMERIC, l)) {
      used = l;
      break;
    }
  if (!used) GTEST_SKIP() << "no comma-decimal locale installed";
  Option(u"PlvDefGridSizeY", u"3.75");
  // The control reads its options while it is made, so this must happen under the comma locale. A
  // reader that followed the locale would stop at the point in 3.75 and give 3.
  auto control = ks::MakeComObject<plover::CPlover>();
  // Restored before the checks, so a failure cannot leave the locale changed for later tests.
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_FLOAT_EQ(control->Options().gridY, 3.75f);
  EXPECT_FLOAT_EQ(control->Options().marginLeft, 12.7f);
}

TEST(PloverUnits, NameSettersAndGetters) {
  struct Case {
    const char16_t* name;
    double factor;
    bool found;
  };
  // Capitals are accepted for MILLIMITERS but not for MILLIMETERS, and the singular Micron is no
  // name here. A name that is not found still writes a factor of 1.
  const Case cases[] = {
      {u"MILLIMITERS", 1, true}, {u"MILLIMETERS", 1, false}, {u"Millimeters", 1, true}, {u"Micron", 1, false},
      {u"microns", 0.001, true}, {u"MILES", 1609000, true},  {u"yards", 1, false},      {u"Inches", 25.4, true},
      {u"kiLometers", 1e6, true}, {u"Microinches", 0.0000254, true},
  };
  for (const Case& c : cases) {
    // Starts at -1, so the 1 expected for an unknown name must have been written by the call.
    double factor = -1;
    EXPECT_EQ(plover::UnitFactorOfName(c.name, &factor), c.found) << ks::ToUtf8(c.name);
    EXPECT_EQ(factor, c.factor) << ks::ToUtf8(c.name);
  }
  EXPECT_EQ(plover::UnitCodeOfFactor(0.001), 0);
  EXPECT_EQ(ks::WView(plover::UnitNameOfFactor(0.001)), u"Micron");  // singular
  // A factor of no known unit falls back to millimetres for the code and the name, but has no
  // abbreviation: that is null below.
  EXPECT_EQ(plover::UnitCodeOfFactor(2.0), 1);
  EXPECT_EQ(ks::WView(plover::UnitNameOfFactor(2.0)), u"Millimeters");
  EXPECT_EQ(plover::UnitOfCode(7), nullptr);
  EXPECT_EQ(ks::WView(plover::UnitAbbreviation(25.4)), u"in");
  EXPECT_EQ(plover::UnitAbbreviation(2.0), nullptr);

  double page = 0;
  EXPECT_TRUE(plover::PageUnitFactorOfOption(u"CM", &page));
  EXPECT_EQ(page, 10);
  EXPECT_FALSE(plover::PageUnitFactorOfOption(u"inches", &page));
  EXPECT_EQ(page, 1);
}

TEST_F(PloverOptions, TheRulerAbbreviationResetsAnUnknownUnit) {
  auto control = ks::MakeComObject<plover::CPlover>();
  WCHAR text[8];
  control->GetPageUnitAbbreviation(text, 8);
  EXPECT_EQ(ks::WView(text), u"in");
  // Room for two characters holds one letter and the terminator.
  control->GetPageUnitAbbreviation(text, 2);  // cut to the buffer
  EXPECT_EQ(ks::WView(text), u"i");
  // No unit has the factor 2. Asking for the abbreviation then changes the control: it answers mm
  // and sets the page unit to 1.
  control->Camera().unitMultiplier = 2.0;
  control->GetPageUnitAbbreviation(text, 8);
  EXPECT_EQ(ks::WView(text), u"mm");
  EXPECT_EQ(control->PageUnit(), 1.0);
}

TEST(PloverUnits, PapersAndTheLetterFallback) {
  plover::PlvPaper p{};
  EXPECT_TRUE(plover::PaperOfName(u"ledger", &p));
  EXPECT_FLOAT_EQ(p.width, 431.8f);
  EXPECT_EQ(p.unit, 25.4);
  EXPECT_TRUE(plover::PaperOfName(u"c10", &p));
  EXPECT_FLOAT_EQ(p.height, 40);
  EXPECT_EQ(p.unit, 1.0);
  // An unknown paper returns false but still fills the result with LETTER, overwriting the C10
  // values left in p. The size is upright here, 215.9 by 279.4; the options turn it landscape.
  EXPECT_FALSE(plover::PaperOfName(u"A11", &p));
  EXPECT_FLOAT_EQ(p.width, 215.9f);
  EXPECT_FLOAT_EQ(p.height, 279.4f);
  EXPECT_EQ(p.unit, 25.4);
}

}  // namespace
