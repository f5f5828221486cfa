// The dialogs that choose which documents of a .3D package are taken over
// into the open workspace, on the caller's entries (the caller keeps
// them): KS3_ImportWorksheetsDlg (template 129: all documents, check box
// 1003, or the rows ticked in list 1002) and KS3_ImportOneWorksheetDlg
// (template 705: the one row chosen in list 1037, a double click choosing
// at once). Both templates come from the framework's resource module; a
// missing module is shown ("A required language dll cannot be loaded:
// ...") and ends the process through the utility library's
// missing-resource hook. Cancelling leaves the entries as they were.
//
//   std::vector<KS3_DocumentEntry> entries = ...the package's documents;
//   KS3_ImportWorksheetsDlg dialog(component);
//   dialog.SetEntries(&entries);
//   dialog.SetAll(false);
//   if (dialog.DoModal() == IDOK) ...the entries' checked states
#pragma once

#include <vector>

#include "framework/src/dialogs/ks3_document_list.h"
#include "utility/ui/vel_dialog.h"

// The framework's resource module for dialogs it cannot run without: shown
// and passed to the missing-resource hook when it cannot be loaded (null
// when a replaced hook returns).
HMODULE KS3_LoadRequiredBaseResources();

class KS3_ImportWorksheetsDlg : public VelDialog<KS3_ImportWorksheetsDlg> {
 public:
  static constexpr UINT kTemplate = 129;
  static constexpr int kListControl = 1002;
  static constexpr int kAllBox = 1003;

  explicit KS3_ImportWorksheetsDlg(VelWinBase* parent);

  // The operations added to the dialog template's, in order.
  void OnInitDialog() override;
  void OnOK() override;

  void SetEntries(std::vector<KS3_DocumentEntry>* entries);
  void SetAll(bool all);
  bool GetAll() const { return m_all; }
  KS3_DocumentList& GetDocumentList() { return m_list; }

 private:
  void Refresh();
  // A click on 1003: the flag read and the list enabled or disabled first,
  // then the state shown (every row ticked while it is set).
  void OnAllClicked(LPARAM);

  KS3_DocumentList m_list;
  std::vector<KS3_DocumentEntry>* m_entries = nullptr;
  bool m_all = false;
};

class KS3_ImportOneWorksheetDlg : public VelDialog<KS3_ImportOneWorksheetDlg> {
 public:
  static constexpr UINT kTemplate = 705;
  static constexpr int kListControl = 1037;

  explicit KS3_ImportOneWorksheetDlg(VelWinBase* parent);

  void OnInitDialog() override;
  void OnOK() override;

  void SetEntries(std::vector<KS3_DocumentEntry>* entries);
  KS3_DocumentList& GetDocumentList() { return m_list; }

 private:
  void OnDoubleClick(LPARAM notification);

  KS3_DocumentList m_list;
  std::vector<KS3_DocumentEntry>* m_entries = nullptr;
};
