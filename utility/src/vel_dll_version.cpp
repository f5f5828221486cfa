#include "utility/vel_dll_version.h"

#include <dlfcn.h>
#include <link.h>

#include <string>

#include "platform/base/path.h"
#include "platform/base/wstr.h"
#include "platform/ui/common_controls.h"

namespace {

bool IsCommonControls(ks::wstring_view path) {
  constexpr ks::wstring_view kName = u"comctl32.dll";
  if (path.size() != kName.size()) return false;
  for (size_t i = 0; i < kName.size(); ++i) {
    const WCHAR c = path[i] >= u'A' && path[i] <= u'Z' ? static_cast<WCHAR>(path[i] + 32) : path[i];
    if (c != kName[i]) return false;
  }
  return true;
}

DWORD VersionOf(DLLGETVERSIONPROC getVersion) {
  DLLVERSIONINFO info{};
  info.cbSize = sizeof info;
  if (FAILED(getVersion(&info))) return 0;
  return (info.dwMajorVersion << 16) | (info.dwMinorVersion & 0xFFFF);
}

}  // namespace

DWORD VelGetDllVersion(const WCHAR* path) {
  if (!path) return 0;
  const ks::wstring_view view = ks::WView(path);
  if (IsCommonControls(view)) return VersionOf(&ks::ui::CommonControlsGetVersion);
  if (view.find_first_of(u"\\/") == ks::wstring_view::npos) return 0;
  std::string local;
  if (!ks::ToLocalPathOrFail(path, local)) return 0;
  void* library = dlopen(local.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return 0;
  DWORD version = 0;
  void* symbol = dlsym(library, "DllGetVersion");
  // Only the library's own export counts, not one of a library it loaded.
  Dl_info where{};
  link_map* map = nullptr;
  if (symbol && dladdr(symbol, &where) && where.dli_fname && dlinfo(library, RTLD_DI_LINKMAP, &map) == 0 && map &&
      map->l_name && std::string(map->l_name) == where.dli_fname)
    version = VersionOf(reinterpret_cast<DLLGETVERSIONPROC>(symbol));
  dlclose(library);
  return version;
}
