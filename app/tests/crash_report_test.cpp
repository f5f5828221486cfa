// The crash report: the diagnostic file read back by libxml2, the program
// itself faulting and handing over to its headless reporter, the question
// and its mail through the test mail provider, and where the files go.
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/src/crash/crash_handler.h"
#include "app/src/crash/diagnostic_file.h"
#include "app/src/crash/ks3_crash_dump_dlg.h"
#include "app/tests/app_fixture.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/modal_script.h"
#include "testing/child_process.h"
#include "testing/environment_guard.h"
#include "testing/file_bytes.h"
#include "testing/test_mail_provider.h"

namespace {

using kestrane_test::AppTest;

// The tests write the report's mailbox and support page under this key; a test that leaves
// DiagnosticMail out gets a mail with no recipient.
constexpr const char16_t* kCrashProductKey = u"Software\\Orvane\\InstallApps\\Kestrane Professional";

// Empty when HOME is unset, because building a std::string from a null pointer is undefined.
std::string Home() {
  const char* home = std::getenv("HOME");
  return home ? home : "";
}

// The names of the root's element children, each regsettings with its
// keypath.
std::vector<std::string> Sections(const std::string& path, std::string* failure) {
  // The root's own name comes first, then its element children in document order. An unreadable
  // file gives an empty list and sets `failure`, so callers must check before indexing.
  std::vector<std::string> names;
  xmlDocPtr document = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
  if (!document) {
    *failure = "libxml2 cannot read " + path;
    return names;
  }
  xmlNodePtr root = xmlDocGetRootElement(document);
  names.push_back(reinterpret_cast<const char*>(root->name));
  for (xmlNodePtr node = root->children; node; node = node->next) {
    // libxml2 keeps the line breaks between elements as text nodes, which are no sections.
    if (node->type != XML_ELEMENT_NODE) continue;
    std::string name = reinterpret_cast<const char*>(node->name);
    // xmlGetProp returns null without the attribute, and otherwise a copy the caller has to
    // release with xmlFree.
    if (xmlChar* keypath = xmlGetProp(node, BAD_CAST "keypath")) {
      name += std::string(" ") + reinterpret_cast<const char*>(keypath);
      xmlFree(keypath);
    }
    names.push_back(name);
  }
  // The names are std::string copies by now, so they outlive the tree.
  xmlFreeDoc(document);
  return names;
}

// Whether `pid` is asleep (its message loop idle).
bool Sleeping(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("State:", 0) == 0) return line.find('S') != std::string::npos;
  return false;
}

// Whether `pid` catches `signal` (its handler is in place).
bool Catches(pid_t pid, int signal) {
  // SigCgt is a hexadecimal mask in which signal n has bit n - 1. For SIGABRT (6) the mask is
  // shifted right by 5, so 0x20 gives 1. A process whose status cannot be read counts as not
  // catching.
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
  return false;
}

// Points TMPDIR at a scratch folder and mail at a scratch outbox, so that the tests can read back
// what a report leaves and sends.
class CrashReport : public AppTest {
 protected:
  CrashReport() { ks::testing::InstallTestMailProvider(outbox_.path()); }

  // These two names must match what MakeCrashReportPaths builds;
  // TheFilesGoToTheTemporaryFolderOrTheSystems compares them.
  std::string DiagnosticFile() const { return temporary_.File("KSDG_1347.xml"); }
  std::string DumpFile() const { return temporary_.File("KSDG_1347.mdmp"); }

  // Must stay declared before `tmpdir_`, whose initialiser reads this folder's path; members are
  // initialised in the order of declaration.
  ks::testing::ScratchFolder temporary_;
  ks::testing::ScratchFolder outbox_;
  ks::testing::EnvironmentGuard tmpdir_{"TMPDIR", temporary_.path().c_str()};
};

TEST_F(CrashReport, TheDiagnosticFileHoldsItsSectionsInOrderAndNothingPersonal) {
  const ks::wstring home = ks::ToUtf16(Home());
  // Two values that must not reach the file as they stand: the password has to vanish, name and
  // text, and the folder has to appear with the home part written as "~".
  ks::testing::PutText(HKEY_CURRENT_USER, u"Software\\Orvane\\Library", u"Password", u"hunter2-secret");
  ks::testing::PutText(HKEY_CURRENT_USER, u"Software\\Orvane\\Library", u"LastFolder", (home + u"/plans").c_str());
  ks::testing::PutText(HKEY_LOCAL_MACHINE, u"Software\\Orvane", u"Build", u"1347");
  ASSERT_EQ(kestrane::SaveDiagnosticFile(ks::ToUtf16(DiagnosticFile())), S_OK);

  std::string failure;
  const std::vector<std::string> sections = Sections(DiagnosticFile(), &failure);
  ASSERT_TRUE(failure.empty()) << failure;
  const std::vector<std::string> expected{"kspdiag", "modules", "system_info", "osversioninfo", "memorystatus",
                                          "regsettings HKCU_Software_Orvane", "regsettings HKLM_Software_Orvane"};
  // Guards the range of seven taken below. Further sections may follow these seven, but none may
  // come before or between them.
  ASSERT_GE(sections.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(sections.begin(), sections.begin() + 7), expected);
  const std::string text = ks::testing::FileBytes(DiagnosticFile());
  // rfind with position 0 tests only the start of the text, so this asks for the exact opening
  // lines.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>\n<kspdiag>\n", 0), 0u);
  EXPECT_EQ(text.find("Password"), std::string::npos);
  EXPECT_EQ(text.find("hunter2"), std::string::npos);
  EXPECT_NE(text.find("~/plans"), std::string::npos);
  // With an empty HOME the search would be for "/" alone, and with "/" for "//"; neither would say
  // anything about a home folder.
  if (Home().size() > 1) EXPECT_EQ(text.find(Home() + "/"), std::string::npos);
  // For the user only.
  EXPECT_EQ(std::filesystem::status(DiagnosticFile()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(CrashReport, TheHomeFolderIsHiddenOnlyAsAWholeFolder) {
  // "/home/ann" is also the beginning of "/home/anna", where a plain text replacement would leave
  // "~a/a.so". A closing slash on the home makes no difference, and the folder is found at a "<"
  // as well as at a "/". A home of "/" hides nothing, since every absolute path starts with it.
  const struct {
    const char16_t* text;
    const char16_t* home;
    const char16_t* hidden;
  } cases[] = {
      {u"<p>/home/ann/a.so</p>", u"/home/ann", u"<p>~/a.so</p>"},
      {u"<p>/home/anna/a.so</p>", u"/home/ann", u"<p>/home/anna/a.so</p>"},
      {u"<p>/home/ann</p><q>/home/ann/x</q>", u"/home/ann/", u"<p>~</p><q>~/x</q>"},
      {u"<p>/x</p>", u"/", u"<p>/x</p>"},
  };
  for (const auto& c : cases) EXPECT_EQ(kestrane::HideHomeFolder(c.text, c.home), c.hidden) << ks::ToUtf8(c.text);
}

TEST_F(CrashReport, TheFilesGoToTheTemporaryFolderOrTheSystems) {
  kestrane::CrashReportPaths paths = kestrane::MakeCrashReportPaths();
  EXPECT_EQ(paths.diagnostic, ks::ToUtf16(DiagnosticFile()));
  EXPECT_EQ(paths.dump, ks::ToUtf16(DumpFile()));
  // The paths are asked for again after the change, so a folder remembered from the first call
  // would fail here.
  tmpdir_.Set(nullptr);
  paths = kestrane::MakeCrashReportPaths();
  EXPECT_EQ(paths.diagnostic, u"/tmp/KSDG_1347.xml");
  EXPECT_EQ(paths.dump, u"/tmp/KSDG_1347.mdmp");
}

TEST_F(CrashReport, AFaultingProgramLeavesBothFilesAndItsHeadlessReporterSendsNothing) {
  for (int signal : {SIGSEGV, SIGABRT}) {
    // Both rounds use the same file names; files left by SIGSEGV would otherwise let the SIGABRT
    // round pass without writing any.
    std::filesystem::remove(DiagnosticFile());
    std::filesystem::remove(DumpFile());
    // The child reads the test's own registry, and the empty DISPLAY leaves its reporter without a
    // screen to ask on.
    ks::testing::ChildProcess kestrane({std::string(KESTRANE_BIN_DIR) + "/kestrane"},
                                       {"KESTRANE_REGISTRY_ROOT=" + scratch_.File("registry"), "DISPLAY="});
    ASSERT_TRUE(kestrane.Started());
    // The handler takes SIGABRT last of the five (a sanitizer may catch the
    // others from the start).
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Stops at the handler, at an early exit or at the deadline; the assertion after it tells the
    // first from the other two. The same deadline also bounds the idle wait further down.
    while (!Catches(kestrane.Pid(), SIGABRT) && !kestrane.Ended() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(Catches(kestrane.Pid(), SIGABRT)) << kestrane.Errors();
    // A signal sent while the start still loads libraries would find the
    // loader's lock held (the watchdog then hands over with less): the
    // fault comes once the program has been idle a while.
    for (int idle = 0; idle < 10 && std::chrono::steady_clock::now() < end;) {
      idle = Sleeping(kestrane.Pid()) ? idle + 1 : 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(kestrane.Pid(), signal);
    // The exit code keeps the signal visible in the shell's manner: 139 for SIGSEGV (11), 134 for
    // SIGABRT (6).
    EXPECT_EQ(kestrane.Wait(), 128 + signal) << kestrane.Errors();
    std::string failure;
    EXPECT_EQ(Sections(DiagnosticFile(), &failure).at(0), "kspdiag") << failure;
    // "MDMP" is the signature that opens a minidump.
    EXPECT_EQ(ks::testing::FileBytes(DumpFile()).substr(0, 4), "MDMP");
  }
  EXPECT_TRUE(ks::testing::ReadOutbox(outbox_.path()).empty());
}

TEST_F(CrashReport, TheReporterTakesOnlyItsOwnFiles) {
  std::ofstream(DiagnosticFile()) << "<kspdiag/>";
  const ks::wstring xml = ks::ToUtf16(DiagnosticFile()), dump = ks::ToUtf16(DumpFile());
  // Only the diagnostic file exists here; the missing dump does not make the reporter refuse. The
  // result is 128 + 11.
  EXPECT_EQ(kestrane::RunCrashReporter({u"-CrashReport", u"11", xml, dump}), 139);
  // One departure each: too few arguments, a signal it does not take, a path that is not the
  // report's own, and one argument too many. Each has to give 2 without asking a question, which
  // the count of answers below confirms.
  for (const std::vector<ks::wstring>& bad : std::vector<std::vector<ks::wstring>>{
           {u"-CrashReport"},
           {u"-CrashReport", u"15", xml, dump},
           {u"-CrashReport", u"11", u"/etc/passwd", dump},
           {u"-CrashReport", u"11", xml, dump, u"more"}})
    EXPECT_EQ(kestrane::RunCrashReporter(bad), 2);
  EXPECT_TRUE(ks::testing::ReadOutbox(outbox_.path()).empty());
  EXPECT_EQ(answers_.texts.size(), 1u);  // the one question, answered Don't Send
}

// Adds nothing to the fixture; it gives the dialog's tests a suite name of their own.
class CrashDialog : public CrashReport {};

TEST_F(CrashDialog, ShowsItsTextsAndSendMailsBothFiles) {
  ks::testing::PutText(HKEY_LOCAL_MACHINE, kCrashProductKey, u"DiagnosticMail", u"diagnostic@orvane.example");
  ks::testing::PutText(HKEY_LOCAL_MACHINE, kCrashProductKey, u"SupportPage", u"https://support.orvane.example/");
  // The steps are laid down before the dialog opens, because the call that shows it returns only
  // once it is closed. The inspection precedes the click, which ends the dialog.
  ks::ui::ModalScript script;
  script
      .Inspect([](HWND d) {
        WCHAR text[256] = {};
        GetWindowTextW(d, text, 256);
        EXPECT_EQ(ks::wstring(text), u"Kestrane");
        const std::pair<int, const char16_t*> controls[] = {
            {kestrane::kCrashHeadline, u"Kestrane has encountered a problem and needs to close."},
            {kestrane::kCrashRequest, u"Please tell Orvane about this problem."},
            {kestrane::kCrashSend, u"&Send Error Report"},
            {IDCANCEL, u"&Don't Send"}};
        for (const auto& [id, expected] : controls) {
          GetDlgItemTextW(d, id, text, 256);
          EXPECT_EQ(ks::wstring(text), expected);
        }
        for (int id : {kestrane::kCrashHeadline, kestrane::kCrashRequest}) {
          // Zeroed first: if the control has no font to report, the weight stays 0 and the check
          // fails instead of reading garbage.
          LOGFONTW font{};
          GetObjectW(reinterpret_cast<HFONT>(SendMessageW(GetDlgItem(d, id), WM_GETFONT, 0, 0)), sizeof font, &font);
          EXPECT_EQ(font.lfWeight, FW_BOLD) << id;
        }
      })
      .Click(kestrane::kCrashSend);
  kestrane::ShowCrashDumpDialog(0xC0000005);

  const std::vector<ks::testing::SentMail> sent = ks::testing::ReadOutbox(outbox_.path());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].flags, 9u);
  EXPECT_EQ(sent[0].subject, "Kestrane Professional Error Diagnostic Report");
  ASSERT_EQ(sent[0].to.size(), 1u);
  EXPECT_EQ(sent[0].to[0].name, "Orvane Diagnostic");
  // The mailbox stands in the registry without a prefix; "smtp:" is put before it for the mail.
  EXPECT_EQ(sent[0].to[0].address, "smtp:diagnostic@orvane.example");
  ASSERT_EQ(sent[0].files.size(), 2u);
  // The dump is attached first and the diagnostic file second, and the checks below rely on that
  // order.
  EXPECT_EQ(sent[0].files[0].name, "KSDG_1347.mdmp");
  EXPECT_EQ(sent[0].files[0].path, DumpFile());
  EXPECT_EQ(sent[0].files[0].copy.substr(0, 4), "MDMP");
  EXPECT_EQ(sent[0].files[1].name, "KSDG_1347.xml");
  EXPECT_NE(sent[0].files[1].copy.find("<kspdiag>"), std::string::npos);
  EXPECT_NE(sent[0].note.find("https://support.orvane.example/"), std::string::npos);
  EXPECT_NE(sent[0].note.find("no personal information"), std::string::npos);
}

TEST_F(CrashDialog, DontSendMailsNothingAndNoMailboxLeavesTheRecipientToTheMailProgram) {
  kestrane::ShowCrashReport(nullptr);  // the headless answer: Don't Send
  EXPECT_TRUE(ks::testing::ReadOutbox(outbox_.path()).empty());
  // The diagnostic file is written even though the answer is Don't Send, and it stays in the
  // folder afterwards.
  EXPECT_TRUE(std::filesystem::exists(DiagnosticFile()));
  EXPECT_FALSE(std::filesystem::exists(DumpFile()));

  ks::ui::ModalScript script;
  script.Click(kestrane::kCrashSend);
  kestrane::ShowCrashReport(nullptr);
  const std::vector<ks::testing::SentMail> sent = ks::testing::ReadOutbox(outbox_.path());
  ASSERT_EQ(sent.size(), 1u);
  // This test writes no DiagnosticMail, yet the mail still goes out, with the recipient left open.
  EXPECT_TRUE(sent[0].to.empty());
  ASSERT_EQ(sent[0].files.size(), 1u);  // a library error: no minidump
  EXPECT_EQ(sent[0].files[0].name, "KSDG_1347.xml");
}

TEST_F(CrashDialog, AReportThatCannotBeWrittenIsShownAndNotMailed) {
  // The folder "gone" is never created, so the diagnostic file cannot be opened for writing in it.
  tmpdir_.Set(temporary_.File("gone").c_str());
  ks::ui::ModalScript script;
  // Send is clicked although there is no file to send; the message box that follows needs its own
  // answer, or the call would not return.
  script.Click(kestrane::kCrashSend).AnswerMessageBox(IDOK);
  kestrane::ShowCrashReport(nullptr);
  ASSERT_EQ(script.MessageBoxes().size(), 1u);
  // Only the start is compared, up to the opening bracket; the detail behind it is left free.
  EXPECT_EQ(script.MessageBoxes()[0].text.rfind(u"The diagnostic report could not be created. (", 0), 0u)
      << ks::ToUtf8(script.MessageBoxes()[0].text);
  EXPECT_TRUE(ks::testing::ReadOutbox(outbox_.path()).empty());
}

}  // namespace
