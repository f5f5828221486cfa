// The catalogue's text rules: the ID conversion and the property list.
#include <gtest/gtest.h>

#include <climits>

#include "exportmgr/src/exporter_catalogue.h"

namespace {

// The cases cover each stage of the conversion: blanks, sign, digits, the first foreign character
// and the clamp at both ends.
TEST(SendoffRules, IdTextConvertsAsADecimalIntegerHeldToThirtyTwoBits) {
  const struct {
    const char16_t* text;
    LONG value;
  } cases[] = {{u"7", 7},
               {u"  -12x", -12},
               {u"+3", 3},
               {u"abc", 0},
               {u"", 0},
               {u"2147483647", INT_MAX},
               {u"99999999999", INT_MAX},
               {u"-99999999999", INT_MIN},
               {u"\t 42 ", 42}};
  for (const auto& c : cases) EXPECT_EQ(sendoff::ConvertId(c.text), c.value) << ks::ToUtf8(c.text);
}

TEST(SendoffRules, PropertyListsSplitAtSemicolonsAndTheFirstColon) {
  using Pieces = std::vector<std::pair<ks::wstring, ks::wstring>>;
  // Leading, doubled and trailing semicolons yield no pieces, and "noColon" is dropped without
  // disturbing its neighbours.
  EXPECT_EQ(sendoff::SplitPropertyList(u";LONGNAME:1;;AB:2;noColon;URL:http://x:80;"),
            (Pieces{{u"LONGNAME", u"1"}, {u"AB", u"2"}, {u"URL", u"http://x:80"}}));
  // A name of 300 characters and a value of 200 must come back whole, so a fixed-size buffer would
  // fail here.
  const ks::wstring longName(300, u'N');
  EXPECT_EQ(sendoff::SplitPropertyList(longName + u":" + ks::wstring(200, u'v')),
            (Pieces{{longName, ks::wstring(200, u'v')}}));
  // The refused names are empty, hold a blank or a slash, start with a digit or hyphen, or are
  // reserved.
  for (const char16_t* bad : {u"", u"my prop", u"a/b", u"1x", u"xmlns", u"-a"})
    EXPECT_FALSE(sendoff::IsAttributeName(bad)) << ks::ToUtf8(bad);
  for (const char16_t* good : {u"A", u"_x", u"LONG.NAME-2", u"xml_version"})
    EXPECT_TRUE(sendoff::IsAttributeName(good)) << ks::ToUtf8(good);
}

}  // namespace
