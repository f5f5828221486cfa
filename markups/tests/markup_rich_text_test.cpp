// The rich-text reader: runs, groups, tables, escapes, skipped
// destinations, result codes, the plain text's decoding and a clean reader
// for every parse.
#include <gtest/gtest.h>

#include "markups/src/kinds/ombra_rich_text.h"

namespace {

using ombra::ReadRtf;
using ombra::RtfDocument;

TEST(MarkupRichText, TheExampleRunCarriesFontSizeAndColour) {
  RtfDocument doc;
  EXPECT_EQ(ReadRtf(u"{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                    u"\\f0\\fs20\\cf1 Hello\\par}",
                    doc),
            ombra::kRtfOk);
  ASSERT_EQ(doc.runs.size(), 1u);
  // The paragraph word becomes a line feed in the run's text.
  EXPECT_EQ(doc.runs[0].text, u"Hello\n");
  EXPECT_EQ(doc.runs[0].fontName, u"Arial");
  // The size is kept as written in the source; RTF counts it in half points, so 20 means 10
  // points.
  EXPECT_EQ(doc.runs[0].size, 20);
  // Colour 1 is the red entry, because the empty entry before the first semicolon counts as number
  // 0.
  EXPECT_EQ(doc.runs[0].red, 255);
  EXPECT_EQ(doc.runs[0].green, 0);
  EXPECT_EQ(doc.runs[0].blue, 0);
  // The usual empty first entry keeps the components' start values.
  ASSERT_EQ(doc.colors.size(), 2u);
  EXPECT_EQ(doc.colors[0].red, -1);
  EXPECT_EQ(doc.colors[0].green, -1);
  EXPECT_EQ(doc.colors[0].blue, -1);
}

TEST(MarkupRichText, TwoGroupsMakeTwoRunsAndThePlainTextIsTheFirst) {
  ombra::Ombra_RichText rich;
  rich.SetSource(u"{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Times;}}{\\f0 Hello}{\\f1 World}}");
  ASSERT_EQ(rich.RunCount(), 2u);
  EXPECT_EQ(rich.GetRunText(0), u"Hello");
  EXPECT_EQ(rich.GetRunFont(0), u"Arial");
  EXPECT_EQ(rich.GetRunText(1), u"World");
  EXPECT_EQ(rich.GetRunFont(1), u"Times");
  // Later runs aren't joined on: the plain text stops after the first.
  EXPECT_EQ(rich.GetPlainText(), u"Hello");
  EXPECT_EQ(rich.GetRunText(2), u"");
  double r = 0, g = 0, b = 0;
  rich.RunColor(7, r, g, b);
  // An index past the last run answers white, with components from 0 to 1, so the sum is 3. Text
  // and size come back empty and zero, so callers needn't check the range first.
  EXPECT_EQ(r + g + b, 3);
  EXPECT_EQ(rich.RunSize(7), 0);
}

TEST(MarkupRichText, PlainTexts) {
  // Blanks at both ends are trimmed, line breaks in the source are dropped, and text outside a
  // group gives nothing.
  struct Case {
    const char16_t* rtf;
    const char16_t* plain;
  } cases[] = {
      {u"{\\'c3\\'a9t\\'c3\\'a9}", u"été"},       // UTF-8 bytes as ANSI
      {u"{\\'e9t\\'e9}", u"été"},                  // Windows-1252 bytes
      {u"{caf\\'e9 \\'c3\\'a9}", u"café é"},
      {u"{a\\{b\\}c\\\\}", u"a{b}c\\"},
      {u"{a\\b b}", u"a b"},                      // the blank after a word stays
      {u"{  both ends  }", u"both ends"},
      {u"{\\rtf1{\\*\\generator x}Hi}", u"Hi"},   // unknown destination skipped
      {u"{\\rtf1{\\info{\\title T}}{\\stylesheet{s}}Body}", u"Body"},
      {u"{a\\tab b\\ldblquote}", u"a\t b\""},
      {u"{line\r\nbreaks}", u"linebreaks"},
      {u"no group", u""},
      {u"", u""},
  };
  for (const Case& c : cases) {
    ombra::Ombra_RichText rich;
    rich.SetSource(c.rtf);
    EXPECT_EQ(rich.GetPlainText(), c.plain) << ks::ToUtf8(c.rtf);
  }
}

TEST(MarkupRichText, ResultCodes) {
  // One closing brace too many is an underflow, a group left open is an unmatched brace, and input
  // that stops inside a control word or escape is an end of file. In the last row the three
  // characters after the blank are data, and the final brace closes the group.
  struct Case {
    const char16_t* rtf;
    int result;
  } cases[] = {
      {u"{a}", ombra::kRtfOk},
      {u"{a}}}}}", ombra::kRtfStackUnderflow},
      {u"{{a}", ombra::kRtfUnmatchedBrace},
      {u"{\\'zz}", ombra::kRtfInvalidHex},
      {u"{a\\", ombra::kRtfEndOfFile},
      {u"{\\fs-", ombra::kRtfEndOfFile},
      {u"{\\bin3 {}x}", ombra::kRtfOk},  // binary bytes are not braces
  };
  for (const Case& c : cases) {
    RtfDocument doc;
    EXPECT_EQ(ReadRtf(c.rtf, doc), c.result) << ks::ToUtf8(c.rtf);
  }
  // The runs made before an error stay.
  RtfDocument doc;
  // The first surplus brace stops the reading, after both groups have made their runs.
  EXPECT_EQ(ReadRtf(u"{one}{two}}}", doc), ombra::kRtfStackUnderflow);
  EXPECT_EQ(doc.runs.size(), 2u);
}

TEST(MarkupRichText, ColoursOutsideTheTableAreWhite) {
  RtfDocument doc;
  ReadRtf(u"{{\\colortbl;\\red1\\green2\\blue3;\\red4\\green5\\blue6;}{\\cf5 x}{\\cf2 y}}", doc);
  ASSERT_EQ(doc.colors.size(), 3u);
  ASSERT_EQ(doc.runs.size(), 2u);
  // The table has entries 0 to 2, so colour 5 falls outside and gives 255 for each component;
  // colour 2 is the last valid one.
  EXPECT_EQ(doc.runs[0].red + doc.runs[0].green + doc.runs[0].blue, 3 * 255);
  EXPECT_EQ(doc.runs[1].blue, 6);
}

TEST(MarkupRichText, EveryParseStartsFromACleanReader) {
  ombra::Ombra_RichText rich;
  rich.SetSource(u"{\\*\\unknown {\\'4");  // leaves a skipped destination, a group and hex input open
  EXPECT_EQ(rich.GetPlainText(), u"");
  // The same object reads again. If the skipping, the open group or the hex state were carried
  // over, this text would be lost or misread.
  rich.SetSource(u"{\\rtf1 next note}");
  EXPECT_EQ(rich.GetPlainText(), u"next note");
}

TEST(MarkupRichText, LongRunsAreKeptWhole) {
  std::u16string rtf = u"{";
  rtf.append(100000, u'a');
  rtf += u"}";
  RtfDocument doc;
  EXPECT_EQ(ReadRtf(rtf, doc), ombra::kRtfOk);
  // The text must stay in a single run, without being split or cut at some buffer length.
  ASSERT_EQ(doc.runs.size(), 1u);
  EXPECT_EQ(doc.runs[0].text.size(), 100000u);
}

TEST(MarkupRichText, AnsiBytesDecodeAsUtf8ElseWindows1252) {
  // Each input character stands for one Windows-1252 byte: the euro sign is 80 and U+0153 is 9C,
  // so the third row is E2 80 9C, the UTF-8 form of U+201C. The fifth is F0 9F 98 80 in the same
  // way. Bytes that aren't valid UTF-8, such as a lone E9 or the overlong C0 80, come back
  // unchanged.
  struct Case {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {u"\u00c3\u00a9", u"é"},
      {u"\u00e9", u"é"},
      {u"\u00e2\u20ac\u0153", u"\u201c"},  // three bytes of one character
      {u"\u00c0\u20ac", u"\u00c0\u20ac"},  // an overlong form is not UTF-8
      {u"\u00f0\u0178\u02dc\u20ac", u"\U0001F600"},
      {u"plain", u"plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(ombra::DecodeAnsiAsUtf8(c.in), c.out) << ks::ToUtf8(c.in);
}

}  // namespace
