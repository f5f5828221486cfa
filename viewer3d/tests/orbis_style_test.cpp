// The settings text: its grammar, the two families of switches, the markup
// font entries and what a malformed text leaves alone.
#include <gtest/gtest.h>

#include "viewer3d/src/settings/orbis_style.h"

namespace {

using orbis3d::OrbisStyle;

OrbisStyle OrbisStyleAfter(const char16_t* text) {
  OrbisStyle style;
  style.Apply(text, 96);
  return style;
}

TEST(OrbisStyle, EntriesAreLowerCasedAndTheFamiliesReadTheirValuesApart) {
  const OrbisStyle mixed = OrbisStyleAfter(u"RClickEvents:ON;ButtonLogo:AlwaysOn");
  EXPECT_TRUE(mixed.rightClickEvents);
  EXPECT_EQ(mixed.buttonLogo, 2);

  const OrbisStyle yes = OrbisStyleAfter(u"errorevent:yes;rclickevents:yes");
  EXPECT_FALSE(yes.errorEvent) << "the later switches are off unless the value says on";
  EXPECT_TRUE(yes.rightClickEvents) << "the first switches are on unless the value says off";

  EXPECT_FALSE(OrbisStyleAfter(u"recordcommands:false").recordCommands);
  EXPECT_TRUE(OrbisStyleAfter(u"recordcommands:").recordCommands) << "an empty value is not off";
  EXPECT_EQ(OrbisStyleAfter(u"buttonlogo:off").buttonLogo, 0);
  EXPECT_EQ(OrbisStyleAfter(u"buttonlogo:maybe").buttonLogo, 1);
  EXPECT_TRUE(OrbisStyleAfter(u"messageevent:true").messageEvent);
  EXPECT_FALSE(OrbisStyleAfter(u"showopen:no").showOpen);
}

TEST(OrbisStyle, MalformedOrShortTextChangesNothing) {
  const OrbisStyle defaults;
  for (const char16_t* text : {u"", u"x", u"buttonlogo", u"recordcommands", u"parttooltips:on;x", u"nokey:value"}) {
    OrbisStyle style;
    style.Apply(text, 96);
    const bool changed = style.buttonLogo != defaults.buttonLogo || style.recordCommands != defaults.recordCommands ||
                         style.showTools != defaults.showTools;
    EXPECT_FALSE(changed) << ks::ToUtf8(text);
  }
  // A rest of one character after the last ";" is not applied, the entry before it is.
  EXPECT_TRUE(OrbisStyleAfter(u"parttooltips:on;x").partTooltips);
  OrbisStyle style;
  style.Apply(nullptr, 96);
  EXPECT_EQ(style.buttonLogo, 1);
}

TEST(OrbisStyle, EntriesApplyInOrderAndKeysAreFoundAnywhere) {
  EXPECT_FALSE(OrbisStyleAfter(u"showtools:on;showtools:off").showTools);
  EXPECT_TRUE(OrbisStyleAfter(u"noautoupdate:on").autoUpdate);
  // The first key of the table found decides: "recordcommands:" comes before "showtools:".
  const OrbisStyle both = OrbisStyleAfter(u"showtools:recordcommands:off");
  EXPECT_FALSE(both.showTools);
}

TEST(OrbisStyle, MarkupFontEntries) {
  OrbisStyle style = OrbisStyleAfter(u"mkfontface:Arial;mkfontsize:12;mkfontstyle:bold italic");
  EXPECT_EQ(style.markupFontFace, u"arial");
  EXPECT_EQ(style.markupFontHeight, -16);  // 12 points at 96 pixels per inch
  EXPECT_TRUE(style.markupFontBold);
  EXPECT_TRUE(style.markupFontItalic);
  style.Apply(u"mkfontstyle:normal;mkfontsize:big", 96);
  EXPECT_FALSE(style.markupFontBold);
  EXPECT_FALSE(style.markupFontItalic);
  EXPECT_EQ(style.markupFontHeight, 0) << "a size that is not a number reads as 0 points";
  EXPECT_EQ(OrbisStyleAfter((u"mkfontface:" + ks::wstring(300, u'a')).c_str()).markupFontFace.size(),
            OrbisStyle::kMaxFontFace);
}

TEST(OrbisStyle, OnlyTheFirst4093CharactersAreRead) {
  ks::wstring text(4090, u'x');
  text += u";showtools:on";  // starts at 4091, cut to "sh"
  EXPECT_FALSE(OrbisStyleAfter(text.c_str()).showTools);
}

}  // namespace
