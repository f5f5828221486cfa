// The framework's document list: a list view (control `id` of a dialog)
// showing the caller's vector of document entries, one row per entry
// whose item data points at it, with check boxes and an optional "Action"
// column. The vector may be attached before the dialog exists; the list
// shows it once it is set up.
//
//   KS3_DocumentList list(1002);
//   list.Attach(&entries);                     // any time
//   list.SetupColumns(dialog, true);           // in the dialog's initialisation: "Name", "Type"
//   list.Fill();                               // rows from the entries
//   ... the user ticks rows ...
//   list.ReadBack();                           // the rows' texts and ticks into the entries
//
// MoveUp and MoveDown move the selected row and its entry together: the
// rows' texts and ticks and the entries in the vector are swapped, each
// row keeps pointing at its place in the vector. Texts come from the
// framework's resource module with English defaults.
#pragma once

#include <vector>

#include "framework/src/dialogs/ks3_document_entry.h"
#include "platform/base/types.h"
#include "platform/ui/window_types.h"
#include "utility/vel_res_module.h"

class KS3_DocumentList {
 public:
  static constexpr UINT kNameText = 125;
  static constexpr UINT kTypeText = 126;
  static constexpr UINT kNoneText = 143;
  static constexpr UINT kAddText = 144;
  static constexpr UINT kImportText = 145;
  static constexpr UINT kActionText = 146;

  explicit KS3_DocumentList(int controlId);
  virtual ~KS3_DocumentList() = default;

  // "Name" (290 pixels) and "Type" (110), or with the action column "Name"
  // (200), "Type" (90) and "Action" (90); full-row select, check boxes
  // when asked.
  void SetupColumns(HWND dialog, bool checkBoxes);
  void SetupActionColumns(HWND dialog, bool checkBoxes);
  // Keeps the vector (the caller's); when set up, the rows are made anew.
  void Attach(std::vector<KS3_DocumentEntry>* entries);
  void Fill();
  void ReadBack();
  void CheckAll();
  void Enable(bool on);
  int GetSelectedRow() const;
  void SelectRow(int row);
  void MoveUp();
  void MoveDown();
  // The next action of the row by its type (the action column's table).
  void CycleAction(int row);
  // When set up: the selected row is remembered and the rows are read back.
  void Remember();
  // When set up: Fill, then the remembered row selected.
  void Refresh();
  void SetRememberedRow(int row);

  // The entry row `row` shows; null for a bad row.
  KS3_DocumentEntry* EntryOfRow(int row) const;
  HWND GetListWindow() const { return m_list; }
  int GetControlId() const { return m_id; }
  bool IsSetUp() const { return m_setUp; }
  int GetRememberedRow() const { return m_rememberedRow; }

 private:
  void Setup(HWND dialog, bool checkBoxes, bool actions);
  int RowOf(const KS3_DocumentEntry& entry, int rowsBefore) const;
  void ShowRow(int row, const KS3_DocumentEntry& entry);
  const WCHAR* ActionText(int32_t action) const;
  void SwapRows(int first, int second);

  HWND m_dialog = nullptr;
  HWND m_list = nullptr;
  int m_id;
  std::vector<KS3_DocumentEntry>* m_entries = nullptr;
  bool m_setUp = false;
  bool m_checkBoxes = true;
  int m_rememberedRow = -1;
  bool m_actions = false;
  VelResModule m_resources;
  WCHAR m_actionTexts[3][64] = {};
};
