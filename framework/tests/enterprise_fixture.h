// What the enterprise-server tests stand on: the loopback Kse server with
// the user "ann" (number 7), a logon of hers to it, and a fresh shared
// client object and signature map for each case.
#pragma once

#include "framework/src/enterprise/ks3_enterprise_client.h"
#include "framework/src/ks3_base_component.h"
#include "framework/tests/documents_fixture.h"
#include "testing/loopback_kse_server.h"

class EnterpriseTest : public DocumentsTest {
 protected:
  EnterpriseTest() : kse(KS3_EnterpriseClient::kFrameworkApplicationNumber) {
    KS3_BaseComponent::ReleaseSharedClient();
    kse.AddUser("ann", "s3cret", 7);
    server = ks::ToUtf16(kse.Address());
    logon.SetServer(server.c_str());
    logon.SetUser(u"ann", u"s3cret");
  }
  ~EnterpriseTest() override { KS3_BaseComponent::ReleaseSharedClient(); }

  KS3_EnterpriseClient Client() { return KS3_EnterpriseClient(logon, KS3_EnterpriseClient::kFrameworkApplicationNumber); }
  static std::u16string Text(const WCHAR* text) { return text ? std::u16string(text) : std::u16string(); }

  ks::testing::LoopbackKseServer kse;
  std::u16string server;
  KS3_EnterpriseLogonInfo logon;
};
