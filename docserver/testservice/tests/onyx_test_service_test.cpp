// The test service as its clients meet it: a child program on the
// loopback, driven by the real file-transfer client.
#include <gtest/gtest.h>

#include <filesystem>

#include "docserver/transfer/onyx_file_client.h"
#include "docserver/transfer/webs_client.h"
#include "platform/soap/soap_transport.h"
#include "testing/child_process.h"
#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own child program, store and log in a scratch folder. The tests must call
// Start before using `url` or `client`.
class OnyxTestServiceTest : public ::testing::Test {
 protected:
  // The extra arguments go last, so a single-valued flag given there overrides the default above
  // it. A failed ASSERT leaves only this function, not the calling test.
  void Start(std::vector<std::string> extra) {
    std::vector<std::string> argv{std::string(KESTRANE_BIN_DIR) + "/onyx-test-service", "--store", store.string(),
                                  "--log", log.string(), "--seconds", "60"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    child = std::make_unique<ks::testing::ChildProcess>(argv);
    // The port is known only from this line, and waiting for it also ensures the server is ready
    // before the first request.
    const std::string line = child->WaitForLine("listening ");
    ASSERT_FALSE(line.empty());
    url = line.substr(std::string("listening ").size());
    ASSERT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
    client = std::make_unique<onyx::OnyxFileClient>(onyx::FileServiceUrl(url + "/sites/eng"), nullptr,
                                                    "http://tempuri.org/");
  }

  // Uploads `bytes` in chunks of `chunk` through the earlier or later form.
  bool Upload(const std::string& library, const std::string& rel, const std::vector<std::uint8_t>& bytes,
              size_t chunk, bool laterForm) {
    const onyx::Result init = client->InitializeFileTransfer("{lib}", library, rel);
    if (!init.success || !init.retValue) return false;
    // Empty input skips the loop, leaving just the start and the finish.
    for (size_t at = 0; at < bytes.size(); at += chunk) {
      // The last part is cut to what is left.
      const std::span<const std::uint8_t> part(bytes.data() + at, std::min(chunk, bytes.size() - at));
      const onyx::Result r = laterForm ? client->TransferData("srv", true, std::nullopt, init.retValue, part)
                                       : client->TransferData("srv", std::nullopt, init.retValue, part);
      if (!r.success) return false;
    }
    return client->FinishFileTransfer(init.retValue).success;
  }

  // The order of the members matters: `store` and `log` are built from this folder's path, and
  // since members are destroyed in reverse, the child goes before the folder does.
  ks::testing::ScratchFolder scratch;
  fs::path store = fs::path(scratch.path()) / "store";
  fs::path log = fs::path(scratch.path()) / "log";
  std::unique_ptr<ks::testing::ChildProcess> child;
  std::string url;
  std::unique_ptr<onyx::OnyxFileClient> client;

  void SetUp() override {
    fs::create_directories(store);
    fs::create_directories(log);
  }
};

TEST_F(OnyxTestServiceTest, StoresWhatBothFormsSendByteForByteAndLogsEachRequest) {
  Start({});
  // This makes 24590 bytes, which is three full chunks of 8191 and one of 17. Since 8191 is one
  // more than a multiple of three, its chunks need Base64 padding, while 16383 divides evenly.
  std::vector<std::uint8_t> bytes(8191 * 3 + 17);
  // The product alone would repeat every 256 bytes. Mixing in i >> 9 makes distant blocks differ,
  // so lost or swapped chunks show up.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>((i * 131) ^ (i >> 9));
  ASSERT_TRUE(Upload("Shared Documents", "parts/a.3D", bytes, 8191, false)) << client->LastFailure();
  ASSERT_TRUE(Upload("Shared Documents", "b.3D", bytes, 16383, true)) << client->LastFailure();
  EXPECT_EQ(ks::testing::FileBytes((store / "Shared Documents/parts/a.3D").string()),
            std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(ks::testing::FileBytes((store / "Shared Documents/b.3D").string()),
            std::string(bytes.begin(), bytes.end()));
  EXPECT_TRUE(fs::exists(log / "0001-InitializeFileTransfer.xml"));
  EXPECT_TRUE(fs::exists(log / "0002-TransferData.xml"));
  // The first upload is one start, four chunks and one finish, hence number 6 for the finish.
  EXPECT_TRUE(fs::exists(log / "0006-FinishFileTransfer.xml"));
}

TEST_F(OnyxTestServiceTest, RefusesPathsOutsideTheStoreAndUnknownTransfers) {
  Start({});
  // The cases are a climb at the start, an absolute path, a climb hidden behind a plain folder,
  // and an empty path.
  for (const char* rel : {"../out.3D", "/etc/x.3D", "a/../../x.3D", ""})
    EXPECT_FALSE(client->InitializeFileTransfer("{lib}", "Docs", rel).success) << rel;
  EXPECT_FALSE(client->InitializeFileTransfer("{lib}", "..", "a.3D").success);
  const std::uint8_t byte = 1;
  // This guid was never handed out, so both the chunk and the finish must fail on the lookup.
  EXPECT_FALSE(client->TransferData("s", true, std::nullopt, "{nope}", {&byte, 1}).success);
  EXPECT_FALSE(client->FinishFileTransfer("{nope}").success);
  EXPECT_FALSE(fs::exists(fs::path(scratch.path()) / "out.3D"));
}

TEST_F(OnyxTestServiceTest, ScriptedRefusalsDependantsAndCheckOuts) {
  Start({"--fail", "TransferData:2,3", "--depends", "top.3D=a.3D;b.3D", "--checked-out", "held.3D=bob",
         "--library", "{L1}"});
  const std::uint8_t byte = 7;
  const onyx::Result init = client->InitializeFileTransferForPublishing("pub", std::nullopt, "sps", "{L}", "Docs",
                                                                       "top.3D");
  ASSERT_TRUE(init.success);
  // The four sends are calls 1 to 4 of TransferData, of which the script refuses 2 and 3. The last
  // one shows that a refusal does not end the transfer.
  EXPECT_TRUE(client->TransferData("s", std::nullopt, init.retValue, {&byte, 1}).success);
  const onyx::Result refused = client->TransferData("s", std::nullopt, init.retValue, {&byte, 1});
  EXPECT_FALSE(refused.success);
  EXPECT_NE(onyx::Result::Text(refused.errorMsg).find("call 2 of TransferData"), std::string::npos);
  EXPECT_FALSE(client->TransferData("s", std::nullopt, init.retValue, {&byte, 1}).success);
  EXPECT_TRUE(client->TransferData("s", std::nullopt, init.retValue, {&byte, 1}).success);
  const onyx::Result finish = client->FinishFileTransferForPublishing("pub", std::nullopt, init.retValue);
  // The finish fails although the chunks arrived, because top.3D has dependants; code 1 marks that
  // case and the data lists them.
  EXPECT_FALSE(finish.success);
  EXPECT_EQ(finish.errorCode, 1);
  EXPECT_NE(onyx::Result::Text(finish.data).find("a.3D"), std::string::npos);
  EXPECT_NE(onyx::Result::Text(finish.data).find("b.3D"), std::string::npos);

  // Before the check-out nobody holds the file, which is reported as Success false.
  EXPECT_FALSE(client->IsCheckedOut("Docs", "mine.3D").success);
  EXPECT_TRUE(client->CheckOut("Docs", "mine.3D").success);
  const onyx::Result mine = client->IsCheckedOut("Docs", "mine.3D");
  EXPECT_TRUE(mine.success);
  // An empty name along with success means the caller holds the file, unlike "bob" further down.
  EXPECT_EQ(onyx::Result::Text(mine.retValue), "");
  EXPECT_TRUE(client->CheckIn("Docs", "mine.3D", "done").success);
  // The first check-in removed the hold, so the second has nothing to release.
  EXPECT_FALSE(client->CheckIn("Docs", "mine.3D", "again").success);
  const onyx::Result theirs = client->IsCheckedOut("Docs", "held.3D");
  EXPECT_TRUE(theirs.success);
  EXPECT_EQ(theirs.retValue, "bob");
  const onyx::Result blocked = client->CheckOut("Docs", "held.3D");
  EXPECT_FALSE(blocked.success);
  EXPECT_NE(onyx::Result::Text(blocked.errorMsg).find("bob"), std::string::npos);
  // The answer is made from the URL and the options without looking in the store, so x.3D need not
  // have been uploaded.
  const onyx::Result info = client->GetFileInfo(url + "/sites/eng/Docs/x.3D");
  EXPECT_EQ(info.retValue, "{L1}");
  EXPECT_EQ(info.data, "x.3D");
}

TEST_F(OnyxTestServiceTest, TranslatesPagesOfItsSiteAndFaultsAWrongAction) {
  Start({"--site", "/sites/eng"});
  onyx::WebsClient webs(url);
  EXPECT_EQ(webs.WebUrlFromPageUrl(url + "/sites/eng/Docs/a.3D"), url + "/sites/eng");
  EXPECT_EQ(webs.WebUrlFromPageUrl(url + "/sites/other/a.3D"), std::nullopt);
  // "/sites/engine" begins with the site's path but is another site, so a bare prefix comparison
  // would fail here.
  EXPECT_EQ(webs.WebUrlFromPageUrl(url + "/sites/engine/a.3D"), std::nullopt);

  std::string envelope, reason;
  // The request is built and posted by hand so that its body says CheckOut while its action says
  // CheckIn.
  onyx::Message m("http://tempuri.org/", "CheckOut");
  m.Text("documentLib", "d");
  m.Text("fileName", "f");
  ASSERT_TRUE(m.Write(envelope, reason));
  ks::soap::Response response;
  auto transport = ks::soap::MakeCurlTransport();
  // The post itself succeeds even though the server answers with a fault, so the HTTP status is
  // checked separately.
  ASSERT_EQ(transport->Post(client->ServiceUrl(), "http://tempuri.org/CheckIn", envelope, 5000, response, reason),
            S_OK);
  EXPECT_EQ(response.status, 500);
  EXPECT_NE(response.body.find("Fault"), std::string::npos);
}

// The cases are a number below the range, a call list that is no number, an unknown flag, a pair
// without its separator and a flag without a value.
TEST(OnyxTestServiceArguments, BadCommandLinesEndWithAMessage) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--seconds", "0"}, {"--fail", "TransferData:x"}, {"--bogus", "1"},
                                             {"--checked-out", "noequals"}, {"--store"}}) {
    std::vector<std::string> argv{std::string(KESTRANE_BIN_DIR) + "/onyx-test-service"};
    argv.insert(argv.end(), args.begin(), args.end());
    ks::testing::ChildProcess child(argv);
    // The program returns 2 when it cannot read its arguments. Had it accepted the line, it would
    // have gone on listening instead of ending at once.
    EXPECT_EQ(child.Wait(10000), 2) << args[0];
  }
}

}  // namespace
