// The process tests on real processes (a holder program started under a
// name of its own, holding a file open or locked or a library loaded),
// on the registry, and the library's exports.
#include <dlfcn.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/com/apartment.h"
#include "testing/child_process.h"
#include "testing/fresh_registry.h"
#include "testing/scratch_folder.h"
#include "testing/tool_output.h"
#include "tools/stagehand/src/narrow_text.h"
#include "tools/stagehand/src/process_table.h"
#include "tools/stagehand/src/stagehand_calls.h"

namespace {

const std::string kBin = KESTRANE_BIN_DIR;

// The holder program copied under a name no other process has, in letters
// of both cases.
class StagehandHeld : public ::testing::Test {
 protected:
  StagehandHeld() {
    std::filesystem::copy_file(kBin + "/stagehand_test_holder", holder_);
    std::ofstream(file_) << "data";
  }
  std::unique_ptr<ks::testing::ChildProcess> Hold(const std::string& mode, const std::string& what) {
    auto child = std::make_unique<ks::testing::ChildProcess>(std::vector<std::string>{holder_, mode, what});
    EXPECT_FALSE(child->WaitForLine("ready").empty()) << child->Errors();
    return child;
  }
  static void End(ks::testing::ChildProcess& child) {
    child.CloseInput();
    EXPECT_EQ(child.Wait(), 0);
  }

  ks::testing::ScratchFolder dir_;
  const std::string holder_ = dir_.File("StageHolder");
  const std::string file_ = dir_.File("held.dat");
};

TEST_F(StagehandHeld, ProcessesAreFoundByExecutableNameWhateverTheCase) {
  auto child = Hold("open", file_);
  for (const char* name : {"StageHolder", "stageholder", "STAGEHOLDER"}) EXPECT_EQ(stagehand::IsProcessRunning(name), 1) << name;
  for (const char* name : {"StageHold", "StageHolder2", "/StageHolder"}) EXPECT_EQ(stagehand::IsProcessRunning(name), 0) << name;
  End(*child);
  EXPECT_EQ(stagehand::IsProcessRunning("StageHolder"), 0);
  // Names are UTF-8, compared without regard to case beyond ASCII too.
  const std::string accented = dir_.File("\xC3\x89tapeHolder");  // "ÉtapeHolder"
  std::filesystem::copy_file(holder_, accented);
  ks::testing::ChildProcess other({accented, "open", file_});
  ASSERT_FALSE(other.WaitForLine("ready").empty()) << other.Errors();
  EXPECT_EQ(stagehand::IsProcessRunning("\xC3\xA9tapeholder"), 1);
  End(other);
  EXPECT_EQ(stagehand::IsProcessRunning(nullptr), -1);
  EXPECT_EQ(stagehand::IsProcessRunning(""), -1);
}

TEST_F(StagehandHeld, FilesAreInUseWhileAnotherProcessHoldsThemOpenOrLocked) {
  std::ifstream ours(file_);  // this process's own handle does not count
  EXPECT_EQ(stagehand::IsFileInUse(file_.c_str()), 0);
  for (const char* mode : {"open", "lock", "flock"}) {
    SCOPED_TRACE(mode);
    auto child = Hold(mode, file_);
    EXPECT_EQ(stagehand::IsFileInUse(file_.c_str()), 1);
    End(*child);
    EXPECT_EQ(stagehand::IsFileInUse(file_.c_str()), 0);
  }
  const std::string readOnly = dir_.File("read-only.dat");
  std::ofstream(readOnly) << "r";
  ::chmod(readOnly.c_str(), 0444);
  for (const std::string& refused : {dir_.File("missing.dat"), dir_.File(""), std::string()})
    EXPECT_EQ(stagehand::IsFileInUse(refused.c_str()), -1) << refused;
  if (::geteuid() != 0) EXPECT_EQ(stagehand::IsFileInUse(readOnly.c_str()), -1);
  EXPECT_EQ(stagehand::IsFileInUse(nullptr), -1);
}

TEST_F(StagehandHeld, ModulesNameTheFirstProcessThatLoadedThem) {
  // A copy of a library of ours that only the holder loads, deep enough
  // that its path is longer than 127 characters.
  const std::string folder = dir_.File(std::string(60, 'd') + "/" + std::string(60, 'e'));
  std::filesystem::create_directories(folder);
  const std::string module = folder + "/libHeldModule.so";
  std::filesystem::copy_file(kBin + "/libStagehand.so", module);
  ASSERT_GT(module.size(), 127u);
  char process[260] = "untouched";
  EXPECT_EQ(stagehand::FindModuleInUse(module.c_str(), process), 0);
  EXPECT_STREQ(process, "untouched");
  auto child = Hold("load", module);
  EXPECT_EQ(stagehand::FindModuleInUse(module.c_str(), process), 1);
  EXPECT_STREQ(process, "StageHolder");
  std::string upper = module;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(stagehand::FindModuleInUse(upper.c_str(), process), 1);
  // A name without a folder that names no file here stays as it is, and
  // the system's libraries are found by name.
  EXPECT_EQ(stagehand::FindModuleInUse("libHeldModule.so", process), 0);
  EXPECT_EQ(stagehand::FindModuleInUse("libc.so.6", process), 1);
  End(*child);
  EXPECT_EQ(stagehand::FindModuleInUse(module.c_str(), process), 0);
  EXPECT_EQ(stagehand::FindModuleInUse(("/" + std::string(259, 'm')).c_str(), process), -1);
  EXPECT_EQ(stagehand::FindModuleInUse(nullptr, process), -1);
  EXPECT_EQ(stagehand::FindModuleInUse(module.c_str(), nullptr), -1);
}

TEST(StagehandProcessTable, ASystemWithoutProcGivesMinusTwo) {
  ks::testing::ScratchFolder dir;
  stagehand::SetProcFolder(dir.File("no-proc"));
  char process[260];
  const int running = stagehand::IsProcessRunning("init");
  const int module = stagehand::FindModuleInUse("libc.so.6", process);
  std::ofstream(dir.File("a.dat")) << "a";
  const int inUse = stagehand::IsFileInUse(dir.File("a.dat").c_str());
  stagehand::SetProcFolder("/proc");
  EXPECT_EQ(running, -2);
  EXPECT_EQ(module, -2);
  EXPECT_EQ(inUse, -1);
}

TEST(StagehandNames, ANameCutToFitEndsOnAWholeCharacter) {
  EXPECT_EQ(stagehand::WholeCharactersWithin("abc", 5), "abc");
  EXPECT_EQ(stagehand::WholeCharactersWithin("ab\xC3\xA9", 3), "ab");   // "abé"
  EXPECT_EQ(stagehand::WholeCharactersWithin("ab\xC3\xA9", 4), "ab\xC3\xA9");
  EXPECT_EQ(stagehand::WholeCharactersWithin("\xE2\x82\xAC", 2), "");   // "€"
}

class StagehandRegistry : public ks::testing::FreshRegistry {
 protected:
  void AddApps(const std::vector<std::u16string>& names) {
    for (const auto& name : names) RegCloseKey(Create(HKEY_LOCAL_MACHINE, (kApps + u"\\" + name).c_str()));
  }
  const std::u16string kApps = u"Software\\Orvane\\InstallApps";
};

TEST_F(StagehandRegistry, TheApplicationListJoinsTheNamesWithCommasAndEndsAtTheLastWholeName) {
  EXPECT_EQ(stagehand::GetRegisteredOrvaneAppList(), nullptr);
  EXPECT_EQ(stagehand::GetRegisteredOrvaneAppCount(), 0);
  RegCloseKey(Create(HKEY_LOCAL_MACHINE, kApps.c_str()));
  ASSERT_NE(stagehand::GetRegisteredOrvaneAppList(), nullptr);
  EXPECT_STREQ(stagehand::GetRegisteredOrvaneAppList(), "");
  AddApps({u"A", u"B", u"C"});
  EXPECT_STREQ(stagehand::GetRegisteredOrvaneAppList(), "A, B, C");
  EXPECT_EQ(stagehand::GetRegisteredOrvaneAppCount(), 3);
  // 40 names of 200 characters: 20 fit in 4095 characters with their separators.
  std::vector<std::u16string> many;
  for (int i = 10; i < 50; ++i) many.push_back(u"N" + ks::ToUtf16(std::to_string(i)) + std::u16string(197, u'x'));
  AddApps(many);
  const std::string list = stagehand::GetRegisteredOrvaneAppList();
  EXPECT_LE(list.size(), 4095u);
  EXPECT_EQ(list.size(), 7u + 20 * 202);
  EXPECT_TRUE(list.ends_with(std::string(197, 'x'))) << list.substr(list.size() - 210);
  EXPECT_EQ(stagehand::GetRegisteredOrvaneAppCount(), 43);
}

TEST_F(StagehandRegistry, AClassIsRegisteredByItsWholePathUnderTheClassesRoot) {
  RegCloseKey(Create(HKEY_CLASSES_ROOT, u"CLSID\\{11111111-2222-3333-4444-555555555555}"));
  EXPECT_EQ(stagehand::IsCLSIDRegistered("CLSID\\{11111111-2222-3333-4444-555555555555}"), 1);
  for (const char* path : std::initializer_list<const char*>{"{11111111-2222-3333-4444-555555555555}",
                                                            "CLSID\\{00000000-2222-3333-4444-555555555555}", "", nullptr})
    EXPECT_EQ(stagehand::IsCLSIDRegistered(path), 0) << (path ? path : "(null)");
}

TEST_F(StagehandRegistry, AProgIdWhoseServerIsMissingIsNotInstalled) {
  ks::testing::PutText(HKEY_CLASSES_ROOT, u"Gone.Thing\\CLSID", nullptr, u"{11111111-2222-3333-4444-555555555555}");
  ks::testing::PutText(HKEY_CLASSES_ROOT, u"CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32", nullptr,
          ks::ToUtf16(folder_.File("libGone.so")).c_str());
  EXPECT_EQ(stagehand::IsProgInstalled("Gone.Thing"), 0);
  EXPECT_EQ(stagehand::IsProgInstalled("Never.Registered"), 0);
  EXPECT_EQ(stagehand::IsProgInstalled(std::string(255, 'p').c_str()), -1);
  EXPECT_EQ(stagehand::IsProgInstalled(nullptr), -1);
}

// The build tree's registry, where the result objects are registered.
TEST(StagehandClasses, ARegisteredClassThatCanBeMadeIsInstalledOnAnyThread) {
  EXPECT_EQ(stagehand::IsProgInstalled("KSErr.KSResult"), 1);
  ks::ComInit multithreaded(COINIT_MULTITHREADED);
  EXPECT_EQ(stagehand::IsProgInstalled("KSErr.KSResult"), 1);
}

TEST(StagehandExports, TheLibraryExportsTheSevenFunctionsAndNothingElse) {
  void* library = dlopen((kBin + "/libStagehand.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  for (const char* name : {"IsProcessRunning", "IsProgInstalled", "IsFileInUse", "IsCLSIDRegistered",
                           "FindModuleInUse", "GetRegisteredOrvaneAppCount", "GetRegisteredOrvaneAppList"})
    EXPECT_NE(dlsym(library, name), nullptr) << name;
  EXPECT_EQ(dlsym(library, "_ZN9stagehand16IsProcessRunningEPKc"), nullptr);
  // Every function the library defines for the dynamic linker is one of them.
  if (ks::testing::HaveTool("nm")) {
    std::istringstream symbols(ks::testing::ToolOutput("nm -D --defined-only '" + kBin + "/libStagehand.so'"));
    std::set<std::string> functions;
    for (std::string address, kind, name; symbols >> address >> kind >> name;)
      if (kind == "T" || kind == "W") functions.insert(name);
    EXPECT_EQ(functions, (std::set<std::string>{"FindModuleInUse", "GetRegisteredOrvaneAppCount",
                                                "GetRegisteredOrvaneAppList", "IsCLSIDRegistered", "IsFileInUse",
                                                "IsProcessRunning", "IsProgInstalled"}));
  }
  auto running = reinterpret_cast<int (*)(const char*)>(dlsym(library, "IsProcessRunning"));
  EXPECT_EQ(running(""), -1);
  dlclose(library);
}

}  // namespace
