// The component's tables, without a window: where its parts stand and what
// a click on the strip hits, the navigation mode's cycle, the stored split
// position, the length units, the control's mouse-action reports, the
// control's error codes in English and German, and the link texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "components/viewer3d/src/documents/document_link.h"
#include "components/viewer3d/src/events/control_error_texts.h"
#include "components/viewer3d/src/events/mouse_actions.h"
#include "components/viewer3d/src/units/viewer_length_units.h"
#include "components/viewer3d/src/window/viewer_layout.h"
#include "testing/scratch_folder.h"
#include "utility/vel_resource_dll.h"

namespace {

using namespace ksviewer;

// RECT has no operator== of its own, so the four edges are compared by hand; a failing check
// prints only false, not the two rectangles.
bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The geometry reads as width 1024, height 768, top 40, split position 250, bar shown. The split
// leaves a gap of three pixels on either side: the bar ends at 250 - 3 = 247 and the control
// starts at 250 + 3 = 253. Both end at 768 - 29 = 739.
TEST(ViewerWindow, GeometryWithAndWithoutTheNavigationBar) {
  const WindowGeometry shown{1024, 768, 40, 250, true};
  EXPECT_TRUE(Same(ControlHostRect(shown), RECT{253, 40, 1024, 739}));
  EXPECT_TRUE(Same(NavigationBarRect(shown), RECT{0, 40, 247, 739}));
  WindowGeometry hidden = shown;
  hidden.navShown = false;
  EXPECT_TRUE(Same(ControlHostRect(hidden), RECT{0, 40, 1024, 739})) << "the control starts at x = 0";
  // The browser host ignores both the top of 40 and the navigation bar, although the bar is shown
  // in this geometry.
  EXPECT_TRUE(Same(BrowserHostRect(shown), RECT{0, 0, 1024, 739}));
  // The strip starts at 768 - 30 = 738, one row above the hosts' bottom edge of 739, so the
  // rectangles share row 738.
  EXPECT_TRUE(Same(StatusStripRect(shown), RECT{0, 738, 1024, 768}));
}

// Boxes are anchored to the right edge with gaps of five pixels: the mode box runs from W - 290 =
// 734 to W - 160 = 864. A hit must lie strictly inside, so x = 734 and x = 864 both miss, and so
// do the rows T and T + 20. This differs from the usual RECT rule, where left and top belong to
// the rectangle.
TEST(ViewerStatusStrip, BoxEdgesAreOutsideEveryBox) {
  constexpr int W = 1024, H = 768, T = H - 25;
  const StatusBoxes boxes = StatusBoxesOf(W, H);
  EXPECT_TRUE(Same(boxes.text, RECT{5, T, 729, T + 20}));
  EXPECT_TRUE(Same(boxes.mode, RECT{734, T, 864, T + 20}));
  EXPECT_TRUE(Same(boxes.palette, RECT{869, T, 969, T + 20}));
  EXPECT_TRUE(Same(boxes.swatch, RECT{974, T, 1004, T + 20}));
  // The smoothing area has no rectangle in StatusBoxes; the cases pin it to W - 15 < x < W - 5,
  // here 1010 to 1018. A click in the text box at x = 300 hits nothing.
  struct Case {
    int x, y;
    StripClick hit;
  } cases[] = {
      {800, T + 10, StripClick::kMode},      {734, T + 10, StripClick::kNone},    {864, T + 10, StripClick::kNone},
      {800, T, StripClick::kNone},           {800, T + 20, StripClick::kNone},    {900, T + 1, StripClick::kPalette},
      {869, T + 10, StripClick::kNone},      {W - 15, T + 10, StripClick::kNone}, {W - 14, T + 10, StripClick::kSmoothing},
      {W - 6, T + 10, StripClick::kSmoothing}, {W - 5, T + 10, StripClick::kNone}, {300, T + 10, StripClick::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(StripClickOf(c.x, c.y, W, H), c.hit) << c.x << "," << c.y;
  // The swatch has a hit test of its own, with the same strict edges: its left edge, 974, is
  // outside.
  EXPECT_TRUE(HitsSwatch(990, T + 10, W, H));
  EXPECT_FALSE(HitsSwatch(974, T + 10, W, H));
}

// Modes go 0, 1, 2, and on to 3 only when a section is available. The wrap at the end depends on
// the view: with view 0 it returns to 0, with a nonzero view it skips 0 and returns to 1, as in
// {2, false, 4, 1}. A mode outside the cycle, such as 7, comes back unchanged.
TEST(ViewerStatusStrip, ModeCycle) {
  struct Case {
    int mode;
    bool section;
    long view;
    int next;
  } cases[] = {{0, false, 0, 1}, {1, false, 0, 2}, {2, true, 0, 3}, {2, false, 0, 0}, {2, false, 4, 1},
               {3, true, 0, 0},  {3, true, 2, 1},  {7, false, 0, 7}};
  for (const Case& c : cases)
    EXPECT_EQ(NextNavigationMode(c.mode, c.section, c.view), c.next) << c.mode << " " << c.section << " " << c.view;
  EXPECT_STREQ(ks::ToUtf8(ks::WView(MouseActionName(3))).c_str(), "XSECTION");
}

// Text that is not a number, empty text and zero all give the default of 250. Other values below
// 90 are raised to 90, so "-20" becomes 90 and not the default.
TEST(ViewerSettings, StoredSplitPositions) {
  struct Case {
    const char16_t* text;
    int position;
  } cases[] = {{u"0", 250}, {u"45", 90}, {u"300", 300}, {u"x", 250}, {u"90", 90}, {u"-20", 90}, {u"", 250}};
  for (const Case& c : cases) EXPECT_EQ(SplitPositionOf(c.text), c.position) << ks::ToUtf8(c.text);
}

// A German language module of the component's, with a long unit name and
// texts for two of the control's codes.
class ViewerLanguageModule : public ::testing::Test {
 protected:
  // The folder name 1031 is the German language identifier and must match the one passed to the
  // load below.
  ViewerLanguageModule() {
    std::filesystem::create_directories(scratch.File("1031"));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the module is loaded from it.
    std::ofstream(scratch.File("1031/KS_ViewerRes.ksres"))
        << "<?xml version='1.0' encoding='UTF-8'?><ksres version='1'><strings>"
           "<string id='75'>Millimeter</string><string id='83'>Landmeilen-der-Karte</string>"
           "<string id='1028'>Die Datei kann nicht gelesen werden.</string><string id='1054'/>"
           "</strings></ksres>";
    // The resource folder is a setting outside the fixture, so it is set just for the load and
    // reset to null straight after.
    VelSetResourceFolder(scratch.Wide("").c_str());
    german = VelLoadResourceDll(1031, u"KS_ViewerRes.dll");
    VelSetResourceFolder(nullptr);
  }
  ks::testing::ScratchFolder scratch;
  HMODULE german = nullptr;
};

// Factors are millimetres per unit, so a mile is 1609344. Unit codes and string ids do not keep a
// constant distance: code 7 reads string 75 and code 14 reads string 83.
TEST_F(ViewerLanguageModule, UnitsByCode) {
  ASSERT_NE(german, nullptr);
  EXPECT_DOUBLE_EQ(GetUnitFactor(0), 0.001) << "the control's micron";
  EXPECT_DOUBLE_EQ(GetUnitFactor(7), 1.0) << "no unit: millimetres";
  EXPECT_DOUBLE_EQ(GetUnitFactor(14), 1609344.0) << "the control's mile";
  EXPECT_EQ(UnitOf(14).scaleCommand, 5010);
  EXPECT_STREQ(ks::ToUtf8(ks::WView(UnitOf(12).registryName)).c_str(), "Inches");
  WCHAR name[16] = {};
  // The limit counts characters without the terminator, so the buffer needs one element more: 15
  // characters and the zero fill all 16.
  GetUnitName(7, name, 15, german);
  EXPECT_EQ(ks::ToUtf8(ks::WView(name)), "Millimeter");
  GetUnitName(14, name, 15, german);
  EXPECT_EQ(ks::ToUtf8(ks::WView(name)), "Landmeilen-der-") << "a 20-character name is cut to 15";
  // The buffer still holds the cut name here, so this shows that a limit of 0 writes the
  // terminator.
  GetUnitName(14, name, 0, german);
  EXPECT_EQ(name[0], 0);
}

// Text ids do not rise with the codes: 0xC00403F2 maps to 1063 and the higher 0xC00403FC to 1062.
// An id of 0 means the code has no entry.
TEST_F(ViewerLanguageModule, ControlCodesInEnglishAndGerman) {
  ASSERT_NE(german, nullptr);
  EXPECT_EQ(ControlErrorTextId(0xC00401F4), 1028u);
  EXPECT_EQ(ControlErrorTextId(0xC004044C), 1054u) << "out of code order";
  EXPECT_EQ(ControlErrorTextId(0xC00403F2), 1063u);
  EXPECT_EQ(ControlErrorTextId(0xC00403FC), 1062u);
  EXPECT_EQ(ControlErrorTextId(0x80004005), 0u);
  // The strict comparison catches a duplicate as well as a wrong order, and starting from 0 it
  // also rules out an entry with code 0.
  uint32_t last = 0;
  for (const ControlErrorCode& entry : kControlErrorCodes) {
    EXPECT_GT(entry.code, last) << "each code once, in order";
    last = entry.code;
  }
  const ks::wstring control = u"control text";
  // The language number decides here, not the module: German is passed in, yet 1033 keeps the
  // control's text.
  EXPECT_EQ(ControlErrorText(0xC00401F4, control, 1033, german), control) << "in English the control's own";
  EXPECT_EQ(ks::ToUtf8(ControlErrorText(0xC00401F4, control, 1031, german)), "Die Datei kann nicht gelesen werden.");
  // This code has an id, 1054, but its German string is empty, so the control's text is used
  // instead of a blank message.
  EXPECT_EQ(ControlErrorText(0xC004044C, control, 1031, german), control) << "an empty own text";
  EXPECT_EQ(ControlErrorText(0x80004005, control, 1031, german), control) << "a code of no table";
}

// In these cases only kAbort carries a prompt, and it also covers the FOCUS_ON names ending in
// COMPLETE. Names match by exact case.
TEST(ViewerPrompts, MouseActionPrompts) {
  struct Case {
    const char16_t* name;
    MouseActionKind kind;
    UINT prompt;
  } cases[] = {
      {u"ESC_CURRENT_OPERATION", MouseActionKind::kAbort, 500},
      {u"MARKUP_ABORTED", MouseActionKind::kAbort, 502},
      {u"FOCUS_ON_PART_COMPLETE", MouseActionKind::kAbort, 505},
      {u"FOCUS_ON_POINT_COMPLETE", MouseActionKind::kAbort, 505},
      {u"FOCUS_ON_POINT_ABORTED", MouseActionKind::kAbort, 508},
      {u"LOOK_AT_COMMAND_ABORTED", MouseActionKind::kAbort, 739},
      {u"XSECTION_CHANGED", MouseActionKind::kSectionLine, 0},
      {u"XSECTION_ON", MouseActionKind::kSectionOn, 0},
      {u"XSECTION_DISABLED", MouseActionKind::kSectionOff, 0},
      {u"XSECTION_CAPPING_OFF", MouseActionKind::kSectionCapping, 0},
      {u"LEFT_MOUSE_BUTTON_UP", MouseActionKind::kButtonUp, 0},
      {u"esc_current_operation", MouseActionKind::kNone, 0},
      {u"", MouseActionKind::kNone, 0},
  };
  for (const Case& c : cases) {
    const MouseActionEffect effect = MouseActionOf(c.name);
    EXPECT_EQ(effect.kind, c.kind) << ks::ToUtf8(c.name);
    EXPECT_EQ(effect.prompt, c.prompt) << ks::ToUtf8(c.name);
  }
}

// Quotes protect a closing bracket inside the name and stay part of the result, so "a]b" comes
// back with its quotes. Text behind the closing bracket goes to rest, which is emptied when there
// is none.
TEST(ViewerLinks, LinkTexts) {
  ks::wstring name, rest;
  EXPECT_TRUE(ParseDocumentLink(u"[\"a]b\"]view1", name, rest));
  EXPECT_EQ(name, u"\"a]b\"");
  EXPECT_EQ(rest, u"view1");
  EXPECT_TRUE(ParseDocumentLink(u"[Plain]", name, rest));
  EXPECT_EQ(name, u"Plain");
  EXPECT_TRUE(rest.empty());
  EXPECT_FALSE(ParseDocumentLink(u"[\"open]", name, rest)) << "no closing quote";
  EXPECT_FALSE(ParseDocumentLink(u"[none", name, rest));
  EXPECT_FALSE(ParseDocumentLink(u"[" + ks::wstring(300, u'n') + u"]", name, rest)) << "refused, not cut";

  ks::wstring before, after;
  EXPECT_TRUE(SplitAtSign(u"doc@server/path", before, after));
  EXPECT_EQ(before, u"doc");
  EXPECT_EQ(after, u"server/path");
  EXPECT_FALSE(SplitAtSign(u"doc@server&p=1", before, after)) << "an ampersand behind the at sign";
  EXPECT_FALSE(SplitAtSign(u"no sign", before, after));
  EXPECT_FALSE(SplitAtSign(u"a@" + ks::wstring(2100, u'x'), before, after));
  // An ampersand in front of the at sign does no harm; only one behind it makes SplitAtSign
  // refuse.
  EXPECT_EQ(ServerPart(u"a&b@c"), u"c");
  ks::wstring value;
  EXPECT_TRUE(OptionsValue(u"x&p_Options=ro", value));
  EXPECT_EQ(value, u"ro");
  // The key must match whole: p_Option without its final s is another key.
  EXPECT_FALSE(OptionsValue(u"x&p_Option=ro", value));

  struct Case {
    const char16_t* path;
    bool document;
  } cases[] = {{u"C:\\Docs\\Spec.PDF", true}, {u"/d/a.pdfx", false}, {u"/d/page.html", true},
               {u"/d/scene.XML", true},        {u"/d/part.qvm", false}, {u"/d.pdf/part", false}};
  // The whole extension at the end of the path counts, in either case: ".pdfx" is no ".pdf", and a
  // folder called "d.pdf" does not make its files documents.
  for (const Case& c : cases) EXPECT_EQ(IsDocumentExtension(c.path), c.document) << ks::ToUtf8(c.path);
}

}  // namespace
