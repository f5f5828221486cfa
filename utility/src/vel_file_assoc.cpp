#include "utility/vel_file_assoc.h"

#include <algorithm>
#include <atomic>

#include "platform/base/wstr.h"
#include "utility/vel_app_management.h"
#include "utility/vel_os_version.h"

namespace {

constexpr DWORD kText = 256;
std::atomic<void (*)()> gChangedHook{nullptr};

ks::wstring FileExtsKey(const WCHAR* extension) { return ks::wstring(VelFileAssoc::kFileExtsPath) + extension; }

bool Equal(const WCHAR* a, const WCHAR* b) { return ks::WView(a) == ks::WView(b); }

}  // namespace

VelFileAssoc::VelFileAssoc()
    : machine_(HKEY_LOCAL_MACHINE, VelAppManagement::kInstallAppsPath, KEY_READ),
      user_(HKEY_CURRENT_USER, VelAppManagement::kInstallAppsPath, KEY_ALL_ACCESS) {
  valid_ = machine_.IsOpen() && user_.IsOpen();
}

void VelFileAssoc::SetChangedHook(void (*hook)()) { gChangedHook = hook; }

bool VelFileAssoc::IsOldSystem() const {
  DWORD platform, major, minor;
  VelGetOsVersion(platform, major, minor);
  return VelIsOldSystemForAssociations(major, minor);
}

void VelFileAssoc::ReadApplicationValue(const WCHAR* application, const WCHAR* name, WCHAR* buffer, DWORD length) {
  VelAppManagement apps;
  if (apps.SelectApplication(application, HKEY_LOCAL_MACHINE, KEY_READ)) {
    VelRegKey key(HKEY_LOCAL_MACHINE, (ks::wstring(VelAppManagement::kInstallAppsPath) + u"\\" + application).c_str(),
                  KEY_READ);
    key.QueryString(name, buffer, length, kMissing);
    return;
  }
  buffer[0] = u'\0';
  ks::wstring_view missing(kMissing);
  std::copy(missing.begin(), missing.end(), buffer);
  buffer[missing.size()] = u'\0';
}

int VelFileAssoc::QueryAssociation(const WCHAR* application, const WCHAR* extension) {
  if (!valid_ || !application || !extension) return 0;
  WCHAR className[kText], appValue[kText];
  ReadApplicationValue(application, u"Class", className, kText);
  ReadApplicationValue(application, u".3D", appValue, kText);
  int result = 0;
  WCHAR current[kText];
  VelRegKey classes(HKEY_CLASSES_ROOT, extension, KEY_READ);
  if (classes.QueryString(nullptr, current, kText, nullptr)) result = Equal(current, className) ? 1 : 2;
  if (!IsOldSystem()) {
    VelRegKey exts(HKEY_CURRENT_USER, FileExtsKey(extension).c_str(), KEY_ALL_ACCESS);
    if (exts.QueryString(u"Application", current, kText, nullptr)) result = Equal(current, appValue) ? 1 : 2;
  }
  return result;
}

bool VelFileAssoc::SetAssociation(const WCHAR* application, const WCHAR* extension, const WCHAR* handler) {
  if (!application || !extension) return false;
  const bool old = IsOldSystem();
  WCHAR text[kText];
  if (handler) {
    const size_t n = std::min<size_t>(ks::WStrLen(handler), kText - 1);
    std::copy(handler, handler + n, text);
    text[n] = u'\0';
  } else {
    ReadApplicationValue(application, old ? u"Class" : u".3D", text, kText);
  }
  if (Equal(text, kMissing)) return true;
  if (old) {
    VelRegKey classes(HKEY_CLASSES_ROOT, extension, KEY_ALL_ACCESS);
    if (!classes.SetString(nullptr, text)) return false;
  } else {
    const ks::wstring path = FileExtsKey(extension);
    VelRegKey exts(HKEY_CURRENT_USER, path.c_str(), KEY_ALL_ACCESS);
    if (!exts.IsOpen() && !exts.CreateRoot(HKEY_CURRENT_USER, path.c_str(), KEY_ALL_ACCESS)) return false;
    WCHAR current[kText];
    if (exts.QueryString(u"Application", current, kText, nullptr) && ks::WCompareNoCase(current, text) == 0)
      return true;
    if (!exts.SetString(u"Application", text)) return false;
  }
  if (void (*hook)() = gChangedHook.load()) hook();
  return true;
}

bool VelFileAssoc::RegisterExtension(const WCHAR* application, const WCHAR* extension, bool force) {
  if (!valid_ || !application || !extension) return false;
  WCHAR own[kText];
  ReadApplicationValue(application, extension, own, kText);
  if (Equal(own, kMissing)) return false;
  WCHAR installed[kText];
  machine_.QueryString(extension, installed, kText, kMissing);
  if (!force && !Equal(installed, application) && !Equal(installed, kMissing)) return false;
  // A failed write is reported, not passed off as success.
  return SetAssociation(application, extension, nullptr) && user_.SetString(extension, application);
}
