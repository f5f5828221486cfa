// The control's display properties on a running control and the real
// renderer: every put read back, told to the container with its dispid
// and kept unapplied by a refusing sink; the background colours and texts
// on the screen; the spin timer; the switches that reach the renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "import/sdk3d/sdk3d_ids.h"
#include "import/sdk3d/sdk3d_interfaces.h"
#include "platform/com/activation.h"
#include "platform/com/bstr.h"
#include "platform/com/control_site.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/paint.h"
#include "testing/box_model.h"
#include "testing/dib_pixels.h"
#include "testing/scratch_folder.h"
#include "viewer3d/src/control/orbis_timers.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace {

using orbis_test::BgrOf;
using orbis_test::DataChanges;
using orbis_test::OrbisFixture;

// A true that is not VARIANT_TRUE.
const VARIANT_BOOL kOne = static_cast<VARIANT_BOOL>(1);

// Asks the renderer itself, not the control's stored property, so it tells whether a put got
// through. The flag starts as false, so a call that writes nothing counts as off.
bool Preference(Orbis* control, RendererPreference preference) {
  VARIANT_BOOL on = VARIANT_FALSE;
  control->Renderer()->GetRendererPreference(preference, &on);
  return on == VARIANT_TRUE;
}

// Turns a property of a streamable type into text, so that one table can hold numbers, flags and
// colours alike. VARIANT_TRUE reads as "-1", VARIANT_FALSE as "0" and the double -2.0 as "-2". A
// failing get is reported but doesn't end the test; the text is then whatever the zeroed value
// prints.
template <typename T>
std::string Read(Orbis* control, HRESULT (Orbis::*get)(T*)) {
  T value{};
  EXPECT_EQ((control->*get)(&value), S_OK);
  std::ostringstream text;
  text << value;
  return text.str();
}

// The counterpart of Read for string properties. The text comes back as UTF-8, so it can be
// compared with plain literals.
std::string ReadText(Orbis* control, HRESULT (Orbis::*get)(BSTR*)) {
  ks::Bstr value;
  EXPECT_EQ((control->*get)(value.Out()), S_OK);
  return value.Utf8();
}

// Tests that start several controls share one changes_ object between them, so its count runs on
// from control to control and only differences mean anything. The constructor sets the prepare
// hook; a test that needs its own hook replaces it before starting.
class OrbisProperties : public OrbisFixture {
 protected:
  OrbisProperties() { prepare = PlainDisplay; }
  // Starts a control whose view changes are counted. The advise connection covers the content
  // aspect as a whole (lindex -1), and the cookie is dropped because no test disconnects by hand.
  Orbis* StartWatched() {
    Orbis* control = Start(u"errorevent:on");
    control->Renderer()->DisableRendererPreference(RendererPreferenceDisplayLogo);
    FORMATETC format{};
    format.dwAspect = DVASPECT_CONTENT;
    format.lindex = -1;
    DWORD cookie = 0;
    EXPECT_EQ(control->DAdvise(&format, 0, changes_.Get(), &cookie), S_OK);
    return control;
  }
  // The site of the control started last. It needs at least one started control, and after another
  // start it names the new one.
  ks::ControlSite& Site() { return *sites_.back(); }
  HWND WindowOf(Orbis* control) {
    HWND window = nullptr;
    control->GetWindow(&window);
    return window;
  }
  // Returns the colour near the window's top left corner after a forced paint. RDW_UPDATENOW has
  // the paint done before RedrawWindow returns, so GetPixel reads the new picture and not an
  // earlier one. The result is in blue, green, red order.
  Bgr PaintedCorner(Orbis* control) {
    control->RequestFullRedraw();
    RedrawWindow(WindowOf(control), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(WindowOf(control));
    const COLORREF c = GetPixel(dc, 3, 3);
    ReleaseDC(WindowOf(control), dc);
    return BgrOf(c);
  }
  // True when the control's spin timer was armed (it is killed here).
  bool SpinTimerArmed(Orbis* control) {
    // KillTimer succeeds only for a timer that exists, which is what answers the question. Asking
    // therefore changes the state: a second call returns false until some put arms the timer
    // again. The id is built from the control's own number, so the timers of two controls stay
    // apart.
    return KillTimer(WindowOf(control), UINT_PTR(control->ControlNumber() + orbis3d::kOrbisSpinTimer)) != FALSE;
  }
  ks::ComPtr<DataChanges> changes_ = ks::MakeComObject<DataChanges>();
  ks::testing::ScratchFolder dir_;
};

// One property: a put of a value other than its start value, what its get
// then answers, and (when it has one) the effect the put applies.
struct PropertyCase {
  // Used in failure messages only; it tells which row of the table went wrong.
  const char* name;
  DISPID dispid;
  std::function<HRESULT(Orbis*)> put;
  std::function<std::string(Orbis*)> get;
  // The text as Read or ReadText gives it, so a flag that is on is written "-1".
  std::string expected;
  // Must be false until the put has worked, because the refusal test expects exactly that after a
  // refused put.
  std::function<bool(Orbis*)> applied = nullptr;  // null: stored only
  // Brings the renderer to a state that the put has to change, for switches that may already be on
  // after the start. The default does nothing, so the tests can call it without a check.
  std::function<void(Orbis*)> before = [](Orbis*) {};
};

// The table behind both the accepting and the refusing test; a new row is run by both. Its value
// must differ from the one the control has after StartWatched, or the put would have nothing to
// show.
std::vector<PropertyCase> PropertyCases() {
  return {
      {"BorderWidth", -505, [](Orbis* c) { return c->put_BorderWidth(3); },
       [](Orbis* c) { return Read(c, &Orbis::get_BorderWidth); }, "3",
       [](Orbis* c) {
         // Read from the renderer, since the control's own get would answer 3 even if the width
         // had gone no further.
         LONG width = 0;
         c->Renderer()->GetBorderWidth(&width);
         return width == 3;
       }},
      {"BackgroundColor", 1004, [](Orbis* c) { return c->put_BackgroundColor(RGB(0, 0, 255)); },
       [](Orbis* c) { return Read(c, &Orbis::get_BackgroundColor); }, std::to_string(RGB(0, 0, 255)),
       [](Orbis* c) { return c->BackgroundColor().Blue() == 1.0f && c->BackgroundColor().Red() == 0.0f; }},
      {"BackgroundSmooth", 1005, [](Orbis* c) { return c->put_BackgroundSmooth(VARIANT_TRUE); },
       [](Orbis* c) { return Read(c, &Orbis::get_BackgroundSmooth); }, "-1"},
      {"ViewportActiveBorder", 1006, [](Orbis* c) { return c->put_ViewportActiveBorder(kOne); },
       [](Orbis* c) { return Read(c, &Orbis::get_ViewportActiveBorder); }, "-1"},
      {"RGBBackgroundColor", 1008, [](Orbis* c) { return c->put_RGBBackgroundColor(RGB(10, 200, 30)); },
       [](Orbis* c) { return Read(c, &Orbis::get_RGBBackgroundColor); }, std::to_string(RGB(10, 200, 30)),
       [](Orbis* c) { return BgrOf(c->BackgroundColor()).g == 200; }},
      {"DisplayMessages", 1009, [](Orbis* c) { return c->put_DisplayMessages(VARIANT_FALSE); },
       [](Orbis* c) { return Read(c, &Orbis::get_DisplayMessages); }, "0"},
      {"DisplayInfo", 1010, [](Orbis* c) { return c->put_DisplayInfo(VARIANT_TRUE); },
       [](Orbis* c) { return Read(c, &Orbis::get_DisplayInfo); }, "-1",
       [](Orbis* c) { return Preference(c, RendererPreferenceDisplayInfo); },
       [](Orbis* c) { c->Renderer()->DisableRendererPreference(RendererPreferenceDisplayInfo); }},
      // Not the settings' own background, which the start-up applies.
      {"Background", 1011, [](Orbis* c) { return c->put_Background(ks::Bstr(u"120 120 250")); },
       [](Orbis* c) { return ReadText(c, &Orbis::get_Background); }, "120 120 250",
       [](Orbis* c) { return BgrOf(c->BackgroundColor()).b == 250; }},
      {"SpinX", 1012, [](Orbis* c) { return c->put_SpinX(0.5); },
       [](Orbis* c) { return Read(c, &Orbis::get_SpinX); }, "0.5"},
      {"SpinY", 1013, [](Orbis* c) { return c->put_SpinY(-2); },
       [](Orbis* c) { return Read(c, &Orbis::get_SpinY); }, "-2"},
      {"SpinZ", 1014, [](Orbis* c) { return c->put_SpinZ(0.25); },
       [](Orbis* c) { return Read(c, &Orbis::get_SpinZ); }, "0.25"},
      {"AnimateTransitions", 1015, [](Orbis* c) { return c->put_AnimateTransitions(VARIANT_FALSE); },
       [](Orbis* c) { return Read(c, &Orbis::get_AnimateTransitions); }, "0"},
      {"DisplayRuler", 1016, [](Orbis* c) { return c->put_DisplayRuler(VARIANT_TRUE); },
       [](Orbis* c) { return Read(c, &Orbis::get_DisplayRuler); }, "-1"},
      {"DisplayGrid", 1017, [](Orbis* c) { return c->put_DisplayGrid(VARIANT_TRUE); },
       [](Orbis* c) { return Read(c, &Orbis::get_DisplayGrid); }, "-1"},
      {"EnableRulerMenu", 1018, [](Orbis* c) { return c->put_EnableRulerMenu(VARIANT_TRUE); },
       [](Orbis* c) { return Read(c, &Orbis::get_EnableRulerMenu); }, "-1"},
      {"WireFrameAntiAliasing", 1025, [](Orbis* c) { return c->put_WireFrameAntiAliasing(VARIANT_TRUE); },
       [](Orbis* c) { return Read(c, &Orbis::get_WireFrameAntiAliasing); }, "-1"},
      {"ZoomFit", 1031, [](Orbis* c) { return c->put_ZoomFit(VARIANT_FALSE); },
       [](Orbis* c) { return Read(c, &Orbis::get_ZoomFit); }, "0"},
      {"CoordianteTracking", 3415, [](Orbis* c) { return c->put_CoordianteTracking(VARIANT_TRUE); },
       [](Orbis* c) { return Read(c, &Orbis::get_CoordianteTracking); }, "-1",
       [](Orbis* c) { return Preference(c, RendererPreferenceCoordianteTracking); },
       [](Orbis* c) { c->Renderer()->DisableRendererPreference(RendererPreferenceCoordianteTracking); }},
      {"ViewportLock", 3416, [](Orbis* c) { return c->put_ViewportLock(VARIANT_TRUE); },
       [](Orbis* c) { return Read(c, &Orbis::get_ViewportLock); }, "-1"},
  };
}

TEST_F(OrbisProperties, EachPutIsReadBackAppliedAndToldWithItsDispId) {
  for (const PropertyCase& c : PropertyCases()) {
    // Each row gets a new control, because the list of changed properties and the dirty flag would
    // otherwise carry over from the row before.
    Orbis* control = StartWatched();
    c.before(control);
    // Taken after the row's preparation, so that only notices caused by the put are counted.
    const int changesBefore = changes_->count;
    EXPECT_EQ(c.put(control), S_OK) << c.name;
    EXPECT_EQ(c.get(control), c.expected) << c.name;
    // Compares the whole list: the put must report its own dispid once and no other property with
    // it.
    EXPECT_EQ(Site().ChangedProperties(), std::vector<DISPID>{c.dispid}) << c.name;
    EXPECT_EQ(control->IsDirty(), S_OK) << c.name;
    EXPECT_EQ(changes_->count, changesBefore + 1) << c.name;
    if (c.applied) {
      EXPECT_TRUE(c.applied(control)) << c.name;
    }
    Stop(sites_.size() - 1);
  }
}

TEST_F(OrbisProperties, ARefusingSinkGetsSFalseAndThePutStaysUnapplied) {
  for (const PropertyCase& c : PropertyCases()) {
    Orbis* control = StartWatched();
    c.before(control);
    // The refusal is set for this row's dispid only, and after the start, so the start-up runs
    // undisturbed.
    Site().RefuseEdits({c.dispid});
    const int changesBefore = changes_->count;
    EXPECT_EQ(c.put(control), S_FALSE) << c.name;
    EXPECT_TRUE(Site().ChangedProperties().empty()) << c.name;
    // For IsDirty, S_FALSE means that there is nothing to save, so a refused put leaves the
    // control unmodified.
    EXPECT_EQ(control->IsDirty(), S_FALSE) << c.name;
    EXPECT_EQ(changes_->count, changesBefore) << c.name;
    if (c.applied) {
      EXPECT_FALSE(c.applied(control)) << c.name;
    }
    Stop(sites_.size() - 1);
  }
}

TEST_F(OrbisProperties, BeforeActivationAPutIsOnlyStored) {
  // Both results start as failures, so the test also fails if the hook never runs. They are noted
  // inside the hook and checked later, once the control is running.
  HRESULT put = E_FAIL, dirty = E_FAIL;
  prepare = [&](Orbis& control) {
    put = control.put_DisplayRuler(VARIANT_TRUE);
    dirty = control.IsDirty();
  };
  Orbis* control = Start();
  EXPECT_EQ(put, S_OK);
  // The put succeeds without making the control dirty or telling the site, yet the value is still
  // there after activation.
  EXPECT_EQ(dirty, S_FALSE);
  EXPECT_EQ(Read(control, &Orbis::get_DisplayRuler), "-1");
  EXPECT_TRUE(Site().ChangedProperties().empty());
}

TEST_F(OrbisProperties, BooleansAreTrueAsTheirRowSays) {
  Orbis* control = StartWatched();
  // AnimateTransitions and CoordianteTracking: only VARIANT_TRUE; the rest: any non-zero.
  EXPECT_EQ(control->put_AnimateTransitions(kOne), S_OK);
  // kOne is 1 while VARIANT_TRUE is -1, so a property that compares with VARIANT_TRUE takes it as
  // false.
  EXPECT_EQ(Read(control, &Orbis::get_AnimateTransitions), "0");
  control->put_AnimateTransitions(VARIANT_TRUE);
  EXPECT_EQ(Read(control, &Orbis::get_AnimateTransitions), "-1");
  control->put_CoordianteTracking(kOne);
  EXPECT_EQ(Read(control, &Orbis::get_CoordianteTracking), "0");
  control->put_DisplayGrid(kOne);
  // The 1 that was put reads back as -1: the property keeps a truth value, not the number it was
  // given.
  EXPECT_EQ(Read(control, &Orbis::get_DisplayGrid), "-1");
  // A container that froze the events sees no ruler menu.
  control->put_EnableRulerMenu(VARIANT_TRUE);
  control->FreezeEvents(TRUE);
  // Freezing only hides the menu from the reader. The stored value isn't touched, as the -1 after
  // the thaw shows.
  EXPECT_EQ(Read(control, &Orbis::get_EnableRulerMenu), "0");
  control->FreezeEvents(FALSE);
  EXPECT_EQ(Read(control, &Orbis::get_EnableRulerMenu), "-1");
  EXPECT_EQ(control->get_DisplayRuler(nullptr), E_POINTER);
}

TEST_F(OrbisProperties, RulerAndGridPutsSendTheWholeSetToTheRenderer) {
  Orbis* control = StartWatched();
  control->put_CoordianteTracking(VARIANT_TRUE);
  // Another caller turns the renderer's tracking off: each ruler, grid or
  // menu put sends the stored tracking again with the rest.
  for (auto put : {&Orbis::put_DisplayRuler, &Orbis::put_DisplayGrid, &Orbis::put_EnableRulerMenu}) {
    // Goes round the control, whose stored tracking stays on while the renderer's is off. It is
    // repeated for each of the three puts, so that each has to restore the switch by itself.
    control->Renderer()->DisableRendererPreference(RendererPreferenceCoordianteTracking);
    EXPECT_EQ((control->*put)(VARIANT_TRUE), S_OK);
    EXPECT_TRUE(Preference(control, RendererPreferenceCoordianteTracking));
  }
}

// --- the background --------------------------------------------------------------

TEST_F(OrbisProperties, TheBackgroundColourReachesTheScreen) {
  Orbis* control = StartWatched();
  ASSERT_EQ(control->put_BackgroundColor(RGB(0, 0, 255)), S_OK);
  // Bgr lists blue first, so pure blue is {255, 0, 0} here, although RGB takes it as its last
  // argument.
  EXPECT_TRUE(Near(PaintedCorner(control), Bgr{255, 0, 0}));
  // Putting a colour also rewrites the background text, as red, green and blue in decimal.
  EXPECT_EQ(ReadText(control, &Orbis::get_Background), "0 0 255");
  // A system colour is translated through the system colour table.
  ASSERT_EQ(control->put_BackgroundColor(0x80000000u | COLOR_HIGHLIGHT), S_OK);
  EXPECT_TRUE(Near(PaintedCorner(control), BgrOf(GetSysColor(COLOR_HIGHLIGHT))));
  // A colour that names none is refused and changes nothing.
  EXPECT_EQ(control->put_BackgroundColor(0x80000000u | 999), E_INVALIDARG);
  // The colour is kept as it was given and not as translated. COLOR_HIGHLIGHT is 13, so the text
  // is that of 0x8000000D, whatever colour the system table holds for it.
  EXPECT_EQ(Read(control, &Orbis::get_BackgroundColor), std::to_string(0x80000000u | COLOR_HIGHLIGHT));
  ASSERT_EQ(control->put_RGBBackgroundColor(RGB(0, 255, 0)), S_OK);
  EXPECT_TRUE(Near(PaintedCorner(control), Bgr{0, 255, 0}));
}

TEST_F(OrbisProperties, BackgroundTextsGiveOneTwoOrFourColours) {
  // solid is the mean of the colours in the text. Four colours with blues 30, 70, 0 and 255 give
  // 355 / 4 = 88, and the two blues 255 and 0 give 127. The first two colours are the top and the
  // bottom. A leading word such as Sky is passed over.
  struct Case {
    const char16_t* text;
    // Also decides whether top and bottom are compared; rows with one colour leave them empty.
    bool oneColour;
    Bgr solid, top, bottom;
  } cases[] = {
      {u"120 120 255", true, {255, 120, 120}, {}, {}},
      {u"Sky 255 255 255 0 0 0", false, {127, 127, 127}, {255, 255, 255}, {0, 0, 0}},
      {u"10 20 30 50 60 70 0 0 0 255 255 255", false, {88, 83, 78}, {30, 20, 10}, {70, 60, 50}},
      {u"999 -5 40", true, {40, 5, 255}, {}, {}},  // out of range: clamped, a sign is no digit
  };
  for (const Case& c : cases) {
    Orbis* control = StartWatched();
    ASSERT_EQ(control->put_Background(ks::Bstr(c.text)), S_OK);
    // The text is returned as it was put, even where its numbers were clamped: "999 -5 40" stays
    // as it is, although the colour becomes 255, 5, 40.
    EXPECT_EQ(ReadText(control, &Orbis::get_Background), ks::ToUtf8(c.text));
    EXPECT_EQ(control->OneColorBackground(), c.oneColour) << ks::ToUtf8(c.text);
    // A difference of one step is allowed, since the colours pass through floating point.
    EXPECT_TRUE(Near(BgrOf(control->BackgroundColor()), c.solid, 1)) << ks::ToUtf8(c.text);
    if (!c.oneColour) {
      EXPECT_TRUE(Near(BgrOf(control->TopColor()), c.top, 1)) << ks::ToUtf8(c.text);
      EXPECT_TRUE(Near(BgrOf(control->BottomColor()), c.bottom, 1)) << ks::ToUtf8(c.text);
    }
    Stop(sites_.size() - 1);
  }
}

TEST_F(OrbisProperties, AShortBackgroundTextIsIgnored) {
  Orbis* control = StartWatched();
  // A valid text goes in first, so the ignored ones have something they could overwrite.
  ASSERT_EQ(control->put_Background(ks::Bstr(u"120 120 255")), S_OK);
  EXPECT_EQ(control->put_Background(ks::Bstr(u"ab")), S_OK);
  EXPECT_EQ(control->put_Background(nullptr), S_OK);
  EXPECT_EQ(ReadText(control, &Orbis::get_Background), "120 120 255");
  // One entry for three puts: the short text and the null string succeed but aren't reported as
  // changes.
  EXPECT_EQ(Site().ChangedProperties().size(), 1u);
  // A text past 260 characters is cut.
  ASSERT_EQ(control->put_Background(ks::Bstr(ks::wstring(300, u'7'))), S_OK);
  EXPECT_EQ(ReadText(control, &Orbis::get_Background).size(), 260u);
}

TEST_F(OrbisProperties, TheRgbColourIsTheSolidColourInWholeSteps) {
  Orbis* control = StartWatched();
  // The half is cut, not rounded: 0.5 * 255 = 127.5 becomes 127, and 255 + 127 * 256 = 32767.
  // Rounding up to 128 would give 33023.
  control->SetBackgroundColor(GL_Color(1.0f, 0.5f, 0.0f));
  EXPECT_EQ(Read(control, &Orbis::get_RGBBackgroundColor), "32767");
  // A colour put as bytes comes back as the same bytes.
  for (int step = 0; step < 256; ++step) {
    // All 256 steps are tried because cutting could lose a step for single values only, where the
    // byte divided by 255 falls just below its exact value.
    control->put_RGBBackgroundColor(RGB(step, step, step));
    EXPECT_EQ(Read(control, &Orbis::get_RGBBackgroundColor), std::to_string(RGB(step, step, step)));
  }
}

// --- the spin --------------------------------------------------------------------

TEST_F(OrbisProperties, ASpinOverAModelArmsTheTimerAndAllZeroKillsIt) {
  Orbis* empty = StartWatched();
  // An empty scene has nothing to turn.
  EXPECT_EQ(empty->put_SpinX(0.5), S_OK);
  // The put itself succeeded, so the speed is accepted even though no timer runs for it.
  EXPECT_FALSE(SpinTimerArmed(empty));
  Stop(0);

  Orbis* control = StartWatched();
  const std::string box = dir_.File("box.qvm");
  ASSERT_TRUE(ks::testing::WriteBoxQvm(box));
  // Starts below zero, so a load that never writes its result can't pass for a success.
  LONG result = -2;
  ASSERT_EQ(control->SceneImportFile(ks::Bstr(ks::ToUtf16(box)), &result), S_OK);
  ASSERT_GE(result, 0);
  EXPECT_EQ(control->put_SpinY(0.5), S_OK);
  EXPECT_TRUE(SpinTimerArmed(control));
  // The check above has killed the timer, so this put must arm it anew. Stopping y afterwards must
  // leave it running, because z is still 1.
  control->put_SpinZ(1.0);
  control->put_SpinY(0);
  EXPECT_TRUE(SpinTimerArmed(control)) << "z still spins";
  // Arms the timer once more after the last check killed it. Without this line the final check
  // would find no timer even if putting zero did nothing.
  control->put_SpinZ(1.0);
  control->put_SpinZ(0);
  EXPECT_FALSE(SpinTimerArmed(control));

  EXPECT_EQ(control->put_SpinX(std::numeric_limits<double>::quiet_NaN()), E_INVALIDARG);
  EXPECT_EQ(control->put_SpinX(std::numeric_limits<double>::infinity()), E_INVALIDARG);
  // The refused values left no trace; x was never put on this control before.
  EXPECT_EQ(Read(control, &Orbis::get_SpinX), "0");
}

}  // namespace

// --- the model name --------------------------------------------------------------

namespace {

TEST_F(OrbisProperties, AModelNameLoadsTheFileWithoutItsLineEnds) {
  Orbis* control = StartWatched();
  const std::string box = dir_.File("box.qvm");
  ASSERT_TRUE(ks::testing::WriteBoxQvm(box));
  // Neither a name this short nor a null string is an error, and neither counts as a change.
  EXPECT_EQ(control->put_ModelName(ks::Bstr(u"ab")), S_OK) << "two characters name no file";
  EXPECT_EQ(control->put_ModelName(nullptr), S_OK);
  EXPECT_TRUE(Site().ChangedProperties().empty());
  EXPECT_EQ(ReadText(control, &Orbis::get_ModelName), "");

  // Line ends are taken off as a run, both "\r" and "\n", not just the last one.
  ASSERT_EQ(control->put_ModelName(ks::Bstr(ks::ToUtf16(box + "\r\n\n"))), S_OK);
  EXPECT_EQ(ReadText(control, &Orbis::get_ModelName), box);
  EXPECT_EQ(ReadText(control, &Orbis::get_src), box);
  EXPECT_EQ(control->CurrentDocument(), ks::ToUtf16(box));
  // Exactly one change is reported for the put, and none for the two ignored names before it.
  EXPECT_EQ(Site().ChangedProperties(), std::vector<DISPID>{1002});
  EXPECT_EQ(control->IsDirty(), S_OK);
}

TEST_F(OrbisProperties, ARefusedModelNameIsKeptButNotLoaded) {
  Orbis* control = StartWatched();
  const std::string box = dir_.File("box.qvm");
  ASSERT_TRUE(ks::testing::WriteBoxQvm(box));
  Site().RefuseEdits({1002});
  // put_src goes through the same change request as put_ModelName, so refusing dispid 1002 stops
  // it too.
  EXPECT_EQ(control->put_src(ks::Bstr(ks::ToUtf16(box))), S_FALSE);
  // The refusal comes too late for the document name, which is already the new one, while the
  // model name stays empty as long as nothing is loaded.
  EXPECT_EQ(control->CurrentDocument(), ks::ToUtf16(box));
  EXPECT_EQ(ReadText(control, &Orbis::get_ModelName), "") << "nothing was loaded";
  // A name past 259 characters is cut before its line ends go.
  EXPECT_EQ(control->put_src(ks::Bstr(ks::wstring(258, u'x') + u"\n\n")), S_FALSE);
  // The input has 258 + 2 = 260 characters. The cut to 259 removes one line end and the trimming
  // removes the other. In the opposite order an over-long name could still end in a line end after
  // the cut.
  EXPECT_EQ(control->CurrentDocument(), ks::wstring(258, u'x'));
}

}  // namespace

// --- drawing suspended, markup decimals, the 3D space ----------------------------

namespace {

TEST_F(OrbisProperties, SuspendedDrawingIsOnlyForTrueAndResumingRedrawsWhole) {
  Orbis* control = StartWatched();
  control->put_SuspendDrawing(kOne);
  EXPECT_EQ(Read(control, &Orbis::get_SuspendDrawing), "0");
  control->put_SuspendDrawing(VARIANT_TRUE);
  EXPECT_EQ(Read(control, &Orbis::get_SuspendDrawing), "-1");
  // Has the paint handled while drawing is still suspended. The full redraw found pending below is
  // thus still owed once drawing resumes.
  RedrawWindow(WindowOf(control), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  control->put_SuspendDrawing(VARIANT_FALSE);
  EXPECT_TRUE(control->FullRedrawPending());
  EXPECT_TRUE(Site().ChangedProperties().empty()) << "no change protocol";

  EXPECT_EQ(Read(control, &Orbis::get_MarkupDecimalPlaces), "2");
  // The put sets no upper limit, unlike a value read from the stored settings, which is held
  // within 0 to 6.
  control->put_MarkupDecimalPlaces(9);
  EXPECT_EQ(Read(control, &Orbis::get_MarkupDecimalPlaces), "9") << "kept as given";
}

TEST_F(OrbisProperties, TheSceneSpaceIsHeldAsGivenOrNull) {
  Orbis* control = StartWatched();
  ks::ComPtr<IDispatch> space;
  // Having no space is a normal answer: the call succeeds and hands out null.
  EXPECT_EQ(control->get_Scene3DSpace(space.Put()), S_OK);
  EXPECT_EQ(space, nullptr);
  EXPECT_EQ(control->get_Scene3DSpace(nullptr), E_POINTER);

  ks::ComPtr<IKS_3DSpace> made;
  ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_KS_3DSpace, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_3DSpace>(),
                                         made.PutVoid())));
  // The property takes an IDispatch, so the space is passed through that interface.
  ks::ComPtr<IDispatch> given = made.As<IDispatch>();
  EXPECT_EQ(control->put_Scene3DSpace(given.Get()), S_OK);
  EXPECT_EQ(control->put_Scene3DSpace(given.Get()), S_OK) << "the same space again";
  EXPECT_EQ(control->get_Scene3DSpace(space.Put()), S_OK);
  // Both sides are compared as IUnknown, since COM promises equal pointers for the same object on
  // that interface only.
  EXPECT_EQ(space.As<IUnknown>().Get(), made.As<IUnknown>().Get());
  // An object that is no space leaves the control without one.
  EXPECT_EQ(control->put_Scene3DSpace(recorder_.Get()), S_OK);
  EXPECT_EQ(control->get_Scene3DSpace(space.Put()), S_OK);
  EXPECT_EQ(space, nullptr);
}

}  // namespace

// --- the scene's extents -----------------------------------------------------------

namespace {

// The box reaches from the origin to (4, 2, 1). Its three sides all differ, so a mix-up of two
// axes can't go unnoticed, and each centre is half the side.
TEST_F(OrbisProperties, TheSceneExtentsAndCentreAreThoseOfTheLoadedBox) {
  Orbis* control = StartWatched();
  const std::string box = dir_.File("box.qvm");
  ASSERT_TRUE(ks::testing::WriteBoxQvm(box));
  LONG result = -2;
  ASSERT_EQ(control->SceneImportFile(ks::Bstr(ks::ToUtf16(box)), &result), S_OK);
  ASSERT_GE(result, 0);
  control->Redraw(true, 1);
  const std::pair<HRESULT (Orbis::*)(double*), double> cases[] = {
      {&Orbis::get_SceneExtentX, 4.0}, {&Orbis::get_SceneExtentY, 2.0}, {&Orbis::get_SceneExtentZ, 1.0},
      {&Orbis::get_SceneCenterX, 2.0}, {&Orbis::get_SceneCenterY, 1.0}, {&Orbis::get_SceneCenterZ, 0.5},
  };
  for (const auto& [get, expected] : cases) {
    // Starts at a value that none of the rows expects, so a get that writes nothing fails.
    double value = -1;
    EXPECT_EQ((control->*get)(&value), S_OK);
    EXPECT_NEAR(value, expected, 1e-6);
  }
  EXPECT_EQ(control->get_SceneExtentX(nullptr), E_POINTER);
}

}  // namespace
