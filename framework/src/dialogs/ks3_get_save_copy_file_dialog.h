// The framework's Save Copy dialog: the Save As dialog's filter and file
// test on template 226 (702 on the old systems), the title "Save Copy",
// with the document list (control 1002) of the documents to copy and the
// all-documents check box (227). Ticking it checks and disables every row;
// unticking keeps the ticks and enables the list; at least one document
// must be checked ("One or more documents must be selected."). Control 229
// and the list keep their distance from the dialog's right edge as it is
// resized.
//
//   std::vector<KS3_DocumentEntry> entries = ...the workspace's documents;
//   KS3_GetSaveCopyFileDialog copy(component);
//   copy.SetDocuments(&entries);
//   copy.SetAllDocuments(true);
//   if (copy.Run()) ...GetFileName and the entries' checked states
//
// A cancelled dialog leaves the entries as they were.
#pragma once

#include <vector>

#include "framework/src/dialogs/ks3_document_list.h"
#include "framework/src/dialogs/ks3_get_file_dialog_base.h"

class KS3_GetSaveCopyFileDialog : public KS3_GetFileDialogBase {
 public:
  static constexpr WORD kTemplate = 226;
  static constexpr WORD kOldSystemTemplate = 702;
  static constexpr DWORD kFlags = 0xA80066;
  static constexpr int kAllDocumentsBox = 227;
  static constexpr int kListLabel = 229;
  static constexpr int kListControl = 1002;

  explicit KS3_GetSaveCopyFileDialog(KS3_BaseComponent* owner);

  bool Run() override;
  void ReadState() override;
  void ShowState() override;
  void ApplyState() override;
  void OnInitDialog() override;
  void OnInitDone() override;
  void OnSize() override;
  bool OnCommand(WPARAM command) override;
  bool Validate() override;

  void SetDocuments(std::vector<KS3_DocumentEntry>* entries);
  void SetAllDocuments(bool on);
  bool GetAllDocuments() const { return m_allDocuments; }
  KS3_DocumentList& GetDocumentList() { return m_list; }

 private:
  int m_labelGap = 0;
  int m_listGap = 0;
  bool m_allDocuments = false;
  KS3_DocumentList m_list;
  std::vector<KS3_DocumentEntry>* m_entries = nullptr;
};
