/*
 * Checks how the product picks its language and reads texts and binary data from per-language
 * resource modules. LanguageTest gives the tests a program folder under root_, and WriteModule
 * puts small XML modules there that the loaders find by language ID and name. The product language
 * comes from the registry instead, with 1033 as the fallback. The resource folder, the
 * missing-module hook and the default module of VelResString are shared state, so TearDown resets
 * them between tests. The language ID is not reset there, so a test that relies on it must set it
 * first.
 */
#include <filesystem>
#include <fstream>

#include "platform/base/lasterror.h"
#include "platform/base/resources.h"
#include "platform/base/winerror.h"
#include "utility/vel_language.h"
#include "utility/vel_res_module.h"
#include "utility/vel_res_string.h"
#include "utility/vel_resource_dll.h"
#include "utility/tests/fresh_registry.h"

namespace {

namespace fs = std::filesystem;

class LanguageTest : public FreshRegistryTest {
 protected:
  void SetUp() override {
    FreshRegistryTest::SetUp();
    // The base SetUp runs before root_ is read to build the folder name.
    VelSetResourceFolder(ks::ToUtf16((root_ / "program").string()).c_str());
  }
  void TearDown() override {
    VelSetResourceFolder(nullptr);
    VelSetMissingResourceHook(nullptr);
    VelResString::SetDefaultModule(nullptr);
    FreshRegistryTest::TearDown();
  }
  // Language and name give the path, so "1031" and "KS3BaseRes.ksres" end up in
  // program/1031/KS3BaseRes.ksres. The stream is a temporary that closes at the end of its
  // statement, so the content is on disk before a loader opens it.
  void WriteModule(const char* language, const char* name, const std::string& content) {
    const fs::path folder = root_ / "program" / language;
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << content;
  }
};

TEST_F(LanguageTest, ProductLanguageFallsBackToEnglish) {
  EXPECT_EQ(VelGetProductLanguageId(u"Kestrane Professional"), 1033);  // not installed
  // Creates the application's key without a LanguageID, which separates "key present, value
  // absent" from the unlisted product above.
  PutString(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\InstallApps\\Kestrane Professional", u"Class", u"x");
  EXPECT_EQ(VelGetProductLanguageId(u"Kestrane Professional"), 1033);  // no value
  // The ID is stored as decimal text; "0" parses as a number but still counts as no language.
  PutString(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\InstallApps\\Kestrane Professional", u"LanguageID", u"0");
  EXPECT_EQ(VelGetProductLanguageId(u"Kestrane Professional"), 1033);
  PutString(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\InstallApps\\Kestrane Professional", u"LanguageID", u"1041");
  EXPECT_EQ(VelGetProductLanguageId(u"Kestrane Professional"), 1041);
}

TEST(Language, IndexTableAndUiLanguage) {
  // The index follows no order of the IDs: eight of them take 1 to 8, and 3082 expects 0.
  const std::pair<LANGID, int> table[] = {{1033, 1}, {1031, 2}, {1041, 3}, {1036, 4}, {1042, 5},
                                          {1028, 6}, {2052, 7}, {1040, 8}, {3082, 0}};
  for (const auto& [id, index] : table) EXPECT_EQ(VelLanguageIndex(id), index) << id;
  VelSetLanguageId(1036);
  EXPECT_EQ(VelGetUiLanguage(), 1036);
  EXPECT_EQ(ks::WView(VelGetUiLanguageText()), u"1036");
}

TEST_F(LanguageTest, ResourceModuleTextsWithEnglishDefaultsWhenMissing) {
  // The file ends in .ksres although callers ask for the .dll name. The escaped "&gt;&gt;" must
  // come back as ">>", string 7 is deliberately empty, and the menu element must not stop the
  // module from loading.
  WriteModule("1031", "KS3BaseRes.ksres",
              "<ksres version='1'><strings><string id='200'>Details &gt;&gt;</string>"
              "<string id='529'>Fehler in %1</string><string id='7'/></strings>"
              "<menu id='1'/></ksres>");
  VelSetLanguageId(1040);  // no Italian module: English defaults
  VelResModule missing(u"KS3BaseRes.dll");
  EXPECT_FALSE(missing.IsLoaded());
  // "Details >>" has ten characters; five elements hold four of them and the terminator.
  WCHAR text[5];
  missing.LoadString(text, 5, 200, u"Details >>");
  EXPECT_EQ(ks::WView(text), u"Deta");  // cut to the target, terminated

  // The constructor below takes no language, so the current one has to be switched before the
  // module is built.
  VelSetLanguageId(1031);
  VelResModule german(u"KS3BaseRes.dll");
  ASSERT_TRUE(german.IsLoaded());
  EXPECT_EQ(german.Handle(), VelLoadResourceDll(1031, u"KS3BaseRes.dll"));  // stays loaded, same handle
  WCHAR full[64];
  // The default differs from the stored text, so the result shows which of the two was used. A
  // default is used when the module is missing, not when a loaded module lacks the ID.
  german.LoadString(full, 64, 200, u"ignored");
  EXPECT_EQ(ks::WView(full), u"Details >>");
  german.LoadString(full, 64, 999, u"ignored");  // a module without the id: empty
  EXPECT_EQ(ks::WView(full), u"");

  // The VelResString objects below name no module, so the default has to be set before they look
  // up an ID.
  VelResString::SetDefaultModule(german.Handle());
  VelResString formatted;
  EXPECT_TRUE(formatted.Format(529, {u"Open"}));
  EXPECT_EQ(formatted.Str(), u"Fehler in Open");
  EXPECT_TRUE(VelResString(200).Str() == u"Details >>");
  EXPECT_TRUE(VelResString(7).IsEmpty());
  // Room for three characters and the terminator; a cut text still counts as loaded.
  WCHAR cut[4];
  EXPECT_TRUE(VelResString::Load(german.Handle(), 200, cut, 4));
  EXPECT_EQ(ks::WView(cut), u"Det");
  // The failed load must also clear the "Det" left in the buffer by the call before.
  EXPECT_FALSE(VelResString::Load(german.Handle(), 12345, cut, 4));
  EXPECT_EQ(cut[0], u'\0');
}

TEST_F(LanguageTest, BinaryResourcesAreReadThroughTheModuleHandle) {
  // The base64 text is split over two indented lines, so blanks and line breaks must be skipped to
  // get the five bytes of "stamp".
  WriteModule("1036", "PlvStamps.ksres",
              "<ksres version='1'><rcdata id='500'>\n  c3Rh\n  bXA=\n</rcdata><rcdata id='501'></rcdata>"
              "<strings><string id='1'>x</string></strings></ksres>");
  HMODULE stamps = VelLoadResourceDll(1036, u"PlvStamps.dll");
  ASSERT_NE(stamps, nullptr);
  HRSRC found = FindResourceW(stamps, KsIntResource(500), RT_RCDATA);
  ASSERT_NE(found, nullptr);
  // The length is taken from SizeofResource because the data is plain bytes without a promised
  // terminator.
  EXPECT_EQ(std::string(static_cast<const char*>(LockResource(LoadResource(stamps, found))),
                        SizeofResource(stamps, found)),
            "stamp");
  // An empty rcdata element is a resource of size 0, not a missing one.
  found = FindResourceW(stamps, KsIntResource(501), RT_RCDATA);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(SizeofResource(stamps, found), 0u);
  // Other RT_RCDATA entries exist here, so the error concerns the name; in the module with texts
  // only it concerns the type.
  EXPECT_EQ(FindResourceW(stamps, KsIntResource(502), RT_RCDATA), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  // A module with texts only answers for no binary resource.
  WriteModule("1036", "Texts.ksres", "<ksres version='1'><strings><string id='1'>x</string></strings></ksres>");
  HMODULE texts = VelLoadResourceDll(1036, u"Texts.dll");
  ASSERT_NE(texts, nullptr);
  EXPECT_EQ(FindResourceW(texts, KsIntResource(500), RT_RCDATA), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
}

TEST_F(LanguageTest, LocalizedLoadNeedsALanguageAndBrokenFilesDoNotLoad) {
  // A marker that is compared but not used as a handle; a null start value could not show that the
  // call left the variable alone.
  HMODULE module = reinterpret_cast<HMODULE>(0x1);
  VelSetLanguageId(0);
  VelLoadLocalizedDll(module, u"KestraneRes.dll");
  EXPECT_EQ(module, reinterpret_cast<HMODULE>(0x1));  // untouched before a language is set

  // Each entry breaks one rule: unclosed elements, version 2, a string ID used twice, 70000 above
  // the 16-bit limit of 65535, a character outside base64, a length not divisible by four, padding
  // before the end, a data ID used twice, and data without an ID.
  const struct {
    const char* name;
    const char* content;
  } broken[] = {
      {"NotXml.ksres", "<ksres version='1'><strings>"},
      {"Version.ksres", "<ksres version='2'/>"},
      {"Duplicate.ksres", "<ksres version='1'><strings><string id='1'>a</string><string id='1'>b</string></strings></ksres>"},
      {"BadId.ksres", "<ksres version='1'><strings><string id='70000'>a</string></strings></ksres>"},
      {"BadBase64.ksres", "<ksres version='1'><rcdata id='1'>YW*j</rcdata></ksres>"},
      {"CutBase64.ksres", "<ksres version='1'><rcdata id='1'>YWJ</rcdata></ksres>"},
      {"PaddingInside.ksres", "<ksres version='1'><rcdata id='1'>YQ==YQ==</rcdata></ksres>"},
      {"DuplicateData.ksres", "<ksres version='1'><rcdata id='2'>YQ==</rcdata><rcdata id='2'>Yg==</rcdata></ksres>"},
      {"NoDataId.ksres", "<ksres version='1'><rcdata>YQ==</rcdata></ksres>"},
  };
  for (const auto& b : broken) {
    WriteModule("1033", b.name, b.content);
    // The error for invalid data, rather than for a missing file, shows that the file was found
    // under its .ksres name and then rejected.
    EXPECT_EQ(VelLoadResourceDll(1033, ks::ToUtf16(b.name).c_str()), nullptr) << b.name;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA)) << b.name;
  }
  EXPECT_EQ(VelLoadResourceDll(1033, u"Absent.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // 300 characters exceed MAX_PATH (260), and the error must say so instead of reporting a missing
  // file.
  const ks::wstring longName(300, u'n');
  EXPECT_EQ(VelLoadResourceDll(1033, longName.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
}

// The hook lambda captures nothing, so it passes the path out through this variable.
ks::wstring gMissingPath;

TEST_F(LanguageTest, MissingRequiredModuleGoesThroughTheHook) {
  VelSetMissingResourceHook([](const WCHAR* path) { gMissingPath = path; });
  EXPECT_EQ(VelLoadRequiredResourceDll(1031, u"KestraneRes.dll"), nullptr);
  // The hook gets the full path of the .ksres file that was looked for, not the .dll name of the
  // request.
  EXPECT_EQ(gMissingPath, ks::ToUtf16((root_ / "program" / "1031" / "KestraneRes.ksres").string()));
}

TEST_F(LanguageTest, MissingRequiredModuleEndsTheProcessByDefault) {
  // Needs the default behaviour, hence no hook may be left from an earlier test. EXPECT_EXIT runs
  // the call in a child process, and checks exit code 255 and that its error output names the
  // file.
  EXPECT_EXIT(VelLoadRequiredResourceDll(1031, u"KestraneRes.dll"), ::testing::ExitedWithCode(255),
              "KestraneRes.ksres");
}

}  // namespace
