// Importer selection by file through both members, with fake importers
// served by this process: legacy ones that accept or refuse, an SDK
// importer with a fake result class, and the native importer itself.
#include <filesystem>
#include <optional>

#include "import/ipanoptic_import.h"
#include "import/iks_importer.h"
#include "import/tarnel/tests/tarnel_fixture.h"
#include "platform/com/comobject.h"
#include "platform/com/guid.h"

namespace {

// Stands in for an importer with the older interface, whose verdict travels through an integer
// out-parameter. Most members do nothing and succeed; the few that return data give fixed values.
class FakeLegacyImporter final : public ks::ComObject<FakeLegacyImporter, IPanopticImport, IPanopticExtImport> {
 public:
  // Set by the factory before the object is handed out; it decides what CheckFile answers.
  bool accepts = true;
  HRESULT STDMETHODCALLTYPE Import(BSTR, int*, int*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetPointTolerance(float, int*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetPrecisionFactor(float, int*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetVersion(int* version, int* err) override {
    *version = 6;
    *err = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Setup(int*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetDescription(BSTR* desc, int*) override {
    *desc = SysAllocString(u"Fake");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetQuietMode(LONG, int*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetLogDir(BSTR, int*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetPtr2SG(IUnknown*, int*) override { return S_OK; }
  // Refusal writes 0 to the flag, while acceptance leaves the value the caller put there. The
  // HRESULT is S_OK both ways, so only the flag tells them apart.
  HRESULT STDMETHODCALLTYPE CheckFile(BSTR, int* err) override {
    if (!accepts) *err = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetBuildNumber(int* build) override {
    *build = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetID(int* id) override {
    *id = 77;
    return S_OK;
  }
};

// Stands in for an importer that reports through a separate result object instead of a flag.
class FakeSdkImporter final : public ks::ComObject<FakeSdkImporter, IKS_Importer> {
 public:
  // Accepts by setting the code of the passed result object to 0. Without an object, or with one
  // lacking the interface, it still returns S_OK but records nothing, so the HRESULT alone is no
  // acceptance.
  HRESULT STDMETHODCALLTYPE CheckFile(BSTR, IUnknown* result) override {
    ks::ComPtr<IKS_ImporterResult> fields;
    if (result && SUCCEEDED(result->QueryInterface(ks::IidOf<IKS_ImporterResult>(), fields.PutVoid())))
      fields->put_ResultCode(0);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Import(BSTR, IUnknown*, IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Setup(IUnknown*) override { return E_NOTIMPL; }
};

// Holds a single state, the result code; Succeeded and Failed are both worked out from it, with 0
// as the only success. Titles and descriptions are discarded and read back as null.
class FakeResult final : public ks::ComObject<FakeResult, IKS_ImporterResult> {
 public:
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // The dispatch members are stubs, so this object can be used through its own interface only, not
  // late bound.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_ResultCode(int* code) override {
    *code = code_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_ResultCode(int code) override {
    code_ = code;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Title(BSTR* t) override {
    *t = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Title(BSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_Description(BSTR* d) override {
    *d = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Description(BSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_Succeeded(VARIANT_BOOL* s) override {
    *s = code_ == 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Failed(VARIANT_BOOL* f) override {
    *f = code_ != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  // Clearing sets the code to 0, which reads as success, and not back to the failed state in which
  // a new object starts.
  HRESULT STDMETHODCALLTYPE Clear() override {
    code_ = 0;
    return S_OK;
  }

 private:
  // Starts failed so that an importer leaving it untouched is refused.
  int code_ = 1;
};

// Makes one fake kind; `accepts` for the legacy importer.
class FakeFactory final : public ks::ComObject<FakeFactory, IClassFactory> {
 public:
  // The first two make the legacy importer and differ only in its verdict. The last one is a class
  // that is registered but refuses to create an object.
  enum Kind { kAccepting, kRefusing, kSdk, kResult, kUnavailable };
  explicit FakeFactory(Kind kind) : kind_(kind) {}
  // The new object starts out held by a temporary pointer. QueryInterface takes the caller's own
  // reference before that pointer goes, so the object lives on only if the requested interface was
  // found.
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID riid, void** ppv) override {
    switch (kind_) {
      case kSdk: return ks::MakeComObject<FakeSdkImporter>()->QueryInterface(riid, ppv);
      case kResult: return ks::MakeComObject<FakeResult>()->QueryInterface(riid, ppv);
      case kUnavailable: return CLASS_E_CLASSNOTAVAILABLE;
      default: {
        auto importer = ks::MakeComObject<FakeLegacyImporter>();
        // kAccepting and kRefusing both arrive at this default branch, and anything other than
        // kAccepting refuses.
        importer->accepts = kind_ == kAccepting;
        return importer->QueryInterface(riid, ppv);
      }
    }
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  Kind kind_;
};

struct Fake {
  const char16_t* name;
  const char16_t* clsid;
  const char* known;  // the importer's children in the known list
  // When empty, no class object is registered for the identifier, so the importer is installed but
  // cannot be created.
  std::optional<FakeFactory::Kind> served;
  bool installed = true;
};

// The tests refer to these rows by position, for example 7 for REF and 9 for NIN, so new rows
// belong at the end. .DAT and .TWO are each claimed by two importers: the .DAT pair carries
// BINSNAP data to tell files apart, the .TWO pair has nothing of the kind and stays undecided.
const Fake kFakes[] = {
    {u"DWG", u"{00000000-0000-0000-0000-0000000000A1}", "<EXT>.DWG</EXT>", FakeFactory::kAccepting},
    {u"PRT", u"{00000000-0000-0000-0000-0000000000B2}", "<EXT>.PRT</EXT>", FakeFactory::kAccepting},
    {u"TIF", u"{00000000-0000-0000-0000-0000000000C3}", "<EXT>.TIF</EXT>", FakeFactory::kAccepting},
    {u"DATA", u"{00000000-0000-0000-0000-0000000000D4}",
     "<EXT>.DAT</EXT><BINSNAP UID='a'>01000100000000000000040004" "41414141</BINSNAP>", FakeFactory::kAccepting},
    {u"DATB", u"{00000000-0000-0000-0000-0000000000E5}",
     "<EXT>.DAT</EXT><BINSNAP UID='b'>01000100000000000000040004" "42424242</BINSNAP>", FakeFactory::kAccepting},
    {u"TWOA", u"{00000000-0000-0000-0000-0000000000F6}", "<EXT>.TWO</EXT>", FakeFactory::kAccepting},
    {u"TWOB", u"{00000000-0000-0000-0000-0000000000F7}", "<EXT>.TWO</EXT>", FakeFactory::kAccepting},
    {u"REF", u"{00000000-0000-0000-0000-0000000000A8}", "<EXT>.REF</EXT>", FakeFactory::kRefusing},
    {u"NOC", u"{00000000-0000-0000-0000-0000000000A9}", "<EXT>.NOC</EXT>", std::nullopt},
    {u"NIN", u"{00000000-0000-0000-0000-0000000000AA}", "<EXT>.NIN</EXT>", FakeFactory::kAccepting, false},
    {u"SDK", u"{00000000-0000-0000-0000-0000000000AB}", "<EXT>.SDK</EXT>", FakeFactory::kSdk},
};

class SelectionTest : public TarnelTest {
 protected:
  void SetUp() override {
    TarnelTest::SetUp();
    // The known list gives QVM two extensions, while the registration below installs it with .QVM
    // only. A .qwd file can thus be matched through the known list alone.
    std::string known =
        "<IMPORTER ID='25' NAME='QVM' CLSID='{E5B0AE01-DB6F-4E8F-9644-6412EDED4057}'><EXT>.QVM</EXT><EXT>.QWD</EXT>"
        "</IMPORTER>";
    for (const Fake& f : kFakes)
      known += "<IMPORTER NAME='" + ks::ToUtf8(f.name) + "' CLSID='" + ks::ToUtf8(f.clsid) + "'>" + f.known +
               "</IMPORTER>";
    WriteKnownList(known);
    Register(u"QVM", kQvmClsid, u".QVM");  // as the native importer registers itself
    for (const Fake& f : kFakes) {
      // Installed without extensions, so a match by extension has to come from the known list; the
      // installed catalogue then only confirms that the importer is present.
      if (f.installed) Register(f.name, f.clsid, u"");
      if (f.served) Serve(f.clsid, *f.served);
    }
    // Has to stay the last class served here, because StopServing revokes the most recent
    // registration.
    Serve(ks::FormatGuid(CLSID_KS_ImporterResult).c_str(), FakeFactory::kResult);
    // The content of these files is irrelevant to the fakes, which never open them. Names used by
    // the tests but not listed, such as missing.dwg and model.xml, do not exist on disk.
    for (const char* name : {"drawing.dwg", "scan.tif", "part.prt.7", "notes", "none.xyz", "x.two", "r.ref",
                             "n.noc", "u.nin", "s.sdk", "photo.JPG"})
      WriteText(folder + "/" + name, "content");
    // The three .dat files differ in their first bytes, because with two importers for the
    // extension the content has to decide.
    WriteText(folder + "/a.dat", "AAAA file of importer A");
    WriteText(folder + "/b.dat", "BBBB file of importer B");
    WriteText(folder + "/c.dat", "CCCC file of nobody");
  }
  void TearDown() override {
    // Class registrations belong to the process, not to the fixture, so any left here would still
    // answer in later tests. They are revoked before the base class takes down its part.
    for (DWORD cookie : cookies_) CoRevokeClassObject(cookie);
    TarnelTest::TearDown();
  }
  void Serve(const char16_t* clsidText, FakeFactory::Kind kind) {
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromString(clsidText, &clsid), S_OK);
    auto factory = ks::MakeComObject<FakeFactory>(kind);
    DWORD cookie = 0;
    // REGCLS_MULTIPLEUSE lets one registration serve repeated creations. COM keeps its own
    // reference to the factory, so the local pointer may go; the cookie is then the only means to
    // revoke it.
    ASSERT_EQ(CoRegisterClassObject(clsid, factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie), S_OK);
    cookies_.push_back(cookie);
  }
  // Ignores its argument and revokes whatever was served last, so it must be called before
  // anything else is served. Removing the cookie keeps TearDown from revoking it again.
  void StopServing(const char16_t* clsidText) {
    // The result class is served last.
    (void)clsidText;
    CoRevokeClassObject(cookies_.back());
    cookies_.pop_back();
  }
  std::u16string Path(const char* name) const { return ks::ToUtf16(folder + "/" + name); }
  std::u16string QuotedPath(const char* name) const { return ks::ToUtf16("\"" + folder + "/" + name + "\""); }

  struct Outcome {
    HRESULT hr;
    std::u16string clsid;  // "-" for a null string
    INT error;             // 0: none recorded
  };
  // Runs one selection and collects its result code, class identifier and recorded error. Fetching
  // the errors here empties the record, so no case sees those of the one before; a single
  // selection may record one at most.
  Outcome Select(bool byPath, const std::u16string& file) {
    ks::Bstr clsid;
    const HRESULT hr = byPath ? Manager()->GetImporterCLSIDFromFilePath(ks::Bstr(file), clsid.Out())
                              : Manager()->GetImporterCLSIDFromFileName(ks::Bstr(file), clsid.Out());
    auto errors = TakeErrors();
    EXPECT_LE(errors.size(), 1u);
    return {hr, clsid.IsNull() ? u"-" : clsid.Str(), errors.empty() ? 0 : errors[0].code};
  }

 private:
  std::vector<DWORD> cookies_;
};

// Codes such as 0xC0050008 are larger than the biggest INT, 2147483647, so they become negative.
// The explicit cast is needed because braced initialisation does not allow such a narrowing.
constexpr INT Code(uint32_t code) { return static_cast<INT>(code); }

// By path, the result code tells the outcomes apart: 16 when no importer matches, -2 when two do,
// 64 when there is no file to examine, 8 for a refusal, 2 when the importer cannot be created and
// 32 when it is not installed. For 8, 2 and 32 the class identifier is still filled in and names
// the importer concerned.
TEST_F(SelectionTest, OutcomesOfBothMembers) {
  // missing.dwg succeeds and missing.dat does not: one importer claims .dwg, but choosing between
  // the two for .dat needs the file's content. A quoted path is understood by the path member
  // only; the name member returns S_OK for it with a null string, so just the recorded error shows
  // the failure.
  struct Case {
    bool byPath;
    std::u16string file;
    HRESULT hr;
    std::u16string clsid;
    INT error;
  } cases[] = {
      {true, Path("drawing.dwg"), S_OK, kFakes[0].clsid, 0},
      {false, Path("drawing.dwg"), S_OK, kFakes[0].clsid, 0},
      {true, Path("missing.dwg"), S_OK, kFakes[0].clsid, 0},  // a missing file is accepted unasked
      {true, Path("scan.tif"), S_OK, kFakes[2].clsid, 0},
      {true, Path("part.prt.7"), S_OK, kFakes[1].clsid, 0},
      {true, QuotedPath("drawing.dwg"), S_OK, kFakes[0].clsid, 0},
      {false, QuotedPath("drawing.dwg"), S_OK, u"-", Code(0xC0050008)},
      {true, Path("photo.JPG"), S_OK, u"-", 0},
      {false, Path("photo.JPG"), S_OK, u"-", 0},
      {true, Path("model.xml"), S_OK, u"-", 0},
      {false, Path("model.xml"), S_OK, u"-", 0},
      {true, Path("notes"), 16, u"-", Code(0xC0050008)},
      {true, Path("none.xyz"), 16, u"-", Code(0xC0050008)},
      {true, Path("x.two"), -2, u"-", Code(0xC0050001)},
      {true, Path("missing.dat"), 64, u"-", Code(0xC0050009)},
      {true, Path("a.dat"), S_OK, kFakes[3].clsid, 0},
      {true, Path("b.dat"), S_OK, kFakes[4].clsid, 0},
      {true, Path("c.dat"), 16, u"-", Code(0xC0050008)},
      {true, Path("r.ref"), 8, kFakes[7].clsid, Code(0xC0050006)},
      {true, Path("n.noc"), 2, kFakes[8].clsid, Code(0xC0050004)},
      {true, Path("u.nin"), 32, kFakes[9].clsid, Code(0xC0050007)},
      {true, Path("s.sdk"), S_OK, kFakes[10].clsid, 0},
      {true, u"", 64, u"-", Code(0xC0050009)},
  };
  for (const Case& c : cases) {
    const Outcome o = Select(c.byPath, c.file);
    EXPECT_EQ(o.hr, c.hr) << ks::ToUtf8(c.file) << (c.byPath ? " path" : " name");
    EXPECT_EQ(o.clsid, c.clsid) << ks::ToUtf8(c.file);
    EXPECT_EQ(o.error, c.error) << ks::ToUtf8(c.file);
  }
}

// Outcome 8 is returned by Invoke itself while the class identifier arrives in the result. A
// caller must therefore look at both, even when the code is not S_OK.
TEST_F(SelectionTest, LateBoundSelectionReturnsTheOutcomeAndTheClsid) {
  ks::ComPtr<IDispatch> dispatch;
  ASSERT_EQ(Manager()->QueryInterface(IID_IDispatch, dispatch.PutVoid()), S_OK);
  struct Case {
    DISPID member;
    const char* file;
    HRESULT outcome;
    const char16_t* clsid;
  } cases[] = {
      {4, "r.ref", 8, kFakes[7].clsid},
      {4, "drawing.dwg", S_OK, kFakes[0].clsid},
      {1, "drawing.dwg", S_OK, kFakes[0].clsid},
  };
  for (const Case& c : cases) {
    ks::Variant arg(ks::Bstr(Path(c.file)));
    DISPPARAMS params{&arg, nullptr, 1, 0};
    ks::Variant result;
    EXPECT_EQ(dispatch->Invoke(c.member, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr), c.outcome)
        << c.file;
    ASSERT_EQ(result.vt, VT_BSTR) << c.file;
    EXPECT_EQ(ks::BstrView(result.bstrVal), c.clsid) << c.file;
  }
}

TEST_F(SelectionTest, UserAssociationWinsOverTheCatalogues) {
  // Points .dwg at the PRT importer, which the known list ties to .PRT only, so the user's
  // association is the one source for this choice.
  ASSERT_EQ(Manager()->CLSIDUserAssocExtAdd(ks::Bstr(u".dwg"), ks::Bstr(kFakes[1].clsid)), S_FALSE);
  Outcome o = Select(true, Path("drawing.dwg"));
  EXPECT_EQ(o.hr, S_OK);
  EXPECT_EQ(o.clsid, kFakes[1].clsid);
  // The second call replaces the first association. Its importer is not installed, and the
  // selection reports that with 32 instead of falling back to the DWG importer, which would accept
  // the file.
  ASSERT_EQ(Manager()->CLSIDUserAssocExtAdd(ks::Bstr(u".dwg"), ks::Bstr(kFakes[9].clsid)), S_FALSE);
  o = Select(true, Path("drawing.dwg"));
  EXPECT_EQ(o.hr, 32);
  EXPECT_EQ(o.clsid, kFakes[9].clsid);
  EXPECT_EQ(o.error, Code(0xC0050007));
}

TEST_F(SelectionTest, TheNativeImporterIsChosenForItsFiles) {
  WriteText(folder + "/m.qvm", "QVM01102");
  WriteText(folder + "/m.qwd", "QWD");
  // The .qvm extension is in the installed catalogue, so both members find the importer for it.
  for (bool byPath : {true, false}) {
    const Outcome o = Select(byPath, Path("m.qvm"));
    EXPECT_EQ(o.hr, S_OK);
    EXPECT_EQ(o.clsid, kQvmClsid);
  }
  const Outcome qwd = Select(true, Path("m.qwd"));  // through the known list
  EXPECT_EQ(qwd.hr, S_OK);
  EXPECT_EQ(qwd.clsid, kQvmClsid);
  EXPECT_EQ(qwd.error, 0);
}

TEST_F(SelectionTest, AnSdkImporterWithoutResultObjectsIsRefused) {
  // The importer itself can still be created; only the result object it reports through is taken
  // away. The replacement served next is added to the cookies and revoked in TearDown like the
  // others.
  StopServing(u"result");
  // The build registry holds the real result class: hide it as well.
  Serve(ks::FormatGuid(CLSID_KS_ImporterResult).c_str(), FakeFactory::kUnavailable);
  const Outcome o = Select(true, Path("s.sdk"));
  // The same outcome as for an importer that refuses the file: without a result object there is no
  // acceptance to read, and the class identifier still names the importer.
  EXPECT_EQ(o.hr, 8);
  EXPECT_EQ(o.clsid, kFakes[10].clsid);
}

TEST_F(SelectionTest, ErrorsAccumulateUntilFetchedOnce) {
  ks::Bstr clsid;
  // Calls the member directly, because Select fetches the errors after every selection and nothing
  // could accumulate.
  EXPECT_EQ(Manager()->GetImporterCLSIDFromFilePath(ks::Bstr(Path("none.xyz")), clsid.Out()), 16);
  EXPECT_EQ(Manager()->GetImporterCLSIDFromFilePath(ks::Bstr(Path("x.two")), clsid.Out()), -2);
  auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 2u);
  // The errors come back oldest first: none.xyz had no importer, x.two had two.
  EXPECT_EQ(errors[0].title, u"Unknown File Format");
  EXPECT_EQ(errors[1].title, u"Unknown Error While Selecting Importer");
  // The fetch above emptied the record, so the same error is never delivered twice.
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
