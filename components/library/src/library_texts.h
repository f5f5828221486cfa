// The Library's texts, by number, from its language module
// "KS_DRepRes.dll" (the data file res/1033/KS_DRepRes.ksres beside the
// server, in <bin>/<language id>/). The component loads the module once,
// as it is constructed (LibraryLoadResources); a text the module lacks is
// empty.
//
//   if (!ksdrep::LibraryLoadResources(&code)) ...      // the component ends the process
//   ks::wstring ready = ksdrep::LibraryText(ksdrep::kTextReady);
//   ks::wstring failed = ksdrep::LibraryFormat(ksdrep::kTextMoveFailed, {source, target});
#pragma once

#include <initializer_list>

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace ksdrep {

inline constexpr const WCHAR* kResourceFileName = u"KS_DRepRes.dll";
inline constexpr const WCHAR* kProductName = u"Kestrane Professional";

enum LibraryTextId : UINT {
  kTextDeleteCaption = 130,
  kTextCopyCaption = 131,
  kTextMessageCaption = 134,
  kTextPropertiesCaption = 136,
  kTextRemoveLinkCaption = 138,
  kTextNameColumn = 150,
  kTextSizeColumn = 151,
  kTextTypeColumn = 152,
  kTextShellTypeOne = 157,
  kTextShellTypeTwo = 158,
  kTextShellTypeShown = 159,
  kTextExtensionType = 160,
  kTextPlainFileType = 161,
  kTextDeleteTaskTitle = 173,
  kTextModifiedColumn = 174,
  kTextMoveCaption = 180,
  kTextBrowseTitle = 192,
  kTextAddToWorkspaceItem = 215,
  kTextRefreshItem = 300,
  kTextPasteItem = 301,
  kTextExploreItem = 302,
  kTextRenameItem = 303,
  kTextNewFolderItem = 304,
  kTextRemoveLinkItem = 305,
  kTextDeleteItem = 306,
  kTextPropertiesItem = 307,
  kTextOpenItem = 312,
  kTextImportItem = 313,
  kTextCopyItem = 314,
  kTextFolderMenuTitle = 318,
  kTextFoldersHeader = 325,
  kTextRunningTasks = 400,
  kTextOpening = 401,
  kTextImporting = 402,
  kTextLinking = 404,
  kTextRestoring = 405,
  kTextReady = 406,
  kTextAddingFolder = 409,
  kTextLoadingFolders = 411,
  kTextDeleteTaskDescription = 416,
  kTextConfirmDelete = 500,
  kTextConfirmReplace = 501,
  kTextListingFolders = 504,
  kTextListingFiles = 505,
  kTextConfirmRemoveLink = 506,
  kTextConfirmDeleteSelection = 510,
  kTextTargetExists = 513,
  kTextTasksFailed = 1001,
  kTextDialogInUse = 1002,
  kTextVerbRefused = 1003,
  kTextVerbNotHandled = 1005,
  kTextNoFileToDelete = 1043,
  kTextDeleteFailed = 1045,
  kTextNoFileToMove = 1047,
  kTextNoMoveFolder = 1048,
  kTextMoveFailed = 1049,
  kTextNoFileToCopy = 1051,
  kTextNoCopyFolder = 1052,
  kTextCopyFailed = 1053,
  kTextListingFailed = 1079,
  kTextFolderNotDeleted = 1080,
  kTextNoProperties = 1081,
  kTextLinkNotSaved = 1082,
  kTextRenameFailed = 1093,
  kTextRefreshFailed = 1098,
  kTextReleaseFailed = 1099,
  kTextFoldersNotSaved = 1103,
  kTextFolderError = 1104,
  kTextTreeItemNotRemoved = 1107,
  kTextFolderKeyMissing = 1108,
  kTextTreeFailed = 1109,
  kTextListFailed = 1110,
  kTextBarFailed = 1111,
  kTextFolderFailed = 1112,
  kTextHideInUse = 1113,
  kTextHeaderFailed = 1123,
  kTextFileCommandFailed = 1124,
  kTextHelpMissing = 1125,
  kTextBadName = 1130,
  kTextFolderNotMade = 1131,
  kTextQuoteRefused = 1132,
};

// Loads the language module of the product's language; false (with the
// system's error code) when it is missing.
bool LibraryLoadResources(DWORD* error);
// The module, or null before LibraryLoadResources succeeded.
HMODULE LibraryResources();
// Text `id` of the module; empty without one.
ks::wstring LibraryText(UINT id);
// Text `id` with "%1", "%2", ... filled by the inserts.
ks::wstring LibraryFormat(UINT id, std::initializer_list<const WCHAR*> inserts);

// The leading decimal number of a stored setting (blanks and a sign
// allowed), 0 when it does not begin with one; bounded to a long.
long LibraryNumber(const WCHAR* text);

}  // namespace ksdrep
