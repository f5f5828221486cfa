// The common Open and Save As dialogs, headless like every dialog of the
// layer: a modal dialog titled lpstrTitle with the file name field (edt1,
// 1152) holding lpstrFile, the folder it opens or saves in (stc1, 1088),
// one radio button per filter pair (1056 for the first, 1057 for the
// second...; the one of nFilterIndex checked) and the OK (IDOK) and Cancel
// buttons. The modal script answers it in tests; on a display a person does.
//
//   WCHAR file[MAX_PATH] = u"Plan.3D";
//   OPENFILENAMEW ofn{};
//   ofn.lStructSize = sizeof ofn;                    // this platform's layout, nothing else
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
// OK takes the field's text; a name without a folder is in the initial
// folder (the current folder when none is given), and gets lpstrDefExt
// when it has no extension. Open wants an existing file: another name
// shows "<path>\nFile not found.\nCheck the file name and try again." and
// keeps the dialog open. Save with OFN_OVERWRITEPROMPT asks "<path>
// already exists.\nDo you want to replace it?" (Yes/No) of an existing
// file; No keeps the dialog open. The chosen path goes into lpstrFile, with
// nFileOffset and nFileExtension, and the chosen filter into nFilterIndex;
// a path that does not fit nMaxFile fails with CommDlgExtendedError()
// FNERR_BUFFERTOOSMALL, never cut. Cancel, Escape or an empty field fail
// with CommDlgExtendedError() 0; a wrong lStructSize or no file buffer
// with CDERR_STRUCTSIZE.
//
// With OFN_ENABLEHOOK the hook sees WM_INITDIALOG (lParam the
// OPENFILENAMEW) and, when another filter is chosen, WM_NOTIFY with an
// OFNOTIFYW whose code is CDN_TYPECHANGE: nFilterIndex is then the new
// filter and lpstrFile the field's text, and what the hook leaves in
// lpstrFile is shown in the field. The hook's answer is not used. The
// flags other than OFN_OVERWRITEPROMPT and OFN_ENABLEHOOK change nothing
// here (the layer keeps names long and never resolves links).
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/ui/window_types.h"

using LPOFNHOOKPROC = UINT_PTR (*)(HWND dialog, UINT message, WPARAM w, LPARAM l);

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
  LPOFNHOOKPROC lpfnHook;
  LPCWSTR lpTemplateName;
  void* pvReserved;
  DWORD dwReserved;
  DWORD FlagsEx;
};

// What the hook's WM_NOTIFY points at.
struct OFNOTIFYW {
  NMHDR hdr;
  OPENFILENAMEW* lpOFN;
  LPWSTR pszFile;
};

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_NODEREFERENCELINKS = 0x00100000;
constexpr DWORD OFN_LONGNAMES = 0x00200000;

constexpr UINT CDN_TYPECHANGE = static_cast<UINT>(-607);

constexpr int kSaveFileNameField = 1152;    // edt1, in both dialogs
constexpr int kSaveFileFolderText = 1088;   // stc1
constexpr int kFileDialogFirstType = 1056;  // rad1: the first filter's radio button

constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

KS_PLATFORM_API BOOL GetOpenFileNameW(OPENFILENAMEW* ofn);
KS_PLATFORM_API BOOL GetSaveFileNameW(OPENFILENAMEW* ofn);
// The reason of the calling thread's last failed dialog (0: cancelled).
KS_PLATFORM_API DWORD CommDlgExtendedError();
