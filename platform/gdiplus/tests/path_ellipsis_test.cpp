// Path-ellipsis trimming: where the "..." goes in a line too wide for its
// room, measured here one unit a character, and the format that asks for it.
#include <gtest/gtest.h>

#include "platform/gdiplus/src/path_ellipsis.h"
#include "platform/gdiplus/text.h"

namespace {

// Counts UTF-16 code units, so a character stored as a surrogate pair measures 2 and a room
// compares directly with size().
double Units(std::u16string_view text) { return static_cast<double>(text.size()); }

TEST(PathEllipsis, ShortensTheMiddleKeepingTheLastPart) {
  struct Case {
    const char16_t* text;
    double room;
    const char16_t* shown;
  };
  // With room 15, one leading letter, three dots and the 11 units of "\bracket.3D" fill it
  // exactly. A last part too long for its room keeps only its own tail (3 + 9 = 12), text without
  // separators keeps both ends (4 + 3 + 4 = 11), and a room below the dots' 3 gives nothing. Each
  // line is trimmed separately.
  const Case cases[] = {
      {u"C:\\work\\bracket.3D", 30, u"C:\\work\\bracket.3D"},
      {u"C:\\work\\parts\\bracket.3D", 15, u"C...\\bracket.3D"},
      {u"/home/ann/parts/bracket.3D", 16, u"/h.../bracket.3D"},
      {u"C:\\work\\averyveryverylongname.3D", 12, u"...ngname.3D"},
      {u"a plain status message", 11, u"a pl...sage"},
      {u"a plain status message", 3, u"..."},
      {u"a plain status message", 2, u""},
      {u"first line\nC:\\work\\parts\\bracket.3D", 15, u"first line\nC...\\bracket.3D"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Gdiplus::PathEllipsis(c.text, c.room, Units), c.shown) << ks::ToUtf8(c.text) << " in " << c.room;
}

TEST(PathEllipsis, NeverSplitsASurrogatePair) {
  const std::u16string text = u"ab\U0001F600cd\U0001F600ef";  // two pairs among six letters
  // The text is 10 units long, so the rooms run from the dots alone to the whole string, moving
  // the cut across both pairs.
  for (double room = 3; room <= 10; ++room) {
    const std::u16string shown = Gdiplus::PathEllipsis(text, room, Units);
    EXPECT_LE(shown.size(), room);
    for (size_t i = 0; i < shown.size(); ++i) {
      const bool high = shown[i] >= 0xD800 && shown[i] <= 0xDBFF, low = shown[i] >= 0xDC00 && shown[i] <= 0xDFFF;
      // The bounds test comes first, so a high half at the very end fails without reading past it.
      if (high) EXPECT_TRUE(i + 1 < shown.size() && shown[i + 1] >= 0xDC00 && shown[i + 1] <= 0xDFFF) << room;
      if (low) EXPECT_TRUE(i > 0 && shown[i - 1] >= 0xD800 && shown[i - 1] <= 0xDBFF) << room;
    }
  }
}

TEST(PathEllipsis, TheFormatKeepsItsTrimming) {
  Gdiplus::StringFormat format;
  EXPECT_EQ(format.GetTrimming(), Gdiplus::StringTrimmingCharacter);
  EXPECT_EQ(format.SetTrimming(Gdiplus::StringTrimmingEllipsisPath), Gdiplus::Ok);
  EXPECT_EQ(format.GetTrimming(), Gdiplus::StringTrimmingEllipsisPath);
  // A rejected value must leave the earlier setting in place.
  EXPECT_EQ(format.SetTrimming(static_cast<Gdiplus::StringTrimming>(7)), Gdiplus::InvalidParameter);
  EXPECT_EQ(format.GetTrimming(), Gdiplus::StringTrimmingEllipsisPath);
}

}  // namespace
