// The class keys' user types, status bits and verbs, as the Office objects'
// registration writes them and with the keys missing or malformed.
#include <gtest/gtest.h>

#include <string>

#include "platform/com/comptr.h"
#include "platform/com/taskmem.h"
#include "platform/ole/ole_registry.h"
#include "testing/fresh_registry.h"

namespace {

// kKey below spells this same id, with the last eight bytes split into two and six. Change both
// together, or the tests write keys that the calls do not look up.
constexpr CLSID kClass = {0x0135AAAA, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr const char16_t* kKey = u"CLSID\\{0135AAAA-0001-0002-0102-030405060708}";

class OleRegistry : public ks::testing::FreshRegistry {
 protected:
  // Writes the default value of a key below the class key. sub is empty for the class key itself,
  // otherwise it starts with a backslash.
  static void Put(const char16_t* sub, const char16_t* text) {
    ks::testing::PutText(HKEY_CLASSES_ROOT, (ks::wstring(kKey) + sub).c_str(), nullptr, text);
  }
  static std::string UserType(DWORD form, HRESULT expected = S_OK) {
    LPOLESTR name = nullptr;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(OleRegGetUserType(kClass, form, &name), expected) << form;
    const std::string text = name ? ks::ToUtf8(ks::WView(name)) : "<none>";
    CoTaskMemFree(name);
    return text;
  }
  static DWORD Misc(DWORD aspect) {
    DWORD status = 99;
    EXPECT_EQ(OleRegGetMiscStatus(kClass, aspect, &status), S_OK);
    return status;
  }
};

TEST_F(OleRegistry, UserTypesAndStatusBits) {
  // Nothing is registered yet, so both calls report an unknown class. Once the class key exists,
  // missing details fall back instead of failing.
  EXPECT_EQ(UserType(USERCLASSTYPE_FULL, REGDB_E_CLASSNOTREG), "<none>");
  DWORD status = 0;
  EXPECT_EQ(OleRegGetMiscStatus(kClass, 1, &status), REGDB_E_CLASSNOTREG);
  Put(u"", u"Kestrane Embedded Object");
  Put(u"\\AuxUserType\\2", u"Kestrane");
  EXPECT_EQ(UserType(USERCLASSTYPE_FULL), "Kestrane Embedded Object");
  EXPECT_EQ(UserType(USERCLASSTYPE_SHORT), "Kestrane");
  EXPECT_EQ(UserType(USERCLASSTYPE_APPNAME), "Kestrane Embedded Object") << "no AuxUserType\\3: the full name";
  EXPECT_EQ(UserType(7, E_INVALIDARG), "<none>");
  EXPECT_EQ(Misc(1), 0u) << "no MiscStatus key";
  Put(u"\\MiscStatus", u"0");
  // The subkey is named after the aspect and holds the bits as decimal text.
  Put(u"\\MiscStatus\\1", u"133521");
  EXPECT_EQ(Misc(1), 133521u);
  EXPECT_EQ(Misc(4), 0u) << "another aspect: the default value";
  Put(u"\\MiscStatus\\1", u"lots");
  EXPECT_EQ(Misc(1), 0u) << "not a number: the default value";
}

TEST_F(OleRegistry, VerbsByNumber) {
  ks::ComPtr<IEnumOLEVERB> verbs;
  EXPECT_EQ(OleRegEnumVerbs(kClass, verbs.Put()), REGDB_E_CLASSNOTREG);
  Put(u"", u"Kestrane Embedded Object");
  EXPECT_EQ(OleRegEnumVerbs(kClass, verbs.Put()), OLEOBJ_E_NOVERBS) << "the Office objects register none";
  // The flags and attributes are the last two comma-separated fields, so the name keeps its own
  // comma: "&Open, in a window", 0 and 2.
  Put(u"\\Verb\\1", u"&Open, in a window,0,2");
  Put(u"\\Verb\\0", u"&Edit,0,2");
  Put(u"\\Verb\\-3", u"Hide,0,1");
  // This verb has no number fields and the next one's key is not a number. Both are skipped,
  // leaving three of the five.
  Put(u"\\Verb\\5", u"no flags");
  Put(u"\\Verb\\six", u"Named,0,0");
  ASSERT_EQ(OleRegEnumVerbs(kClass, verbs.Put()), S_OK);
  OLEVERB got[4] = {};
  ULONG fetched = 0;
  // Four are asked for and three exist, hence S_FALSE. They come in numeric order, not in the
  // order written.
  EXPECT_EQ(verbs->Next(4, got, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 3u);
  const struct {
    LONG number;
    const char* name;
    DWORD attributes;
  } expected[] = {{-3, "Hide", 1}, {0, "&Edit", 2}, {1, "&Open, in a window", 2}};
  for (ULONG i = 0; i < fetched; ++i) {
    EXPECT_EQ(got[i].lVerb, expected[i].number);
    EXPECT_EQ(ks::ToUtf8(ks::WView(got[i].lpszVerbName)), expected[i].name);
    EXPECT_EQ(got[i].grfAttribs, expected[i].attributes);
    // The caller owns each returned name and frees it.
    CoTaskMemFree(got[i].lpszVerbName);
  }
  ks::ComPtr<IEnumOLEVERB> copy;
  ASSERT_EQ(verbs->Reset(), S_OK);
  ASSERT_EQ(verbs->Skip(2), S_OK);
  // The clone takes over the position after two skipped verbs, so its next one is verb 1 and then
  // it is at the end.
  ASSERT_EQ(verbs->Clone(copy.Put()), S_OK);
  OLEVERB last{};
  ASSERT_EQ(copy->Next(1, &last, nullptr), S_OK);
  EXPECT_EQ(last.lVerb, 1);
  CoTaskMemFree(last.lpszVerbName);
  EXPECT_EQ(copy->Skip(1), S_FALSE);
}

}  // namespace
