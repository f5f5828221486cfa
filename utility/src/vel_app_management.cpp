#include "utility/vel_app_management.h"

#include <algorithm>

#include "platform/base/wstr.h"

VelAppManagement::VelAppManagement()
    : machine_(HKEY_LOCAL_MACHINE, kInstallAppsPath, KEY_READ), user_(HKEY_CURRENT_USER, kInstallAppsPath, KEY_ALL_ACCESS) {
  valid_ = machine_.IsOpen() && user_.IsOpen();
}

bool VelAppManagement::SelectApplication(const WCHAR* name, HKEY root, REGSAM access) {
  if (!valid_ || !name) return false;
  const ks::wstring_view wanted = ks::WView(name);
  WCHAR candidate[kMaxName + 1];
  bool listed = false;
  for (DWORD i = 0; !listed && machine_.EnumSubKey(i, candidate, kMaxName + 1); ++i)
    listed = wanted == ks::WView(candidate);
  if (!listed) return false;
  VelRegKey apps(root, kInstallAppsPath, access);
  if (!apps.IsOpen() || !application_.Open(apps, name, access)) return false;
  const size_t n = std::min<size_t>(wanted.size(), kMaxSelected);
  std::copy(name, name + n, selected_);
  selected_[n] = u'\0';
  return true;
}

bool VelAppManagement::CloseApplication() {
  if (!valid_) return false;
  application_.Close();
  selected_[0] = u'\0';
  return true;
}

bool VelAppManagement::GetLanguageId(LANGID& id) {
  if (!valid_ || !application_.IsOpen()) return false;
  WCHAR text[kMaxName + 1];
  if (!application_.QueryString(u"LanguageID", text, kMaxName + 1, nullptr)) return false;
  unsigned long value = 0;
  for (const WCHAR* c = text; *c >= u'0' && *c <= u'9'; ++c) value = std::min(value * 10 + (*c - u'0'), 0xFFFFul);
  id = static_cast<LANGID>(value);
  return true;
}

bool VelAppManagement::QueryValue(const WCHAR* name, WCHAR* buffer, DWORD length) {
  if (!valid_ || !application_.IsOpen()) {
    if (buffer && length) buffer[0] = u'\0';
    return false;
  }
  return application_.QueryString(name, buffer, length, u"");
}
