// WksSupportErrorInfo: how every class of the module installs the thread's
// COM error info for a failure it records (source the workspace's current
// operation, or "Atelier3D"; GUID the reporting class's CLSID).
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/com/guid.h"

class VelError;

namespace atelier3d {

class WksSupportErrorInfo {
 public:
  // Description: the error's message, then "\r\nDetails: " and its details
  // when it has some. The error counts as 0xC00C0065.
  static HRESULT ReportVelError(const VelError& error, const CLSID& clsid, ks::wstring_view operation);
  // Description: `description`, else the text of the code (the module's
  // own for facility 12, the system's otherwise). Answers hr, or E_FAIL
  // when no error info could be made.
  static HRESULT ReportComError(HRESULT hr, ks::wstring_view description, const CLSID& clsid,
                                ks::wstring_view operation);
};

}  // namespace atelier3d
