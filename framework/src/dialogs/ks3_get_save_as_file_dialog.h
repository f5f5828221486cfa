// The framework's Save As dialog: the suite's documents only ("*.3D",
// default extension "3D"), template 701 (704 on the old systems), the
// title "Save As" unless one was set; an existing read-only file is
// refused with "The file cannot be replaced because it is read only." and
// the dialog stays open.
#pragma once

#include "framework/src/dialogs/ks3_get_file_dialog_base.h"

class KS3_GetSaveAsFileDialog : public KS3_GetFileDialogBase {
 public:
  static constexpr WORD kTemplate = 701;
  static constexpr WORD kOldSystemTemplate = 704;
  // OFN_OVERWRITEPROMPT, HIDEREADONLY, ENABLEHOOK, ENABLETEMPLATE, EXPLORER, LONGNAMES, ENABLESIZING.
  static constexpr DWORD kFlags = 0xA80066;

  explicit KS3_GetSaveAsFileDialog(KS3_BaseComponent* owner) : KS3_GetFileDialogBase(owner) {}

  bool Run() override;
  bool Validate() override { return AcceptsWritableFile(); }
};
