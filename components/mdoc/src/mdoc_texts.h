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
  kTextNewDocumentName = 107,
  kTextRemoveTitle = 108,
  kTextRenameTitle = 110,
  kTextErrorTitle = 111,
  kTextImportTitle = 114,
  kTextAddTitle = 115,
  kTextSaveErrorTitle = 157,
  kTextSaveChanges = 500,
  kTextSavingCopies = 501,
  kTextSavingCopy = 502,
  kTextUploading = 503,
  kTextRemoveQuestion = 504,
  kTextReadOnlyQuestion = 505,
  kTextDownloading = 507,
  kTextImportAsNew = 511,
  kTextMailNote = 513,
  kTextOpening = 515,
  kTextSavingDocuments = 516,
  kTextCannotOpenTitled = 517,
  kTextCannotImportTitled = 518,
  kTextExportFailed = 519,
  kTextCannotSaveAs = 520,
  kTextCannotSave = 521,
  kTextCannotAdd = 522,
  kTextCannotMail = 525,
  kTextCannotRemove = 523,
  kTextCannotCreate = 524,
  kTextCannotPrintFile = 526,
  kTextCannotPrint = 527,
  kTextCannotPreview = 528,
  kTextMethodFailed = 529,
  kTextLoadingCount = 530,
  kTextWritingPackage = 532,
  kTextVersion3D = 1003,
  kTextCannotShare = 1010,
  kTextSaveFailed = 1014,
  kTextCannotOpen = 1015,
  kTextRenameFailed = 1016,
  kTextCannotImportPackage = 1017,
  kTextReorderFailed = 1018,
  kTextViewerNotCreatable = 1031,
  kTextViewerNoContract = 1032,
  kTextCommandFailed = 1037,
  kTextCommandCheckFailed = 1038,
  kTextBadPath = 1040,
  kTextNoWorksheets = 1042,
  kTextCannotChangeFileName = 1043,
  kTextPrepareSaveFailed = 1044,
  kTextCommitCopyFailed = 1045,
  kTextNoDocumentFile = 1046,
  kTextCannotCreatePackage = 1047,
  kTextNoWorkingFolder = 1048,
  kTextBinariesFailed = 1049,
  kTextXmlFailed = 1050,
  kTextFinalizeFailed = 1051,
  kTextCopyFailed = 1052,
  kTextNothingTicked = 1053,
  kTextNameTaken = 1054,
  kTextNameTooLong = 1056,
  kTextCannotCreateKind = 1057,
  kTextNoMailProgram = 1100,
  kTextNoSendMail = 1101,
  kTextVersionQvm = 1102,
  kTextFirstWorkspaceError = 3001,
  kTextNewDocumentFailed = 3034,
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
