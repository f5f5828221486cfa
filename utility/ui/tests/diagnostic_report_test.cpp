// Diagnostic reports: the registry dump's exact lines, the module list, the
// minidump file's safety, and the report of a fake and of a real crash.
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/base/lasterror.h"
#include "platform/base/thread.h"
#include "utility/ui/vel_crash_report.h"
#include "utility/ui/vel_mini_dump.h"
#include "utility/ui/vel_module_list.h"
#include "utility/ui/vel_reg_dump.h"
#include "utility/ui/vel_system_report.h"
#include "utility/ui/tests/framework_fixture.h"
#include "testing/file_bytes.h"

namespace {

// The length must not be negative, since the cast would turn it into a huge size.
std::string Utf8(const WCHAR* text, int length) { return ks::ToUtf8(ks::wstring_view(text, static_cast<size_t>(length))); }

class DiagnosticReport : public ks::testing::FreshRegistry {
 protected:
  HKEY MakeSettings();
};

// Builds a key with one example of each case the dump has to handle: binary, number, text, the
// unnamed value, a password and a subkey. The caller closes the returned key.
HKEY DiagnosticReport::MakeSettings() {
  HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Orvane");
  BYTE bytes[20];
  // Twenty bytes, a0 to b3, are four more than the dump prints: the expected line stops after af,
  // the sixteenth, while bytelen still says 20.
  for (int i = 0; i < 20; ++i) bytes[i] = static_cast<BYTE>(i + 0xA0);
  RegSetValueExW(key, u"Blob", 0, REG_BINARY, bytes, 20);
  const DWORD value = 255;
  RegSetValueExW(key, u"Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
  // Name and text both hold markup characters, which come out as underscores: a<b as a_b, and x &
  // y as x _ y.
  SetText(key, u"a<b", u"x & y");
  // A null name sets the key's unnamed value, which the dump calls "default". The backslash is
  // replaced as well, giving C:_root.
  SetText(key, nullptr, u"C:\\root");
  SetText(key, u"ServerPassword", u"hunter2");
  HKEY child = Create(key, u"Kernel");
  SetText(child, u"Path", u"p");
  RegCloseKey(child);
  return key;
}

TEST_F(DiagnosticReport, RegistryDumpWritesEachValueKindAndLeavesSecretsOut) {
  HKEY key = MakeSettings();
  std::vector<WCHAR> buffer(8192);
  const int length = VelRegDump(key, u"HKCU\\Software\\Orvane").Write(buffer.data(), 8192);
  const std::string text = Utf8(buffer.data(), length);
  const char* expected[] = {
      "\n<regsettings keypath=\"HKCU_Software_Orvane\">\n",
      "<regval name=\"Blob\" type=\"hex\" bytelen=\"20\">a0,a1,a2,a3,a4,a5,a6,a7,a8,a9,aa,ab,ac,ad,ae,af...</regval>\n",
      "<regval name=\"Count\" type=\"dword\">000000ff</regval>\n",
      "<regval name=\"a_b\" type=\"str\">x _ y</regval>\n",
      "<regval name=\"default\" type=\"str\">C:_root</regval>\n",
      "<regkey name=\"Kernel\">\n<regval name=\"Path\" type=\"str\">p</regval>\n</regkey>\n\n",
  };
  for (const char* line : expected) EXPECT_NE(text.find(line), std::string::npos) << line << "\nin:\n" << text;
  EXPECT_EQ(text.find("hunter2"), std::string::npos) << "a stored password never reaches a report";
  EXPECT_EQ(text.find("ServerPassword"), std::string::npos);
  // The closing tag has 14 characters and the line break is one more. Finding them at the very end
  // shows that the dump was not cut short.
  EXPECT_EQ(text.substr(text.size() - 15), "</regsettings>\n");

  // Filled with # beforehand, so a null at index 99 can only come from Write. The 99 characters
  // and the terminator use up the 100 exactly; unlike the system fragments, a dump that does not
  // fit is shortened and kept.
  std::vector<WCHAR> small(100, u'#');
  const int cut = VelRegDump(key, u"HKCU\\Software\\Orvane").Write(small.data(), 100);
  EXPECT_EQ(cut, 99) << "cut at the capacity";
  EXPECT_EQ(small[99], 0) << "and terminated";
  RegCloseKey(key);
}

TEST_F(DiagnosticReport, ModuleListNamesTheLoadedLibraries) {
  std::vector<WCHAR> buffer(1 << 17);
  const int length = VelWriteModuleList(GetCurrentProcessId(), buffer.data(), 1 << 17);
  const std::string text = Utf8(buffer.data(), length);
  ASSERT_GT(length, 0);
  // rfind with position 0 can match only at the start of the text, so this is a test for a prefix.
  EXPECT_EQ(text.rfind("<modules>\n<module>\n<pathname>/", 0), 0u);
  EXPECT_NE(text.find("libks_ui.so</pathname>\n<size>"), std::string::npos);
  EXPECT_NE(text.find("<modtime>"), std::string::npos);
  // Ten characters of closing tag and one line break make the 11.
  EXPECT_EQ(text.substr(text.size() - 11), "</modules>\n");

  HMODULE one[1];
  DWORD count = 0;
  EXPECT_FALSE(VelEnumProcessModules(GetCurrentProcessId(), 1, one, &count)) << "more modules than room";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // A null array is refused as well, even with a count that promises room for one module.
  EXPECT_FALSE(VelEnumProcessModules(GetCurrentProcessId(), 1, nullptr, &count));
}

TEST_F(DiagnosticReport, MiniDumpIsWrittenOnlyToAPrivateFileOfItsOwn) {
  const std::string dump = root_ + "/app.dmp";
  EXCEPTION_RECORD record{kVelAccessViolation, 0, nullptr, reinterpret_cast<PVOID>(0x1234), 0, {}};
  EXCEPTION_POINTERS pointers{&record, nullptr};
  // Set just before the call, so that the check after it can tell whether the writer put the
  // caller's value back.
  SetLastError(77);
  ASSERT_EQ(VelWriteMiniDump(MiniDumpNormal, GetCurrentThreadId(), ks::ToUtf16(dump).c_str(), &pointers), S_OK);
  EXPECT_EQ(GetLastError(), 77u) << "the caller's last error is kept";
  const std::string bytes = ks::testing::FileBytes(dump);
  // MDMP is the signature that every minidump file begins with.
  EXPECT_EQ(bytes.substr(0, 4), "MDMP");
  // Read and write for the owner and nothing for others, mode 0600: a dump can hold anything the
  // process had in memory.
  EXPECT_EQ(std::filesystem::status(dump).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  EXPECT_EQ(VelWriteMiniDump(MiniDumpNormal, 0, nullptr, nullptr), E_INVALIDARG);
  // A page without access gives a pointer that is not null yet faults when read. The writer has to
  // detect this and return E_INVALIDARG; a plain read would end the test run with a signal.
  void* unmapped = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  const std::string other = root_ + "/other.dmp";
  EXPECT_EQ(VelWriteMiniDump(MiniDumpNormal, 0, ks::ToUtf16(other).c_str(), static_cast<EXCEPTION_POINTERS*>(unmapped)),
            E_INVALIDARG);
  EXPECT_FALSE(std::filesystem::exists(other)) << "no file for a bad request";
  munmap(unmapped, 4096);

  // Links planted in a shared folder do not redirect the dump.
  const std::string victim = root_ + "/victim";
  // The temporary stream is closed at the end of this statement, so "keep" is in the file before
  // the links are made.
  std::ofstream(victim) << "keep";
  std::filesystem::create_symlink(victim, root_ + "/symlink.dmp");
  std::filesystem::create_hard_link(victim, root_ + "/hardlink.dmp");
  for (const char* name : {"/symlink.dmp", "/hardlink.dmp"})
    EXPECT_NE(VelWriteMiniDump(MiniDumpNormal, 0, ks::ToUtf16(root_ + name).c_str(), nullptr), S_OK) << name;
  // Both links lead to this file, so unchanged content shows that neither attempt truncated it or
  // wrote through the link.
  EXPECT_EQ(ks::testing::FileBytes(victim), "keep");
}

TEST_F(DiagnosticReport, FakeCrashGivesAWellFormedReportWithEverySection) {
  HKEY key = MakeSettings();
  // The report is given no key, so it has to find these settings in the registry by itself.
  RegCloseKey(key);
  // The made-up address and the thread number 42 come back in the exception line below, where
  // 0xDEAD0 is padded to eight digits as 000DEAD0.
  EXCEPTION_RECORD record{kVelAccessViolation, 0, nullptr, reinterpret_cast<PVOID>(0xDEAD0), 0, {}};
  EXCEPTION_POINTERS pointers{&record, nullptr};
  std::vector<WCHAR> buffer(1 << 19);
  const int length = VelWriteDiagnosticReport(&pointers, 42, buffer.data(), 1 << 19);
  const std::string text = Utf8(buffer.data(), length);
  // Parsing is the test of well-formedness: one stray markup character or unclosed tag makes the
  // result null. XML_PARSE_NONET keeps the parser off the network.
  xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "report.xml", nullptr, XML_PARSE_NONET);
  ASSERT_NE(doc, nullptr) << text;
  xmlFreeDoc(doc);
  for (const char* part : {"<exception code=\"0xC0000005\" address=\"000DEAD0\" thread=\"42\"/>", "<system_info>\n",
                           "<NumberOfProcessors>", "<osversioninfo>\n<MajorVersion>10</MajorVersion>",
                           "<memorystatus>\n", "keypath=\"HKEY_CURRENT_USER_Software_Orvane\"", "<modules>\n"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  EXPECT_EQ(text.find("hunter2"), std::string::npos);
  EXPECT_EQ(text.find("<videodriver>"), std::string::npos) << "no display driver registered: the section is skipped";
}

TEST_F(DiagnosticReport, ProcessorFaultWritesTheReportAndEndsTheProcess) {
  // Forked, so the child writes into this test's own folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  const ks::wstring folder = ks::ToUtf16(root_);
  // The statement runs in a child process. The handler must turn the signal into an ordinary exit
  // with code 128 + SIGSEGV, which is 139 on Linux; a child killed by the signal itself would not
  // satisfy ExitedWithCode.
  EXPECT_EXIT(
      {
        VelInstallCrashHandler(folder.c_str(), u"Kestrane");
        std::raise(SIGSEGV);
      },
      ::testing::ExitedWithCode(128 + SIGSEGV), "");
  // Read by the parent after the child has ended, so the file is in its final state. The name
  // given to VelInstallCrashHandler is the base name of both the report and the dump.
  const std::string report = ks::testing::FileBytes(root_ + "/Kestrane.xml");
  EXPECT_NE(report.find("<exception code=\"0xC0000005\""), std::string::npos);
  // The 15 characters are the closing tag and its line break; a report broken off partway would
  // not end with them.
  EXPECT_EQ(report.substr(report.size() - 15), "</crashreport>\n");
  EXPECT_EQ(ks::testing::FileBytes(root_ + "/Kestrane.dmp").substr(0, 4), "MDMP");
}

}  // namespace
