// The framework's file dialogs on their templates of the framework's
// language file, answered by the modal script: Open, Save As and Save
// Copy with their checks, the folder shortcut bar, and the import dialogs.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/src/dialogs/ks3_get_export_file_dialog.h"
#include "framework/src/dialogs/ks3_get_open_file_dialog.h"
#include "framework/src/dialogs/ks3_get_save_as_file_dialog.h"
#include "framework/src/dialogs/ks3_get_save_copy_file_dialog.h"
#include "framework/src/dialogs/ks3_import_worksheets_dlg.h"
#include "framework/tests/documents_fixture.h"
#include "platform/ui/image_list.h"
#include "platform/ui/input.h"
#include "platform/ui/list_view.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/window.h"
#include "testing/environment_guard.h"
#include "utility/vel_resource_dll.h"

namespace {

// The buffer starts zeroed, so a missing control gives an empty text. Texts over 1023 characters
// are cut.
std::u16string ItemText(HWND window, int id) {
  WCHAR text[1024] = {};
  GetDlgItemTextW(window, id, text, 1024);
  return text;
}

// The child template of a framework file dialog: the dialog's child that
// holds the control.
HWND ChildWith(HWND dialog, int control) {
  // Looks at the direct children one after the other and returns the first that owns the control.
  // GetDlgItem does not search deeper levels, which is why the template's window has to be found
  // before its controls can be.
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (GetDlgItem(c, control)) return c;
  return nullptr;
}

// Gives the control's rectangle in the client coordinates of the window. One corner is converted
// and the size added: a control at (110, 220) to (160, 240) on the screen, in a window whose
// client area starts at (100, 200), gives (10, 20) to (60, 40).
RECT RectIn(HWND window, HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  POINT corner{r.left, r.top};
  ScreenToClient(window, &corner);
  return RECT{corner.x, corner.y, corner.x + (r.right - r.left), corner.y + (r.bottom - r.top)};
}

// Dispatches what is queued, including messages posted meanwhile by the handlers, and returns once
// the queue is empty instead of waiting. Keys are not translated into characters here.
void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// Points the documents and desktop folders into the scratch folder, so that the shortcut bar's
// targets are known and nobody's real folders are touched.
class FileDialogsTest : public DocumentsTest {
 protected:
  FileDialogsTest()
      : documents_("XDG_DOCUMENTS_DIR", scratch.File("Documents").c_str()),
        desktop_("XDG_DESKTOP_DIR", scratch.File("Desk").c_str()) {
    // Documents is made but My.3D inside it is not; a test that finds My.3D there knows that the
    // dialog made it.
    std::filesystem::create_directories(scratch.File("Documents"));
    std::filesystem::create_directories(scratch.File("Desk"));
  }
  std::string My3D() const { return scratch.File("Documents/My.3D"); }

  // Members and not locals of the constructor, so the two variables hold for the whole test. The
  // base class is built first, which is why scratch can be used to set them.
  ks::testing::EnvironmentGuard documents_, desktop_;
};

class OpenFileDialog : public FileDialogsTest {};

TEST_F(OpenFileDialog, TheTemplateHoldsTheBarAndTheLookInListTakesTheLabelsPlace) {
  const std::string file = Write("Bracket.3D");
  KS3_GetOpenFileDialog open(probe.Get());
  // The product pair comes first and all files second, so the last filter is type control number
  // 1, counted from 0.
  open.BuildFilter(KS3_GetFileDialogBase::kProductFilter | KS3_GetFileDialogBase::kAllFilesFilter);
  open.SelectLastFilter(true);
  // The script has to be filled before Run, which does not return until the dialog has closed. Its
  // steps are played in the order they are added.
  ks::ui::ModalScript script;
  std::u16string title;
  // The window exists while the script runs, so the step notes what it sees here and the checks
  // follow after Run. All start false: a step that never ran or broke off fails them.
  bool labelHidden = false, listMoved = false, lastFilter = false, barGrew = false;
  script.Inspect([&](HWND d) {
          WCHAR text[64] = {};
          GetWindowTextW(d, text, 64);
          title = text;
          HWND child = ChildWith(d, KS3_GetFileDialogBase::kFolderBarControl);
          // Inside the lambda a failing ASSERT leaves the step, not the test; the notes below it
          // then keep their false.
          ASSERT_NE(child, nullptr);
          HWND label = GetDlgItem(d, KS3_GetFileDialogBase::kLookInLabel);
          labelHidden = !IsWindowVisible(label);
          // The label is hidden but still has its place, so its left edge can be compared with
          // that of the list moved over it.
          listMoved = RectIn(d, GetDlgItem(d, KS3_GetFileDialogBase::kLookInList)).left == RectIn(d, label).left;
          lastFilter = IsDlgButtonChecked(d, kFileDialogFirstType + 1) == BST_CHECKED;
          HWND bar = GetDlgItem(child, KS3_GetFileDialogBase::kFolderBarControl);
          const RECT before = RectIn(child, bar);
          RECT frame{};
          GetWindowRect(d, &frame);
          // MoveWindow sizes the dialog before it returns, so the bar can be measured again on the
          // next line. The dialog grows by 80 in height, and the bar's bottom edge must move by
          // the same 80.
          MoveWindow(d, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top + 80, TRUE);
          barGrew = RectIn(child, bar).bottom - before.bottom == 80;
          // A full path makes the result independent of the folder the dialog happens to show.
          SetDlgItemTextW(d, kSaveFileNameField, ks::ToUtf16(file).c_str());
        })
      .Click(IDOK);
  ASSERT_TRUE(open.Run());
  EXPECT_EQ(title, u"Open");
  EXPECT_TRUE(labelHidden);
  EXPECT_TRUE(listMoved);
  EXPECT_TRUE(lastFilter);
  EXPECT_TRUE(barGrew) << "the bar keeps its margins as the dialog grows";
  WCHAR chosen[KS3_GetFileDialogBase::kFileLength];
  open.GetFileName(chosen);
  EXPECT_EQ(std::u16string(chosen), ks::ToUtf16(file));
}

TEST_F(OpenFileDialog, CancellingLeavesTheFileNameAsItWas) {
  KS3_GetOpenFileDialog open(probe.Get());
  open.SetFileName(u"initial.3D");
  ks::ui::ModalScript script;
  // The field is changed before the cancel, so the check shows that typed text reaches the dialog
  // object through OK alone.
  script.Inspect([](HWND d) { SetDlgItemTextW(d, kSaveFileNameField, u"typed.3D"); }).Click(IDCANCEL);
  EXPECT_FALSE(open.Run());
  WCHAR file[KS3_GetFileDialogBase::kFileLength];
  open.GetFileName(file);
  EXPECT_EQ(std::u16string(file), u"initial.3D");
}

class FolderShortcutBar : public FileDialogsTest {};

TEST_F(FolderShortcutBar, FourButtonsWithTheirTextsIconsAndCommands) {
  KS3_GetOpenFileDialog open(probe.Get());
  ks::ui::ModalScript script;
  // Copied out while the dialog is open, because the bar and its image list cannot be asked once
  // Run has returned.
  struct Seen {
    int count = 0, width = 0, barWidth = 0, images = 0;
    DWORD style = 0;
    std::vector<std::u16string> texts;
    std::vector<int> commands;
    std::vector<bool> enabled;
  } seen;
  script.Inspect([&](HWND d) {
          HWND bar = GetDlgItem(ChildWith(d, KS3_GetFileDialogBase::kFolderBarControl),
                                KS3_GetFileDialogBase::kFolderBarControl);
          seen.count = static_cast<int>(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0));
          seen.style = static_cast<DWORD>(GetWindowLongPtrW(bar, GWL_STYLE));
          RECT client{}, button{};
          GetClientRect(bar, &client);
          SendMessageW(bar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&button));
          seen.barWidth = client.right;
          seen.width = button.right - button.left;
          seen.images = ImageList_GetImageCount(reinterpret_cast<HIMAGELIST>(SendMessageW(bar, TB_GETIMAGELIST, 0, 0)));
          for (int i = 0; i < seen.count; ++i) {
            TBBUTTON b{};
            SendMessageW(bar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&b));
            WCHAR text[64] = {};
            // The text is asked for by command id, while TB_GETBUTTON above takes the position;
            // mixing up the two would read another button or none.
            SendMessageW(bar, TB_GETBUTTONTEXTW, b.idCommand, reinterpret_cast<LPARAM>(text));
            seen.texts.emplace_back(text);
            seen.commands.push_back(b.idCommand);
            seen.enabled.push_back((b.fsState & TBSTATE_ENABLED) != 0);
          }
        })
      .Click(IDCANCEL);
  open.Run();
  EXPECT_EQ(seen.count, 4);
  EXPECT_EQ(seen.texts, (std::vector<std::u16string>{u"My 3D", u"Desktop", u"My Computer", u"My Network Places"}));
  EXPECT_EQ(seen.commands, (std::vector<int>{122, 120, 119, 121}));
  EXPECT_EQ(seen.enabled, (std::vector<bool>{true, true, true, false}));  // no network places here
  EXPECT_EQ(seen.images, 4) << "the icons 131, 104, 103 and 101 of the language file";
  // The button's width is tied to the bar's client width and not to its text, so the long "My
  // Network Places" gets no wider button than "Desktop".
  EXPECT_EQ(seen.width, seen.barWidth - 4);
  // Tests that all bits of the mask are set and ignores the other style bits.
  EXPECT_EQ(seen.style & 0xAB00u, 0xAB00u);
}

// A click on a button moves the dialog to its folder and keeps the name typed.
TEST_F(FolderShortcutBar, EachButtonMovesTheDialogToItsFolderKeepingTheTypedName) {
  KS3_GetOpenFileDialog open(probe.Get());
  ks::ui::ModalScript script;
  std::vector<std::u16string> folders, names;
  // Makes a script step for one button. The index is captured by value because the parameter is
  // gone when the step runs; the vectors are captured by reference and outlive the script.
  const auto click = [&](int index) {
    return [&, index](HWND d) {
      HWND bar = GetDlgItem(ChildWith(d, KS3_GetFileDialogBase::kFolderBarControl),
                            KS3_GetFileDialogBase::kFolderBarControl);
      // Typed anew before each click, so each of the three moves has to keep the name for itself.
      SetDlgItemTextW(d, kSaveFileNameField, u"kept.3D");
      RECT r{};
      SendMessageW(bar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
      // PostMouse puts the press and release in the queue and nothing happens yet. PumpMessages
      // then carries out the click, so the two fields are read after the move and not before it.
      ks::ui::PostMouse(bar, WM_LBUTTONDOWN, (r.left + r.right) / 2, (r.top + r.bottom) / 2, MK_LBUTTON);
      ks::ui::PostMouse(bar, WM_LBUTTONUP, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
      PumpMessages();
      folders.push_back(ItemText(d, KS3_GetFileDialogBase::kLookInList));
      names.push_back(ItemText(d, kSaveFileNameField));
    };
  };
  // The fourth button is left out because it is disabled here.
  script.Inspect(click(0)).Inspect(click(1)).Inspect(click(2)).Click(IDCANCEL);
  open.Run();
  // The list shows full paths, and My Computer stands for the root of the file system.
  EXPECT_EQ(folders, (std::vector<std::u16string>{ks::ToUtf16(My3D()), ks::ToUtf16(scratch.File("Desk")), u"/"}));
  EXPECT_EQ(names, (std::vector<std::u16string>(3, u"kept.3D")));
  // The fixture did not create this folder, so the dialog has done it on the way there.
  EXPECT_TRUE(std::filesystem::is_directory(My3D()));
}

class SaveFileDialogs : public FileDialogsTest {
 protected:
  // Three rows for the list dialogs, Bracket as "3D" and the other two as "2D", all with the same
  // tick so that a test can tell which ones a dialog changed.
  static std::vector<KS3_DocumentEntry> Entries(bool checked) {
    std::vector<KS3_DocumentEntry> entries(3);
    const char16_t* names[] = {u"Bracket", u"Plan", u"Notes"};
    for (size_t i = 0; i < entries.size(); ++i) {
      // copy() writes at most 30 characters and no terminating zero, so the name ends properly
      // because the new entry starts zeroed.
      std::u16string(names[i]).copy(entries[i].name, 30);
      std::u16string(i == 0 ? u"3D" : u"2D").copy(entries[i].type, 3);
      entries[i].checked = checked;
    }
    return entries;
  }
};

TEST_F(SaveFileDialogs, SaveAsTakesTheSuitesDocumentsAndRefusesAReadOnlyFile) {
  const std::string locked = Write("Locked.3D");
  chmod(locked.c_str(), 0444);
  KS3_GetSaveAsFileDialog save(probe.Get());
  ks::ui::ModalScript script;
  std::u16string title, type;
  // The steps follow the dialog's course: the locked file is typed and confirmed, the question
  // whether to replace it gets a yes, and the refusal is acknowledged. The dialog is still open
  // after that, so a second name can be typed and confirmed.
  script.Inspect([&](HWND d) {
          WCHAR text[64] = {};
          GetWindowTextW(d, text, 64);
          title = text;
          type = ItemText(d, kFileDialogFirstType);
          SetDlgItemTextW(d, kSaveFileNameField, ks::ToUtf16(locked).c_str());
        })
      .Click(IDOK)
      .AnswerMessageBox(IDYES)  // replace it? yes: then refused as read only
      .AnswerMessageBox(IDOK)
      .Inspect([&](HWND d) { SetDlgItemTextW(d, kSaveFileNameField, ks::ToUtf16(scratch.File("Plan")).c_str()); })
      .Click(IDOK);
  ASSERT_TRUE(save.Run());
  chmod(locked.c_str(), 0644);
  EXPECT_EQ(title, u"Save As");
  // The test never builds a filter; the dialog brings this one itself.
  EXPECT_EQ(type, u"Kestrane Files (*.3D)");
  // Two boxes in all: the question at index 0 and the refusal at index 1. The second name exists
  // neither as typed nor with its extension, so it raises no question.
  ASSERT_EQ(script.MessageBoxes().size(), 2u);
  EXPECT_EQ(script.MessageBoxes()[1].text, u"The file cannot be replaced because it is read only.");
  WCHAR chosen[KS3_GetFileDialogBase::kFileLength];
  save.GetFileName(chosen);
  // "Plan" was typed without an extension and comes back with the product's own.
  EXPECT_EQ(std::u16string(chosen), ks::ToUtf16(scratch.File("Plan.3D")));
}

// The export dialog lists only the filters added, in their order, and sets
// no extension: a name typed without one comes back as typed.
TEST_F(SaveFileDialogs, ExportTakesOnlyTheAddedFiltersAndNoDefaultExtension) {
  KS3_GetExportFileDialog exporter(probe.Get());
  exporter.AddExtraFilter(u"Bitmap Files (*.bmp)", u"*.bmp");
  exporter.AddExtraFilter(u"JPEG Files (*.jpg)", u"*.jpg");
  ks::ui::ModalScript script;
  std::u16string title, first, second;
  // Starts true, unlike the other notes, because the check wants false: a step that never ran must
  // not pass.
  bool third = true;
  script.Inspect([&](HWND d) {
          WCHAR text[64] = {};
          GetWindowTextW(d, text, 64);
          title = text;
          first = ItemText(d, kFileDialogFirstType);
          second = ItemText(d, kFileDialogFirstType + 1);
          // The type controls have consecutive ids, one for each filter, so with two filters the
          // third id must not exist.
          third = GetDlgItem(d, kFileDialogFirstType + 2) != nullptr;
          SetDlgItemTextW(d, kSaveFileNameField, ks::ToUtf16(scratch.File("Shot")).c_str());
        })
      .Click(IDOK);
  ASSERT_TRUE(exporter.Run());
  EXPECT_EQ(title, u"Save As") << "text 115 of the framework's module";
  EXPECT_EQ(first, u"Bitmap Files (*.bmp)");
  EXPECT_EQ(second, u"JPEG Files (*.jpg)");
  EXPECT_FALSE(third);
  WCHAR chosen[KS3_GetFileDialogBase::kFileLength];
  exporter.GetFileName(chosen);
  EXPECT_EQ(std::u16string(chosen), ks::ToUtf16(scratch.File("Shot")));
}

TEST_F(SaveFileDialogs, SaveCopyTicksAndLocksTheRowsForAllDocumentsAndWantsOneChecked) {
  // The entries start unchecked, so the ticks seen at first can come from the all-documents flag
  // alone.
  std::vector<KS3_DocumentEntry> entries = Entries(false);
  KS3_GetSaveCopyFileDialog copy(probe.Get());
  // The dialog gets the address of the vector and writes the outcome into the same entries, so the
  // vector has to outlive the dialog.
  copy.SetDocuments(&entries);
  copy.SetAllDocuments(true);
  ks::ui::ModalScript script;
  struct {
    bool allTicked = false, disabled = false, keptTicks = false, enabled = false;
  } seen;
  script.Inspect([&](HWND d) {
          HWND child = ChildWith(d, KS3_GetSaveCopyFileDialog::kListControl);
          HWND list = GetDlgItem(child, KS3_GetSaveCopyFileDialog::kListControl);
          seen.allTicked = ListView_GetItemCount(list) == 3;
          // The row count set the first value and each row is and-ed to it, so one missing tick or
          // a wrong count makes the note false.
          for (int row = 0; row < 3; ++row) seen.allTicked &= ListView_GetCheckState(list, row) == TRUE;
          seen.disabled = !IsWindowEnabled(list);
          // BM_CLICK is sent, not posted: the box has changed and the dialog has reacted before
          // the next line looks at the list.
          SendMessageW(GetDlgItem(child, KS3_GetSaveCopyFileDialog::kAllDocumentsBox), BM_CLICK, 0, 0);
          seen.enabled = IsWindowEnabled(list) != FALSE;
          seen.keptTicks = ListView_GetCheckState(list, 1) == TRUE;
          // With the flag off and no row ticked, the OK that follows must be refused with a
          // message.
          for (int row = 0; row < 3; ++row) ListView_SetCheckState(list, row, FALSE);
          SetDlgItemTextW(d, kSaveFileNameField, ks::ToUtf16(scratch.File("Copy.3D")).c_str());
        })
      .Click(IDOK)
      .AnswerMessageBox(IDOK)
      .Inspect([&](HWND d) {
        // The refusal left the dialog open with the file name still in its field, so ticking one
        // row is enough for the second OK to succeed.
        HWND child = ChildWith(d, KS3_GetSaveCopyFileDialog::kListControl);
        ListView_SetCheckState(GetDlgItem(child, KS3_GetSaveCopyFileDialog::kListControl), 2, TRUE);
      })
      .Click(IDOK);
  ASSERT_TRUE(copy.Run());
  EXPECT_TRUE(seen.allTicked);
  EXPECT_TRUE(seen.disabled);
  EXPECT_TRUE(seen.enabled);
  EXPECT_TRUE(seen.keptTicks);
  ASSERT_EQ(script.MessageBoxes().size(), 1u);
  EXPECT_EQ(script.MessageBoxes()[0].text, u"One or more documents must be selected.");
  EXPECT_FALSE(entries[0].checked);
  EXPECT_FALSE(entries[1].checked);
  // Only the row ticked after the refusal is checked in the caller's entries.
  EXPECT_TRUE(entries[2].checked);
  EXPECT_FALSE(copy.GetAllDocuments());
}

TEST_F(SaveFileDialogs, ACancelledSaveCopyLeavesTheEntriesAsTheyWere) {
  std::vector<KS3_DocumentEntry> entries = Entries(true);
  KS3_GetSaveCopyFileDialog copy(probe.Get());
  copy.SetDocuments(&entries);
  ks::ui::ModalScript script;
  script.Inspect([](HWND d) {
          HWND child = ChildWith(d, KS3_GetSaveCopyFileDialog::kListControl);
          HWND list = GetDlgItem(child, KS3_GetSaveCopyFileDialog::kListControl);
          // One tick is removed and the rows are read by the click below, so the dialog holds a
          // state that differs from the entries when it is cancelled.
          ListView_SetCheckState(list, 0, FALSE);
          SendMessageW(GetDlgItem(child, KS3_GetSaveCopyFileDialog::kAllDocumentsBox), BM_CLICK, 0, 0);  // reads the rows
        })
      .Click(IDCANCEL);
  EXPECT_FALSE(copy.Run());
  // All were checked at the start; writing back before OK would show up here as the first entry
  // unchecked.
  for (const KS3_DocumentEntry& e : entries) EXPECT_TRUE(e.checked) << ks::ToUtf8(e.name);
}

class ImportWorksheetsDialogs : public SaveFileDialogs {};

TEST_F(ImportWorksheetsDialogs, AllDocumentsTicksAndLocksTheListAndConfirmingTakesThemAll) {
  std::vector<KS3_DocumentEntry> entries = Entries(false);
  KS3_ImportWorksheetsDlg dialog(nullptr);
  dialog.SetEntries(&entries);
  dialog.SetAll(true);
  ks::ui::ModalScript script;
  bool ticked = false, disabled = false, enabled = false, kept = false;
  script.Inspect([&](HWND d) {
          HWND list = GetDlgItem(d, KS3_ImportWorksheetsDlg::kListControl);
          // Rows 0 and 2 are looked at here and row 1 below, after the box has been switched off.
          ticked = ListView_GetCheckState(list, 0) == TRUE && ListView_GetCheckState(list, 2) == TRUE;
          disabled = !IsWindowEnabled(list);
          SendMessageW(GetDlgItem(d, KS3_ImportWorksheetsDlg::kAllBox), BM_CLICK, 0, 0);
          enabled = IsWindowEnabled(list) != FALSE;
          kept = ListView_GetCheckState(list, 1) == TRUE;
          // Switches the flag on again, so the confirmation happens under it although row 1 is
          // unticked afterwards.
          SendMessageW(GetDlgItem(d, KS3_ImportWorksheetsDlg::kAllBox), BM_CLICK, 0, 0);
          ListView_SetCheckState(list, 1, FALSE);  // under the all-documents flag the ticks do not count
        })
      .Click(IDOK);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(ticked);
  EXPECT_TRUE(disabled);
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(kept);
  // Row 1 is checked too: under the flag the result is all entries, whatever the list shows.
  for (const KS3_DocumentEntry& e : entries) EXPECT_TRUE(e.checked) << ks::ToUtf8(e.name);
  EXPECT_TRUE(dialog.GetAll());
}

TEST_F(ImportWorksheetsDialogs, TheTicksCountWithoutTheFlagAndCancellingChangesNothing) {
  std::vector<KS3_DocumentEntry> entries = Entries(false);
  {
    // The first dialog is cancelled and gone before the second opens on the same entries. A tick
    // that leaked through the cancel would be found by the loop below.
    KS3_ImportWorksheetsDlg dialog(nullptr);
    dialog.SetEntries(&entries);
    ks::ui::ModalScript script;
    script.Inspect([](HWND d) { ListView_SetCheckState(GetDlgItem(d, KS3_ImportWorksheetsDlg::kListControl), 1, TRUE); })
        .Click(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    for (const KS3_DocumentEntry& e : entries) EXPECT_FALSE(e.checked);
  }
  KS3_ImportWorksheetsDlg dialog(nullptr);
  dialog.SetEntries(&entries);
  ks::ui::ModalScript script;
  script.Inspect([](HWND d) { ListView_SetCheckState(GetDlgItem(d, KS3_ImportWorksheetsDlg::kListControl), 1, TRUE); })
      .Click(IDOK);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Without the flag the entries follow the rows one by one, so just the ticked middle one is
  // checked.
  EXPECT_EQ(std::vector<bool>({entries[0].checked, entries[1].checked, entries[2].checked}),
            std::vector<bool>({false, true, false}));

  // An empty list can be confirmed: the dialog ends with IDOK and adds no entry.
  std::vector<KS3_DocumentEntry> none;
  KS3_ImportWorksheetsDlg empty(nullptr);
  empty.SetEntries(&none);
  ks::ui::ModalScript again;
  again.Click(IDOK);
  EXPECT_EQ(empty.DoModal(), IDOK);
  EXPECT_TRUE(none.empty());
}

TEST_F(ImportWorksheetsDialogs, ADoubleClickChoosesTheOneDocument) {
  // All entries start checked, so the choice of one has to clear the other two as well as set its
  // own.
  std::vector<KS3_DocumentEntry> entries = Entries(true);
  KS3_ImportOneWorksheetDlg dialog(nullptr);
  dialog.SetEntries(&entries);
  ks::ui::ModalScript script;
  bool noBoxes = false;
  script.Inspect([&](HWND d) {
    HWND list = GetDlgItem(d, KS3_ImportOneWorksheetDlg::kListControl);
    // ListView_GetCheckState takes 1 from the row's state image number. A row without check boxes
    // has number 0, which gives -1.
    noBoxes = ListView_GetCheckState(list, 0) == -1;
    RECT row{};
    // The message reads the wanted part of the row from the rectangle's left field; the zeroed
    // rectangle asks for the whole row.
    SendMessageW(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    const int y = (row.top + row.bottom) / 2;
    // These stay in the queue until the step returns, and the dialog's own loop then takes them.
    // Press, release and press on the same spot make the double click, and the script has no click
    // on OK, so it alone must close the dialog.
    ks::ui::PostMouse(list, WM_LBUTTONDOWN, 40, y, MK_LBUTTON);
    ks::ui::PostMouse(list, WM_LBUTTONUP, 40, y);
    ks::ui::PostMouse(list, WM_LBUTTONDOWN, 40, y, MK_LBUTTON);  // the second press: a double click
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(noBoxes);
  EXPECT_EQ(std::vector<bool>({entries[0].checked, entries[1].checked, entries[2].checked}),
            std::vector<bool>({false, true, false}));
  // Every box and dialog that came up found its answer in the script.
  EXPECT_EQ(script.Unanswered(), 0);
}

// The missing-resource hook of the tests: records the path and returns
// (the default one ends the process).
std::u16string g_missingPath;
// The hook is a plain function pointer and cannot carry test data, so the path goes into a global,
// as a copy of its own.
void RecordMissing(const WCHAR* path) { g_missingPath = path; }

TEST_F(ImportWorksheetsDialogs, AMissingLanguageFileIsShownAndHandedToTheMissingResourceHook) {
  ks::testing::ScratchFolder nowhere;
  // The folder is empty, so the language file cannot be found. It is set before the dialog is
  // made, which needs the file for its template.
  VelSetResourceFolder(ks::ToUtf16(nowhere.path()).c_str());
  VelSetMissingResourceHook(RecordMissing);
  // Without steps, but needed: it takes the message box that would otherwise wait for a person and
  // keeps its text for the checks.
  ks::ui::ModalScript script;
  {
    KS3_ImportOneWorksheetDlg dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), -1);  // no template to run
  }
  // The hook and the folder are set through free functions and would outlast this test, so both
  // are put back for the tests that follow.
  VelSetMissingResourceHook(nullptr);
  VelSetResourceFolder(nullptr);
  ASSERT_EQ(script.MessageBoxes().size(), 1u);
  EXPECT_EQ(script.MessageBoxes()[0].text, u"A required language dll cannot be loaded: \"KS3BaseRes.dll\" (3)");
  // The message names the dll, while the hook receives the path of the file with the ending ksres.
  EXPECT_NE(g_missingPath.find(u"KS3BaseRes.ksres"), std::u16string::npos);
}

}  // namespace
