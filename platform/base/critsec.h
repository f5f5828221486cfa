// Critical sections: recursive locks with the Windows calls.
//
//   CRITICAL_SECTION cs;
//   InitializeCriticalSection(&cs);
//   EnterCriticalSection(&cs); ... LeaveCriticalSection(&cs);
//   DeleteCriticalSection(&cs);
//
// The owning thread may enter again; each enter needs its leave.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"

struct CRITICAL_SECTION {
  void* lock;  // the recursive mutex, made by InitializeCriticalSection
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

KS_PLATFORM_API void InitializeCriticalSection(LPCRITICAL_SECTION section);
KS_PLATFORM_API void EnterCriticalSection(LPCRITICAL_SECTION section);
KS_PLATFORM_API BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section);
KS_PLATFORM_API void LeaveCriticalSection(LPCRITICAL_SECTION section);
KS_PLATFORM_API void DeleteCriticalSection(LPCRITICAL_SECTION section);
