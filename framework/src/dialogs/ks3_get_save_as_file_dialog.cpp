/*
 * Sets the save filter, extension and title afresh, then shows the common save dialog with the
 * matching template.
 */
#include "framework/src/dialogs/ks3_get_save_as_file_dialog.h"

#include "framework/src/dialogs/ks3_get_open_file_dialog.h"

bool KS3_GetSaveAsFileDialog::Run() {
  PrepareSaveDialog(115, u"Save As");
  return RunCommonDialog(true, KS3_UsesOldFileDialogTemplates() ? kOldSystemTemplate : kTemplate, kFlags,
                         m_selectLastFilter ? static_cast<DWORD>(m_filterCount) : 1);
}

