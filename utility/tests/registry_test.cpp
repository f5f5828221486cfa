/*
 * Checks the registry wrapper VelRegKey and the two classes that deal with installed applications
 * and file associations. VelAppManagement selects an application listed under InstallApps, and
 * VelFileAssoc links an extension to such an application and reports changes through a hook. The
 * fixtures build on each other: a fresh registry, then two sample products, then the hook with its
 * counter. Most tests write values through one object and read them back through another, or
 * through the full key path.
 */
#include <cstring>

#include "platform/base/lasterror.h"
#include "platform/base/wstr.h"
#include "utility/vel_app_management.h"
#include "utility/vel_file_assoc.h"
#include "utility/vel_reg_key.h"
#include "utility/tests/fresh_registry.h"

namespace {

using VelRegKeyTest = FreshRegistryTest;

TEST_F(VelRegKeyTest, OpensOrCreatesByAccessAndKeepsOpenResult) {
  // Read access does not create a missing key; the same kind of call with KEY_WRITE added, further
  // down, does.
  VelRegKey missing(HKEY_CURRENT_USER, u"Software\\Orvane\\Nope", KEY_READ);
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_EQ(missing.LastError(), ERROR_FILE_NOT_FOUND);
  WCHAR buffer[8] = u"keep";
  EXPECT_FALSE(missing.QueryString(u"x", buffer, 8, u"dflt"));
  EXPECT_EQ(ks::WView(buffer), u"keep");  // untouched without a key

  VelRegKey created(HKEY_CURRENT_USER, u"Software\\Orvane\\Made", KEY_READ | KEY_WRITE);
  ASSERT_TRUE(created.IsOpen());
  EXPECT_EQ(created.LastError(), ERROR_SUCCESS);
  VelRegKey child(created, u"Sub", KEY_ALL_ACCESS);
  EXPECT_TRUE(child.IsOpen());
  EXPECT_EQ(child.Close(), ERROR_SUCCESS);
  EXPECT_EQ(child.Close(), ERROR_SUCCESS);  // nothing open: 0
  EXPECT_TRUE(created.DeleteSubKey(u"Sub"));
  // Shows that the deletion took effect: read access cannot create the key again, so Open has to
  // fail.
  EXPECT_FALSE(child.Open(created, u"Sub", KEY_READ));
}

TEST_F(VelRegKeyTest, ValuesOfEveryTypeRoundTrip) {
  VelRegKey key(HKEY_CURRENT_USER, u"Software\\Orvane\\Values", KEY_ALL_ACCESS);
  ASSERT_TRUE(key.SetString(u"text", u"h\u00e9llo"));
  // A null name means the key's default value. SetBinary refuses one below.
  ASSERT_TRUE(key.SetString(nullptr, u"default"));
  ASSERT_TRUE(key.SetDWord(u"number", 0xDEADBEEF));
  const BYTE blob[] = {0, 1, 2, 0xFF, 0};
  ASSERT_TRUE(key.SetBinary(u"blob", blob, sizeof blob));
  EXPECT_FALSE(key.SetBinary(nullptr, blob, sizeof blob));
  const char16_t expand[] = u"%HOME%\\x";
  // The literal adds its own terminator after the written one, so the array ends in the two nulls
  // that close a REG_MULTI_SZ list: 9 units, 18 bytes.
  const char16_t multi[] = u"one\0two\0";
  // Written through the API with an explicit type, to see how the query methods treat types other
  // than plain text and binary.
  RegSetValueExW(key.Handle(), u"expand", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expand), sizeof expand);
  RegSetValueExW(key.Handle(), u"multi", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi), sizeof multi);

  ks::SetRegistryRootForTesting(root_.string());  // read back from the hive file
  VelRegKey back(HKEY_CURRENT_USER, u"Software\\Orvane\\Values", KEY_READ);
  WCHAR text[64];
  EXPECT_TRUE(back.QueryString(u"text", text, 64, nullptr));
  EXPECT_EQ(ks::WView(text), u"h\u00e9llo");
  DWORD size = 0;
  RegQueryValueExW(back.Handle(), u"text", nullptr, nullptr, nullptr, &size);
  // Five characters and the terminator make six units of two bytes.
  EXPECT_EQ(size, 12u);  // terminator counted
  EXPECT_TRUE(back.QueryString(nullptr, text, 64, nullptr));
  EXPECT_EQ(ks::WView(text), u"default");
  EXPECT_TRUE(back.QueryString(u"expand", text, 64, nullptr));
  // The variable comes back unexpanded.
  EXPECT_EQ(ks::WView(text), u"%HOME%\\x");
  BYTE multiBack[sizeof multi];
  DWORD read = 0;
  // QueryBinary also accepts a value that was not stored as binary and returns its raw bytes.
  EXPECT_TRUE(back.QueryBinary(u"multi", multiBack, sizeof multiBack, &read));
  EXPECT_EQ(std::memcmp(multiBack, multi, sizeof multi), 0);
  DWORD number = 0;
  EXPECT_TRUE(back.QueryDWord(u"number", number, 7));
  EXPECT_EQ(number, 0xDEADBEEF);
  BYTE blobBack[5] = {9, 9, 9, 9, 9};
  EXPECT_TRUE(back.QueryBinary(u"blob", blobBack, sizeof blobBack, &read));
  EXPECT_EQ(read, 5u);
  EXPECT_EQ(std::memcmp(blobBack, blob, 5), 0);

  EXPECT_FALSE(back.QueryDWord(u"missing", number, 7));
  // A failed query stores the default, so the earlier 0xDEADBEEF must be gone.
  EXPECT_EQ(number, 7u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(back.QueryDWord(u"text", number, 3));  // not 4 bytes
  // Two bytes cannot hold the five of the blob. The start values are not zero, so the check below
  // proves that the failed call cleared both.
  BYTE small[2] = {1, 1};
  EXPECT_FALSE(back.QueryBinary(u"blob", small, sizeof small));
  EXPECT_EQ(small[0] | small[1], 0);
  EXPECT_FALSE(back.SetDWord(u"x", 1));  // read access only
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(VelRegKeyTest, QueryStringFailuresGiveTheDefaultCutToFit) {
  VelRegKey key(HKEY_CURRENT_USER, u"Software\\Orvane\\Strings", KEY_ALL_ACCESS);
  key.SetString(u"empty", u"");
  key.SetString(u"abcd", u"abcd");
  key.SetString(u"abc", u"abc");
  // A text fits only if its characters and terminator stay below the length: "abc" needs 4 units,
  // so it passes with 5 and fails with 4.
  struct Case {
    const char16_t* name;
    DWORD length;
    const char16_t* defaultText;
    bool ok;
    const char16_t* result;
  } cases[] = {
      {u"abc", 5, u"d", true, u"abc"},
      {u"abc", 4, u"d", false, u"d"},         // text and terminator use the whole budget
      {u"abcd", 4, u"dflt", false, u"dfl"},   // too long; the default is cut and terminated
      {u"empty", 8, u"dflt", false, u"dflt"}, // empty counts as missing
      {u"missing", 8, nullptr, false, u""},
  };
  for (const auto& c : cases) {
    WCHAR buffer[8];
    // Filled with a visible character so that the terminator found below must come from the call.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(key.QueryString(c.name, buffer, c.length, c.defaultText), c.ok) << ks::ToUtf8(c.name);
    EXPECT_EQ(ks::WView(buffer), ks::WView(c.result)) << ks::ToUtf8(c.name);
  }
  // The key has no subkeys, so index 0 is already past the end, and the name is emptied.
  WCHAR name[16];
  EXPECT_FALSE(key.EnumSubKey(0, name, 16));
  EXPECT_EQ(name[0], u'\0');
  EXPECT_TRUE(key.DeleteValue(u"abc"));
  EXPECT_FALSE(key.DeleteValue(u"abc"));
}

// Adds two listed products. Reader has an empty LanguageID and neither "Class" nor ".3D", and the
// tests below use these gaps for their failure cases.
class ProductRegistryTest : public FreshRegistryTest {
 protected:
  void SetUp() override {
    FreshRegistryTest::SetUp();
    PutString(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\InstallApps\\Kestrane Professional", u"LanguageID", u"1031");
    PutString(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\InstallApps\\Kestrane Professional", u"Class", u"Kestrane.Document");
    PutString(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\InstallApps\\Kestrane Professional", u".3D", u"Kestrane.exe");
    PutString(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\InstallApps\\Kestrane Professional", u".qvm", u"1");
    PutString(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\InstallApps\\Kestrane Reader", u"LanguageID", u"");
    PutString(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\InstallApps\\Kestrane Reader", u".qvm", u"1");
  }
};

TEST_F(ProductRegistryTest, SelectsListedApplicationsExactlyAndReadsLanguage) {
  VelAppManagement apps;
  ASSERT_TRUE(apps.IsValid());
  LANGID id = 0;
  EXPECT_FALSE(apps.GetLanguageId(id));  // nothing selected
  // The name must match the listed spelling, including its case, although registry key names
  // ignore case.
  EXPECT_FALSE(apps.SelectApplication(u"kestrane professional", HKEY_LOCAL_MACHINE, KEY_READ));
  EXPECT_FALSE(apps.SelectApplication(u"Unknown", HKEY_LOCAL_MACHINE, KEY_READ));
  ASSERT_TRUE(apps.SelectApplication(u"Kestrane Professional", HKEY_LOCAL_MACHINE, KEY_READ));
  EXPECT_EQ(ks::WView(apps.SelectedName()), u"Kestrane Professional");
  // The stored text "1031" comes back as a number.
  ASSERT_TRUE(apps.GetLanguageId(id));
  EXPECT_EQ(id, 1031);
  WCHAR value[64];
  EXPECT_TRUE(apps.QueryValue(u"Class", value, 64));
  EXPECT_EQ(ks::WView(value), u"Kestrane.Document");

  // Listed under HKLM, opened (and created) under HKCU.
  ASSERT_TRUE(apps.SelectApplication(u"Kestrane Reader", HKEY_CURRENT_USER, KEY_ALL_ACCESS));
  // Opened relative to the selected application, so the subkey lands under the HKCU copy, as the
  // full path below confirms.
  VelRegKey options(apps.ApplicationKey(), u"General Options", KEY_ALL_ACCESS);
  EXPECT_TRUE(options.SetDWord(u"Units", 2));
  // The key just created under HKCU has no LanguageID, and the one under HKLM is empty, so there
  // is no language to report.
  EXPECT_FALSE(apps.GetLanguageId(id));
  EXPECT_TRUE(apps.CloseApplication());
  VelRegKey check(HKEY_CURRENT_USER, u"Software\\Orvane\\InstallApps\\Kestrane Reader\\General Options", KEY_READ);
  EXPECT_TRUE(check.IsOpen());
}

// Uses the plain fixture on purpose: without the products, InstallApps does not exist under HKLM,
// and both classes must fail quietly.
TEST_F(FreshRegistryTest, AppManagementWithoutMachineKeyIsInvalid) {
  VelAppManagement apps;
  EXPECT_FALSE(apps.IsValid());
  EXPECT_FALSE(apps.SelectApplication(u"Kestrane Professional", HKEY_LOCAL_MACHINE, KEY_READ));
  EXPECT_FALSE(apps.CloseApplication());
  VelFileAssoc assoc;
  EXPECT_EQ(assoc.QueryAssociation(u"Kestrane Professional", u".3D"), 0);
  EXPECT_FALSE(assoc.RegisterExtension(u"Kestrane Professional", u".3D", true));
}

// Counts change notifications. The hook lambda captures nothing, so the counter lives outside the
// fixture and SetUp sets it back to 0.
int gNotified = 0;

class OldSystemAssoc : public VelFileAssoc {
 protected:
  // Forces the branch for old systems, whatever system the test runs on.
  bool IsOldSystem() const override { return true; }
};

class FileAssocTest : public ProductRegistryTest {
 protected:
  void SetUp() override {
    ProductRegistryTest::SetUp();
    gNotified = 0;
    VelFileAssoc::SetChangedHook([] { ++gNotified; });
  }
  void TearDown() override {
    // The hook is static and would stay in place for later tests.
    VelFileAssoc::SetChangedHook(nullptr);
    ProductRegistryTest::TearDown();
  }
  // Holds the key for ".qvm" alone; a test for another extension needs its own path.
  static constexpr const char16_t* kExts = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.qvm";
};

TEST_F(FileAssocTest, CurrentSystemUsesExplorerApplicationValue) {
  VelFileAssoc assoc;
  // The result is 0 without an association, 1 if it belongs to the given application, and 2 if it
  // belongs to another one.
  EXPECT_EQ(assoc.QueryAssociation(u"Kestrane Professional", u".qvm"), 0);
  // The program name written to Explorer's key comes from the product's ".3D" value, here
  // "Kestrane.exe".
  ASSERT_TRUE(assoc.SetAssociation(u"Kestrane Professional", u".qvm", nullptr));
  EXPECT_EQ(gNotified, 1);
  EXPECT_EQ(assoc.QueryAssociation(u"Kestrane Professional", u".qvm"), 1);
  // Already set in another letter case: nothing written, no notification.
  PutString(HKEY_CURRENT_USER, kExts, u"Application", u"KESTRANE.EXE");
  ASSERT_TRUE(assoc.SetAssociation(u"Kestrane Professional", u".qvm", nullptr));
  EXPECT_EQ(gNotified, 1);
  PutString(HKEY_CURRENT_USER, kExts, u"Application", u"other.exe");
  EXPECT_EQ(assoc.QueryAssociation(u"Kestrane Professional", u".qvm"), 2);
  // An application without a ".3D" value writes nothing.
  ASSERT_TRUE(assoc.SetAssociation(u"Kestrane Reader", u".qvm", nullptr));
  // The call reports success although nothing was written, so the unchanged counter is what shows
  // it.
  EXPECT_EQ(gNotified, 1);
}

TEST_F(FileAssocTest, OldSystemUsesClassesRootAndClassValue) {
  OldSystemAssoc assoc;
  ASSERT_TRUE(assoc.SetAssociation(u"Kestrane Professional", u".qvm", nullptr));
  // Here the association is the default value of the extension's key under HKEY_CLASSES_ROOT, and
  // it holds the product's "Class" text instead of a program name.
  VelRegKey classes(HKEY_CLASSES_ROOT, u".qvm", KEY_READ);
  WCHAR value[64];
  ASSERT_TRUE(classes.QueryString(nullptr, value, 64, nullptr));
  EXPECT_EQ(ks::WView(value), u"Kestrane.Document");
  EXPECT_EQ(assoc.QueryAssociation(u"Kestrane Professional", u".qvm"), 1);
  // Reader has no "Class" to compare with, so the class already stored counts as another
  // application's.
  EXPECT_EQ(assoc.QueryAssociation(u"Kestrane Reader", u".qvm"), 2);
  ASSERT_TRUE(assoc.SetAssociation(u"Kestrane Reader", u".qvm", nullptr));  // no "Class": nothing written
  ASSERT_TRUE(classes.QueryString(nullptr, value, 64, nullptr));
  EXPECT_EQ(ks::WView(value), u"Kestrane.Document");
}

TEST_F(FileAssocTest, RegisterExtensionRespectsTheInstallationsChoice) {
  VelFileAssoc assoc;
  EXPECT_FALSE(assoc.RegisterExtension(u"Kestrane Professional", u".stl", false));  // no such value
  // Records Reader as the choice for ".qvm", so the request for Professional is refused unless its
  // last argument is true.
  PutString(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\InstallApps", u".qvm", u"Kestrane Reader");
  EXPECT_FALSE(assoc.RegisterExtension(u"Kestrane Professional", u".qvm", false));
  EXPECT_EQ(gNotified, 0);
  ASSERT_TRUE(assoc.RegisterExtension(u"Kestrane Professional", u".qvm", true));
  EXPECT_EQ(assoc.QueryAssociation(u"Kestrane Professional", u".qvm"), 1);
  // The forced choice is stored under HKCU, while the test's own entry for Reader was written
  // under HKLM.
  VelRegKey user(HKEY_CURRENT_USER, u"Software\\Orvane\\InstallApps", KEY_READ);
  WCHAR value[64];
  ASSERT_TRUE(user.QueryString(u".qvm", value, 64, nullptr));
  EXPECT_EQ(ks::WView(value), u"Kestrane Professional");
}

}  // namespace
