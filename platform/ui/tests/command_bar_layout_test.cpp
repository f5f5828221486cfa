// The binary form of bar layouts: everything survives a round trip, and
// damaged bytes are refused with a reason instead of read past their end.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/command_bar_layout.h"

namespace {

using ks::ui::CommandBarControlType;
using ks::ui::CommandBarLayout;
using ks::ui::CommandBarLayoutControl;

// Flags and numbers are given values unlike the defaults, on the split button or on the button
// inside it, so that a field lost in the binary form shows up as a difference. The damage test
// also depends on this sample's exact byte layout.
CommandBarLayout LayoutSample() {
  CommandBarLayout layout;
  ks::ui::CommandBarLayoutBar bar{7, u"Standard \u00e9", ks::ui::CommandBarKind::kToolBar, false};
  CommandBarLayoutControl split{CommandBarControlType::kSplitButtonPopup, 1080, u"&Vertex"};
  split.tooltip = u"tip";
  split.description = u"desc";
  split.parameter = u"1043";
  split.beginGroup = true;
  split.checked = true;
  split.defaultItem = true;
  split.iconId = 1043;
  split.style = 3;
  CommandBarLayoutControl inner{CommandBarControlType::kButton, 1043, u"Vertex"};
  inner.enabled = false;
  inner.visible = false;
  // push_back copies, so inner must have its flags before this point, and split must be complete
  // before it goes into the bar.
  split.controls.push_back(inner);
  CommandBarLayoutControl units{CommandBarControlType::kComboBox, 1189, u"Units"};
  units.items = {u"Microns", u"Feet"};
  // A negative width shows that the sign survives.
  units.width = -5;
  bar.controls = {split, units, CommandBarLayoutControl(CommandBarControlType::kCustom, 7000, u"Picker")};
  layout.bars.push_back(bar);
  layout.bars.push_back({8, u"Context", ks::ui::CommandBarKind::kPopup});
  // The length is given because the bytes hold a zero; without it the string would stop after four
  // characters instead of ten.
  layout.images.push_back({1043, 24, std::string("\x89PNG\0bytes", 10)});
  return layout;
}

TEST(BarLayouts, EveryFieldSurvivesTheBinaryForm) {
  const std::string bytes = ks::ui::EncodeCommandBarLayout(LayoutSample());
  CommandBarLayout back;
  std::string why;
  ASSERT_TRUE(ks::ui::DecodeCommandBarLayout(bytes.data(), bytes.size(), back, &why)) << why;
  ASSERT_EQ(back.bars.size(), 2u);
  const auto& bar = back.bars[0];
  EXPECT_EQ(bar.id, 7);
  EXPECT_EQ(bar.title, u"Standard \u00e9");
  EXPECT_FALSE(bar.visible);
  ASSERT_EQ(bar.controls.size(), 3u);
  const CommandBarLayoutControl& split = bar.controls[0];
  EXPECT_EQ(split.type, CommandBarControlType::kSplitButtonPopup);
  EXPECT_EQ(split.id, 1080);
  EXPECT_EQ(split.tooltip, u"tip");
  EXPECT_EQ(split.description, u"desc");
  EXPECT_EQ(split.parameter, u"1043");
  // Enabled and visible were left at their defaults on the split button, while the button inside
  // it has both switched off, so both values of each flag are covered.
  EXPECT_TRUE(split.beginGroup && split.checked && split.defaultItem && split.enabled && split.visible);
  EXPECT_EQ(split.iconId, 1043);
  EXPECT_EQ(split.style, 3);
  ASSERT_EQ(split.controls.size(), 1u);
  EXPECT_FALSE(split.controls[0].enabled || split.controls[0].visible);
  EXPECT_EQ(bar.controls[1].items, (std::vector<ks::wstring>{u"Microns", u"Feet"}));
  EXPECT_EQ(bar.controls[1].width, -5);
  EXPECT_EQ(back.bars[1].kind, ks::ui::CommandBarKind::kPopup);
  ASSERT_EQ(back.images.size(), 1u);
  EXPECT_EQ(back.images[0].png, std::string("\x89PNG\0bytes", 10));
  EXPECT_EQ(back.images[0].size, 24);
}

TEST(BarLayouts, DamagedBytesAreRefusedWithAReason) {
  const std::string good = ks::ui::EncodeCommandBarLayout(LayoutSample());
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  std::string badType = good;
  // The first control's type byte: magic, version, bar count, id, kind, visible, title, control count.
  const size_t typeAt = 4 + 4 + 4 + 4 + 1 + 1 + 4 + 2 * 10 + 4;
  // The sum is 46: a 12 byte header, 6 bytes of id, kind and visible, 4 for the title's length, 20
  // for its ten UTF-16 units and 4 for the control count. A change to the title or to anything
  // before the first control moves this offset.
  badType[typeAt] = 6;
  std::string hugeCount = good;
  // The bar count follows the magic and the version, low byte first. Setting its two low bytes
  // turns 2 into 65535, far more bars than the remaining bytes could hold.
  hugeCount[8] = '\xFF';
  hugeCount[9] = '\xFF';
  std::string version = good;
  // Byte 4 is the low byte of the version.
  version[4] = 2;
  // The reasons are parts of the message, looked up with find, so the wording around them may
  // change. The image is the last thing written, which is why losing one byte damages the image
  // and nothing before it.
  const Case cases[] = {
      {"empty", "", "not a bar layout"},
      {"other bytes", "KSRES...", "not a bar layout"},
      {"version 2", version, "version 2 is not 1"},
      {"cut in the middle", good.substr(0, good.size() / 2), "ends early"},
      {"an image cut by one byte", good.substr(0, good.size() - 1), "passes its end"},
      {"a bar count past the end", hugeCount, "passes its end"},
      {"control type 6", badType, "control type 6 is unknown"},
      {"bytes after the end", good + "x", "bytes follow"},
  };
  for (const Case& c : cases) {
    CommandBarLayout layout;
    std::string why;
    EXPECT_FALSE(ks::ui::DecodeCommandBarLayout(c.bytes.data(), c.bytes.size(), layout, &why)) << c.what;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
  }
}

TEST(BarLayouts, DropDownsNestAtMostSixteenDeep) {
  // The leaf counts as a level, so the loop adds depth - 1 popups around it: nested(3) gives
  // Level, Level, Leaf. Each pass copies the chain so far into a new popup, which then becomes the
  // chain.
  auto nested = [](int depth) {
    CommandBarLayout layout;
    layout.bars.push_back({1, u"Menu", ks::ui::CommandBarKind::kMenuBar});
    CommandBarLayoutControl inner{CommandBarControlType::kButton, 1, u"Leaf"};
    for (int i = 1; i < depth; ++i) {
      CommandBarLayoutControl popup{CommandBarControlType::kPopup, 0, u"Level"};
      popup.controls.push_back(inner);
      inner = popup;
    }
    layout.bars[0].controls.push_back(inner);
    return ks::ui::EncodeCommandBarLayout(layout);
  };
  CommandBarLayout layout;
  const std::string deepest = nested(ks::ui::kMaxCommandBarDepth);
  EXPECT_TRUE(ks::ui::DecodeCommandBarLayout(deepest.data(), deepest.size(), layout));
  // The encoder writes the extra level without complaint; it is the decoder that keeps the limit.
  const std::string deeper = nested(ks::ui::kMaxCommandBarDepth + 1);
  std::string why;
  EXPECT_FALSE(ks::ui::DecodeCommandBarLayout(deeper.data(), deeper.size(), layout, &why));
  EXPECT_NE(why.find("16 levels"), std::string::npos) << why;
}

}  // namespace
