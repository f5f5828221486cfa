// libKsTestMailProvider.so: the test mail provider (testing/test_mail_provider.h).
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/wstr.h"
#include "platform/registry/registry.h"
#include "platform/ui/simple_mapi.h"

namespace {

constexpr const char16_t* kClientsKey = u"SOFTWARE\\Clients\\Mail";

HKEY OwnKey() {
  HKEY clients = nullptr, own = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kClientsKey, 0, KEY_READ, &clients) != ERROR_SUCCESS) return nullptr;
  WCHAR name[256] = {};
  DWORD size = sizeof name - sizeof(WCHAR), type = 0;
  if (RegQueryValueExW(clients, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(name), &size) == ERROR_SUCCESS)
    RegOpenKeyExW(clients, name, 0, KEY_READ, &own);
  RegCloseKey(clients);
  return own;
}

std::string Text(const char* text) { return text ? text : ""; }

}  // namespace

extern "C" __attribute__((visibility("default"))) ULONG MAPISendMail(LHANDLE, ULONG_PTR, MapiMessage* message,
                                                                      FLAGS flags, ULONG) {
  HKEY key = OwnKey();
  if (!key) return MAPI_E_FAILURE;
  WCHAR outbox[1024] = {};
  DWORD size = sizeof outbox - sizeof(WCHAR), type = 0;
  const bool kept = RegQueryValueExW(key, u"Outbox", nullptr, &type, reinterpret_cast<BYTE*>(outbox), &size) ==
                    ERROR_SUCCESS;
  DWORD answer = 0;
  size = sizeof answer;
  if (RegQueryValueExW(key, u"Answer", nullptr, &type, reinterpret_cast<BYTE*>(&answer), &size) != ERROR_SUCCESS)
    answer = 0;
  RegCloseKey(key);
  if (!kept || !message) return answer;
  namespace fs = std::filesystem;
  const fs::path folder(ks::ToUtf8(outbox));
  int number = 1;
  while (fs::exists(folder / std::to_string(number))) ++number;
  const fs::path mail = folder / std::to_string(number);
  std::error_code ignored;
  fs::create_directories(mail / "files", ignored);
  std::ofstream out(mail / "message.txt", std::ios::binary);
  out << "flags\t" << flags << "\nsubject\t" << Text(message->lpszSubject) << "\n";
  for (ULONG i = 0; i < message->nRecipCount; ++i)
    out << "to\t" << message->lpRecips[i].ulRecipClass << "\t" << Text(message->lpRecips[i].lpszName) << "\t"
        << Text(message->lpRecips[i].lpszAddress) << "\n";
  for (ULONG i = 0; i < message->nFileCount; ++i) {
    const MapiFileDesc& file = message->lpFiles[i];
    out << "file\t" << file.nPosition << "\t" << Text(file.lpszFileName) << "\t" << Text(file.lpszPathName) << "\n";
    fs::copy_file(Text(file.lpszPathName), mail / "files" / Text(file.lpszFileName), ignored);
  }
  out << "note\n" << Text(message->lpszNoteText);
  return answer;
}
