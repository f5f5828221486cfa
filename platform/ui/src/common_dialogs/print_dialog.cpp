/*
 * Shows the print and print setup dialogs for the virtual printer and holds the printer settings
 * shared by the whole process. PrintDlgW asks for an output file and, on request, opens a device
 * context that prints to it; with PD_PRINTSETUP it edits paper, orientation and resolution
 * instead. Both dialogs work on a copy of the settings taken under a mutex, and only an accepted
 * setup writes one back. On success the caller gets a freshly allocated device mode that matches
 * the settings.
 */
#include "platform/ui/print_dialog.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>
#include <utility>

#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/wstr.h"
#include "platform/gdi/virtual_printer.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_template_builder.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

// The common dialogs share one last reason (common_dialogs.cpp).
namespace ks::ui::file_dialog_detail {
// Declared here by hand, so it must keep matching the definition. It refers to the calling
// thread's own value.
DWORD& LastError();
}  // namespace ks::ui::file_dialog_detail

namespace {

constexpr WCHAR kDefaultOutput[] = u"Kestrane Print.pdf";
constexpr double kMmPerInch = 25.4;

// Carries the default path and the flags into PrintProc, and the chosen path and collate state
// out. It lives in PrintDlgW for the length of the modal call.
struct PrintRun {
  ks::wstring initial;
  ks::wstring chosen;
  DWORD flags = 0;
  bool collate = false;
};

// The settings may be read or written only with the mutex held.
struct SettingsStore {
  std::mutex mutex;
  ks::ui::PrinterSettings settings;
};

SettingsStore& PrinterSettingsStore() {
  // Made on first use, which the language keeps to one thread, so it does not depend on the order
  // of static initialisation.
  static SettingsStore store;
  return store;
}

// The device mode of the settings in a new global block (null when none
// can be had).
HGLOBAL DeviceModeOf(const ks::ui::PrinterSettings& s, bool collate) {
  // GHND zeroes the block, so fields not set below read as 0 and the device name stays terminated.
  HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVMODEW));
  auto* mode = static_cast<DEVMODEW*>(GlobalLock(block));
  // One test covers both a failed allocation and a failed lock; only the second leaves a block to
  // free.
  if (!mode) {
    if (block) GlobalFree(block);
    return nullptr;
  }
  // Counts bytes, not characters, and leaves out the last WCHAR on both sides. A longer name is
  // cut, and the zero already in the block ends it.
  std::memcpy(mode->dmDeviceName, kVirtualPrinterName,
              std::min(sizeof mode->dmDeviceName - sizeof(WCHAR), sizeof kVirtualPrinterName - sizeof(WCHAR)));
  mode->dmSize = sizeof(DEVMODEW);
  mode->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES | DM_PRINTQUALITY |
                   DM_YRESOLUTION | DM_COLLATE;
  mode->dmOrientation = s.orientation;
  mode->dmPaperSize = s.paper;
  const bool letter = s.paper == DMPAPER_LETTER;
  // In tenths of a millimetre: Letter is 215.9 by 279.4 mm, A4 is 210 by 297 mm. The sizes stay
  // upright even for landscape, which dmOrientation alone expresses; PrinterPage swaps its sides
  // instead.
  mode->dmPaperWidth = static_cast<short>(letter ? 2159 : 2100);
  mode->dmPaperLength = static_cast<short>(letter ? 2794 : 2970);
  mode->dmCopies = 1;
  // Fits a short, since SetPrinterSettings allows no more than 4800.
  mode->dmPrintQuality = static_cast<short>(s.dpi);
  mode->dmYResolution = static_cast<short>(s.dpi);
  mode->dmCollate = collate ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
  GlobalUnlock(block);
  return block;
}

INT_PTR CALLBACK PrintProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  // Null until WM_INITDIALOG has stored the pointer, hence the test before OK uses it.
  auto* run = reinterpret_cast<PrintRun*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      run = reinterpret_cast<PrintRun*>(l);
      SetWindowLongPtrW(dialog, DWLP_USER, l);
      SetDlgItemTextW(dialog, kPrintPrinterText, kVirtualPrinterName);
      SetDlgItemTextW(dialog, kPrintOutputField, run->initial.c_str());
      CheckDlgButton(dialog, kPrintCollateBox, (run->flags & PD_COLLATE) ? BST_CHECKED : BST_UNCHECKED);
      EnableWindow(GetDlgItem(dialog, kPrintSelectionButton), (run->flags & PD_NOSELECTION) ? FALSE : TRUE);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(w) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      if (LOWORD(w) == IDOK && run) {
        // Longer text is cut to 4095 characters.
        WCHAR typed[4096];
        GetDlgItemTextW(dialog, kPrintOutputField, typed, 4096);
        run->chosen = ks::wstring(ks::WView(typed));
        if (run->chosen.empty()) return TRUE;  // nowhere to print yet
        run->collate = IsDlgButtonChecked(dialog, kPrintCollateBox) == BST_CHECKED;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

// The position in this table is also the position in the list, which is not sorted. SetupProc
// fills the list in this order and reads the choice back by index, so index 2 means 600.
constexpr int kSetupResolutions[] = {150, 300, 600, 1200};

INT_PTR CALLBACK SetupProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  auto* settings = reinterpret_cast<ks::ui::PrinterSettings*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      settings = reinterpret_cast<ks::ui::PrinterSettings*>(l);
      SetWindowLongPtrW(dialog, DWLP_USER, l);
      HWND paper = GetDlgItem(dialog, kSetupPaperList);
      // The order matters: OK reads index 1 as Letter and everything else, no selection included,
      // as A4.
      SendMessageW(paper, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"A4"));
      SendMessageW(paper, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Letter"));
      SendMessageW(paper, CB_SETCURSEL, settings->paper == DMPAPER_LETTER ? 1 : 0, 0);
      const bool landscape = settings->orientation == DMORIENT_LANDSCAPE;
      CheckDlgButton(dialog, kSetupPortraitButton, landscape ? BST_UNCHECKED : BST_CHECKED);
      CheckDlgButton(dialog, kSetupLandscapeButton, landscape ? BST_CHECKED : BST_UNCHECKED);
      HWND resolution = GetDlgItem(dialog, kSetupResolutionList);
      for (int dpi : kSetupResolutions) {
        const ks::wstring text = ks::ToUtf16(std::to_string(dpi) + " dpi");
        const LRESULT at = SendMessageW(resolution, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        // Uses the index the list returned for the entry just added.
        if (dpi == settings->dpi) SendMessageW(resolution, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
      }
      // A resolution set by a host outside the list shows none chosen and is kept.
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(w) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      if (LOWORD(w) == kSetupPortraitButton || LOWORD(w) == kSetupLandscapeButton) {
        // One of the two is checked, the one clicked.
        const bool landscape = LOWORD(w) == kSetupLandscapeButton;
        CheckDlgButton(dialog, kSetupPortraitButton, landscape ? BST_UNCHECKED : BST_CHECKED);
        CheckDlgButton(dialog, kSetupLandscapeButton, landscape ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
      }
      if (LOWORD(w) == IDOK && settings) {
        // The settings are touched only here, so a cancel leaves the caller's copy as it was.
        const LRESULT paper = SendDlgItemMessageW(dialog, kSetupPaperList, CB_GETCURSEL, 0, 0);
        settings->paper = paper == 1 ? DMPAPER_LETTER : DMPAPER_A4;
        settings->orientation = IsDlgButtonChecked(dialog, kSetupLandscapeButton) == BST_CHECKED
                                    ? DMORIENT_LANDSCAPE
                                    : DMORIENT_PORTRAIT;
        const LRESULT resolution = SendDlgItemMessageW(dialog, kSetupResolutionList, CB_GETCURSEL, 0, 0);
        // With nothing selected the list answers with a negative value, and the resolution set
        // before is kept.
        if (resolution >= 0 && resolution < static_cast<LRESULT>(std::size(kSetupResolutions)))
          settings->dpi = kSetupResolutions[resolution];
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

BOOL PrintSetupDlg(PRINTDLGW* pd) {
  // A copy for the dialog to edit; the shared settings change only through SetPrinterSettings
  // below.
  ks::ui::PrinterSettings chosen = ks::ui::GetPrinterSettings();
  ks::ui::DialogTemplateBuilder b(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 220, 100,
                                  u"Print Setup", 8, u"MS Shell Dlg");
  b.AddItem(ks::ui::kStaticClass, u"Si&ze:", 0xFFFF, 7, 9, 50, 10, WS_CHILD | WS_VISIBLE | SS_LEFT);
  b.AddItem(WC_COMBOBOXW, u"", kSetupPaperList, 60, 7, 150, 60,
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST);
  b.AddItem(ks::ui::kButtonClass, u"P&ortrait", kSetupPortraitButton, 7, 27, 60, 10,
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON);
  b.AddItem(ks::ui::kButtonClass, u"L&andscape", kSetupLandscapeButton, 80, 27, 60, 10,
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON);
  b.AddItem(ks::ui::kStaticClass, u"&Resolution:", 0xFFFF, 7, 47, 50, 10, WS_CHILD | WS_VISIBLE | SS_LEFT);
  b.AddItem(WC_COMBOBOXW, u"", kSetupResolutionList, 60, 45, 150, 60,
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST);
  b.AddItem(ks::ui::kButtonClass, u"OK", IDOK, 100, 78, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON);
  b.AddItem(ks::ui::kButtonClass, u"Cancel", IDCANCEL, 160, 78, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  const INT_PTR answer =
      DialogBoxIndirectParamW(pd->hInstance, b.Template(), pd->hwndOwner, SetupProc, reinterpret_cast<LPARAM>(&chosen));
  // A cancel, a dialog that could not be made and settings that are turned down all end here, with
  // the store and the caller's handles untouched.
  if (answer != IDOK || !ks::ui::SetPrinterSettings(chosen)) return FALSE;
  pd->hDC = nullptr;
  pd->hDevNames = nullptr;
  // This dialog has no collate box, so the state comes from the flags the caller passed. The
  // handle is null when no block can be had.
  pd->hDevMode = DeviceModeOf(chosen, (pd->Flags & PD_COLLATE) != 0);
  return TRUE;
}

ks::wstring DefaultOutput() {
  WCHAR current[MAX_PATH];
  const DWORD n = GetCurrentDirectoryW(MAX_PATH, current);
  // 0 is a failure, and MAX_PATH or more means the path did not fit. The bare file name is
  // returned then, which is relative to the current directory.
  if (n == 0 || n >= MAX_PATH) return kDefaultOutput;
  return ks::PathJoin(ks::wstring_view(current, n), kDefaultOutput);
}

}  // namespace

BOOL PrintDlgW(PRINTDLGW* pd) {
  // Reset first, so that a cancel leaves 0 and an older error is not reported again.
  ks::ui::file_dialog_detail::LastError() = 0;
  if (!pd || pd->lStructSize != sizeof(PRINTDLGW)) {
    ks::ui::file_dialog_detail::LastError() = CDERR_STRUCTSIZE;
    return FALSE;
  }
  if (pd->Flags & PD_PRINTSETUP) return PrintSetupDlg(pd);
  PrintRun run{DefaultOutput(), {}, pd->Flags, false};
  // Read once, before the dialog opens. The page and the device mode both come from this copy and
  // agree even if another thread changes the settings meanwhile.
  const ks::ui::PrinterSettings settings = ks::ui::GetPrinterSettings();
  ks::ui::DialogTemplateBuilder b(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 280, 88, u"Print", 8,
                                  u"MS Shell Dlg");
  b.AddItem(ks::ui::kStaticClass, u"Printer:", 0xFFFF, 7, 7, 50, 10, WS_CHILD | WS_VISIBLE | SS_LEFT);
  b.AddItem(ks::ui::kStaticClass, u"", kPrintPrinterText, 60, 7, 213, 10, WS_CHILD | WS_VISIBLE | SS_LEFT);
  b.AddItem(ks::ui::kStaticClass, u"Output file:", 0xFFFF, 7, 25, 50, 10, WS_CHILD | WS_VISIBLE | SS_LEFT);
  b.AddItem(ks::ui::kEditClass, u"", kPrintOutputField, 60, 23, 213, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  b.AddItem(ks::ui::kButtonClass, u"Selection", kPrintSelectionButton, 7, 43, 60, 10,
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON);
  b.AddItem(ks::ui::kButtonClass, u"Collate", kPrintCollateBox, 80, 43, 60, 10,
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX);
  b.AddItem(ks::ui::kButtonClass, u"OK", IDOK, 160, 66, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON);
  b.AddItem(ks::ui::kButtonClass, u"Cancel", IDCANCEL, 220, 66, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  const INT_PTR answer =
      DialogBoxIndirectParamW(pd->hInstance, b.Template(), pd->hwndOwner, PrintProc, reinterpret_cast<LPARAM>(&run));
  if (answer != IDOK || run.chosen.empty()) return FALSE;
  // Cleared before anything can fail below, so a failed call hands back no old handles.
  pd->hDevMode = nullptr;
  pd->hDevNames = nullptr;
  pd->hDC = nullptr;
  if (pd->Flags & PD_RETURNDC) {
    const ks::gdi::VirtualPage page = ks::ui::PrinterPage(settings);
    // The context is made only when asked for, and it prints to the path the user typed.
    pd->hDC = ks::gdi::CreateVirtualPrinterDC(run.chosen.c_str(), &page);
    if (!pd->hDC) {
      ks::ui::file_dialog_detail::LastError() = PDERR_CREATEICFAILURE;
      return FALSE;
    }
  }
  // Changed only after the context exists, so the caller's flags are as given when that step
  // fails.
  pd->Flags = run.collate ? (pd->Flags | PD_COLLATE) : (pd->Flags & ~PD_COLLATE);
  pd->hDevMode = DeviceModeOf(settings, run.collate);
  return TRUE;
}

namespace ks::ui {

bool SetPrinterSettings(const PrinterSettings& settings) {
  const bool paper = settings.paper == DMPAPER_A4 || settings.paper == DMPAPER_LETTER;
  const bool turn = settings.orientation == DMORIENT_PORTRAIT || settings.orientation == DMORIENT_LANDSCAPE;
  // All or nothing: one bad value leaves the stored settings as they were. A4 or Letter, portrait
  // or landscape, and 1 to 4800 dpi are accepted.
  if (!paper || !turn || settings.dpi < 1 || settings.dpi > 4800) return false;
  std::lock_guard lock(PrinterSettingsStore().mutex);
  PrinterSettingsStore().settings = settings;
  return true;
}

ks::wstring DefaultPrintOutput() { return DefaultOutput(); }

ks::gdi::VirtualPage PrinterPage(const PrinterSettings& s) {
  ks::gdi::VirtualPage page;
  page.dpi = s.dpi;
  // Other paper keeps the size a new VirtualPage starts with.
  if (s.paper == DMPAPER_LETTER) {
    page.widthMm = 8.5 * kMmPerInch;
    page.heightMm = 11.0 * kMmPerInch;
  }
  // Letter is 215.9 by 279.4 mm upright, so in landscape it becomes 279.4 wide and 215.9 high.
  if (s.orientation == DMORIENT_LANDSCAPE) std::swap(page.widthMm, page.heightMm);
  return page;
}

PrinterSettings GetPrinterSettings() {
  std::lock_guard lock(PrinterSettingsStore().mutex);
  // The copy is made while the lock is still held, so a caller never sees half of an update.
  return PrinterSettingsStore().settings;
}

}  // namespace ks::ui
