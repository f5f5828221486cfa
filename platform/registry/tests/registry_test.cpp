/*
 * Exercises the registry calls within one process: values, names, handles, the merged classes
 * view, threads and the choice of the root folder. The tests run on the RegistryTest fixture,
 * whose root_ is the folder of the hives and whose Create, SetText and GetText shorten the calls;
 * GetText returns a failed read as the text "error" and its code. SetRegistryRootForTesting drops
 * what is cached, so a test can read its values back from the file, and with an empty string it
 * lifts the override. The tests that change the root set it to root_ again at their end.
 */
#include <filesystem>
#include <fstream>
#include <cstring>
#include <map>
#include <optional>
#include <thread>

#include "platform/registry/tests/registry_fixture.h"
#include "platform/registry/registry_root.h"
#include "platform/registry/shell_file_info.h"
#include "testing/environment_guard.h"

namespace {

std::vector<BYTE> Bytes(const void* data, size_t size) {
  auto p = static_cast<const BYTE*>(data);
  return std::vector<BYTE>(p, p + size);
}

TEST_F(RegistryTest, EveryValueTypeRoundTrips) {
  const char16_t sz[] = u"text";
  // The literal adds its own terminator after the written one, so sizeof covers the two zeros that
  // end a REG_MULTI_SZ: 9 characters, 18 bytes.
  const char16_t multi[] = u"one\0two\0";
  DWORD dword = 0xDEADBEEF;
  ULONGLONG qword = 0x0123456789ABCDEFull;
  const BYTE binary[] = {0, 1, 2, 0xFF};
  // "%TEMP%\x" is 8 characters and a terminator, hence 18 bytes. The last two rows have no data:
  // such values must still exist and keep their type.
  const struct {
    DWORD type;
    std::vector<BYTE> data;
  } cases[] = {
      {REG_SZ, Bytes(sz, sizeof sz)},           {REG_EXPAND_SZ, Bytes(u"%TEMP%\\x", 18)},
      {REG_MULTI_SZ, Bytes(multi, sizeof multi)}, {REG_DWORD, Bytes(&dword, 4)},
      {REG_QWORD, Bytes(&qword, 8)},            {REG_BINARY, Bytes(binary, sizeof binary)},
      {REG_BINARY, {}},                         {REG_NONE, {}},
  };
  HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Types");
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::u16string name = u"v" + ks::ToUtf16(std::to_string(i));
    // For the rows without data, data() may be a null pointer; with a size of 0 the call must
    // accept it.
    ASSERT_EQ(RegSetValueExW(key, name.c_str(), 0, cases[i].type, cases[i].data.data(),
                             static_cast<DWORD>(cases[i].data.size())),
              ERROR_SUCCESS);
  }
  RegCloseKey(key);
  ks::SetRegistryRootForTesting(root_);  // drop the cache: read back from the file
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Types", 0, KEY_READ, &key), ERROR_SUCCESS);
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::u16string name = u"v" + ks::ToUtf16(std::to_string(i));
    BYTE buffer[64];
    // 99 is none of the types in the table, so a query that left the type unset would fail the
    // comparison.
    DWORD type = 99, size = sizeof buffer;
    ASSERT_EQ(RegQueryValueExW(key, name.c_str(), nullptr, &type, buffer, &size), ERROR_SUCCESS) << i;
    EXPECT_EQ(type, cases[i].type) << i;
    EXPECT_EQ(Bytes(buffer, size), cases[i].data) << i;
  }
  RegCloseKey(key);
}

TEST_F(RegistryTest, QueryHonoursTheByteBudget) {
  HKEY key = Create(HKEY_CURRENT_USER, u"Budget");
  SetText(key, u"name", u"abcdef");  // 14 bytes with the terminator
  DWORD type = 0, size = 0;
  // Without a buffer the call succeeds and only reports the type and the bytes needed, which is
  // how a caller learns what to allocate.
  EXPECT_EQ(RegQueryValueExW(key, u"name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 14u);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));

  BYTE buffer[14];
  // The fill pattern shows whether the query one byte short writes part of the value. It must
  // leave the buffer alone and still raise size from 13 to the 14 it needs.
  std::memset(buffer, 0x55, sizeof buffer);
  size = 13;
  EXPECT_EQ(RegQueryValueExW(key, u"name", nullptr, nullptr, buffer, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 14u);
  EXPECT_EQ(buffer[0], 0x55) << "a short buffer must not be written";
  size = 14;
  EXPECT_EQ(RegQueryValueExW(key, u"name", nullptr, nullptr, buffer, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::memcmp(buffer, u"abcdef", 14), 0);

  // A buffer without a size gives no limit to write within, so the call is refused.
  EXPECT_EQ(RegQueryValueExW(key, u"name", nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueExW(key, u"missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(RegistryTest, NamesAreCaseInsensitiveAndKeepTheirCase) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\General Options");
  SetText(key, u"Use Log", u"1");
  SetText(key, u"USE LOG", u"2");  // same value, first spelling kept
  RegCloseKey(key);

  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\orvane\\general OPTIONS", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  EXPECT_EQ(GetText(key, u"use log"), u"2");
  WCHAR name[32];
  // On entry this is the buffer's room with the terminator; on return it is the name's length
  // without it, which is why the string below is built from name and chars.
  DWORD chars = 32;
  ASSERT_EQ(RegEnumValueW(key, 0, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(name, chars), u"Use Log");
  RegCloseKey(key);

  DWORD disposition = 0;
  // Creating a key under another spelling must open the existing one. The enumeration below then
  // shows that it was neither renamed nor added a second time.
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"software\\ORVANE", 0, nullptr, 0, KEY_READ, nullptr, &key,
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  RegCloseKey(key);
  chars = 32;
  HKEY software = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software", 0, KEY_READ, &software), ERROR_SUCCESS);
  ASSERT_EQ(RegEnumKeyExW(software, 0, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(name, chars), u"Orvane");
  RegCloseKey(software);
}

TEST_F(RegistryTest, EnumeratesKeysInNameOrderAndValuesInSetOrder) {
  HKEY key = Create(HKEY_CURRENT_USER, u"Enum");
  for (const char16_t* sub : {u"beta", u"Alpha", u"gamma"}) RegCloseKey(Create(key, sub));
  for (const char16_t* value : {u"z", u"", u"a"}) SetText(key, value, u"x");

  std::vector<std::u16string> keys, values;
  WCHAR name[16];
  DWORD chars = 16;
  // Each call replaces chars with the length of the name it found, so the buffer's room is set
  // again before the next. Without that, the 4 left by "beta" would be too small for "gamma", and
  // the loop would end early.
  for (DWORD i = 0; RegEnumKeyExW(key, i, name, &chars, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
       ++i, chars = 16)
    keys.emplace_back(name, chars);
  for (DWORD i = 0; RegEnumValueW(key, i, name, &chars, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
       ++i, chars = 16)
    values.emplace_back(name, chars);
  // The keys were created with "beta" first and come back sorted. The values keep the order they
  // were set in, and the default value, whose name is empty, gets no special place.
  EXPECT_EQ(keys, (std::vector<std::u16string>{u"Alpha", u"beta", u"gamma"}));
  EXPECT_EQ(values, (std::vector<std::u16string>{u"z", u"", u"a"}));
  EXPECT_EQ(RegEnumKeyExW(key, 3, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

  chars = 5;  // "Alpha" needs 6 with its terminator
  EXPECT_EQ(RegEnumKeyExW(key, 0, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  // Here the name fits but the data does not: "x" and its terminator take 4 bytes. The call fails
  // and reports those 4 in size.
  BYTE data[1];
  DWORD size = 1, type = 0;
  chars = 16;
  EXPECT_EQ(RegEnumValueW(key, 0, name, &chars, nullptr, &type, data, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 4u);

  DWORD subkeys = 0, max_key = 0, count = 0, max_name = 0, max_data = 0;
  ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, &max_key, nullptr, &count, &max_name,
                             &max_data, nullptr, nullptr),
            ERROR_SUCCESS);
  // The name lengths are in characters without a terminator, 5 for "Alpha" and 1 for "z". The data
  // length is in bytes and includes the terminator, so "x" counts as 4.
  EXPECT_EQ(subkeys, 3u);
  EXPECT_EQ(max_key, 5u);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(max_name, 1u);
  EXPECT_EQ(max_data, 4u);
  RegCloseKey(key);
}

TEST_F(RegistryTest, DeletesValuesKeysAndTrees) {
  HKEY key = Create(HKEY_CURRENT_USER, u"Del");
  RegCloseKey(Create(key, u"Leaf"));
  RegCloseKey(Create(key, u"Tree\\Deep\\Deeper"));
  SetText(key, u"v", u"x");

  // Set as "v" and deleted as "V", so deleting ignores case too. The second attempt must report
  // the value as missing, not succeed again.
  EXPECT_EQ(RegDeleteValueW(key, u"V"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueW(key, u"v"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyW(key, u"leaf"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyW(key, u"Leaf"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyW(key, u"Tree"), ERROR_ACCESS_DENIED) << "a key with subkeys stays";
  EXPECT_EQ(RegDeleteTreeW(key, u"Tree"), ERROR_SUCCESS);
  HKEY gone = nullptr;
  EXPECT_EQ(RegOpenKeyExW(key, u"Tree\\Deep", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(gone, nullptr);

  // One call creates both levels, so the tree delete below has a nested key as well as a value to
  // clear.
  RegCloseKey(Create(key, u"Again\\Sub"));
  SetText(key, u"w", u"x");
  EXPECT_EQ(RegDeleteTreeW(key, nullptr), ERROR_SUCCESS);  // empties the key, keeps it
  // Both start at 9 so that a query that filled in neither could not pass for an empty key.
  DWORD subkeys = 9, values = 9;
  ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                             nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subkeys + values, 0u);
  RegCloseKey(key);
}

TEST_F(RegistryTest, HandleErrors) {
  HKEY key = Create(HKEY_CURRENT_USER, u"Handles");
  HKEY reader = nullptr;
  // Access belongs to the handle, not to the key: through this one, opened for reading, setting a
  // value, deleting the tree and creating a subkey are each refused.
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Handles", 0, KEY_READ, &reader), ERROR_SUCCESS);
  DWORD one = 1;
  EXPECT_EQ(RegSetValueExW(reader, u"v", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteTreeW(reader, nullptr), ERROR_ACCESS_DENIED);
  HKEY sub = nullptr;
  EXPECT_EQ(RegCreateKeyExW(reader, u"New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
            ERROR_ACCESS_DENIED);

  // A handle whose key was deleted says so.
  ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Handles"), ERROR_SUCCESS);
  // GetText puts the code into its text; 1018 is ERROR_KEY_DELETED, the code the next check
  // expects from a write.
  EXPECT_EQ(GetText(reader, u"v"), u"error 1018");
  EXPECT_EQ(RegSetValueExW(key, u"v", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4), ERROR_KEY_DELETED);

  // A handle to a deleted key must still be closed, and that succeeds once. After that the handle
  // is unknown, so a second close fails.
  EXPECT_EQ(RegCloseKey(reader), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(reader), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);
  // HKEY_USERS is not among the roots served here, so it is refused as a handle and not reported
  // as a missing key.
  EXPECT_EQ(RegOpenKeyExW(HKEY_USERS, u"x", 0, KEY_READ, &sub), ERROR_INVALID_HANDLE);
  // Neither a leading backslash nor an empty part between two backslashes is skipped; both make
  // the whole path invalid.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"\\lead", 0, KEY_READ, &sub), ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"a\\\\b", 0, KEY_READ, &sub), ERROR_BAD_PATHNAME);
  // An empty subkey would mean the predefined root itself, which cannot be deleted.
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u""), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryTest, ClassesRootMergesUserOverMachine) {
  HKEY machine = Create(HKEY_LOCAL_MACHINE, u"Software\\Classes\\Kestrane.Doc");
  SetText(machine, u"", u"machine");
  SetText(machine, u"OnlyMachine", u"m");
  RegCloseKey(Create(machine, u"MachineSub"));
  HKEY user = Create(HKEY_CURRENT_USER, u"Software\\Classes\\Kestrane.Doc");
  SetText(user, u"", u"user");
  RegCloseKey(Create(user, u"UserSub"));
  RegCloseKey(Create(HKEY_CURRENT_USER, u"Software\\Classes\\UserOnly"));

  HKEY merged = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"kestrane.doc", 0, KEY_ALL_ACCESS, &merged), ERROR_SUCCESS);
  EXPECT_EQ(GetText(merged, u""), u"user");
  EXPECT_EQ(GetText(merged, u"OnlyMachine"), u"m");
  DWORD subkeys = 0, values = 0;
  RegQueryInfoKeyW(merged, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                   nullptr, nullptr);
  // The two subkeys are MachineSub and UserSub, one from each hive. The two values are OnlyMachine
  // and the default, which both hives have but which counts once.
  EXPECT_EQ(subkeys, 2u);
  EXPECT_EQ(values, 2u);

  // A key in both takes writes into the machine's; one in the user's only keeps them.
  SetText(merged, u"Written", u"w");
  EXPECT_EQ(GetText(machine, u"Written"), u"w");
  EXPECT_EQ(GetText(user, u"Written"), u"error 2");
  // UserOnly exists in the user's hive alone, so a key created below it through the merged view
  // goes there.
  HKEY created = Create(HKEY_CLASSES_ROOT, u"UserOnly\\New");
  HKEY check = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Classes\\UserOnly\\New", 0, KEY_READ, &check),
            ERROR_SUCCESS);
  RegCloseKey(check);
  RegCloseKey(created);
  // Neither hive has a CLSID key yet, and a path new to both is created in the machine's.
  RegCloseKey(Create(HKEY_CLASSES_ROOT, u"CLSID\\{1}\\InprocServer32"));
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Classes\\CLSID\\{1}\\InprocServer32", 0, KEY_READ, &check),
            ERROR_SUCCESS);
  RegCloseKey(check);

  // Deleting through the merged view removes the name from both hives.
  EXPECT_EQ(RegDeleteValueW(merged, u""), ERROR_SUCCESS);
  // Had only the user's default been deleted, the machine's would now show through and this would
  // read "machine".
  EXPECT_EQ(GetText(merged, u""), u"error 2");
  RegCloseKey(merged);
  EXPECT_EQ(RegDeleteTreeW(HKEY_CLASSES_ROOT, u"Kestrane.Doc"), ERROR_SUCCESS);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"Kestrane.Doc", 0, KEY_READ, &check), ERROR_FILE_NOT_FOUND);
  // The keys behind these two handles went with the tree, but the handles stay open until they are
  // closed.
  RegCloseKey(machine);
  RegCloseKey(user);
}

// The type name takes two steps: ".qvm" names the class "Kestrane.Qvm", whose default value is
// "Kestrane model". The extension ".nodesc" names a class that does not exist, so its type stays
// empty.
TEST_F(RegistryTest, TypeNamesComeFromTheClassesAndKeysGoWithTheirTrees) {
  ASSERT_EQ(RegSetValueW(HKEY_CLASSES_ROOT, u".qvm", REG_SZ, u"Kestrane.Qvm", 0), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueW(HKEY_CLASSES_ROOT, u"Kestrane.Qvm", REG_SZ, u"Kestrane model", 0), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueW(HKEY_CLASSES_ROOT, u".nodesc", REG_SZ, u"Missing.Class", 0), ERROR_SUCCESS);
  struct Case {
    const char16_t* path;
    const char16_t* type;
  } cases[] = {{u"/data/part.QVM", u"Kestrane model"}, {u"/data/part.nodesc", u""}, {u"/data/part.xyz", u""},
               {u"/data/noext", u""}};
  for (const Case& c : cases) {
    SHFILEINFOW info{};
    // The mark must be gone afterwards: for a file without a known type the call still returns
    // nonzero and has to clear the name itself.
    info.szTypeName[0] = u'?';
    ASSERT_NE(SHGetFileInfoW(c.path, 0, &info, sizeof info, SHGFI_TYPENAME), 0u);
    EXPECT_EQ(ks::wstring(info.szTypeName), c.type) << ks::ToUtf8(c.path);
  }
  SHFILEINFOW info{};
  EXPECT_EQ(SHGetFileInfoW(u"/a.qvm", 0, &info, sizeof info, 0x1), 0u) << "no other query";

  HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Gone\\Deep\\Deeper");
  RegCloseKey(key);
  EXPECT_EQ(SHDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Gone"), ERROR_SUCCESS);
  HKEY check = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Gone", 0, KEY_READ, &check), ERROR_FILE_NOT_FOUND);
  // The tree is already gone, so deleting it again must report a failure.
  EXPECT_NE(SHDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Gone"), ERROR_SUCCESS);
}

TEST_F(RegistryTest, DefaultValueOfASubkey) {
  ASSERT_EQ(RegSetValueW(HKEY_CLASSES_ROOT, u".3d", REG_SZ, u"Kestrane.Doc", 0), ERROR_SUCCESS);
  WCHAR text[32];
  LONG size = sizeof text;
  ASSERT_EQ(RegQueryValueW(HKEY_CLASSES_ROOT, u".3D", text, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(text), u"Kestrane.Doc");
  // The size is in bytes with the terminator: 12 characters and one more, times 2, make 26. The
  // short buffer below gets the same number back with its error.
  EXPECT_EQ(size, 26);
  size = 4;
  EXPECT_EQ(RegQueryValueW(HKEY_CLASSES_ROOT, u".3D", text, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 26);

  HKEY key = Create(HKEY_CLASSES_ROOT, u"NoDefault");
  RegCloseKey(key);
  size = sizeof text;
  // A key without a default value reads as an empty string and succeeds; only a missing key is an
  // error. ClassesDefault turns both into an empty string.
  ASSERT_EQ(RegQueryValueW(HKEY_CLASSES_ROOT, u"NoDefault", text, &size), ERROR_SUCCESS);
  EXPECT_EQ(text[0], 0);
  EXPECT_EQ(RegQueryValueW(HKEY_CLASSES_ROOT, u"Missing", text, &size), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, ThreadsWritingTogetherKeepEveryValue) {
  constexpr int kThreads = 4, kValues = 25;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      HKEY key = Create(HKEY_CURRENT_USER, u"Threads");
      for (int i = 0; i < kValues; ++i) {
        // Thread t writes the names from t * 1000 on, so thread 2 has 2000 to 2024. No two threads
        // share a name, and the final count must be 4 * 25 = 100; a smaller one means a write was
        // lost.
        DWORD v = static_cast<DWORD>(t * 1000 + i);
        std::u16string name = ks::ToUtf16(std::to_string(v));
        // The result is not checked inside the thread; a failed write shows up in the count after
        // the joins.
        RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4);
      }
      RegCloseKey(key);
    });
  }
  for (auto& thread : threads) thread.join();
  HKEY key = Create(HKEY_CURRENT_USER, u"Threads");
  DWORD values = 0;
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                   nullptr);
  EXPECT_EQ(values, static_cast<DWORD>(kThreads * kValues));
  RegCloseKey(key);
}

// Sets environment variables for one test and puts them back afterwards.
class ScopedEnv {
 public:
  // Each variable has one guard: the first call creates it, and later calls change the value
  // through it instead of stacking a second guard on top.
  void Set(const char* name, const char* value) {
    auto it = guards_.find(name);
    if (it == guards_.end())
      guards_.try_emplace(name, name, value);
    else
      it->second.Set(value);
  }

 private:
  // Built in place by try_emplace, so a guard is not copied or moved; all of them end with this
  // object.
  std::map<std::string, ks::testing::EnvironmentGuard> guards_;
};

TEST_F(RegistryTest, RootFollowsTheOverrideAndTheEnvironment) {
  ScopedEnv env;
  // The real program path is read first because the test later pretends to be other programs and
  // has to put it back.
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(ks::RegistryRoot(), root_);
  // An empty override counts as none, so the environment decides from here on. The steps below
  // then take away one source after another to reach the next.
  ks::SetRegistryRootForTesting("");
  env.Set("KESTRANE_REGISTRY_ROOT", "/some/where");
  EXPECT_EQ(ks::RegistryRoot(), "/some/where");
  env.Set("KESTRANE_REGISTRY_ROOT", nullptr);
  // A program in a build tree's bin folder uses that tree's registry.
  const std::string build = root_ + "/build";
  // The tree is laid out before the program path points into it, because the build-tree rule looks
  // at the files and may reuse its answer for a second.
  std::filesystem::create_directories(build + "/bin");
  std::filesystem::create_directories(build + "/registry");
  std::ofstream(build + "/CMakeCache.txt") << "";
  ks::SetProgramPathForTesting(build + "/bin/qvm-dump");
  EXPECT_EQ(ks::RegistryRoot(), build + "/registry");
  EXPECT_EQ(ks::RegistryRootSource(), "the build tree");
  // An installed program uses the per-user default.
  ks::SetProgramPathForTesting("/usr/bin/qvm-dump");
  env.Set("XDG_DATA_HOME", "/xdg");
  EXPECT_EQ(ks::RegistryRoot(), "/xdg/kestrane/registry");
  env.Set("XDG_DATA_HOME", "relative");  // not absolute: ignored
  env.Set("HOME", "/home/someone");
  EXPECT_EQ(ks::RegistryRoot(), "/home/someone/.local/share/kestrane/registry");
  EXPECT_EQ(ks::RegistryRootSource(), "the per-user default");
  // The program path and the root are not environment variables, so env does not restore them.
  ks::SetProgramPathForTesting(program);
  ks::SetRegistryRootForTesting(root_);
}

// Goes through the three causes in turn: a root that is missing, a root that is a file, and a
// usable root without the registration. Only the last message names the importer, since the other
// two concern the root itself.
TEST_F(RegistryTest, NotRegisteredMessagesNameTheCause) {
  ScopedEnv env;
  ks::SetRegistryRootForTesting("");
  env.Set("KESTRANE_REGISTRY_ROOT", (root_ + "/missing").c_str());
  EXPECT_EQ(ks::NotRegisteredMessage("the importer"),
            "the registry root " + root_ + "/missing set by KESTRANE_REGISTRY_ROOT does not exist");
  std::ofstream(root_ + "/file") << "";
  env.Set("KESTRANE_REGISTRY_ROOT", (root_ + "/file").c_str());
  EXPECT_EQ(ks::NotRegisteredMessage("the importer"),
            "the registry root " + root_ + "/file set by KESTRANE_REGISTRY_ROOT is not a folder");
  env.Set("KESTRANE_REGISTRY_ROOT", root_.c_str());
  EXPECT_EQ(ks::NotRegisteredMessage("the importer"),
            "the importer is not registered in " + root_ + " (KESTRANE_REGISTRY_ROOT)");
  ks::SetRegistryRootForTesting(root_);
}

}  // namespace
