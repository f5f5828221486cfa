// URL descriptors against the loopback HTTP server: the download on the
// first GetLocalFile with its progress in the sink, a failure and a later
// success, no second download, the COM face and its own reference.
#include <vector>

#include "framework/src/documents/ks3_view_net_obj_descriptor.h"
#include "framework/src/documents/ks3_view_url_obj_descriptor.h"
#include "framework/tests/documents_fixture.h"
#include "platform/ui/window.h"
#include "testing/environment_guard.h"
#include "testing/file_bytes.h"
#include "testing/loopback_http_server.h"

namespace {

// A host's progress sink: the fractions it is told.
class RecordingProgress final : public ks::testing::FakeUnknown<IKS_TaskProgress> {
 public:
  std::vector<float> fractions;
  HRESULT STDMETHODCALLTYPE Progress(float perc) override {
    fractions.push_back(perc);
    return S_OK;
  }
};

class UrlDescriptorDownload : public DocumentsTest {
 protected:
  UrlDescriptorDownload() : cache_("XDG_CACHE_HOME", scratch.File("cache").c_str()) {}

  std::unique_ptr<KS3_ViewUrlObjDescriptor> Open(const std::string& path) {
    auto document = std::make_unique<KS3_ViewUrlObjDescriptor>(u"Part", probe.Get());
    document->SetUrl(ks::ToUtf16(server.Url(path)).c_str());
    return document;
  }

  ks::testing::EnvironmentGuard cache_;
  ks::testing::LoopbackHttpServer server;
  RecordingProgress progress;
};

TEST_F(UrlDescriptorDownload, TheFirstCallDownloadsWithProgressAndTheNextOnesDoNot) {
  server.Add("/part.3D", ks::testing::HttpRoute::Ok(std::string(40000, 'p')).InPieces(10000, 5));
  auto document = Open("/part.3D");
  EXPECT_TRUE(document->IsNative());
  EXPECT_EQ(std::u16string(document->GetTitle()), u"Part on 127.0.0.1");
  document->SetProgressSink(&progress);
  ASSERT_NE(document->GetLocalFile(), nullptr) << ks::ToUtf8(document->GetMessage());
  const std::u16string local = document->GetLocalFile();
  EXPECT_EQ(ks::testing::FileBytes(ks::ToUtf8(local)), std::string(40000, 'p'));
  EXPECT_TRUE(document->IsDownloaded());
  ASSERT_FALSE(progress.fractions.empty());
  EXPECT_FLOAT_EQ(progress.fractions.back(), 1.0f);
  EXPECT_TRUE(std::is_sorted(progress.fractions.begin(), progress.fractions.end()));
  EXPECT_EQ(std::u16string(document->GetLocalFile()), local);
  EXPECT_EQ(server.Hits("/part.3D"), 1);
  document->RetargetTo3D();
  EXPECT_EQ(std::u16string(document->GetLocalFile()), local + u".3D");
}

TEST_F(UrlDescriptorDownload, ASizeNotToldGivesNoFractionAndNoSinkHearsNothing) {
  auto document = Open("/part.qvm");
  document->OnProgress(5, 10, BINDSTATUS_DOWNLOADINGDATA, nullptr);  // before a sink: no one to tell
  document->SetProgressSink(&progress);
  document->OnProgress(5, 0, BINDSTATUS_DOWNLOADINGDATA, nullptr);
  document->OnProgress(1, 4, BINDSTATUS_DOWNLOADINGDATA, nullptr);
  EXPECT_EQ(progress.fractions, (std::vector<float>{0.0f, 0.25f}));
}

TEST_F(UrlDescriptorDownload, AFailureAnswersNullAndALaterCallTriesAgain) {
  auto document = Open("/later.3D");
  EXPECT_EQ(document->GetLocalFile(), nullptr);
  EXPECT_NE(std::u16string(document->GetMessage()).find(u"could not be downloaded"), std::u16string::npos);
  server.Add("/later.3D", ks::testing::HttpRoute::Ok("package"));
  ASSERT_NE(document->GetLocalFile(), nullptr);
  EXPECT_EQ(std::u16string(document->GetMessage()), u"");
  EXPECT_EQ(server.Hits("/later.3D"), 2);
}

// A password holding '&' is cut by position up to the next key: the
// messages about the link mask all of it, not only its part before '&'.
TEST_F(UrlDescriptorDownload, AServerLinksPasswordWithAnAmpersandIsMaskedWhole) {
  const std::string links[] = {
      "/stream?p_Usr=ann&p_Pwd=se&cret&p_FileID=42&p_Options=Bracket.3D",  // in order: the download fails
      "/stream?p_Usr=ann&p_FileID=42&p_Pwd=se&cret&p_Options=Bracket.3D",  // out of order: incomplete
  };
  for (const std::string& link : links) {
    auto document = Create({ks::ToUtf16(server.Url(link))});
    ASSERT_NE(document, nullptr) << link;
    EXPECT_EQ(document->GetLocalFile(), nullptr) << link;
    const std::u16string message = document->GetMessage();
    EXPECT_NE(message.find(u"&p_Pwd=********&p_"), std::u16string::npos) << ks::ToUtf8(message);
    EXPECT_EQ(message.find(u"cret"), std::u16string::npos) << ks::ToUtf8(message);
  }
}

TEST_F(UrlDescriptorDownload, TheComFaceAnswersItsInterfacesAndItsOwnReferenceKeepsIt) {
  server.Add("/part.3D", ks::testing::HttpRoute::Ok("package"));
  auto document = Open("/part.3D");
  ASSERT_NE(document->GetLocalFile(), nullptr);  // the download's own reference is taken here
  auto* face = static_cast<IBindStatusCallback*>(document.get());
  ks::ComPtr<IAuthenticate> authenticate;
  ASSERT_EQ(face->QueryInterface(ks::IidOf<IAuthenticate>(), authenticate.PutVoid()), S_OK);
  HWND owner = nullptr;
  LPWSTR user = reinterpret_cast<LPWSTR>(1), password = reinterpret_cast<LPWSTR>(1);
  EXPECT_EQ(authenticate->Authenticate(&owner, &user, &password), S_OK);
  EXPECT_EQ(owner, GetDesktopWindow());
  EXPECT_EQ(user, nullptr);
  EXPECT_EQ(password, nullptr);
  EXPECT_EQ(authenticate->Authenticate(nullptr, &user, &password), E_INVALIDARG);
  authenticate.Reset();
  // Another holder's release never brings the count to zero.
  face->AddRef();
  EXPECT_EQ(face->Release(), 1u);

  KS3_ViewNetObjDescriptor server(u"Plan.3D", probe.Get());
  server.AddRef();  // as its download would: the stack object is never deleted by a release
  ks::ComPtr<IBindStatusCallback> callback;
  EXPECT_EQ(server.QueryInterface(ks::IidOf<IBindStatusCallback>(), callback.PutVoid()), S_OK);
  EXPECT_EQ(server.QueryInterface(ks::IidOf<IAuthenticate>(), authenticate.PutVoid()), E_NOINTERFACE);
}

}  // namespace
