#include "framework/src/ks3_base_texts.h"

#include "utility/vel_resource_dll.h"

ks::wstring KS3_LoadText(const VelResModule& module, UINT id, const WCHAR* defaultText) {
  ks::wstring text;
  if (module.IsLoaded() && VelLoadStringResource(module.Handle(), id, text)) return text;
  return ks::wstring(ks::WView(defaultText));
}
