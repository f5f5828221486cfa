// The shell's folder browser SHBrowseForFolderW: a modal dialog of the
// layer's own with the caller's title, a path box (id 14148) and OK and
// Cancel, answered headless by the modal answerer like any dialog. The
// answer is an item list naming the folder, read back with
// SHGetPathFromIDListW and freed with CoTaskMemFree (the task allocator is
// the C heap).
//
//   BROWSEINFOW info{};
//   info.hwndOwner = window;
//   info.lpszTitle = u"Choose a folder";
//   info.pszDisplayName = name;                   // MAX_PATH characters: the folder's own name
//   info.ulFlags = BIF_EDITBOX | BIF_VALIDATE;     // a path that is no folder is refused
//   if (PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info)) {
//     WCHAR path[MAX_PATH];
//     SHGetPathFromIDListW(chosen, path);
//     CoTaskMemFree(chosen);
//   }
//
// Null on Cancel. With BIF_VALIDATE, OK on a path that is no existing
// folder shows a message box and keeps the dialog open; without it, the
// path is taken as typed. A root, a callback and the other flags are kept
// but change nothing here.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/ui/window_types.h"

inline constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
inline constexpr UINT BIF_STATUSTEXT = 0x0004;
inline constexpr UINT BIF_EDITBOX = 0x0010;
inline constexpr UINT BIF_VALIDATE = 0x0020;
inline constexpr UINT BIF_NEWDIALOGSTYLE = 0x0040;
inline constexpr UINT BIF_UAHINT = 0x0100;
inline constexpr UINT BIF_NONEWFOLDERBUTTON = 0x0200;

// The dialog's path box.
inline constexpr int kFolderBrowserPathBox = 14148;
inline constexpr int kFolderBrowserTitle = 14146;

// An item list: here one path, its text the folder's full path.
struct ITEMIDLIST;
using PIDLIST_ABSOLUTE = ITEMIDLIST*;
using PCIDLIST_ABSOLUTE = const ITEMIDLIST*;
using BFFCALLBACK = int (*)(HWND, UINT, LPARAM, LPARAM);

struct BROWSEINFOW {
  HWND hwndOwner;
  PCIDLIST_ABSOLUTE pidlRoot;
  WCHAR* pszDisplayName;
  const WCHAR* lpszTitle;
  UINT ulFlags;
  BFFCALLBACK lpfn;
  LPARAM lParam;
  int iImage;
};

KS_PLATFORM_API PIDLIST_ABSOLUTE SHBrowseForFolderW(BROWSEINFOW* info);
// Copies the folder's path (at most MAX_PATH characters with the null);
// FALSE for a null list or buffer.
KS_PLATFORM_API BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE list, WCHAR* path);
