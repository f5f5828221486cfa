// The minidump of a failing process: a file in the minidump format
// ("MDMP") with the system information, the module list and, when an
// exception is given, the exception stream.
//
//   EXCEPTION_RECORD record{0xC0000005, 0, nullptr, faultAddress};
//   EXCEPTION_POINTERS pointers{&record, nullptr};
//   HRESULT hr = VelWriteMiniDump(MiniDumpNormal, GetCurrentThreadId(), u"/var/tmp/app.dmp", &pointers);
//
// The file is written from a thread of its own while the caller waits. It
// is created for the user only (mode 0600) and never through a symbolic
// link or onto a file with other hard links, so a dump in a shared folder
// cannot be turned into a write elsewhere.
#pragma once

#include "platform/base/types.h"

struct EXCEPTION_RECORD {
  DWORD ExceptionCode;
  DWORD ExceptionFlags;
  EXCEPTION_RECORD* ExceptionRecord;
  PVOID ExceptionAddress;
  DWORD NumberParameters;
  ULONG_PTR ExceptionInformation[15];
};

struct EXCEPTION_POINTERS {
  EXCEPTION_RECORD* ExceptionRecord;
  PVOID ContextRecord;
};

// MINIDUMP_TYPE flags (stored in the header; the content is the same).
constexpr DWORD MiniDumpNormal = 0x0;
constexpr DWORD MiniDumpWithDataSegs = 0x1;
constexpr DWORD MiniDumpWithFullMemory = 0x2;

// S_OK; E_INVALIDARG for a null path or an exception pointer that does not
// point to readable memory; the Windows error as an HRESULT when the file
// cannot be created; E_FAIL when writing fails; E_UNEXPECTED when the
// writer thread cannot start. The caller's last error is kept.
HRESULT VelWriteMiniDump(DWORD dumpType, DWORD threadId, const WCHAR* path, const EXCEPTION_POINTERS* exception);
