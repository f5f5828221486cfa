// The download tool's command line: the raw text as the system holds it,
// split into at most three tokens, and what the tokens mean.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/fetchling/src/command_line.h"
#include "tools/fetchling/src/fetchling_texts.h"
#include "utility/vel_error.h"

namespace {

using fetchling::Arguments;

TEST(FetchlingCommandLine, TheRawTextQuotesArgumentsThatHoldABlankOrAreEmpty) {
  const char* argv[] = {"/opt/my tools/fetchling", "http://h/a.bin", "/tmp/my dest/a.bin", "", "Sample Importer"};
  const ks::wstring raw = fetchling::JoinArguments(5, argv);
  EXPECT_EQ(raw, u"\"/opt/my tools/fetchling\" http://h/a.bin \"/tmp/my dest/a.bin\" \"\" \"Sample Importer\"");
  EXPECT_EQ(fetchling::SplitCommandLine(raw), (std::vector<ks::wstring>{u"http://h/a.bin", u"/tmp/my dest/a.bin", u""}));
}

TEST(FetchlingCommandLine, TokensAreSplitOnTheRawTextAndKeptWithinTheirEnds) {
  const struct {
    const char16_t* raw;
    std::vector<ks::wstring> tokens;
  } cases[] = {
      {u"fetchling", {}},
      {u"", {}},
      {u"fetchling -s", {u"-s"}},
      {u"fetchling http://h/a /tmp/a", {u"http://h/a", u"/tmp/a"}},
      // The last token taken is the rest of the line, cut at its first blank.
      {u"fetchling a b c d e", {u"a", u"b", u"c"}},
      {u"fetchling http://h/a /tmp/a Sample Importer", {u"http://h/a", u"/tmp/a", u"Sample"}},
      {u"fetchling http://h/a \"/tmp/my dest/a.bin\" Sample", {u"http://h/a", u"/tmp/my dest/a.bin", u"Sample"}},
      {u"\"/opt/my tools/fetchling\" -s http://h/a /tmp/a", {u"-s", u"http://h/a", u"/tmp/a"}},
      // Two blanks: the first token is empty.
      {u"fetchling  http://h/a /tmp/a", {u"", u"http://h/a", u"/tmp/a"}},
      // A quote left open runs to the end of the line.
      {u"fetchling http://h/a \"/tmp/open", {u"http://h/a", u"/tmp/open"}},
      // A line ending in a blank has no empty token after it.
      {u"fetchling http://h/a ", {u"http://h/a"}},
  };
  for (const auto& c : cases) EXPECT_EQ(fetchling::SplitCommandLine(c.raw), c.tokens) << ks::ToUtf8(c.raw);
}

TEST(FetchlingCommandLine, TheTokensGiveSourceDestinationDescriptionAndTheSilentFlag) {
  const struct {
    const char16_t* raw;
    Arguments args;
  } cases[] = {
      {u"fetchling http://h/a.bin /tmp/a.bin", {u"http://h/a.bin", u"/tmp/a.bin", u"", false}},
      {u"fetchling http://h/a \"/tmp/my dest/a.bin\" Sample", {u"http://h/a", u"/tmp/my dest/a.bin", u"Sample", false}},
      {u"fetchling -s http://h/a /tmp/a", {u"http://h/a", u"/tmp/a", u"", true}},
      {u"fetchling /S http://h/a /tmp/a", {u"http://h/a", u"/tmp/a", u"", true}},
      {u"fetchling -silent http://h/a /tmp/a", {u"http://h/a", u"/tmp/a", u"", true}},
      {u"fetchling -x http://h/a /tmp/a", {u"-x", u"http://h/a", u"/tmp/a", false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ks::ToUtf8(c.raw));
    const Arguments args = fetchling::ParseCommandLine(c.raw);
    EXPECT_EQ(args.source, c.args.source);
    EXPECT_EQ(args.destination, c.args.destination);
    EXPECT_EQ(args.description, c.args.description);
    EXPECT_EQ(args.silent, c.args.silent);
    EXPECT_EQ(fetchling::AsksForSilence(c.raw), c.args.silent);
  }
}

TEST(FetchlingCommandLine, RefusedLinesRaiseTheUsageOrUrlText) {
  const ks::wstring longest(259, u'a'), tooLong(260, u'a');
  const struct {
    ks::wstring raw;
    const char16_t* error;  // null: accepted
    bool silent;
  } cases[] = {
      {u"fetchling", fetchling::kShortUsage, false},
      {u"fetchling http://h/a", fetchling::kShortUsage, false},
      // The count comes before the option: "-s" alone is short of two tokens.
      {u"fetchling -s", fetchling::kShortUsage, false},
      {u"fetchling -s http://h/a", fetchling::kSilentUsage, true},
      {u"fetchling http://h/" + longest.substr(9) + u" /tmp/a", nullptr, false},
      {u"fetchling http://h/" + tooLong.substr(9) + u" /tmp/a", fetchling::kShortUsage, false},
      {u"fetchling http://h/a /tmp/a " + tooLong, fetchling::kShortUsage, false},
      {u"fetchling -s http://h/a /tmp/" + tooLong.substr(5), fetchling::kSilentUsage, true},
      {u"fetchling \"\" /tmp/a", fetchling::kInvalidUrl, false},
      {u"fetchling -s http://h/a \"\"", fetchling::kInvalidUrl, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ks::ToUtf8(c.raw).substr(0, 60));
    EXPECT_EQ(fetchling::AsksForSilence(c.raw), c.silent);
    try {
      fetchling::ParseCommandLine(c.raw);
      EXPECT_EQ(c.error, nullptr);
    } catch (const VelError& e) {
      ASSERT_NE(c.error, nullptr) << ks::ToUtf8(e.GetMessage());
      EXPECT_EQ(ks::wstring(e.GetMessage()), c.error);
    }
  }
}

}  // namespace
