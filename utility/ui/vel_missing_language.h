// What a component does when its language module cannot be loaded: it tells
// the user (a message naming the file and the loader's error), then hands the
// file's path to the missing-resource hook, as VelLoadRequiredResourceDll
// does; with the default hook the process ends with -1.
//
//   if (!ViewerLoadResources(&error)) VelStopForMissingLanguageModule(kProductName, kResourceFileName, error);
#pragma once

#include "platform/base/types.h"

void VelStopForMissingLanguageModule(const WCHAR* product, const WCHAR* fileName, DWORD error);
