// The framework's export dialog: the Save As dialog (its template, flags
// and read-only test) with only the filters the caller added (kind 0x10,
// AddExtraFilter, in call order), no default extension, and the title of
// text 115 unless one was set (compiled-in "Export").
//
//   KS3_GetExportFileDialog dialog(component);
//   dialog.AddExtraFilter(u"Bitmap Files (*.bmp)", u"*.bmp");
//   dialog.SetFileName(u"/work/bracket.bmp");
//   if (dialog.Run()) { WCHAR path[260]; dialog.GetFileName(path); ... }
//
// A name typed without an extension comes back as typed.
#pragma once

#include "framework/src/dialogs/ks3_get_file_dialog_base.h"

class KS3_GetExportFileDialog : public KS3_GetFileDialogBase {
 public:
  explicit KS3_GetExportFileDialog(KS3_BaseComponent* owner) : KS3_GetFileDialogBase(owner) {}

  bool Run() override;
  bool Validate() override { return AcceptsWritableFile(); }
};
