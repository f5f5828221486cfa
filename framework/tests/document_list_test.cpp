// The document list over a list view in a window of the test's own: rows
// from the entries and back, the action column's cycle, moves at the
// ends, and the remembered row.
#include "framework/src/dialogs/ks3_document_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/common_controls.h"
#include "platform/ui/list_view.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/parent_window.h"

namespace {

constexpr int kListId = 1002;

KS3_DocumentEntry Entry(const char16_t* name, const char16_t* type, bool checked = false,
                        int32_t action = KS3_DocumentEntry::kNone) {
  KS3_DocumentEntry entry;
  std::u16string(name).copy(entry.name, KS3_DocumentEntry::kTextLength - 1);
  std::u16string(type).copy(entry.type, KS3_DocumentEntry::kTextLength - 1);
  entry.checked = checked;
  entry.action = action;
  return entry;
}

class DocumentList : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCommonControls();
    host = ks::testing::NewParentWindow(420, 200);
    CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 400, 180, host,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kListId)), nullptr, nullptr);
    entries = {Entry(u"Bracket", u"3D", true), Entry(u"Plan", u"2D"), Entry(u"Notes", u"2D", true)};
  }
  void TearDown() override { DestroyWindow(host); }

  std::u16string Cell(int row, int column) const {
    WCHAR text[64];
    ListView_GetItemText(list.GetListWindow(), row, column, text, 64);
    return text;
  }
  std::vector<std::u16string> Names() const {
    std::vector<std::u16string> names;
    for (const KS3_DocumentEntry& e : entries) names.emplace_back(e.name);
    return names;
  }

  HWND host = nullptr;
  KS3_DocumentList list{kListId};
  std::vector<KS3_DocumentEntry> entries;
};

TEST_F(DocumentList, EntriesAttachedBeforeTheSetupShowOnceItIsDoneAndComeBackWithTheTicks) {
  list.Attach(&entries);
  list.Fill();  // not set up: nothing yet
  list.SetupColumns(host, true);
  EXPECT_EQ(ListView_GetItemCount(list.GetListWindow()), 0);
  list.Fill();
  HWND view = list.GetListWindow();
  ASSERT_EQ(ListView_GetItemCount(view), 3);
  EXPECT_EQ(Cell(1, 0), u"Plan");
  EXPECT_EQ(Cell(1, 1), u"2D");
  EXPECT_EQ(ListView_GetCheckState(view, 0), TRUE);
  EXPECT_EQ(ListView_GetCheckState(view, 1), FALSE);
  LVCOLUMNW column{};
  WCHAR title[32];
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = title;
  column.cchTextMax = 32;
  ASSERT_TRUE(SendMessageW(view, LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column)));
  EXPECT_EQ(std::u16string(title), u"Name");
  EXPECT_EQ(column.cx, 290);

  ListView_SetCheckState(view, 1, TRUE);
  ListView_SetCheckState(view, 0, FALSE);
  ListView_SetItemText(view, 2, 0, u"Notes 2");
  list.ReadBack();
  EXPECT_FALSE(entries[0].checked);
  EXPECT_TRUE(entries[1].checked);
  EXPECT_EQ(std::u16string(entries[2].name), u"Notes 2");

  list.Fill();  // the rows are found again, not added
  EXPECT_EQ(ListView_GetItemCount(view), 3);
  list.CheckAll();
  list.ReadBack();
  for (const KS3_DocumentEntry& e : entries) EXPECT_TRUE(e.checked);
}

TEST_F(DocumentList, TheActionCycleFollowsTheDocumentsType) {
  entries = {Entry(u"Bracket", u"3d", false), Entry(u"Plan", u"2D", false),
             Entry(u"Part", u"2D", false, KS3_DocumentEntry::kImport)};
  list.SetupActionColumns(host, true);
  list.Attach(&entries);
  HWND view = list.GetListWindow();
  EXPECT_EQ(Cell(2, 2), u"Import");
  const struct {
    int row;
    std::vector<std::u16string> actions;
  } cases[] = {{0, {u"Import", u"Add", u"None", u"Import"}}, {1, {u"Add", u"None", u"Add"}}, {2, {u"Import", u"Import"}}};
  for (const auto& c : cases)
    for (const std::u16string& expected : c.actions) {
      list.CycleAction(c.row);
      EXPECT_EQ(Cell(c.row, 2), expected) << c.row;
      if (expected != u"Import" || c.row != 2)
        EXPECT_EQ(ListView_GetCheckState(view, c.row), expected == u"None" ? FALSE : TRUE) << c.row;
    }
  EXPECT_EQ(ListView_GetCheckState(view, 2), FALSE);  // "Import" of another type: unchanged
  list.ReadBack();
  EXPECT_EQ(entries[0].action, KS3_DocumentEntry::kImport);
  EXPECT_EQ(entries[1].action, KS3_DocumentEntry::kAdd);
  EXPECT_TRUE(entries[1].checked);
}

TEST_F(DocumentList, MovesCarryRowAndEntryTogetherAndStopAtTheEnds) {
  list.SetupColumns(host, true);
  list.Attach(&entries);
  list.SelectRow(0);
  list.MoveUp();  // the first row stays
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Bracket", u"Plan", u"Notes"}));
  list.MoveDown();
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Plan", u"Bracket", u"Notes"}));
  EXPECT_EQ(list.GetSelectedRow(), 1);
  EXPECT_EQ(Cell(1, 0), u"Bracket");
  EXPECT_EQ(ListView_GetCheckState(list.GetListWindow(), 1), TRUE);
  list.SelectRow(2);
  list.MoveDown();  // the last row stays
  EXPECT_EQ(list.GetSelectedRow(), 2);
  // A later read keeps the new order: each row still reads into its place.
  ListView_SetCheckState(list.GetListWindow(), 0, TRUE);
  list.ReadBack();
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Plan", u"Bracket", u"Notes"}));
  EXPECT_TRUE(entries[0].checked);

  std::vector<KS3_DocumentEntry> one{Entry(u"Only", u"3D")};
  list.Attach(&one);
  list.SelectRow(0);
  list.MoveDown();
  list.MoveUp();
  EXPECT_EQ(std::u16string(one[0].name), u"Only");
}

TEST_F(DocumentList, TheRememberedRowIsSelectedAgainAfterARefresh) {
  list.Remember();  // not set up: nothing
  EXPECT_EQ(list.GetRememberedRow(), -1);
  list.SetupColumns(host, false);
  list.Attach(&entries);
  EXPECT_EQ(ListView_GetCheckState(list.GetListWindow(), 0), -1);  // no check boxes
  list.SelectRow(2);
  list.Remember();
  EXPECT_EQ(list.GetRememberedRow(), 2);
  for (const KS3_DocumentEntry& e : entries) EXPECT_TRUE(e.checked);  // without boxes every row counts as ticked
  list.SelectRow(-1);
  EXPECT_EQ(list.GetSelectedRow(), -1);
  list.Refresh();
  EXPECT_EQ(list.GetSelectedRow(), 2);
  EXPECT_EQ(list.EntryOfRow(2), &entries[2]);
  list.Enable(false);
  EXPECT_FALSE(IsWindowEnabled(list.GetListWindow()));
}

}  // namespace
