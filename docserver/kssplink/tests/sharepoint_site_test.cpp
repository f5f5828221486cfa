// The site, its library and document against the test service: Init's
// translation and refusals, the objects it makes, check-out and check-in
// with the site's events, the error texts, and writing the workspace's
// package back with and without a save.
#include "docserver/kssplink/tests/kssplink_fixture.h"

namespace {

using kssplink_test::LinkTest;
using kssplink_test::TestWorkspace;

// The library identifier the service is started with. The service also names the folder in its
// store after it, which Stored relies on.
constexpr char kLibrary[] = "{6A3C0E1F-0000-4000-8000-0000000000AA}";

// Drives one site through its public and its private interface, with a sink on its events and,
// once OpenDocument ran, a workspace and the current document. The tests can call MakeSite or
// OpenDocument again for a further case.
class SharePointSiteTest : public LinkTest {
 protected:
  void TearDown() override {
    if (sink) sink->Disconnect();
  }
  // Makes a site that is not yet initialised. The sink of an earlier site is let go first, so the
  // events recorded belong to the new one.
  void MakeSite() {
    if (sink) sink->Disconnect();
    site = Make<IKSSharePointSite>(kKSSharePointSiteVersionIndependentProgId);
    ASSERT_TRUE(site);
    priv = site.As<IKSSharePointSitePrivate>();
    ASSERT_TRUE(priv);
    sink = ks::MakeComObject<ks::testing::RecordingSink>(DIID__IKSSharePointSiteEvents);
    ASSERT_EQ(sink->Connect(site.Get()), S_OK);
  }
  std::string Page(const std::string& name = "a.3D") const { return url + "/sites/eng/Shared Documents/" + name; }
  // Both flags start true, so a refusal has to be written by the method to be seen. Initialized
  // must agree with what Init answered, on failure as well as success.
  bool Init(const std::string& page) {
    VARIANT_BOOL ok = VARIANT_TRUE;
    EXPECT_EQ(priv->Init(ks::Bstr(ks::ToUtf16(page)).Get(), &ok), S_OK);
    VARIANT_BOOL initialized = VARIANT_TRUE;
    EXPECT_EQ(site->get_Initialized(&initialized), S_OK);
    EXPECT_EQ(initialized, ok);
    return ok == VARIANT_TRUE;
  }
  // Takes any call that fills a BSTR, so one helper serves the getters of the site, the library
  // and the document; the call must answer S_OK.
  template <class Get>
  std::u16string Text(Get get) {
    ks::Bstr out;
    EXPECT_EQ(get(out.Out()), S_OK);
    return out.Str();
  }
  // Starts the service for /sites/eng, initialises the site on a.3D with a
  // test workspace whose package is `package`.
  void OpenDocument(std::vector<std::string> options = {}, const std::string& package = "package bytes") {
    // The test's own options come first and the site and library are added for it, so a test names
    // just what differs.
    options.insert(options.end(), {"--site", "/sites/eng", "--library", kLibrary});
    Start(options);
    MakeSite();
    workspace = ks::MakeComObject<TestWorkspace>();
    // The package is a real file, since a send without a save reads it from the path in FullName.
    workspace->fullName = ks::ToUtf16(WriteFile("package.3D", package));
    ASSERT_EQ(priv->SetWorkspace(workspace.Get()), S_OK);
    ASSERT_TRUE(Init(Page()));
    ks::ComPtr<IDispatch> current;
    ASSERT_EQ(site->GetCurrentDocument(current.Put()), S_OK);
    ASSERT_TRUE(current);
    doc = current.As<IKSSharePointDoc>();
    ASSERT_TRUE(doc);
  }
  // For the operations without a flag. A refused operation still answers S_OK, and its outcome is
  // the value returned here.
  bool Do(HRESULT (STDMETHODCALLTYPE IKSSharePointDoc::*op)(VARIANT_BOOL*)) {
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ((doc.Get()->*op)(&ok), S_OK);
    return ok == VARIANT_TRUE;
  }
  // For Update2 and CheckIn2, which take a flag first. The signature of the member passed picks
  // between the two overloads.
  bool Do(HRESULT (STDMETHODCALLTYPE IKSSharePointDoc::*op)(VARIANT_BOOL, VARIANT_BOOL*), bool save) {
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ((doc.Get()->*op)(ks::ToVariantBool(save), &ok), S_OK);
    return ok == VARIANT_TRUE;
  }
  CheckOutStatus Status() {
    CheckOutStatus s{};
    EXPECT_EQ(doc->get_CheckOutStatus(&s), S_OK);
    return s;
  }
  // Reading the text also resets it to "No Error", so a test that needs it twice has to keep it.
  std::u16string DocError() { return Text([&](BSTR* o) { return doc->GetLastError(o); }); }
  std::string Stored() const { return LinkTest::Stored(std::string(kLibrary) + "/a.3D"); }
  // The site's events as "id:value".
  std::vector<std::string> SiteEvents() const {
    // An argument that is not a boolean is taken as a double and cut to its whole part, so 49.99
    // would read as 49.
    std::vector<std::string> out;
    for (const auto& e : sink->events)
      out.push_back(std::to_string(e.id) + ":" +
                    (e.args.at(0).vt == VT_BOOL ? (e.args[0].boolVal ? "true" : "false")
                                                : std::to_string(static_cast<int>(e.args[0].dblVal))));
    return out;
  }

  // The members are released in reverse order, the document first and the site last, and all of
  // them before the base closes its apartment.
  ks::ComPtr<IKSSharePointSite> site;
  ks::ComPtr<IKSSharePointSitePrivate> priv;
  ks::ComPtr<ks::testing::RecordingSink> sink;
  ks::ComPtr<TestWorkspace> workspace;
  ks::ComPtr<IKSSharePointDoc> doc;
};

// The document's and library's own tests, on the same footing.
using SharePointDocTest = SharePointSiteTest;

TEST_F(SharePointSiteTest, InitFindsTheSiteTheLibraryAndTheDocument) {
  OpenDocument();
  EXPECT_EQ(Text([&](BSTR* o) { return site->get_ServerURL(o); }), ks::ToUtf16(url + "/sites/eng"));
  EXPECT_EQ(Text([&](BSTR* o) { return site->get_Path(o); }), u"/sites/eng");
  // The path "/sites/eng" turns into "\sites\eng" and loses its last element. The library below
  // answers with this same name.
  EXPECT_EQ(Text([&](BSTR* o) { return site->get_Name(o); }), u"\\sites");
  EXPECT_EQ(Text([&](BSTR* o) { return site->GetLastError(o); }), u"");
  EXPECT_EQ(Text([&](BSTR* o) { return doc->get_Name(o); }), u"a.3D");
  EXPECT_EQ(Text([&](BSTR* o) { return doc->get_DocumentLibrary(o); }), ks::ToUtf16(kLibrary));
  // Nothing has asked about the check-out yet; Init leaves the status at none.
  EXPECT_EQ(Status(), CheckOutNone);
  EXPECT_EQ(DocError(), u"No Error");

  ks::ComPtr<IDispatch> current;
  ASSERT_EQ(site->GetCurrentLibrary(current.Put()), S_OK);
  ks::ComPtr<IKSSharePointDocumentLibrary> library = current.As<IKSSharePointDocumentLibrary>();
  ASSERT_TRUE(library);
  EXPECT_EQ(Text([&](BSTR* o) { return library->get_Name(o); }), u"\\sites");
  ks::ComPtr<IDispatch> back;
  ASSERT_EQ(library->GetSite(back.Put()), S_OK);
  // The library gives back the very object the test holds, not a second one for the same address.
  EXPECT_EQ(back.As<IKSSharePointSite>(), site);
  ks::ComPtr<IKSSharePointDocumentLibraryPrivate> libraryPrivate = library.As<IKSSharePointDocumentLibraryPrivate>();
  EXPECT_EQ(Text([&](BSTR* o) { return libraryPrivate->GetID(o); }), ks::ToUtf16(kLibrary));
  // The service was asked at the site's own address, in the upper-case path.
  EXPECT_EQ(Requests(), (std::vector<std::string>{"WebUrlFromPageUrl", "GetFileInfo"}));
  EXPECT_NE(ks::testing::FileBytes((log / "0002-GetFileInfo.xml").string()).find("Shared Documents/a.3D"),
            std::string::npos);

  // Naming another document replaces the current one; `doc` still refers to a.3D, so the new one
  // is fetched from the site.
  VARIANT_BOOL set = VARIANT_TRUE;
  ASSERT_EQ(site->SetCurrentDocument(ks::Bstr(u"b.3D").Get(), &set), S_OK);
  EXPECT_EQ(set, VARIANT_TRUE);
  ASSERT_EQ(site->GetCurrentDocument(current.Put()), S_OK);
  EXPECT_EQ(Text([&](BSTR* o) { return current.As<IKSSharePointDoc>()->get_Name(o); }), u"b.3D");
}

TEST_F(SharePointSiteTest, InitRefusesWhatItCannotTranslate) {
  // The part before the letters is 29 characters long, so 2055 letters make 2084, one more than
  // the longest address taken.
  const std::string longPage = "http://127.0.0.1:1/sites/eng/" + std::string(2084 - 29, 'a');
  ASSERT_EQ(longPage.size(), 2084u);
  struct Case {
    std::vector<std::string> options;
    std::string page;  // "" for the default page
    std::u16string error;
  } cases[] = {
      {{"--site", "/sites/eng"}, "/elsewhere/a.3D", u"- Error translating page url"},
      {{"--webs-answer", "http://elsewhere.example:80/sites/eng"}, "", u"- Error translating page url"},
      {{"--webs-answer", "https://127.0.0.1/sites/eng"}, "", u"- Error translating page url"},
      {{"--site", "/sites/eng"}, longPage, u"- The page url is longer than 2083 characters"},
      {{"--site", "/sites/eng", "--fail", "GetFileInfo:1,2"}, "", u"File is not a document library file."},
  };
  for (const Case& c : cases) {
    Start(c.options);
    MakeSite();
    // A page that begins with "/" is put behind the service's root, an empty one means the default
    // page, and any other is used whole.
    const std::string page = c.page.empty() ? Page() : c.page.front() == '/' ? url + c.page : c.page;
    EXPECT_FALSE(Init(page)) << page;
    // The texts add up; a second failure appends its own.
    EXPECT_FALSE(Init(page));
    EXPECT_EQ(Text([&](BSTR* o) { return site->GetLastError(o); }), c.error + c.error) << page;
    // Without a successful Init there is no current document, and asking for one is not an error:
    // the answer is S_OK with null.
    ks::ComPtr<IDispatch> none;
    EXPECT_EQ(site->GetCurrentDocument(none.Put()), S_OK);
    EXPECT_FALSE(none);
  }
}

TEST_F(SharePointDocTest, CheckOutAndIsCheckedOutByTheCallerAndByAnother) {
  // The service starts with b.3D held by bob and a.3D free, so one run covers both the caller's
  // own check-out and another's.
  OpenDocument({"--checked-out", "b.3D=bob"});
  EXPECT_FALSE(Do(&IKSSharePointDoc::IsCheckedOut));
  EXPECT_EQ(Status(), CheckOutNone);
  EXPECT_TRUE(Do(&IKSSharePointDoc::CheckOut));
  EXPECT_EQ(Status(), CheckOutSelf);
  EXPECT_TRUE(Do(&IKSSharePointDoc::IsCheckedOut));
  EXPECT_EQ(Status(), CheckOutSelf);
  // The user is named when somebody else holds the document; for the caller's own check-out the
  // text is empty.
  EXPECT_EQ(Text([&](BSTR* o) { return doc->CheckOutUser(o); }), u"");

  VARIANT_BOOL set = VARIANT_FALSE;
  ASSERT_EQ(site->SetCurrentDocument(ks::Bstr(u"b.3D").Get(), &set), S_OK);
  ks::ComPtr<IDispatch> current;
  ASSERT_EQ(site->GetCurrentDocument(current.Put()), S_OK);
  // From here the helpers work on b.3D, because they all go through `doc`.
  doc = current.As<IKSSharePointDoc>();
  EXPECT_TRUE(Do(&IKSSharePointDoc::IsCheckedOut));
  EXPECT_EQ(Status(), CheckOutOther);
  EXPECT_EQ(Text([&](BSTR* o) { return doc->CheckOutUser(o); }), u"bob");
  EXPECT_FALSE(Do(&IKSSharePointDoc::CheckOut));
  EXPECT_EQ(DocError(), u"SharePoint Check Out error: The file b.3D is checked out by bob");
  // The read just before cleared the text.
  EXPECT_EQ(DocError(), u"No Error");
  // The two events come from the two CheckOut calls, one granted and one refused. Asking
  // IsCheckedOut fires nothing.
  EXPECT_EQ(SiteEvents(), (std::vector<std::string>{"2:true", "2:false"}));
  EXPECT_EQ(doc->CheckOutUser(nullptr), E_INVALIDARG);
}

TEST_F(SharePointDocTest, Update2SendsTheSavedCopyOrThePackageOnDisk) {
  OpenDocument({}, kssplink_test::Pattern(20000));
  // The text the workspace saves differs from the package on disk, so the stored bytes show which
  // of the two was sent.
  workspace->saved = kssplink_test::Pattern(9000) + "as saved";
  EXPECT_TRUE(Do(&IKSSharePointDoc::Update2, true));
  EXPECT_EQ(Stored(), workspace->saved);
  ASSERT_EQ(workspace->savedTo.size(), 1u);
  const std::string copy = workspace->savedTo[0];
  EXPECT_EQ(std::filesystem::path(copy).filename().string().substr(0, 3), "Orv");
  EXPECT_EQ(std::filesystem::path(copy).extension(), ".3D");
  EXPECT_FALSE(std::filesystem::exists(copy)) << "the temporary copy stays behind";

  EXPECT_TRUE(Do(&IKSSharePointDoc::Update2, false));
  EXPECT_EQ(Stored(), kssplink_test::Pattern(20000));
  // Still one save: with the flag false the workspace is not asked to save, and the package goes
  // from its own path.
  EXPECT_EQ(workspace->savedTo.size(), 1u);
  // An update sends its chunks without telling the site; the upload events belong to a check-in.
  EXPECT_TRUE(SiteEvents().empty());

  // Update takes no flag and saves first, which is why a workspace that refuses to save makes it
  // fail.
  workspace->refuseSave = true;
  EXPECT_FALSE(Do(&IKSSharePointDoc::Update));
  EXPECT_EQ(DocError(), u"Cannot save the file to the temporary directory");
}

TEST_F(SharePointDocTest, UpdateFailuresLeaveTheirTexts) {
  struct Case {
    // The second TransferData exists because 9000 bytes need two chunks. An empty package is
    // refused here, while the upload extension sends an empty file as it is.
    std::vector<std::string> options;
    std::string package;  // "-": no package on disk
    std::u16string error;
  } cases[] = {
      {{"--fail", "InitializeFileTransfer:1"}, "x", u"Upload to SharePoint initialization failed"},
      {{"--fail", "TransferData:2"}, kssplink_test::Pattern(9000), u"Uploading data to SharePoint failed"},
      {{"--fail", "FinishFileTransfer:1"}, "x", u"Updating the file content in the document library failed"},
      {{}, "", u"File size is ZERO"},
      {{}, "-", u"Cannot save file on temporary directory"},
  };
  for (const Case& c : cases) {
    OpenDocument(c.options, c.package);
    // The file can be removed only after OpenDocument, which writes it in each case.
    if (c.package == "-") std::filesystem::remove(ks::ToUtf8(workspace->fullName));
    EXPECT_FALSE(Do(&IKSSharePointDoc::Update2, false)) << ks::ToUtf8(c.error);
    EXPECT_EQ(DocError(), c.error);
  }
}

TEST_F(SharePointDocTest, CheckIn2SendsThePackageTellingTheSiteThenChecksIn) {
  // 16383 bytes make chunks of 8191, 8191 and 1. The first two end at 49.99 and 99.99 percent,
  // heard as 49 and 99, and the single last byte brings 100.
  OpenDocument({}, kssplink_test::Pattern(8191 * 2 + 1));
  // The check-out is needed: a check-in of a document that is not held is refused, as the end of
  // this test shows.
  EXPECT_TRUE(Do(&IKSSharePointDoc::CheckOut));
  EXPECT_TRUE(Do(&IKSSharePointDoc::CheckIn2, true));
  // The workspace's `saved` text is empty here, so the stored bytes prove that the package at
  // FullName was sent.
  EXPECT_EQ(Stored(), kssplink_test::Pattern(8191 * 2 + 1));
  EXPECT_EQ(Status(), CheckOutNone);
  EXPECT_EQ(SiteEvents(), (std::vector<std::string>{"2:true", "3:49", "3:99", "3:100", "1:true"}));
  // Checking in what is not held is refused.
  sink->events.clear();
  // With the flag false nothing is sent, so no upload event comes before the refusal.
  EXPECT_FALSE(Do(&IKSSharePointDoc::CheckIn2, false));
  EXPECT_EQ(DocError(), u"Checking In the file content in the document library failed");
  EXPECT_EQ(SiteEvents(), (std::vector<std::string>{"1:false"}));
}

// The one chunk arrives, which gives 100, and then the finish is refused. The last request shows
// that the check-in is not asked for after a failed send, though the site still hears that it
// failed.
TEST_F(SharePointDocTest, ASendThatFailsTellsTheSiteTheCheckInFailed) {
  OpenDocument({"--fail", "FinishFileTransfer:1"});
  EXPECT_FALSE(Do(&IKSSharePointDoc::CheckIn));
  EXPECT_EQ(DocError(), u"Updating the file content in the document library failed");
  EXPECT_EQ(SiteEvents(), (std::vector<std::string>{"3:100", "1:false"}));
  EXPECT_EQ(Requests().back(), "FinishFileTransfer");
}

TEST_F(SharePointDocTest, TheObjectsSettersWaitForTheirSite) {
  auto library = Make<IKSSharePointDocumentLibraryPrivate>(kKSSharePointLibraryVersionIndependentProgId);
  auto document = Make<IKSSharePointDocPrivate>(kKSSharePointDocVersionIndependentProgId);
  VARIANT_BOOL ok = VARIANT_TRUE;
  // Without a site the setters refuse with E_PENDING, and the result is written as false over the
  // true it began with.
  EXPECT_EQ(library->SetName(ks::Bstr(u"L").Get(), &ok), E_PENDING);
  EXPECT_EQ(ok, VARIANT_FALSE);
  EXPECT_EQ(library->SetID(ks::Bstr(u"{id}").Get()), E_PENDING);
  EXPECT_EQ(document->SetName(ks::Bstr(u"a.3D").Get(), &ok), E_PENDING);
  // A library given a site makes documents that keep its identifier.
  MakeSite();
  // An uninitialised site is enough for the setters; no service runs in this test.
  ASSERT_EQ(library->SetSite(site.Get()), S_OK);
  EXPECT_EQ(library->SetName(ks::Bstr(u"L").Get(), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE);
  EXPECT_EQ(library->SetID(ks::Bstr(u"{id}").Get()), S_OK);
  ks::ComPtr<IDispatch> made;
  ASSERT_EQ(library.As<IKSSharePointDocumentLibrary>()->GetDocument(ks::Bstr(u"c.3D").Get(), made.Put()), S_OK);
  ASSERT_TRUE(made);
  // The document is fetched by name and answers with the identifier its library was given.
  EXPECT_EQ(Text([&](BSTR* o) { return made.As<IKSSharePointDoc>()->get_DocumentLibrary(o); }), u"{id}");
  // The site may go first: its library answers no site, and nothing leaks.
  sink->Disconnect();
  // The sink, the private interface and the site pointer are the test's references to the site.
  // With them gone the site must end even though the library and the document it made are still
  // alive, because they hold it weakly.
  sink = nullptr;
  priv = nullptr;
  site = nullptr;
  ks::ComPtr<IDispatch> gone;
  EXPECT_EQ(library.As<IKSSharePointDocumentLibrary>()->GetSite(gone.Put()), S_OK);
  EXPECT_FALSE(gone);
}

// The objects are made without a service, since looking up names and reading fresh values needs
// none. Methods of the private interfaces, such as Init and SetName, are unknown to late-bound
// callers, and so is put_Name on a document.
TEST_F(SharePointSiteTest, EachClassAnswersItsNames) {
  MakeSite();
  auto library = Make<IDispatch>(kKSSharePointLibraryVersionIndependentProgId);
  auto document = Make<IDispatch>(kKSSharePointDocVersionIndependentProgId);
  struct Case {
    IDispatch* object;
    const char16_t* name;
    DISPID id;
  } cases[] = {
      {site.Get(), u"serverurl", 1},        {site.Get(), u"get_Path", 2},        {site.Get(), u"Name", 3},
      {site.Get(), u"GetLastError", 100},   {site.Get(), u"GetCurrentDocument", 110},
      {site.Get(), u"GetCurrentLibrary", 111}, {site.Get(), u"SetCurrentDocument", 120},
      {site.Get(), u"SetCurrentLibrary", 121}, {site.Get(), u"GET_INITIALIZED", 200},
      {site.Get(), u"Init", DISPID_UNKNOWN},
      {library.Get(), u"Name", 1},          {library.Get(), u"get_Name", 1},     {library.Get(), u"GetDocument", 100},
      {library.Get(), u"getsite", 101},     {library.Get(), u"SetName", DISPID_UNKNOWN},
      {document.Get(), u"Name", 1},         {document.Get(), u"get_DocumentLibrary", 2},
      {document.Get(), u"CheckIn", 103},    {document.Get(), u"CheckOut", 104},  {document.Get(), u"GetLastError", 105},
      {document.Get(), u"Update", 106},     {document.Get(), u"IsCheckedOut", 107},
      {document.Get(), u"CheckOutUser", 108}, {document.Get(), u"get_CheckOutStatus", 200},
      {document.Get(), u"Update2", 201},    {document.Get(), u"checkin2", 300},
      {document.Get(), u"put_Name", DISPID_UNKNOWN},
  };
  for (const Case& c : cases) EXPECT_EQ(kssplink_test::DispIdOf(c.object, c.name), c.id) << ks::ToUtf8(c.name);

  ks::Variant result;
  EXPECT_EQ(kssplink_test::Call(document.Get(), 105, DISPATCH_METHOD, {}, &result), S_OK);
  EXPECT_EQ(result.vt, VT_BSTR);
  EXPECT_EQ(ks::BstrView(result.bstrVal), u"No Error");
  ks::Variant status;
  EXPECT_EQ(kssplink_test::Call(document.Get(), 200, DISPATCH_PROPERTYGET, {}, &status), S_OK);
  EXPECT_EQ(status.lVal, CheckOutNone);
  ks::Variant none;
  // Update2 needs its flag, so a call with no arguments is refused by count; an object in place of
  // a document name is refused by type.
  EXPECT_EQ(kssplink_test::Call(document.Get(), 201, DISPATCH_METHOD, {}, &none), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(kssplink_test::Call(site.Get(), 120, DISPATCH_METHOD,
                                {ks::Variant(static_cast<IUnknown*>(site.Get()))}, &none),
            DISP_E_TYPEMISMATCH);
  // Before Init there is no current library, and a late-bound caller gets an object value that is
  // null, with S_OK.
  ks::Variant noLibrary;
  EXPECT_EQ(kssplink_test::Call(site.Get(), 111, DISPATCH_METHOD, {}, &noLibrary), S_OK);
  EXPECT_EQ(noLibrary.vt, VT_DISPATCH);
  EXPECT_EQ(noLibrary.pdispVal, nullptr);
}

}  // namespace
