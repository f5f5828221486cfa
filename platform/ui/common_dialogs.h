// The common Open and Save As dialogs, headless like every dialog of the
// layer: a modal dialog titled lpstrTitle with the file name field (edt1,
// 1152) holding lpstrFile, the look-in label (stc4, 1091) and the folder it
// opens or saves in (cmb2, 1137), one radio button per filter pair (1056
// for the first, 1057 for the second...; the one of nFilterIndex checked)
// and the OK (IDOK) and Cancel buttons. The modal script answers it in
// tests; on a display a person does.
//
//   WCHAR file[MAX_PATH] = u"Plan.3D";
//   OPENFILENAMEW ofn{};
//   ofn.lStructSize = sizeof ofn;                    // or OPENFILENAME_SIZE_VERSION_400W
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
// OK takes the field's text; a name without a folder is in the current
// folder (lpstrInitialDir at first, else the process's current folder),
// and gets lpstrDefExt when it has no extension. A folder that exists
// makes the dialog move there: the folder shows in 1137, the field is
// emptied and the dialog stays open. Open wants an existing file: another
// name shows "<path>\nFile not found.\nCheck the file name and try again."
// and keeps the dialog open. Save with OFN_OVERWRITEPROMPT asks "<path>
// already exists.\nDo you want to replace it?" (Yes/No) of an existing
// file; No keeps the dialog open. The chosen path goes into lpstrFile, with
// nFileOffset and nFileExtension, and the chosen filter into nFilterIndex;
// a path that does not fit nMaxFile fails with CommDlgExtendedError()
// FNERR_BUFFERTOOSMALL, never cut. Cancel, Escape or an empty field fail
// with CommDlgExtendedError() 0; a wrong lStructSize or no file buffer
// with CDERR_STRUCTSIZE. Whenever the dialog fails, lpstrFile and
// nFilterIndex are left as the caller gave them.
//
// Explorer-style hooks and templates. With OFN_ENABLEHOOK or
// OFN_ENABLETEMPLATE a child dialog lies inside the dialog: the template
// lpTemplateName of the module hInstance (a child template: WS_CHILD and
// DS_CONTROL), or an empty one. Its controls are reachable by id from it,
// the standard controls from its parent (GetParent). When the template has
// control stc32 (1119), that control is hidden, the standard controls are
// placed where it lies and the child covers the dialog's whole client
// area; without it the child lies below the standard controls. The hook
// is the child's dialog procedure and hears, with the child's handle:
// WM_INITDIALOG (lParam the OPENFILENAMEW) before the layout, then
// WM_NOTIFY (an OFNOTIFYW) with CDN_INITDONE once the dialog is laid out,
// CDN_FOLDERCHANGE when it moves to a folder, CDN_TYPECHANGE when another
// filter is chosen (nFilterIndex is then the new filter and lpstrFile the
// field's text; what the hook leaves in lpstrFile is shown in the field)
// and CDN_FILEOK when the user confirms a file (lpstrFile then holds the
// path): a hook that sets DWLP_MSGRESULT of the child to a non-zero value
// and answers TRUE keeps the dialog open (lpstrFile is given back). The
// commands of the child's controls (WM_COMMAND) and, with OFN_ENABLESIZING
// (the dialog then has a sizing frame), WM_SIZE as the child follows the
// dialog's size reach it as they reach any dialog. A template that cannot
// be found fails the dialog with CDERR_FINDRESFAILURE, one that cannot be
// made with CDERR_DIALOGFAILURE. The flags not named change nothing here
// (the layer keeps names long and never resolves links).
#pragma once

#include <cstddef>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/font_face.h"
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
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_NODEREFERENCELINKS = 0x00100000;
constexpr DWORD OFN_LONGNAMES = 0x00200000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;

// The record without its last three members, as older callers fill it.
constexpr DWORD OPENFILENAME_SIZE_VERSION_400W = offsetof(OPENFILENAMEW, pvReserved);

constexpr UINT CDN_INITDONE = static_cast<UINT>(-601);
constexpr UINT CDN_FOLDERCHANGE = static_cast<UINT>(-603);
constexpr UINT CDN_FILEOK = static_cast<UINT>(-606);
constexpr UINT CDN_TYPECHANGE = static_cast<UINT>(-607);

constexpr int kSaveFileNameField = 1152;     // edt1, in both dialogs
constexpr int kFileDialogLookInLabel = 1091;  // stc4
constexpr int kFileDialogLookIn = 1137;      // cmb2: the folder
constexpr int kFileDialogFirstType = 1056;   // rad1: the first filter's radio button
constexpr int kFileDialogStandardArea = 1119;  // stc32, in a child template

constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_FINDRESFAILURE = 0x0006;
constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

KS_PLATFORM_API BOOL GetOpenFileNameW(OPENFILENAMEW* ofn);
KS_PLATFORM_API BOOL GetSaveFileNameW(OPENFILENAMEW* ofn);
// The reason of the calling thread's last failed dialog (0: cancelled).
KS_PLATFORM_API DWORD CommDlgExtendedError();

// The colour dialog. A modal dialog of the 48 basic colours and the 16
// custom colours of lpCustColors as swatches (owner-drawn buttons: basic
// colour i is kColorBasicSwatch + i, custom colour i kColorCustomSwatch + i),
// "Define Custom Colors >>" (kColorDefineCustom) and, once the dialog is
// fully open (CC_FULLOPEN, or that button unless CC_PREVENTFULLOPEN
// disables it), the colour being made (kColorCurrent), its red, green and
// blue edits (kColorRedEdit, kColorGreenEdit, kColorBlueEdit, 0 to 255)
// and "Add to Custom Colors" (kColorAddCustom). The colour starts as
// rgbResult with CC_RGBINIT, black without. A click on a swatch makes its
// colour the current one (a custom swatch also chooses the slot "Add"
// fills; the slots then follow round); typing in an edit changes that
// channel. OK gives the current colour in rgbResult and writes the 16
// custom colours back to lpCustColors; Cancel or Escape fail with
// CommDlgExtendedError() 0 and change neither. With CC_ENABLEHOOK the
// hook hears the dialog's messages before the dialog does, WM_INITDIALOG
// (lParam the CHOOSECOLORW) once the controls are filled, and a message
// it answers non-zero for is handled. Colours are always solid here
// (CC_SOLIDCOLOR and CC_ANYCOLOR change nothing). A wrong lStructSize fails
// with CDERR_STRUCTSIZE, no lpCustColors with CDERR_INITIALIZATION.
//
//   static COLORREF custom[16];                  // kept by the caller
//   CHOOSECOLORW cc{};
//   cc.lStructSize = sizeof cc;  cc.hwndOwner = owner;
//   cc.rgbResult = RGB(255, 0, 0);  cc.lpCustColors = custom;
//   cc.Flags = CC_RGBINIT | CC_SOLIDCOLOR;
//   if (ChooseColorW(&cc)) use(cc.rgbResult);
//
//   script.Inspect([](HWND d) { SetDlgItemTextW(d, kColorBlueEdit, u"128"); }).Click(IDOK);   // in a test
using LPCCHOOKPROC = UINT_PTR (*)(HWND dialog, UINT message, WPARAM w, LPARAM l);

struct CHOOSECOLORW {
  DWORD lStructSize;
  HWND hwndOwner;
  HWND hInstance;
  COLORREF rgbResult;
  COLORREF* lpCustColors;
  DWORD Flags;
  LPARAM lCustData;
  LPCCHOOKPROC lpfnHook;
  LPCWSTR lpTemplateName;
};

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
constexpr DWORD CC_ENABLEHOOK = 0x00000010;
constexpr DWORD CC_SOLIDCOLOR = 0x00000080;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

constexpr int kColorRedEdit = 706;     // COLOR_RED
constexpr int kColorGreenEdit = 707;   // COLOR_GREEN
constexpr int kColorBlueEdit = 708;    // COLOR_BLUE
constexpr int kColorCurrent = 709;     // COLOR_CURRENT
constexpr int kColorAddCustom = 712;   // COLOR_ADD
constexpr int kColorDefineCustom = 719;  // COLOR_MIX
constexpr int kColorBasicSwatch = 0x1000;
constexpr int kColorCustomSwatch = 0x1040;
constexpr int kColorBasicCount = 48;
constexpr int kColorCustomCount = 16;

constexpr DWORD CDERR_INITIALIZATION = 0x0002;

KS_PLATFORM_API BOOL ChooseColorW(CHOOSECOLORW* cc);

// The font dialog. A modal dialog of the layer's screen font families
// (EnumFontFamiliesW, in the configuration's order) in a drop-down list
// (kFontFaceList), the style (kFontStyleList: "Regular", "Italic", "Bold",
// "Bold Italic") and the size in points, tenths allowed, typed in
// kFontSizeEdit (read in the C locale). With CF_EFFECTS it also shows
// strike-out (kFontStrikeOutCheck), underline (kFontUnderlineCheck) and the
// colour (kFontColorList: sixteen colours, plus the starting one when it is
// none of them, each entry's item data its COLORREF). CF_SCREENFONTS is
// required (the layer has no printer fonts: CFERR_NOFONTS without it).
// With CF_INITTOLOGFONTSTRUCT the dialog starts at lpLogFont: its face
// (kept as an entry when no family has that name), weight (bold from
// FW_SEMIBOLD), italic, underline, strike-out and size (lfHeight in pixels
// of hDC, the screen without one; 0 means 10 points); without it at the
// first family, regular, 10 points. The colour starts at rgbColors.
// OK takes the choice: lpLogFont gets the face, lfHeight = -MulDiv(tenths,
// dpi, 720), lfWeight FW_NORMAL or FW_BOLD, lfItalic and, with CF_EFFECTS,
// lfUnderline and lfStrikeOut (other members as the caller gave them);
// iPointSize the size in tenths of a point; rgbColors the colour
// (CF_EFFECTS); nFontType SCREEN_FONTTYPE with BOLD_FONTTYPE or
// REGULAR_FONTTYPE and ITALIC_FONTTYPE. A size that is not a positive
// number keeps the dialog open. Cancel or Escape fail with
// CommDlgExtendedError() 0 and change nothing; a wrong lStructSize fails
// with CDERR_STRUCTSIZE, no lpLogFont with CDERR_INITIALIZATION. Hooks
// and templates are not offered (the flags not named change nothing).
//
//   LOGFONTW lf{};  lf.lfHeight = -13;  wcscpy(lf.lfFaceName, u"DejaVu Sans");
//   CHOOSEFONTW cf{};
//   cf.lStructSize = sizeof cf;  cf.hwndOwner = owner;  cf.lpLogFont = &lf;
//   cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
//   cf.nFontType = SCREEN_FONTTYPE;
//   if (ChooseFontW(&cf)) use(lf, cf.iPointSize, cf.rgbColors);
//
//   script.Inspect([](HWND d) { SetDlgItemTextW(d, kFontSizeEdit, u"12"); }).Click(IDOK);   // in a test
struct CHOOSEFONTW {
  DWORD lStructSize;
  HWND hwndOwner;
  HDC hDC;
  LOGFONTW* lpLogFont;
  INT iPointSize;
  DWORD Flags;
  COLORREF rgbColors;
  LPARAM lCustData;
  void* lpfnHook;
  LPCWSTR lpTemplateName;
  HINSTANCE hInstance;
  LPWSTR lpszStyle;
  WORD nFontType;
  WORD reserved;
  INT nSizeMin;
  INT nSizeMax;
};

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_EFFECTS = 0x00000100;
constexpr WORD BOLD_FONTTYPE = 0x0100;
constexpr WORD ITALIC_FONTTYPE = 0x0200;
constexpr WORD REGULAR_FONTTYPE = 0x0400;
constexpr WORD SCREEN_FONTTYPE = 0x2000;
constexpr DWORD CFERR_NOFONTS = 0x2001;

constexpr int kFontStrikeOutCheck = 1040;  // chx1
constexpr int kFontUnderlineCheck = 1041;  // chx2
constexpr int kFontFaceList = 1136;        // cmb1
constexpr int kFontStyleList = 1137;       // cmb2: 0 regular, 1 italic, 2 bold, 3 bold italic
constexpr int kFontSizeEdit = 1138;        // cmb3's place: the size in points
constexpr int kFontColorList = 1139;       // cmb4

KS_PLATFORM_API BOOL ChooseFontW(CHOOSEFONTW* cf);
