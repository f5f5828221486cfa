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
  kTextModeSection = 112,
  kTextFirstUnitName = 74,
  kTextLoading = 400,
  kTextOpenFailed = 402,
  kTextReset = 403,
  kTextDefaultStatus = 413,
  kTextOpening = 414,
  kTextSectionLength = 415,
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
// Text `id` with %1 filled by `insert`.
ks::wstring ViewerFormat(UINT id, const WCHAR* insert);
// The language of the loaded module (1033 before one is loaded).
LANGID ViewerLanguage();
// Whether the language is one written in an Asian script the note commands
// treat apart: Chinese (1028, 2052), Japanese (1041), Korean (1042), Thai (1054).
bool IsAsianLanguage(LANGID language = ViewerLanguage());

}  // namespace ksviewer
