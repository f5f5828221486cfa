/*
 * Asks for an output path in a small modal dialog and, when PD_RETURNDC is set, opens a virtual
 * printer DC on that path. PrintDlgW keeps a PrintRun on its stack and hands its address to
 * PrintProc, which reads the starting path from it and writes the typed one back before closing
 * with IDOK. Failure reasons go into the last-error value shared with the other common dialogs,
 * reset at the start of every call.
 */
#include "platform/ui/print_dialog.h"

#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/wstr.h"
#include "platform/gdi/virtual_printer.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_template_builder.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

// The common dialogs share one last reason (common_dialogs.cpp).
namespace ks::ui::file_dialog_detail {
DWORD& LastError();
}  // namespace ks::ui::file_dialog_detail

namespace {

constexpr WCHAR kDefaultOutput[] = u"Kestrane Print.pdf";

struct PrintRun {
  ks::wstring initial;
  ks::wstring chosen;
};

INT_PTR CALLBACK PrintProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  // Null until WM_INITDIALOG has stored the pointer, hence the test of `run` before IDOK uses it.
  auto* run = reinterpret_cast<PrintRun*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      run = reinterpret_cast<PrintRun*>(l);
      SetWindowLongPtrW(dialog, DWLP_USER, l);
      SetDlgItemTextW(dialog, kPrintPrinterText, kVirtualPrinterName);
      SetDlgItemTextW(dialog, kPrintOutputField, run->initial.c_str());
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(w) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      if (LOWORD(w) == IDOK && run) {
        WCHAR typed[4096];
        GetDlgItemTextW(dialog, kPrintOutputField, typed, 4096);
        run->chosen = ks::wstring(ks::WView(typed));
        // Returning without EndDialog keeps the dialog open.
        if (run->chosen.empty()) return TRUE;  // nowhere to print yet
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

ks::wstring DefaultOutput() {
  WCHAR current[MAX_PATH];
  const DWORD n = GetCurrentDirectoryW(MAX_PATH, current);
  // 0 means failure, and a result of MAX_PATH or more is the size needed, with no usable path in
  // the buffer. The bare file name then serves as a relative path.
  if (n == 0 || n >= MAX_PATH) return kDefaultOutput;
  return ks::PathJoin(ks::wstring_view(current, n), kDefaultOutput);
}

}  // namespace

BOOL PrintDlgW(PRINTDLGW* pd) {
  ks::ui::file_dialog_detail::LastError() = 0;
  // lStructSize must be set by the caller beforehand; a null pd reports the same error as a wrong
  // size.
  if (!pd || pd->lStructSize != sizeof(PRINTDLGW)) {
    ks::ui::file_dialog_detail::LastError() = CDERR_STRUCTSIZE;
    return FALSE;
  }
  PrintRun run{DefaultOutput(), {}};
  ks::ui::DialogTemplateBuilder b(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 280, 70, u"Print", 8,
                                  u"MS Shell Dlg");
  b.AddItem(ks::ui::kStaticClass, u"Printer:", 0xFFFF, 7, 7, 50, 10, WS_CHILD | WS_VISIBLE | SS_LEFT);
  b.AddItem(ks::ui::kStaticClass, u"", kPrintPrinterText, 60, 7, 213, 10, WS_CHILD | WS_VISIBLE | SS_LEFT);
  b.AddItem(ks::ui::kStaticClass, u"Output file:", 0xFFFF, 7, 25, 50, 10, WS_CHILD | WS_VISIBLE | SS_LEFT);
  b.AddItem(ks::ui::kEditClass, u"", kPrintOutputField, 60, 23, 213, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  b.AddItem(ks::ui::kButtonClass, u"OK", IDOK, 160, 48, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON);
  b.AddItem(ks::ui::kButtonClass, u"Cancel", IDCANCEL, 220, 48, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  const INT_PTR answer =
      DialogBoxIndirectParamW(pd->hInstance, b.Template(), pd->hwndOwner, PrintProc, reinterpret_cast<LPARAM>(&run));
  // Cancelling returns FALSE with the last error still 0, and leaves the caller's structure
  // untouched.
  if (answer != IDOK || run.chosen.empty()) return FALSE;
  pd->hDevMode = nullptr;
  pd->hDevNames = nullptr;
  // Cleared first, so the caller finds no stale handle when no DC is asked for or creating one
  // fails.
  pd->hDC = nullptr;
  if (pd->Flags & PD_RETURNDC) {
    pd->hDC = ks::gdi::CreateVirtualPrinterDC(run.chosen.c_str(), nullptr);
    if (!pd->hDC) {
      ks::ui::file_dialog_detail::LastError() = PDERR_CREATEICFAILURE;
      return FALSE;
    }
  }
  return TRUE;
}
