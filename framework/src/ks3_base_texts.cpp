/*
 * Looks a text up by number in a resource module and falls back to the caller's default;
 * formatting uses the same lookup, so a default pattern gets its inserts just as a loaded one
 * does.
 */
#include "framework/src/ks3_base_texts.h"

#include "utility/vel_resource_dll.h"
#include "utility/vel_system_error.h"

ks::wstring KS3_LoadText(const VelResModule& module, UINT id, const WCHAR* defaultText) {
  ks::wstring text;
  if (module.IsLoaded() && VelLoadStringResource(module.Handle(), id, text)) return text;
  return ks::wstring(ks::WView(defaultText));
}

ks::wstring KS3_FormatText(const VelResModule& module, UINT id, const WCHAR* defaultFormat,
                           std::initializer_list<const WCHAR*> inserts) {
  const ks::wstring pattern = KS3_LoadText(module, id, defaultFormat);
  std::optional<ks::wstring> formatted = VelFormatMessageText(pattern.c_str(), inserts);
  return formatted ? *formatted : pattern;
}
