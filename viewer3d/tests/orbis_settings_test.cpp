// The control's persistent options in a fresh user's registry: the
// defaults, the flag and range rules, what is written back, the temporary
// key; and the length units chosen by number, by name and by the settings.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "viewer3d/gl/gl_drawable.h"
#include "viewer3d/src/control/orbis_build_banner.h"
#include "viewer3d/src/live/orbis_live_controls.h"
#include "viewer3d/src/periphery/tests/fake_web_page.h"
#include "viewer3d/tests/orbis_markups.h"
#include "viewer3d/tests/orbis_settings_fixture.h"

namespace {

using orbis_test::OrbisSettingsFixture;

// Starts from 7, which is neither VARIANT_TRUE nor VARIANT_FALSE, so a get that leaves its
// argument alone matches no expectation. The HRESULT isn't looked at.
VARIANT_BOOL Flag(Orbis* control, HRESULT (STDMETHODCALLTYPE Orbis::*get)(VARIANT_BOOL*)) {
  VARIANT_BOOL value = static_cast<VARIANT_BOOL>(7);
  (control->*get)(&value);
  return value;
}

// Copies the string and frees the one handed out. A null string reads as "(none)", which keeps it
// apart from an empty one.
ks::wstring Text(Orbis* control, HRESULT (STDMETHODCALLTYPE Orbis::*get)(BSTR*)) {
  BSTR value = nullptr;
  (control->*get)(&value);
  ks::wstring text = value ? ks::wstring(ks::BstrView(value)) : u"(none)";
  SysFreeString(value);
  return text;
}

class OrbisSettings : public OrbisSettingsFixture {};

TEST_F(OrbisSettings, AFreshUserReadsEveryDefault) {
  Orbis* control = Start();
  EXPECT_EQ(Flag(control, &Orbis::get_DisplayGrid), VARIANT_TRUE);
  EXPECT_EQ(Flag(control, &Orbis::get_DisplayRuler), VARIANT_TRUE);
  EXPECT_EQ(Flag(control, &Orbis::get_EnableRulerMenu), VARIANT_TRUE);
  EXPECT_EQ(Flag(control, &Orbis::get_ZoomFit), VARIANT_TRUE);
  EXPECT_EQ(Flag(control, &Orbis::get_BackgroundSmooth), VARIANT_TRUE);
  EXPECT_EQ(Flag(control, &Orbis::get_DisplayMessages), VARIANT_FALSE);
  EXPECT_EQ(Flag(control, &Orbis::get_DisplayInfo), VARIANT_TRUE) << "every read turns it on";
  EXPECT_EQ(Flag(control, &Orbis::get_WireFrameAntiAliasing), VARIANT_FALSE);
  EXPECT_EQ(Text(control, &Orbis::GetUnitName), u"Millimeters");
  EXPECT_EQ(Text(control, &Orbis::get_Background), u"120 120 255");
  // Starts as the other mode, so the third angle must really have been written.
  KS_SceneProjectionMode mode = ksFirstAngle;
  control->get_SceneProjectionMode(&mode);
  EXPECT_EQ(mode, ksThirdAngle);
  LONG places = -1;
  control->get_MarkupDecimalPlaces(&places);
  EXPECT_EQ(places, 2);
  const orbis3d::OrbisSettings& settings = control->Settings();
  EXPECT_EQ(settings.thresholdAngle, 40);
  EXPECT_DOUBLE_EQ(settings.pointTolerance, 0.00001);
  EXPECT_EQ(control->AnimationSpeed(), 1);
  float r = 0, g = 0, b = 0;
  control->GetMarkupLabelColor(&r, &g, &b);
  // Green is the one component compared. The three variables start at zero, so an unwritten colour
  // fails.
  EXPECT_FLOAT_EQ(g, 76 / 255.0f);
  BSTR face = nullptr;
  LONG height = 0, bold = 0, italic = 1;
  control->GetMarkupFontProperties(&face, &height, &bold, &italic);
  EXPECT_NE(SysStringLen(face), 0u) << "the default GUI font's face";
  EXPECT_EQ(height, -11);  // 8 points at 96 dots per inch
  EXPECT_EQ(bold, 1);
  EXPECT_EQ(italic, 0);
  SysFreeString(face);
  // The missing banner was written back as its default path.
  const auto banner = Setting(u"OpenBanner");
  // The start itself stores this value, so it is found here without any save by the test. The path
  // in memory must be the same as the stored one.
  ASSERT_TRUE(banner);
  EXPECT_NE(banner->find(u"\\ksd\\KS2.gif"), ks::wstring::npos);
  EXPECT_EQ(control->Settings().openBanner, *banner);
}

TEST_F(OrbisSettings, FlagRulesAndRangesOfStoredTexts) {
  // Each row stores one text under one name before the start and then asks the running control
  // what it made of it. The minus sign counts here, so -4 is held at 0, whereas a background text
  // reads -5 as 5.
  struct Case {
    const WCHAR* name;
    const WCHAR* text;
    std::function<bool(Orbis*)> holds;
    const char* what;
  } cases[] = {
      {u"Markup Decimal Places", u"9", [](Orbis* c) { LONG n = 0; c->get_MarkupDecimalPlaces(&n); return n == 6; },
       "kept at 6"},
      {u"Markup Decimal Places", u"-3", [](Orbis* c) { LONG n = 9; c->get_MarkupDecimalPlaces(&n); return n == 0; },
       "kept at 0"},
      {u"First Angle Projection", u"x",
       [](Orbis* c) { KS_SceneProjectionMode m = ksThirdAngle; c->get_SceneProjectionMode(&m); return m == ksFirstAngle; },
       "only \"0\" means third angle"},
      {u"Display Ruler", u"x", [](Orbis* c) { return Flag(c, &Orbis::get_DisplayRuler) == VARIANT_FALSE; },
       "only \"1\" means on"},
      {u"Display Grid", u"", [](Orbis* c) { return Flag(c, &Orbis::get_DisplayGrid) == VARIANT_TRUE; },
       "an empty text is the default"},
      {u"PMI Annotations Color", u"300 -4 7",
       [](Orbis* c) { const int* rgb = c->Settings().pmiAnnotationsColour; return rgb[0] == 255 && rgb[1] == 0 && rgb[2] == 7; },
       "components held within 0..255"},
  };
  size_t started = 0;
  for (const Case& c : cases) {
    // The text has to be in the registry before Start, because the control takes its settings
    // while starting.
    PutSetting(c.name, c.text);
    Orbis* control = Start();
    EXPECT_TRUE(c.holds(control)) << ks::ToUtf8(c.name) << " = \"" << ks::ToUtf8(c.text) << "\": " << c.what;
    // Controls are stopped by the order in which they were started, so a running count is enough.
    // The key is deleted after each row, so that the next control finds its own text and nothing
    // left over.
    Stop(started++);
    RegDeleteTreeW(HKEY_CURRENT_USER, orbis3d::kOrbisSettingsKeyPath);
  }
}

TEST_F(OrbisSettings, WrittenSettingsReadBackTheSame) {
  // The value names are part of the stored format and have to be spelled exactly like this to be
  // found.
  PutSetting(u"Thresold Tollerance", u"35");
  PutSetting(u"Same Point Tollerance", u"0.0000001");
  // The text is written back as it was read, with its leading word, as long as no colour is put in
  // between.
  PutSetting(u"Background Color", u"Sky 10 20 30");
  Orbis* control = Start();
  // Nothing is written before the control is initialised... it is now.
  control->put_DisplayGrid(VARIANT_FALSE);
  ASSERT_EQ(control->SaveRegistrySettings(), S_OK);
  EXPECT_EQ(Setting(u"Thresold Tollerance"), u"35");
  EXPECT_EQ(Setting(u"Display Grid"), u"0");
  EXPECT_EQ(Setting(u"Background Color"), u"Sky 10 20 30");
  const auto tolerance = Setting(u"Same Point Tollerance");
  ASSERT_TRUE(tolerance);
  // Compares the number and not its spelling, so the notation may vary. Cut to six decimals the
  // value would have become 0.
  EXPECT_DOUBLE_EQ(std::strtod(ks::ToUtf8(*tolerance).c_str(), nullptr), 0.0000001) << "not cut to six decimals";
  // Reads what the first control has saved. Both are running at this point, so the settings pass
  // through the registry and not through a restart.
  Orbis* again = Start();
  EXPECT_EQ(again->Settings().thresholdAngle, 35);
  EXPECT_DOUBLE_EQ(again->Settings().pointTolerance, 0.0000001);
  EXPECT_EQ(Flag(again, &Orbis::get_DisplayGrid), VARIANT_FALSE);
  // A background set as a colour is written as its three numbers.
  again->put_RGBBackgroundColor(RGB(1, 2, 3));
  again->SaveRegistrySettings();
  EXPECT_EQ(Setting(u"Background Color"), u"1 2 3");
}

TEST_F(OrbisSettings, TheTemporaryKeyCarriesTheSettingsBothWays) {
  Orbis* control = Start();
  control->put_DisplayRuler(VARIANT_FALSE);
  // SaveSettings writes to the key it is given, which is how the settings are handed over without
  // touching the user's own.
  control->SaveSettings(orbis3d::kOrbisTemporaryKeyPath);
  EXPECT_EQ(Setting(u"Display Ruler", orbis3d::kOrbisTemporaryKeyPath), u"0");
  EXPECT_EQ(Setting(u"Display Ruler"), std::nullopt) << "the user's own key is untouched";
  // Only the stored text changes; the control's own ruler stays off until ReadSettings takes the
  // key in.
  PutSetting(u"Display Ruler", u"1", orbis3d::kOrbisTemporaryKeyPath);
  control->ReadSettings(orbis3d::kOrbisTemporaryKeyPath);
  EXPECT_EQ(Flag(control, &Orbis::get_DisplayRuler), VARIANT_TRUE);
  // The private interface's pair works on the user's key.
  control->put_DisplayRuler(VARIANT_FALSE);
  ASSERT_EQ(control->SaveBasicSettings(), S_OK);
  EXPECT_EQ(Setting(u"Display Ruler"), u"0");
  PutSetting(u"Display Ruler", u"1");
  // Same pattern as above with the user's key: save, change the stored text from outside, then
  // reload.
  ASSERT_EQ(control->ReloadBasicSettings(), S_OK);
  EXPECT_EQ(Flag(control, &Orbis::get_DisplayRuler), VARIANT_TRUE);
}

TEST_F(OrbisSettings, PutsBeforeTheActivationWinOverTheSettingsAtStartUp) {
  // The hook runs before the activation, and the settings are read during it. A put that didn't
  // win would be overwritten, for instance by the information display that a fresh user has
  // switched on.
  prepare = [](Orbis& c) {
    c.put_DisplayInfo(VARIANT_FALSE);
    c.put_BorderWidth(3);
    c.put_CoordianteTracking(VARIANT_TRUE);
  };
  Orbis* control = Start();
  // Starts as true, so the expected false must come from the renderer.
  VARIANT_BOOL on = VARIANT_TRUE;
  control->Renderer()->GetRendererPreference(RendererPreferenceDisplayInfo, &on);
  EXPECT_EQ(on, VARIANT_FALSE);
  LONG width = 0;
  control->Renderer()->GetBorderWidth(&width);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(Flag(control, &Orbis::get_CoordianteTracking), VARIANT_TRUE) << "the renderer's own switch";
}

TEST_F(OrbisSettings, TheHostKeyNamesTheProcessWhileAProgramRuns) {
  Orbis* control = Start();
  control->WriteHostKey(true);
  EXPECT_EQ(Setting(u"Host Process ID", orbis3d::kOrbisHostKeyPath), ks::ToUtf16(std::to_string(GetCurrentProcessId())));
  Stop(0);
  // Comes after Stop and drops what the fixture still holds of the controls. The -1 is looked for
  // only when both steps are done.
  controls_.clear();
  EXPECT_EQ(Setting(u"Host Process ID", orbis3d::kOrbisHostKeyPath), u"-1") << "written at shut-down";
}

TEST_F(OrbisSettings, InAPageTheHostKeyNamesThePageCutTo259Characters) {
  // The address has 9 + 300 = 309 characters, so the cut at 259 keeps the front part and 250 of
  // the repeated letters.
  const std::u16string address = u"http://h/" + std::u16string(300, u'a');
  const auto page = ks::MakeComObject<orbis_test::FakeWebPage>(address);
  page->body->innerHtml = u"<p>not only the control</p>";
  // Has to be set before Start, so that the control finds the page while it starts up.
  prepareSite = [&](ks::ControlSite& site) { site.ActAsPage(page->Identity()); };
  Orbis* control = Start();
  // Stops the test if the control didn't recognise the page, since the address is expected in that
  // mode.
  ASSERT_EQ(control->WebHost().mode.load(), orbis3d::kHostPage);
  control->WriteHostKey(true);
  EXPECT_EQ(Setting(u"URL", orbis3d::kOrbisHostKeyPath), address.substr(0, 259));
}

TEST_F(OrbisSettings, OutsideAPageTheHostKeyHasNoAddress) {
  Start()->WriteHostKey(true);
  // The value must be missing altogether, which is not the same as an empty text.
  EXPECT_EQ(Setting(u"URL", orbis3d::kOrbisHostKeyPath), std::nullopt);
}

TEST_F(OrbisSettings, TakingTheSettingsAgainShowsTheKeptMessageOnTheOverlay) {
  Orbis* control = Start();
  control->ShowInformation(u"Error: Mark-Up Type not available");
  ASSERT_FALSE(control->Overlay().InformationShown()) << "a passing message replaces the information";
  // Takes the stored settings again, which also puts the kept message back on the overlay in place
  // of the passing one.
  ASSERT_EQ(control->ReloadRegistrySettings(), S_OK);
  EXPECT_TRUE(control->Overlay().InformationShown());
  EXPECT_EQ(control->Overlay().InformationText().GetTextView(), orbis3d::kOrbisBuildBanner)
      << "the kept message is the banner; a passing message is not kept";
}

TEST_F(OrbisSettings, ABackgroundTakenFromTheSettingsMovesTheLiveControlKey) {
  Orbis* first = Start();
  Orbis* second = Start();
  // Changes only the stored text. Both controls still have the old background until one of them
  // reloads.
  PutSetting(u"Background Color", u"9 9 9");
  ASSERT_EQ(second->ReloadRegistrySettings(), S_OK);
  ks::Bstr model;
  second->get_ModelName(model.Out());
  // The key is made from the model name, the background text and the size, so a new background
  // alone gives a new key. If the entry didn't move with the reload, nothing would be found under
  // this one.
  const ks::wstring key = orbis3d::LiveControlKey(ks::BstrView(model.Get()), u"9 9 9", 400, 300);
  EXPECT_EQ(orbis3d::LiveControls::Instance().Find(key).Get(), second) << "not the first, under the old key";
  EXPECT_NE(first, second);
}

// --- the option control panel --------------------------------------------------------

class OrbisOptionPanel : public OrbisSettingsFixture {
 protected:
  // The installation folder becomes the scratch folder.
  void SetUp() override {
    // The base set-up comes first. The registry copy is already in use since the fixture's
    // constructor, so the write to the machine's key goes into that copy.
    OrbisSettingsFixture::SetUp();
    ks::testing::PutText(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\Kernel", nullptr, folder_.Wide().c_str());
  }
  // A panel that notes its arguments and turns the grid on in the
  // temporary key (the hive is a text file; the control's registry reads
  // it again once it changed).
  void InstallPanel() {
    std::filesystem::create_directories(folder_.File("Kernel"));
    const std::string panel = folder_.File("Kernel/OrvPanel.exe");
    // The script writes each argument on a line of its own, which shows where one ends and the
    // next begins. Its sed line matches only a grid that is stored as off, so the control must
    // have written that value before the panel runs, or nothing is changed.
    std::ofstream(panel) << "#!/bin/sh\n"
                         << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << folder_.File("args.txt") << "'\n"
                         << "sed -i 's/^value Display%20Grid 1 30000000$/value Display%20Grid 1 31000000/' '"
                         << folder_.File("registry/user.hive") << "'\n";
    // The script is started as a program, so it needs the right to execute.
    chmod(panel.c_str(), 0755);
  }
};

TEST_F(OrbisOptionPanel, ThePanelGetsTheSettingsAndItsChangesAreTakenOver) {
  InstallPanel();
  Orbis* control = Start();
  // Gives the panel an off value to turn on. The grid is on by default, and without this line the
  // last grid check would pass even if nothing had been taken over.
  control->put_DisplayGrid(VARIANT_FALSE);
  ASSERT_TRUE(control->LaunchOptionControlPanel());
  // The arguments are read straight after the launch, so the launch must not return before the
  // panel has finished.
  std::stringstream args;
  args << std::ifstream(folder_.File("args.txt")).rdbuf();
  // Two arguments arrive, and the second still has its quotation marks. A shell would have removed
  // them.
  EXPECT_EQ(args.str(), "/temporary\n\"Kestrane Viewer\"\n") << "as given, no shell between";
  EXPECT_EQ(Setting(u"Display Grid", orbis3d::kOrbisTemporaryKeyPath), u"1");
  EXPECT_EQ(Flag(control, &Orbis::get_DisplayGrid), VARIANT_TRUE) << "the panel's change is taken over";
  EXPECT_EQ(Setting(u"Host Process ID", orbis3d::kOrbisHostKeyPath), ks::ToUtf16(std::to_string(GetCurrentProcessId())));
}

TEST_F(OrbisOptionPanel, WithoutAPanelTheControlSaysSo) {
  // Started with error events on, since the missing panel is reported through such an event.
  Orbis* control = Start(u"errorevent:on");
  EXPECT_FALSE(control->LaunchOptionControlPanel());
  ASSERT_EQ(events.ErrorCodes().size(), 1u);
  // The code is compared as unsigned, because a failure code with its top bit set is negative in a
  // signed type.
  EXPECT_EQ(static_cast<ULONG>(events.ErrorCodes()[0]), 0xC0040816u);
  EXPECT_EQ(Setting(u"Display Grid", orbis3d::kOrbisTemporaryKeyPath), std::nullopt) << "nothing handed over";
}

// --- length units ------------------------------------------------------------------

class OrbisUnits : public OrbisSettingsFixture {
 protected:
  // Starts from -99 because 0 is itself a unit, the micron, and couldn't be told from a missing
  // answer.
  LONG Unit(Orbis* control) {
    LONG id = -99;
    control->GetUnit(&id);
    return id;
  }
  ks::wstring UnitName(Orbis* control) { return Text(control, &Orbis::GetUnitName); }
};

TEST_F(OrbisUnits, ByNumberAndByName) {
  Orbis* control = Start();
  ASSERT_EQ(control->SetUnit(12), S_OK);
  EXPECT_EQ(Unit(control), 12);
  EXPECT_EQ(UnitName(control), u"Inches");
  control->SetUnit(7);
  // An unknown number leaves the unit as it was, while an unknown name falls back to 1, as the
  // rows below show.
  EXPECT_EQ(Unit(control), 12) << "7 names no unit";
  struct Case {
    const WCHAR* name;
    LONG id;
  } cases[] = {{u"MILES", 14},  {u"millimeters", 1}, {u"Millimeters", 1}, {u"Micron", 1},
               {u"Microns", 0}, {u"Feet", 13},       {u"micro-inches", 10}, {u"", 1}};
  for (const Case& c : cases) {
    // Unit 4 is set before each row, so a name that did nothing would leave 4 and be noticed.
    // Names match in any case but only in full: "Microns" is 0, while "Micron" is unknown and
    // gives 1, like the empty name.
    control->SetUnit(4);
    control->SetUnitName(ks::Bstr(c.name));
    EXPECT_EQ(Unit(control), c.id) << ks::ToUtf8(c.name);
  }
}

TEST_F(OrbisUnits, TheMicronAndTheMileHaveTheirTrueSize) {
  Orbis* control = Start();
  double factor = 0;
  control->SetUnit(0);
  control->GetUnitMultiplier(&factor);
  // The multiplier is the number of millimetres in one unit: 0.001 for a micron and 1609.344 *
  // 1000 = 1609344 for a mile. Both are compared exactly, with no tolerance.
  EXPECT_EQ(factor, 0.001);
  control->SetUnit(14);
  control->GetUnitMultiplier(&factor);
  EXPECT_EQ(factor, 1609344.0);
  EXPECT_EQ(UnitName(control), u"Miles");
}

TEST_F(OrbisUnits, OnlyAChoiceByNameReachesTheMarkupGraph) {
  Orbis* control = Start();
  IMarkupGraph* graph = orbis_test::MarkupGraphOf(control);
  ASSERT_TRUE(graph);
  // Sets the graph's factor by name. The change to inches by number that follows must not show in
  // the text.
  control->SetUnitName(ks::Bstr(u"Millimeters"));
  control->SetUnit(12);
  EXPECT_EQ(orbis_test::FreshDistanceText(graph, 2000), u"D=2000.00 mm");
  control->SetUnitName(ks::Bstr(u"Meters"));
  // The length given stays 2000 millimetres; in metres that is 2000 / 1000 = 2.00.
  EXPECT_EQ(orbis_test::FreshDistanceText(graph, 2000), u"D=2.00 m");
  control->SetUnit(0);
  EXPECT_EQ(orbis_test::FreshDistanceText(graph, 2000), u"D=2.00 m") << "the graph keeps the factor from before";
}

TEST_F(OrbisUnits, NothingBeforeTheInitialisation) {
  ks::ComPtr<Orbis> control = ks::MakeComObject<Orbis>();
  // Both out values start with a mark of their own, because the calls succeed without writing
  // anything. A caller thus can't tell from S_OK that a unit was given.
  LONG id = 55;
  EXPECT_EQ(control->GetUnit(&id), S_OK);
  EXPECT_EQ(id, 55);
  // Not a real string but a mark, so it must not be freed.
  BSTR name = reinterpret_cast<BSTR>(0x1);
  EXPECT_EQ(control->GetUnitName(&name), S_OK);
  EXPECT_EQ(name, reinterpret_cast<BSTR>(0x1)) << "left unset";
  control->SetUnit(12);
  // The scale belongs to the whole process, so a control that isn't initialised must leave it
  // alone.
  EXPECT_EQ(GL_GetUnitScale(), 1.0);
}

TEST_F(OrbisUnits, TheSettingsChooseTheStartingUnit) {
  PutSetting(u"Units", u"Feet");
  Orbis* control = Start();
  EXPECT_EQ(Unit(control), 13);
  EXPECT_EQ(UnitName(control), u"Feet");
}

}  // namespace

namespace {

// Uses the settings fixture, so the close writes into the registry copy and starts from a user
// without stored options.
class OrbisClose : public orbis_test::OrbisSettingsFixture {};

// The container's close writes the settings before the control goes.
TEST_F(OrbisClose, TheSettingsAreWrittenFirst) {
  Orbis* control = Start();
  control->put_DisplayGrid(VARIANT_FALSE);
  // The put alone stores nothing in the registry, so the value found afterwards was written by the
  // close.
  ASSERT_FALSE(Setting(u"Display Grid"));
  // OLECLOSE_NOSAVE is passed on purpose: the user's settings are written even when the container
  // asks for no save.
  control->Close(OLECLOSE_NOSAVE);
  EXPECT_EQ(Setting(u"Display Grid"), u"0");
}

}  // namespace
