// Where the suite finds the browser program: the registry's install
// path and its token, then BROWSER, then xdg-open.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "testing/environment_guard.h"
#include "testing/fresh_registry.h"
#include "testing/scratch_folder.h"
#include "platform/registry/browser_program.h"

namespace {

// Runs each test on a fresh registry with BROWSER starting at null; a test that needs the variable
// sets it through the same guard.
class BrowserPath : public ks::testing::FreshRegistry {
 protected:
  void Machine(const char16_t* key, const char16_t* name, const std::u16string& value) {
    ks::testing::PutText(HKEY_LOCAL_MACHINE, key, name, value.c_str());
  }
  static constexpr char16_t kSetup[] = u"SOFTWARE\\Microsoft\\IE Setup\\Setup";
  static constexpr char16_t kVersion[] = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
  ks::testing::EnvironmentGuard noBrowser_{"BROWSER", nullptr};
};

// The token is expanded in the spellings %ProgramFiles% and %programfiles%, while %PROGRAMFILES%
// stays as it is. Without a ProgramFilesDir value the token becomes nothing, so
// "%ProgramFiles%\IE" gives "\IE\iexplore.exe".
TEST_F(BrowserPath, TheTokenCasesOfTheRegistry) {
  const struct {
    const char16_t* programFiles;  // null: no value
    const char16_t* path;
    const char16_t* expected;
  } cases[] = {
      {u"C:\\Program Files", u"%ProgramFiles%\\Internet Explorer", u"C:\\Program Files\\Internet Explorer\\iexplore.exe"},
      {u"C:\\Program Files", u"%programfiles%\\IE", u"C:\\Program Files\\IE\\iexplore.exe"},
      {u"C:\\Program Files", u"%PROGRAMFILES%\\IE", u"%PROGRAMFILES%\\IE\\iexplore.exe"},
      {nullptr, u"%ProgramFiles%\\IE", u"\\IE\\iexplore.exe"},
      {u"C:\\PF", u"D:\\Browsers", u"D:\\Browsers\\iexplore.exe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ks::ToUtf8(c.path));
    HKEY version = Create(HKEY_LOCAL_MACHINE, kVersion);
    // The rows share one registry, so the value left by the row before must go first; otherwise
    // the null row would still expand to "C:\Program Files".
    RegDeleteValueW(version, u"ProgramFilesDir");
    RegCloseKey(version);
    if (c.programFiles) Machine(kVersion, u"ProgramFilesDir", c.programFiles);
    Machine(kSetup, u"Path", c.path);
    EXPECT_EQ(ks::BrowserPathFromRegistry(), c.expected);
  }
}

TEST_F(BrowserPath, AMissingOrOverlongPathIsNone) {
  EXPECT_EQ(ks::BrowserPathFromRegistry(), u"");
  // 253 characters here, 18 for "\Internet Explorer" and 13 for "\iexplore.exe" would make 284.
  // The answer is then empty, not a path cut short.
  Machine(kVersion, u"ProgramFilesDir", u"C:\\" + std::u16string(250, u'p'));
  Machine(kSetup, u"Path", u"%ProgramFiles%\\Internet Explorer");
  EXPECT_EQ(ks::BrowserPathFromRegistry(), u"");
}

TEST_F(BrowserPath, WithoutTheRegistryBrowserThenXdgOpen) {
  ks::testing::ScratchFolder dir;
  std::ofstream(dir.File("browser")) << "#!/bin/sh\n";
  ::chmod(dir.File("browser").c_str(), 0755);
  std::ofstream(dir.File("plain")) << "x";
  // What the refused BROWSER rows should give depends on the machine: xdg-open where it is
  // installed, otherwise an empty string.
  const std::u16string fallback =
      ::access("/usr/bin/xdg-open", X_OK) == 0 ? std::u16string(u"/usr/bin/xdg-open") : std::u16string();
  // Of a list separated by colons, the first entry is taken.
  const struct {
    std::string browser;
    std::u16string expected;
  } cases[] = {
      {dir.File("browser"), dir.Wide("browser")},
      {dir.File("browser") + ":/usr/bin/other", dir.Wide("browser")},
      {"firefox %s", fallback},                 // a command, not a path
      {dir.File("plain"), fallback},            // not executable
      {"relative/browser", fallback},
      {"", fallback},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.browser);
    noBrowser_.Set(c.browser.c_str());
    EXPECT_EQ(ks::FindBrowserProgram(), c.expected);
  }
  // The registry's path is returned as it is composed, although no such file exists here.
  Machine(kSetup, u"Path", u"D:\\IE");
  EXPECT_EQ(ks::FindBrowserProgram(), u"D:\\IE\\iexplore.exe");
}

}  // namespace
