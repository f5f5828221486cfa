// The stored connections and server logons on a fresh registry: the
// store's enumeration, the logon's reading constructors, Save and Equals,
// and the sealed passwords with their per-user key file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "framework/src/enterprise/ks3_connection_store.h"
#include "framework/src/enterprise/ks3_enterprise_logon_info.h"
#include "framework/src/enterprise/ks3_password_cipher.h"
#include "framework/src/enterprise/ks3_stored_password.h"
#include "testing/environment_guard.h"
#include "testing/fresh_registry.h"
#include "utility/ui/vel_reg_dump.h"
#include "utility/vel_error.h"
#include "utility/vel_reg_key.h"

namespace {

constexpr const char16_t* kProductKey = u"Software\\Orvane\\InstallApps\\Kestrane Professional";
constexpr const char16_t* kConnectionsKey =
    u"Software\\Orvane\\InstallApps\\Kestrane Professional\\Design Repository\\ConnectedFolder";
constexpr const char16_t* kPassword = u"s3cr\u00e9t-Pw";

class StoredConnections : public ks::testing::FreshRegistry {
 protected:
  void SetUp() override {
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, kProductKey));
    connections_.CreateRoot(HKEY_CURRENT_USER, kConnectionsKey, KEY_ALL_ACCESS);
    ASSERT_TRUE(connections_.IsOpen());
  }
  void TearDown() override { KS3_CloseConnections(); }

  static KS3_EnterpriseLogonInfo Logon(const WCHAR* server, const WCHAR* user, const WCHAR* password) {
    KS3_EnterpriseLogonInfo logon;
    logon.SetServer(server);
    logon.SetUser(user, password);
    return logon;
  }
  // A logon key laid out by hand.
  VelRegKey& Entry(const WCHAR* name, const WCHAR* kind, const WCHAR* address = u"https://docs",
                   const WCHAR* email = u"ann") {
    entry_.Create(connections_, name, KEY_ALL_ACCESS);
    entry_.SetString(nullptr, kind);
    entry_.SetString(u"Address", address);
    entry_.SetString(u"Email", email);
    return entry_;
  }
  ks::wstring ReadBack(const WCHAR* name) { return KS3_EnterpriseLogonInfo(connections_, name).GetPassword(); }
  std::string Hive() const {
    std::ifstream in(root_ + "/user.hive");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  DWORD ValueType(const WCHAR* entry, const WCHAR* name) {
    VelRegKey key(connections_, entry, KEY_READ);
    DWORD type = REG_NONE;
    return RegQueryValueExW(key.Handle(), name, nullptr, &type, nullptr, nullptr) == ERROR_SUCCESS ? type : REG_NONE;
  }
  std::string KeyFile() const { return config_ + "/kestrane/stored-passwords.key"; }
  void WriteKeyFile(size_t size, mode_t mode) const {
    std::filesystem::create_directories(config_ + "/kestrane");
    std::ofstream(KeyFile(), std::ios::binary) << std::string(size, 'k');
    chmod(KeyFile().c_str(), mode);
  }

  const std::string config_ = root_ + "/config";
  ks::testing::EnvironmentGuard configHome_{"XDG_CONFIG_HOME", config_.c_str()};
  VelRegKey connections_;
  VelRegKey entry_;
};

std::string Hex(const void* data, size_t size) {
  std::ostringstream out;
  for (size_t i = 0; i < size; ++i) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", static_cast<const unsigned char*>(data)[i]);
    out << pair;
  }
  return out.str();
}

TEST_F(StoredConnections, TheStoreHandsOutLinksAndLogonsAndStepsOverAForeignKind) {
  Entry(u"A-other", u"Network Drive");
  VelRegKey link(connections_, u"B-link", KEY_ALL_ACCESS);
  link.SetString(nullptr, u"Local Folder");
  link.SetString(u"Name", u"Data");
  link.SetString(u"Path", u"/srv/data");
  Entry(u"C-called-anything", u"Enterprise Folder", u"HTTPS://docs.example.com", u"ann@example.com");

  EXPECT_EQ(KS3_OpenConnections(), nullptr) << "a foreign kind first gives no connection";
  EXPECT_TRUE(KS3_SkippedConnection());
  auto first = KS3_NextConnection();
  auto* local = dynamic_cast<KS3_LocalConnection*>(first.get());
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->GetName(), u"Data");
  EXPECT_EQ(local->GetPath(), u"/srv/data");
  auto second = KS3_NextConnection();
  auto* logon = dynamic_cast<KS3_EnterpriseLogonInfo*>(second.get());
  ASSERT_NE(logon, nullptr);
  EXPECT_EQ(logon->GetDisplayName(), u"HTTPS://docs.example.com (ann@example.com)") << "named whatever the key is";
  EXPECT_TRUE(logon->IsSecure()) << "the scheme in capitals";
  EXPECT_EQ(logon->GetPassword(), u"") << "no stored password is an empty one, never \"xxx\"";
  EXPECT_EQ(KS3_NextConnection(), nullptr);
  EXPECT_FALSE(KS3_SkippedConnection()) << "the end";
}

TEST_F(StoredConnections, ASavedLogonReadsBackWithNoClearTextInTheHiveOrTheReport) {
  const KS3_EnterpriseLogonInfo logon = Logon(u"https://docs", u"ann", kPassword);
  logon.Save(connections_);
  const KS3_EnterpriseLogonInfo read(connections_, u"https://docs (ann)");
  EXPECT_TRUE(read.Equals(logon));
  EXPECT_TRUE(read.IsSecure());

  BYTE sealed[1024], copy[1024];
  DWORD sealedSize = 0, copySize = 0;
  VelRegKey key(connections_, u"https://docs (ann)", KEY_READ);
  ASSERT_TRUE(key.QueryBinary(u"EncyrptPasswd", sealed, sizeof sealed, &sealedSize));
  ASSERT_TRUE(key.QueryBinary(u"Passwd", copy, sizeof copy, &copySize));
  EXPECT_EQ(Hex(sealed, sealedSize), Hex(copy, copySize)) << "\"Passwd\" holds the same sealed bytes";
  const size_t units = std::char_traits<char16_t>::length(kPassword);
  EXPECT_EQ(sealedSize, 4 + 12 + 2 * units + 16);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(sealed), 4), "KSP1");

  const std::string hive = Hive();
  const std::string utf8 = ks::ToUtf8(kPassword);
  ASSERT_NE(hive.find(Hex(u"https://docs", 24)), std::string::npos) << "the hive holds the values as hex";
  EXPECT_EQ(hive.find(utf8), std::string::npos);
  EXPECT_EQ(hive.find(Hex(utf8.data(), utf8.size())), std::string::npos);
  EXPECT_EQ(hive.find(Hex(kPassword, 2 * units)), std::string::npos);

  WCHAR report[8192] = {};
  VelRegDump(connections_.Handle(), u"HKCU\\ConnectedFolder").Write(report, 8192);
  const std::string dumped = ks::ToUtf8(ks::WView(report));
  EXPECT_NE(dumped.find("Address"), std::string::npos);
  EXPECT_EQ(dumped.find("Passwd"), std::string::npos) << dumped;

  struct stat file {}, folder {};
  ASSERT_EQ(stat(KeyFile().c_str(), &file), 0);
  ASSERT_EQ(stat((config_ + "/kestrane").c_str(), &folder), 0);
  EXPECT_EQ(file.st_mode & 07777, 0600u);
  EXPECT_EQ(folder.st_mode & 07777, 0700u);
  EXPECT_EQ(file.st_size, 32);
}

TEST_F(StoredConnections, PasswordValuesReadAsTheirFormSays) {
  {  // sealed bytes holding a zero unit open whole
    const KS3_PasswordCipher cipher(KS3_PasswordCipher::kCreateKey);
    std::vector<BYTE> sealed;
    auto hasZeroUnit = [&] {
      for (size_t i = 16; i + 1 < sealed.size(); i += 2)
        if (sealed[i] == 0 && sealed[i + 1] == 0) return true;
      return false;
    };
    for (int tries = 0; tries < 200000 && !hasZeroUnit(); ++tries)
      ASSERT_TRUE(cipher.Encrypt(kPassword, u"https://docs (ann)", sealed));
    ASSERT_TRUE(hasZeroUnit());
    Entry(u"zero", u"Enterprise Folder").SetBinary(u"EncyrptPasswd", sealed.data(), DWORD(sealed.size()));
    EXPECT_EQ(ReadBack(u"zero"), kPassword);
  }
  struct Case {
    const char* what;
    const WCHAR* sealed;  // "EncyrptPasswd" as REG_BINARY of these units, or none
    const WCHAR* plain;   // "Passwd" as REG_SZ, or none
    const WCHAR* expected;
  };
  const Case cases[] = {
      {"no value", nullptr, nullptr, u""},
      {"an empty password", nullptr, u"", u""},
      {"an older store's plain text", nullptr, u"old-pw", u"old-pw"},
      {"\"xxx\" counts as missing", u"xxx", u"old-pw", u"old-pw"},
      {"an RC4 value of an older store does not open", u"\u1234\u5678\u9abc", u"old-pw", u""},
  };
  int n = 0;
  for (const Case& c : cases) {
    const ks::wstring name = u"case" + ks::ToUtf16(std::to_string(n++));
    VelRegKey& key = Entry(name.c_str(), u"Enterprise Folder");
    if (c.sealed) key.SetBinary(u"EncyrptPasswd", c.sealed, DWORD(2 * std::char_traits<char16_t>::length(c.sealed)));
    if (c.plain) key.SetString(u"Passwd", c.plain);
    EXPECT_EQ(ReadBack(name.c_str()), c.expected) << c.what;
  }
}

TEST_F(StoredConnections, AnOlderPlainPasswordIsSealedAtTheNextSave) {
  Entry(u"https://docs (ann)", u"Enterprise Folder").SetString(u"Passwd", u"legacy-pw");
  const KS3_EnterpriseLogonInfo older(connections_, u"https://docs (ann)");
  ASSERT_EQ(older.GetPassword(), u"legacy-pw");
  ASSERT_NE(Hive().find(Hex(u"legacy-pw", 18)), std::string::npos);
  older.Save(connections_);
  EXPECT_EQ(Hive().find(Hex(u"legacy-pw", 18)), std::string::npos);
  EXPECT_EQ(ValueType(u"https://docs (ann)", u"Passwd"), DWORD(REG_BINARY));
  EXPECT_EQ(ReadBack(u"https://docs (ann)"), u"legacy-pw");
}

TEST_F(StoredConnections, ASealedValueOpensOnlyUnchangedUnderItsOwnLogonAndKey) {
  Logon(u"https://docs", u"ann", kPassword).Save(connections_);
  VelRegKey saved(connections_, u"https://docs (ann)", KEY_READ);
  BYTE sealed[1024];
  DWORD size = 0;
  ASSERT_TRUE(saved.QueryBinary(u"EncyrptPasswd", sealed, sizeof sealed, &size));

  Entry(u"copied", u"Enterprise Folder", u"https://docs", u"bob").SetBinary(u"EncyrptPasswd", sealed, size);
  EXPECT_EQ(ReadBack(u"copied"), u"") << "under another logon";
  sealed[size / 2] ^= 1;
  Entry(u"changed", u"Enterprise Folder").SetBinary(u"EncyrptPasswd", sealed, size);
  EXPECT_EQ(ReadBack(u"changed"), u"") << "a changed byte";
  sealed[size / 2] ^= 1;
  Entry(u"same", u"Enterprise Folder").SetBinary(u"EncyrptPasswd", sealed, size);
  EXPECT_EQ(ReadBack(u"same"), kPassword);
  std::filesystem::remove(KeyFile());
  WriteKeyFile(32, 0600);
  EXPECT_EQ(ReadBack(u"same"), u"") << "another key";
}

TEST_F(StoredConnections, AKeyFileOfAnotherFormStoresAndOpensNothing) {
  struct Case {
    const char* what;
    void (*make)(const std::string& file);
  };
  const Case cases[] = {
      {"a symbolic link", [](const std::string& file) {
         std::ofstream(file + ".real", std::ios::binary) << std::string(32, 'k');
         chmod((file + ".real").c_str(), 0600);
         std::filesystem::create_symlink(file + ".real", file);
       }},
      {"mode 0644", [](const std::string& file) {
         std::ofstream(file, std::ios::binary) << std::string(32, 'k');
         chmod(file.c_str(), 0644);
       }},
      {"31 bytes", [](const std::string& file) {
         std::ofstream(file, std::ios::binary) << std::string(31, 'k');
         chmod(file.c_str(), 0600);
       }},
      {"another owner", [](const std::string& file) {
         std::ofstream(file, std::ios::binary) << std::string(32, 'k');
         chmod(file.c_str(), 0600);
         if (chown(file.c_str(), 65534, 65534) != 0) std::filesystem::remove(file);
       }},
  };
  // The suite's log: one line for each cipher that is not ready, never the password.
  const std::string log = root_ + "/orvane.log";
  HKEY settings = Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Orvane");
  SetText(settings, u"LogFileName", ks::ToUtf16(log));
  RegCloseKey(settings);
  const auto logLines = [&] {
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.find(ks::ToUtf8(kPassword)), std::string::npos);
    return std::count(text.begin(), text.end(), '\n');
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(config_);
    std::filesystem::create_directories(config_ + "/kestrane");
    c.make(KeyFile());
    if (!std::filesystem::exists(std::filesystem::symlink_status(KeyFile()))) {
      std::printf("[  NOTE    ] %s: not laid out (chown needs root)\n", c.what);
      continue;
    }
    Entry(u"https://docs (ann)", u"Enterprise Folder").SetBinary(u"EncyrptPasswd", "KSP1", 4);
    const auto linesBefore = logLines();
    Logon(u"https://docs", u"ann", kPassword).Save(connections_);
    EXPECT_EQ(logLines(), linesBefore + 1) << c.what;
    EXPECT_EQ(ValueType(u"https://docs (ann)", u"Passwd"), DWORD(REG_SZ)) << c.what;
    EXPECT_EQ(ks::testing::ReadText(HKEY_CURRENT_USER, (ks::wstring(kConnectionsKey) + u"\\https://docs (ann)").c_str(),
                                    u"Passwd"),
              u"")
        << c.what << ": the password is not stored";
    BYTE none[8];
    EXPECT_FALSE(VelRegKey(connections_, u"https://docs (ann)", KEY_READ).QueryBinary(u"EncyrptPasswd", none, 8))
        << c.what << ": no older sealed value stays";
    const KS3_PasswordCipher cipher(KS3_PasswordCipher::kCreateKey);
    EXPECT_FALSE(cipher.IsReady()) << c.what << ": the key file is left as it is";
  }
}

TEST_F(StoredConnections, EmptyPasswordsFailuresAndEquality) {
  Logon(u"https://docs", u"ann", kPassword).Save(connections_);
  Logon(u"https://docs", u"ann", u"").Save(connections_);
  BYTE none[8];
  EXPECT_FALSE(VelRegKey(connections_, u"https://docs (ann)", KEY_READ).QueryBinary(u"EncyrptPasswd", none, 8))
      << "saving no password drops the sealed one";
  EXPECT_EQ(ReadBack(u"https://docs (ann)"), u"");

  const VelRegKey closed;
  const auto message = [](auto make) {
    try {
      make();
    } catch (const VelError& error) {
      return ks::ToUtf8(ks::WView(error.GetMessage()));
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([&] { KS3_EnterpriseLogonInfo logon(closed); }),
            "Registry key invalid. Possible permission problem.");
  EXPECT_EQ(message([&] { KS3_EnterpriseLogonInfo logon(connections_, u"missing"); }),
            "Error opening registry key. Possible permission problem.");
  EXPECT_EQ(message([&] { Logon(u"https://docs", u"ann", u"").Save(closed); }),
            "Cannot save the information about a remote server in the registry.");

  const KS3_EnterpriseLogonInfo ann = Logon(u"https://docs", u"ann", u"pw");
  EXPECT_TRUE(ann.Equals(Logon(u"https://docs", u"ann", u"pw")));
  EXPECT_FALSE(ann.Equals(Logon(u"https://docs", u"ann", u"PW"))) << "with case";
  EXPECT_FALSE(ann.Equals(Logon(u"https://docs", u"Ann", u"pw")));
}

}  // namespace
