// Dialogs: templates in memory or from resource modules, modal and modeless
// runs, EndDialog, the dialog keyboard (Enter, Escape, Tab) and the
// standard Button, Static and Edit controls.
//
//   INT_PTR Proc(HWND d, UINT m, WPARAM w, LPARAM l) {
//     if (m == WM_COMMAND && LOWORD(w) == IDOK) { EndDialog(d, IDOK); return TRUE; }
//     return FALSE;
//   }
//   INT_PTR result = DialogBoxIndirectParamW(nullptr, templateBytes, owner, Proc, 0);
//
// Templates have the Windows binary form (DLGTEMPLATE followed by menu,
// class, caption, font and the DWORD-aligned items; build one with
// ks::ui::DialogTemplateBuilder). Dialog units map to pixels by the base
// units of the template's font. A modal run with no display is answered by
// the modal script (modal_script.h) whenever the dialog's loop is idle.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/ui/window_types.h"

#pragma pack(push, 2)
struct DLGTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;
  short x;
  short y;
  short cx;
  short cy;
};
struct DLGITEMTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  short x;
  short y;
  short cx;
  short cy;
  WORD id;
};
#pragma pack(pop)
static_assert(sizeof(DLGTEMPLATE) == 18 && sizeof(DLGITEMTEMPLATE) == 18);
using LPCDLGTEMPLATEW = const DLGTEMPLATE*;

// The class name of dialog windows.
#define WC_DIALOG MAKEINTRESOURCEW(0x8002)

// -1 when the dialog cannot be created (bad template, unknown control class,
// WM_INITDIALOG destroyed it).
KS_PLATFORM_API INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                                DLGPROC procedure, LPARAM initParam);
KS_PLATFORM_API INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure,
                                        LPARAM initParam);
KS_PLATFORM_API HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                                DLGPROC procedure, LPARAM initParam);
KS_PLATFORM_API HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner,
                                        DLGPROC procedure, LPARAM initParam);
// Ends a modal run with `result` (the dialog is destroyed when its loop
// returns); for a modeless dialog only hides it.
KS_PLATFORM_API BOOL EndDialog(HWND dialog, INT_PTR result);
// Handles the dialog keys of a message meant for `dialog` or one of its
// controls; TRUE when the message was used up.
KS_PLATFORM_API BOOL IsDialogMessageW(HWND dialog, MSG* msg);
KS_PLATFORM_API LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM w, LPARAM l);
KS_PLATFORM_API BOOL MapDialogRect(HWND dialog, RECT* rect);
KS_PLATFORM_API LONG GetDialogBaseUnits();

KS_PLATFORM_API BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
KS_PLATFORM_API UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int size);
KS_PLATFORM_API LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM w, LPARAM l);
KS_PLATFORM_API BOOL CheckDlgButton(HWND dialog, int id, UINT check);
KS_PLATFORM_API UINT IsDlgButtonChecked(HWND dialog, int id);

namespace ks::ui {

// Where named dialog templates come from: DialogBoxParamW and
// CreateDialogParamW ask the finder for the template of (module, name)
// and, when there is none or it answers empty, read the module's RT_DIALOG
// resource (a language file's "dialog" kind, utility/vel_resource_dll.h).
using DialogTemplateFinder = std::function<std::vector<uint8_t>(HINSTANCE module, LPCWSTR name)>;
KS_PLATFORM_API void SetDialogTemplateFinder(DialogTemplateFinder finder);

// Whether a modal dialog loop runs for `dialog` (it is the innermost when
// several are nested).
KS_PLATFORM_API bool IsModalDialogRunning(HWND dialog);

}  // namespace ks::ui
