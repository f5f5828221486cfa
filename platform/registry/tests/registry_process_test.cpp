// The registry as several processes share it: committed changes are seen,
// concurrent writers keep each other's values, a corrupt hive is kept.
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/registry/tests/registry_fixture.h"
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
