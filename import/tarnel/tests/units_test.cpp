// The manager's small rules: file extensions, image extensions, XPath
// literals, the search path (and its use at construction) and the
// extension-list splitter.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "import/tarnel/catalogue/catalogue_xml.h"
#include "import/tarnel/src/file_extension.h"
#include "import/tarnel/src/search_path.h"
#include "import/tarnel/src/split_list.h"
#include "import/tarnel/itarnel.h"
#include "import/tarnel/tarnel_ids.h"
#include "platform/xml/dom.h"
#include "testing/environment_guard.h"
#include "testing/fresh_registry.h"

namespace {

using tarnel::wstring;

// A trailing piece made only of digits is not taken as the extension: "/a/part.prt.12" gives
// ".prt", while "part.12" has nothing left and gives an empty string. A name with no dot gives
// ".*", even when a folder above it has one, as in "/a.b/notes". Case is kept.
TEST(TarnelRules, FileExtensions) {
  struct Case {
    const char16_t* path;
    const char16_t* extension;
  } cases[] = {
      {u"/a/part.prt", u".prt"},      {u"/a/part.prt.12", u".prt"}, {u"part.12", u""},
      {u"/a.b/notes", u".*"},         {u"part.prt.", u".prt"},      {u"C:\\x.y\\model.QVM", u".QVM"},
      {u"\"quoted.dwg\"", u".dwg\""},
  };
  for (const Case& c : cases) EXPECT_EQ(tarnel::GetFileExtension(c.path), c.extension) << ks::ToUtf8(c.path);
}

TEST(TarnelRules, ImageExtensionsAreWholeEntries) {
  for (const char16_t* image : {u".JPG", u".jpeg", u".Png", u".EXIT", u".wmf", u".bmp"})
    EXPECT_TRUE(tarnel::IsImageExtension(image)) << ks::ToUtf8(image);
  // Fragments such as ".E" or ".JP", and ".bmp," with its comma, would pass if the check were a
  // substring search in a joined list.
  for (const char16_t* other : {u".E", u".G", u".JP", u".P", u".TIF", u"", u".bmp,", u".JPG.X"})
    EXPECT_FALSE(tarnel::IsImageExtension(other)) << ks::ToUtf8(other);
}

TEST(TarnelRules, ValuesMatchLiterallyInQueries) {
  ks::ComPtr<IKsXmlDocument> doc;
  ASSERT_EQ(KsXmlCreateDocument(doc.Put()), S_OK);
  VARIANT_BOOL ok = VARIANT_FALSE;
  // The fourth value holds both quote characters, which a single XPath 1.0 string literal cannot,
  // as it has no escape. The fifth would change the predicate if it were pasted in unquoted.
  ASSERT_EQ(doc->loadXML(ks::Bstr(u"<R><E N='plain'/><E N='a\"b'/><E N=\"c'd\"/><E N=\"x'y&quot;z'\"/>"
                                  u"<E N=\"] or @N!='\"/></R>"),
                         &ok),
            S_OK);
  ASSERT_EQ(ok, VARIANT_TRUE);
  for (const char16_t* value : {u"plain", u"a\"b", u"c'd", u"x'y\"z'", u"] or @N!='"}) {
    ks::ComPtr<IKsXmlNodeList> found;
    ASSERT_EQ(doc->selectNodes(ks::Bstr(u"/R/E[@N=" + tarnel::XPathLiteral(value) + u"]"), found.Put()), S_OK)
        << ks::ToUtf8(value);
    LONG n = 0;
    found->get_length(&n);
    // All five N values differ, so a count of 1 means the value matched its own element and no
    // other.
    EXPECT_EQ(n, 1) << ks::ToUtf8(value);
  }
}

// A folder already on the path keeps its place, even when it is second. An empty path gives the
// folder alone, with no trailing colon, which would add an empty entry.
TEST(TarnelRules, ImporterFolderGoesFirstOnceAsAWholeEntry) {
  struct Case {
    const char16_t* path;
    const char16_t* folder;
    const char16_t* result;
  } cases[] = {
      {u"/usr/bin:/bin", u"/opt/imp", u"/opt/imp:/usr/bin:/bin"},
      {u"/opt/imp:/usr/bin", u"/opt/imp", u"/opt/imp:/usr/bin"},
      {u"/usr/bin:/opt/imp", u"/opt/imp", u"/usr/bin:/opt/imp"},
      {u"/opt/imp2:/usr/bin", u"/opt/imp", u"/opt/imp:/opt/imp2:/usr/bin"},  // no substring test
      {u"", u"/opt/imp", u"/opt/imp"},
  };
  for (const Case& c : cases) EXPECT_EQ(tarnel::PathWithFolderFirst(c.path, c.folder), c.result) << ks::ToUtf8(c.path);
}

TEST(TarnelRules, ExtensionListsSplitAndRefuseLongPieces) {
  std::vector<wstring> pieces;
  ASSERT_TRUE(tarnel::SplitList(u';', u";;.PRT;;.ASM;", pieces));
  EXPECT_EQ(pieces, (std::vector<wstring>{u".PRT", u".ASM"}));
  pieces.clear();
  EXPECT_TRUE(tarnel::SplitList(u';', u".12345678", pieces));
  EXPECT_FALSE(tarnel::SplitList(u';', u".PRT;.1234567890", pieces));
  EXPECT_FALSE(tarnel::SplitList(9, u".PRT", pieces));
  // The one piece is ".12345678" from the earlier call: neither refused call added anything, not
  // even the ".PRT" that precedes the overlong piece.
  EXPECT_EQ(pieces.size(), 1u);
}

}  // namespace

namespace {

// Construction puts the registry's importer folder on PATH, once.
class TarnelConstruction : public ks::testing::FreshRegistryWithCom {};

TEST_F(TarnelConstruction, ImporterFolderGoesOnThePathOnce) {
  ks::testing::EnvironmentGuard path("PATH", "/usr/bin:/bin");
  ks::testing::EnvironmentGuard appData("KESTRANE_COMMON_APPDATA", root_.c_str());
  void* server = dlopen(KESTRANE_BIN_DIR "/libTarnel.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(server, nullptr);
  auto registerServer = reinterpret_cast<PFN_DllRegisterServer>(dlsym(server, "DllRegisterServer"));
  // Registration has to come before CoCreateInstance, which finds the class through the registry.
  ASSERT_EQ(registerServer(), S_OK);
  ks::testing::PutText(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Orvane\\General Options", u"Importerpath", u"/opt/importers");
  // The second pass starts with the PATH the first one left, so a folder added again would show up
  // as a repeated entry.
  for (int i = 0; i < 2; ++i) {
    ks::ComPtr<ITarnel> manager;
    ASSERT_EQ(CoCreateInstance(CLSID_ImportManager2, nullptr, CLSCTX_INPROC_SERVER, IID_ITarnel, manager.PutVoid()),
              S_OK);
    EXPECT_STREQ(getenv("PATH"), "/opt/importers:/usr/bin:/bin");
  }
  CoFreeUnusedLibraries();
  dlclose(server);
}

}  // namespace
