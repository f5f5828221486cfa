// Verbs as tasks: how a parameter string is split, where the cut falls for
// long strings and items, the reading cursor, and copies that keep their
// own data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/src/ks3_task.h"

namespace {

std::vector<std::u16string> Parsed(const char16_t* text) {
  KS3_Task task;
  task.ParseParameters(text);
  return {task.GetParameters().begin(), task.GetParameters().end()};
}

struct ParseCase {
  const char16_t* text;
  std::vector<std::u16string> parameters;
};

TEST(KS3Task, SplitsParameterStrings) {
  const ParseCase cases[] = {
      {u"a,b", {u"a", u"b"}},
      {u"\"a,b\",c", {u"a,b", u"c"}},
      {u" x , y ", {u"x", u"y"}},
      {u"a,,b", {u"a", u"", u"b"}},
      {u"a,", {u"a"}},
      {u"", {}},
      // A quote protects commas only as the item's first character.
      {u" \"a,b\"", {u"\"a", u"b\""}},
      {u"\"abc", {u"abc"}},
      {u"\"a\"", {u"a"}},
      {u"\"a\",", {u"a"}},
      {u"\t\"a\" ,b\r\n", {u"\"a\"", u"b"}},
      // After a closing quote one more character goes, whatever it is.
      {u"\"a\"b,c", {u"a", u"", u"c"}},
      // Leading quotes are stepped over before the closing one is looked for.
      {u"\"\"x\",y", {u"x", u"y"}},
      {u",", {u""}},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(Parsed(c.text), c.parameters) << ks::ToUtf8(c.text);
  KS3_Task task;
  task.ParseParameters(nullptr);
  EXPECT_EQ(task.GetParameterCount(), 0u);
}

TEST(KS3Task, LongStringsAndItemsAreCutAtTheirBuffers) {
  // 300 items of nine letters and a comma: only the first 2603 characters
  // count, which end in a three-letter item.
  std::u16string many;
  for (int i = 0; i < 300; ++i) many += u"abcdefghi,";
  ASSERT_EQ(many.size(), 3000u);
  const auto parsed = Parsed(many.c_str());
  ASSERT_EQ(parsed.size(), 261u);
  EXPECT_EQ(parsed.back(), u"abc");

  const std::u16string longItem(300, u'x');
  EXPECT_EQ(Parsed((longItem + u",y").c_str()), (std::vector<std::u16string>{std::u16string(259, u'x'), u"y"}));

  // A quoted item whose closing quote is the last character the buffer
  // holds: reading goes no further than the buffer.
  const std::u16string quoted = u"\"" + std::u16string(2601, u'q') + u"\"" + u"tail beyond the cut";
  EXPECT_EQ(Parsed(quoted.c_str()), (std::vector<std::u16string>{std::u16string(259, u'q')}));
}

TEST(KS3Task, AddParameterTrimsBothEnds) {
  KS3_Task task;
  task.AddParameter(u"\t a b \r\n");
  task.AddParameter(u" \n ");
  EXPECT_EQ(task.GetParameters(), (std::list<std::u16string>{u"a b", u""}));
}

TEST(KS3Task, ReadsFromTheFirstParameterOn) {
  KS3_Task task;
  task.ParseParameters(u"one,two");
  ks::wstring p = u"untouched";
  EXPECT_FALSE(task.NextParameter(p)) << "the cursor starts at the end";
  EXPECT_EQ(p, u"untouched");
  ASSERT_TRUE(task.FirstParameter(p));
  EXPECT_EQ(p, u"one");
  ASSERT_TRUE(task.NextParameter(p));
  EXPECT_EQ(p, u"two");
  EXPECT_FALSE(task.NextParameter(p));
  ASSERT_TRUE(task.FirstParameter(p)) << "FirstParameter starts over";
  EXPECT_EQ(p, u"one");

  KS3_Task empty;
  EXPECT_FALSE(empty.FirstParameter(p));
}

TEST(KS3Task, ReadsIntoBuffersCutAndTerminated) {
  KS3_Task task;
  task.AddParameter(std::u16string(300, u'p'));
  task.AddParameter(u"short");
  WCHAR buffer[260];
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  ASSERT_TRUE(task.FirstParameter(buffer, 260));
  EXPECT_EQ(std::u16string(buffer), std::u16string(259, u'p'));
  WCHAR one[1] = {u'#'};
  ASSERT_TRUE(task.NextParameter(one, 1));
  EXPECT_EQ(one[0], u'\0');
  WCHAR kept[4] = {u'k', u'e', u'p', 0};
  EXPECT_FALSE(task.NextParameter(kept, 4));
  EXPECT_EQ(std::u16string(kept), u"kep") << "a false answer leaves the buffer alone";
}

TEST(KS3Task, CopiesKeepTheirOwnData) {
  KS3_Task copy;
  {
    KS3_Task source;
    source.SetVerb(u"Open");
    source.ParseParameters(u"a,b");
    source.SetFlag(true);
    source.SetMode(2);
    source.SetDescription(u"description");
    source.SetCaption(u"caption");
    source.SetText(u"text");
    ks::Variant name(u"argument");
    source.AddVariant(name);
    VariantClear(&name);
    ks::wstring p;
    source.FirstParameter(p);
    copy = source;
  }
  EXPECT_EQ(copy.GetVerb(), u"Open");
  EXPECT_TRUE(copy.GetFlag());
  EXPECT_EQ(copy.GetMode(), 2);
  EXPECT_EQ(copy.GetDescription(), u"description");
  EXPECT_EQ(copy.GetCaption(), u"caption");
  EXPECT_EQ(ks::BstrView(copy.GetText()), u"text");
  ASSERT_TRUE(copy.HasVariants());
  ASSERT_EQ(copy.GetVariantCount(), 1u);
  ASSERT_EQ(copy.GetVariant(0).vt, VT_BSTR);
  EXPECT_EQ(ks::BstrView(copy.GetVariant(0).bstrVal), u"argument");
  EXPECT_EQ(copy.GetVariant(1).vt, VT_EMPTY) << "past the last argument, the shared empty VARIANT";
  EXPECT_EQ(KS3_Task().GetVariant(0).vt, VT_EMPTY);
  ks::wstring p;
  EXPECT_FALSE(copy.NextParameter(p)) << "a copy's cursor stands at its end";
  ASSERT_TRUE(copy.FirstParameter(p));
  EXPECT_EQ(p, u"a");

  KS3_Task& same = copy;
  copy = same;
  EXPECT_EQ(copy.GetParameterCount(), 2u);
  EXPECT_EQ(copy.GetVariantCount(), 1u);
  KS3_Task fresh;
  EXPECT_EQ(fresh.GetMode(), 1);
  EXPECT_FALSE(fresh.HasVariants());
  EXPECT_EQ(fresh.GetText(), nullptr);
}

}  // namespace
