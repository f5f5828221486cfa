// The registry as several processes share it: committed changes are seen,
// concurrent writers keep each other's values, a corrupt hive is kept, a
// write batch lands whole at its end.
#include <fstream>
#include <optional>
#include <utility>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/registry/registry_generation.h"
#include "platform/registry/tests/registry_fixture.h"
#include "platform/registry/write_batch.h"
#include "testing/file_bytes.h"

namespace {

// Runs `body` in a child process; returns immediately with its pid.
template <typename Body>
pid_t Spawn(Body body) {
  pid_t pid = fork();
  if (pid == 0) _exit(body() ? 0 : 1);
  return pid;
}

bool Succeeded(pid_t pid) {
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool SetDword(const char16_t* path, const std::u16string& name, DWORD value) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  LONG status = RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

// The DWORD at HKLM\<path>\<name>, or std::nullopt when it cannot be read.
std::optional<DWORD> GetDword(const char16_t* path, const char16_t* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  DWORD value = 0, size = 4;
  LONG status = RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? std::optional<DWORD>(value) : std::nullopt;
}

TEST_F(RegistryTest, ReadsSeeAnotherProcessesCommittedChanges) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, u"Shared");
  SetText(key, u"v", u"before");
  EXPECT_EQ(GetText(key, u"v"), u"before");  // now cached in this process

  ASSERT_TRUE(Succeeded(Spawn([] {
    HKEY child = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Shared", 0, KEY_ALL_ACCESS, &child) != ERROR_SUCCESS) return false;
    std::u16string text = u"after";
    return RegSetValueExW(child, u"v", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), 12) ==
               ERROR_SUCCESS &&
           RegDeleteValueW(child, u"gone") == ERROR_FILE_NOT_FOUND;
  })));
  EXPECT_EQ(GetText(key, u"v"), u"after");
  RegCloseKey(key);
}

// What a cache of registry reads relies on: the number stays while only
// reads happen and moves with a change of this process or another.
TEST_F(RegistryTest, GenerationMovesWithEachChangeAndOnlyThen) {
  ASSERT_TRUE(SetDword(u"Gen", u"v", 1));
  const unsigned long long first = ks::RegistryGeneration();
  EXPECT_EQ(GetDword(u"Gen", u"v"), 1u);
  EXPECT_EQ(ks::RegistryGeneration(), first);
  ASSERT_TRUE(SetDword(u"Gen", u"v", 2));
  const unsigned long long mine = ks::RegistryGeneration();
  EXPECT_NE(mine, first);
  EXPECT_EQ(ks::RegistryGeneration(), mine);
  ASSERT_TRUE(Succeeded(Spawn([] { return SetDword(u"Gen", u"v", 3); })));
  EXPECT_NE(ks::RegistryGeneration(), mine);
  EXPECT_EQ(GetDword(u"Gen", u"v"), 3u);
}

// A value set again as it stands is no change: the hive file is not
// rewritten (its file is replaced on every save).
TEST_F(RegistryTest, AValueSetAsItStandsLeavesTheHiveAlone) {
  const auto hiveFile = [&] {
    struct stat st {};
    return stat((root_ + "/machine.hive").c_str(), &st) == 0 ? st.st_ino : ino_t{0};
  };
  ASSERT_TRUE(SetDword(u"Same", u"v", 1));
  const ino_t first = hiveFile();
  ASSERT_TRUE(SetDword(u"Same", u"V", 1));
  EXPECT_EQ(hiveFile(), first);
  // The same bytes as another type, and another value, are changes.
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Same", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  const DWORD one = 1;
  ASSERT_EQ(RegSetValueExW(key, u"v", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&one), 4), ERROR_SUCCESS);
  const ino_t binary = hiveFile();
  EXPECT_NE(binary, first);
  DWORD type = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"v", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(type, DWORD{REG_BINARY});
  RegCloseKey(key);
  ASSERT_TRUE(SetDword(u"Same", u"v", 2));
  EXPECT_NE(hiveFile(), binary);
  EXPECT_EQ(GetDword(u"Same", u"v"), 2u);
}

TEST_F(RegistryTest, ConcurrentWriterProcessesKeepEveryValue) {
  constexpr int kValues = 40;
  auto writer = [](const char16_t* prefix) {
    return [prefix] {
      for (int i = 0; i < kValues; ++i)
        if (!SetDword(u"Concurrent", prefix + ks::ToUtf16(std::to_string(i)), static_cast<DWORD>(i))) return false;
      return true;
    };
  };
  pid_t a = Spawn(writer(u"a"));
  pid_t b = Spawn(writer(u"b"));
  ASSERT_TRUE(Succeeded(a));
  ASSERT_TRUE(Succeeded(b));

  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Concurrent", 0, KEY_READ, &key), ERROR_SUCCESS);
  for (const char16_t* prefix : {u"a", u"b"}) {
    for (int i = 0; i < kValues; ++i) {
      std::u16string name = prefix + ks::ToUtf16(std::to_string(i));
      DWORD value = 0, size = 4;
      ASSERT_EQ(RegQueryValueExW(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
                ERROR_SUCCESS)
          << ks::ToUtf8(name);
      EXPECT_EQ(value, static_cast<DWORD>(i));
    }
  }
  RegCloseKey(key);
}

TEST_F(RegistryTest, WriteBatchIsSeenByOthersOnlyWhenItEnds) {
  ASSERT_TRUE(SetDword(u"Batch", u"old", 1));
  auto child_sees = [](const char16_t* name) {
    return Succeeded(Spawn([name] { return GetDword(u"Batch", name).has_value(); }));
  };
  pid_t writer = -1;
  {
    ks::RegistryWriteBatch outer;
    ks::RegistryWriteBatch inner;  // nested: its end writes nothing
    ASSERT_TRUE(SetDword(u"Batch", u"a", 2));
    ASSERT_TRUE(SetDword(u"Batch\\Deeper", u"b", 3));
    EXPECT_EQ(inner.Commit(), ERROR_SUCCESS);
    EXPECT_EQ(GetDword(u"Batch", u"a"), 2u);  // this process sees its changes at once
    EXPECT_TRUE(child_sees(u"old"));
    EXPECT_FALSE(child_sees(u"a"));

    // Another process's write waits for the batch and keeps its values.
    writer = Spawn([] { return SetDword(u"Batch", u"c", 4); });

    HKEY key = Create(HKEY_LOCAL_MACHINE, u"Batch");
    EXPECT_EQ(RegFlushKey(key), ERROR_SUCCESS);  // the changes so far are written now
    RegCloseKey(key);
    EXPECT_TRUE(child_sees(u"a"));
    ASSERT_TRUE(SetDword(u"Batch", u"d", 5));
    EXPECT_FALSE(child_sees(u"d"));
    EXPECT_EQ(outer.Commit(), ERROR_SUCCESS);
  }
  ASSERT_TRUE(Succeeded(writer));
  EXPECT_TRUE(child_sees(u"d"));
  EXPECT_EQ(GetDword(u"Batch\\Deeper", u"b"), 3u);
  for (auto [name, value] : {std::pair{u"old", 1u}, {u"a", 2u}, {u"c", 4u}, {u"d", 5u}})
    EXPECT_EQ(GetDword(u"Batch", name), value) << ks::ToUtf8(name);
}

TEST_F(RegistryTest, WriteBatchOfAProcessThatDiesIsNotWrittenAtAll) {
  ASSERT_TRUE(SetDword(u"Batch", u"old", 1));
  const std::string before = ks::testing::FileBytes(root_ + "/machine.hive");
  int status = 0;
  pid_t pid = fork();
  if (pid == 0) {
    new ks::RegistryWriteBatch;  // never ends: the process dies inside it
    SetDword(u"Batch", u"a", 2);
    SetDword(u"Batch", u"old", 7);
    _exit(0);
  }
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_EQ(ks::testing::FileBytes(root_ + "/machine.hive"), before);
  EXPECT_EQ(GetDword(u"Batch", u"old"), 1u);
  EXPECT_EQ(GetDword(u"Batch", u"a"), std::nullopt);
  EXPECT_TRUE(SetDword(u"Batch", u"after", 3));  // its lock went with it
}

TEST_F(RegistryTest, CorruptHiveIsReportedAndNeverOverwritten) {
  const std::string hive = root_ + "/machine.hive";
  const std::string damaged = "kestrane-registry 1\nkey \\\nkey Software\nvalue @ 1 41";  // cut short
  std::ofstream(hive, std::ios::binary) << damaged;

  testing::internal::CaptureStderr();
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software", 0, KEY_READ, &key), ERROR_REGISTRY_CORRUPT);
  EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_REGISTRY_CORRUPT);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"x", 0, KEY_READ, &key), ERROR_REGISTRY_CORRUPT);
  DWORD one = 1;
  EXPECT_EQ(RegSetValueExW(HKEY_LOCAL_MACHINE, u"v", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4),
            ERROR_REGISTRY_CORRUPT);
  std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_NE(messages.find(hive), std::string::npos) << messages;
  EXPECT_NE(messages.find("truncated"), std::string::npos) << messages;
  EXPECT_EQ(ks::testing::FileBytes(hive), damaged);

  // The other hive stays usable.
  HKEY user = Create(HKEY_CURRENT_USER, u"Fine");
  SetText(user, u"v", u"ok");
  EXPECT_EQ(GetText(user, u"v"), u"ok");
  RegCloseKey(user);
  EXPECT_EQ(ks::testing::FileBytes(hive), damaged);
}

}  // namespace
