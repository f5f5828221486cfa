// The crash report's files: where they go and the diagnostic XML document.
//
//   const kestrane::CrashReportPaths paths = kestrane::MakeCrashReportPaths();
//   HRESULT hr = kestrane::SaveDiagnosticFile(paths.diagnostic);
//
// Both files are named after the build, "KSDG_1347.mdmp" and
// "KSDG_1347.xml", in the user's temporary folder ($TMPDIR, else the
// system's, /tmp). The document holds, each element on its own line and in
// this order: the XML declaration, <kspdiag>, the process's modules,
// system_info, osversioninfo, memorystatus, the regsettings of HKCU and of
// HKLM "Software\Orvane", the videodriver and the display device's key,
// from the utility library's fragment writers (with their character
// replacements and without values whose names mark a secret). The user's
// home folder is written "~" wherever it appears, as the report promises
// no personal information. A fragment larger than the Part's 65,536
// characters gets a larger buffer rather than being cut into broken XML.
// The file is UTF-8 (this platform's ANSI code page), created for the user
// only and never through a link; a later crash of the same build replaces
// it.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace kestrane {

constexpr const WCHAR* kCrashBuild = u"1347";

struct CrashReportPaths {
  ks::wstring dump;        // "<temporary folder>/KSDG_1347.mdmp"
  ks::wstring diagnostic;  // "<temporary folder>/KSDG_1347.xml"
};

CrashReportPaths MakeCrashReportPaths();

// The whole document.
ks::wstring DiagnosticDocument();
// `text` with every occurrence of the folder `home` (as a whole path
// prefix) written "~"; unchanged for an empty or root home.
ks::wstring HideHomeFolder(ks::wstring text, ks::wstring_view home);
// Writes the document to `path`: S_OK, or the failure as an HRESULT.
HRESULT SaveDiagnosticFile(const ks::wstring& path);

}  // namespace kestrane
