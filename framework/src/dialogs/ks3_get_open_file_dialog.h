// The framework's Open dialog: template 700 of the framework's resource
// module (703 on Windows 98, Me and NT 4.0 or older, which this platform
// never is), the title "Open" unless one was set, an existing file only.
//
//   KS3_GetOpenFileDialog open(component);
//   open.BuildFilter(KS3_GetFileDialogBase::kProductFilter | KS3_GetFileDialogBase::kAllFilesFilter);
//   if (open.Run()) ...GetFileName
#pragma once

#include "framework/src/dialogs/ks3_get_file_dialog_base.h"

class KS3_GetOpenFileDialog : public KS3_GetFileDialogBase {
 public:
  static constexpr WORD kTemplate = 700;
  static constexpr WORD kOldSystemTemplate = 703;

  explicit KS3_GetOpenFileDialog(KS3_BaseComponent* owner) : KS3_GetFileDialogBase(owner) {}

  bool Run() override;
};

// True on the systems that take the framework's old file dialog templates.
bool KS3_UsesOldFileDialogTemplates();
