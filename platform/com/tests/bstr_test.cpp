/*
 * Checks the length-prefixed strings of COM, first through the Sys functions and then through
 * ks::Bstr, which owns one. A raw string has to be freed by whoever holds it. The wrapper frees
 * its own unless Detach gives it away.
 */
#include <gtest/gtest.h>

#include "platform/com/bstr.h"

namespace {

TEST(Bstr, NullAndEmptyAreDistinctButBothHaveLengthZero) {
  BSTR empty = SysAllocString(u"");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SysStringLen(empty), 0u);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(SysStringByteLen(nullptr), 0u);
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  SysFreeString(empty);
  SysFreeString(nullptr);
}

TEST(Bstr, KeepsEmbeddedNullsAndTerminates) {
  const OLECHAR text[] = {u'a', 0, u'b'};
  BSTR b = SysAllocStringLen(text, 3);
  EXPECT_EQ(SysStringLen(b), 3u);
  EXPECT_EQ(ks::BstrView(b), ks::wstring_view(text, 3));
  EXPECT_EQ(b[3], 0);
  // Three characters of two bytes make 6; the terminator is not counted.
  EXPECT_EQ(reinterpret_cast<const DWORD*>(b)[-1], 6u);  // byte-count prefix
  SysFreeString(b);
}

TEST(Bstr, ByteLengthMayBeOdd) {
  BSTR b = SysAllocStringByteLen("abc", 3);
  EXPECT_EQ(SysStringByteLen(b), 3u);
  // 3 bytes / 2 rounds down to one whole character.
  EXPECT_EQ(SysStringLen(b), 1u);
  EXPECT_EQ(reinterpret_cast<const char*>(b)[3], 0);
  EXPECT_EQ(reinterpret_cast<const char*>(b)[4], 0);
  SysFreeString(b);
  BSTR zeros = SysAllocStringLen(nullptr, 2);
  EXPECT_EQ(zeros[0], 0);
  EXPECT_EQ(zeros[1], 0);
  SysFreeString(zeros);
}

TEST(Bstr, ReAllocFromItsOwnText) {
  BSTR b = SysAllocString(u"hello world");
  // The source lies inside the string being replaced, so the new text must be copied before the
  // old block is freed.
  ASSERT_TRUE(SysReAllocString(&b, b + 6));
  EXPECT_EQ(ks::BstrView(b), u"world");
  ASSERT_TRUE(SysReAllocStringLen(&b, b, 2));
  EXPECT_EQ(ks::BstrView(b), u"wo");
  ASSERT_TRUE(SysReAllocString(&b, nullptr));
  EXPECT_EQ(b, nullptr);
}

TEST(BstrWrapper, OwnsCopiesAndHandsOver) {
  ks::Bstr a(u"text");
  ks::Bstr copy = a;
  EXPECT_NE(copy.Get(), a.Get());
  EXPECT_EQ(copy, a);
  ks::Bstr moved = std::move(copy);
  EXPECT_TRUE(copy.IsNull());
  EXPECT_EQ(moved.View(), u"text");

  BSTR raw = moved.Detach();
  EXPECT_TRUE(moved.IsNull());
  // Attach takes over the raw string without copying, so raw must not be freed separately.
  ks::Bstr back = ks::Bstr::Attach(raw);
  EXPECT_EQ(back.Utf8(), "text");

  *back.Out() = SysAllocString(u"new");  // Out frees the old value first
  EXPECT_EQ(back.View(), u"new");
  EXPECT_EQ(ks::Bstr::FromUtf8("\xC3\xA9").View(), u"\u00E9");
  EXPECT_TRUE(ks::Bstr(ks::wstring_view()).Get() != nullptr);  // an empty text is not null
}

}  // namespace
