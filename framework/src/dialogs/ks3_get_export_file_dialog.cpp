/*
 * Shows the common save dialog with the caller's extra filters, rebuilding the filter on each run
 * so that filters added since the last BuildFilter are included.
 */
#include "framework/src/dialogs/ks3_get_export_file_dialog.h"

#include "framework/src/dialogs/ks3_get_open_file_dialog.h"
#include "framework/src/dialogs/ks3_get_save_as_file_dialog.h"
#include "framework/src/ks3_base_texts.h"

bool KS3_GetExportFileDialog::Run() {
  BuildFilter(kExtraFilters);
  if (!m_title[0]) SetTitle(KS3_LoadText(Resources(), 115, u"Export").c_str());
  const WORD templateId = KS3_UsesOldFileDialogTemplates() ? KS3_GetSaveAsFileDialog::kOldSystemTemplate
                                                           : KS3_GetSaveAsFileDialog::kTemplate;
  // Filter indexes start at 1, so the pair count selects the last pair.
  return RunCommonDialog(true, templateId, KS3_GetSaveAsFileDialog::kFlags,
                         m_selectLastFilter ? static_cast<DWORD>(m_filterCount) : 1);
}
