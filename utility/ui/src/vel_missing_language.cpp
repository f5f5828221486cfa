#include "utility/ui/vel_missing_language.h"

#include <cstdlib>
#include <string>

#include "platform/base/wstr.h"
#include "platform/ui/message_box.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/vel_language.h"
#include "utility/vel_res_module.h"
#include "utility/vel_resource_dll.h"

void VelStopForMissingLanguageModule(const WCHAR* product, const WCHAR* fileName, DWORD error) {
  WCHAR text[512] = {};
  VelResModule(static_cast<HMODULE>(nullptr))
      .FormatString(text, 512, 0, u"A required language dll cannot be loaded: \"%1\" (%2)", fileName,
                    ks::ToUtf16(std::to_string(static_cast<long>(error))).c_str());
  VelMessageBox(nullptr, text, nullptr, nullptr, MB_ICONERROR | MB_SETFOREGROUND);
  ks::wstring path;
  VelResourceFilePath(VelGetProductLanguageId(product), fileName, path);
  // The loader's hook ends the process (tests replace it and go on without texts).
  if (VelMissingResourceHook hook = VelGetMissingResourceHook()) {
    hook(path.c_str());
    return;
  }
  std::exit(-1);
}
