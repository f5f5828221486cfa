#include "framework/src/dialogs/ks3_document_list.h"

#include <algorithm>
#include <utility>

#include "framework/src/ks3_base_texts.h"
#include "platform/base/wstr.h"
#include "platform/ui/list_view.h"
#include "platform/ui/window.h"

namespace {

constexpr int kNameColumn = 0;
constexpr int kTypeColumn = 1;
constexpr int kActionColumn = 2;

struct Column {
  UINT text;
  const WCHAR* defaultText;
  int width;
};

void AddColumn(HWND list, const VelResModule& texts, int index, const Column& column) {
  const ks::wstring title = KS3_LoadText(texts, column.text, column.defaultText);
  LVCOLUMNW info{};
  info.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
  info.fmt = LVCFMT_LEFT;
  info.cx = column.width;
  info.pszText = const_cast<LPWSTR>(title.c_str());
  ListView_InsertColumn(list, index, &info);
}

void ReadText(HWND list, int row, int column, WCHAR* target) {
  ListView_GetItemText(list, row, column, target, static_cast<int>(KS3_DocumentEntry::kTextLength));
}

}  // namespace

KS3_DocumentList::KS3_DocumentList(int controlId)
    : m_id(controlId), m_resources(KS3_BaseResources::kFileName) {
  const struct {
    int32_t action;
    UINT text;
    const WCHAR* defaultText;
  } actions[] = {{KS3_DocumentEntry::kNone, kNoneText, u"None"},
                 {KS3_DocumentEntry::kImport, kImportText, u"Import"},
                 {KS3_DocumentEntry::kAdd, kAddText, u"Add"}};
  for (const auto& a : actions) {
    const ks::wstring text = KS3_LoadText(m_resources, a.text, a.defaultText);
    const size_t count = std::min<size_t>(text.size(), 63);
    std::copy_n(text.data(), count, m_actionTexts[a.action]);
    m_actionTexts[a.action][count] = 0;
  }
}

void KS3_DocumentList::Setup(HWND dialog, bool checkBoxes, bool actions) {
  m_dialog = dialog;
  m_list = GetDlgItem(dialog, m_id);
  m_checkBoxes = checkBoxes;
  m_actions = actions;
  ListView_SetExtendedListViewStyle(m_list, LVS_EX_FULLROWSELECT | (checkBoxes ? LVS_EX_CHECKBOXES : 0));
  if (actions) {
    AddColumn(m_list, m_resources, kNameColumn, {kNameText, u"Name", 200});
    AddColumn(m_list, m_resources, kTypeColumn, {kTypeText, u"Type", 90});
    AddColumn(m_list, m_resources, kActionColumn, {kActionText, u"Action", 90});
  } else {
    AddColumn(m_list, m_resources, kNameColumn, {kNameText, u"Name", 290});
    AddColumn(m_list, m_resources, kTypeColumn, {kTypeText, u"Type", 110});
  }
  m_setUp = true;
}

void KS3_DocumentList::SetupColumns(HWND dialog, bool checkBoxes) { Setup(dialog, checkBoxes, false); }

void KS3_DocumentList::SetupActionColumns(HWND dialog, bool checkBoxes) { Setup(dialog, checkBoxes, true); }

void KS3_DocumentList::Attach(std::vector<KS3_DocumentEntry>* entries) {
  m_entries = entries;
  if (!m_setUp) return;
  ListView_DeleteAllItems(m_list);
  Fill();
}

const WCHAR* KS3_DocumentList::ActionText(int32_t action) const {
  return m_actionTexts[action >= KS3_DocumentEntry::kNone && action <= KS3_DocumentEntry::kAdd ? action : 0];
}

// The row among the first `rowsBefore` whose item data is the entry; -1
// when none (rows added since cannot be another entry's).
int KS3_DocumentList::RowOf(const KS3_DocumentEntry& entry, int rowsBefore) const {
  if (rowsBefore <= 0) return -1;
  LVFINDINFOW find{};
  find.flags = LVFI_PARAM;
  find.lParam = reinterpret_cast<LPARAM>(&entry);
  const int row = ListView_FindItem(m_list, -1, &find);
  return row < rowsBefore ? row : -1;
}

void KS3_DocumentList::ShowRow(int row, const KS3_DocumentEntry& entry) {
  ListView_SetItemText(m_list, row, kNameColumn, entry.name);
  ListView_SetItemText(m_list, row, kTypeColumn, entry.type);
  if (m_actions) ListView_SetItemText(m_list, row, kActionColumn, ActionText(entry.action));
  if (m_checkBoxes) ListView_SetCheckState(m_list, row, entry.checked ? TRUE : FALSE);
}

void KS3_DocumentList::Fill() {
  if (!m_setUp || !m_entries) return;
  const int before = ListView_GetItemCount(m_list);
  int end = before;
  for (KS3_DocumentEntry& entry : *m_entries) {
    const int found = RowOf(entry, before);
    if (found >= 0) {
      ShowRow(found, entry);
      continue;
    }
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | (m_checkBoxes ? LVIF_STATE : 0);
    item.iItem = end++;
    item.pszText = entry.name;
    item.lParam = reinterpret_cast<LPARAM>(&entry);
    item.state = INDEXTOSTATEIMAGEMASK(entry.checked ? 2 : 1);
    item.stateMask = LVIS_STATEIMAGEMASK;
    const int row = ListView_InsertItem(m_list, &item);
    ListView_SetItemText(m_list, row, kTypeColumn, entry.type);
    if (m_actions) ListView_SetItemText(m_list, row, kActionColumn, ActionText(entry.action));
  }
}

void KS3_DocumentList::ReadBack() {
  if (!m_setUp || !m_entries) return;
  const int count = ListView_GetItemCount(m_list);
  for (KS3_DocumentEntry& entry : *m_entries) {
    const int row = RowOf(entry, count);
    if (row < 0) continue;
    ReadText(m_list, row, kNameColumn, entry.name);
    ReadText(m_list, row, kTypeColumn, entry.type);
    if (m_actions) {
      WCHAR action[KS3_DocumentEntry::kTextLength] = {};
      ReadText(m_list, row, kActionColumn, action);
      for (int32_t a = KS3_DocumentEntry::kNone; a <= KS3_DocumentEntry::kAdd; ++a)
        if (ks::WCompareNoCase(ks::WView(action), ks::WView(m_actionTexts[a])) == 0) entry.action = a;
    }
    entry.checked = ListView_GetCheckState(m_list, row) != FALSE;
  }
}

KS3_DocumentEntry* KS3_DocumentList::EntryOfRow(int row) const {
  if (!m_list || row < 0) return nullptr;
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  return ListView_GetItem(m_list, &item) ? reinterpret_cast<KS3_DocumentEntry*>(item.lParam) : nullptr;
}

void KS3_DocumentList::CheckAll() {
  if (m_list) ListView_SetItemState(m_list, -1, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
}

void KS3_DocumentList::Enable(bool on) {
  if (m_list) EnableWindow(m_list, on ? TRUE : FALSE);
}

int KS3_DocumentList::GetSelectedRow() const { return m_list ? ListView_GetNextItem(m_list, -1, LVNI_SELECTED) : -1; }

void KS3_DocumentList::SelectRow(int row) {
  if (!m_list) return;
  const int count = ListView_GetItemCount(m_list);
  for (int each = 0; each < count; ++each)
    if (each != row) ListView_SetItemState(m_list, each, 0, LVIS_SELECTED);
  if (row >= 0 && row < count) ListView_SetItemState(m_list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// The two rows' texts and ticks and the two entries they show change
// places; each row's item data stays with its place.
void KS3_DocumentList::SwapRows(int first, int second) {
  const int columns = m_actions ? 3 : 2;
  for (int column = 0; column < columns; ++column) {
    WCHAR a[KS3_DocumentEntry::kTextLength] = {}, b[KS3_DocumentEntry::kTextLength] = {};
    ReadText(m_list, first, column, a);
    ReadText(m_list, second, column, b);
    ListView_SetItemText(m_list, first, column, b);
    ListView_SetItemText(m_list, second, column, a);
  }
  if (m_checkBoxes) {
    const BOOL a = ListView_GetCheckState(m_list, first), b = ListView_GetCheckState(m_list, second);
    ListView_SetCheckState(m_list, first, b);
    ListView_SetCheckState(m_list, second, a);
  }
  KS3_DocumentEntry* a = EntryOfRow(first);
  KS3_DocumentEntry* b = EntryOfRow(second);
  if (a && b) std::swap(*a, *b);
}

void KS3_DocumentList::MoveUp() {
  const int row = GetSelectedRow();
  if (!m_list || ListView_GetItemCount(m_list) < 2 || row < 1) return;
  SwapRows(row - 1, row);
  SelectRow(row - 1);
}

void KS3_DocumentList::MoveDown() {
  const int row = GetSelectedRow();
  const int count = m_list ? ListView_GetItemCount(m_list) : 0;
  if (count < 2 || row < 0 || row >= count - 1) return;
  SwapRows(row, row + 1);
  SelectRow(row + 1);
}

void KS3_DocumentList::CycleAction(int row) {
  if (!m_list || !m_actions || row < 0 || row >= ListView_GetItemCount(m_list)) return;
  WCHAR type[KS3_DocumentEntry::kTextLength] = {}, action[KS3_DocumentEntry::kTextLength] = {};
  ReadText(m_list, row, kTypeColumn, type);
  ReadText(m_list, row, kActionColumn, action);
  int32_t current = -1;
  for (int32_t a = KS3_DocumentEntry::kNone; a <= KS3_DocumentEntry::kAdd; ++a)
    if (ks::WCompareNoCase(ks::WView(action), ks::WView(m_actionTexts[a])) == 0) current = a;
  const bool threeD = ks::WCompareNoCase(ks::WView(type), u"3D") == 0;
  int32_t next = current;
  switch (current) {
    case KS3_DocumentEntry::kNone: next = threeD ? KS3_DocumentEntry::kImport : KS3_DocumentEntry::kAdd; break;
    case KS3_DocumentEntry::kImport: next = threeD ? KS3_DocumentEntry::kAdd : KS3_DocumentEntry::kImport; break;
    case KS3_DocumentEntry::kAdd: next = KS3_DocumentEntry::kNone; break;
    default: return;
  }
  if (next == current) return;
  ListView_SetItemText(m_list, row, kActionColumn, m_actionTexts[next]);
  ListView_SetCheckState(m_list, row, next != KS3_DocumentEntry::kNone ? TRUE : FALSE);
}

void KS3_DocumentList::Remember() {
  if (!m_setUp) return;
  m_rememberedRow = GetSelectedRow();
  ReadBack();
}

void KS3_DocumentList::Refresh() {
  if (!m_setUp) return;
  Fill();
  SetRememberedRow(m_rememberedRow);
}

void KS3_DocumentList::SetRememberedRow(int row) {
  m_rememberedRow = row;
  if (m_setUp && row >= 0) SelectRow(row);
}
