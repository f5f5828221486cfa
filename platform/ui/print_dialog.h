// The Print dialog, headless like every dialog of the layer: the virtual
// printer (stc1, 1088, names it), its output file in an edit (edt1, 1152),
// a Selection button (rad2, 1057; disabled by PD_NOSELECTION), a Collate
// check box (chx2, 1041; checked by PD_COLLATE), OK and Cancel. OK with
// PD_RETURNDC hands back a virtual-printer DC (platform/gdi/virtual_printer.h)
// on the paper of the printer's settings that writes the file named in the
// edit; the caller deletes it with DeleteDC. OK also hands back the device
// mode of that paper (platform/gdi/device_mode.h: paper, orientation,
// resolution, collation) in hDevMode, a global block the caller frees with
// GlobalFree, and Flags with PD_COLLATE as the check box was left.
//
//   PRINTDLGW pd{};
//   pd.lStructSize = sizeof pd;
//   pd.hwndOwner = window;
//   pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_COLLATE;
//   pd.nCopies = 1;
//   if (PrintDlgW(&pd)) { ... StartDocW(pd.hDC, ...) ... DeleteDC(pd.hDC); GlobalFree(pd.hDevMode); }
//
//   ks::ui::ModalScript script;                  // in a test or a headless run
//   script.Inspect([](HWND d) { SetDlgItemTextW(d, 1152, u"/tmp/out.pdf"); }).Click(IDOK);
//
// The printer's settings (ks::ui::SetPrinterSettings) are the default
// printer's preferences, which every dialog starts from: A4 portrait at
// 600 dpi unless a host or test chose Letter, landscape or another
// resolution. The edit starts with "Kestrane Print.pdf" in the current
// folder. Cancel, Escape or an empty edit fail with CommDlgExtendedError()
// 0; a bad structure size with CDERR_STRUCTSIZE, an output the printer
// cannot take with PDERR_CREATEICFAILURE. No device names are given
// (hDevNames stays null); page ranges and copies are left as given.
//
// With PD_PRINTSETUP the dialog is the printer set-up instead: the paper
// list (cmb2, 1137: A4, Letter), Portrait and Landscape (rad1 1056, rad2
// 1057) and the resolution list (cmb3, 1138: 150, 300, 600, 1200 dpi), all
// showing the printer's settings. OK makes the choice the printer's
// settings and hands back its device mode; no DC is made. Cancel changes
// nothing and fails with CommDlgExtendedError() 0.
//
//   PRINTDLGW setup{};
//   setup.lStructSize = sizeof setup;
//   setup.hwndOwner = window;
//   setup.Flags = PD_PRINTSETUP;
//   if (PrintDlgW(&setup)) GlobalFree(setup.hDevMode);   // the next page is laid out anew
#pragma once

#include "platform/base/export.h"
#include "platform/base/global_memory.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/gdi/device_mode.h"
#include "platform/gdi/handles.h"
#include "platform/gdi/virtual_printer.h"
#include "platform/ui/window_types.h"

struct PRINTDLGW {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode;
  HGLOBAL hDevNames;
  HDC hDC;
  DWORD Flags;
  WORD nFromPage;
  WORD nToPage;
  WORD nMinPage;
  WORD nMaxPage;
  WORD nCopies;
  HINSTANCE hInstance;
  LPARAM lCustData;
  void* lpfnPrintHook;
  void* lpfnSetupHook;
  LPCWSTR lpPrintTemplateName;
  LPCWSTR lpSetupTemplateName;
  HGLOBAL hPrintTemplate;
  HGLOBAL hSetupTemplate;
};

constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_COLLATE = 0x00000010;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_RETURNDC = 0x00000100;

// CommDlgExtendedError() when the printer DC could not be made.
constexpr DWORD PDERR_CREATEICFAILURE = 0x100A;

constexpr int kPrintOutputField = 1152;   // edt1
constexpr int kPrintPrinterText = 1088;   // stc1
constexpr int kPrintSelectionButton = 1057;  // rad2
constexpr int kPrintCollateBox = 1041;    // chx2
constexpr int kSetupPaperList = 1137;       // cmb2
constexpr int kSetupPortraitButton = 1056;  // rad1
constexpr int kSetupLandscapeButton = 1057; // rad2
constexpr int kSetupResolutionList = 1138;  // cmb3
inline constexpr char16_t kVirtualPrinterName[] = u"Kestrane PDF Printer";

KS_PLATFORM_API BOOL PrintDlgW(PRINTDLGW* pd);

namespace ks::ui {

// The virtual printer's paper (DMPAPER_A4 or DMPAPER_LETTER), its
// orientation (DMORIENT_PORTRAIT or DMORIENT_LANDSCAPE) and resolution,
// held for the process.
struct PrinterSettings {
  short paper = DMPAPER_A4;
  short orientation = DMORIENT_PORTRAIT;
  int dpi = 600;
};

// False, changing nothing, for another paper or orientation or a
// resolution outside 1 to 4800.
KS_PLATFORM_API bool SetPrinterSettings(const PrinterSettings& settings);
KS_PLATFORM_API PrinterSettings GetPrinterSettings();
// "Kestrane Print.pdf" in the current folder: where a print job without
// the dialog goes.
KS_PLATFORM_API ks::wstring DefaultPrintOutput();
// The sheet of the settings (the paper, turned for landscape, at the
// resolution) as the virtual printer takes it.
KS_PLATFORM_API ks::gdi::VirtualPage PrinterPage(const PrinterSettings& settings);

}  // namespace ks::ui
