// The shell's file operation SHFileOperationW: moving, copying, renaming
// and deleting files and folders, asking the user as the shell does (a
// message box, answered headless by the modal answerer).
//
//   SHFILEOPSTRUCTW op{};
//   op.wFunc = FO_DELETE;
//   op.pFrom = u"/home/a/Bracket.3d\0";                 // double-null terminated
//   op.fFlags = FOF_ALLOWUNDO | FOF_NORECURSION;         // to the Trash, asking first
//   if (SHFileOperationW(&op) != 0 || op.fAnyOperationsAborted) ...
//
// pFrom lists the sources (each ended by a null, the list by a second
// one); pTo names the destination folder of FO_MOVE and FO_COPY (each
// source keeps its name there) and the new name of FO_RENAME. An existing
// target is never replaced without a Yes (FOF_NOCONFIRMATION takes the
// Yes as given). FOF_ALLOWUNDO sends a deleted item to the freedesktop
// Trash: the home trash ($XDG_DATA_HOME/Trash, ~/.local/share/Trash) when
// the item is on its file system, else the file system's
// "$topdir/.Trash-$uid", with a ".trashinfo" record per item; where no
// trash can take an item the user is asked before it is deleted for good.
// Without FOF_NOCONFIRMATION a delete asks first. FOF_NORECURSION keeps
// folders out of a copy and a delete. The result is 0 when every item was
// done; a refusal or a failure gives a non-zero code (the system error, or
// ERROR_CANCELLED for a refusal) and sets fAnyOperationsAborted; items
// before it stay done.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/ui/window_types.h"

inline constexpr UINT FO_MOVE = 0x0001;
inline constexpr UINT FO_COPY = 0x0002;
inline constexpr UINT FO_DELETE = 0x0003;
inline constexpr UINT FO_RENAME = 0x0004;

using FILEOP_FLAGS = WORD;
inline constexpr FILEOP_FLAGS FOF_MULTIDESTFILES = 0x0001;
inline constexpr FILEOP_FLAGS FOF_SILENT = 0x0004;
inline constexpr FILEOP_FLAGS FOF_NOCONFIRMATION = 0x0010;
inline constexpr FILEOP_FLAGS FOF_ALLOWUNDO = 0x0040;
inline constexpr FILEOP_FLAGS FOF_FILESONLY = 0x0080;
inline constexpr FILEOP_FLAGS FOF_NOCONFIRMMKDIR = 0x0200;
inline constexpr FILEOP_FLAGS FOF_NOERRORUI = 0x0400;
inline constexpr FILEOP_FLAGS FOF_NORECURSION = 0x1000;

struct SHFILEOPSTRUCTW {
  HWND hwnd;
  UINT wFunc;
  const WCHAR* pFrom;
  const WCHAR* pTo;
  FILEOP_FLAGS fFlags;
  BOOL fAnyOperationsAborted;
  void* hNameMappings;
  const WCHAR* lpszProgressTitle;
};

KS_PLATFORM_API int SHFileOperationW(SHFILEOPSTRUCTW* operation);
