// Mailing the scene through a recording Simple MAPI provider installed in
// a copy of the registry.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/base/tempfile.h"
#include "testing/box_model.h"
#include "testing/environment_guard.h"
#include "testing/file_bytes.h"
#include "testing/fresh_registry.h"
#include "viewer3d/src/periphery/orbis_mail_name.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace {

// Mails a loaded box model with SceneEMailTo and checks the returned flag, the error events and
// the text that the provider library recorded. Each control test installs a provider or none,
// starts the control with StartWithBox, mails, and finally removes the copy left in the user's
// mail folder. The fixture first points the registry and the record file into a scratch folder, so
// Install changes only that registry. The last test checks the attachment's name without a
// control.
constexpr LONG kNoMapi = static_cast<LONG>(0xC0040208);
constexpr LONG kNoMapiSend = static_cast<LONG>(0xC0040212);
constexpr LONG kMailFailed = static_cast<LONG>(0xC004021C);

class OrbisMail : public orbis_test::OrbisFixture {
 protected:
  OrbisMail() {
    // The copy has to be complete before the scoped root is set on it. Without the variable
    // nothing is copied.
    if (const char* root = std::getenv("KESTRANE_REGISTRY_ROOT"))
      ks::testing::CopyRegistry(root, dir.File("registry"));
    registry_ = std::make_unique<ks::testing::ScopedRegistryRoot>(dir.File("registry"));
  }
  // Writes the client's name first and then the library path under the key of that name. A second
  // call repoints the same client, which lets one test go through several libraries.
  void Install(const std::string& library) {
    ks::testing::PutText(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Clients\\Mail", nullptr, u"Recorder");
    ks::testing::PutText(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Clients\\Mail\\Recorder", u"DLLPath",
                         ks::ToUtf16(library).c_str());
  }
  Orbis* StartWithBox() {
    EXPECT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
    Orbis* control = Start(u"errorevent:on");
    // Starts at a value that fails the check below, so an import that never writes its result is
    // noticed.
    LONG result = -2;
    control->SceneImportFile(ks::Bstr(dir.Wide("box.qvm").c_str()), &result);
    EXPECT_GE(result, 0);
    return control;
  }
  // Expects S_OK even for a mail that is not sent: failure shows in the flag and in an error
  // event. The flag starts as true, so a refusal must really be written by the call.
  VARIANT_BOOL Mail(Orbis* control, const char16_t* recipient) {
    VARIANT_BOOL res = VARIANT_TRUE;
    EXPECT_EQ(control->SceneEMailTo(ks::Bstr(recipient), &res), S_OK);
    return res;
  }
  // Rebuilds the path where the copy is expected: a temporary path of /tmp and user id 1000 give
  // /tmp/kestrane-mail-1000.
  static std::string PrivateFolder() {
    WCHAR temporary[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temporary);
    std::string folder = ks::ToUtf8(temporary);
    if (folder.back() != '/') folder += '/';
    return folder + "kestrane-mail-" + std::to_string(::getuid());
  }

  // Declared ahead of the guards because record_ builds its path from it, and so destroyed after
  // them.
  ks::testing::ScratchFolder dir;
  std::unique_ptr<ks::testing::ScopedRegistryRoot> registry_;
  ks::testing::EnvironmentGuard record_{"KESTRANE_TEST_MAIL_RECORD", dir.File("mail.txt").c_str()};
  ks::testing::EnvironmentGuard result_{"KESTRANE_TEST_MAIL_RESULT", nullptr};
};

TEST_F(OrbisMail, WithoutAProviderTheCopyIsSavedInAFolderOfTheUsersOwnAndNothingIsSent) {
  Orbis* control = StartWithBox();
  EXPECT_EQ(Mail(control, u"ann@example.com"), VARIANT_FALSE);
  EXPECT_EQ(events.ErrorCodes(), std::vector<LONG>{kNoMapi});
  const std::string copy = PrivateFolder() + "/box.qvm.3D";
  EXPECT_TRUE(std::filesystem::exists(copy));
  struct stat info {};
  ASSERT_EQ(::stat(PrivateFolder().c_str(), &info), 0);
  // The mask drops the file type bits from st_mode; 0700 leaves the folder to its owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  std::filesystem::remove(copy);
}

TEST_F(OrbisMail, TheProviderGetsTheRecipientTheAttachmentAndTheNote) {
  Install(KESTRANE_TEST_MAIL_PROVIDER);
  Orbis* control = StartWithBox();
  EXPECT_EQ(Mail(control, u"ann@example.com"), VARIANT_TRUE);
  // An empty recipient is no error: the provider is called with no recipients, and with the same
  // attachment and note.
  EXPECT_EQ(Mail(control, u""), VARIANT_TRUE);
  const std::string copy = PrivateFolder() + "/box.qvm.3D";
  const std::string note = "note \r\n\r\n\r\n" + std::string(67, '-') +
                           "\r\nThe attached .3D file is a 3D model or 2D drawing viewable with the\r\n"
                           "free Kestrane Reader from Orvane.  To install the Reader on your\r\n"
                           "computer,click on this link to " +
                           ks::ToUtf8(control->PeripherySettings().downloadPageUrl) + "\r\n" + std::string(67, '-') +
                           "\r\n\nend\n";
  const std::string attachment = "file 4294967295 box.qvm.3D " + copy + "\n";
  // Both mails go into one record file, so the expected text is the two entries back to back, in
  // sending order.
  EXPECT_EQ(ks::testing::FileBytes(dir.File("mail.txt")),
            "flags 9\nrecipients 1\nto 1 ann@example.com SMTP:ann@example.com\n" + attachment + note +
                "flags 9\nrecipients 0\n" + attachment + note);
  EXPECT_TRUE(events.ErrorCodes().empty());
  std::filesystem::remove(copy);
}

TEST_F(OrbisMail, AProviderThatFailsOrCannotSendIsReported) {
  Install(KESTRANE_TEST_MAIL_PROVIDER);
  result_.Set("1");  // the user cancelled
  Orbis* control = StartWithBox();
  EXPECT_EQ(Mail(control, u"ann@example.com"), VARIANT_FALSE);
  // A library without the send function.
  const std::string withoutSend = "/lib/x86_64-linux-gnu/libm.so.6";
  // The library is not at this path on every system, so the step and its expected code are left
  // out together when it is absent.
  const bool haveWithoutSend = std::filesystem::exists(withoutSend);
  if (haveWithoutSend) {
    Install(withoutSend);
    EXPECT_EQ(Mail(control, u"x@y"), VARIANT_FALSE);
  }
  // A relative library path ends in the same code as having no provider.
  Install("relative/provider.so");
  EXPECT_EQ(Mail(control, u"x@y"), VARIANT_FALSE);
  std::vector<LONG> expected{kMailFailed};
  if (haveWithoutSend) expected.push_back(kNoMapiSend);
  expected.push_back(kNoMapi);
  EXPECT_EQ(events.ErrorCodes(), expected);
  std::filesystem::remove(PrivateFolder() + "/box.qvm.3D");
}

TEST(OrbisMailName, ADotThreeDDocumentKeepsItsNameAndOthersGainTheExtension) {
  // The folder is dropped for both slash styles, and the extension is matched in either case while
  // the name keeps its own spelling.
  EXPECT_EQ(orbis3d::MailedFileName(u"/d/gear.3d"), u"gear.3d");
  EXPECT_EQ(orbis3d::MailedFileName(u"/d/gear.3D"), u"gear.3D");
  EXPECT_EQ(orbis3d::MailedFileName(u"/d/gear.stp"), u"gear.stp.3D");
  EXPECT_EQ(orbis3d::MailedFileName(u"C:\\d\\gear.stp"), u"gear.stp.3D");
}

}  // namespace
