// How a member reports XML text it cannot read. The object stays as it was
// and the member still succeeds, as callers of the result objects expect
// (they judge the content, not the return value); the return value is
// S_FALSE rather than S_OK, and the calling thread's error object (see
// GetErrorInfo) says why, e.g. "KSErr: the XML text cannot be read: line 1:
// Opening and ending tag mismatch: KSRESULT line 1 and KSERROR".
#pragma once

#include "platform/base/types.h"
#include "results/src/xml_text.h"

namespace kserr {

HRESULT ReportUnreadableXml(const OLECHAR* member, const XmlParseError& error);

}  // namespace kserr
