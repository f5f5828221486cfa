// Whether the chosen importer can be made, and whether it accepts the
// file: a legacy importer through CheckFile's errCode, an SDK importer
// through the result object it fills (KS_ImporterResult).
#pragma once

#include "platform/base/wstr.h"

namespace tarnel {

bool CanCreateImporter(ks::wstring_view clsid);
// A file that does not exist is accepted without asking the importer.
bool ProbeImporterCheckFile(ks::wstring_view clsid, ks::wstring_view fileName);

}  // namespace tarnel
