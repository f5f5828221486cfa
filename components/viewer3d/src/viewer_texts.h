// The 3D viewer component's texts, by number, from its language module
// "KS_ViewerRes.dll" (the data file res/1033/KS_ViewerRes.ksres beside the
// server, in <bin>/<language id>/). The component loads the module once,
// as it is constructed (ViewerLoadResources); a text the module lacks is
// empty.
//
//   if (!ksviewer::ViewerLoadResources(&code)) ...   // the component ends the process
//   ks::wstring title = ksviewer::ViewerText(ksviewer::kTextErrorTitle);
//   ks::wstring opening = ksviewer::ViewerFormat(ksviewer::kTextLoading, u"a.qvm");
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace ksviewer {

inline constexpr const WCHAR* kResourceFileName = u"KS_ViewerRes.dll";
inline constexpr const WCHAR* kProductName = u"Kestrane Professional";

enum ViewerText : UINT {
  kTextMessageCaption = 7,
  kTextErrorTitle = 10,
  kTextModePan = 13,
  kTextModeZoom = 14,
  kTextModeRotate = 15,
  kTextExportBmpTitle = 16,
  kTextExportJpgTitle = 17,
  kTextModeSection = 112,
  kTextExportU3dTitle = 116,
  kTextExportEmfTitle = 117,
  kTextFirstUnitName = 74,
  kTextLoading = 400,
  kTextOpenFailed = 402,
  kTextReset = 403,
  kTextExportFailed = 404,
  kTextExporting = 405,
  kTextSaveFailed = 406,
  kTextExported = 407,
  kTextSavingAs = 408,
  kTextSaved = 409,
  kTextSaving = 410,
  kTextDefaultStatus = 413,
  kTextOpening = 414,
  kTextSectionLength = 415,
  kTextCancelled = 500,
  kTextSaveWait = 560,
  kTextNoExportName = 1003,
  kTextNoExportDocument = 1004,
  kTextNotWritten = 1005,
  kTextNoSaveName = 1006,
  kTextNoSaveDocument = 1007,
  kTextNoSaveHost = 1008,
  kTextNoShareDocument = 1009,
  kTextCannotShare = 1010,
  kTextNoDocument = 1012,
  kTextNoImportManager = 1013,
  kTextNoImporter = 1014,
  kTextNoHostWindow = 1016,
  kTextNoBrowser = 1017,
  kTextNoBrowserInterface = 1018,
  kTextNoControlContract = 1019,
  kTextControlFailed = 1020,
  kTextExtendedCheckFailed = 1022,
  kTextVerbFailed = 1023,
  kTextInterfaceFailed = 1076,
  kTextSettingsFailed = 1077,
  kTextControlError = 1093,
  kTextNoLinkedDocument = 1100,
  kTextLinkRefused = 1101,
  kTextDropSkipped = 1107,
  kTextTooLong = 1108,
};

// Loads the language module of the product's language; false (with the
// system's error code) when it is missing.
bool ViewerLoadResources(DWORD* error);
// The module, or null before ViewerLoadResources succeeded.
HMODULE ViewerResources();
// Text `id` of the module, at most `limit` characters; empty without one.
ks::wstring ViewerText(UINT id, size_t limit = 1024);
// Text `id` with %1 filled by `insert` (and %2 by `second`).
ks::wstring ViewerFormat(UINT id, const WCHAR* insert);
ks::wstring ViewerFormat(UINT id, const WCHAR* insert, const WCHAR* second);
// The language of the loaded module (1033 before one is loaded).
LANGID ViewerLanguage();
// Whether the language is one written in an Asian script the note commands
// treat apart: Chinese (1028, 2052), Japanese (1041), Korean (1042), Thai (1054).
bool IsAsianLanguage(LANGID language = ViewerLanguage());

}  // namespace ksviewer
