// The upload and publish extensions against the test service: the server
// values, the event orders of both loops with their retries, refusals and
// cancels, the files as stored, and late binding.
#include "docserver/kssplink/tests/kssplink_fixture.h"

namespace {

using kssplink_test::LinkTest;
using Events = std::vector<std::pair<int, int>>;  // status, percent

class SharePointExtensionsTest : public LinkTest {
 protected:
  // The sink is disconnected here, while the apartment held by the base fixture is still open.
  void TearDown() override {
    if (sink) sink->Disconnect();
  }
  // Hides the base's Make, which is why the call below names LinkTest. A second call disconnects
  // the old sink first, so a test that loops over cases hears the events of the current object
  // alone.
  void Make(const std::u16string& server, const std::u16string& publisher = u"pub") {
    if (sink) sink->Disconnect();
    ext = LinkTest::Make<IKSSharePointOnyxExtensions>(kKSSharePointOnyxExtensionsVersionIndependentProgId);
    ASSERT_TRUE(ext);
    ASSERT_EQ(ext->put_SharePointServer(ks::Bstr(server).Get()), S_OK);
    ASSERT_EQ(ext->put_PublisherServer(ks::Bstr(publisher).Get()), S_OK);
    sink = ks::MakeComObject<ks::testing::RecordingSink>(DIID_IKSSharePointOnyxEvents);
    ASSERT_EQ(sink->Connect(ext.Get()), S_OK);
  }
  std::u16string Server() const { return ks::ToUtf16(url + "/sites/eng"); }

  // The call itself must answer S_OK even when the upload fails; the outcome is in the flag, which
  // starts false so that a success has to be written by the method.
  bool Upload(bool publish, const std::string& file, const char16_t* name = u"a.3D") {
    VARIANT_BOOL ok = VARIANT_FALSE;
    const ks::Bstr path(ks::ToUtf16(file)), site(u"Shared Documents"), library(u"{lib}"), doc(name);
    const HRESULT hr = publish ? ext->UploadToPublisher(path.Get(), site.Get(), library.Get(), doc.Get(), &ok)
                               : ext->UploadToSharePoint(path.Get(), site.Get(), library.Get(), doc.Get(), &ok);
    EXPECT_EQ(hr, S_OK);
    return ok == VARIANT_TRUE;
  }
  // The whole record since Make, with the argument types checked on the way: a long for the status
  // and a short for the percentage. Two uploads on one object therefore read as one list.
  Events Heard() const {
    Events out;
    for (const auto& e : sink->events) {
      EXPECT_EQ(e.id, kUploadProgressDispId);
      EXPECT_EQ(e.args.at(0).vt, VT_I4);
      EXPECT_EQ(e.args.at(1).vt, VT_I2);
      out.emplace_back(e.args[0].lVal, e.args[1].iVal);
    }
    return out;
  }
  std::vector<int> Statuses() const {
    std::vector<int> out;
    for (const auto& [status, percent] : Heard()) out.push_back(status);
    return out;
  }

  ks::ComPtr<IKSSharePointOnyxExtensions> ext;
  ks::ComPtr<ks::testing::RecordingSink> sink;
};

// One slash goes and no more, so "sps//" keeps one. No scheme is added to the stored value either:
// the property reads back in the form it was given.
TEST_F(SharePointExtensionsTest, ServerValuesLoseOneTrailingSlashAndKeepTheirForm) {
  Start();
  struct Case {
    const char16_t* value;
    const char16_t* stored;
  } cases[] = {{u"sps/sites/eng/", u"sps/sites/eng"}, {u"https://sps:444/", u"https://sps:444"},
               {u"http://sps", u"http://sps"},       {u"sps//", u"sps/"},
               {u"", u""}};
  Make(u"x");
  for (const Case& c : cases) {
    ASSERT_EQ(ext->put_SharePointServer(ks::Bstr(c.value).Get()), S_OK);
    ASSERT_EQ(ext->put_PublisherServer(ks::Bstr(c.value).Get()), S_OK);
    ks::Bstr sps, pub;
    ASSERT_EQ(ext->get_SharePointServer(sps.Out()), S_OK);
    ASSERT_EQ(ext->get_PublisherServer(pub.Out()), S_OK);
    EXPECT_EQ(sps.Str(), c.stored) << ks::ToUtf8(c.value);
    EXPECT_EQ(pub.Str(), c.stored) << ks::ToUtf8(c.value);
  }
  EXPECT_EQ(ext->get_SharePointServer(nullptr), E_INVALIDARG);
  // A value without a scheme is reached over http.
  const std::string bare = url.substr(std::string("http://").size()) + "/sites/eng/";
  ASSERT_EQ(ext->put_SharePointServer(ks::Bstr(ks::ToUtf16(bare)).Get()), S_OK);
  EXPECT_TRUE(Upload(false, WriteFile("a.3D", "abc")));
  EXPECT_EQ(Stored("Shared Documents/a.3D"), "abc");
}

TEST_F(SharePointExtensionsTest, UploadSendsEveryChunkInOrderAndTheStoredFileIsTheSentOne) {
  Start();
  Make(Server());
  // 16482 bytes go as chunks of 8191, 8191 and 100. The percentages are cut, not rounded: 8191 of
  // 16482 is 49.7 and reads 49, 16382 is 99.4 and reads 99. Each chunk is heard twice, with the
  // same figure both times.
  const std::string bytes = kssplink_test::Pattern(8191 * 2 + 100);
  EXPECT_TRUE(Upload(false, WriteFile("a.3D", bytes)));
  EXPECT_EQ(Stored("Shared Documents/a.3D"), bytes);
  EXPECT_EQ(Heard(), (Events{{0, 0}, {1, 0}, {2, 49}, {2, 49}, {2, 99}, {2, 99}, {2, 100}, {2, 100},
                             {3, 100}, {4, 100}}));
  EXPECT_EQ(Requests(), (std::vector<std::string>{"InitializeFileTransfer", "TransferData", "TransferData",
                                                  "TransferData", "FinishFileTransfer"}));
  // The earlier message form: no bUplSave.
  EXPECT_EQ(ks::testing::FileBytes((log / "0002-TransferData.xml").string()).find("bUplSave"), std::string::npos);
}

TEST_F(SharePointExtensionsTest, UploadFailuresEndWithTheirEvents) {
  struct Case {
    const char* fail;
    // The 9000 bytes make two chunks, 8191 and 809. When the second is refused, its first progress
    // event has been heard but its second has not, which gives three 2s before the 8. A refused
    // finish still ends in 3 and 4 like a good upload, so the returned flag is what tells the two
    // apart.
    std::vector<int> statuses;
  } cases[] = {
      {"TransferData:2", {0, 1, 2, 2, 2, 8}},
      {"InitializeFileTransfer:1", {0, 1, 7}},
      {"FinishFileTransfer:1", {0, 1, 2, 2, 2, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    Start({"--fail", c.fail});
    Make(Server());
    EXPECT_FALSE(Upload(false, WriteFile("a.3D", kssplink_test::Pattern(9000)))) << c.fail;
    EXPECT_EQ(Statuses(), c.statuses) << c.fail;
  }
}

// With no bytes there is no chunk, so the transfer is begun and finished with nothing between and
// the percentage stays at 0. A file that is not there takes the same way and also counts as
// uploaded.
TEST_F(SharePointExtensionsTest, AnEmptyOrMissingFileIsSentAsAnEmptyOne) {
  Start();
  Make(Server());
  EXPECT_TRUE(Upload(false, WriteFile("empty.3D", ""), u"empty.3D"));
  EXPECT_TRUE(Upload(false, scratch.File("missing.3D"), u"missing.3D"));
  EXPECT_EQ(Requests(), (std::vector<std::string>{"InitializeFileTransfer", "FinishFileTransfer",
                                                  "InitializeFileTransfer", "FinishFileTransfer"}));
  EXPECT_EQ(Stored("Shared Documents/empty.3D"), "");
  EXPECT_EQ(Heard(), (Events{{0, 0}, {1, 0}, {3, 0}, {4, 0}, {0, 0}, {1, 0}, {3, 0}, {4, 0}}));
}

// Looks through the process's open descriptors for one that leads to the file, after a failed
// upload and after a good one.
TEST_F(SharePointExtensionsTest, TheFileIsClosedOnceTheUploadEnds) {
  Start({"--fail", "TransferData:2"});
  Make(Server());
  const std::string path = WriteFile("a.3D", kssplink_test::Pattern(9000));
  auto holds = [&] {
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
      std::error_code ec;
      // The error code form keeps a descriptor that cannot be read as a link from throwing.
      if (std::filesystem::read_symlink(fd.path(), ec) == path) return true;
    }
    return false;
  };
  EXPECT_FALSE(Upload(false, path));
  EXPECT_FALSE(holds());
  // The refusal is for the second TransferData the service gets; this upload sends the third and
  // fourth, so it passes.
  EXPECT_TRUE(Upload(false, path));
  EXPECT_FALSE(holds());
}

TEST_F(SharePointExtensionsTest, APublisherChunkRefusedTwiceIsSentAgainAndStored) {
  Start({"--fail", "TransferData:2,3"});
  Make(Server());
  const std::string bytes = kssplink_test::Pattern(9000);
  EXPECT_TRUE(Upload(true, WriteFile("a.3D", bytes)));
  EXPECT_EQ(Stored("Shared Documents/a.3D"), bytes);
  // The second chunk is announced by one 2, refused twice (8, 8) and then taken, which gives the
  // last 2. Unlike an upload to SharePoint, publishing goes on after a refused chunk, and it ends
  // with 5 where that one ends with 4.
  EXPECT_EQ(Statuses(), (std::vector<int>{0, 1, 2, 2, 2, 8, 8, 2, 3, 5}));
  const std::string init = ks::testing::FileBytes((log / "0001-InitializeFileTransferForPublishing.xml").string());
  EXPECT_EQ(init.find("uplDocLibID"), std::string::npos);
  EXPECT_NE(init.find("<pubServerName>pub</pubServerName>"), std::string::npos);
  // The finish is the sixth request: one to begin, one for the first chunk and three for the
  // second, since refused requests are logged too.
  EXPECT_EQ(ks::testing::FileBytes((log / "0006-FinishFileTransferForPublishing.xml").string()).find("bUplSave"),
            std::string::npos);
}

TEST_F(SharePointExtensionsTest, PublisherFailuresEndWithTheirEvents) {
  // The single chunk of "small" is sent eleven times, the first try and ten more, and each refusal
  // gives an 8. The eleventh ends the upload.
  std::vector<int> eleven{0, 1, 2};
  for (int i = 0; i < 11; ++i) eleven.push_back(8);
  struct Case {
    std::vector<std::string> options;
    std::u16string publisher;
    // An empty publisher is told with a 6 at the start and the upload still runs. Dependents
    // reported by the service turn a finished publish into a failure: 9 follows the 5, and 11
    // follows that when the delete is refused as well.
    std::vector<int> statuses;
  } cases[] = {
      {{"--fail", "TransferData:1,2,3,4,5,6,7,8,9,10,11"}, u"pub", eleven},
      {{"--depends", "a.3D=b.3D;c.3D"}, u"pub/", {0, 1, 2, 2, 3, 5, 9}},
      {{"--depends", "a.3D=b.3D", "--fail", "UploadDelete:1"}, u"pub", {0, 1, 2, 2, 3, 5, 9, 11}},
      {{"--fail", "InitializeFileTransferForPublishing:1"}, u"", {6, 0, 7}},
      {{}, u"", {6, 0, 1, 2, 2, 3, 5}},
  };
  for (const Case& c : cases) {
    Start(c.options);
    Make(Server(), c.publisher);
    const bool published = Upload(true, WriteFile("a.3D", "small"));
    // A 5 counts as success when it is the last event; with a 9 after it the method answers false.
    EXPECT_EQ(published, c.statuses.back() == 5) << c.options.size();
    EXPECT_EQ(Statuses(), c.statuses) << (c.options.empty() ? "" : c.options.back());
  }
}

TEST_F(SharePointExtensionsTest, ACancelFromTheProgressEventEndsTheUpload) {
  Start();
  Make(Server());
  sink->onEvent = [&](DISPID, DISPPARAMS* params) {
    // Arguments reach Invoke in reverse order, so the status, first of the two, is at index 1.
    if (params->rgvarg[1].lVal == StatusUploadProgress) ext->CancelUpload();
  };
  EXPECT_FALSE(Upload(false, WriteFile("a.3D", kssplink_test::Pattern(9000))));
  // The cancel comes with the first 2, yet that chunk's second 2 is still heard; the 10 then takes
  // the place of the second chunk.
  EXPECT_EQ(Statuses(), (std::vector<int>{0, 1, 2, 2, 10}));
  // The next upload starts afresh.
  sink->onEvent = nullptr;
  EXPECT_TRUE(Upload(true, WriteFile("a.3D", "x")));
}

// Names match in any case, and a property answers to its plain name as well as to its get_ and
// put_ forms with one identifier. Version has no put_ form, so that name is unknown.
TEST_F(SharePointExtensionsTest, NamesAndInvokeAsScriptsMeetThem) {
  Make(u"sps");
  ks::ComPtr<IDispatch> disp = ext.As<IDispatch>();
  struct Case {
    const char16_t* name;
    DISPID id;
  } names[] = {{u"Version", 1},          {u"get_build", 2},        {u"SHAREPOINTSERVER", 3},
               {u"put_SharePointServer", 3}, {u"get_PublisherServer", 4}, {u"InitDocLibraryForPublishing", 101},
               {u"uploadtosharepoint", 102}, {u"UploadToPublisher", 103}, {u"CreateAssembly", 104},
               {u"PublishAssemblyToSharePoint", 105}, {u"UploadFileToAssembly", 106}, {u"CancelUpload", 107},
               {u"put_Version", DISPID_UNKNOWN}, {u"Upload", DISPID_UNKNOWN}};
  for (const Case& c : names) EXPECT_EQ(kssplink_test::DispIdOf(disp.Get(), c.name), c.id) << ks::ToUtf8(c.name);

  ks::Variant result;
  // The value goes through the same setter as a direct call, so "srv/" reads back as "srv".
  EXPECT_EQ(kssplink_test::Call(disp.Get(), 3, DISPATCH_PROPERTYPUT, {ks::Variant(u"srv/")}, nullptr), S_OK);
  EXPECT_EQ(kssplink_test::Call(disp.Get(), 3, DISPATCH_PROPERTYGET, {}, &result), S_OK);
  EXPECT_EQ(result.vt, VT_BSTR);
  EXPECT_EQ(ks::BstrView(result.bstrVal), u"srv");
  ks::Variant done;
  EXPECT_EQ(kssplink_test::Call(disp.Get(), 101, DISPATCH_METHOD, {ks::Variant(u"a"), ks::Variant(u"b")}, &done),
            S_OK);
  EXPECT_EQ(done.vt, VT_BOOL);
  EXPECT_EQ(done.boolVal, VARIANT_FALSE);
  // A wrong count of arguments, an object where text is expected and an unknown identifier are
  // each refused with their own code.
  ks::Variant none;
  EXPECT_EQ(kssplink_test::Call(disp.Get(), 101, DISPATCH_METHOD, {ks::Variant(u"a")}, &none),
            DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(kssplink_test::Call(disp.Get(), 106, DISPATCH_METHOD,
                                {ks::Variant(u"a"), ks::Variant(static_cast<IUnknown*>(ext.Get()))}, &none),
            DISP_E_TYPEMISMATCH);
  EXPECT_EQ(kssplink_test::Call(disp.Get(), 999, DISPATCH_METHOD, {}, &none), DISP_E_MEMBERNOTFOUND);
  // The variable starts with a string in it to prove that the method writes null rather than
  // leaving it alone; the string stays owned by `kept`.
  const ks::Bstr kept(u"x");
  BSTR assembly = kept.Get();
  EXPECT_EQ(ext->CreateAssembly(&assembly), S_OK);
  EXPECT_EQ(assembly, nullptr);
}

}  // namespace
