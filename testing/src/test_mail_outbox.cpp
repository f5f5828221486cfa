#include "testing/test_mail_provider.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/wstr.h"
#include "platform/registry/registry.h"
#include "testing/fresh_registry.h"

namespace ks::testing {
namespace {

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void InstallTestMailProvider(const std::string& outbox, ULONG answer) {
  PutText(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Clients\\Mail", nullptr, u"KsTestMail");
  constexpr const char16_t* kKey = u"SOFTWARE\\Clients\\Mail\\KsTestMail";
  PutText(HKEY_LOCAL_MACHINE, kKey, u"DLLPath", ToUtf16(std::string(KESTRANE_BIN_DIR) + "/libKsTestMailProvider.so").c_str());
  PutText(HKEY_LOCAL_MACHINE, kKey, u"Outbox", ToUtf16(outbox).c_str());
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
  const DWORD value = answer;
  RegSetValueExW(key, u"Answer", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

std::vector<SentMail> ReadOutbox(const std::string& outbox) {
  std::vector<SentMail> sent;
  for (int number = 1;; ++number) {
    const std::filesystem::path folder = std::filesystem::path(outbox) / std::to_string(number);
    std::ifstream in(folder / "message.txt", std::ios::binary);
    if (!in) break;
    SentMail mail;
    for (std::string line; std::getline(in, line);) {
      const std::vector<std::string> f = Fields(line);
      if (line == "note") {
        std::stringstream rest;
        rest << in.rdbuf();
        mail.note = rest.str();
        break;
      }
      if (f.size() == 2 && f[0] == "flags") mail.flags = static_cast<ULONG>(std::stoul(f[1]));
      else if (f.size() >= 1 && f[0] == "subject") mail.subject = f.size() > 1 ? f[1] : "";
      else if (f.size() == 4 && f[0] == "to") mail.to.push_back({static_cast<ULONG>(std::stoul(f[1])), f[2], f[3]});
      else if (f.size() == 4 && f[0] == "file")
        mail.files.push_back({f[2], f[3], Contents(folder / "files" / f[2]), static_cast<ULONG>(std::stoul(f[1]))});
    }
    sent.push_back(std::move(mail));
  }
  return sent;
}

}  // namespace ks::testing
