// Where the library's modeless dialogs keep their placement: under the host
// application's key of HKEY_CURRENT_USER (named to the settings object by the
// host), at a path of the dialog's own. Nothing is read or written while no
// host has named its application.
//
//   RestoreDialogPlacement(*this, u"Workspace\\Viewer\\XSectionDlg");  // on show
//   SaveDialogPlacement(*this, u"Workspace\\Viewer\\XSectionDlg");     // on close
#pragma once

#include "platform/base/types.h"

class VelWinBase;

namespace ksui {

void SaveDialogPlacement(VelWinBase& dialog, const WCHAR* path);
void RestoreDialogPlacement(VelWinBase& dialog, const WCHAR* path);

}  // namespace ksui
