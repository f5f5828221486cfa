// The shell's special folders, as far as the suite asks for them: the
// user's documents folder and desktop, and the top of the file system.
//
//   WCHAR documents[MAX_PATH];
//   if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents))) ...
//   WCHAR desktop[MAX_PATH];
//   if (SHGetSpecialFolderPathW(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, FALSE)) ...
//
// The documents folder is $XDG_DOCUMENTS_DIR, else the XDG_DOCUMENTS_DIR
// line of $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when unset; "$HOME"
// expanded), else ~/Documents; the desktop likewise with XDG_DESKTOP_DIR
// and ~/Desktop (CSIDL_DESKTOP, the shell's desktop, is that folder too).
// Only an absolute path counts. With CSIDL_FLAG_CREATE (SHGetFolderPathW)
// or `create` (SHGetSpecialFolderPathW) a missing folder is made (mode
// 0700); without it the path is handed out whether or not it exists.
//
// SHGetFolderPathW: E_INVALIDARG for another folder id or a null buffer;
// E_FAIL when no absolute path is known (no HOME either) or the folder
// cannot be made; HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE) when it
// would not fit MAX_PATH characters with its terminator (it is never cut).
//
// SHGetSpecialFolderPathW answers the same folders, and CSIDL_DRIVES, the
// shell's "My Computer", as "/": every drive of this platform lies below
// it. Folders that have no file-system path here (CSIDL_NETWORK, the
// network neighbourhood) and every failure above answer FALSE with the
// buffer emptied.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"

struct HWND__;
using HWND = HWND__*;

constexpr int CSIDL_DESKTOP = 0x0000;
constexpr int CSIDL_PERSONAL = 0x0005;
constexpr int CSIDL_DESKTOPDIRECTORY = 0x0010;
constexpr int CSIDL_DRIVES = 0x0011;
constexpr int CSIDL_NETWORK = 0x0012;
constexpr int CSIDL_FLAG_CREATE = 0x8000;
constexpr DWORD SHGFP_TYPE_CURRENT = 0;
constexpr DWORD SHGFP_TYPE_DEFAULT = 1;

KS_PLATFORM_API HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);
// `path` holds MAX_PATH characters.
KS_PLATFORM_API BOOL SHGetSpecialFolderPathW(HWND owner, LPWSTR path, int folder, BOOL create);
