// Uploads to the enterprise server: the uploader's chunks, progress and
// refusals, and the enterprise descriptor's server steps (check-out, the
// upload after a save, the save back, the lock given back) against the
// loopback Kse server.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "framework/src/documents/ks3_view_net_obj_descriptor.h"
#include "framework/src/enterprise/vel_http_uploader.h"
#include "framework/tests/enterprise_fixture.h"
#include "platform/base/tempfile.h"
#include "platform/com/activation.h"
#include "viewer2d/plover_ids.h"

namespace {

using ks::testing::KseValue;
using ks::testing::SoapAnswer;

// The uploader's owner: the fractions it heard.
struct Listener {
  // Reached through the member pointer given to SetProgressCall, so its signature has to stay one
  // float and no result.
  void Heard(float fraction) { fractions.push_back(fraction); }
  std::vector<float> fractions;
};

using EnterpriseUpload = EnterpriseTest;

// The sizes stand for three cases: 24573 bytes fill three chunks of 8191 exactly, 24578 leave a
// last chunk of 5 bytes, and 0 is an empty file, which still has to arrive and report once.
TEST_F(EnterpriseUpload, SendsTheFileInChunksWithTheFractionAfterEach) {
  for (const size_t bytes : {size_t{8191 * 3}, size_t{8191 * 3 + 5}, size_t{0}}) {
    std::string data(bytes, 'x');
    // The letters repeat every 23 bytes, and 8191 leaves 3 over 23, so the chunks start with a, d,
    // g and j. A chunk lost, doubled or swapped therefore changes the data compared below.
    for (size_t i = 0; i < bytes; ++i) data[i] = static_cast<char>('a' + i % 23);
    const std::string path = Write("chunks.bin", data);
    Listener listener;
    VelhttpUploader<Listener> uploader(&listener);
    uploader.SetProgressCall(&Listener::Heard);
    uploader.SetSource(ks::ToUtf16(path).c_str());
    uploader.SetTarget((server + u"/upload/chunks.bin").c_str());
    ASSERT_TRUE(uploader.Upload()) << bytes << ": " << ks::ToUtf8(uploader.GetFailure());
    EXPECT_EQ(kse.Upload("chunks.bin"), data) << bytes;
    // The division rounds up: (24573 + 8190) / 8191 is 3 and (24578 + 8190) / 8191 is 4. An empty
    // file has no chunk but is still reported, hence the 1.
    EXPECT_EQ(listener.fractions.size(), bytes ? (bytes + 8190) / 8191 : 1) << bytes;
    EXPECT_FLOAT_EQ(listener.fractions.back(), 1.0f) << bytes;
    // The port is the text after the last colon; a search from the front would stop at the colon
    // of the scheme.
    EXPECT_EQ(uploader.GetPort(), std::stoi(ks::ToUtf8(server.substr(server.rfind(u':') + 1))));
  }
}

TEST_F(EnterpriseUpload, RefusesOtherSchemesRefusedFilesAndFilesOverTheLimit) {
  const std::string path = Write("a.3D", "package");
  struct Case {
    const char* what;
    std::u16string target;
  } cases[] = {
      {"another scheme", u"ftp://127.0.0.1/upload/a.3D"},
      {"the scheme in capitals", u"HTTP://" + server.substr(7) + u"/upload/a.3D"},
      {"no address", u"upload/a.3D"},
      {"a port that is no number", u"http://127.0.0.1:http/upload/a.3D"},
  };
  // Each target gets an uploader of its own, so the failure text checked belongs to this target
  // and not to an earlier one.
  for (const Case& c : cases) {
    Listener listener;
    VelhttpUploader<Listener> uploader(&listener);
    uploader.SetSource(ks::ToUtf16(path).c_str());
    uploader.SetTarget(c.target.c_str());
    EXPECT_FALSE(uploader.Upload()) << c.what;
    EXPECT_FALSE(uploader.GetFailure().empty()) << c.what;
  }
  EXPECT_EQ(kse.Uploads(), 0);

  // A server that answers 403: the upload fails.
  kse.SetUploadStatus(403);
  Listener listener;
  VelhttpUploader<Listener> refused(&listener);
  refused.SetSource(ks::ToUtf16(path).c_str());
  refused.SetTarget((server + u"/upload/a.3D").c_str());
  EXPECT_FALSE(refused.Upload());
  EXPECT_NE(refused.GetFailure().find(u"403"), ks::wstring::npos);
  // The server accepts again from here, so the refusal of the big file cannot be blamed on the
  // 403.
  kse.SetUploadStatus(201);

  // A sparse file a byte over 1 GiB is not sent.
  const std::string big = scratch.File("big.3D");
  {
    std::ofstream(big).close();
    // resize_file sets the length without writing the content, which keeps a file of 1073741825
    // bytes cheap to make.
    std::filesystem::resize_file(big, (std::uint64_t{1} << 30) + 1);
  }
  VelhttpUploader<Listener> over(&listener);
  over.SetSource(ks::ToUtf16(big).c_str());
  over.SetTarget((server + u"/upload/big.3D").c_str());
  EXPECT_FALSE(over.Upload());
  // Counted at the HTTP level: the size is refused before any request for this path goes out.
  EXPECT_EQ(kse.Soap().Http().Hits("/upload/big.3D"), 0);
}

// The enterprise descriptor as an open request makes it: "(REMOTE)", the
// name, the stream's address, the id, the server and the logon.
class NetDescriptor : public EnterpriseTest {
 protected:
  // The route is added before Create, so the stream's address can be answered from the moment the
  // descriptor knows it. The seven texts are positional, and their order must stay as it is.
  std::unique_ptr<KS3_ViewNetObjDescriptor> Open(const std::u16string& name, long id) {
    kse.Soap().Http().Add("/stream/" + ks::ToUtf8(name), ks::testing::HttpRoute::Ok("saved package bytes"));
    auto document = Create({u"(REMOTE)", name, ks::ToUtf16(kse.Soap().Url("/stream/" + ks::ToUtf8(name))),
                            ks::ToUtf16(std::to_string(id)), server, u"ann", u"s3cret"});
    auto* net = dynamic_cast<KS3_ViewNetObjDescriptor*>(document.release());
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and does not compile
    // in a function that returns one.
    EXPECT_NE(net, nullptr);
    return std::unique_ptr<KS3_ViewNetObjDescriptor>(net);
  }

  // A viewer that writes a package: the real 2D control.
  static ks::ComPtr<IUnknown> Plover() {
    CLSID clsid{};
    ks::ComPtr<IUnknown> viewer;
    EXPECT_EQ(CLSIDFromProgID(kPloverProgId, &clsid), S_OK);
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IUnknown>(), viewer.PutVoid()), S_OK);
    return viewer;
  }
};

TEST_F(NetDescriptor, ChecksOutLockingForThisUserAndGivesTheLockBackAtTheEnd) {
  const long id = kse.AddObject("Bracket.3D", 5);
  {
    // The end of this block destroys the descriptor, and that is the step that gives the lock
    // back; the check of an empty lockedBy must stay outside it.
    auto document = Open(u"opened name.3D", id);
    EXPECT_FALSE(document->IsReadOnly());
    EXPECT_EQ(kse.Get(id).lockedBy, "ann");
    EXPECT_EQ(document->GetFolderId(), 5);
    // The request said "opened name.3D", so a match here shows that the name came from the
    // check-out.
    EXPECT_EQ(std::u16string(document->GetName()), u"Bracket.3D") << "the server's name";
  }
  EXPECT_EQ(kse.Get(id).lockedBy, "") << "given back";
}

TEST_F(NetDescriptor, ADocumentLockedOnTheServerOpensReadOnlyAndIsNotSavedBack) {
  const long id = kse.AddObject("Bracket.3D", 5);
  // The lock has to be in place before Open, because the descriptor already tries to check the
  // file out when it is made.
  kse.Lock(id, "bob");
  {
    auto document = Open(u"Bracket.3D", id);
    EXPECT_TRUE(document->IsReadOnly());
    EXPECT_FALSE(document->Save(Plover().Get()));
    EXPECT_EQ(Text(document->GetMessage()),
              u"Cannot save \"Bracket.3D\" back. The file is opened in read-only mode.");
  }
  // Looked at after the descriptor is gone: its end may give back a lock of its own user, but not
  // one held by bob.
  EXPECT_EQ(kse.Get(id).lockedBy, "bob") << "somebody else's lock stays";
  EXPECT_EQ(kse.Soap().Calls("SetProperties"), 0);
  EXPECT_EQ(kse.Uploads(), 0);
}

TEST_F(NetDescriptor, ASaveUploadsUnderTheUserNumberAndUpdatesTheServerFile) {
  const long id = kse.AddObject("a.3D", 5);
  auto document = Open(u"a.3D", id);
  ASSERT_NE(document->GetLocalFile(), nullptr);
  ASSERT_TRUE(document->CommitSave()) << ks::ToUtf8(document->GetMessage());
  // The user number goes between the stem and the extension: "a.3D" for user 7 is uploaded as
  // "a_7.3D". The bytes are those the stream route served.
  EXPECT_EQ(kse.Upload("a_7.3D"), "saved package bytes");
  const auto calls = kse.Soap().Received();
  // UpdateFile is the last call and names the upload just made, which is how the server ties the
  // sent bytes to the existing file id.
  EXPECT_EQ(calls.back().operation, "UpdateFile");
  EXPECT_EQ(calls.back().Argument("uploadName"), "a_7.3D");
  EXPECT_EQ(calls.back().Argument("fileId"), std::to_string(id));

  // The save back writes the viewer's document to ksptmp.3D and sends that.
  ASSERT_TRUE(document->Save(Plover().Get())) << ks::ToUtf8(document->GetMessage());
  // The same naming rule applied to the temporary file: ksptmp.3D becomes ksptmp_7.3D.
  EXPECT_FALSE(kse.Upload("ksptmp_7.3D").empty());
  WCHAR temp[260];
  GetTempPathW(260, temp);
  // The name is joined on directly because the text from GetTempPathW ends with its separator. The
  // file is still there after the save.
  EXPECT_TRUE(std::filesystem::exists(ks::ToUtf8(temp) + "ksptmp.3D"));
}

TEST_F(NetDescriptor, ARetargetedDocumentBecomesANewServerFileInItsFolder) {
  const long id = kse.AddObject("Plan.prt", 5);
  auto document = Open(u"Plan.prt", id);
  ASSERT_NE(document->GetLocalFile(), nullptr);
  document->RetargetTo3D();
  // The path is asked for after the retarget, since the package has to lie where CommitSave will
  // look. The unnamed stream closes at the end of the statement, so the bytes are on disk before
  // the commit.
  std::ofstream(ks::ToUtf8(document->GetCachedFile())) << "package";  // the package a save writes there
  ASSERT_TRUE(document->CommitSave()) << ks::ToUtf8(document->GetMessage());
  // The document has taken over the id of the created file and no longer carries that of Plan.prt.
  EXPECT_GT(document->GetFileId(), id);
  // The extension is appended, not exchanged: "Plan.prt" becomes "Plan.prt.3D", in the folder of
  // the original.
  EXPECT_EQ(kse.Get(document->GetFileId()).name, "Plan.prt.3D");
  EXPECT_EQ(kse.Get(document->GetFileId()).folder, 5);
  EXPECT_EQ(kse.Soap().Calls("CheckNewFile"), 1);
  EXPECT_EQ(kse.Soap().Received().back().operation, "CreateFile");
}

TEST_F(NetDescriptor, EachServerRefusalFailsTheSaveWithItsReason) {
  const long id = kse.AddObject("a.3D", 5);
  struct Case {
    const char* what;
    // Run after the document is open and its local file is there, so the refusal meets the commit
    // and not the opening.
    std::function<void()> script;
    std::u16string says;
  } cases[] = {
      {"another id", [&] { kse.Soap().Script("UpdateFile", SoapAnswer::Result(KseValue("Objects", "<OID>999</OID>"))); },
       u""},
      {"the upload refused", [&] { kse.SetUploadStatus(403); }, u"Uploader cannot initialize connection."},
      {"no properties", [&] { kse.Soap().Script("GetServerProperties", SoapAnswer::Result(ks::testing::KseDiffgram(""))); },
       u"(<t_ServerProperties> is missing."},
  };
  for (const Case& c : cases) {
    auto document = Open(u"a.3D", id);
    ASSERT_NE(document->GetLocalFile(), nullptr);
    c.script();
    EXPECT_FALSE(document->CommitSave()) << c.what;
    const std::u16string message = Text(document->GetMessage());
    // rfind with position 0 can match at the very start and nowhere else, which makes this a
    // "starts with" check.
    EXPECT_EQ(message.rfind(u"Remote update for a.3D failed.\r\n", 0), 0u) << c.what << ": " << ks::ToUtf8(message);
    EXPECT_NE(message.find(c.says), std::u16string::npos) << c.what << ": " << ks::ToUtf8(message);
    // The message is meant for display, so the logon's password must not appear in it.
    EXPECT_EQ(message.find(u"s3cret"), std::u16string::npos) << c.what;
    // Without this the 403 of the second case would also stop the third before its own reason
    // shows.
    kse.SetUploadStatus(201);
  }
}

TEST_F(NetDescriptor, AFailedCreationIsReportedNotTakenAsTheNewId) {
  const long id = kse.AddObject("Plan.prt", 5);
  auto document = Open(u"Plan.prt", id);
  ASSERT_NE(document->GetLocalFile(), nullptr);
  document->RetargetTo3D();
  std::ofstream(ks::ToUtf8(document->GetCachedFile())) << "package";
  // The answer is well formed but holds no OID, so there is no id that the document could take
  // over.
  kse.Soap().Script("CreateFile", SoapAnswer::Result(KseValue("Objects", "<InSync>true</InSync>")));
  EXPECT_FALSE(document->CommitSave());
  EXPECT_EQ(Text(document->GetMessage()), u"Remote update for Plan.prt.3D failed.\r\nKS_CreateFile()");
  // After the failure the id is -1, neither that of Plan.prt nor a number misread from the answer.
  EXPECT_EQ(document->GetFileId(), -1);
}

}  // namespace
