/*
 * Finds the machine's default mail client in the registry and loads its library to reach
 * MAPISendMail. Load takes the client's name from the default value of the clients key, then
 * DLLPath from the subkey of that name. The returned object keeps the library open until it is
 * destroyed, so a function from SendMail must not be used after that.
 */
#include "platform/ui/simple_mapi.h"

#include <dlfcn.h>

#include "platform/base/wstr.h"
#include "platform/registry/registry.h"

namespace ks {

namespace {

constexpr DWORD kTextChars = 1024;

// A REG_SZ value of an HKLM key; empty when missing.
wstring MachineText(const wstring& key, const WCHAR* name) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return {};
  WCHAR text[kTextChars] = {};
  // One character is held back, so the zeroed buffer ends the text even if the stored value has no
  // terminator.
  DWORD type = 0, size = sizeof text - sizeof(WCHAR);
  const LONG result = RegQueryValueExW(handle, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(handle);
  return result == ERROR_SUCCESS && type == REG_SZ ? wstring(text) : wstring();
}

}  // namespace

std::unique_ptr<MailProvider> MailProvider::Load() {
  const wstring clients = u"SOFTWARE\\Clients\\Mail";
  const wstring name = MachineText(clients, nullptr);
  // A backslash would make the name reach into a deeper key.
  if (name.empty() || name.find(u'\\') != wstring::npos) return nullptr;
  const std::string path = ToUtf8(MachineText(clients + u"\\" + name, u"DLLPath"));
  // Without a leading slash dlopen could search the library directories instead of opening a given
  // file.
  if (path.empty() || path[0] != '/') return nullptr;
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return nullptr;
  return std::unique_ptr<MailProvider>(new MailProvider(library));
}

MailProvider::~MailProvider() { dlclose(library_); }

LPMAPISENDMAIL MailProvider::SendMail() const {
  return reinterpret_cast<LPMAPISENDMAIL>(dlsym(library_, "MAPISendMail"));
}

}  // namespace ks
