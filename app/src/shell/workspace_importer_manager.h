// The main program's importer manager for the workspace: the importer of
// a file, asked of a fresh import manager on every call, made in-process.
//
//   ks::ComPtr<IUnknown> importer;
//   const HRESULT hr = kestrane::GetImporterForFile(path, importer.Put());
//
// When the manager reports a failure in its last result, the call answers
// 0xC0050007 for a required importer that is not installed (the manager's
// title and description, and a text asking for the download as details)
// and E_FAIL for any other failure (the generic "Import Processing Error"
// text), and leaves the thread's error information for the workspace that
// asked: the GUID IWorkspaceImporterMgr, Source the title, Description the
// message, HelpFile the details. No exception crosses the call. A manager
// or an importer that cannot be made answers its creation's failure.
#pragma once

#include "platform/base/types.h"
#include "platform/com/unknown.h"

namespace kestrane {

// The manager's code of a required importer that is not installed.
inline constexpr HRESULT kImporterUnavailable = static_cast<HRESULT>(0xC0050007);

HRESULT GetImporterForFile(BSTR fileName, IUnknown** importer);

}  // namespace kestrane
