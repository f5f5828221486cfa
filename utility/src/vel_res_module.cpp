#include "utility/vel_res_module.h"

#include "platform/base/wstr.h"
#include "utility/vel_res_string.h"
#include "utility/vel_resource_dll.h"
#include "utility/vel_system_error.h"

VelResModule::VelResModule(const WCHAR* fileName) { VelLoadLocalizedDll(module_, fileName); }

void VelResModule::LoadString(WCHAR* target, DWORD length, UINT id, const WCHAR* defaultText) const {
  if (!target || length == 0) return;
  ks::wstring text;
  if (module_) VelLoadStringResource(module_, id, text);
  else text = ks::wstring(ks::WView(defaultText));
  VelResString::CopyText(target, text.c_str(), length);
}

void VelResModule::FormatStringList(WCHAR* buffer, DWORD length, UINT id, const WCHAR* defaultFormat,
                                    std::span<const WCHAR* const> inserts) const {
  if (!buffer || length == 0) return;
  ks::wstring pattern;
  if (module_) VelLoadStringResource(module_, id, pattern);
  else pattern = ks::wstring(ks::WView(defaultFormat));
  const auto formatted = VelFormatMessageText(pattern.c_str(), inserts);
  VelResString::CopyText(buffer, formatted ? formatted->c_str() : u"", length);
}
