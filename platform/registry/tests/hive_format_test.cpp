/*
 * Checks the text form of a hive from both sides. A tree written by WriteHive and read by ReadHive
 * must write the same text again, and damaged texts must be refused with a reason. A valid text
 * has a header, the root key, further key and value records, and a closing "end", which lets a cut
 * file be told from a whole one.
 */
#include "platform/registry/src/hive_format.h"

#include <gtest/gtest.h>

using ks::registry::KeyNode;
using ks::registry::ReadHive;
using ks::registry::WriteHive;

namespace {

// Names that need escaping: spaces, the format's own marks, controls, a
// character outside the BMP and unpaired surrogates.
const std::u16string kOddNames[] = {
    u"with space", u"50%", u"@", u"a\\b", u"tab\tnew\nline", u"\u00e9t\u00e9 \u65e5\u672c", u"\U0001F600",
    std::u16string(1, char16_t(0xD800)), std::u16string(1, char16_t(0xDC01)) + u"x",
};

TEST(HiveFormat, RoundTripsKeysValuesAndOddNames) {
  KeyNode root;
  root.SetValue(u"", 1, {0x41, 0, 0, 0});
  KeyNode* parent = root.AddSubkey(u"Parent");
  parent->AddSubkey(u"Empty");
  // Each odd name is used for a value and for a subkey, so both kinds of record must escape it.
  // The subkey's default value has no data, which must come back as empty and not as missing.
  for (const auto& name : kOddNames) {
    parent->SetValue(name, 3, {1, 2, 0xFF});
    parent->AddSubkey(name)->SetValue(u"", 4, {});
  }

  std::string text = WriteHive(root);
  KeyNode back;
  std::string error;
  ASSERT_TRUE(ReadHive(text, back, error)) << error << "\n" << text;
  EXPECT_EQ(WriteHive(back), text);

  // Added as "Parent" and looked up as "parent": finding a key ignores case.
  const KeyNode* p = back.FindSubkey(u"parent");
  ASSERT_NE(p, nullptr);
  EXPECT_NE(p->FindSubkey(u"Empty"), nullptr);
  for (const auto& name : kOddNames) {
    const auto* value = p->FindValue(name);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->name, name);
    EXPECT_EQ(value->data, (std::vector<BYTE>{1, 2, 0xFF}));
    ASSERT_NE(p->FindSubkey(name), nullptr);
    EXPECT_TRUE(p->FindSubkey(name)->FindValue(u"")->data.empty());
  }
}

TEST(HiveFormat, RejectsDamagedFiles) {
  const std::string good = "kestrane-registry 1\nkey \\\nkey A\nvalue @ 1 4100\nend\n";
  KeyNode probe;
  std::string error;
  // The undamaged text must pass first, or the rows below could fail for a fault they all share.
  ASSERT_TRUE(ReadHive(good, probe, error)) << error;

  // The duplicate rows differ only in case (x and X, A and a) and still clash. C0 AF is a two-byte
  // form of "/", which UTF-8 forbids.
  const struct {
    const char* why;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"wrong header", "kestrane-registry 2\nkey \\\nend\n"},
      {"truncated: no end", "kestrane-registry 1\nkey \\\nkey A\n"},
      {"truncated mid-line", "kestrane-registry 1\nkey \\\nkey A\nvalue @ 1 41"},
      {"data after end", good + "key B\n"},
      {"unknown record", "kestrane-registry 1\nkey \\\nfoo bar\nend\n"},
      {"value before key", "kestrane-registry 1\nvalue @ 1 41\nend\n"},
      {"odd hex", "kestrane-registry 1\nkey \\\nvalue @ 1 411\nend\n"},
      {"bad hex", "kestrane-registry 1\nkey \\\nvalue @ 1 zz\nend\n"},
      {"bad type", "kestrane-registry 1\nkey \\\nvalue @ 99999999999 41\nend\n"},
      {"duplicate value", "kestrane-registry 1\nkey \\\nvalue x 1 41\nvalue X 1 42\nend\n"},
      {"duplicate key", "kestrane-registry 1\nkey \\\nkey A\nkey a\nend\n"},
      {"empty key name", "kestrane-registry 1\nkey \\\nkey A\\\\B\nend\n"},
      {"bad escape", "kestrane-registry 1\nkey \\\nkey A%4\nend\n"},
      {"raw control char", "kestrane-registry 1\nkey \\\nkey A\tB\nend\n"},
      {"invalid UTF-8", "kestrane-registry 1\nkey \\\nkey \xC3\x28\nend\n"},
      {"overlong UTF-8", "kestrane-registry 1\nkey \\\nkey \xC0\xAF\nend\n"},
      {"extra field", "kestrane-registry 1\nkey \\\nvalue x 1 41 42\nend\n"},
  };
  for (const auto& c : cases) {
    KeyNode root;
    std::string why;
    EXPECT_FALSE(ReadHive(c.text, root, why)) << c.why;
    EXPECT_FALSE(why.empty()) << c.why;
  }
}

}  // namespace
