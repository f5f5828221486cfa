#include "utility/vel_language.h"

#include <atomic>
#include <string>

#include "platform/base/wstr.h"
#include "utility/vel_app_management.h"

namespace {
std::atomic<LANGID> gUiLanguage{0};
}

LANGID VelGetProductLanguageId(const WCHAR* product) {
  VelAppManagement apps;
  LANGID id = 0;
  if (apps.SelectApplication(product, HKEY_LOCAL_MACHINE, KEY_READ)) {
    if (!apps.GetLanguageId(id)) id = 0;
    apps.CloseApplication();
  }
  return id ? id : kVelDefaultLanguage;
}

void VelSetLanguageId(LANGID language) { gUiLanguage = language; }

LANGID VelGetUiLanguage() { return gUiLanguage; }

const WCHAR* VelGetUiLanguageText() {
  thread_local ks::wstring text;
  text = ks::ToUtf16(std::to_string(VelGetUiLanguage()));
  return text.c_str();
}

int VelLanguageIndex(LANGID language) {
  switch (language) {
    case 1033: return 1;
    case 1031: return 2;
    case 1041: return 3;
    case 1036: return 4;
    case 1042: return 5;
    case 1028: return 6;
    case 2052: return 7;
    case 1040: return 8;
    default: return 0;
  }
}
