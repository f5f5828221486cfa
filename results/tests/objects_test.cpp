// The result and error objects through their vtables: success levels,
// counts, totals and averages, the list, and argument checks.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "results/src/user_name.h"
#include "results/tests/test_support.h"

namespace kserr::testing {
namespace {

ks::ComPtr<IKSErrors> ListOf(IKSResult* result) {
  ks::ComPtr<IKSErrors> list;
  EXPECT_EQ(result->get_Errors(&list), S_OK);
  return list;
}

// The sizes set here are the result's own; the getters of the same name return them with the
// nested results' sizes added.
ks::ComPtr<IKSResult> ResultWithSizes(LONG in, LONG out) {
  auto result = NewResult();
  result->put_SizeModelIn(in);
  result->put_SizeModelOut(out);
  return result;
}

// The start value of -1 makes a getter that succeeds without writing show up as a wrong size.
LONG SizeIn(IKSResult* result) {
  LONG size = -1;
  EXPECT_EQ(result->get_SizeModelIn(&size), S_OK);
  return size;
}

TEST(ResultObjectTest, NewResultHasTheStateOfCreation) {
  auto result = NewResult();
  EXPECT_EQ(SuccessOf(result.Get()), 1);
  LONG files = -1, count = -1;
  FLOAT average = -1;
  EXPECT_EQ(result->get_ProcessedFiles(&files), S_OK);
  EXPECT_EQ(ListOf(result.Get())->get_Count(&count), S_OK);
  EXPECT_EQ(result->get_AvgSizeModelIn(&average), S_OK);
  EXPECT_EQ(files, 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(average, 0.0f);
  ks::Bstr user, file;
  EXPECT_EQ(result->get_UserName(user.Out()), S_OK);
  // The name depends on the machine, so the test compares with what CurrentUserName finds and
  // expects null, not an empty string, when it finds nothing.
  if (CurrentUserName().empty())
    EXPECT_TRUE(user.IsNull()) << "no user name could be read";
  else
    EXPECT_EQ(user.Str(), CurrentUserName());
  EXPECT_EQ(result->get_ProcessedFileName(file.Out()), S_OK);
  EXPECT_TRUE(file.IsNull());
}

// Type 1 gives level 3, type 2 gives level 2, and the other types tried (0, 7, -1) leave the level
// at 1. The level does not go down again: {1, 2} stays at 3. Errors of each type still enter the
// list.
TEST(ResultObjectTest, ErrorTypesRaiseTheSuccessLevel) {
  const struct {
    std::vector<INT> types;
    INT success;
  } cases[] = {
      {{2}, 2}, {{1}, 3}, {{2, 1}, 3}, {{1, 2}, 3}, {{2, 2}, 2}, {{0, 7, -1}, 1}, {{7, 2}, 2},
  };
  for (const auto& c : cases) {
    auto result = NewResult();
    for (INT type : c.types) EXPECT_EQ(result->AddError(NewError({.type = type}).Get()), S_OK);
    EXPECT_EQ(SuccessOf(result.Get()), c.success) << "after " << c.types.size() << " errors";
    LONG count = 0;
    ListOf(result.Get())->get_Count(&count);
    EXPECT_EQ(count, static_cast<LONG>(c.types.size()));
  }
}

// The failed sub-result stands at level 3, yet the parent ends at 2, which comes from its own type
// 2 error alone.
TEST(ResultObjectTest, SubResultsCountButLeaveSuccessAlone) {
  auto parent = NewResult();
  auto failed = NewResult();
  failed->AddError(NewError({.type = 1}).Get());
  EXPECT_EQ(parent->AddResult(failed.Get()), S_OK);
  EXPECT_EQ(parent->AddError(NewError({.type = 2}).Get()), S_OK);
  EXPECT_EQ(parent->AddResult(NewResult().Get()), S_OK);
  EXPECT_EQ(SuccessOf(parent.Get()), 2);
  LONG files = 0;
  EXPECT_EQ(parent->get_ProcessedFiles(&files), S_OK);
  EXPECT_EQ(files, 2);  // the error does not count
}

TEST(ResultObjectTest, TotalsAndAveragesOverNestedResults) {
  auto parent = ResultWithSizes(10, 1);
  auto a = ResultWithSizes(4, 2);
  // The temporary pointer is gone after this statement, so the list's own reference has to keep
  // the nested result alive for the totals below.
  a->AddResult(ResultWithSizes(3, 0).Get());  // nested one level deeper: counts in a's total
  parent->AddResult(a.Get());
  parent->AddResult(ResultWithSizes(7, 6).Get());
  parent->AddError(NewError({}).Get());
  // 10 of its own, 4 + 3 through a, and 7 from the second sub-result make 24; the error adds
  // nothing.
  EXPECT_EQ(SizeIn(parent.Get()), 24);
  LONG out = 0;
  parent->get_SizeModelOut(&out);
  EXPECT_EQ(out, 9);
  FLOAT avgIn = 0, avgOut = 0;
  parent->get_AvgSizeModelIn(&avgIn);
  parent->get_AvgSizeModelOut(&avgOut);
  EXPECT_EQ(avgIn, 12.0f);  // (7 + 7 + 10) / 2
  // The total of 9 over 2 sub-results would be 4.5; a result of 4.0 shows that the division
  // happens before the conversion to float.
  EXPECT_EQ(avgOut, 4.0f);  // (2 + 6 + 1) / 2 = 4 in integer division
}

// The sizes in add up to 2 * 2147483647 + 2 = 4294967296, and the sizes out to twice INT_MIN, so
// both leave the 32-bit range in opposite directions.
TEST(ResultObjectTest, TotalsBeyondThirtyTwoBitsSaturateInsteadOfWrapping) {
  auto parent = ResultWithSizes(INT_MAX, INT_MIN);
  parent->AddResult(ResultWithSizes(INT_MAX, INT_MIN).Get());
  parent->AddResult(ResultWithSizes(2, 0).Get());
  EXPECT_EQ(SizeIn(parent.Get()), INT_MAX);
  LONG out = 0;
  parent->get_SizeModelOut(&out);
  EXPECT_EQ(out, INT_MIN);
  FLOAT average = 0;
  parent->get_AvgSizeModelIn(&average);
  // The average uses the 64-bit sum: 4294967296 / 2 = 2147483648. Taken from the saturated total
  // it would be about half of that.
  EXPECT_EQ(average, static_cast<FLOAT>((2LL * INT_MAX + 2) / 2));
}

// The target starts at level 2 with one error of its own, so level 3 can only come from the
// source, while the count of 1 shows that the source's error was not taken over.
TEST(ResultObjectTest, CopyFromTakesOnlyTheSuccessLevel) {
  auto source = NewResult();
  source->AddError(NewError({.type = 1}).Get());
  source->put_ProcessedFileName(ks::Bstr(u"a.prt"));
  auto target = ResultWithSizes(5, 5);
  target->AddError(NewError({.type = 2}).Get());
  EXPECT_EQ(target->CopyFrom(source.Get()), S_OK);
  EXPECT_EQ(SuccessOf(target.Get()), 3);
  LONG count = 0;
  ListOf(target.Get())->get_Count(&count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(SizeIn(target.Get()), 5);
  ks::Bstr file;
  target->get_ProcessedFileName(file.Out());
  EXPECT_TRUE(file.IsNull());
}

// Each property is given a value other than its initial one first, so that the checks after Reset
// prove a change. The user name differs from a new result's: creation fills it in, Reset leaves
// null.
TEST(ResultObjectTest, ResetGoesBackButLeavesTheUserNameEmpty) {
  auto result = ResultWithSizes(5, 6);
  result->AddError(NewError({.type = 1}).Get());
  result->put_ProcessTime(9);
  result->put_StorageSize(8);
  result->put_PublishingHost(ks::Bstr(u"host"));
  // Taken before Reset and asked again afterwards: Reset has to give the result another list,
  // since emptying this one would change what a caller still holds.
  auto oldList = ListOf(result.Get());
  EXPECT_EQ(result->Reset(), S_OK);
  EXPECT_EQ(SuccessOf(result.Get()), 1);
  LONG count = -1, time = -1, storage = -1;
  ListOf(result.Get())->get_Count(&count);
  result->get_ProcessTime(&time);
  result->get_StorageSize(&storage);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(time, 0);
  EXPECT_EQ(storage, 0);
  EXPECT_EQ(SizeIn(result.Get()), 0);
  oldList->get_Count(&count);
  EXPECT_EQ(count, 1) << "a list handed out before stays intact";
  ks::Bstr user, host;
  result->get_UserName(user.Out());
  result->get_PublishingHost(host.Out());
  EXPECT_TRUE(user.IsNull());
  EXPECT_TRUE(host.IsNull());
}

TEST(ResultObjectTest, StringsAreCopiesAndNullStaysNull) {
  auto error = NewError({});
  ks::Bstr title(u"Title");
  EXPECT_EQ(error->put_Title(title), S_OK);
  ks::Bstr first, second;
  error->get_Title(first.Out());
  error->get_Title(second.Out());
  EXPECT_EQ(first.Str(), u"Title");
  // Different pointers for two reads, and for the string passed in, show that a caller may free or
  // change its string without touching the property.
  EXPECT_NE(first.Get(), second.Get());
  EXPECT_NE(first.Get(), title.Get());
  // An empty string is a value of its own: it reads back as a non-null string, whereas null clears
  // the property.
  EXPECT_EQ(error->put_Title(ks::Bstr(u"")), S_OK);
  error->get_Title(first.Out());
  EXPECT_FALSE(first.IsNull());
  EXPECT_EQ(error->put_Title(nullptr), S_OK);
  error->get_Title(first.Out());
  EXPECT_TRUE(first.IsNull());
}

// Index -5 gives the first item, as 0 does. With two items, index 2 is the first one past the end
// and still returns S_OK, so a caller has to test the pointer and not just the return value.
TEST(ErrorsListTest, ItemClampsLowIndexesAndGivesNullPastTheEnd) {
  auto result = NewResult();
  auto first = NewError({.code = 1});
  auto second = NewResult();
  result->AddError(first.Get());
  result->AddResult(second.Get());
  auto list = ListOf(result.Get());
  const struct {
    LONG index;
    IUnknown* expected;
  } cases[] = {{-5, first.Get()}, {0, first.Get()}, {1, second.Get()}, {2, nullptr}, {INT_MAX, nullptr}};
  for (const auto& c : cases) {
    ks::ComPtr<IUnknown> item;
    EXPECT_EQ(list->Item(c.index, &item), S_OK) << c.index;
    EXPECT_EQ(item.Get(), c.expected) << c.index;
  }
}

// Three items are asked for and two exist, so Next returns S_FALSE with fetched at 2, the COM
// convention for a short read. The error comes before the result, as they were added.
TEST(ErrorsListTest, EnumeratorWalksTheItemsInOrder) {
  auto result = NewResult();
  auto a = NewError({});
  auto b = NewResult();
  result->AddError(a.Get());
  result->AddResult(b.Get());
  ks::ComPtr<IUnknown> unknown;
  ASSERT_EQ(ListOf(result.Get())->get__NewEnum(&unknown), S_OK);
  auto enumerator = unknown.As<IEnumVARIANT>();
  ASSERT_TRUE(enumerator);
  ks::Variant items[3];
  ULONG fetched = 0;
  EXPECT_EQ(enumerator->Next(3, items, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 2u);
  EXPECT_EQ(items[0].vt, VT_UNKNOWN);
  // The list is expected to hand out the very pointers that were added, not wrappers around them.
  EXPECT_EQ(items[0].punkVal, static_cast<IUnknown*>(a.Get()));
  EXPECT_EQ(items[1].punkVal, static_cast<IUnknown*>(b.Get()));
}

TEST(ResultObjectTest, NullArgumentsChangeNothing) {
  auto result = NewResult();
  auto list = ListOf(result.Get());
  EXPECT_EQ(result->AddError(nullptr), E_POINTER);
  EXPECT_EQ(result->AddResult(nullptr), E_POINTER);
  EXPECT_EQ(result->CopyFrom(nullptr), E_POINTER);
  EXPECT_EQ(list->Add(nullptr), E_POINTER);
  EXPECT_EQ(result->get_Success(nullptr), E_POINTER);
  EXPECT_EQ(result->get_Errors(nullptr), E_POINTER);
  EXPECT_EQ(result->get_UserName(nullptr), E_POINTER);
  EXPECT_EQ(result->get_AvgSizeModelIn(nullptr), E_POINTER);
  EXPECT_EQ(result->GetResultXmlText(nullptr), E_POINTER);
  EXPECT_EQ(result->GetXmlNode(nullptr, nullptr), E_POINTER);
  EXPECT_EQ(list->Item(0, nullptr), E_POINTER);
  EXPECT_EQ(list->get_Count(nullptr), E_POINTER);
  EXPECT_EQ(list->get__NewEnum(nullptr), E_POINTER);
  EXPECT_EQ(NewError({})->get_Code(nullptr), E_POINTER);
  // The refused calls above must not have left a null item in the list or raised the success
  // level.
  LONG count = -1;
  list->get_Count(&count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(SuccessOf(result.Get()), 1);
}

// AddResult refuses both the result itself and, one level removed, a parent that already contains
// the child. Either would close a cycle.
TEST(ResultObjectTest, AResultCannotBeNestedInsideItself) {
  auto parent = NewResult();
  auto child = NewResult();
  ASSERT_EQ(parent->AddResult(child.Get()), S_OK);
  EXPECT_EQ(parent->AddResult(parent.Get()), E_INVALIDARG);
  EXPECT_EQ(child->AddResult(parent.Get()), E_INVALIDARG);
  // The refused call must leave the child's list as it was, so its count is still 0.
  LONG files = -1;
  child->get_ProcessedFiles(&files);
  EXPECT_EQ(files, 0);
}

TEST(ResultObjectTest, ACycleMadeThroughTheListStillEndsEveryWalk) {
  auto parent = ResultWithSizes(1, 0);
  auto child = ResultWithSizes(2, 0);
  parent->AddResult(child.Get());
  // Add on the list makes the cycle that AddResult refuses, which is how the walks get to meet
  // one.
  ListOf(child.Get())->Add(parent.Get());  // the list takes any object
  // From the parent the walk adds 1 + 2 and stops on meeting the parent again; from the child it
  // adds 2 + 1. Both give 3.
  EXPECT_EQ(SizeIn(parent.Get()), 3);  // each result counted once
  EXPECT_EQ(SizeIn(child.Get()), 3);
  EXPECT_NE(XmlOf(parent.Get()).find("<KSSTORAGERESULT"), std::string::npos);
  // Parent and child hold references to each other through their lists, so neither count would
  // reach zero at the end of the test without this.
  child->Reset();  // breaks the cycle so both objects go
}

}  // namespace
}  // namespace kserr::testing
