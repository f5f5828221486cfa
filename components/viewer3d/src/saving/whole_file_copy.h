// Copies a document's file into a workspace folder without ever leaving a
// part of it behind: the copy is written under a temporary name beside the
// target and renamed over the target only when whole. A source that is
// the target itself (the workspace's own scene file of a document never
// loaded) is left as it is and counts as copied: copying a file onto
// itself would truncate it.
//
//   DWORD error = ksviewer::CopyFileWhole(u"/ws/plv_1.xml", u"/ws/plv_1.xml");   // ERROR_SUCCESS, untouched
//   if (error) ...VelFormatSystemError(error)...
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace ksviewer {

// ERROR_SUCCESS, or the system's code of the step that failed (the target
// then is as it was, no temporary file remains).
DWORD CopyFileWhole(const ks::wstring& from, const ks::wstring& to);

// Whether two paths name one existing file (links and "." steps resolved).
bool IsSameFile(const ks::wstring& first, const ks::wstring& second);

}  // namespace ksviewer
