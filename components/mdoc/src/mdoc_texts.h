// The multi-document component's texts, by number, from its language
// module "KS_MDocRes.dll" (the data file res/1033/KS_MDocRes.ksres beside
// the server, in <bin>/<language id>/). The component loads the module
// once, when it is constructed (MDocLoadResources), and every text of the
// server comes from it; a text the module lacks is empty.
//
//   if (!mdoc::MDocLoadResources(&code)) ... // the component ends the process
//   ks::wstring title = mdoc::MDocText(mdoc::kTextErrorTitle);
//   ks::wstring message = mdoc::MDocFormat(mdoc::kTextMethodFailed, u"KS_MDocComponent::Close");
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace mdoc {

inline constexpr const WCHAR* kResourceFileName = u"KS_MDocRes.dll";

enum MDocText : UINT {
  kTextTabName = 100,
  kTextReportCaption = 105,
  kTextSaveChangesTitle = 106,
  kTextErrorTitle = 111,
  kTextSaveErrorTitle = 157,
  kTextAddTitle = 115,
  kTextImportTitle = 114,
  kTextSaveChanges = 500,
  kTextDownloading = 507,
  kTextImportAsNew = 511,
  kTextOpening = 515,
  kTextCannotOpenTitled = 517,
  kTextCannotImportTitled = 518,
  kTextCannotAdd = 522,
  kTextMethodFailed = 529,
  kTextLoadingCount = 530,
  kTextCannotOpen = 1015,
  kTextCannotImportPackage = 1017,
  kTextViewerNotCreatable = 1031,
  kTextViewerNoContract = 1032,
  kTextCommandFailed = 1037,
  kTextCommandCheckFailed = 1038,
  kTextBadPath = 1040,
  kTextFirstWorkspaceError = 3001,
  kTextFlagsNotSupported = 3035,
};

// Loads the language module of the product's language; false (with the
// system's error code) when it is missing.
bool MDocLoadResources(DWORD* error);
// The module, or null before MDocLoadResources succeeded.
HMODULE MDocResources();
// Text `id` of the module, at most `limit` characters; empty without one.
ks::wstring MDocText(UINT id, size_t limit = 1024);
// Text `id` with %1 filled by `insert` (and %2 by `second`).
ks::wstring MDocFormat(UINT id, const WCHAR* insert);
ks::wstring MDocFormat(UINT id, const WCHAR* insert, const WCHAR* second);

}  // namespace mdoc
