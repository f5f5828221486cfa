/*
 * Shows the common open dialog with the filter built beforehand; Run builds none, so without a
 * BuildFilter call the all files filter set by Init is used.
 */
#include "framework/src/dialogs/ks3_get_open_file_dialog.h"

#include "framework/src/ks3_base_texts.h"
#include "utility/vel_os_version.h"

bool KS3_UsesOldFileDialogTemplates() { return VelIsWin98OrMe() || VelIsWinNT4OrOlder(); }

bool KS3_GetOpenFileDialog::Run() {
  if (!m_title[0]) SetTitle(KS3_LoadText(Resources(), 116, u"Open").c_str());
  // With a hook installed, the dialog can be resized only if OFN_ENABLESIZING is set.
  const DWORD flags = OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_FILEMUSTEXIST | OFN_EXPLORER |
                      OFN_LONGNAMES | OFN_ENABLESIZING;
  return RunCommonDialog(false, KS3_UsesOldFileDialogTemplates() ? kOldSystemTemplate : kTemplate, flags,
                         m_selectLastFilter ? static_cast<DWORD>(m_filterCount) : 1);
}
