// Opening a document or a link with the desktop's handler, in the shape of
// ShellExecuteW: the verb "open" (or none) hands `file`, and "explore" an
// existing folder (the desktop's file manager shows it), to xdg-open, found
// on PATH, as its one argument through the launcher (no shell reads it, so
// nothing in the name is taken for a command), and does not wait for it.
//
//   if (reinterpret_cast<INT_PTR>(ShellExecuteW(GetDesktopWindow(), u"open", u"https://h/notes.html",
//                                               nullptr, nullptr, SW_SHOWNORMAL)) <= 32) ... failed ...
//
// Answers a value above 32 when the handler was started; otherwise
// ERROR_FILE_NOT_FOUND (no file, or no folder to explore), SE_ERR_NOASSOC (another verb, parameters
// for the document, or no xdg-open) or SE_ERR_ACCESSDENIED. The owner, the
// folder and the show command are the handler's business and not used.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"

#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_NOASSOC 31

struct HWND__;
KS_PLATFORM_API HINSTANCE ShellExecuteW(HWND__* owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                        LPCWSTR directory, INT show);
