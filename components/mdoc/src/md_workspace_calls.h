// Small reads of a workspace the component's roads share: its worksheets,
// one worksheet by position, a BSTR as text, the file name of a path.
//
//   ks::ComPtr<IWorksheets> sheets = mdoc::WorksheetsOf(workspace);   // null without any
//   for (LONG i = 1; ks::ComPtr<IWorksheet> sheet = mdoc::WorksheetAt(sheets.Get(), i); ++i) ...
#pragma once

#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "workspace/iworkspace.h"

namespace mdoc {

// The worksheets of a workspace; null when it has none.
ks::ComPtr<IWorksheets> WorksheetsOf(IWorkspace* workspace);
// Item `index` (1-based); null past the end.
ks::ComPtr<IWorksheet> WorksheetAt(IWorksheets* worksheets, LONG index);
// The worksheet's name, or empty.
ks::wstring WorksheetName(IWorksheet* worksheet);
ks::wstring TextOf(BSTR text);
ks::wstring FileNameOf(const WCHAR* path);

}  // namespace mdoc
