/*
 * Checks the conversions between GUID values and their text, with one known interface id carried
 * from literal to fields, from fields to registry text and back again. Malformed text is given
 * both to the ks:: parser and to the COM entry points, which report it each in their own way.
 * Newly created ids are checked for their version and variant bits and for being distinct.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/com/com.h"

namespace {

constexpr GUID kSample = ks::GuidLiteral("{B196B284-BAB4-101A-B69C-00AA00341D07}");

TEST(Guid, FieldsFromLiteral) {
  EXPECT_EQ(kSample.Data1, 0xB196B284u);
  EXPECT_EQ(kSample.Data2, 0xBAB4);
  EXPECT_EQ(kSample.Data3, 0x101A);
  EXPECT_EQ(kSample.Data4[0], 0xB6);
  EXPECT_EQ(kSample.Data4[7], 0x07);
  EXPECT_EQ(IID_IConnectionPointContainer, kSample);
  EXPECT_EQ(ks::FormatGuid(IID_IDispatch), u"{00020400-0000-0000-C000-000000000046}");
}

TEST(Guid, RoundTripsThroughTheRegistryForm) {
  OLECHAR text[KS_GUID_STRING_LENGTH];
  // The count returned includes the terminator: 38 characters and one more make 39. A buffer of 38
  // gets 0.
  EXPECT_EQ(StringFromGUID2(kSample, text, KS_GUID_STRING_LENGTH), 39);
  EXPECT_EQ(ks::WView(text), u"{B196B284-BAB4-101A-B69C-00AA00341D07}");
  EXPECT_EQ(StringFromGUID2(kSample, text, 38), 0);  // no room for the terminator

  CLSID back{};
  EXPECT_EQ(CLSIDFromString(u"{b196b284-bab4-101a-b69c-00aa00341d07}", &back), S_OK);  // lower case accepted
  EXPECT_EQ(back, kSample);

  LPOLESTR task = nullptr;
  ASSERT_EQ(StringFromCLSID(kSample, &task), S_OK);
  EXPECT_EQ(ks::WView(task), ks::FormatGuid(kSample));
  CoTaskMemFree(task);
}

TEST(Guid, RejectsMalformedText) {
  const char16_t* bad[] = {
      u"",
      u"B196B284-BAB4-101A-B69C-00AA00341D07",     // no braces
      u"{B196B284-BAB4-101A-B69C-00AA00341D0}",    // short
      u"{B196B284-BAB4-101A-B69C-00AA00341D077}",  // long
      u"{B196B284+BAB4-101A-B69C-00AA00341D07}",   // separator
      u"{G196B284-BAB4-101A-B69C-00AA00341D07}",   // not hex
      u"{B196B284-BAB4-101A-B69C-00AA00341D07",    // unclosed
      u"{B196B284-BAB4-101A-B69C-00AA0034\u0661D07}",  // non-ASCII digit
  };
  for (const char16_t* text : bad) {
    SCOPED_TRACE(ks::ToUtf8(text));
    EXPECT_FALSE(ks::ParseGuid(text).has_value());
    IID iid;
    EXPECT_EQ(IIDFromString(text, &iid), E_INVALIDARG);
  }
  CLSID clsid;
  // Bad text has its own code here, where IIDFromString above answers E_INVALIDARG; a null string
  // is E_INVALIDARG.
  EXPECT_EQ(CLSIDFromString(u"{not-a-guid}", &clsid), CO_E_CLASSSTRING);
  EXPECT_EQ(CLSIDFromString(nullptr, &clsid), E_INVALIDARG);
}

TEST(Guid, CoCreateGuidIsRandomVersion4) {
  std::set<std::u16string> seen;
  for (int i = 0; i < 16; ++i) {
    GUID g;
    ASSERT_EQ(CoCreateGuid(&g), S_OK);
    // The version is the top four bits of Data3, so 0x4A1B >> 12 gives 4. The variant is the top
    // two bits of Data4[0], which must be 10: that byte lies between 0x80 and 0xBF.
    EXPECT_EQ(g.Data3 >> 12, 4);
    EXPECT_EQ(g.Data4[0] & 0xC0, 0x80);
    seen.insert(ks::FormatGuid(g));
  }
  EXPECT_EQ(seen.size(), 16u);
}

}  // namespace
