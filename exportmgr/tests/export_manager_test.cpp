// The export manager as its callers meet it: created through the build's
// registry with a fresh all-users folder per test (the server is unloaded
// after each one, so the next finds its folders afresh), reading and
// writing the real catalogue file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "exportmgr/isendoff.h"
#include "exportmgr/sendoff_ids.h"
#include "platform/com/apartment.h"
#include "platform/com/comptr.h"
#include "platform/com/errorinfo.h"
#include "testing/environment_guard.h"
#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"

namespace {

// Gives each test its own folder tree and a lazily created manager. The members build on one
// another in declaration order: the scratch folder gives the path, the path gives the environment
// variable, and COM is started last. All of that is in place before SetUp runs, so the order must
// be kept.
class SendoffTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(common); }
  void TearDown() override {
    // The object has to be released first, because a server that still has a live object is not
    // unloaded.
    manager_.Reset();
    CoFreeUnusedLibraries();
  }

  // Creation waits for the first use, so a test can write its own catalogue beforehand. The check
  // is an EXPECT since a gtest ASSERT cannot be used in a function that returns a value; after a
  // failed creation the pointer is null.
  ISendoff* M() {
    if (!manager_) {
      EXPECT_EQ(CoCreateInstance(CLSID_ExportManager, nullptr, CLSCTX_INPROC_SERVER, IID_ISendoff, manager_.PutVoid()),
                S_OK);
    }
    return manager_.Get();
  }
  std::string CataloguePath() const { return common + "/kssendoff.xml"; }
  std::string Catalogue() const { return ks::testing::FileBytes(CataloguePath()); }
  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // the next call reads it. Binary mode keeps the bytes as given, which the later comparisons of
  // the whole file need.
  void WriteCatalogue(const std::string& text) { std::ofstream(CataloguePath(), std::ios::binary) << text; }

  void Add(LONG id, const char16_t* name, const char16_t* clsid, const char16_t* ext) {
    // The flag starts as VARIANT_TRUE, so the check below passes only if the call itself cleared
    // it.
    VARIANT_BOOL error = VARIANT_TRUE;
    ASSERT_EQ(M()->AddExporter(id, ks::Bstr(name), ks::Bstr(clsid), ks::Bstr(ext), &error), S_OK);
    ASSERT_EQ(error, VARIANT_FALSE);
  }
  // A member's string answer and result; "(null)" for a null string.
  template <class Call>
  std::pair<HRESULT, std::u16string> Text(Call call) {
    ks::Bstr out;
    const HRESULT hr = call(out.Out());
    return {hr, out.IsNull() ? u"(null)" : out.Str()};
  }
  // xmllint, when installed, finds the file well-formed.
  void ExpectWellFormed() {
    if (std::system("command -v xmllint > /dev/null") != 0) return;
    EXPECT_EQ(std::system(("xmllint --noout " + CataloguePath()).c_str()), 0) << Catalogue();
  }

  ks::testing::ScratchFolder scratch_;
  const std::string folder = scratch_.path();
  const std::string common = folder + "/Orvane/Common";
  // The variable points at the scratch folder, and the catalogue is then expected in Orvane/Common
  // beneath it.
  ks::testing::EnvironmentGuard commonAppData_{"KESTRANE_COMMON_APPDATA", folder.c_str()};
  ks::ComInit com;

 private:
  ks::ComPtr<ISendoff> manager_;
};

using Answer = std::pair<HRESULT, std::u16string>;

TEST_F(SendoffTest, TheFirstCallCreatesAnEmptyCatalogue) {
  // A plain lookup is enough to create the file. With no exporters the answer is an empty string,
  // not null.
  EXPECT_EQ(Text([&](BSTR* o) { return M()->GetInstalledExporters(o); }), (Answer{S_FALSE, u""}));
  EXPECT_NE(Catalogue().find("<KSEXPORTERS"), std::string::npos) << Catalogue();
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // file begins with the declaration.
  EXPECT_EQ(Catalogue().rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << Catalogue();
  ExpectWellFormed();
  EXPECT_EQ(M()->SetAppID(5), S_FALSE);
  ks::ComPtr<IUnknown> first, second;
  EXPECT_EQ(M()->GetLastResult(first.Put()), S_OK);
  EXPECT_EQ(M()->GetLastResult(second.Put()), S_OK);
  // Both objects are still held here, so different addresses prove that each call made its own.
  EXPECT_TRUE(first && second && first.Get() != second.Get());
}

TEST_F(SendoffTest, AnExporterIsStoredNormalisedAndFoundByNameAndExtension) {
  // Name, CLSID and extensions are given in lower or mixed case, so the text checked in the file
  // shows the folding of all three.
  Add(3, u"Vrml", u"{d00d-1}", u".wrl.vrml");
  const std::string file = Catalogue();
  EXPECT_NE(file.find("<EXPORTER NAME=\"VRML\" ID=\"3\" CLSID=\"{D00D-1}\"><EXT>.WRL</EXT><EXT>.VRML</EXT></EXPORTER>"),
            std::string::npos)
      << file;
  ExpectWellFormed();
  ISendoff* m = M();
  const struct {
    const char* what;
    std::function<HRESULT(BSTR*)> call;
    Answer expected;
  } cases[] = {
      {"clsid by name",
       [&](BSTR* o) { return m->GetExporterCLSIDFromName(ks::Bstr(u"vrml"), o); },
       {S_OK, u"{D00D-1}"}},
      {"clsid by id", [&](BSTR* o) { return m->GetExporterCLSIDFromID(3, o); }, {S_OK, u"{D00D-1}"}},
      {"name by lower-case clsid",
       [&](BSTR* o) { return m->GetExporterNameFromCLSID(ks::Bstr(u"{d00d-1}"), o); },
       {S_OK, u"VRML"}},
      {"no such name",
       [&](BSTR* o) { return m->GetExporterCLSIDFromName(ks::Bstr(u"\"VRML\""), o); },
       {S_FALSE, u"(null)"}},
      {"info of .wrl",
       [&](BSTR* o) { return m->GetExporterInfoFromExt(ks::Bstr(u".wrl"), o); },
       {S_OK, u"VRML:{D00D-1};"}},
      {"info of wrl", [&](BSTR* o) { return m->GetExporterInfoFromExt(ks::Bstr(u"wrl"), o); }, {E_NOTIMPL, u"(null)"}},
      {"extensions",
       [&](BSTR* o) { return m->GetExporterExtensions(ks::Bstr(u"{D00D-1}"), o); },
       {S_OK, u".WRL;.VRML;"}},
      {"extensions of none", [&](BSTR* o) { return m->GetExporterExtensions(ks::Bstr(u"{0}"), o); }, {S_OK, u""}},
      {"installed", [&](BSTR* o) { return m->GetInstalledExporters(o); }, {S_OK, u"VRML:{D00D-1};"}},
  };
  // The cases only read, so they share one entry and their order does not matter. The name in
  // quotes must find nothing, which shows that quotes in an argument are compared as text and do
  // not end the query's literal.
  for (const auto& c : cases) EXPECT_EQ(Text(c.call), c.expected) << c.what;

  // Extension texts are cut before every dot.
  const struct {
    const char16_t* text;
    const char16_t* stored;
  } cuts[] = {{u"stl", u"STL;"}, {u"stl.x", u"STL;.X;"}, {u"wrl..x", u"WRL;.;.X;"}, {u".a.A", u".A;"}};
  for (const auto& c : cuts) {
    // Name and CLSID are the same in each round, so every registration replaces the one before and
    // the list shows the current cut alone. "wrl..x" is cut at both dots into WRL, a single dot
    // and .X, while ".a.A" folds to the same text twice and is stored once.
    Add(9, u"cut", u"{C}", c.text);
    EXPECT_EQ(Text([&](BSTR* o) { return m->GetExporterExtensions(ks::Bstr(u"{C}"), o); }), (Answer{S_OK, c.stored}))
        << ks::ToUtf8(c.text);
  }
}

TEST_F(SendoffTest, RegisteringAgainRemovesTheFirstEntryOfTheNameOrTheClsid) {
  Add(1, u"one", u"{C1}", u".a");
  Add(2, u"two", u"{C2}", u".b");
  // This matches the first entry by CLSID and the second by name. Only the first match in the
  // file, {C1}, is removed; the new entry is appended after {C2}, which leaves two exporters named
  // TWO in the order checked below.
  Add(3, u"two", u"{c1}", u".c");  // the name of the second, the CLSID of the first
  EXPECT_EQ(Text([&](BSTR* o) { return M()->GetInstalledExporters(o); }), (Answer{S_OK, u"TWO:{C2};TWO:{C1};"}));
}

TEST_F(SendoffTest, ResultsAndFlagsOfTheMembers) {
  Add(7, u"x", u"{A}", u".x");
  ISendoff* m = M();
  struct Case {
    const char* what;
    std::function<HRESULT(VARIANT_BOOL*)> call;
    HRESULT hr;
    VARIANT_BOOL error;
  };
  // The cases run in order on one catalogue, and the file check after the loop relies on the
  // extension added and the one flagged again here. The meaning of the flag differs by member: for
  // an added extension VARIANT_TRUE reports success, for the removals and the property it reports
  // that nothing was done.
  const Case cases[] = {
      {"remove a missing exporter", [&](VARIANT_BOOL* e) { return m->RemoveExporter(ks::Bstr(u"{B}"), e); }, S_FALSE,
       VARIANT_FALSE},
      {"remove a missing extension",
       [&](VARIANT_BOOL* e) { return m->RemoveExporterExtension(ks::Bstr(u"{A}"), ks::Bstr(u".y"), e); }, S_FALSE,
       VARIANT_TRUE},
      {"add an extension",
       [&](VARIANT_BOOL* e) { return m->AddExporterExtension(ks::Bstr(u"{a}"), ks::Bstr(u".y.z"), VARIANT_TRUE, e); },
       S_FALSE, VARIANT_TRUE},
      {"re-flag an extension",
       [&](VARIANT_BOOL* e) {
         // The value 1 is not VARIANT_TRUE, which is -1, so the extension is flagged "0".
         return m->AddExporterExtension(ks::Bstr(u"{A}"), ks::Bstr(u".x"), static_cast<VARIANT_BOOL>(1), e);
       },
       S_FALSE, VARIANT_TRUE},
      {"an extension of no exporter",
       [&](VARIANT_BOOL* e) { return m->AddExporterExtension(ks::Bstr(u"{B}"), ks::Bstr(u".x"), VARIANT_TRUE, e); },
       S_OK, VARIANT_FALSE},
      {"a property of no exporter",
       [&](VARIANT_BOOL* e) { return m->SetExporterProperty(ks::Bstr(u"{B}"), ks::Bstr(u"P"), ks::Bstr(u"1"), e); },
       S_FALSE, VARIANT_TRUE},
  };
  for (const Case& c : cases) {
    // 42 is neither of the two flag values, so a member that leaves the flag unwritten is noticed.
    VARIANT_BOOL error = static_cast<VARIANT_BOOL>(42);
    EXPECT_EQ(c.call(&error), c.hr) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
  // One EXT for the whole text, flags "1" for VARIANT_TRUE only.
  EXPECT_NE(Catalogue().find("<EXT DEFEXP=\"0\">.X</EXT><EXT DEFEXP=\"1\">.Y.Z</EXT>"), std::string::npos)
      << Catalogue();
  // The next checks set a missing exporter against a missing property: the first gives S_FALSE
  // with null, the second S_OK with an empty string. GetExporterProperties departs from this with
  // S_OK and null.
  EXPECT_EQ(m->SetExporterProperties(ks::Bstr(u"{B}"), ks::Bstr(u"A:1")), S_FALSE);
  EXPECT_EQ(Text([&](BSTR* o) { return m->GetExporterProperty(ks::Bstr(u"{B}"), ks::Bstr(u"ID"), o); }),
            (Answer{S_FALSE, u"(null)"}));
  EXPECT_EQ(Text([&](BSTR* o) { return m->GetExporterProperty(ks::Bstr(u"{A}"), ks::Bstr(u"NONE"), o); }),
            (Answer{S_OK, u""}));
  EXPECT_EQ(Text([&](BSTR* o) { return m->GetExporterProperties(ks::Bstr(u"{B}"), o); }), (Answer{S_OK, u"(null)"}));
  VARIANT_BOOL error = VARIANT_TRUE;
  EXPECT_EQ(m->RemoveExporterExtension(ks::Bstr(u"{A}"), ks::Bstr(u".x"), &error), S_OK);
  EXPECT_EQ(error, VARIANT_FALSE);
  EXPECT_EQ(m->RemoveExporter(ks::Bstr(u"{a}"), &error), S_OK);
  // The only exporter has just been removed, by a lower-case CLSID, so the list is empty again as
  // in a new catalogue.
  EXPECT_EQ(Text([&](BSTR* o) { return m->GetInstalledExporters(o); }), (Answer{S_FALSE, u""}));
}

TEST_F(SendoffTest, IdsAndProperties) {
  Add(7, u"x", u"{A}", u".x");
  ISendoff* m = M();
  VARIANT_BOOL error = VARIANT_TRUE;
  // Starting from -1 shows that a 0 was written by the call and not left over.
  LONG id = -1;
  EXPECT_EQ(m->GetExporterIDFromCLSID(ks::Bstr(u"{a}"), &id), S_OK);
  EXPECT_EQ(id, 7);
  const struct {
    const char16_t* text;
    HRESULT hr;
    LONG id;
  } ids[] = {{u"abc", S_OK, 0}, {u"2147483647", S_FALSE, 0}, {u"-2147483648", S_FALSE, 0}, {u" 12z", S_OK, 12}};
  // Each text overwrites the ID in the same entry. Both 32-bit limits are read as no ID, while
  // "abc" is a valid 0 and " 12z" is read up to the letter.
  for (const auto& c : ids) {
    ASSERT_EQ(m->SetExporterProperty(ks::Bstr(u"{A}"), ks::Bstr(u"ID"), ks::Bstr(c.text), &error), S_OK);
    id = -1;
    EXPECT_EQ(m->GetExporterIDFromName(ks::Bstr(u"X"), &id), c.hr) << ks::ToUtf8(c.text);
    EXPECT_EQ(id, c.id) << ks::ToUtf8(c.text);
  }
  EXPECT_EQ(m->GetExporterIDFromName(ks::Bstr(u"Y"), &id), S_FALSE);
  EXPECT_EQ(id, 0);
  // The loop leaves " 12z" behind; the property lists below expect ID:7, so it is put back.
  ASSERT_EQ(m->SetExporterProperty(ks::Bstr(u"{A}"), ks::Bstr(u"ID"), ks::Bstr(u"7"), &error), S_OK);

  // The blank is stored as an underscore. The lookup uses the name as given, so "my prop"
  // afterwards reads as an empty property although my_prop is listed.
  ASSERT_EQ(m->SetExporterProperty(ks::Bstr(u"{A}"), ks::Bstr(u"my prop"), ks::Bstr(u"x"), &error), S_OK);
  EXPECT_EQ(error, VARIANT_FALSE);
  EXPECT_EQ(Text([&](BSTR* o) { return m->GetExporterProperties(ks::Bstr(u"{A}"), o); }),
            (Answer{S_OK, u"ID:7;my_prop:x;"}));
  EXPECT_EQ(Text([&](BSTR* o) { return m->GetExporterProperty(ks::Bstr(u"{A}"), ks::Bstr(u"my prop"), o); }),
            (Answer{S_OK, u""}));
  // The list form does not convert names: "bad name" is skipped and the pieces after it are still
  // stored. The URL keeps its later colons because the name ends at the first.
  ASSERT_EQ(m->SetExporterProperties(ks::Bstr(u"{A}"), ks::Bstr(u"LONGNAME:1;AB:2;bad name:3;URL:http://h:80;")), S_OK);
  EXPECT_EQ(Text([&](BSTR* o) { return m->GetExporterProperties(ks::Bstr(u"{A}"), o); }),
            (Answer{S_OK, u"ID:7;my_prop:x;LONGNAME:1;AB:2;URL:http://h:80;"}));
  ExpectWellFormed();

  // A CLSID replaced in place keeps the case it was given: the upper-cased
  // lookups no longer find the entry.
  ASSERT_EQ(m->SetExporterProperty(ks::Bstr(u"{A}"), ks::Bstr(u"CLSID"), ks::Bstr(u"{b}"), &error), S_OK);
  // The entry already has a CLSID, so PutProperty replaces it directly and bypasses the folding in
  // SetEntryAttribute. The query then asks for {B} while the file holds {b}.
  EXPECT_NE(Catalogue().find("CLSID=\"{b}\""), std::string::npos) << Catalogue();
  EXPECT_EQ(Text([&](BSTR* o) { return m->GetExporterNameFromCLSID(ks::Bstr(u"{b}"), o); }),
            (Answer{S_FALSE, u"(null)"}));
}

TEST_F(SendoffTest, ADamagedCatalogueIsKeptAndNamed) {
  // The text breaks off inside a tag, so it cannot be parsed.
  const std::string damaged = "<?xml version=\"1.0\"?><KSEXPORTERS><EXPORTER NAME=\"A\"";
  WriteCatalogue(damaged);
  // The flag starts as VARIANT_FALSE here, so the VARIANT_TRUE expected below must come from the
  // failing call.
  VARIANT_BOOL error = VARIANT_FALSE;
  EXPECT_EQ(M()->AddExporter(1, ks::Bstr(u"B"), ks::Bstr(u"{B}"), ks::Bstr(u".b"), &error),
            static_cast<HRESULT>(0x8007000D));
  EXPECT_EQ(error, VARIANT_TRUE);
  ks::ComPtr<IErrorInfo> info;
  // GetErrorInfo hands over the thread's error object and clears it, so it is read before any
  // further call on the manager.
  ASSERT_EQ(GetErrorInfo(0, info.Put()), S_OK);
  ks::Bstr description;
  info->GetDescription(description.Out());
  EXPECT_NE(ks::ToUtf8(description.Str()).find(CataloguePath()), std::string::npos) << ks::ToUtf8(description.Str());
  EXPECT_EQ(Text([&](BSTR* o) { return M()->GetInstalledExporters(o); }).first, static_cast<HRESULT>(0x8007000D));
  // Neither the failed change nor the failed lookup may have touched the file, so it is compared
  // byte for byte.
  EXPECT_EQ(Catalogue(), damaged);

  // A catalogue of another kind holds no entries and takes none.
  const std::string other = "<?xml version=\"1.0\"?>\n<OTHER><EXPORTER NAME=\"A\" CLSID=\"{A}\"/></OTHER>\n";
  WriteCatalogue(other);
  // The load succeeds and the query finds nothing, as its path starts at KSEXPORTERS. The refusal
  // comes from the check of the root's name, before the document is changed.
  EXPECT_EQ(M()->AddExporter(1, ks::Bstr(u"B"), ks::Bstr(u"{B}"), ks::Bstr(u".b"), &error), E_POINTER);
  EXPECT_EQ(Text([&](BSTR* o) { return M()->GetExporterNameFromCLSID(ks::Bstr(u"{A}"), o); }),
            (Answer{S_FALSE, u"(null)"}));
  EXPECT_EQ(Catalogue(), other);
}

TEST_F(SendoffTest, TwoProcessesRegisteringAtOnceLoseNothing) {
  ISendoff* warm = M();  // the catalogue exists before the children start
  ks::Bstr none;
  // Creating the object does not read the catalogue; this lookup is what makes the file.
  warm->GetInstalledExporters(none.Out());
  pid_t children[2];
  for (int p = 0; p < 2; ++p) {
    children[p] = fork();
    ASSERT_GE(children[p], 0);
    if (children[p] == 0) {
      ks::ComPtr<ISendoff> mine;
      int failures = 0;
      // The child leaves through _exit here and at the end of its work, so it runs neither the
      // rest of the test nor the fixture's cleanup, which would remove the folder under the other
      // processes. Exit code 2 means that no manager was created, 1 that a registration failed.
      if (FAILED(CoCreateInstance(CLSID_ExportManager, nullptr, CLSCTX_INPROC_SERVER, IID_ISendoff, mine.PutVoid())))
        _exit(2);
      for (int i = 0; i < 50; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "P%dE%d", p, i);
        // The process number keeps names and CLSIDs apart, from P0E0 to P1E49, so no registration
        // replaces another. The IDs do repeat across the children, but AddExporter does not match
        // on them.
        const ks::wstring n = ks::ToUtf16(name);
        VARIANT_BOOL error = VARIANT_TRUE;
        if (mine->AddExporter(i, ks::Bstr(n), ks::Bstr(u"{" + n + u"}"), ks::Bstr(u".e"), &error) != S_OK || error)
          ++failures;
      }
      _exit(failures == 0 ? 0 : 1);
    }
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so WIFEXITED is tested before the code is
    // trusted.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::u16string list = Text([&](BSTR* o) { return M()->GetInstalledExporters(o); }).second;
  // Each entry ends in one semicolon and the names hold none, so two children with 50
  // registrations each must give 100. A lower count would mean that one process saved over the
  // other's entry.
  EXPECT_EQ(std::count(list.begin(), list.end(), u';'), 100) << ks::ToUtf8(list);
  ExpectWellFormed();
}

}  // namespace
