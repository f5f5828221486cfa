// The shell's properties of a file or folder, ShellExecuteExW with the verb
// "properties": our own information box naming the item, its kind, size,
// dates, permissions and owner (answered headless by the modal answerer).
//
//   SHELLEXECUTEINFOW info{sizeof info};
//   info.fMask = SEE_MASK_INVOKEIDLIST | SEE_MASK_FLAG_NO_UI | SEE_MASK_UNICODE;
//   info.lpVerb = u"properties";
//   info.lpFile = path;
//   if (!ShellExecuteExW(&info) || reinterpret_cast<INT_PTR>(info.hInstApp) <= 32) ... GetLastError()
//
// hInstApp is 33 when the box was shown; ERROR_FILE_NOT_FOUND (also the
// last error) for a path where nothing is, SE_ERR_NOASSOC for any other
// verb or a missing record (the last error ERROR_INVALID_PARAMETER). The box's owner is hwnd (none: the desktop).
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/ui/window_types.h"

constexpr ULONG SEE_MASK_INVOKEIDLIST = 0x0000000C;
constexpr ULONG SEE_MASK_FLAG_NO_UI = 0x00000400;
constexpr ULONG SEE_MASK_UNICODE = 0x00004000;

struct SHELLEXECUTEINFOW {
  DWORD cbSize;
  ULONG fMask;
  HWND hwnd;
  LPCWSTR lpVerb;
  LPCWSTR lpFile;
  LPCWSTR lpParameters;
  LPCWSTR lpDirectory;
  int nShow;
  HINSTANCE hInstApp;
};

KS_PLATFORM_API BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info);
