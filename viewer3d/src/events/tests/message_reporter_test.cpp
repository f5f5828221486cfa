// Errors and messages of the control: where each goes by switch, renderer
// and host, the overlay pairs they fill, the core's codes and texts, and the
// one start-up message box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/ui/modal_script.h"
#include "viewer3d/src/events/orbis_error_codes.h"
#include "viewer3d/src/events/orbis_message_reporter.h"
#include "viewer3d/src/events/orbis_overlay_messages.h"
#include "viewer3d/src/events/tests/event_test_control.h"

namespace {

using orbis3d::OrbisHostKind;
using orbis3d::OrbisMessageReporter;
using orbis3d::OrbisOverlayMessages;

// Copies the view into a string of its own, so that the comparison and any failure output do not
// depend on the overlay's storage.
ks::wstring TextOf(const GL_RasterText& text) { return ks::wstring(text.GetTextView()); }

// Answers the reporter's questions from plain members, so a test can change the renderer or the
// owner between two reports.
class ReportHost : public orbis3d::OrbisReportHost {
 public:
  bool HasRenderer() override { return renderer; }
  HWND MessageBoxOwner() override { return owner; }
  bool renderer = true;
  HWND owner = nullptr;
};

class OrbisReporting : public ::testing::Test {
 protected:
  // Members are initialized before the constructor body runs, so the control and the sink already
  // exist here.
  OrbisReporting() { control->events.Point().Advise(sink->Identity(), &cookie); }
  // Disconnects in the destructor body, while the control and the sink are still alive.
  ~OrbisReporting() override { control->events.Point().Unadvise(cookie); }

  ks::ComPtr<orbis_events_test::ControlStandIn> control = ks::MakeComObject<orbis_events_test::ControlStandIn>();
  ks::ComPtr<orbis_events_test::RecordingSink> sink = ks::MakeComObject<orbis_events_test::RecordingSink>();
  DWORD cookie = 0;
  OrbisOverlayMessages overlay;
  ReportHost host;
  // Declared last because it is built from the control's events, the overlay and the host. It is
  // also destroyed before them.
  OrbisMessageReporter reporter{control->events, overlay, host};
};

TEST_F(OrbisReporting, AnErrorIsAnEventOrTheOverlayWithARendererOrNothing) {
  struct Case {
    bool errorEvents;
    bool renderer;
    bool fired;
    const char16_t* overlayTitle;
  };
  // With error events on, the error is fired whether or not there is a renderer, and the overlay
  // stays empty. With them off, the overlay takes it if there is a renderer, and otherwise it is
  // dropped.
  for (const Case& c : {Case{true, true, true, u""}, Case{true, false, true, u""},
                        Case{false, true, false, u"- ERROR -"}, Case{false, false, false, u""}}) {
    SCOPED_TRACE(testing::Message() << "error events " << c.errorEvents << ", renderer " << c.renderer);
    // Each row has its own overlay and reporter. With a shared overlay the error of the third row
    // would still be showing in the fourth, which expects empty texts.
    OrbisOverlayMessages fresh;
    OrbisMessageReporter r(control->events, fresh, host);
    control->events.SetErrorEvents(c.errorEvents);
    host.renderer = c.renderer;
    sink->received.clear();
    r.ReportError(orbis3d::kOrbisErrorUrlOpen, u"Kestrane is unable to open the requested url.");
    ASSERT_EQ(sink->received.size(), c.fired ? 1u : 0u);
    if (c.fired) {
      const auto& args = sink->received[0].args;
      EXPECT_EQ(sink->received[0].id, kOrbisEventError);
      // The code is the first parameter and so the last in the list. The cast is needed because
      // the constant does not fit a signed 32-bit LONG as a positive number.
      EXPECT_EQ(args[1].lVal, static_cast<LONG>(0xC0040294));
      EXPECT_EQ(ks::BstrView(args[0].bstrVal), u"Kestrane is unable to open the requested url.");
    }
    EXPECT_EQ(TextOf(fresh.ErrorTitle()), c.overlayTitle);
    // Tests the first character of the expected title: an empty title means that the text must be
    // empty too.
    EXPECT_EQ(TextOf(fresh.ErrorText()), *c.overlayTitle ? u"Kestrane is unable to open the requested url." : u"");
  }
}

TEST_F(OrbisReporting, AMessageIsAnEventOrTheOverlayTitledByHostEvenWithoutRenderer) {
  struct Case {
    OrbisHostKind host;
    const char16_t* title;
  };
  // Stays false for the whole test. An error would be dropped in this state, but a message still
  // reaches the overlay.
  host.renderer = false;
  for (const Case& c : {Case{OrbisHostKind::kOutsideBrowser, u"Kestrane "},
                        Case{OrbisHostKind::kWebPageWithBrowser, u"Kestrane  (IE)"},
                        Case{OrbisHostKind::kWebPageWithoutBrowser, u"Kestrane "},
                        Case{OrbisHostKind::kBrowserProgram, u"Kestrane  (NS)"}}) {
    reporter.SetHost(c.host);
    reporter.ShowMessage(u"Loading model.qvm");
    // The comparison is exact, so the trailing space and the double space before the suffix belong
    // to the expected titles.
    EXPECT_EQ(TextOf(overlay.ErrorTitle()), c.title);
    EXPECT_EQ(TextOf(overlay.ErrorText()), u"Loading model.qvm");
  }
  EXPECT_TRUE(sink->received.empty());

  control->events.SetMessageEvents(true);
  reporter.ShowMessage(u"--- INITIALIZATION FAILED ---");
  ASSERT_EQ(sink->received.size(), 1u);
  EXPECT_EQ(sink->received[0].id, kOrbisEventMessage);
  ASSERT_EQ(sink->received[0].args.size(), 2u);
  EXPECT_EQ(sink->received[0].args[1].vt, VT_I4);
  // ShowMessage takes no id, and the event carries 0.
  EXPECT_EQ(sink->received[0].args[1].lVal, 0);
  EXPECT_EQ(ks::BstrView(sink->received[0].args[0].bstrVal), u"--- INITIALIZATION FAILED ---");
  EXPECT_EQ(TextOf(overlay.ErrorText()), u"Loading model.qvm");  // the overlay is left alone
}

TEST_F(OrbisReporting, AMessageReplacesAnErrorOnTheOverlayAndHidesTheInformationPair) {
  // Puts up an information pair first, so that there is something for the error to hide.
  overlay.Show(true, u"Downloading", u"50%");
  ASSERT_TRUE(overlay.InformationShown());
  // Error events are off and the host has a renderer, so this error goes to the overlay.
  reporter.ReportError(orbis3d::kOrbisErrorDesktopOpen, u"Kestrane was unable to open the .3D in desktop mode.");
  EXPECT_FALSE(overlay.InformationShown());
  // An empty message is not ignored: it replaces the error's title and clears its text. SetHost
  // was not called, so the title has no browser suffix.
  reporter.ShowMessage(u"");
  EXPECT_EQ(TextOf(overlay.ErrorTitle()), u"Kestrane ");
  EXPECT_EQ(TextOf(overlay.ErrorText()), u"");
}

TEST_F(OrbisReporting, TheLastMessageKeepsAtMost259Characters) {
  // Before any message the stored text is "0", not empty.
  EXPECT_EQ(ks::wstring(reporter.LastMessage()), u"0");
  const ks::wstring longText(300, u'x');
  reporter.ShowMessageText(longText.c_str());
  // Of 300 characters the first 259 are kept, and the overlay gets the same shortened text.
  EXPECT_EQ(ks::wstring(reporter.LastMessage()), longText.substr(0, 259));
  EXPECT_EQ(TextOf(overlay.ErrorText()), longText.substr(0, 259));
  // Null counts as an empty message and overwrites the long one.
  reporter.ShowMessageText(nullptr);
  EXPECT_EQ(ks::wstring(reporter.LastMessage()), u"");
}

TEST(OrbisErrorCodes, TheCoreCodesCarryTheirTextsAndCaughtErrorsFillTheirPlaceholder) {
  EXPECT_EQ(orbis3d::FormatOrbisError(orbis3d::kOrbisErrorNoRenderer),
            u"Kestrane cannot load an essential component (KSGraphics.dll).");
  EXPECT_EQ(orbis3d::FormatOrbisError(orbis3d::kOrbisErrorNoKernel),
            u"Kestrane cannot load an essential component (Vantre2.dll).");
  EXPECT_EQ(orbis3d::FormatOrbisError(orbis3d::kOrbisErrorComponents),
            u"Kestrane cannot load some essential components.");
  EXPECT_EQ(orbis3d::FormatOrbisError(orbis3d::kOrbisErrorToolActivation, u"no %s here"),
            u"Exception: Tool cannot be activated.\r\nno %s here");  // the detail is not a format
  const ks::wstring huge(5000, u'e');
  const ks::wstring cut = orbis3d::FormatOrbisError(orbis3d::kOrbisErrorViewportDetection, huge.c_str());
  EXPECT_EQ(cut.size(), orbis3d::kOrbisErrorTextMax);
  // Searching backwards from position 0 can only match at the start, so this checks that the cut
  // took characters from the end and left the fixed text in front.
  EXPECT_EQ(cut.rfind(u"Exception error while detecting active viewport.\r\neee", 0), 0u);
  // A code that is not in the table gives an empty text, not an error.
  EXPECT_EQ(orbis3d::FormatOrbisError(0x1234), u"");
  EXPECT_EQ(orbis3d::OrbisErrorText(orbis3d::kOrbisErrorInsideBrowser),
            ks::wstring_view(u"Operation not allowed inside the browser."));
}

TEST_F(OrbisReporting, ACoreErrorReportsTheTablesText) {
  control->events.SetErrorEvents(true);
  // Only the code is passed, so the text in the event must come from the table.
  reporter.ReportCoreError(orbis3d::kOrbisErrorNoImportManager);
  ASSERT_EQ(sink->received.size(), 1u);
  EXPECT_EQ(ks::BstrView(sink->received[0].args[0].bstrVal),
            u"Kestrane cannot load an essential component (Tarn.dll).");
}

TEST_F(OrbisReporting, TheRendererFailureBoxIsShownUnlessTheOpenModeSaysNot) {
  // Must exist before the first call, since the boxes are read back from it.
  ks::ui::ModalScript script;
  // The return value tells whether the box was shown: open mode 5 suppresses it and 2 lets it
  // appear.
  EXPECT_FALSE(reporter.ShowRendererFailureBox(4 | 1));
  EXPECT_TRUE(script.MessageBoxes().empty());
  EXPECT_TRUE(reporter.ShowRendererFailureBox(2));
  ASSERT_EQ(script.MessageBoxes().size(), 1u);
  EXPECT_EQ(script.MessageBoxes()[0].text,
            u"There was an error trying to initialize the Kestrane rendering component.\n");
  EXPECT_EQ(script.MessageBoxes()[0].caption, u"Kestrane ");
}

TEST(OrbisOverlay, ErrorModeAlwaysReplacesInformationModeNeedsTwoLines) {
  OrbisOverlayMessages overlay;
  // The first argument picks the mode: false fills the error pair, true the information pair.
  overlay.Show(false, u"", u"Disk full");  // no length test in error mode
  EXPECT_EQ(TextOf(overlay.ErrorTitle()), u"");
  EXPECT_EQ(TextOf(overlay.ErrorText()), u"Disk full");
  EXPECT_EQ(overlay.ErrorTitle().GetPosition().x, 25);
  EXPECT_EQ(overlay.ErrorTitle().GetPosition().y, 25);
  EXPECT_EQ(overlay.ErrorText().GetPosition().y, 10);
  EXPECT_TRUE(overlay.ErrorText().InWindowCoordinates());

  struct Case {
    const char16_t* title;
    const char16_t* text;
    bool shown;
  };
  // Both lines need at least two characters: "Lo" with "ab" is shown, while "L", an empty text or
  // a null title is refused.
  for (const Case& c : {Case{u"Loading...", u"", false}, Case{u"Lo", u"ab", true}, Case{u"L", u"model.qvm", false},
                        Case{nullptr, u"model.qvm", false}, Case{u"Downloading", u"12%", true}}) {
    // Shows a known pair before each row. A refused call then has something to hide, and the old
    // text "pair" must still be stored behind it.
    overlay.Show(true, u"Previous", u"pair");
    overlay.Show(true, c.title, c.text);
    EXPECT_EQ(overlay.InformationShown(), c.shown) << ks::ToUtf8(c.text);
    EXPECT_EQ(TextOf(overlay.InformationText()), c.shown ? c.text : u"pair");
  }
  // Still the text from the start of the test, after ten calls in information mode.
  EXPECT_EQ(TextOf(overlay.ErrorText()), u"Disk full");  // information mode leaves the error pair
  EXPECT_EQ(overlay.InformationTitle().GetPosition().y, 25);
  EXPECT_EQ(overlay.InformationText().GetPosition().y, 10);
}

}  // namespace
