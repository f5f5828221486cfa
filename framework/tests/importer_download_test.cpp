// The download and installation of a missing importer: the real download
// tool fetchling fetching the installer over https (an openssl s_server
// of the test's own, its certificate trusted through SSL_CERT_FILE), the
// test installer ks-test-installer run with the catalogue's parameters,
// its exit codes, and what refuses an installation: the machine's setting,
// an http address, a failed download and the time limit.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/src/documents/ks3_link_analizer.h"
#include "framework/tests/documents_fixture.h"
#include "testing/environment_guard.h"
#include "testing/loopback_https_server.h"

namespace {

// Lets the link analyser meet a file whose importer is missing and follows it through download,
// installation and verdict. The constructor builds a product root and a web folder in the scratch
// folder. A test then sets the machine's permission with Allow, makes the server's certificate
// trusted if the download is to succeed, and calls OpenStepx, which writes the catalogues, answers
// the dialogs and returns the analyser's message. The installer leaves its arguments in a file
// that Recorded reads back. Permission and trust must be in place before OpenStepx, because the
// whole run happens inside that call.
class ImporterDownload : public DocumentsTest {
 protected:
  ImporterDownload() : display_("DISPLAY", nullptr) {
    // The product root: a Kernel folder holding the real download tool.
    std::filesystem::create_directories(scratch.File("root/Kernel"));
    std::filesystem::create_symlink(KS_TEST_FETCHLING, scratch.File("root/Kernel/fetchling"));
    // The null name addresses the key's unnamed value, which holds the product root; the Kernel
    // folder with the download tool is found below it.
    ks::testing::PutText(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Orvane", nullptr, ks::ToUtf16(scratch.File("root")).c_str());
    std::filesystem::create_directories(scratch.File("www"));
    // A copy, not a link like the tool above: the last test overwrites setup.bin, and through a
    // link that would destroy the built installer.
    std::filesystem::copy_file(KS_TEST_INSTALLER, scratch.File("www/setup.bin"));
  }

  // A limit of 0 writes no value at all, so the analyser's own limit applies. A failed assertion
  // in here leaves only this function, not the calling test.
  void Allow(DWORD allowed, DWORD limitSeconds = 0) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, KS3_LinkAnalizer::kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, KS3_LinkAnalizer::kAllowInstallValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&allowed),
                   sizeof allowed);
    if (limitSeconds)
      RegSetValueExW(key, KS3_LinkAnalizer::kTimeLimitValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&limitSeconds),
                     sizeof limitSeconds);
    RegCloseKey(key);
  }

  // Opens a STEPX file with the download answered Yes; the analyser's
  // verdict and message.
  std::u16string OpenStepx(const std::string& url, const std::string& parameters, bool* available) {
    WriteCatalogues(url, parameters);
    ks::ui::ModalScript script;
    script.Inspect([](HWND dialog) { Press(dialog, u"Yes"); });
    // Two answers are prepared, but a run may show fewer boxes; the tests count those really
    // shown.
    for (int box = 0; box < 2; ++box) script.AnswerMessageBox(IDOK);
    const std::u16string file = ks::ToUtf16(Write("part.stpx"));
    KS3_LinkAnalizer analyser(probe.Get(), file.c_str());
    *available = analyser.IsImporterAvailable(file.c_str());
    // Replaces the boxes of an earlier call, so a test that opens twice sees only those of the
    // latest run.
    boxes = script.MessageBoxes();
    return analyser.GetMessage();
  }

  // Where the downloaded installer is put. The tests expect it to be absent after every outcome,
  // success included.
  static std::string Installer() { return CatalogueFolder() + "/../Kestrane Professional/importerinst"; }
  // One argument per line. If the installer never ran there is no file, and the result is empty.
  std::vector<std::string> Recorded() const {
    std::vector<std::string> lines;
    std::ifstream in(scratch.File("arguments.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  ks::testing::EnvironmentGuard display_;
  std::vector<ks::ui::ModalScript::ShownMessageBox> boxes;
};

TEST_F(ImporterDownload, OffByDefaultTheSettingIsNamedAndNothingIsFetched) {
  ks::testing::LoopbackHttpsServer server(scratch.File("www"));
  ASSERT_TRUE(server.Running()) << server.Problem();
  // Starts as true, so the false expected below must have been written by the analyser.
  bool available = true;
  const std::u16string message = OpenStepx(server.Url("/setup.bin"), "--exit 0", &available);
  EXPECT_FALSE(available);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(message.rfind(u"The installation of the requested component was not completed\n", 0), 0u)
      << ks::ToUtf8(message);
  EXPECT_NE(message.find(u"\"AllowImporterInstall\" = 1"), std::u16string::npos);
  EXPECT_FALSE(std::filesystem::exists(Installer()));
  // The first run had no such value in the registry; an explicit 0 must refuse in the same way.
  Allow(0);
  EXPECT_NE(OpenStepx(server.Url("/setup.bin"), "--exit 0", &available).find(u"AllowImporterInstall"),
            std::u16string::npos);
}

TEST_F(ImporterDownload, OnlyAnHttpsAddressIsFetched) {
  // Installation is allowed here, so the refusal has to come from the address. No server is
  // started, as nothing should be fetched.
  Allow(1);
  bool available = true;
  const std::u16string message = OpenStepx("http://127.0.0.1:9/setup.bin", "--exit 0", &available);
  EXPECT_FALSE(available);
  EXPECT_NE(message.find(u"only from https addresses; the catalogue names http://127.0.0.1:9/setup.bin"),
            std::u16string::npos)
      << ks::ToUtf8(message);
}

// The installer's outcome by its exit code; its arguments reach it as the
// catalogue splits them at blanks, read by no shell.
TEST_F(ImporterDownload, TheInstallerRunsWithItsParametersAndItsExitCodeDecides) {
  ks::testing::LoopbackHttpsServer server(scratch.File("www"));
  ASSERT_TRUE(server.Running()) << server.Problem();
  // Must be set before the download starts and stay for all cases; without it the tool rejects the
  // server's certificate.
  ks::testing::EnvironmentGuard trust("SSL_CERT_FILE", server.CertificateFile().c_str());
  Allow(1);
  const std::string record = scratch.File("arguments.txt");
  struct Case {
    int exitCode;
    bool available;
    std::u16string messageEnd;
    std::u16string box;
  };
  // Only exit code 0 makes the importer available. Code 7 also shows a box asking for a restart
  // and still counts as not completed. The message is compared by its end, so the empty text for
  // code 0 matches whatever the message is.
  const Case cases[] = {
      {0, true, u"", u""},
      {7, false, u"not completed", u"You must restart the computer to complete the installation."},
      {8, false, u"Windows 2000 or XP is required.", u""},
      {3, false, u"The component installation did not complete succesfully", u""},
  };
  for (const Case& c : cases) {
    // Removes the previous case's record, so that an installer that did not run cannot pass with
    // old lines.
    std::filesystem::remove(record);
    // Starts as the opposite of the expected verdict, so an analyser that leaves it unset fails
    // the case.
    bool available = !c.available;
    // The blank and the tab both separate, giving six arguments. A shell would end the command at
    // the semicolon and expand $HOME; here "a;rm" and "$HOME" must arrive literally.
    const std::string parameters = "--exit " + std::to_string(c.exitCode) + " --record " + record + " a;rm\t$HOME";
    const std::u16string message = OpenStepx(server.Url("/setup.bin"), parameters, &available);
    EXPECT_EQ(available, c.available) << c.exitCode << ": " << ks::ToUtf8(message);
    // The size is checked first, because the subtraction would wrap around for a message shorter
    // than the expected end.
    EXPECT_TRUE(message.size() >= c.messageEnd.size() &&
                message.compare(message.size() - c.messageEnd.size(), c.messageEnd.size(), c.messageEnd) == 0)
        << c.exitCode << ": " << ks::ToUtf8(message);
    const std::vector<std::string> expected{"--exit", std::to_string(c.exitCode), "--record", record, "a;rm", "$HOME"};
    EXPECT_EQ(Recorded(), expected) << c.exitCode;
    EXPECT_FALSE(std::filesystem::exists(Installer())) << c.exitCode;
    if (c.box.empty()) {
      EXPECT_TRUE(boxes.empty()) << c.exitCode;
    } else {
      // Asserted rather than expected, since the next lines index the first box.
      ASSERT_EQ(boxes.size(), 1u) << c.exitCode;
      EXPECT_EQ(boxes[0].text, c.box);
      EXPECT_EQ(boxes[0].caption, u"Kestrane");
    }
  }
}

TEST_F(ImporterDownload, AFailedDownloadLeavesNoInstallerAndNamesTheAddress) {
  ks::testing::LoopbackHttpsServer server(scratch.File("www"));
  ASSERT_TRUE(server.Running()) << server.Problem();
  // Allowed, and the address is https, so the run gets as far as the download itself and fails
  // there.
  Allow(1);
  bool available = true;  // the certificate is not trusted: the tool's download fails
  const std::u16string message = OpenStepx(server.Url("/setup.bin"), "--exit 0", &available);
  EXPECT_FALSE(available);
  EXPECT_NE(message.find(u"The component could not be downloaded."), std::u16string::npos) << ks::ToUtf8(message);
  EXPECT_NE(message.find(ks::ToUtf16(server.Url("/setup.bin"))), std::u16string::npos);
  EXPECT_FALSE(std::filesystem::exists(Installer()));
}

TEST_F(ImporterDownload, AnInstallerPastTheTimeLimitIsStoppedAndOneThatCannotRunIsSaid) {
  ks::testing::LoopbackHttpsServer server(scratch.File("www"));
  ASSERT_TRUE(server.Running()) << server.Problem();
  ks::testing::EnvironmentGuard trust("SSL_CERT_FILE", server.CertificateFile().c_str());
  // A limit of three seconds keeps the test short; the message must name this very number.
  Allow(1, 3);
  bool available = true;
  std::u16string message = OpenStepx(server.Url("/setup.bin"), "--sleep 20000", &available);
  EXPECT_FALSE(available);
  EXPECT_NE(message.find(u"did not finish within 3 seconds"), std::u16string::npos) << ks::ToUtf8(message);
  // The file has to go even when its process was stopped instead of ending by itself.
  EXPECT_FALSE(std::filesystem::exists(Installer()));

  // Truncates the served file and closes it within the statement, so the next request gets the new
  // content. Permission and trust still hold: the download succeeds and only running the file
  // fails.
  std::ofstream(scratch.File("www/setup.bin"), std::ios::trunc) << "not a program";
  message = OpenStepx(server.Url("/setup.bin"), "", &available);
  EXPECT_FALSE(available);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"Error In Executing File");
  EXPECT_EQ(boxes[0].caption, u"ShellExecuteInfo Error");
  // Compared as a whole: after a failed start nothing follows the general sentence, whereas the
  // refusal by the setting adds a line to it.
  EXPECT_EQ(message, u"The installation of the requested component was not completed");
}

}  // namespace
