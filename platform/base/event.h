// Events: manual-reset (stays signalled until ResetEvent) and auto-reset
// (one satisfied wait resets it). Wait on them with wait.h, close them with
// CloseHandle. Names are not supported: a named event is only local.
#pragma once

#include "platform/base/export.h"
#include "platform/base/file.h"
#include "platform/base/types.h"

KS_PLATFORM_API HANDLE CreateEventW(LPSECURITY_ATTRIBUTES security, BOOL manualReset, BOOL initialState, LPCWSTR name);
KS_PLATFORM_API BOOL SetEvent(HANDLE event);
KS_PLATFORM_API BOOL ResetEvent(HANDLE event);
