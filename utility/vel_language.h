// The process's user-interface language and the product's configured one.
//
//   VelSetLanguageId(VelGetProductLanguageId(u"Kestrane Professional"));  // at start
//   VelGetUiLanguage();        // 1031 ...
//   VelLanguageIndex(1031);    // 2, the product's language number
//
// The UI language is set once at start, before other threads run, and only
// read afterwards. VelGetUiLanguageText's buffer belongs to the calling
// thread.
#pragma once

#include "platform/base/types.h"

constexpr LANGID kVelDefaultLanguage = 1033;

// "LanguageID" of HKLM\Software\Orvane\InstallApps\<product>; 1033 when the
// product, the value or a usable number is missing, or it reads 0.
LANGID VelGetProductLanguageId(const WCHAR* product);
void VelSetLanguageId(LANGID language);
inline void VelSetUiLanguage(LANGID language) { VelSetLanguageId(language); }
// 0 until set.
LANGID VelGetUiLanguage();
const WCHAR* VelGetUiLanguageText();
// 1033 -> 1, 1031 -> 2, 1041 -> 3, 1036 -> 4, 1042 -> 5, 1028 -> 6,
// 2052 -> 7, 1040 -> 8, any other -> 0.
int VelLanguageIndex(LANGID language);
