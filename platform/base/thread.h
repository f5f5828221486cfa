// Threads as the Windows calls see them: CreateThread over POSIX threads, the
// thread and process ids, and the exit code of a thread.
//
// A thread handle is signalled when its thread ends, so WaitForSingleObject
// joins it; close it with CloseHandle (the thread keeps running). New code
// inside one module may as well use std::thread directly.
#pragma once

#include "platform/base/export.h"
#include "platform/base/file.h"
#include "platform/base/types.h"

#define STILL_ACTIVE 259u
#define CREATE_SUSPENDED 0x4u

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);

// CREATE_SUSPENDED is not supported (ERROR_INVALID_PARAMETER). A
// `stackSize` above 0 is the new thread's stack size (0: the default).
// `threadId` (optional) receives the new thread's GetCurrentThreadId value.
KS_PLATFORM_API HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                                    LPVOID parameter, DWORD creationFlags, LPDWORD threadId);
// STILL_ACTIVE while the thread runs, then the value its routine returned.
KS_PLATFORM_API BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);

KS_PLATFORM_API DWORD GetCurrentThreadId();
KS_PLATFORM_API DWORD GetCurrentProcessId();
// The pseudo-handle of the calling process (for GetProcessMemoryInfo).
inline HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)); }
