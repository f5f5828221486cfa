#include "app/src/shell/app_texts.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/lasterror.h"
#include "platform/ui/message_box.h"
#include "utility/ui/vel_message_dlg.h"

#include "utility/vel_resource_dll.h"
#include "utility/vel_system_error.h"

namespace kestrane {
namespace {

// The language module cannot be had: the message, then the end with -1.
void MissingLanguageModule(const WCHAR* path) {
  const DWORD error = GetLastError();
  ks::wstring text = u"A required language dll cannot be loaded: \"";
  text += ks::WView(path);
  text += u"\" (" + ks::ToUtf16(std::to_string(static_cast<long>(error))) + u")";
  VelMessageBoxForHwnd(nullptr, text.c_str(), nullptr, nullptr, MB_ICONERROR | MB_SETFOREGROUND);
  std::exit(-1);
}

}  // namespace

HMODULE LoadRequiredLanguageModule(LANGID language, const WCHAR* file) {
  // The program's message and end unless its host set a hook of its own.
  const bool ours = VelGetMissingResourceHook() == nullptr;
  if (ours) VelSetMissingResourceHook(&MissingLanguageModule);
  HMODULE module = VelLoadRequiredResourceDll(language, file);
  if (ours) VelSetMissingResourceHook(nullptr);
  return module;
}


ks::wstring AppTexts::Get(UINT id) const {
  ks::wstring text;
  VelLoadStringResource(m_module, id, text);
  return text;
}

ks::wstring AppTexts::Format(UINT id, std::initializer_list<const WCHAR*> inserts) const {
  const ks::wstring pattern = Get(id);
  const std::vector<const WCHAR*> values(inserts);
  if (auto formatted = VelFormatMessageText(pattern.c_str(), values)) return *formatted;
  return pattern;
}

}  // namespace kestrane
