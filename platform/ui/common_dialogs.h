// The common Save As dialog, headless like every dialog of the layer: a
// modal dialog with the file name field (edt1, 1152), the folder it saves
// into (stc1, 1088), the first filter's description (stc2, 1089) and the
// Save (IDOK) and Cancel buttons, answered by the modal script in tests.
//
//   WCHAR file[MAX_PATH] = u"Plan.3D";
//   OPENFILENAMEW ofn{};
//   ofn.lStructSize = sizeof ofn;
//   ofn.lpstrFilter = u"3D Files (*.3D)\0*.3D\0";   // pairs, ending with an empty one
//   ofn.nFilterIndex = 1;
//   ofn.lpstrFile = file;  ofn.nMaxFile = MAX_PATH;
//   ofn.lpstrInitialDir = u"/home/u/Documents/My.3D";
//   ofn.lpstrTitle = u"Save As ...";
//   ofn.Flags = OFN_EXPLORER | OFN_LONGNAMES | OFN_NODEREFERENCELINKS | OFN_OVERWRITEPROMPT;
//   if (GetSaveFileNameW(&ofn)) save(file);
//
//   ks::ui::ModalScript script;                  // in a test
//   script.Inspect([](HWND d) { SetDlgItemTextW(d, 1152, u"other.3D"); }).Click(IDOK);
//
// Save takes the field's text; a name without a folder goes into the
// initial folder (the current folder when none is given). With
// OFN_OVERWRITEPROMPT an existing file asks "<path> already exists.\nDo you
// want to replace it?" (Yes/No); No keeps the dialog open. The chosen path
// goes into lpstrFile, with nFileOffset and nFileExtension; one that does
// not fit nMaxFile fails with CommDlgExtendedError() FNERR_BUFFERTOOSMALL.
// Cancel, Escape or an empty field fail with CommDlgExtendedError() 0. A
// default extension is appended when the name has none. The flags other
// than OFN_OVERWRITEPROMPT change nothing here (the layer keeps names long
// and never resolves shortcuts).
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/ui/window_types.h"

struct OPENFILENAMEW {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCWSTR lpstrFilter;
  LPWSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  LPWSTR lpstrFile;
  DWORD nMaxFile;
  LPWSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCWSTR lpstrInitialDir;
  LPCWSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCWSTR lpstrDefExt;
  LPARAM lCustData;
  void* lpfnHook;
  LPCWSTR lpTemplateName;
  void* pvReserved;
  DWORD dwReserved;
  DWORD FlagsEx;
};

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_NODEREFERENCELINKS = 0x00100000;
constexpr DWORD OFN_LONGNAMES = 0x00200000;

constexpr int kSaveFileNameField = 1152;   // edt1
constexpr int kSaveFileFolderText = 1088;  // stc1
constexpr int kSaveFileTypeText = 1089;    // stc2

constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

KS_PLATFORM_API BOOL GetSaveFileNameW(OPENFILENAMEW* ofn);
// The reason of the calling thread's last failed dialog (0: cancelled).
KS_PLATFORM_API DWORD CommDlgExtendedError();
