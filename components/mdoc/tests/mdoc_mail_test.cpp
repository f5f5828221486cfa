// Mail and share on the real component with the test mail provider: the
// whole package mailed under its name, recipients split and addressed,
// the mail program's results, the share text of a local document and a
// document from a URL, which is not shared.
#include <filesystem>

#include "components/mdoc/src/md_mail.h"
#include "components/mdoc/src/md_share_or_send_dlg.h"
#include "components/mdoc/src/md_workspace.h"
#include "components/mdoc/tests/mdoc_fixture.h"
#include "framework/src/documents/ks3_share_parameters.h"
#include "platform/com/bstr.h"
#include "testing/file_bytes.h"
#include "testing/loopback_http_server.h"
#include "testing/test_mail_provider.h"

namespace {

// A mailed or shared package is saved first: its scene is the test 3D
// viewer's (the 3D viewer's own saving comes with its save members).
class MailAndShare : public mdoc_test::MDocTest {
 protected:
  // The outbox folder is a member, so it already exists when the constructor's body passes its
  // path to the provider.
  MailAndShare() : MDocTest(mdoc_test::Viewer3D::kTestViewer) { ks::testing::InstallTestMailProvider(outbox_.path()); }

  std::string PlanPackage(const std::string& name = "plan.3D") {
    return Package(name, {{"ks_catalog.xml", Catalog(Entry("Orbis", "Scene", kSceneUid, "s.xml") +
                                                          Entry("Plover", "Sheet", kSheetUid, "p.xml") +
                                                          Entry("IE", "Page", kPageUid, "w.html"))},
                               {"s.xml", "<scene/>"},
                               {"p.xml", "<page/>"},
                               {"w.html", "<html/>"}});
  }
  // The HRESULT and the flag are separate answers: the call is expected to return S_OK even when
  // nothing is sent, and only the flag tells. It starts false, so an unset result reads as not
  // sent.
  bool MailTo(const char16_t* recipients) {
    VARIANT_BOOL sent = VARIANT_FALSE;
    EXPECT_EQ(mdoc_->GetAutomationWorkspace()->MailTo(ks::Bstr(recipients).Get(), &sent), S_OK);
    return sent == VARIANT_TRUE;
  }
  // Reads the folder afresh on each call and returns every mail so far, so counts grow within a
  // test.
  std::vector<ks::testing::SentMail> Sent() const { return ks::testing::ReadOutbox(outbox_.path()); }

  ks::testing::ScratchFolder outbox_;
};

TEST_F(MailAndShare, RecipientsAreSplitCountedAndAddressed) {
  const std::vector<ks::wstring> three{u"ann@a.example", u"bob@b.example", u"cy@c.example"};
  EXPECT_EQ(mdoc::SplitRecipients(u"ann@a.example; bob@b.example; cy@c.example"), three);
  // The doubled comma yields no empty recipient.
  EXPECT_EQ(mdoc::SplitRecipients(u"ann@a.example,bob@b.example,,cy@c.example"), three);
  // Line breaks separate recipients on their own, with no ';' or ',' between them, and the blanks
  // around an address are dropped.
  EXPECT_EQ(mdoc::SplitRecipients(u"\r\nann@a.example\n bob@b.example\r cy@c.example ;"), three);
  EXPECT_TRUE(mdoc::SplitRecipients(u"").empty());
  EXPECT_TRUE(mdoc::SplitRecipients(u" ;,").empty());
  ks::wstring many;
  // Builds r0 to r50, one more than the limit of 50. The first fifty are kept, so the last one
  // returned is r49 and r50 is dropped.
  for (int i = 0; i < 51; ++i) many += u"r" + ks::ToUtf16(std::to_string(i)) + u"@x.example;";
  const std::vector<ks::wstring> fifty = mdoc::SplitRecipients(many);
  ASSERT_EQ(fifty.size(), 50u);
  EXPECT_EQ(fifty.back(), u"r49@x.example");
  // 82 letters and the 13 characters of the domain part make 95, one over what an address may
  // keep.
  const ks::wstring long95 = ks::wstring(82, u'a') + u"@b.example.xy";
  ASSERT_EQ(long95.size(), 95u);
  // The cut to 94 characters applies to the address alone. With the prefix the result is 99 long.
  EXPECT_EQ(mdoc::RecipientAddress(long95), u"SMTP:" + long95.substr(0, 94));
}

TEST_F(MailAndShare, TheMailProgramsResultsTellTheUser) {
  struct Case {
    // An inclusive range of results that share one message. Together the rows cover 0 to 27, with
    // 7 and 27 set apart from their neighbours.
    ULONG first, last;
    const char16_t* message;  // null: nothing shown
    const char16_t* details;
  };
  const Case cases[] = {
      {0, 1, nullptr, nullptr},
      {2, 3, u"Message Client(Such as Outlook) Error", u"Please Check MAPI Profiles"},
      {4, 6, u"Message Client Error", u"Please Check Your Message Client(such as Outlook) Settings"},
      {8, 26, u"Message Client Error", u"Please Check Your Message Client(such as Outlook) Settings"},
      {7, 7, u"Message Client Error", u"No message client(such as Outlook) is not installed in your System"},
      {27, 27, u"Message Client Error", u"No message client(such as Outlook) is not installed in your System"},
  };
  for (const Case& c : cases)
    for (ULONG result = c.first; result <= c.last; ++result) {
      ks::wstring message, details;
      EXPECT_EQ(mdoc::MailResultMessage(result, message, details), c.message != nullptr) << result;
      // The expected texts are null for results that show nothing and must not be compared.
      if (!c.message) continue;
      EXPECT_EQ(message, c.message) << result;
      EXPECT_EQ(details, c.details) << result;
    }
}

TEST_F(MailAndShare, SendMailAttachesTheWholePackageUnderItsName) {
  Start();
  ASSERT_TRUE(OpenPackage(PlanPackage()));
  ASSERT_EQ(mdoc_->SendMail(), S_OK);
  const std::vector<ks::testing::SentMail> sent = Sent();
  ASSERT_EQ(sent.size(), 1u) << answers_.Shown();
  EXPECT_EQ(sent[0].flags, 9u);
  // SendMail names no recipient, unlike MailTo.
  EXPECT_TRUE(sent[0].to.empty());
  EXPECT_EQ(sent[0].note, ks::ToUtf8(mdoc::MDocText(mdoc::kTextMailNote)));
  ASSERT_EQ(sent[0].files.size(), 1u);
  EXPECT_EQ(sent[0].files[0].name, "plan.3D");
  EXPECT_EQ(sent[0].files[0].position, 0xFFFFFFFFu);
  // The copy is taken away once the mail is handed over.
  EXPECT_FALSE(std::filesystem::exists(sent[0].files[0].path));
  const std::string copy = scratch_.File("mailed.3D");
  // The attached file is already gone, so the bytes kept by the provider are written out again to
  // look inside the package.
  Write(copy, sent[0].files[0].copy);
  const std::string summary = ZipSummary(copy);
  // An empty summary skips the check of the document names.
  if (!summary.empty())
    for (const char* name : {"Scene", "Sheet", "Page"}) EXPECT_NE(summary.find(name), std::string::npos) << summary;
}

TEST_F(MailAndShare, MailToNamesItsRecipientsAndAFailingMailProgramIsShown) {
  Start();
  ASSERT_TRUE(OpenPackage(PlanPackage()));
  // Both separators may be mixed in one list: this one gives three recipients.
  EXPECT_TRUE(MailTo(u"ann@a.example; bob@b.example,cy@c.example"));
  std::vector<ks::testing::SentMail> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].to.size(), 3u);
  EXPECT_EQ(sent[0].to[1].recipientClass, 1u);
  EXPECT_EQ(sent[0].to[1].name, "bob@b.example");
  EXPECT_EQ(sent[0].to[1].address, "SMTP:bob@b.example");
  EXPECT_TRUE(answers_.texts.empty()) << answers_.Shown();

  // Installed again on the same outbox, the provider now answers with result 2, which belongs to
  // the 2 to 3 range of messages.
  ks::testing::InstallTestMailProvider(outbox_.path(), 2);
  // Still true: the flag says that the mail was handed to the mail program, not that the program
  // succeeded. The mail is recorded too, so the outbox then holds two.
  EXPECT_TRUE(MailTo(u"ann@a.example"));
  EXPECT_EQ(answers_.Shown(), "Message Client(Such as Outlook) Error");
  EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(MailAndShare, WithoutAMailProgramNothingIsSentAndTheUserIsTold) {
  Start();
  ASSERT_TRUE(OpenPackage(PlanPackage()));
  // Changes the machine's default mail client to a name with no provider behind it. It is set
  // after the package is open, so only the sending meets it.
  ks::testing::PutText(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Clients\\Mail", nullptr, u"Nobody");
  EXPECT_FALSE(MailTo(u"ann@a.example"));
  ASSERT_EQ(answers_.texts.size(), 1u);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(MailAndShare, TheShareOrSendQuestionCancelledDoesNothing) {
  Start();
  ASSERT_TRUE(OpenPackage(PlanPackage()));
  // No dialog answer is queued yet, so the question counts as cancelled. The verb still reports
  // success, as cancelling is not a failure.
  EXPECT_TRUE(Perform(u"SendMail", u""));
  EXPECT_TRUE(Sent().empty());
  answers_.onDialog.push_back([](HWND dialog) {
    // SendMessage returns only after the click is handled, so the send option is chosen before
    // IDOK closes the dialog.
    SendMessageW(GetDlgItem(dialog, mdoc::KS_MDShareOrSendDlg::kSendOption), BM_CLICK, 0, 0);
    return IDOK;
  });
  EXPECT_TRUE(Perform(u"SendMail", u""));
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(MailAndShare, ALocalDocumentIsSharedThroughTheHost) {
  Start();
  const std::string plan = PlanPackage();
  ASSERT_TRUE(Perform(u"Open", Quoted(plan))) << answers_.Shown();
  ks::wstring text;
  ASSERT_EQ(MakeShareParameters(mdoc_->GetDescriptor(), &text), ShareText::kMade);
  // Three fields parted by commas: the "(LOCAL)" mark, the file name and the full path.
  EXPECT_EQ(text, u"(LOCAL),plan.3D," + ks::ToUtf16(plan));
  ASSERT_EQ(mdoc_->ShareDocWizard(), S_OK);
  // No library component here takes the verb: the host says so, naming
  // the verb and nothing of the share text.
  EXPECT_EQ(answers_.Shown(), "No component can perform \"StartNewShare\".");
}

// A path holding ',' reaches the library quoted, so the task parser keeps
// it whole instead of reading another file's name from its pieces.
TEST_F(MailAndShare, AShareTextQuotesAPathHoldingAComma) {
  Start();
  const std::string plan = PlanPackage("plan,1.3D");
  ASSERT_TRUE(Perform(u"Open", Quoted(plan))) << answers_.Shown();
  ks::wstring text;
  ASSERT_EQ(MakeShareParameters(mdoc_->GetDescriptor(), &text), ShareText::kMade);
  // The comma in "plan,1.3D" is in both the name and the path, so each gets its own quotes, while
  // "(LOCAL)" stays bare.
  EXPECT_EQ(text, u"(LOCAL),\"plan,1.3D\",\"" + ks::ToUtf16(plan) + u"\"");
}

TEST_F(MailAndShare, ACancelledSaveSharesNothingAndSaysNothing) {
  Start();
  ASSERT_TRUE(Perform(u"Open", Quoted(PlanPackage()))) << answers_.Shown();
  // A WorkspaceBeforeSave handler that cancels.
  auto recorded = sink_->onEvent;
  // The fixture's handler is captured by copy because this assignment replaces it. It is called at
  // the end, so events are still recorded.
  sink_->onEvent = [recorded](DISPID id, DISPPARAMS* params) {
    // The cancel flag comes as a pointer to a boolean. The count and type are checked before it is
    // written through, as other events carry other arguments.
    if (id == kestrane::kEventWorkspaceBeforeSave && params && params->cArgs == 1 &&
        params->rgvarg[0].vt == (VT_BOOL | VT_BYREF))
      *params->rgvarg[0].pboolVal = VARIANT_TRUE;
    recorded(id, params);
  };
  // The package is saved before it is shared, so a cancelled save ends the sharing with false.
  EXPECT_FALSE(mdoc_->ShareDocument());
  EXPECT_TRUE(answers_.texts.empty()) << answers_.Shown();
}

TEST_F(MailAndShare, ADocumentFromAUrlIsNotShared) {
  ks::testing::LoopbackHttpServer server;
  server.Add("/plan.3D", ks::testing::HttpRoute::Ok(ks::testing::FileBytes(PlanPackage())));
  Start();
  ASSERT_TRUE(Perform(u"Open", ks::ToUtf16(server.Url("/plan.3D")))) << answers_.Shown();
  ks::wstring text;
  // The document's origin decides this: the same package opened from disk gives kMade, and from a
  // URL kNotShared.
  EXPECT_EQ(MakeShareParameters(mdoc_->GetDescriptor(), &text), ShareText::kNotShared);
  EXPECT_FALSE(mdoc_->ShareDocument());
}

}  // namespace
