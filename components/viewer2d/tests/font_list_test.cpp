// The installed font list against fontconfig's own fc-list, run as an
// outside reader: scalable families that cover a Basic Latin letter, each
// once, in ordinal order; and the list's own rules on faces it is given.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "components/viewer2d/src/fonts/ks_font_name_list.h"
#include "platform/base/wstr.h"
#include "testing/tool_output.h"

namespace {

using ks2dviewer::KS_FontNameEntry;
using ks2dviewer::KS_FontNameList;

std::vector<ks::wstring> Walk(KS_FontNameList& list) {
  std::vector<ks::wstring> names;
  for (const KS_FontNameEntry* e = list.First(); e; e = list.Next()) names.push_back(e->m_faceName);
  return names;
}

std::set<std::string> Lines(const std::string& text) {
  std::set<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.insert(line);
  return lines;
}

// What the list must hold by fc-list: each family's first name, cut to 31
// UTF-16 units, for families with a scalable face and a face that covers
// a letter of A to Z or a to z.
std::set<ks::wstring> ExpectedByFcList() {
  std::set<std::string> scalable = Lines(ks::testing::ToolOutput("fc-list :outline=true --format='%{family[0]}\\n'"));
  std::string letters;
  for (char c = 'A'; c <= 'z'; ++c) {
    if (c > 'Z' && c < 'a') continue;
    char hex[8];
    std::snprintf(hex, sizeof hex, "%x", c);
    letters += ks::testing::ToolOutput(std::string("fc-list ':charset=") + hex + "' --format='%{family[0]}\\n'");
  }
  const std::set<std::string> latin = Lines(letters);
  std::set<ks::wstring> expected;
  for (const std::string& family : Lines(ks::testing::ToolOutput("fc-list --format='%{family[0]}\\n'"))) {
    if (!ks::IsValidUtf8(family) || !latin.count(family)) continue;
    ks::wstring name = ks::ToUtf16(family);
    if (name.size() > 31) name.resize(31);
    if (scalable.count(family)) expected.insert(name);
  }
  return expected;
}

TEST(FontNameList, HoldsTheScalableTextFamiliesFcListReports) {
  if (!ks::testing::HaveTool("fc-list")) GTEST_SKIP() << "fontconfig's fc-list is not installed";
  KS_FontNameList list;
  const std::vector<ks::wstring> names = Walk(list);
  const std::set<ks::wstring> expected = ExpectedByFcList();
  ASSERT_FALSE(expected.empty()) << "the machine has text fonts";
  EXPECT_EQ(std::set<ks::wstring>(names.begin(), names.end()), expected);
  EXPECT_EQ(names, std::vector<ks::wstring>(expected.begin(), expected.end())) << "each once, in ordinal order";
  for (const KS_FontNameEntry* e = list.First(); e; e = list.Next())
    EXPECT_EQ(e->m_fontType & 1u, 0u) << ks::ToUtf8(e->m_faceName);
}

TEST(FontNameList, KeepsTheFirstReportInOrdinalOrder) {
  KS_FontNameList list;
  list.Enumerate();  // the screen's families first, as the list fills itself
  for (const char16_t* name : {u"zeta", u"Zeta", u"@Zeta", u"zeta"}) list.Add(name, 4);
  list.Add(u"Zeta", 2);
  std::vector<ks::wstring> ours;
  for (const KS_FontNameEntry* e = list.First(); e; e = list.Next())
    if (e->m_faceName.find(u"eta") != ks::wstring::npos) {
      ours.push_back(e->m_faceName);
      EXPECT_EQ(e->m_fontType, 4u) << "the first report's type stays";
    }
  EXPECT_EQ(ours, (std::vector<ks::wstring>{u"@Zeta", u"Zeta", u"zeta"}));
  EXPECT_EQ(list.Next(), nullptr) << "stays at the end";
  ASSERT_NE(list.First(), nullptr) << "First starts again";
}

}  // namespace
