// Worksheet settings: ordinal order, replacing, defaults, the copy merge
// and reading a catalogue's setting element.
#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/xml/dom.h"
#include "workspace/src/worksheet_settings.h"

namespace {

// Exercises a WorksheetSettings object directly, with no workspace around it. MakeSettings fills
// one through SetValue in the order given, so a repeated name ends with its last value, and Value
// reads a name back with an optional fallback. The tests use the two to check lookup, removal,
// index order, argument checks, merging and loading from an XML element. Each test builds its own
// objects and shares no state with the others.
ks::ComPtr<atelier3d::WorksheetSettings> MakeSettings(std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs) {
  auto settings = ks::MakeComObject<atelier3d::WorksheetSettings>();
  for (const auto& [name, value] : pairs) {
    VARIANT_BOOL done = VARIANT_FALSE;
    EXPECT_EQ(settings->SetValue(ks::Bstr(name), ks::Bstr(value), &done), S_OK);
    EXPECT_EQ(done, VARIANT_TRUE);
  }
  return settings;
}

// A null fallback is passed on as a default-constructed Bstr, and a missing name then reads as the
// empty string. A test that must tell missing from empty passes a visible fallback instead, such
// as "none".
std::u16string Value(IWorksheetSettings* settings, const char16_t* name, const char16_t* fallback) {
  ks::Bstr out;
  EXPECT_EQ(settings->GetValue(ks::Bstr(name), fallback ? ks::Bstr(fallback) : ks::Bstr(), out.Out()), S_OK);
  return out.Str();
}

TEST(Atelier3DSettings, ReplacesAndDefaults) {
  auto settings = MakeSettings({{u"a", u"1"}, {u"a", u"2"}});
  LONG count = 0;
  settings->GetCount(&count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(Value(settings.Get(), u"a", nullptr), u"2");
  EXPECT_EQ(Value(settings.Get(), u"missing", nullptr), u"");
  EXPECT_EQ(Value(settings.Get(), u"missing", u"d"), u"d");
  VARIANT_BOOL removed = VARIANT_TRUE;
  EXPECT_EQ(settings->RemoveValue(ks::Bstr(u"missing"), &removed), S_OK);
  EXPECT_EQ(removed, VARIANT_FALSE);
  EXPECT_EQ(settings->RemoveValue(ks::Bstr(u"a"), &removed), S_OK);
  EXPECT_EQ(removed, VARIANT_TRUE);
}

TEST(Atelier3DSettings, OrdinalOrderAndBounds) {
  // Inserted out of order on purpose. By code unit "A" (0x41) sorts before "a" (0x61) and "b"
  // (0x62), and the empty name, which is accepted, comes first. A comparison that ignored case
  // would merge "A" and "a" and leave three entries.
  auto settings = MakeSettings({{u"b", u"3"}, {u"A", u"1"}, {u"a", u"2"}, {u"", u"empty"}});
  const char16_t* expected[] = {u"", u"A", u"a", u"b"};
  for (LONG i = 0; i < 4; ++i) {
    ks::Bstr name, value;
    ASSERT_EQ(settings->GetSettingNameValue(i, name.Out(), value.Out()), S_OK);
    EXPECT_EQ(name.Str(), expected[i]);
  }
  // Past the end: S_OK and the out-parameters untouched.
  BSTR name = reinterpret_cast<BSTR>(0x1), value = reinterpret_cast<BSTR>(0x2);
  // Four entries take the indexes 0 to 3, so 4 is the first one past the end. Too large an index
  // is not an error, but a negative one is.
  EXPECT_EQ(settings->GetSettingNameValue(4, &name, &value), S_OK);
  EXPECT_EQ(name, reinterpret_cast<BSTR>(0x1));
  EXPECT_EQ(value, reinterpret_cast<BSTR>(0x2));
  EXPECT_EQ(settings->GetSettingNameValue(-1, &name, &value), E_INVALIDARG);
}

TEST(Atelier3DSettings, BadArgumentsAndUnbuiltMembers) {
  auto settings = MakeSettings({});
  VARIANT_BOOL done;
  BSTR out = nullptr;
  // Null is refused for the name and for the value, while the empty name is a valid key.
  EXPECT_EQ(settings->SetValue(nullptr, ks::Bstr(u"v"), &done), E_INVALIDARG);
  EXPECT_EQ(settings->SetValue(ks::Bstr(u"n"), nullptr, &done), E_INVALIDARG);
  EXPECT_EQ(settings->GetValue(nullptr, nullptr, &out), E_INVALIDARG);
  EXPECT_EQ(settings->RemoveValue(ks::Bstr(u"n"), nullptr), E_INVALIDARG);
  EXPECT_EQ(settings->CopyFrom(nullptr), E_INVALIDARG);
  IWorksheetSettings* sub = nullptr;
  EXPECT_EQ(settings->GetSubSettings(ks::Bstr(u"k"), &sub), E_NOTIMPL);
  EXPECT_EQ(settings->RemoveSubSettings(ks::Bstr(u"k")), E_NOTIMPL);
}

TEST(Atelier3DSettings, CopyFromMergesIntoTarget) {
  auto source = MakeSettings({{u"x", u"1"}});
  auto target = MakeSettings({{u"x", u"0"}, {u"y", u"2"}});
  // "x" is in both and takes the source's "1"; "y" is only in the target and keeps "2". A copy
  // that cleared the target first would lose "y".
  ASSERT_EQ(target->CopyFrom(source.Get()), S_OK);
  EXPECT_EQ(Value(target.Get(), u"x", nullptr), u"1");
  EXPECT_EQ(Value(target.Get(), u"y", nullptr), u"2");
}

TEST(Atelier3DSettings, LoadFromXmlStripsPrefixAndKeepsFirst) {
  ks::ComPtr<IKsXmlDocument> document;
  ASSERT_EQ(KsXmlCreateDocument(document.Put()), S_OK);
  VARIANT_BOOL ok = VARIANT_FALSE;
  // "Zoom" appears twice, and the first value, 2, must win. That is the reverse of repeated
  // SetValue calls, where the last one wins.
  document->loadXML(ks::Bstr(u"<ks:SETTING xmlns:ks='urn:k' UID='{x}'><ks:Zoom>2</ks:Zoom><Pan>5</Pan>"
                             u"<ks:Zoom>9</ks:Zoom></ks:SETTING>"),
                    &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  ks::ComPtr<IKsXmlElement> root;
  document->get_documentElement(root.Put());
  auto settings = MakeSettings({{u"old", u"gone"}});
  // Three child elements but two distinct names give 2. Loading also drops what was there before,
  // so "old" falls back to "none", unlike the merge of CopyFrom.
  EXPECT_EQ(settings->LoadFromXml(root.Get()), 2);
  EXPECT_EQ(Value(settings.Get(), u"Zoom", nullptr), u"2");
  EXPECT_EQ(Value(settings.Get(), u"Pan", nullptr), u"5");
  EXPECT_EQ(Value(settings.Get(), u"old", u"none"), u"none");
}

}  // namespace
