// The cursor choice (first match wins) and the host a process name gives.
#include <gtest/gtest.h>

#include "platform/ui/cursor_icon.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/input/orbis_cursor.h"

namespace {

using orbis3d::OrbisCursor;
using orbis3d::OrbisCursorState;

// Checks the cursor logic in three steps: a state of flags is turned into a cursor role, a table
// turns the role into a handle, and the handle leads back to a resource number or a picture. The
// choice is a plain function of the state, so its cases need no control or window. The last test
// covers a separate choice, telling from a process name whether a browser program is the host.
TEST(OrbisCursors, TheFirstMatchingRuleChooses) {
  struct Case {
    const char* what;
    OrbisCursorState state;
    OrbisCursor expected;
  };
  OrbisCursorState ready;
  ready.ready = true;
  // Gives a copy of the ready state with the case's changes made, so no case sees the flags of
  // another.
  const auto with = [&](auto set) {
    OrbisCursorState s = ready;
    set(s);
    return s;
  };
  // Many cases also set a flag that a later rule would answer, which pins the order and not just
  // the result: "row bar" sets zoomWindow as well and must still give kResizeRow. Editing changes
  // two outcomes, as the section widget then gives kDefault3D and a drag gives kMarkup.
  const Case cases[] = {
      {"not ready beats everything", with([](auto& s) { s.ready = false; s.overRowBar = true; }), OrbisCursor::kWait},
      {"both bars", with([](auto& s) { s.overRowBar = s.overColumnBar = true; }), OrbisCursor::kResizeBoth},
      {"row bar", with([](auto& s) { s.overRowBar = true; s.zoomWindow = true; }), OrbisCursor::kResizeRow},
      {"column bar", with([](auto& s) { s.overColumnBar = true; }), OrbisCursor::kResizeColumn},
      {"zoom window", with([](auto& s) { s.zoomWindow = true; s.overRulerCorner = true; }), OrbisCursor::kZoomWindow},
      {"ruler corner", with([](auto& s) { s.overRulerCorner = true; s.outsideClient = true; }), OrbisCursor::kArrow},
      {"outside", with([](auto& s) { s.outsideClient = true; s.pickingType = true; }), OrbisCursor::kDefault3D},
      {"section widget", with([](auto& s) { s.overSectionWidget = true; s.pickingType = true; }), OrbisCursor::kArrow},
      {"section widget while editing", with([](auto& s) { s.overSectionWidget = s.editing = true; }),
       OrbisCursor::kDefault3D},
      {"picking type", with([](auto& s) { s.pickingType = true; s.buttonDown = true; }), OrbisCursor::kPick},
      {"drag", with([](auto& s) { s.buttonDown = true; s.overHyperlink = true; }), OrbisCursor::kDrag},
      {"drag while editing", with([](auto& s) { s.buttonDown = s.editing = true; }), OrbisCursor::kMarkup},
      {"drag keeps the markup cursor", with([](auto& s) { s.buttonDown = s.markupCursorCurrent = true; }),
       OrbisCursor::kMarkup},
      {"hyperlink", with([](auto& s) { s.overHyperlink = true; s.markupHovered = true; }), OrbisCursor::kLink},
      {"markup hovered", with([](auto& s) { s.markupHovered = true; }), OrbisCursor::kMarkup},
      {"editing with special events", with([](auto& s) { s.editing = s.specialEvents = true; }),
       OrbisCursor::kMarkup},
      {"ruler tracking", with([](auto& s) { s.rulerTracking = true; }), OrbisCursor::kPick},
      {"nothing", ready, OrbisCursor::kDefault3D},
  };
  for (const Case& c : cases) EXPECT_EQ(orbis3d::ChooseOrbisCursor(c.state), c.expected) << c.what;
}

TEST(OrbisCursors, SystemRolesHaveTheirStandardCursors) {
  const orbis3d::OrbisCursorTable table;
  EXPECT_EQ(ks::ui::StandardResourceId(table.Handle(OrbisCursor::kWait)), 32514);
  EXPECT_EQ(ks::ui::StandardResourceId(table.Handle(OrbisCursor::kLink)), 32649);
  EXPECT_EQ(ks::ui::StandardResourceId(table.Handle(OrbisCursor::kResizeBoth)), 32646);
}

TEST(OrbisCursors, OwnRolesHaveTheControlsCursorsWithTheirHotSpots) {
  const orbis3d::OrbisCursorTable table;
  const struct {
    OrbisCursor role;
    WORD resource;
    POINT hotSpot;
  } cases[] = {{OrbisCursor::kDefault3D, 212, {1, 1}},
               {OrbisCursor::kDrag, 213, {15, 15}},
               {OrbisCursor::kZoomWindow, 214, {2, 2}},
               {OrbisCursor::kPick, 215, {15, 15}},
               {OrbisCursor::kMarkup, 216, {1, 30}}};
  for (const auto& c : cases) {
    const ks::ui::CursorPicture* picture = ks::ui::CursorPictureOf(table.Handle(c.role));
    // Stops before the picture is read through a null pointer.
    ASSERT_NE(picture, nullptr) << c.resource;
    EXPECT_EQ(picture->resourceId, c.resource);
    EXPECT_EQ(picture->width, 32);
    EXPECT_EQ(picture->height, 32);
    EXPECT_EQ(picture->hotSpot.x, c.hotSpot.x) << c.resource;
    EXPECT_EQ(picture->hotSpot.y, c.hotSpot.y) << c.resource;
    // The hot spot is drawn: a pointer whose point is clear misleads.
    const uint32_t hot = picture->pixels[static_cast<size_t>(c.hotSpot.y) * 32 + c.hotSpot.x];
    // Pixels lie row by row, 32 to a row, so the markup cursor's hot spot (1, 30) is at index 30 *
    // 32 + 1 = 961. The top byte of a pixel is its opacity, and zero there would mean a clear
    // point.
    EXPECT_NE(hot >> 24, 0u) << c.resource;
  }
}

TEST(OrbisHost, ABrowserProgramIsFoundAnywhereInTheProcessName) {
  using orbis3d::OrbisHostKind;
  // Upper case and a leading folder do not hinder the match.
  EXPECT_EQ(orbis3d::HostOfProcess(u"C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE"),
            OrbisHostKind::kBrowserProgram);
  // Text after the program name does not hinder it either, so the name need not end the path.
  EXPECT_EQ(orbis3d::HostOfProcess(u"/opt/netscp6.exe.real"), OrbisHostKind::kBrowserProgram);
  EXPECT_EQ(orbis3d::HostOfProcess(u"/usr/bin/view3d-run"), OrbisHostKind::kOutsideBrowser);
  // Sharing only the first letters, "netsc", with the name found above is not enough.
  EXPECT_EQ(orbis3d::HostOfProcess(u"netscape"), OrbisHostKind::kOutsideBrowser);
}

}  // namespace
