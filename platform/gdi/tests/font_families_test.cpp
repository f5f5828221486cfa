// EnumFontFamiliesW over the machine's fontconfig: one callback per family
// with its type and character set, a named family's styles, and the
// callback's answer ending the walk.
#include "platform/gdi/font_families.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "platform/base/wstr.h"
#include "testing/tool_output.h"

namespace {

// Holds one callback's report. The LOGFONTW is copied by value, so an entry stays usable after the
// walk that delivered it has ended.
struct Reported {
  LOGFONTW font;
  DWORD type;
};

// The LPARAM carries the address of the caller's vector, so it has to be a std::vector<Reported>.
// Returning 1 keeps the walk going to the next font.
int Collect(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type, LPARAM data) {
  EXPECT_EQ(metrics->tmCharSet, font->lfCharSet);
  reinterpret_cast<std::vector<Reported>*>(data)->push_back({*font, type});
  return 1;
}

// A null family asks for one report per family, a name for that family's styles. The walk must
// answer 1 even when nothing matches, since the unknown name below goes through this same check.
std::vector<Reported> Enumerate(const char16_t* family) {
  std::vector<Reported> all;
  EXPECT_EQ(EnumFontFamiliesW(nullptr, family, Collect, reinterpret_cast<LPARAM>(&all)), 1);
  return all;
}

TEST(FontFamilies, OnePerFamilyWithItsTypeAndCharacterSet) {
  if (!ks::testing::HaveTool("fc-list")) GTEST_SKIP() << "fontconfig's fc-list is not installed";
  std::map<ks::wstring, Reported> byName;
  for (const Reported& r : Enumerate(nullptr))
    EXPECT_TRUE(byName.emplace(r.font.lfFaceName, r).second) << "twice: " << ks::ToUtf8(r.font.lfFaceName);
  // fc-list prints the first family name of each font and sort -u folds the repeats, so the count
  // is of distinct families. std::stoul stops at the newline that wc leaves.
  const std::string families = ks::testing::ToolOutput("fc-list --format='%{family[0]}\\n' | sort -u | wc -l");
  EXPECT_EQ(byName.size(), std::stoul(families));
  ASSERT_TRUE(byName.count(u"Liberation Sans")) << "the suite's fonts are installed (scripts/install-deps)";
  EXPECT_EQ(byName[u"Liberation Sans"].type, TRUETYPE_FONTTYPE);
  EXPECT_EQ(byName[u"Liberation Sans"].font.lfCharSet, ANSI_CHARSET);
  if (byName.count(u"OpenSymbol"))
    EXPECT_EQ(byName[u"OpenSymbol"].font.lfCharSet, SYMBOL_CHARSET) << "it covers no Basic Latin letter";
}

TEST(FontFamilies, ANamedFamilyGivesItsStyles) {
  if (!ks::testing::HaveTool("fc-list")) GTEST_SKIP() << "fontconfig's fc-list is not installed";
  // The name is given in lower case on purpose: the lookup must ignore case, yet report the
  // family's own spelling.
  const std::vector<Reported> styles = Enumerate(u"liberation sans");
  const std::string count = ks::testing::ToolOutput("fc-list 'Liberation Sans' file | wc -l");
  ASSERT_FALSE(count.empty());
  EXPECT_EQ(styles.size(), std::stoul(count));
  // Weight and italic are kept as a pair, so a bold upright and a regular italic together could
  // not pass for a bold italic.
  std::set<std::pair<LONG, int>> kinds;
  for (const Reported& r : styles) {
    EXPECT_EQ(ks::wstring(r.font.lfFaceName), u"Liberation Sans");
    kinds.insert({r.font.lfWeight, r.font.lfItalic});
  }
  EXPECT_TRUE(kinds.count({FW_NORMAL, 0}) && kinds.count({FW_BOLD, 1})) << "regular and bold italic";
  EXPECT_TRUE(Enumerate(u"No Such Family").empty());
}

TEST(FontFamilies, TheCallbackEndsTheWalk) {
  int calls = 0;
  // The lambda captures nothing, as it must to convert to a plain callback pointer; the counter
  // travels through the LPARAM instead.
  auto once = [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM data) {
    ++*reinterpret_cast<int*>(data);
    return 0;
  };
  EXPECT_EQ(EnumFontFamiliesW(nullptr, nullptr, once, reinterpret_cast<LPARAM>(&calls)), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(EnumFontFamiliesW(nullptr, nullptr, nullptr, 0), 0);
}

}  // namespace
